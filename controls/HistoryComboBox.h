#pragma once
// The URL history box: an editable drop-down list of recently entered
// addresses, remembered beside the host application's own settings. Each
// item has a second, extra text; both are stored as one value
// "text|extra", a bar in the text written as two. The settings are the host's (organisation and
// application names of the application object), group = the section given to LoadHistory, value
// names the section followed by 0, 1, 2 and on.

#include <QComboBox>
#include <QSettings>
#include <memory>

class CHistoryComboBox : public QComboBox {
public:
    static constexpr int kMaxCount = 16;

    explicit CHistoryComboBox(QWidget* parent = nullptr);
    ~CHistoryComboBox() override;

    // Opens the section and appends its stored entries, at most kMaxCount,
    // up to the first missing or empty value, each read whole however long
    // it is; the text being edited stays.
    // When the settings cannot be opened nothing is loaded and saving does
    // nothing.
    void LoadHistory(const QString& section);
    // Enters the current text, trimmed, and saves the history. Returns the
    // index of the item holding it, or -1 for text that does not belong in
    // the history (blank, a relative address with "./", or "http://" alone).
    int AddToHistory();

    // The extra text of item `index` (empty outside the list).
    QString GetExtraText(int index) const;

private:
    void SaveHistory();

    QString m_strPrefix;
    std::unique_ptr<QSettings> m_pSettings;
};
