#pragma once
// The host program the build made, run as a user runs it from a shell: its
// exit status and everything it wrote.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QProcess>
#include <QStringList>

struct CHostRun {
    int status = -1;  // -1 when it did not exit normally
    QByteArray out;
    QByteArray err;
};

inline CHostRun RunHost(const QStringList& args) {
    QProcess process;
    process.start(QStringLiteral(ARBELON_HOST_PATH), args);
    EXPECT_TRUE(process.waitForFinished(60000)) << args.join(u' ').toStdString();
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}
