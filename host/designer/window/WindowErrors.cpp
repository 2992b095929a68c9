/*
 * Turns failures into one line shown both in the status bar and in a critical message box. Attempt
 * and OpenOnDesktop both report through ShowError.
 */
#include "host/designer/window/WindowErrors.h"

#include <QMainWindow>
#include <QStatusBar>
#include <QUrl>

#include "host/HostError.h"
#include "host/designer/window/MessageBoxes.h"
#include "platform/ModalRunner.h"

void ShowError(QMainWindow& window, const QString& line) {
    window.statusBar()->showMessage(line);
    ShowMessage(&window, line, QMessageBox::Critical);
}

bool Attempt(QMainWindow& window, const std::function<void()>& act) {
    try {
        act();
        return true;
    } catch (const std::exception&) {
        ShowError(window, CurrentFailureLine());
    }
    return false;
}

bool OpenOnDesktop(QMainWindow& window, const QString& file, const QString& why) {
    // Copies `file` and `why` because the callback may run after this function has returned;
    // `window` is held by reference and must still exist then.
    const auto failed = [&window, file, why] {
        ShowError(window, QStringLiteral("pagewright: %1: %2").arg(file, why));
    };
    if (!ModalRunner::OpenWithShell(QUrl::fromLocalFile(file), &window, failed)) {
        failed();
        return false;
    }
    return true;
}
