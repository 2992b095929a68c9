#pragma once
// What the design window says and asks in message boxes, in Qt's words: the
// buttons are the verbs they do ("Save", "Discard", "Cancel"), so the text
// never has to explain them. Each runs through the modal-run seam; a box a
// test script ends without pressing a button is answered as Cancel.

#include <QMessageBox>
#include <QString>

class QWidget;

// `text` as written (never read as markup), with OK.
void ShowMessage(QWidget* owner, const QString& text, QMessageBox::Icon icon);

enum class ESaveAnswer { kSave, kDiscard, kCancel };
// "Save the changes to NAME?" with Save, Discard and Cancel; Save is the default.
ESaveAnswer AskToSaveChanges(QWidget* owner, const QString& name);

// "PATH already exists." with Replace and Cancel; Cancel is the default.
bool AskToReplaceFile(QWidget* owner, const QString& path);

class QFileDialog;
// Runs Qt's own file dialog (so that it goes through the seam and its
// overwrite question is ours): the path chosen, empty when cancelled.
QString AskPath(QFileDialog& dialog);
