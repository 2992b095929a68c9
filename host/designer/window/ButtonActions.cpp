/*
 * Carries out one edit of the bar's buttons and reports it. Each function hands its document call
 * to ChangeButtons as a lambda, which runs inside Attempt. Only a call that both ran and reported
 * a change goes on to the selection and the status message; otherwise the result is false and
 * neither is touched.
 */
#include "host/designer/window/ButtonActions.h"

#include <QMainWindow>
#include <QStatusBar>
#include <functional>

#include "host/designer/document/BarButtons.h"
#include "host/designer/document/DesignDocument.h"
#include "host/designer/view/DesignView.h"
#include "host/designer/window/WindowErrors.h"

namespace ButtonActions {

namespace {

// Runs a change of the buttons; when it changed them, selects what
// `selectAfter` gives (if set) and says `done` in the status bar.
bool ChangeButtons(QMainWindow& window, CDesignView& view, const std::function<bool()>& change,
                   const QString& done, const std::function<int()>& selectAfter = {}) {
    bool changed = false;
    const bool ran = Attempt(window, [&] { changed = change(); });
    if (!ran || !changed) {
        return false;
    }
    if (selectAfter) {
        view.Select(selectAfter());
    }
    // After the selection, whose own line it replaces.
    window.statusBar()->showMessage(done);
    return true;
}

}  // namespace

bool EditButton(QMainWindow& window, CDesignDocument& document, CDesignView& view, int index) {
    // Read before the edit, so that the message names the button as the user knew it.
    const QString caption = view.Caption(index);
    return ChangeButtons(
        window, view, [&] { return document.EditButton(&window, index); },
        QStringLiteral("Button %1 changed").arg(QuotedCaption(caption)));
}

bool DeleteButton(QMainWindow& window, CDesignDocument& document, CDesignView& view, int index) {
    // After the deletion this index may belong to the next button, or to none, so the caption is
    // taken first.
    const QString caption = view.Caption(index);
    return ChangeButtons(
        window, view, [&] { return document.DeleteButton(index); },
        QStringLiteral("Deleted button %1").arg(QuotedCaption(caption)));
}

bool MoveButton(QMainWindow& window, CDesignDocument& document, CDesignView& view, int from,
                int to) {
    const QString caption = view.Caption(from);
    return ChangeButtons(
        window, view, [&] { return document.MoveButton(from, to); },
        QStringLiteral("Moved button %1").arg(QuotedCaption(caption)), [to] { return to; });
}

bool RenameButton(QMainWindow& window, CDesignDocument& document, CDesignView& view, int index,
                  const QString& text) {
    const QString caption = view.Caption(index);
    // One arg() call fills both places, so a caption that contains %2 is not taken for the second
    // one.
    return ChangeButtons(
        window, view, [&] { return document.RenameButton(index, text); },
        QStringLiteral("Renamed button %1 to %2").arg(QuotedCaption(caption), QuotedCaption(text)));
}

bool DuplicateButton(QMainWindow& window, CDesignDocument& document, CDesignView& view, int index) {
    const QString caption = view.Caption(index);
    // Selects the place right after the original: duplicating index 2 selects 3.
    return ChangeButtons(
        window, view, [&] { return document.DuplicateButton(index); },
        QStringLiteral("Duplicated button %1").arg(QuotedCaption(caption)),
        [index] { return index + 1; });
}

bool AddButton(QMainWindow& window, CDesignDocument& document, CDesignView& view) {
    // Both lambdas share this by reference, which holds because ChangeButtons runs them before it
    // returns, the change first. A negative index means that no button was added.
    int added = -1;
    return ChangeButtons(
        window, view,
        [&] {
            added = document.AddButton(&window);
            return added >= 0;
        },
        QStringLiteral("Added a button"), [&added] { return added; });
}

}  // namespace ButtonActions
