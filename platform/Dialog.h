#pragma once
// A modal dialog built from a template: its controls are made, placed in
// dialog units and chained in template order (the tab order) by Create();
// DoModal() runs OnInitDialog() and then the dialog through ModalRunner.
// Enter clicks the focused push button or else the default push button,
// Escape and the close box call OnCancel(). Controls report to the dialog by
// id: standard controls' notifications go through OnNotify() to the handlers
// registered with MapNotification(), custom controls' messages through
// OnMessage() to those registered with MapMessage().

#include <QDialog>
#include <QHash>
#include <QList>
#include <QPointer>
#include <functional>
#include <map>
#include <utility>

#include "interface/Types.h"
#include "platform/DialogTemplate.h"
#include "platform/Notification.h"
#include "platform/WindowMessages.h"

class CDataExchange;

class CDialog : public QDialog, public CMessageTarget {
public:
    explicit CDialog(int templateId, QWidget* parent = nullptr);
    ~CDialog() override;

    // Makes the controls once; false when the template is missing.
    bool Create();
    bool IsCreated() const { return m_bCreated; }
    const CDialogTemplate& GetTemplate() const { return m_template; }
    int GetTemplateId() const { return m_nTemplateId; }

    // Create(), OnInitDialog(), then the modal run; the code EndDialog gave,
    // or -1 without a template.
    virtual int DoModal();
    // Base: data exchange to the controls; TRUE lets the first control in
    // tab order take the focus, FALSE when the dialog has set it itself.
    virtual BOOL OnInitDialog();
    // Base: data exchange from the controls, and IDOK when that succeeded.
    virtual void OnOK();
    // Base: IDCANCEL.
    virtual void OnCancel();
    void EndDialog(int result);

    virtual void DoDataExchange(CDataExchange& dx);
    // false when a field refused its control's contents (the dialog then
    // stays as it is, with the focus in that control).
    bool UpdateData(bool saveAndValidate = true);

    // Controls by id (the first in template order), in template order.
    QWidget* GetDlgItem(int id) const;
    template <typename T>
    T* GetDlgItem(int id) const {
        return dynamic_cast<T*>(GetDlgItem(id));
    }
    const QList<QWidget*>& GetControls() const { return m_controls; }
    // What a message calls the control: the text of the label that names
    // it, without mnemonic and colon ("Padding left"); empty without one.
    QString FieldName(QWidget* control) const;
    void SetDlgItemText(int id, const CString& text);
    CString GetDlgItemText(int id) const;
    void ShowDlgItem(int id, bool show);
    void EnableDlgItem(int id, bool enable);
    void CheckDlgButton(int id, int check);
    int IsDlgButtonChecked(int id) const;
    void SetWindowText(const CString& caption) { setWindowTitle(caption); }
    CString GetWindowText() const { return windowTitle(); }

    // Focus to a control (its text selected when it is an edit box); kept
    // until the dialog is shown when it is not yet.
    void GotoDlgCtrl(QWidget* control);
    // The next control after `from` in tab order that can take the focus now
    // (visible, enabled), wrapping round; the first one for null.
    QWidget* GetNextDlgTabItem(QWidget* from) const;

    // Puts `replacement` in the place of control `id`: it takes the id,
    // geometry, text, enabled and visible state, accessible name and place
    // in the tab order, and reports as the standard control of its class
    // would; the template control is deleted. The dialog owns the
    // replacement. False (and nothing changes) when there is no such control.
    bool ReplaceDlgItem(int id, QWidget* replacement);

    QSize GetBaseUnits() const { return m_baseUnits; }
    QRect MapDialogRect(const QRect& dialogUnits) const;

    // The message map.
    using Handler = std::function<void()>;
    using NotifyHandler = std::function<void(const CNotification&)>;
    using MessageHandler = std::function<LRESULT(WPARAM, LPARAM)>;
    void MapNotification(int id, int code, Handler handler);
    void MapNotification(int id, int code, NotifyHandler handler);
    void MapMessage(UINT message, MessageHandler handler);

    // Every notification of a control; base: the mapped handler, else
    // BN_CLICKED of IDOK and IDCANCEL call OnOK() and OnCancel(). True when
    // something handled it.
    virtual bool OnNotify(const CNotification& notification);
    // Messages custom controls send (SendMessageToParent); base: the mapped
    // handler's answer, else 0.
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Reports `code` from `control` as the control itself would.
    bool SendNotification(QWidget* control, int code);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Escape and the close box.
    void reject() override;
    // Enter: the focused push button, else the default one.
    void PressDefaultButton();

private:
    void CreateControls();
    void ConnectControl(QWidget* control);
    void RebuildTabOrder();
    void NameControls();
    void NameFromLabel(QWidget* control);
    QWidget* LabelFor(int index) const;

    int m_nTemplateId;
    CDialogTemplate m_template;
    bool m_bHasTemplate = false;
    bool m_bCreated = false;
    QSize m_baseUnits;
    int m_nDefId = 0;
    QList<QWidget*> m_controls;
    QHash<QWidget*, QPointer<QWidget>> m_nameSource;  // control -> label naming it
    QPointer<QWidget> m_pendingFocus;
    std::map<std::pair<int, int>, NotifyHandler> m_notifyMap;
    std::map<UINT, MessageHandler> m_messageMap;
};
