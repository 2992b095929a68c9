/*
 * Turns a label's shortcut into a focus move, carried out by the nearest CDialog above the label
 * in the parent chain.
 */
#include "platform/DialogLabel.h"

#include <QAbstractButton>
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
        // The dialog need not be the direct parent; with none in the chain, the event falls
        // through to QLabel.
        for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
            if (auto* dialog = dynamic_cast<CDialog*>(w)) {
                if (QWidget* next = dialog->GetNextDlgTabItem(this)) {
                    dialog->GotoDlgCtrl(next);
                    if (auto* button = qobject_cast<QAbstractButton*>(next)) {
                        button->click();
                    }
                }
                // Consumed even when no control can take the focus.
                return true;
            }
        }
    }
    return QLabel::event(event);
}
