#pragma once
// Dialog data exchange: a dialog's DoDataExchange binds working fields to
// control ids with the DDX_ functions; UpdateData(false) shows the fields in
// the controls, UpdateData(true) reads them back and validates. A binding
// that refuses its control's contents tells the user, then calls Fail(),
// which puts the focus in that control and ends the exchange; UpdateData
// then returns false. A new binding needs only PrepareCtrl (or
// PrepareEditCtrl), m_bSaveAndValidate and Fail.

#include <QString>

#include "interface/Types.h"

class CDialog;
class QWidget;

// Thrown by Fail(), caught by UpdateData.
struct CDataExchangeFailure {};

class CDataExchange {
public:
    CDataExchange(CDialog* dialog, bool saveAndValidate);

    // The control with the id, remembered as the one Fail() focuses; null
    // when the dialog has none (a programming error the binding ignores).
    QWidget* PrepareCtrl(int id);
    // The same for an edit box, whose text Fail() also selects.
    QWidget* PrepareEditCtrl(int id);
    [[noreturn]] void Fail();

    CDialog* m_pDlgWnd;
    bool m_bSaveAndValidate;

private:
    QWidget* m_pLastControl = nullptr;
    bool m_bEditLastControl = false;
};

// Text of an edit box, a label, a button or a combo box (its edit text, or
// for a drop-down list the entry with that text).
void DDX_Text(CDataExchange& dx, int id, CString& value);
// A signed decimal integer in the int range, with optional blanks around it;
// anything else is refused with a message naming the field by its label.
// Nothing wraps.
void DDX_Text(CDataExchange& dx, int id, int& value);
// Index of the selected entry, -1 for none; an index outside the list
// selects nothing.
void DDX_CBIndex(CDataExchange& dx, int id, int& index);
void DDX_LBIndex(CDataExchange& dx, int id, int& index);
// 0 clear, 1 checked, 2 indeterminate.
void DDX_Check(CDataExchange& dx, int id, int& value);
// Binds a member pointer to the control with the id, as its class.
void DDX_Control(CDataExchange& dx, int id, QWidget*& control);
template <typename T>
void DDX_Control(CDataExchange& dx, int id, T*& control) {
    if (!control) {
        control = dynamic_cast<T*>(dx.PrepareCtrl(id));
    }
}

// What reading an integer box found.
enum class EDialogInt { kValid, kNotWhole, kTooLarge, kTooSmall };

// Reads an integer as DDX_Text does; `value` is set only when it is valid.
EDialogInt ReadDialogInt(const QString& text, int& value);
// The same, true when valid.
bool ParseDialogInt(const QString& text, int& value);

// The message for a refused integer, led by the field's name when it has
// one: "Padding left: please enter a whole number."
QString DialogIntPrompt(const QString& field, EDialogInt problem);
