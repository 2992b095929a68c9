#pragma once
// Runs a program as a whole process and measures it from outside: a command
// to its end (wall time, peak resident memory), a window until it is first
// on the screen (and its resident memory a second later), then ended.

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <stdexcept>

struct CCommandFigures {
    double wallMs = 0;
    double peakMb = 0;  // MiB
};

struct CWindowFigures {
    double shownMs = 0;     // from the start to the first frame on the screen
    double residentMb = 0;  // MiB, a second after that
    double pageMs = -1;     // the page dock's first show to its page loaded; -1 not measured
};

// A run that failed: the program's exit status, its messages.
class CRunFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class CProcessRunner {
public:
    // `measureTool` is bench_measure_run; `xdotool` is empty when the page
    // dock is never shown.
    CProcessRunner(QString measureTool, QString xdotool)
        : m_measureTool(std::move(measureTool)), m_xdotool(std::move(xdotool)) {}

    // Runs `command` (program, then arguments) to its end in `environment`,
    // its standard output going to `output`.
    CCommandFigures Command(const QStringList& command, const QProcessEnvironment& environment,
                            const QString& output = QStringLiteral("/dev/null")) const;

    // Starts the window `command` makes, which says "shown window" on
    // standard error (PAGEWRIGHT_REPORT_SHOWN is set for it); with
    // `showPage`, then presses F6 in it and times the page dock from its
    // "shown page dock" to its "loaded page". Ends it afterwards.
    CWindowFigures Window(const QStringList& command, QProcessEnvironment environment,
                          bool showPage) const;

    bool CanShowPage() const { return !m_xdotool.isEmpty(); }

private:
    QString m_measureTool;
    QString m_xdotool;
};
