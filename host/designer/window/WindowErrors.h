#pragma once
// How the design window reports a failure: one line, "pagewright: ...", as
// the command line says it, in the status bar and in a message box.

#include <QString>
#include <functional>

class QMainWindow;

void ShowError(QMainWindow& window, const QString& line);

// Runs `act`; whatever it throws is shown as one line. False when it threw.
bool Attempt(QMainWindow& window, const std::function<void()>& act);
