#include "editor/GroupDlg.h"

#include "platform/DataExchange.h"

CGroupDlg::CGroupDlg(QWidget* parent) : CDialog(kTemplateId, parent) {}

BOOL CGroupDlg::OnInitDialog() {
    const BOOL result = CDialog::OnInitDialog();
    if (!m_strTitle.isEmpty()) {
        SetWindowText(m_strTitle);
    }
    return result;
}

void CGroupDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Text(dx, kIdcName, m_strGroupName);
}
