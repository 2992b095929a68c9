#include "platform/DialogLabel.h"

#include <QEvent>

#include "platform/Dialog.h"

CDialogLabel::CDialogLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWordWrap(false);
    setTextFormat(Qt::PlainText);
}

bool CDialogLabel::event(QEvent* event) {
    // A label registers one shortcut only: its mnemonic.
    if (event->type() == QEvent::Shortcut) {
        for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
            if (auto* dialog = dynamic_cast<CDialog*>(w)) {
                dialog->GotoDlgCtrl(dialog->GetNextDlgTabItem(this));
                return true;
            }
        }
    }
    return QLabel::event(event);
}
