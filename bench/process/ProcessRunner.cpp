/*
 * Measures programs as child processes. Command hands the whole command line to a measuring tool
 * and parses the three figures it prints. Window starts the program itself and times the lines it
 * writes to standard error, all against one clock, so differences between those times are
 * meaningful. Failed runs are reported as CRunFailure, and Window ends its process on the failure
 * paths too.
 */
#include "bench/process/ProcessRunner.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

namespace {

// Limit for a single wait; Command allows ten of these, 300 seconds, for a whole measured run.
constexpr int kWaitMs = 30000;
constexpr int kSettleMs = 1000;  // before the resident memory is read

QString Describe(const QStringList& command) {
    return command.join(QLatin1Char(' '));
}

// VmRSS of process `pid`, in MiB.
double ResidentMb(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) {
        // A process that has already gone gives 0 rather than an error.
        return 0;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            // The line "VmRSS:   20480 kB" loses its label and padding, its first field is 20480,
            // and the result is 20.
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
        }
    }
    return 0;
}

// Reads the program's standard error until `line` arrives, within `ms`;
// true and the time it arrived on `clock`, or false.
bool AwaitLine(QProcess& process, const QByteArray& line, int ms, const QElapsedTimer& clock,
               double& at) {
    QElapsedTimer waited;
    waited.start();
    while (true) {
        // Buffered lines are drained before the time and the process state are looked at, so a
        // line written just before the program exited still counts. Lines that don't match are
        // consumed, so callers must await lines in the order the program writes them.
        while (process.canReadLine()) {
            if (process.readLine().trimmed() == line) {
                at = double(clock.nsecsElapsed()) / 1e6;
                return true;
            }
        }
        // The remaining time is worked out afresh on each pass, so other output cannot stretch the
        // limit: with `ms` 2000 and 1500 elapsed, the next wait is at most 500.
        const qint64 left = ms - waited.elapsed();
        if (left <= 0 || process.state() == QProcess::NotRunning) {
            return false;
        }
        process.waitForReadyRead(int(left));
    }
}

void End(QProcess& process) {
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(5000);
    }
}

// Runs xdotool to its end; its standard output.
QByteArray XDoTool(const QString& xdotool, const QStringList& arguments,
                   const QProcessEnvironment& environment) {
    QProcess tool;
    tool.setProcessEnvironment(environment);
    tool.start(xdotool, arguments);
    // If the tool cannot start, the result is empty, which ShowPage takes as no window found.
    tool.waitForFinished(kWaitMs);
    return tool.readAllStandardOutput().trimmed();
}

// Presses F6 in the window until its page dock says it is shown, then waits
// for the page: the milliseconds from the one to the other.
double ShowPage(const QString& xdotool, QProcess& window, const QElapsedTimer& clock) {
    const QProcessEnvironment environment = window.processEnvironment();
    const QByteArray id = XDoTool(xdotool,
                                  {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                   QStringLiteral("--pid"), QString::number(window.processId())},
                                  environment)
                              .split('\n')
                              .value(0);
    if (id.isEmpty()) {
        throw CRunFailure("the window could not be found on the display");
    }
    double shown = 0;
    for (int attempt = 0; attempt < 5; ++attempt) {
        // A key that arrives before the window has the keyboard is lost:
        // it is pressed again, and the page timed from the dock's own line.
        XDoTool(xdotool,
                {QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::fromLatin1(id)},
                environment);
        QThread::msleep(200);
        XDoTool(xdotool, {QStringLiteral("key"), QStringLiteral("F6")}, environment);
        if (AwaitLine(window, "shown page dock", 2000, clock, shown)) {
            double loaded = 0;
            if (!AwaitLine(window, "loaded page", kWaitMs, clock, loaded)) {
                throw CRunFailure("the page dock never loaded its page");
            }
            // Both times come from `clock`, so its start cancels out: shown at 1800 and loaded at
            // 1950 gives 150.
            return loaded - shown;
        }
    }
    throw CRunFailure("F6 never showed the page dock");
}

}  // namespace

CCommandFigures CProcessRunner::Command(const QStringList& command,
                                        const QProcessEnvironment& environment,
                                        const QString& output) const {
    QProcess tool;
    tool.setProcessEnvironment(environment);
    tool.start(m_measureTool, QStringList{output} + command);
    // This exit code is the measuring tool's own; the status of the measured command is the third
    // figure.
    if (!tool.waitForFinished(10 * kWaitMs) || tool.exitCode() != 0) {
        throw CRunFailure(QStringLiteral("%1 could not be measured: %2")
                              .arg(Describe(command), QString::fromLocal8Bit(tool.readAll()))
                              .toStdString());
    }
    const QList<QByteArray> figures = tool.readAllStandardOutput().trimmed().split(' ');
    // Output of "1500000 20480 0" passes and becomes 1500 ms and 20 MiB.
    if (figures.size() != 3 || figures[2] != "0") {
        throw CRunFailure(QStringLiteral("%1 failed (status %2): %3")
                              .arg(Describe(command), QString::fromLatin1(figures.value(2)),
                                   QString::fromLocal8Bit(tool.readAllStandardError()))
                              .toStdString());
    }
    return {.wallMs = figures[0].toDouble() / 1000.0, .peakMb = figures[1].toDouble() / 1024.0};
}

CWindowFigures CProcessRunner::Window(const QStringList& command, QProcessEnvironment environment,
                                      bool showPage) const {
    environment.insert(QStringLiteral("PAGEWRIGHT_REPORT_SHOWN"), QStringLiteral("1"));
    QProcess window;
    window.setProcessEnvironment(environment);
    window.setStandardOutputFile(QProcess::nullDevice());
    // canReadLine and readLine in AwaitLine work on the current read channel, which would
    // otherwise be standard output.
    window.setReadChannel(QProcess::StandardError);
    QElapsedTimer clock;
    // Started before the process, so shownMs includes the launch.
    clock.start();
    window.start(command.value(0), command.mid(1));
    CWindowFigures figures;
    if (!AwaitLine(window, "shown window", kWaitMs, clock, figures.shownMs)) {
        const QString said = QString::fromLocal8Bit(window.readAllStandardError());
        End(window);
        throw CRunFailure(QStringLiteral("%1 never said it was shown: %2")
                              .arg(Describe(command), said)
                              .toStdString());
    }
    QThread::msleep(kSettleMs);
    // Read before the page dock is shown, so the page's memory stays out of the figure.
    figures.residentMb = ResidentMb(window.processId());
    if (showPage && CanShowPage()) {
        try {
            figures.pageMs = ShowPage(m_xdotool, window, clock);
        } catch (const CRunFailure&) {
            End(window);
            throw;
        }
    }
    End(window);
    return figures;
}
