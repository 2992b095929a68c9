/*
 * Builds actions and keeps their enabled state and wording in step with the selection and the undo
 * steps.
 */
#include "host/designer/window/DesignActions.h"

#include <QAction>
#include <QActionGroup>
#include <QToolBar>

QString PlainText(QString text) {
    return text.remove(u'&').remove(QStringLiteral("..."));
}

QAction* MakeAction(QObject* parent, const QString& name, const QString& text,
                    const QKeySequence& keys) {
    auto* action = new QAction(text, parent);
    action->setObjectName(name);
    if (!keys.isEmpty()) {
        action->setShortcut(keys);
    }
    action->setStatusTip(PlainText(text));
    return action;
}

QAction* CDesignActions::Width(int preset) const {
    // An index outside the group gives a null pointer.
    return widths->actions().value(preset);
}

void CDesignActions::FollowSelection(int selected, int count) const {
    const bool any = selected >= 0 && selected < count;
    for (QAction* action : {editButton, renameButton, duplicateButton, deleteButton}) {
        action->setEnabled(any);
    }
    // With 3 buttons and index 2 selected, left is enabled and right is not, since 2 + 1 is not
    // below 3.
    moveButtonLeft->setEnabled(any && selected > 0);
    moveButtonRight->setEnabled(any && selected + 1 < count);
}

void CDesignActions::NameStep(QAction& action, QToolBar& toolBar, const QString& verb, bool can,
                              const QString& step) {
    action.setEnabled(can);
    QString text = QStringLiteral("&") + verb;
    if (!step.isEmpty()) {
        // A lone & would become a mnemonic, so a step with “A&B” goes into the menu as “A&&B”; the
        // tip below keeps the single one.
        text += u' ' + QString(step).replace(u'&', QStringLiteral("&&"));
    }
    action.setText(text);
    action.setIconText(verb);
    const QString tip = step.isEmpty() ? verb : verb + u' ' + step;
    action.setStatusTip(tip);
    if (QWidget* button = toolBar.widgetForAction(&action)) {
        // Set after the action's own texts: a tool button copies its action's tooltip again
        // whenever the action changes.
        button->setToolTip(QStringLiteral("%1 (%2)").arg(
            tip, action.shortcut().toString(QKeySequence::NativeText)));
        button->setAccessibleName(verb);
        button->setAccessibleDescription(tip);
    }
}
