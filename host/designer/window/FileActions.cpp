/*
 * Runs the file commands of the design window on its one document. New, Open and the recent menu
 * call MaybeSave first and stop when it returns false; work that can fail goes through Attempt,
 * which gives a plain yes or no. The dialog and the recent menu meet in OpenFile, which does not
 * ask about unsaved changes itself, so its caller must have done that. Save turns into SaveAs
 * while the document has no path, so answering Save in MaybeSave can lead to a file dialog, and
 * cancelling that also stops the command.
 */
#include "host/designer/window/FileActions.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenu>
#include <QStatusBar>

#include "host/designer/document/DesignDocument.h"
#include "host/designer/window/MessageBoxes.h"
#include "host/designer/window/WindowErrors.h"

namespace {

const QString kProjectFilter = QStringLiteral("Arbelon projects (*.pwx);;All files (*)");

}  // namespace

CFileActions::CFileActions(QMainWindow& window, CDesignDocument& document, QMenu& recentMenu)
    : m_window(window),
      m_document(document),
      m_recentMenu(recentMenu),
      m_recent(CRecentFiles::Load()) {
    RebuildRecentMenu();
}

void CFileActions::RebuildRecentMenu() {
    // Later, not now: the action being triggered may be among them.
    for (QAction* old : m_recentMenu.actions()) {
        // actions() returns the list by value, so taking entries out of the menu does not disturb
        // the loop.
        m_recentMenu.removeAction(old);
        // The old action lives until the event loop deletes it; without a name it cannot be found
        // in place of the new action that takes the same "actionRecent1".
        old->setObjectName(QString());
        old->deleteLater();
    }
    const QStringList& paths = m_recent.Paths();
    for (int i = 0; i < paths.size(); ++i) {
        const QString path = paths[i];
        QAction* action = m_recentMenu.addAction(
            QStringLiteral("&%1 %2").arg(i + 1).arg(QDir::toNativeSeparators(path)));
        action->setObjectName(QStringLiteral("actionRecent%1").arg(i + 1));
        // The handler holds its own copy of the path, and OpenFile works on a reference to that
        // copy. RememberFile rebuilds this menu before OpenFile has finished with the path, which
        // is another reason the old actions must outlive the rebuild.
        QObject::connect(action, &QAction::triggered, &m_window, [this, path] {
            if (MaybeSave()) {
                OpenFile(path);
            }
        });
    }
    m_recentMenu.setEnabled(!paths.isEmpty());
}

bool CFileActions::MaybeSave() {
    if (!m_document.IsDirty()) {
        return true;
    }
    switch (AskToSaveChanges(&m_window, m_document.DisplayName())) {
        case ESaveAnswer::kSave:
            return Save();
        case ESaveAnswer::kDiscard:
            return true;
        case ESaveAnswer::kCancel:
            break;
    }
    return false;
}

void CFileActions::RememberFile() {
    // The path is read back from the document, so this must come after the open or save has
    // succeeded. A document without a path adds nothing.
    if (!m_document.Path().isEmpty()) {
        m_recent.Add(m_document.Path());
        m_recent.Store();
        RebuildRecentMenu();
    }
}

bool CFileActions::New() {
    if (!MaybeSave()) {
        return false;
    }
    return Attempt(m_window, [this] { m_document.New(); });
}

bool CFileActions::Open() {
    if (!MaybeSave()) {
        return false;
    }
    QFileDialog dialog(&m_window, QStringLiteral("Open Project"),
                       m_document.Path().isEmpty() ? QDir::currentPath()
                                                   : QFileInfo(m_document.Path()).absolutePath(),
                       kProjectFilter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    const QString path = AskPath(dialog);
    return !path.isEmpty() && OpenFile(path);
}

bool CFileActions::OpenFile(const QString& path) {
    // A file that exists but cannot be opened stays in the recent list, and a path that was not in
    // the list causes no store and no rebuild.
    if (!Attempt(m_window, [&] { m_document.Open(path); })) {
        // A file that has gone away leaves the recent list with the message.
        if (!QFileInfo::exists(path) &&
            m_recent.Paths().contains(QFileInfo(path).absoluteFilePath())) {
            m_recent.Remove(path);
            m_recent.Store();
            RebuildRecentMenu();
        }
        return false;
    }
    RememberFile();
    m_window.statusBar()->showMessage(
        QStringLiteral("Opened %1").arg(QDir::toNativeSeparators(path)));
    return true;
}

// Neither asks about unsaved changes nor touches the recent list: the project may not exist yet,
// and Save enters it once it has been written.
bool CFileActions::OpenAtStart(const QString& path) {
    return Attempt(m_window, [&] { m_document.OpenOrCreate(path); });
}

bool CFileActions::Save() {
    if (m_document.Path().isEmpty()) {
        return SaveAs();
    }
    if (!Attempt(m_window, [this] { m_document.Save(); })) {
        return false;
    }
    RememberFile();
    m_window.statusBar()->showMessage(QStringLiteral("Saved %1").arg(m_document.DisplayName()));
    return true;
}

bool CFileActions::SaveAs() {
    QFileDialog dialog(&m_window, QStringLiteral("Save Project As"),
                       m_document.Path().isEmpty() ? QDir::currentPath() : m_document.Path(),
                       kProjectFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The suffix is part of the name the dialog returns: "menu" typed without one comes back as
    // "menu.pwx", so the check for an existing file looks at the name that will be written.
    dialog.setDefaultSuffix(QStringLiteral("pwx"));
    const QString path = AskPath(dialog);
    if (path.isEmpty()) {
        return false;
    }
    // AskPath turns off the dialog's own overwrite question, so it is asked here, except when the
    // user picks the file the document already has.
    if (QFileInfo::exists(path) && QFileInfo(path).absoluteFilePath() != m_document.Path() &&
        !AskToReplaceFile(&m_window, path)) {
        return false;
    }
    if (!Attempt(m_window, [&] { m_document.SaveAs(path); })) {
        return false;
    }
    RememberFile();
    m_window.statusBar()->showMessage(QStringLiteral("Saved %1").arg(m_document.DisplayName()));
    return true;
}
