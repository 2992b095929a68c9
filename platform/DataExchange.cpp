/*
 * Moves values between a dialog's controls and its fields, in the direction m_bSaveAndValidate
 * gives, and checks typed integers on the way back. Each binding gets its control through the
 * CDataExchange, which notes it as the one to focus on failure; without a control the field is
 * left alone. For integers, the box's text goes through ReadDialogInt to a verdict,
 * DialogIntPrompt words it, and Fail() throws, so no later binding in the same exchange runs.
 */
#include "platform/DataExchange.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <limits>

#include "platform/Dialog.h"
#include "platform/ListBox.h"
#include "platform/MessageBox.h"
#include "platform/TemplateControls.h"

CDataExchange::CDataExchange(CDialog* dialog, bool saveAndValidate)
    : m_pDlgWnd(dialog), m_bSaveAndValidate(saveAndValidate) {}

// Replaces the remembered control on each call, even with null, so Fail() cannot focus the control
// of an earlier binding.
QWidget* CDataExchange::PrepareCtrl(int id) {
    QWidget* control = m_pDlgWnd ? m_pDlgWnd->GetDlgItem(id) : nullptr;
    m_pLastControl = control;
    m_bEditLastControl = false;
    return control;
}

QWidget* CDataExchange::PrepareEditCtrl(int id) {
    QWidget* control = PrepareCtrl(id);
    // Set after PrepareCtrl, which clears the flag.
    m_bEditLastControl = true;
    return control;
}

// Moves the focus only when reading the controls, but throws in both directions.
void CDataExchange::Fail() {
    if (m_bSaveAndValidate && m_pLastControl && m_pDlgWnd) {
        m_pDlgWnd->GotoDlgCtrl(m_pLastControl);
        if (m_bEditLastControl) {
            if (auto* edit = qobject_cast<QLineEdit*>(m_pLastControl)) {
                edit->selectAll();
            }
        }
    }
    throw CDataExchangeFailure{};
}

// Accepts one optional sign and then only the digits 0 to 9: "+7" gives 7, while "1,000" and "1 2"
// are kNotWhole.
EDialogInt ReadDialogInt(const QString& text, int& value) {
    const QString t = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) {
        negative = t[i] == QLatin1Char('-');
        ++i;
    }
    // Catches empty text and a lone sign, which would otherwise pass as 0.
    if (i == t.size()) {
        return EDialogInt::kNotWhole;
    }
    // Accumulate as a negative number so that INT_MIN fits; past the range
    // only the digits are still checked, so "99999999999x" is no number.
    long long acc = 0;
    bool outOfRange = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return EDialogInt::kNotWhole;
        }
        // Accumulation stops at the first value below INT_MIN, so acc gets no lower than
        // -21474836489 and cannot overflow, however many digits follow.
        if (!outOfRange) {
            acc = acc * 10 - (c.unicode() - '0');
            outOfRange = acc < std::numeric_limits<int>::min();
        }
    }
    if (negative) {
        if (outOfRange) {
            return EDialogInt::kTooSmall;
        }
    } else {
        // The positive side is one shorter: "2147483648" leaves acc at -2147483648, which is not
        // outOfRange, yet its negation exceeds INT_MAX.
        if (outOfRange || -acc > std::numeric_limits<int>::max()) {
            return EDialogInt::kTooLarge;
        }
        acc = -acc;
    }
    value = int(acc);
    return EDialogInt::kValid;
}

bool ParseDialogInt(const QString& text, int& value) {
    return ReadDialogInt(text, value) == EDialogInt::kValid;
}

QString DialogIntPrompt(const QString& field, EDialogInt problem) {
    QString message;
    switch (problem) {
        case EDialogInt::kTooLarge:
            message = QStringLiteral(
                          "the number is too large; please enter a whole number up "
                          "to %1.")
                          .arg(std::numeric_limits<int>::max());
            break;
        case EDialogInt::kTooSmall:
            message = QStringLiteral(
                          "the number is too small; please enter a whole number down "
                          "to %1.")
                          .arg(std::numeric_limits<int>::min());
            break;
        case EDialogInt::kNotWhole:
        // Shares the text above so that message is never empty, which message[0] below relies on.
        case EDialogInt::kValid:
            message = QStringLiteral("please enter a whole number.");
            break;
    }
    // The texts start in lower case to follow "field: "; standing alone they need a capital.
    if (field.isEmpty()) {
        message[0] = message[0].toUpper();
        return message;
    }
    return field + QStringLiteral(": ") + message;
}

void DDX_Text(CDataExchange& dx, int id, CString& value) {
    QWidget* control = dx.PrepareEditCtrl(id);
    if (!control) {
        return;
    }
    if (dx.m_bSaveAndValidate) {
        value = GetWindowText(control);
    } else {
        SetWindowText(control, value);
    }
}

void DDX_Text(CDataExchange& dx, int id, int& value) {
    QWidget* control = dx.PrepareEditCtrl(id);
    if (!control) {
        return;
    }
    if (dx.m_bSaveAndValidate) {
        int parsed = 0;
        const EDialogInt read = ReadDialogInt(GetWindowText(control), parsed);
        if (read != EDialogInt::kValid) {
            // The message comes before Fail(), which does not return; `value` therefore keeps its
            // old content when the text is refused.
            const QString field = dx.m_pDlgWnd ? dx.m_pDlgWnd->FieldName(control) : QString();
            AfxMessageBox(DialogIntPrompt(field, read), MB_OK | MB_ICONEXCLAMATION, dx.m_pDlgWnd);
            dx.Fail();
        }
        value = parsed;
    } else {
        SetWindowText(control, QString::number(value));
    }
}

void DDX_CBIndex(CDataExchange& dx, int id, int& index) {
    auto* combo = qobject_cast<QComboBox*>(dx.PrepareCtrl(id));
    if (!combo) {
        return;
    }
    if (dx.m_bSaveAndValidate) {
        index = ComboGetCurSel(combo);
    } else {
        ComboSetCurSel(combo, index);
    }
}

void DDX_LBIndex(CDataExchange& dx, int id, int& index) {
    auto* list = qobject_cast<QListWidget*>(dx.PrepareCtrl(id));
    if (!list) {
        return;
    }
    if (dx.m_bSaveAndValidate) {
        const QList<QListWidgetItem*> selected = list->selectedItems();
        // Reads the selection and not the current row, since a list can have a current row with
        // nothing selected.
        index = selected.isEmpty() ? -1 : list->row(selected.front());
    } else if (index >= 0 && index < list->count()) {
        list->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    } else {
        list->clearSelection();
        list->setCurrentRow(-1);
    }
}

void DDX_Check(CDataExchange& dx, int id, int& value) {
    auto* box = qobject_cast<QCheckBox*>(dx.PrepareCtrl(id));
    if (!box) {
        return;
    }
    if (dx.m_bSaveAndValidate) {
        value = box->checkState() == Qt::Checked ? 1 : box->checkState() == Qt::Unchecked ? 0 : 2;
    } else {
        // Tristate is switched on when needed and not switched off again by a later 0 or 1.
        if (value == 2) {
            box->setTristate(true);
        }
        box->setCheckState(value == 1   ? Qt::Checked
                           : value == 2 ? Qt::PartiallyChecked
                                        : Qt::Unchecked);
    }
}

// Binds once, in either direction: a pointer that is already set is kept, so repeated exchanges do
// not look the control up again.
void DDX_Control(CDataExchange& dx, int id, QWidget*& control) {
    if (!control) {
        control = dx.PrepareCtrl(id);
    }
}
