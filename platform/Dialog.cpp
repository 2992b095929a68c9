/*
 * Turns a loaded template into live Qt widgets and runs them as a modal dialog. Create() puts the
 * controls into m_controls in template order, and that list then serves id lookup, tab order,
 * label search and naming. ConnectControl turns Qt signals into notifications with an id and a
 * code, which OnNotify passes to the mapped handler or to OnOK and OnCancel. OnOK reaches
 * EndDialog only after UpdateData(true) succeeds. Focus requested before the dialog is visible
 * waits in m_pendingFocus until showEvent.
 */
#include "platform/Dialog.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShortcutEvent>

#include "platform/DataExchange.h"
#include "platform/DialogLabel.h"
#include "platform/DialogUnits.h"
#include "platform/ListBox.h"
#include "platform/ModalRunner.h"
#include "platform/SpinButtonCtrl.h"
#include "platform/TemplateControls.h"
#include "platform/TreeCtrl.h"

namespace {

// Tests isHidden() and not isVisible(): before the dialog is shown no child is visible, yet the
// first focus is chosen then.
bool CanTakeFocus(const QWidget* w) {
    return w && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && !w->isHidden();
}

bool IsLabel(const QWidget* w) {
    return qobject_cast<const QLabel*>(w) || qobject_cast<const QGroupBox*>(w);
}

// Controls whose accessible name comes from a label.
bool NamedByLabel(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractItemView*>(w);
}

}  // namespace

// A template that fails to load is only recorded here; Create() then returns false and DoModal()
// returns -1.
CDialog::CDialog(int templateId, QWidget* parent) : QDialog(parent), m_nTemplateId(templateId) {
    if (std::optional<CDialogTemplate> t = CDialogTemplate::Load(templateId)) {
        m_template = std::move(*t);
        m_bHasTemplate = true;
    }
}

CDialog::~CDialog() = default;

bool CDialog::Create() {
    if (m_bCreated) {
        return true;
    }
    if (!m_bHasTemplate) {
        return false;
    }
    // Set before the controls are made, so any further call returns early and cannot make a second
    // set.
    m_bCreated = true;
    // The font comes first because the base units are measured from it, and the sizes of the
    // client area and of every control are mapped with those units.
    setFont(CDialogUnits::DialogFont(m_template.m_strFontFace, m_template.m_nPointSize));
    m_baseUnits = CDialogUnits::BaseUnits(font());
    setWindowTitle(m_template.m_strCaption);
    const QSize client = CDialogUnits::MapDialogSize(m_template.m_size, m_baseUnits);
    if (m_template.HasStyle(QStringLiteral("WS_THICKFRAME"))) {
        resize(client);
    } else {
        setFixedSize(client);
    }
    setSizeGripEnabled(false);
    CreateControls();
    return true;
}

QRect CDialog::MapDialogRect(const QRect& dialogUnits) const {
    return CDialogUnits::MapDialogRect(dialogUnits, m_baseUnits);
}

// Makes the controls in one pass, then sets label buddies, tab order and names in later steps,
// since these look at controls that come after the one in hand.
void CDialog::CreateControls() {
    const int fontHeight = m_baseUnits.height();
    for (const CDialogItemTemplate& item : m_template.m_items) {
        QWidget* control = CreateTemplateControl(item, this);
        SetDlgCtrlID(control, item.m_nId);
        QRect rect = MapDialogRect(item.m_rect);
        if (auto* combo = qobject_cast<QComboBox*>(control)) {
            // The template's height is the dropped-down list's; the closed box
            // is one line of the font high.
            const int closed = fontHeight + 8;
            const int itemHeight = fontHeight + 2;
            // With a font height of 16 and a mapped height of 120, the closed box is 24 high, a
            // row is 18, and (120 - 24) / 18 shows 5 rows. At least one row is kept when the
            // template's height leaves no room for a list.
            combo->setMaxVisibleItems(std::max(1, (rect.height() - closed) / itemHeight));
            rect.setHeight(closed);
        }
        if (auto* label = qobject_cast<QLabel*>(control)) {
            // The stand-in face runs wider than the original: a label whose
            // text does not fit runs on to the right rather than being cut.
            rect.setWidth(std::max(rect.width(), label->sizeHint().width()));
        }
        control->setGeometry(rect);
        if (item.m_bHidden) {
            control->hide();
        }
        // Sent to the back so that a group box does not cover the controls inside it, whatever
        // their order in the template.
        if (qobject_cast<QGroupBox*>(control)) {
            control->lower();
        }
        // The spin control is appended only at the end of this pass, so back() is still the item
        // before it. If that item is no line edit, the buddy is null.
        if (auto* spin = dynamic_cast<CSpinButtonCtrl*>(control)) {
            // The buddy is the control made just before it.
            auto* buddy =
                m_controls.isEmpty() ? nullptr : qobject_cast<QLineEdit*>(m_controls.back());
            if (item.HasStyle(QStringLiteral("UDS_AUTOBUDDY"))) {
                spin->SetBuddy(buddy, item.HasStyle(QStringLiteral("UDS_ALIGNRIGHT")));
            }
        }
        // The first default button in the template wins; 0 means that none has been found.
        if (item.HasStyle(QStringLiteral("BS_DEFPUSHBUTTON")) && m_nDefId == 0) {
            m_nDefId = item.m_nId;
        }
        ConnectControl(control);
        m_controls.append(control);
    }
    // A label's mnemonic is drawn and registered only with a buddy; the
    // control it reaches is worked out when it is pressed.
    for (qsizetype i = 0; i < m_controls.size(); ++i) {
        // The search runs forward from the label, so it has to wait until all the controls exist.
        if (auto* label = dynamic_cast<CDialogLabel*>(m_controls[i])) {
            label->setBuddy(GetNextDlgTabItem(label));
        }
    }
    RebuildTabOrder();
    NameControls();
}

// Wires one control according to its class, for template controls and for those put in by
// ReplaceDlgItem. The lambdas look up the id when they fire, so they report whatever id the
// control has at that moment.
void CDialog::ConnectControl(QWidget* control) {
    if (auto* tree = dynamic_cast<CTreeCtrl*>(control)) {
        tree->m_notify = [this, tree](CNotification& n) {
            n.m_nIdFrom = GetDlgCtrlID(tree);
            OnNotify(n);
        };
    } else if (auto* list = qobject_cast<QListWidget*>(control)) {
        auto* box = dynamic_cast<CListBox*>(list);
        connect(list, &QListWidget::currentRowChanged, this, [this, list, box](int) {
            // currentRowChanged also fires when code changes the row. A CListBox reports only
            // changes made during user input; a plain QListWidget reports them all.
            if (!box || box->InUserInput()) {
                SendNotification(list, LBN_SELCHANGE);
            }
        });
        connect(list, &QListWidget::itemDoubleClicked, this,
                [this, list](QListWidgetItem*) { SendNotification(list, LBN_DBLCLK); });
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        // activated: the user's choice only, as the platform reports it.
        connect(combo, &QComboBox::activated, this,
                [this, combo](int) { SendNotification(combo, CBN_SELCHANGE); });
        if (QLineEdit* edit = combo->lineEdit()) {
            connect(edit, &QLineEdit::textEdited, this,
                    [this, combo](const QString&) { SendNotification(combo, CBN_EDITCHANGE); });
        }
    } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        // textEdited, unlike textChanged, stays silent when code sets the text, so filling the box
        // from a field sends no EN_CHANGE.
        connect(edit, &QLineEdit::textEdited, this,
                [this, edit](const QString&) { SendNotification(edit, EN_CHANGE); });
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        if (auto* push = qobject_cast<QPushButton*>(button)) {
            // In a QDialog an auto-default button becomes the default when it gets the focus;
            // switching this off leaves the choice to PressDefaultButton.
            push->setAutoDefault(false);
        }
        // Lets eventFilter see the button's mnemonic before the button does.
        button->installEventFilter(this);
        connect(button, &QAbstractButton::clicked, this,
                [this, button](bool) { SendNotification(button, BN_CLICKED); });
    }
}

// Chains each tab stop to the one before it in m_controls. Controls without tab focus, such as
// labels, are skipped and do not break the chain.
void CDialog::RebuildTabOrder() {
    QWidget* previous = nullptr;
    for (QWidget* w : m_controls) {
        if (!(w->focusPolicy() & Qt::TabFocus)) {
            continue;
        }
        if (previous) {
            QWidget::setTabOrder(previous, w);
        }
        previous = w;
    }
}

// Tries three sources in turn: the control just before it in the template, a label to its left,
// and an enclosing group box. Returns null when none fits.
QWidget* CDialog::LabelFor(int index) const {
    QWidget* control = m_controls[index];
    if (index > 0 && IsLabel(m_controls[index - 1])) {
        return m_controls[index - 1];
    }
    // Otherwise the label on the same line just left of it...
    const QRect rc = control->geometry();
    QWidget* best = nullptr;
    for (QWidget* w : m_controls) {
        const QRect lr = w->geometry();
        // The label may overlap the control by 2 pixels, must reach down to its top edge and must
        // not start below its middle. Among those that fit, the one reaching furthest right is
        // nearest and wins.
        if (qobject_cast<QLabel*>(w) && lr.right() <= rc.left() + 2 && lr.bottom() >= rc.top() &&
            lr.top() <= rc.top() + rc.height() / 2 &&
            (!best || lr.right() > best->geometry().right())) {
            best = w;
        }
    }
    if (best) {
        return best;
    }
    // ...or the smallest group box around it.
    for (QWidget* w : m_controls) {
        // With nested boxes, a box replaces the best so far only if it lies inside it, so the
        // innermost one remains.
        if (qobject_cast<QGroupBox*>(w) && w->geometry().contains(rc) &&
            (!best || best->geometry().contains(w->geometry()))) {
            best = w;
        }
    }
    return best;
}

// Falls back to the dialog's title when the control has no label or the label has been deleted,
// which the QPointer then shows as null.
void CDialog::NameFromLabel(QWidget* control) {
    const QPointer<QWidget> label = m_nameSource.value(control);
    control->setAccessibleName(label ? StripMnemonic(::GetWindowText(label))
                                     : StripMnemonic(windowTitle()));
}

// Only a QLabel gives a field name. A control named after a group box gets an empty one, so its
// message starts without a prefix.
QString CDialog::FieldName(QWidget* control) const {
    const auto* label = qobject_cast<const QLabel*>(m_nameSource.value(control).data());
    if (!label) {
        return {};
    }
    QString name = StripMnemonic(::GetWindowText(label)).trimmed();
    // The mnemonic and outer blanks go first so that the colon is last: "&Width :" becomes "Width
    // :", then "Width " and finally "Width".
    if (name.endsWith(u':')) {
        name.chop(1);
    }
    return name.trimmed();
}

void CDialog::NameControls() {
    for (int i = 0; i < m_controls.size(); ++i) {
        QWidget* w = m_controls[i];
        if (NamedByLabel(w)) {
            m_nameSource.insert(w, LabelFor(i));
            NameFromLabel(w);
        } else if (!dynamic_cast<CSpinButtonCtrl*>(w)) {
            w->setAccessibleName(StripMnemonic(::GetWindowText(w)));
        }
    }
    // A second pass, because a spin control takes its name from its buddy, which has to be named
    // already.
    for (QWidget* w : m_controls) {
        if (auto* spin = dynamic_cast<CSpinButtonCtrl*>(w)) {
            const QString buddy = spin->GetBuddy() ? spin->GetBuddy()->accessibleName() : QString();
            spin->setAccessibleName(buddy.isEmpty() ? QStringLiteral("Up-down")
                                                    : buddy + QStringLiteral(" up-down"));
        }
    }
}

int CDialog::DoModal() {
    if (!Create()) {
        return -1;
    }
    // Drops a focus request left from before, so that only what OnInitDialog or the next line asks
    // for counts. The controls are made once, but OnInitDialog runs on every DoModal().
    m_pendingFocus = nullptr;
    if (OnInitDialog()) {
        GotoDlgCtrl(GetNextDlgTabItem(nullptr));
    }
    return ModalRunner::Run(*this);
}

BOOL CDialog::OnInitDialog() {
    UpdateData(false);
    return TRUE;
}

void CDialog::OnOK() {
    if (UpdateData(true)) {
        EndDialog(IDOK);
    }
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

void CDialog::EndDialog(int result) {
    // done() hides the dialog and sets its result without calling reject(), so the path from
    // reject() through OnCancel() to here does not loop.
    QDialog::done(result);
}

void CDialog::reject() {
    OnCancel();
}

void CDialog::DoDataExchange(CDataExchange&) {}

// The exception leaves DoDataExchange at the refused field: fields bound before it already hold
// their new values, those after it keep the old ones.
bool CDialog::UpdateData(bool saveAndValidate) {
    CDataExchange dx(this, saveAndValidate);
    try {
        DoDataExchange(dx);
    } catch (const CDataExchangeFailure&) {
        return false;
    }
    return true;
}

QWidget* CDialog::GetDlgItem(int id) const {
    for (QWidget* w : m_controls) {
        if (GetDlgCtrlID(w) == id) {
            return w;
        }
    }
    return FindDlgItem(this, id);
}

void CDialog::SetDlgItemText(int id, const CString& text) {
    QWidget* control = GetDlgItem(id);
    ::SetWindowText(control, text);
    // Controls named after this label follow its new text.
    for (auto it = m_nameSource.begin(); it != m_nameSource.end(); ++it) {
        // Controls without a label have a null entry in m_nameSource. Without the test on control,
        // an unknown id would match all of these and rename them.
        if (control && it.value() == control) {
            NameFromLabel(it.key());
        }
    }
}

CString CDialog::GetDlgItemText(int id) const {
    return ::GetWindowText(GetDlgItem(id));
}

void CDialog::ShowDlgItem(int id, bool show) {
    if (QWidget* w = GetDlgItem(id)) {
        w->setVisible(show);
    }
}

void CDialog::EnableDlgItem(int id, bool enable) {
    if (QWidget* w = GetDlgItem(id)) {
        w->setEnabled(enable);
    }
}

// Knows two states only: 2 checks the button just as 1 does. DDX_Check handles the indeterminate
// state.
void CDialog::CheckDlgButton(int id, int check) {
    if (auto* box = GetDlgItem<QAbstractButton>(id)) {
        box->setChecked(check != 0);
    }
}

int CDialog::IsDlgButtonChecked(int id) const {
    auto* box = GetDlgItem<QAbstractButton>(id);
    return box && box->isChecked() ? 1 : 0;
}

void CDialog::GotoDlgCtrl(QWidget* control) {
    if (!control) {
        return;
    }
    control->setFocus(Qt::TabFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        edit->selectAll();
    }
    // The control is remembered for showEvent to focus again; a later call before then replaces
    // it.
    if (!isVisible()) {
        m_pendingFocus = control;
    }
}

QWidget* CDialog::GetNextDlgTabItem(QWidget* from) const {
    const qsizetype n = m_controls.size();
    const qsizetype start = from ? m_controls.indexOf(from) : -1;
    for (qsizetype k = 1; k <= n; ++k) {
        // Adding n keeps the index from going negative and the modulo wraps it. With 5 controls,
        // null gives start -1 and begins at 0, while the last control (4) also continues at 0. An
        // empty list never enters the loop.
        QWidget* w = m_controls[(start + k + n) % n];
        // The last step of the circle comes back to `from`, which is excluded, so the result is
        // null when no other control can take the focus.
        if (w != from && CanTakeFocus(w)) {
            return w;
        }
    }
    return nullptr;
}

// Copies the old control's state, redirects all references to the replacement and only then
// deletes the old one. Pointers to the old control held elsewhere, such as members bound by
// DDX_Control, are not updated, so replace a control before binding it.
bool CDialog::ReplaceDlgItem(int id, QWidget* replacement) {
    QWidget* old = nullptr;
    for (QWidget* w : m_controls) {
        if (GetDlgCtrlID(w) == id) {
            old = w;
            break;
        }
    }
    if (!old || !replacement || replacement == old) {
        return false;
    }
    const qsizetype index = m_controls.indexOf(old);
    // Noted now, since deleting the old control loses its focus and clears m_pendingFocus.
    const bool hadFocus = old->hasFocus() || m_pendingFocus == old;
    replacement->setParent(old->parentWidget());
    SetDlgCtrlID(replacement, id);
    replacement->setGeometry(old->geometry());
    const QString text = ::GetWindowText(old);
    if (!text.isEmpty()) {
        ::SetWindowText(replacement, text);
    }
    replacement->setEnabled(old->isEnabled());
    // Needed even for a visible control, because setParent hides a widget.
    replacement->setVisible(!old->isHidden());
    replacement->setAccessibleName(old->accessibleName());
    replacement->stackUnder(old);
    if (auto* push = qobject_cast<QPushButton*>(replacement)) {
        push->setAutoDefault(false);
        push->setDefault(id == m_nDefId);
    }
    m_controls[index] = replacement;
    // If the old control was named by a label, the replacement takes over that entry and so
    // follows later changes to the label's text.
    if (m_nameSource.contains(old)) {
        m_nameSource.insert(replacement, m_nameSource.take(old));
    }
    // The old control may itself be the label that names others. This has to come before the
    // delete, which would turn these entries null.
    for (auto it = m_nameSource.begin(); it != m_nameSource.end(); ++it) {
        if (it.value() == old) {
            it.value() = replacement;
        }
    }
    for (QWidget* w : m_controls) {
        if (auto* label = dynamic_cast<CDialogLabel*>(w); label && label->buddy() == old) {
            label->setBuddy(replacement);
        }
        if (auto* spin = dynamic_cast<CSpinButtonCtrl*>(w);
            spin && static_cast<QWidget*>(spin->GetBuddy()) == old) {
            // A replacement that is no line edit leaves the spin control with a null buddy.
            spin->SetBuddy(qobject_cast<QLineEdit*>(replacement), false);
        }
    }
    ConnectControl(replacement);
    delete old;
    RebuildTabOrder();
    if (hadFocus) {
        GotoDlgCtrl(replacement);
    }
    return true;
}

// Wraps the handler so that both overloads share one map. Mapping the same id and code again
// replaces the earlier handler.
void CDialog::MapNotification(int id, int code, Handler handler) {
    m_notifyMap[{id, code}] = [h = std::move(handler)](const CNotification&) { h(); };
}

void CDialog::MapNotification(int id, int code, NotifyHandler handler) {
    m_notifyMap[{id, code}] = std::move(handler);
}

void CDialog::MapMessage(UINT message, MessageHandler handler) {
    m_messageMap[message] = std::move(handler);
}

// A mapped handler comes before the built-in cases: mapping BN_CLICKED for IDOK means OnOK() runs
// only if that handler calls it.
bool CDialog::OnNotify(const CNotification& notification) {
    const auto it = m_notifyMap.find({notification.m_nIdFrom, notification.m_nCode});
    if (it != m_notifyMap.end()) {
        // A copy: the handler may remap or end the dialog.
        const NotifyHandler handler = it->second;
        handler(notification);
        return true;
    }
    if (notification.m_nCode == BN_CLICKED && notification.m_nIdFrom == IDOK) {
        OnOK();
        return true;
    }
    if (notification.m_nCode == BN_CLICKED && notification.m_nIdFrom == IDCANCEL) {
        OnCancel();
        return true;
    }
    return false;
}

LRESULT CDialog::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    const auto it = m_messageMap.find(message);
    if (it == m_messageMap.end()) {
        return 0;
    }
    // Copied for the same reason as in OnNotify: the handler may replace its own map entry while
    // it runs.
    const MessageHandler handler = it->second;
    return handler(wParam, lParam);
}

bool CDialog::SendNotification(QWidget* control, int code) {
    CNotification n;
    n.m_nIdFrom = GetDlgCtrlID(control);
    n.m_nCode = code;
    n.m_pControl = control;
    return OnNotify(n);
}

void CDialog::PressDefaultButton() {
    QWidget* focus = focusWidget();
    auto* focused = qobject_cast<QPushButton*>(focus);
    // A checkable push button is passed over, so Enter goes to the default button and does not
    // toggle it.
    if (focused && !focused->isCheckable() && m_controls.contains(focused)) {
        focused->click();
        return;
    }
    // Without a default button in the template, Enter calls OnOK() directly and no BN_CLICKED is
    // sent.
    if (m_nDefId == 0) {
        OnOK();
        return;
    }
    // A disabled or hidden default button ignores Enter.
    auto* button = GetDlgItem<QAbstractButton>(m_nDefId);
    if (button && button->isEnabled() && !button->isHidden()) {
        button->click();
    }
}

void CDialog::keyPressEvent(QKeyEvent* event) {
    // Shift and the keypad modifier still count as plain, so Enter on the keypad works like
    // Return.
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        PressDefaultButton();
        event->accept();
        return;
    }
    if (plain && event->key() == Qt::Key_Escape) {
        OnCancel();
        event->accept();
        return;
    }
    // Calls QWidget's version on purpose: QDialog's has its own handling of Enter and Escape,
    // which would compete with the rules above.
    QWidget::keyPressEvent(event);
}

bool CDialog::eventFilter(QObject* watched, QEvent* event) {
    // A button's mnemonic clicks it at once, as on the platform, rather than
    // after Qt's click animation.
    if (event->type() == QEvent::Shortcut) {
        auto* button = qobject_cast<QAbstractButton*>(watched);
        if (button && m_controls.contains(button)) {
            button->setFocus(Qt::ShortcutFocusReason);
            // When several controls share the mnemonic, the key only moves the focus, and the user
            // then presses the button wanted.
            if (!static_cast<QShortcutEvent*>(event)->isAmbiguous()) {
                button->click();
            }
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (QWidget* focus = m_pendingFocus) {
        // Cleared before use so that the request is served once; showing the dialog again does not
        // move the focus.
        m_pendingFocus = nullptr;
        activateWindow();
        // The tab reason makes a line edit select its whole text, as GotoDlgCtrl does.
        focus->setFocus(Qt::TabFocusReason);
    }
}
