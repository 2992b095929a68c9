#pragma once
// A dialog template as data: caption, font, size in dialog units, window
// styles, and the controls in template order, which is also the tab order.
// Templates are JSON files, one per dialog and named after it, compiled in
// under ":/arbelon/dialog/<id>" by the id each file holds. The names beside
// the numbers ("name") are for the generated resources/Resource.h; the
// dialogs go by number alone.

#include <QHash>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

// Id of controls the dialog never addresses (labels, group boxes).
constexpr int IDC_STATIC = -1;

struct CDialogItemTemplate {
    int m_nId = IDC_STATIC;
    QString m_strClass;  // "BUTTON", "EDIT", "STATIC", "COMBOBOX", "LISTBOX", ...
    QString m_strText;
    QStringList m_styles;  // style names, e.g. "BS_DEFPUSHBUTTON", "WS_BORDER"
    bool m_bHidden = false;
    QRect m_rect;         // dialog units
    QStringList m_items;  // fixed list contents

    bool HasStyle(const QString& style) const { return m_styles.contains(style); }
};

class CDialogTemplate {
public:
    // The compiled-in template with the id; empty when there is none or it
    // does not parse.
    static std::optional<CDialogTemplate> Load(int id);
    // `error` receives why the text was refused.
    static std::optional<CDialogTemplate> Parse(const QByteArray& json, QString* error = nullptr);

    // The first control with the id, or null.
    const CDialogItemTemplate* Find(int id) const;
    bool HasStyle(const QString& style) const { return m_styles.contains(style); }
    // A named fixed list the template carries beside its controls; empty when absent.
    QStringList List(const QString& name) const { return m_lists.value(name); }

    int m_nId = 0;
    QString m_strCaption;
    QString m_strFontFace;
    int m_nPointSize = 8;
    QSize m_size;  // dialog units
    QStringList m_styles;
    QList<CDialogItemTemplate> m_items;
    QHash<QString, QStringList> m_lists;
};
