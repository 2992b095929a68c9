#pragma once
// A page of a property sheet, built from a template whose caption is the tab
// text. Its controls are made and OnInitDialog() runs (with the first data
// exchange) the first time the page is shown; until then it keeps whatever
// its fields were given. Leaving the page, and the sheet's OK while it is
// shown, read the controls back (OnKillActive); a refusal keeps the user on
// the page.

#include "platform/Dialog.h"

class CPropertySheet;

class CPropertyPage : public CDialog {
public:
    explicit CPropertyPage(int templateId);

    CString GetTitle() const { return GetTemplate().m_strCaption; }
    CPropertySheet* GetSheet() const { return m_pSheet; }

    // Before the page is shown (again); base: nothing to do, TRUE.
    virtual BOOL OnSetActive();
    // Before another page is shown or OK is carried out; base: data exchange
    // from the controls, FALSE (stay) when it refused.
    virtual BOOL OnKillActive();
    // The sheet ended with OK, for every page that was shown; base: nothing.
    void OnOK() override;
    // The sheet was cancelled; base: nothing.
    void OnCancel() override;

protected:
    // Enter and Escape belong to the sheet.
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class CPropertySheet;
    CPropertySheet* m_pSheet = nullptr;
};
