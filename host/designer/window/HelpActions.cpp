#include "host/designer/window/HelpActions.h"

#include <QDir>
#include <QFileInfo>
#include <QMainWindow>
#include <QUrl>

#include "host/designer/document/DesignDocument.h"
#include "host/designer/window/MessageBoxes.h"
#include "host/designer/window/WindowErrors.h"
#include "host/loader/InstallPaths.h"
#include "platform/ModalRunner.h"

namespace HelpActions {

bool OpenUserGuide(QMainWindow& window, CDesignDocument& document) {
    const QString guide = GuideFileFor(document.Factory().ModulePath());
    if (!QFileInfo(guide).isFile()) {
        ShowError(window, QStringLiteral("pagewright: %1: no such file").arg(guide));
        return false;
    }
    const auto noViewer = [&window, guide] {
        ShowError(window, QStringLiteral("pagewright: %1: no program could open it").arg(guide));
    };
    if (!ModalRunner::OpenWithShell(QUrl::fromLocalFile(guide), &window, noViewer)) {
        noViewer();
        return false;
    }
    return true;
}

void ShowAbout(QMainWindow& window, CDesignDocument& document) {
    ShowMessage(&window,
                QStringLiteral("%1\nModule version %2\n%3\n\nPagewright version %4")
                    .arg(document.Factory().Description())
                    .arg(document.Object().GetVersion())
                    .arg(QDir::toNativeSeparators(document.Factory().ModulePath()),
                         QStringLiteral(ARBELON_VERSION)),
                QMessageBox::Information);
}

}  // namespace HelpActions
