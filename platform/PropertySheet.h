#pragma once
// A modal property sheet: its pages on tabs, and OK, Cancel and Help (there
// is no Apply). Pages are made the first time they are shown. Help hands
// PSN_HELP to the page shown. OK asks the shown page to let go
// (OnKillActive), then calls OnOK() of every page that was made, and ends
// with IDOK. Runs through ModalRunner.

#include <QDialog>
#include <QList>

#include "interface/Types.h"
#include "platform/WindowMessages.h"

class CPropertyPage;
class QPushButton;
class QTabWidget;

constexpr int IDHELP = 9;

class CPropertySheet : public QDialog, public CMessageTarget {
public:
    explicit CPropertySheet(const CString& caption, QWidget* parent = nullptr);
    ~CPropertySheet() override;

    // The sheet does not own its pages; add them before DoModal.
    void AddPage(CPropertyPage* page);
    int GetPageCount() const { return int(m_pages.size()); }
    CPropertyPage* GetPage(int index) const;
    CPropertyPage* GetActivePage() const;
    int GetActiveIndex() const;
    // Shows a page, making it when needed; false when the page shown now
    // refuses to let go.
    bool SetActivePage(int index);
    // The page opened first (0 unless set before DoModal).
    void SetStartPage(int index) { m_nStartPage = index; }

    int DoModal();
    void EndDialog(int result) { QDialog::done(result); }

    // IDOK, IDCANCEL, IDHELP.
    QPushButton* GetButton(int id) const;

    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    void Build();
    void OnOKButton();
    void OnCancelButton();
    void OnHelpButton();
    bool MakePage(CPropertyPage* page);

    QList<CPropertyPage*> m_pages;
    QList<CPropertyPage*> m_made;
    QTabWidget* m_tabs = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_help = nullptr;
    int m_nStartPage = 0;
    int m_nShown = -1;
    bool m_bSwitching = false;
};
