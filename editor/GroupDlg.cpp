/*
 * Lets the user edit one name, m_strGroupName, under the template's caption or under m_strTitle
 * when the caller has set it.
 */
#include "editor/GroupDlg.h"

#include "platform/DataExchange.h"
#include "resources/Resource.h"

CGroupDlg::CGroupDlg(QWidget* parent) : CDialog(IDD_GROUP, parent) {}

BOOL CGroupDlg::OnInitDialog() {
    const BOOL result = CDialog::OnInitDialog();
    if (!m_strTitle.isEmpty()) {
        SetWindowText(m_strTitle);
    }
    return result;
}

void CGroupDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Text(dx, IDC_GROUP_NAME, m_strGroupName);
}
