/*
 * Runs an action for a window and turns its failure into a status bar line, a critical message box
 * and a false result. The line stays in the status bar after the box is closed.
 */
#include "host/designer/WindowErrors.h"

#include <QMainWindow>
#include <QStatusBar>
#include <new>

#include "host/HostError.h"
#include "host/designer/MessageBoxes.h"

void ShowError(QMainWindow& window, const QString& line) {
    window.statusBar()->showMessage(line);
    ShowMessage(&window, line, QMessageBox::Critical);
}

bool Attempt(QMainWindow& window, const std::function<void()>& act) {
    try {
        act();
        return true;
    } catch (const CHostError& e) {
        ShowError(window, QStringLiteral("pagewright: ") + e.Message());
    } catch (const std::bad_alloc&) {
        ShowError(window, QStringLiteral("pagewright: out of memory"));
    } catch (const std::exception& e) {
        ShowError(window, QStringLiteral("pagewright: ") + OneLine(QString::fromUtf8(e.what())));
    }
    return false;
}
