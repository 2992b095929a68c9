#pragma once
// Standard controls made from a template's control rows, and the text and
// list operations the dialogs use on them whatever widget class they are.

#include <QString>

#include "platform/DialogTemplate.h"

class QComboBox;
class QWidget;

// The widget for a control row, parented to `parent`, not yet placed:
// BUTTON (push, default, check box, radio button, group box), EDIT, STATIC,
// COMBOBOX (drop-down list, drop-down, sorted), LISTBOX, SysTreeView32 and
// msctls_updown32. An unknown class gives a plain, empty widget.
QWidget* CreateTemplateControl(const CDialogItemTemplate& item, QWidget* parent);

// "&Add..." -> "Add...", "&&" -> "&".
QString StripMnemonic(const QString& text);

// A control's text: caption of a button, label or group box, contents of an
// edit box, the edit text or selected entry of a combo box, the dialog's caption.
QString GetWindowText(const QWidget* control);
void SetWindowText(QWidget* control, const QString& text);

// Combo boxes by index, as the platform's list messages: -1 for none.
// A sorted combo (CBS_SORT) inserts in case-insensitive order.
int ComboAddString(QComboBox* combo, const QString& text);
int ComboGetCurSel(const QComboBox* combo);
void ComboSetCurSel(QComboBox* combo, int index);
// The first entry after `after` (wrapping round; -1 searches from the top)
// that begins with `prefix`, case-insensitive; -1 when none or prefix is empty.
int ComboFindString(const QComboBox* combo, int after, const QString& prefix);
// Likewise for an entry equal to `text`, case-insensitive.
int ComboFindStringExact(const QComboBox* combo, int after, const QString& text);
bool IsSortedCombo(const QComboBox* combo);
