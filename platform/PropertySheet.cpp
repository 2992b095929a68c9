/*
 * Keeps the tab widget in step with the pages' own say in switching. Tab clicks and program calls
 * meet in SetActivePage, which asks the shown page to let go, makes the next one if needed and
 * only then moves the tab. m_nShown, not the tab widget, is the authority on the shown page, and
 * m_bSwitching mutes the tab signal while the sheet itself changes tabs. m_made holds the pages
 * whose controls exist, and only those hear of OK or Cancel.
 */
#include "platform/PropertySheet.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "platform/DialogUnits.h"
#include "platform/ModalRunner.h"
#include "platform/Notification.h"
#include "platform/PropertyPage.h"

CPropertySheet::CPropertySheet(const CString& caption, QWidget* parent) : QDialog(parent) {
    setWindowTitle(caption);
    setFont(CDialogUnits::DialogFont(QStringLiteral("MS Shell Dlg"), 8));
    m_tabs = new QTabWidget(this);
    m_tabs->setAccessibleName(caption);
    m_ok = new QPushButton(tr("OK"), this);
    m_cancel = new QPushButton(tr("Cancel"), this);
    m_help = new QPushButton(tr("Help"), this);
    const std::pair<QPushButton*, int> buttons[] = {
        {m_ok, IDOK}, {m_cancel, IDCANCEL}, {m_help, IDHELP}};
    for (const auto& [button, id] : buttons) {
        SetDlgCtrlID(button, id);
        // Otherwise a focused button would take over as the dialog's default; this way OK keeps
        // that role.
        button->setAutoDefault(false);
        button->setAccessibleName(button->text());
    }
    m_ok->setDefault(true);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(m_ok);
    row->addWidget(m_cancel);
    row->addWidget(m_help);
    auto* column = new QVBoxLayout(this);
    column->addWidget(m_tabs);
    column->addLayout(row);
    connect(m_ok, &QPushButton::clicked, this, [this] { OnOKButton(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { OnCancelButton(); });
    connect(m_help, &QPushButton::clicked, this, [this] { OnHelpButton(); });
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) {
        if (m_bSwitching || index == m_nShown) {
            return;
        }
        const int target = index;
        // Undo Qt's switch until the shown page has agreed to go.
        m_bSwitching = true;
        // With page 0 shown and tab 2 clicked, the tabs go back to 0 and SetActivePage(2) decides.
        // If page 0 refuses, nothing more needs undoing.
        m_tabs->setCurrentIndex(m_nShown);
        m_bSwitching = false;
        SetActivePage(target);
    });
}

CPropertySheet::~CPropertySheet() {
    // The pages belong to the caller; take them out of the tabs first. The
    // tabs then move on to the next page, which is no switch of the user's:
    // the page shown must not be asked to let go after the sheet has closed.
    m_bSwitching = true;
    // The pages must still be alive here. Detaching them keeps Qt from deleting them along with
    // the tab widget.
    for (CPropertyPage* page : m_pages) {
        if (page && page->parent()) {
            page->setParent(nullptr);
        }
    }
}

void CPropertySheet::AddPage(CPropertyPage* page) {
    if (!page || m_pages.contains(page)) {
        return;
    }
    page->m_pSheet = this;
    m_pages.append(page);
    const CDialogTemplate& t = page->GetTemplate();
    // The controls do not exist yet, so the page's size is worked out from the template's dialog
    // units and font.
    const QSize base =
        CDialogUnits::BaseUnits(CDialogUnits::DialogFont(t.m_strFontFace, t.m_nPointSize));
    page->setMinimumSize(CDialogUnits::MapDialogSize(t.m_size, base));
    // Adding the first tab makes it current and emits currentChanged; unguarded, that would make
    // and initialize the page before DoModal.
    m_bSwitching = true;
    m_tabs->addTab(page, page->GetTitle());
    m_bSwitching = false;
}

CPropertyPage* CPropertySheet::GetPage(int index) const {
    return index >= 0 && index < m_pages.size() ? m_pages[index] : nullptr;
}

CPropertyPage* CPropertySheet::GetActivePage() const {
    return GetPage(m_nShown);
}

int CPropertySheet::GetActiveIndex() const {
    return m_nShown;
}

QPushButton* CPropertySheet::GetButton(int id) const {
    return id == IDOK ? m_ok : id == IDCANCEL ? m_cancel : id == IDHELP ? m_help : nullptr;
}

bool CPropertySheet::MakePage(CPropertyPage* page) {
    if (m_made.contains(page)) {
        return true;
    }
    if (!page->Create()) {
        return false;
    }
    // Listed before OnInitDialog runs, so a nested activation of the same page cannot initialize
    // it twice. A page whose Create fails stays unlisted and is tried again next time.
    m_made.append(page);
    if (page->OnInitDialog()) {
        page->GotoDlgCtrl(page->GetNextDlgTabItem(nullptr));
    }
    return true;
}

bool CPropertySheet::SetActivePage(int index) {
    CPropertyPage* next = GetPage(index);
    if (!next) {
        return false;
    }
    // Activating the page already shown skips OnKillActive but still runs OnSetActive.
    if (CPropertyPage* shown = GetActivePage(); shown && shown != next && !shown->OnKillActive()) {
        return false;
    }
    MakePage(next);
    next->OnSetActive();
    m_nShown = index;
    m_bSwitching = true;
    m_tabs->setCurrentIndex(index);
    m_bSwitching = false;
    // Moves the focus only if it is not already inside the page, so a control chosen in
    // OnInitDialog keeps it.
    if (QWidget* first = next->GetNextDlgTabItem(nullptr);
        first && !next->isAncestorOf(focusWidget())) {
        next->GotoDlgCtrl(first);
    }
    return true;
}

int CPropertySheet::DoModal() {
    if (m_pages.isEmpty()) {
        return -1;
    }
    // No page is shown at the start of a run, so none is asked to let go. m_made is kept, so a
    // later run does not initialize pages again.
    m_nShown = -1;
    SetActivePage(m_nStartPage >= 0 && m_nStartPage < m_pages.size() ? m_nStartPage : 0);
    return ModalRunner::Run(*this);
}

void CPropertySheet::OnOKButton() {
    // Only the shown page is asked; the others agreed when they were left. A refusal keeps the
    // sheet open before any OnOK has run.
    if (CPropertyPage* shown = GetActivePage(); shown && !shown->OnKillActive()) {
        return;
    }
    for (CPropertyPage* page : m_made) {
        page->OnOK();
    }
    EndDialog(IDOK);
}

// OnKillActive is not called, so the controls are not read back and no page can refuse.
void CPropertySheet::OnCancelButton() {
    for (CPropertyPage* page : m_made) {
        page->OnCancel();
    }
    EndDialog(IDCANCEL);
}

void CPropertySheet::OnHelpButton() {
    if (CPropertyPage* shown = GetActivePage()) {
        CNotification n;
        n.m_nCode = PSN_HELP;
        n.m_pControl = this;
        shown->OnNotify(n);
    }
}

LRESULT CPropertySheet::OnMessage(UINT, WPARAM, LPARAM) {
    return 0;
}

void CPropertySheet::keyPressEvent(QKeyEvent* event) {
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        auto* focused = qobject_cast<QPushButton*>(focusWidget());
        // Enter presses the focused button, Cancel included, but a checkable one is passed over in
        // favour of OK. The key is consumed even when OK is disabled.
        if (focused && !focused->isCheckable()) {
            focused->click();
        } else if (m_ok->isEnabled()) {
            m_ok->click();
        }
        event->accept();
        return;
    }
    if (plain && event->key() == Qt::Key_Escape) {
        OnCancelButton();
        event->accept();
        return;
    }
    // Bypasses QDialog's handler, which has its own treatment of Enter and Escape.
    QWidget::keyPressEvent(event);
}

// Closing the window arrives here as well and counts as Cancel. EndDialog uses done(), so this
// does not call itself again.
void CPropertySheet::reject() {
    OnCancelButton();
}
