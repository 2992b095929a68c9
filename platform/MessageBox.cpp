/*
 * Shows a message box and turns the way it ended into a platform id. The low hex digit of the type
 * picks the buttons and the next digit the icon; one list of button and id pairs then drives both
 * the creation of the buttons and the translation of the result.
 */
#include "platform/MessageBox.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>

#include "platform/TemplateControls.h"
#include "platform/WindowMessages.h"

int AfxMessageBox(const QString& text, unsigned type, QWidget* owner) {
    QMessageBox box(owner ? owner : QApplication::activeWindow());
    box.setWindowTitle(QGuiApplication::applicationDisplayName());
    // Messages quote file names, site paths and link texts: shown as written,
    // never read as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    // The masks split the flags: MB_YESNO | MB_ICONQUESTION is 0x24, giving 0x20 here and 0x4 for
    // the buttons below.
    switch (type & 0xF0) {
        case MB_ICONSTOP:
            box.setIcon(QMessageBox::Critical);
            break;
        case MB_ICONQUESTION:
            box.setIcon(QMessageBox::Question);
            break;
        case MB_ICONEXCLAMATION:
            box.setIcon(QMessageBox::Warning);
            break;
        case MB_ICONINFORMATION:
            box.setIcon(QMessageBox::Information);
            break;
        default:
            break;
    }
    struct Choice {
        QMessageBox::StandardButton button;
        int id;
    };
    QList<Choice> choices;
    switch (type & 0xF) {
        case MB_OKCANCEL:
            choices = {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
            break;
        case MB_YESNOCANCEL:
            choices = {{QMessageBox::Yes, IDYES},
                       {QMessageBox::No, IDNO},
                       {QMessageBox::Cancel, IDCANCEL}};
            break;
        case MB_YESNO:
            choices = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
            break;
        // MB_OK lands here along with unlisted values, so the list is never empty and a default
        // button exists.
        default:
            choices = {{QMessageBox::Ok, IDOK}};
            break;
    }
    QPushButton* first = nullptr;
    for (const Choice& choice : choices) {
        QPushButton* button = box.addButton(choice.button);
        if (!first) {
            first = button;
        }
        SetDlgCtrlID(button, choice.id);
        button->setAccessibleName(StripMnemonic(button->text()));
    }
    // Enter picks the first entry of the list, OK or Yes, so the order of the choices matters.
    box.setDefaultButton(first);
    const int result = ModalRunner::Run(box);
    // A script ends the box with an id; a click ends it with Qt's button.
    for (const Choice& choice : choices) {
        if (result == choice.button || result == choice.id) {
            return choice.id;
        }
    }
    // A result matching no choice counts as IDCANCEL even for MB_YESNO, which has no such button.
    return (type & 0xF) == MB_OK ? IDOK : IDCANCEL;
}
