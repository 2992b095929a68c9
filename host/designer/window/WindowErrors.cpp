#include "host/designer/window/WindowErrors.h"

#include <QMainWindow>
#include <QStatusBar>

#include "host/HostError.h"
#include "host/designer/window/MessageBoxes.h"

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
