#pragma once
// Asks for the name of a group of links.

#include "platform/Dialog.h"
#include "resources/Resource.h"

class CGroupDlg : public CDialog {
public:
    // Older names of the ids, kept while tests still use them.
    static constexpr int kIdcName = IDC_GROUP_NAME;

    explicit CGroupDlg(QWidget* parent = nullptr);

    CString m_strGroupName;
    // The caption, when not empty; otherwise the template's.
    CString m_strTitle;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
};
