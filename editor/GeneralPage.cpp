/*
 * Edits the menu's button records through a list box. Line i of the list shows the text of
 * m_aButtons[i], so each handler that adds, removes, renames or moves a button changes both.
 * Adding and editing run a CButtonPropertiesDlg on copies of the values and write them back only
 * on OK. A button's layout index is kept as decimal text in its m_strURL: IntToString writes it
 * and LayoutIndexOf reads it.
 */
#include "editor/GeneralPage.h"

#include <QShortcut>
#include <utility>

#include "css/CssFormat.h"
#include "editor/ButtonPropertiesDlg.h"
#include "editor/HelpFile.h"
#include "platform/DataExchange.h"
#include "platform/ListBox.h"
#include "platform/ModalRunner.h"
#include "platform/Notification.h"
#include "platform/WideTextToInt.h"
#include "resources/Resource.h"

int LayoutIndexOf(const CString& text) {
    return WideTextToInt(text);
}

CGeneralPage::CGeneralPage() : CPropertyPage(IDD_GENERAL_PAGE) {
    MapNotification(IDC_ADD_BUTTON, BN_CLICKED, [this] { OnAdd(); });
    MapNotification(IDC_EDIT_ITEM, BN_CLICKED, [this] { OnEdit(); });
    MapNotification(IDC_REMOVE_BUTTON, BN_CLICKED, [this] { OnRemove(); });
    MapNotification(IDC_MOVE_UP, BN_CLICKED, [this] { OnMoveUp(); });
    MapNotification(IDC_MOVE_DOWN, BN_CLICKED, [this] { OnMoveDown(); });
    MapNotification(IDC_BUTTON_LIST, LBN_DBLCLK, [this] { OnEdit(); });
}

void CGeneralPage::DoDataExchange(CDataExchange& dx) {
    DDX_Control(dx, IDC_BUTTON_LIST, m_listButtons);
}

BOOL CGeneralPage::OnInitDialog() {
    const BOOL result = CPropertyPage::OnInitDialog();
    if (!m_listButtons) {
        return result;
    }
    // One batch for the whole menu: a menu of thousands of buttons would
    // otherwise lay the list out once per line.
    m_listButtons->setUpdatesEnabled(false);
    for (const CMenuItem& button : m_aButtons) {
        m_listButtons->AddString(button.m_strText);
    }
    m_listButtons->setUpdatesEnabled(true);
    // Whoever changes the selection, the buttons that act on it follow.
    connect(m_listButtons, &QListWidget::itemSelectionChanged, this,
            [this] { EnableSelectionButtons(); });
    auto* remove = new QShortcut(QKeySequence::Delete, m_listButtons);
    // Delete works only while the list itself has the focus.
    remove->setContext(Qt::WidgetShortcut);
    connect(remove, &QShortcut::activated, this, [this] { OnRemove(); });
    const bool start = m_nStartButton >= 0 && m_nStartButton < m_aButtons.size();
    m_listButtons->SetCurSel(start ? m_nStartButton : 0);
    // Called directly as well, because an empty list has no selection change to report and its
    // buttons must still go grey.
    EnableSelectionButtons();
    if (start) {
        // Over the sheet once it is shown, as if the line were double-clicked.
        QMetaObject::invokeMethod(
            this, [this] { OnEdit(); }, Qt::QueuedConnection);
    } else {
        m_nStartGroup = m_nStartLink = -1;
    }
    m_nStartButton = -1;
    return result;
}

void CGeneralPage::EnableSelectionButtons() {
    const bool selected = SelectedButton() >= 0;
    for (const int id : {IDC_EDIT_ITEM, IDC_REMOVE_BUTTON, IDC_MOVE_UP, IDC_MOVE_DOWN}) {
        QWidget* button = GetDlgItem(id);
        if (!selected && button && button->hasFocus()) {
            // Not on to the next button, which goes grey as well.
            m_listButtons->setFocus();
        }
        EnableDlgItem(id, selected);
    }
}

bool CGeneralPage::OnNotify(const CNotification& notification) {
    if (notification.m_nCode == PSN_HELP) {
        OpenHelpFile();
    }
    return CPropertyPage::OnNotify(notification);
}

int CGeneralPage::SelectedButton() const {
    const int s = m_listButtons ? m_listButtons->GetCurSel() : -1;
    // Also -1 for a line past the records, so callers can index m_aButtons with any result from 0
    // up.
    return s >= 0 && s < m_aButtons.size() ? s : -1;
}

void CGeneralPage::OnAdd() {
    CButtonPropertiesDlg dialog;
    dialog.m_pSiteStructure = m_pSiteStructure;
    dialog.m_strText = QStringLiteral("Button");
    dialog.m_nLayout = 0;
    dialog.m_strIcon.clear();
    dialog.m_bActive = 0;
    if (dialog.DoModal() != IDOK) {
        return;
    }
    CMenuItem button;
    button.m_strText = dialog.m_strText;
    button.m_strURL = IntToString(dialog.m_nLayout);
    button.m_strIcon = dialog.m_strIcon;
    button.m_bActive = dialog.m_bActive;
    button.m_aItems = dialog.m_aItems;
    // The record goes in before the line is selected: the selection change runs
    // EnableSelectionButtons, which counts a line as selected only if it has a record.
    m_aButtons.append(std::move(button));
    if (m_listButtons) {
        m_listButtons->SetCurSel(m_listButtons->AddString(dialog.m_strText));
    }
}

void CGeneralPage::OnEdit() {
    const int s = SelectedButton();
    if (s < 0) {
        return;
    }
    CButtonPropertiesDlg dialog;
    {
        const CMenuItem& button = m_aButtons[s];
        dialog.m_pSiteStructure = m_pSiteStructure;
        dialog.m_strText = button.m_strText;
        dialog.m_strIcon = button.m_strIcon;
        dialog.m_bActive = button.m_bActive;
        dialog.m_nLayout = LayoutIndexOf(button.m_strURL);
        dialog.m_aItems = button.m_aItems;
        // Taken and reset in one step, so only the first edit opens at the start node.
        dialog.m_nStartGroup = std::exchange(m_nStartGroup, -1);
        dialog.m_nStartLink = std::exchange(m_nStartLink, -1);
    }
    if (dialog.DoModal() != IDOK) {
        return;
    }
    m_listButtons->DeleteString(s);
    m_listButtons->InsertString(s, dialog.m_strText);
    // Nothing stays selected after an edit, so the buttons that need a selection go grey.
    m_listButtons->SetCurSel(-1);
    CMenuItem& button = m_aButtons[s];
    button.m_strURL = IntToString(dialog.m_nLayout);
    button.m_strText = dialog.m_strText;
    button.m_strIcon = dialog.m_strIcon;
    button.m_bActive = dialog.m_bActive;
    button.m_aItems = dialog.m_aItems;
}

void CGeneralPage::OnRemove() {
    const int s = SelectedButton();
    if (s < 0) {
        return;
    }
    m_listButtons->DeleteString(s);
    m_listButtons->SetCurSel(-1);
    m_aButtons.removeAt(s);
}

void CGeneralPage::OnMoveUp() {
    const int s = SelectedButton();
    if (s <= 0) {
        return;
    }
    m_aButtons.swapItemsAt(s - 1, s);
    m_listButtons->DeleteString(s - 1);
    m_listButtons->InsertString(s, m_aButtons[s].m_strText);
    m_listButtons->SetCurSel(s - 1);
}

void CGeneralPage::OnMoveDown() {
    const int s = SelectedButton();
    // Both lengths are checked, since the step below touches line s + 1 and record s + 1.
    if (s < 0 || s + 1 >= m_listButtons->GetCount() || s + 1 >= m_aButtons.size()) {
        return;
    }
    m_aButtons.swapItemsAt(s, s + 1);
    m_listButtons->DeleteString(s + 1);
    m_listButtons->InsertString(s, m_aButtons[s].m_strText);
    m_listButtons->SetCurSel(s + 1);
}
