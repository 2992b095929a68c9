#include "editor/ButtonPropertiesDlg.h"

#include "platform/DataExchange.h"

CButtonPropertiesDlg::CButtonPropertiesDlg(QWidget* parent) : CDialog(kTemplateId, parent) {}

void CButtonPropertiesDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Text(dx, 5048, m_strText);
    DDX_CBIndex(dx, 5049, m_nLayout);
    DDX_Check(dx, 5060, m_bActive);
}
