#include "controls/FontComboBox.h"
#include "controls/DropDownList.h"

#include <QFontDatabase>
#include <algorithm>

CFontComboBox::CFontComboBox(QWidget* parent) : QComboBox(parent) {
    DropListBelowBox(*this);
    setAccessibleName(QStringLiteral("Font"));
}

QStringList CFontComboBox::ListedFaces(const QStringList& faces) {
    QStringList listed;
    listed.reserve(faces.size());
    for (const QString& face : faces) {
        if (!face.startsWith(u'@')) {
            listed << face;
        }
    }
    std::stable_sort(listed.begin(), listed.end(), [](const QString& a, const QString& b) {
        const int order = a.compare(b, Qt::CaseInsensitive);
        // Faces differing only in case keep one order on every machine.
        return order != 0 ? order < 0 : a < b;
    });
    return listed;
}

void CFontComboBox::Fill() {
    m_bFilled = true;
    // Every writing system, symbol faces included: one family per face.
    const QStringList faces = ListedFaces(QFontDatabase::families());
    clear();
    addItems(faces);
    setCurrentIndex(-1);
}

void CFontComboBox::showEvent(QShowEvent* event) {
    if (!m_bFilled) {
        Fill();
    }
    QComboBox::showEvent(event);
}
