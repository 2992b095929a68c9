#include "controls/FontComboBox.h"
#include "controls/DropDownList.h"

#include <QAbstractItemView>
#include <QFontDatabase>
#include <QFontInfo>
#include <QStyle>
#include <algorithm>

namespace {

// The item role that holds a missing face's name; installed faces have none.
constexpr int kFaceRole = Qt::UserRole;

bool FaceBefore(const QString& a, const QString& b) {
    const int order = a.compare(b, Qt::CaseInsensitive);
    // Faces differing only in case keep one order on every machine.
    return order != 0 ? order < 0 : a < b;
}

}  // namespace

CFontComboBox::CFontComboBox(QWidget* parent) : QComboBox(parent) {
    DropListBelowBox(*this);
    setAccessibleName(QStringLiteral("Font"));
    // A marked entry rarely fits the box: its tip says it in full.
    connect(this, &QComboBox::currentIndexChanged, this,
            [this](int index) { setToolTip(itemData(index, Qt::ToolTipRole).toString()); });
}

QStringList CFontComboBox::ListedFaces(const QStringList& faces) {
    QStringList listed;
    listed.reserve(faces.size());
    for (const QString& face : faces) {
        if (!face.startsWith(u'@')) {
            listed << face;
        }
    }
    std::stable_sort(listed.begin(), listed.end(), FaceBefore);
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

int CFontComboBox::AddMissingFace(const QString& face) {
    int index = 0;
    while (index < count() && !FaceBefore(face, FaceAt(index))) {
        ++index;
    }
    const QString shown = ShownFamily(face);
    insertItem(index, MissingFaceText(face, shown), face);
    setItemData(index,
                shown.isEmpty()
                    ? QStringLiteral("%1 is not installed here.").arg(face)
                    : QStringLiteral("%1 is not installed here; the preview draws it in %2.")
                          .arg(face, shown),
                Qt::ToolTipRole);
    // The open list shows the marked text whole.
    view()->setMinimumWidth(view()->sizeHintForColumn(0) +
                            style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4);
    return index;
}

QString CFontComboBox::FaceAt(int index) const {
    const QVariant face = itemData(index, kFaceRole);
    return face.isValid() ? face.toString() : itemText(index);
}

QString CFontComboBox::MissingFaceText(const QString& face, const QString& shownFamily) {
    if (shownFamily.isEmpty() || shownFamily.compare(face, Qt::CaseInsensitive) == 0) {
        return QStringLiteral("%1 (not installed)").arg(face);
    }
    return QStringLiteral("%1 (shown as %2)").arg(face, shownFamily);
}

QString CFontComboBox::ShownFamily(const QString& face) {
    return QFontInfo(QFont(face)).family();
}

void CFontComboBox::showEvent(QShowEvent* event) {
    if (!m_bFilled) {
        Fill();
    }
    QComboBox::showEvent(event);
}
