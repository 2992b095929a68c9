/*
 * Carries values between the link dialog's widgets and m_state. OnInitDialog swaps in two custom
 * lists, looks up the other controls, fills the history and icons, then has the state classify the
 * link and shows the result. After that a mapped action makes one round: ReadControls copies the
 * widgets into the state's Controls, a handler of the state works on them, and ShowState writes
 * them back. Select and Browse run a modal dialog within that round, and OnOK closes only if the
 * state agrees.
 */
#include "editor/LinkDlg.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>

#include "controls/HistoryComboBox.h"
#include "controls/IconComboBox.h"
#include "editor/SelectPageDlg.h"
#include "platform/ModalRunner.h"
#include "platform/TemplateControls.h"
#include "resources/Resource.h"

namespace {

using S = CLinkDlgState;

// Setting a text the control already shows would move the user's cursor.
void ShowText(QLineEdit* edit, const QString& text) {
    if (edit && edit->text() != text) {
        edit->setText(text);
    }
}

// Sets the edit part alone, so the text need not be an entry of the list.
void ShowEditText(QComboBox* combo, const QString& text) {
    if (combo && combo->currentText() != text) {
        combo->setEditText(text);
    }
}

// An index outside the list clears the selection: 5 in a list of three entries shows as -1.
void ShowSelection(QComboBox* combo, int index) {
    if (combo && combo->currentIndex() != index) {
        combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
    }
}

// A missing control reads as no selection here and as empty text below, so ReadControls needs no
// checks for these.
int Selection(const QComboBox* combo) {
    return combo ? combo->currentIndex() : -1;
}

QString Text(const QLineEdit* edit) {
    return edit ? edit->text() : QString();
}

}  // namespace

CLinkDlg::CLinkDlg(QWidget* parent) : CDialog(IDD_LINK, parent) {}

CLinkDlg::~CLinkDlg() = default;

// The URL list doubles as the mark that the controls are taken: once it is set, a second call
// makes no new widgets.
void CLinkDlg::TakeControls() {
    if (m_pUrlList) {
        return;
    }
    auto* url = new CHistoryComboBox(this);
    auto* icon = new CIconComboBox(this);
    if (ReplaceDlgItem(IDC_URL, url)) {
        m_pUrlList = url;
    } else {
        // Not placed in the dialog, the widget would otherwise linger as its child until the
        // dialog is destroyed.
        delete url;
    }
    if (ReplaceDlgItem(IDC_ICON_LIST, icon)) {
        m_pIcon = icon;
    } else {
        delete icon;
    }
    m_pText = GetDlgItem<QLineEdit>(IDC_LINK_TEXT);
    m_pLinkTo = GetDlgItem<QComboBox>(IDC_LINK_TO);
    m_pPage = GetDlgItem<QLineEdit>(IDC_PAGE);
    m_pFile = GetDlgItem<QLineEdit>(IDC_FILE);
    m_pSmartLink = GetDlgItem<QComboBox>(IDC_SMART_LINK);
    m_pTargetKind = GetDlgItem<QComboBox>(IDC_TARGET_KIND);
    m_pTarget = GetDlgItem<QComboBox>(IDC_TARGET);
    m_pBookmark = GetDlgItem<QComboBox>(IDC_BOOKMARK);
    MapHandlers();
}

// IDC_URL, IDC_FILE and IDC_TARGET have no handler here; what is typed there reaches the state
// with the next ReadControls.
void CLinkDlg::MapHandlers() {
    MapNotification(IDC_LINK_TEXT, EN_CHANGE, [this] { Forward(&CLinkDlgState::OnTextChange); });
    MapNotification(IDC_LINK_TO, CBN_SELCHANGE,
                    [this] { Forward(&CLinkDlgState::OnLinkToChange); });
    MapNotification(IDC_TARGET_KIND, CBN_SELCHANGE,
                    [this] { Forward(&CLinkDlgState::OnTargetKindChange); });
    MapNotification(IDC_SMART_LINK, CBN_SELCHANGE,
                    [this] { Forward(&CLinkDlgState::OnSmartLinkChange); });
    MapNotification(IDC_BOOKMARK, CBN_SELCHANGE,
                    [this] { Forward(&CLinkDlgState::OnBookmarkChange); });
    MapNotification(IDC_ICON_LIST, CBN_SELCHANGE,
                    [this] { Forward(&CLinkDlgState::OnIconChange); });
    MapNotification(IDC_SELECT, BN_CLICKED, [this] { OnSelect(); });
    MapNotification(IDC_BROWSE, BN_CLICKED, [this] { OnBrowse(); });
}

void CLinkDlg::Forward(void (CLinkDlgState::*handler)()) {
    ReadControls();
    (m_state.*handler)();
    ShowState();
}

// Overwrites the state's copy, so it must run before a handler, not after. The page field is left
// out, since only the state sets its text.
void CLinkDlg::ReadControls() {
    CLinkDlgState::Controls& c = m_state.Ctl();
    c.strText = Text(m_pText);
    c.strUrl = m_pUrlList ? m_pUrlList->currentText() : QString();
    c.strFile = Text(m_pFile);
    c.strTarget = m_pTarget ? m_pTarget->currentText() : QString();
    c.nLinkTo = Selection(m_pLinkTo);
    c.nTargetKind = Selection(m_pTargetKind);
    c.nSmartLink = Selection(m_pSmartLink);
    c.nBookmark = Selection(m_pBookmark);
    c.nIcon = Selection(m_pIcon);
}

// Rebuilds the list only when its entries differ from the state's, in content or order.
void CLinkDlg::ShowBookmarks() {
    const QStringList& entries = m_state.Ctl().aBookmarks;
    if (!m_pBookmark) {
        return;
    }
    QStringList shown;
    for (int i = 0; i < m_pBookmark->count(); ++i) {
        shown << m_pBookmark->itemText(i);
    }
    if (shown == entries) {
        return;
    }
    m_pBookmark->clear();
    for (const QString& entry : entries) {
        ComboAddString(m_pBookmark, entry);
    }
}

void CLinkDlg::ShowState() {
    const CLinkDlgState::Controls& c = m_state.Ctl();
    ShowText(m_pText, c.strText);
    ShowEditText(m_pUrlList, c.strUrl);
    ShowText(m_pPage, c.strPage);
    ShowText(m_pFile, c.strFile);
    ShowEditText(m_pTarget, c.strTarget);
    ShowSelection(m_pLinkTo, c.nLinkTo);
    ShowSelection(m_pTargetKind, c.nTargetKind);
    ShowSelection(m_pSmartLink, c.nSmartLink);
    ShowBookmarks();
    // After ShowBookmarks, because clearing the list drops its selection.
    ShowSelection(m_pBookmark, c.nBookmark);
    ShowSelection(m_pIcon, c.nIcon);
    if (GetDlgItemText(IDC_URL_LABEL) != c.strUrlLabel) {
        SetDlgItemText(IDC_URL_LABEL, c.strUrlLabel);
    }
    SetWindowText(c.strCaption);
    for (const int id : S::kSwitchedIds) {
        ShowDlgItem(id, c.IsVisible(id));
        EnableDlgItem(id, c.IsEnabled(id));
    }
    EnableDlgItem(IDOK, c.bOkEnabled);
    // Last, because a control must be shown and enabled before it can take the focus: a switch to
    // a page link reveals IDC_SELECT just above. TakeFocus also clears the request, so a later
    // ShowState does not move the focus again.
    if (const CLinkDlgState::Focus focus = m_state.TakeFocus(); focus.nId) {
        QWidget* control = GetDlgItem(focus.nId);
        GotoDlgCtrl(control);
        QLineEdit* edit = qobject_cast<QLineEdit*>(control);
        if (auto* combo = qobject_cast<QComboBox*>(control)) {
            // Null for a list that is not editable, which then skips the text handling below.
            edit = combo->lineEdit();
        }
        if (edit && focus.bSelectText) {
            edit->selectAll();
        } else if (edit) {
            // Taking the focus by tab selects an edit's text; a later focus-in
            // (the window being activated) does not.
            edit->deselect();
            edit->end(false);
        }
    }
}

BOOL CLinkDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    TakeControls();
    if (m_pUrlList) {
        m_pUrlList->LoadHistory(QStringLiteral("URL_History"));
    }
    if (m_pIcon) {
        // As tall as the other lists' entries, so the dialog's lists match.
        if (m_pLinkTo) {
            m_pIcon->SetItemHeight(-1, m_pLinkTo->height());
        }
        // Holds back repainting while the names are added one after another.
        m_pIcon->setUpdatesEnabled(false);
        m_pIcon->FillIconNames();
        m_pIcon->setUpdatesEnabled(true);
    }
    // Needs the icon list filled: ShowState would turn icon index 3 on an empty list into no
    // selection.
    m_state.OnInitDialog();
    ShowState();
    return TRUE;
}

void CLinkDlg::OnSelect() {
    ReadControls();
    CSelectPageDlg picker;
    picker.m_pSiteStructure = m_state.m_pSiteStructure;
    // Also moves the controls' values into the state's fields; OnSelectDone writes those fields
    // back, so text typed so far survives the pick.
    picker.m_strPageName = m_state.OnSelectBegin();
    picker.m_pPage = m_state.LinkedPage();
    const int result = picker.DoModal();
    // Told of a cancel too, which changes nothing. OK without a page still makes this a page link
    // but keeps the old name and address.
    m_state.OnSelectDone(result == IDOK, picker.m_pSelected);
    ShowState();
}

void CLinkDlg::OnBrowse() {
    QFileDialog dialog(this);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Any name may be given, as no existing file is required.
    dialog.setFileMode(QFileDialog::AnyFile);
    // "*" and not "*.*": a name without a dot is a file too.
    dialog.setNameFilter(QStringLiteral("All Files (*)"));
    if (ModalRunner::Run(dialog) != QDialog::Accepted) {
        return;
    }
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty()) {
        return;
    }
    ReadControls();
    m_state.OnFileChosen(files.front());
    ShowState();
}

void CLinkDlg::OnOK() {
    ReadControls();
    // The history is offered the address before OK decides: as shown, not
    // as the kind composes it, and only an external web address.
    if (m_state.Ctl().bOkEnabled && m_state.OffersToHistory() && m_pUrlList) {
        m_pUrlList->AddToHistory();
    }
    // False while OK is disabled, that is, while the link has no text; the dialog then stays open.
    if (!m_state.OnOK()) {
        return;
    }
    // The state may have completed the address, as "joe" to "mailto:joe" for an e-mail link, so
    // the widgets are brought level before closing.
    ShowState();
    CDialog::OnOK();
}
