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

const char kPromptInteger[] = "Please enter an integer.";

CDataExchange::CDataExchange(CDialog* dialog, bool saveAndValidate)
    : m_pDlgWnd(dialog), m_bSaveAndValidate(saveAndValidate) {}

QWidget* CDataExchange::PrepareCtrl(int id) {
    QWidget* control = m_pDlgWnd ? m_pDlgWnd->GetDlgItem(id) : nullptr;
    m_pLastControl = control;
    m_bEditLastControl = false;
    return control;
}

QWidget* CDataExchange::PrepareEditCtrl(int id) {
    QWidget* control = PrepareCtrl(id);
    m_bEditLastControl = true;
    return control;
}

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

bool ParseDialogInt(const QString& text, int& value) {
    const QString t = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) {
        negative = t[i] == QLatin1Char('-');
        ++i;
    }
    if (i == t.size()) {
        return false;
    }
    // Accumulate as a negative number so that INT_MIN fits.
    long long acc = 0;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return false;
        }
        acc = acc * 10 - (c.unicode() - '0');
        if (acc < std::numeric_limits<int>::min()) {
            return false;
        }
    }
    if (!negative) {
        if (-acc > std::numeric_limits<int>::max()) {
            return false;
        }
        acc = -acc;
    }
    value = int(acc);
    return true;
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
        if (!ParseDialogInt(GetWindowText(control), parsed)) {
            AfxMessageBox(QString::fromLatin1(kPromptInteger), MB_OK | MB_ICONEXCLAMATION,
                          dx.m_pDlgWnd);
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
        if (value == 2) {
            box->setTristate(true);
        }
        box->setCheckState(value == 1   ? Qt::Checked
                           : value == 2 ? Qt::PartiallyChecked
                                        : Qt::Unchecked);
    }
}

void DDX_Control(CDataExchange& dx, int id, QWidget*& control) {
    if (!control) {
        control = dx.PrepareCtrl(id);
    }
}
