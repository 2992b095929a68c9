#pragma once
// The link dialog: one link's text, icon, what it links to (a web address, a
// page of the project with an optional bookmark, an e-mail address, a file or
// a smart link) and the window it opens in. The widgets show CLinkDlgState
// and forward the user's actions to it; every decision is the state's.

#include "editor/LinkDlgState.h"
#include "platform/Dialog.h"

class CHistoryComboBox;
class CIconComboBox;
class QComboBox;
class QLineEdit;

class CLinkDlg : public CDialog {
public:
    explicit CLinkDlg(QWidget* parent = nullptr);
    ~CLinkDlg() override;

private:
    CLinkDlgState m_state;  // before the fields, which are its own

public:
    // Inputs; after OK the outputs are m_strText, m_strURL, m_strTarget and
    // m_strIcon.
    int& m_bNewItem{m_state.m_bNewItem};
    CXmlDocument*& m_pSiteStructure{m_state.m_pSiteStructure};
    CString& m_strText{m_state.m_strText};
    CString& m_strURL{m_state.m_strURL};
    CString& m_strTarget{m_state.m_strTarget};
    CString& m_strIcon{m_state.m_strIcon};

    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    void TakeControls();
    void MapHandlers();
    // Runs a handler of the state between reading and showing the controls.
    void Forward(void (CLinkDlgState::*handler)());
    void ReadControls();
    void ShowState();
    void ShowBookmarks();
    void OnSelect();
    void OnBrowse();

    QLineEdit* m_pText = nullptr;
    QComboBox* m_pLinkTo = nullptr;
    CHistoryComboBox* m_pUrlList = nullptr;
    QLineEdit* m_pPage = nullptr;
    QLineEdit* m_pFile = nullptr;
    QComboBox* m_pSmartLink = nullptr;
    QComboBox* m_pTargetKind = nullptr;
    QComboBox* m_pTarget = nullptr;
    QComboBox* m_pBookmark = nullptr;
    CIconComboBox* m_pIcon = nullptr;
};
