#pragma once
// Asks for the name of a group of links.

#include "platform/Dialog.h"

class CGroupDlg : public CDialog {
public:
    static constexpr int kTemplateId = 31157;
    static constexpr int kIdcName = 142;

    explicit CGroupDlg(QWidget* parent = nullptr);

    CString m_strGroupName;
    // The caption, when not empty; otherwise the template's.
    CString m_strTitle;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
};
