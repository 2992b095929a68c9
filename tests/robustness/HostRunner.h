#pragma once
// Runs the host program the build made the way a user runs it from a shell,
// inside limits: an address-space ceiling (so input that makes it allocate
// without bound fails instead of swapping), CPU time, optionally a file-size
// limit, and a wall-clock timeout after which it is killed. The one runner of
// every test program that starts the host.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <csignal>
#include <functional>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define ARBELON_HOST_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define ARBELON_HOST_SANITIZED 1
#endif
#endif

struct CHostLimits {
    // The sanitizers reserve terabytes of address space up front; under them
    // the ceiling becomes the sanitizer's own limit on resident memory.
    rlim_t addressSpaceBytes = rlim_t(1536) << 20;
    rlim_t cpuSeconds = 60;
    rlim_t fileSizeBytes = RLIM_INFINITY;
    int timeoutMs = 60000;
};

struct CHostRun {
    bool started = false;
    bool timedOut = false;
    bool crashed = false;  // ended by a signal
    int exitCode = -1;     // its exit status; -1 when it did not exit normally
    QByteArray out;
    QByteArray err;
};

inline QString HostProgram() {
    return QStringLiteral(ARBELON_HOST_PATH);
}

inline QProcessEnvironment HostEnvironment(const CHostLimits& limits) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
#ifdef ARBELON_HOST_SANITIZED
    QString options = env.value(QStringLiteral("ASAN_OPTIONS"));
    const auto megabytes = QString::number(limits.addressSpaceBytes >> 20);
    options += QStringLiteral(":hard_rss_limit_mb=%1:malloc_limit_mb=%1").arg(megabytes);
    env.insert(QStringLiteral("ASAN_OPTIONS"), options);
#else
    (void)limits;
#endif
    return env;
}

// Sets the limits in the child between fork and exec: only async-signal-safe
// calls here.
inline void ApplyHostLimits(const CHostLimits& limits) {
#ifndef ARBELON_HOST_SANITIZED
    const rlimit as{limits.addressSpaceBytes, limits.addressSpaceBytes};
    setrlimit(RLIMIT_AS, &as);
#endif
    const rlimit cpu{limits.cpuSeconds, limits.cpuSeconds};
    setrlimit(RLIMIT_CPU, &cpu);
    if (limits.fileSizeBytes != RLIM_INFINITY) {
        // A write past the limit then fails with EFBIG instead of killing.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit fsize{limits.fileSizeBytes, limits.fileSizeBytes};
        setrlimit(RLIMIT_FSIZE, &fsize);
    }
}

inline void StartHost(QProcess& process, const QStringList& args, const CHostLimits& limits) {
    process.setProgram(HostProgram());
    process.setArguments(args);
    process.setProcessEnvironment(HostEnvironment(limits));
    process.setChildProcessModifier([limits] { ApplyHostLimits(limits); });
    process.start();
}

// A run that does not start, or does not end within the timeout, fails the
// test that asked for it.
inline CHostRun RunHost(const QStringList& args, const CHostLimits& limits = {}) {
    CHostRun run;
    QProcess process;
    StartHost(process, args, limits);
    run.started = process.waitForStarted(limits.timeoutMs);
    if (!run.started) {
        ADD_FAILURE() << "pagewright did not start: " << args.join(u' ').toStdString();
        return run;
    }
    process.closeWriteChannel();
    if (!process.waitForFinished(limits.timeoutMs)) {
        ADD_FAILURE() << "pagewright did not end within " << limits.timeoutMs
                      << " ms: " << args.join(u' ').toStdString();
        run.timedOut = true;
        process.kill();
        process.waitForFinished(5000);
    }
    run.crashed = process.exitStatus() == QProcess::CrashExit;
    // A signal's number is no exit status: a crash must never pass for one.
    run.exitCode = run.crashed ? -1 : process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

inline QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

// True when `err` is exactly one non-empty line.
inline bool IsOneLine(const QByteArray& err) {
    return err.size() > 1 && err.endsWith('\n') && err.count('\n') == 1;
}
