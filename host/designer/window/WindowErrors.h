#pragma once
// How the design window reports a failure: one line, "pagewright: ...", as
// the command line says it, in the status bar and in a message box.

#include <QString>
#include <functional>

class QMainWindow;

void ShowError(QMainWindow& window, const QString& line);

// Runs `act`; whatever it throws is shown as one line. False when it threw.
bool Attempt(QMainWindow& window, const std::function<void()>& act);

// Opens `file` with the desktop's program for it; when none can, now or
// later, the error "pagewright: FILE: WHY". False when it could not start.
bool OpenOnDesktop(QMainWindow& window, const QString& file, const QString& why);
