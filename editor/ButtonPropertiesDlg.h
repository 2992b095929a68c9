#pragma once
// Stand-in for the Button Properties dialog: its public fields and the
// text, layout and active controls, without the tree.

#include "core/MenuItem.h"
#include "core/XmlDocument.h"
#include "platform/Dialog.h"

class CButtonPropertiesDlg : public CDialog {
public:
    static constexpr int kTemplateId = 31536;
    explicit CButtonPropertiesDlg(QWidget* parent = nullptr);

    CXmlDocument* m_pSiteStructure = nullptr;
    CString m_strIcon;
    CString m_strText;
    int m_nLayout = -1;
    int m_bActive = 0;
    CMenuItemArray m_aItems;

    void DoDataExchange(CDataExchange& dx) override;
};
