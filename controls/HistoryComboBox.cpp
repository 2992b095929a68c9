#include "controls/HistoryComboBox.h"
#include "controls/DropDownList.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <utility>

namespace {

constexpr int kExtraRole = Qt::UserRole;

// A stored value as text. The settings file may hold what no addition
// wrote: a list (unquoted commas) reads back joined, anything else as text.
QString StoredText(const QVariant& value) {
    if (value.typeId() == QMetaType::QStringList) {
        return value.toStringList().join(u',');
    }
    return value.toString();
}

// A bar inside an item's text is written doubled, so that the first single
// bar still ends the text, as in every value written before.
QString EscapeBars(QString text) {
    return text.replace(u'|', QStringLiteral("||"));
}

// A stored value as item text and extra text: the text runs to the first
// single bar, the extra text from there to the next bar.
std::pair<QString, QString> SplitStoredValue(const QString& value) {
    QString text;
    qsizetype i = 0;
    for (; i < value.size(); ++i) {
        if (value[i] == u'|') {
            if (i + 1 >= value.size() || value[i + 1] != u'|') {
                break;
            }
            ++i;
        }
        text += value[i];
    }
    if (i >= value.size()) {
        return {text, QString()};
    }
    const qsizetype next = value.indexOf(u'|', i + 1);
    return {text, value.mid(i + 1, next < 0 ? -1 : next - i - 1)};
}

}  // namespace

CHistoryComboBox::CHistoryComboBox(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    // Entries come only through AddToHistory; Enter adds nothing, and typing
    // is not completed behind the user's back.
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    // Sizing to the longest entry would measure every stored text, however long.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(20);
    DropListBelowBox(*this);
    setAccessibleName(QStringLiteral("Address"));
}

CHistoryComboBox::~CHistoryComboBox() = default;

void CHistoryComboBox::LoadHistory(const QString& section) {
    m_pSettings.reset();
    auto settings = std::make_unique<QSettings>(QCoreApplication::organizationName(),
                                                QCoreApplication::applicationName());
    if (settings->status() != QSettings::NoError || !settings->isWritable()) {
        return;
    }
    settings->beginGroup(section);
    m_pSettings = std::move(settings);
    m_strPrefix = section;

    // Adding to an empty list would select the first item and show its text.
    const QString editText = currentText();
    for (int i = 0; count() < kMaxCount; ++i) {
        const QString value = StoredText(m_pSettings->value(m_strPrefix + QString::number(i)));
        if (value.isEmpty()) {
            break;
        }
        const auto [text, extra] = SplitStoredValue(value);
        addItem(text, extra);
    }
    setCurrentIndex(-1);
    setEditText(editText);
}

int CHistoryComboBox::AddToHistory() {
    const QString text = currentText().trimmed();
    if (text.isEmpty() || text.contains(QStringLiteral("./")) ||
        text == QStringLiteral("http://")) {
        return -1;
    }
    int index = findText(text, Qt::MatchFixedString);
    if (index < 0) {
        // Removing the selected item would change the text being edited.
        const QString editText = currentText();
        while (count() >= kMaxCount) {
            removeItem(0);
        }
        addItem(text, QString());
        index = count() - 1;
        setEditText(editText);
    }
    SaveHistory();
    return index;
}

QString CHistoryComboBox::GetExtraText(int index) const {
    return index >= 0 && index < count() ? itemData(index, kExtraRole).toString() : QString();
}

void CHistoryComboBox::SaveHistory() {
    if (!m_pSettings) {
        return;
    }
    for (int i = 0; i < count(); ++i) {
        m_pSettings->setValue(m_strPrefix + QString::number(i),
                              QString(EscapeBars(itemText(i)) + u'|' + GetExtraText(i)));
    }
    m_pSettings->sync();
}
