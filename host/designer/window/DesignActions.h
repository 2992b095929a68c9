#pragma once
// The design window's actions, one member each, so that a misspelt name is a
// compile error and not a null pointer. Their object names stay for the
// accessibility tree and the X tests, which find them as a user would.

#include <QKeySequence>
#include <QList>
#include <QString>

class QAction;
class QActionGroup;
class QObject;
class QToolBar;

struct CDesignActions {
    QAction* newProject = nullptr;
    QAction* open = nullptr;
    QAction* save = nullptr;
    QAction* saveAs = nullptr;
    QAction* site = nullptr;
    QAction* publish = nullptr;
    QAction* publishSite = nullptr;
    QAction* quit = nullptr;
    QAction* undo = nullptr;
    QAction* redo = nullptr;
    QAction* addButton = nullptr;
    QAction* editButton = nullptr;
    QAction* renameButton = nullptr;
    QAction* duplicateButton = nullptr;
    QAction* moveButtonLeft = nullptr;
    QAction* moveButtonRight = nullptr;
    QAction* deleteButton = nullptr;
    QAction* properties = nullptr;
    QActionGroup* widths = nullptr;  // one per width preset, in their order
    QAction* findings = nullptr;
    QAction* page = nullptr;
    QAction* preview = nullptr;
    QAction* userGuide = nullptr;
    QAction* about = nullptr;

    // The preset's own, as CWidthPreset::All() lists them (0 Phone, 1 Tablet,
    // 2 Desktop, 3 Fit to Window).
    QAction* Width(int preset) const;

    // Those that act on the selected button, as its context menu lists them.
    QList<QAction*> ButtonActions() const {
        return {editButton,     renameButton,    duplicateButton,
                moveButtonLeft, moveButtonRight, deleteButton};
    }
    // With `count` buttons and `selected` chosen (-1: none), the button
    // actions need a selection, and the moves a place to go.
    void FollowSelection(int selected, int count) const;
    // The menu names the step ("Undo Delete Button “ABOUT”"); the toolbar
    // keeps its short word and names the step in its tip.
    static void NameStep(QAction& action, QToolBar& toolBar, const QString& verb, bool can,
                         const QString& step);
};

// A menu's text without its mnemonic and ellipsis ("&Open..." is "Open").
QString PlainText(QString text);

// An action of `parent` named `name`, its status tip the plain text.
QAction* MakeAction(QObject* parent, const QString& name, const QString& text,
                    const QKeySequence& keys = {});
