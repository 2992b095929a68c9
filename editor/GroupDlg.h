#pragma once
// Asks for the name of a group of links.

#include "platform/Dialog.h"
#include "resources/Resource.h"

class CGroupDlg : public CDialog {
public:
    explicit CGroupDlg(QWidget* parent = nullptr);

    CString m_strGroupName;
    // The caption, when not empty; otherwise the template's.
    CString m_strTitle;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
};
