/*
 * Builds the message boxes, runs them and the callers' file dialogs through ModalRunner::Run, and
 * turns the outcome into a plain answer. The questions compare clickedButton() with the buttons
 * they added and do not read Run's result, so an ending without a click counts as Cancel.
 */
#include "host/designer/window/MessageBoxes.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QPushButton>

#include "platform/ModalRunner.h"
#include "platform/TemplateControls.h"

namespace {

void Prepare(QMessageBox& box, const QString& text, QMessageBox::Icon icon) {
    box.setWindowTitle(QGuiApplication::applicationDisplayName());
    // Messages quote file names, site paths and link texts: shown as written.
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.setIcon(icon);
}

// The caller keeps the returned pointer to recognise the click later; the box owns the button.
QPushButton* AddVerb(QMessageBox& box, const QString& text, QMessageBox::ButtonRole role) {
    QPushButton* button = box.addButton(text, role);
    button->setAccessibleName(StripMnemonic(text));
    return button;
}

// Without an owner the active window is used; that can be null too, and the box then has no
// parent.
QWidget* OwnerOr(QWidget* owner) {
    return owner != nullptr ? owner : QApplication::activeWindow();
}

}  // namespace

void ShowMessage(QWidget* owner, const QString& text, QMessageBox::Icon icon) {
    QMessageBox box(OwnerOr(owner));
    Prepare(box, text, icon);
    QPushButton* ok = box.addButton(QMessageBox::Ok);
    ok->setAccessibleName(StripMnemonic(ok->text()));
    box.setDefaultButton(ok);
    ModalRunner::Run(box);
}

ESaveAnswer AskToSaveChanges(QWidget* owner, const QString& name) {
    QMessageBox box(OwnerOr(owner));
    Prepare(box, QStringLiteral("Save the changes to %1?").arg(name), QMessageBox::Question);
    QPushButton* save = AddVerb(box, QStringLiteral("&Save"), QMessageBox::AcceptRole);
    QPushButton* discard = AddVerb(box, QStringLiteral("&Discard"), QMessageBox::DestructiveRole);
    QPushButton* cancel = AddVerb(box, QStringLiteral("&Cancel"), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    // Escape or closing the box counts as a click on this button.
    box.setEscapeButton(cancel);
    ModalRunner::Run(box);
    if (box.clickedButton() == save) {
        return ESaveAnswer::kSave;
    }
    // Discard needs its own click, so changes are not given up when clickedButton() is null.
    return box.clickedButton() == discard ? ESaveAnswer::kDiscard : ESaveAnswer::kCancel;
}

bool AskToReplaceFile(QWidget* owner, const QString& path) {
    QMessageBox box(OwnerOr(owner));
    Prepare(box, QStringLiteral("%1 already exists.").arg(QDir::toNativeSeparators(path)),
            QMessageBox::Warning);
    QPushButton* replace = AddVerb(box, QStringLiteral("&Replace"), QMessageBox::AcceptRole);
    QPushButton* cancel = AddVerb(box, QStringLiteral("&Cancel"), QMessageBox::RejectRole);
    // Return on an unread question keeps the existing file.
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    ModalRunner::Run(box);
    return box.clickedButton() == replace;
}

QString AskPath(QFileDialog& dialog) {
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // A caller that saves has to ask about overwriting itself, as CFileActions::SaveAs does with
    // AskToReplaceFile.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (ModalRunner::Run(dialog) != QDialog::Accepted) {
        return {};
    }
    // value(0) gives an empty string for an empty selection, which callers treat like a cancelled
    // dialog.
    return dialog.selectedFiles().value(0);
}
