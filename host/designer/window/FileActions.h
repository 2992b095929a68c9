#pragma once
// File > New, Open..., Open Recent, Save and Save As..., and the question
// before unsaved changes are given up, outside the window that offers them.
// It keeps the recent list and its menu: a file opened or saved goes first,
// one that has gone away leaves the list with its message.

#include <QString>

#include "host/designer/window/RecentFiles.h"

class CDesignDocument;
class QMainWindow;
class QMenu;

class CFileActions {
public:
    // Fills `recentMenu` from the stored list.
    CFileActions(QMainWindow& window, CDesignDocument& document, QMenu& recentMenu);

    // Each reports a failure in a message box and returns whether it went through.
    bool New();
    bool Open();
    bool OpenFile(const QString& path);
    bool OpenAtStart(const QString& path);
    bool Save();
    bool SaveAs();
    // Asks Save, Discard or Cancel when there are unsaved changes; false
    // when the user cancelled or the save failed.
    bool MaybeSave();

private:
    void RememberFile();
    void RebuildRecentMenu();

    QMainWindow& m_window;
    CDesignDocument& m_document;
    QMenu& m_recentMenu;
    CRecentFiles m_recent;
};
