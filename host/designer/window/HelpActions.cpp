/*
 * Opens the user guide and shows the version box, both for the module the document's factory was
 * loaded from.
 */
#include "host/designer/window/HelpActions.h"

#include <QDir>
#include <QFileInfo>
#include <QMainWindow>

#include "host/designer/document/DesignDocument.h"
#include "host/designer/window/MessageBoxes.h"
#include "host/designer/window/WindowErrors.h"
#include "host/loader/InstallPaths.h"

namespace HelpActions {

bool OpenUserGuide(QMainWindow& window, CDesignDocument& document) {
    const QString guide = GuideFileFor(document.Factory().ModulePath());
    // Checked first so that a missing guide is reported with its path; the text given to
    // OpenOnDesktop is left for a guide that exists but does not open.
    if (!QFileInfo(guide).isFile()) {
        ShowError(window, QStringLiteral("pagewright: %1: no such file").arg(guide));
        return false;
    }
    return OpenOnDesktop(window, guide, QStringLiteral("no program could open it"));
}

void ShowAbout(QMainWindow& window, CDesignDocument& document) {
    // The path and the program version go in through one arg call, so a "%4" inside the path is
    // not taken for the place of the version.
    ShowMessage(&window,
                QStringLiteral("%1\nModule version %2\n%3\n\nPagewright version %4")
                    .arg(document.Factory().Description())
                    .arg(document.Object().GetVersion())
                    .arg(QDir::toNativeSeparators(document.Factory().ModulePath()),
                         QStringLiteral(ARBELON_VERSION)),
                QMessageBox::Information);
}

}  // namespace HelpActions
