// Saving never leaves a half-written file: a save that fails (the file-size
// limit stops it) or is killed at any moment leaves the previous file as it
// was, or, once finished, the complete new one.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>

#include "core/PagewrightExtension.h"
#include "fuzz/BlockBuilder.h"
#include "platform/Archive.h"
#include "tests/core/ArchiveTestUtil.h"
#include "tests/robustness/HostRunner.h"

namespace {

// A project of about `megabytes` MB: a few long link texts.
QByteArray LargeProject(int megabytes) {
    CPagewrightExtension object;
    const qsizetype units = qsizetype(megabytes) << 18;  // a quarter of the bytes in each of two
    object.m_aButtons[0].m_aItems[0].m_aItems[0].m_strText = QString(units, u'x');
    object.m_aButtons[1].m_aItems[0].m_aItems[0].m_strText = QString(units, u'y');
    object.MenuChanged();
    return StoreBlock(object);
}

QByteArray OldProject() {
    CPagewrightExtension object;
    object.m_strMobileTitle = QStringLiteral("the previous save");
    return StoreBlock(object);
}

QStringList Entries(const QString& dir) {
    return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

// True while process `pid` holds a file in `dir` open: the save has begun
// writing. Seen through /proc, as the temporary file may have no name yet.
bool HasFileOpenIn(qint64 pid, const QString& dir) {
    const QString fds = QStringLiteral("/proc/%1/fd").arg(pid);
    const QString prefix = QDir(dir).canonicalPath() + u'/';
    for (const QString& fd :
         QDir(fds).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)) {
        if (QFile::symLinkTarget(fds + u'/' + fd).startsWith(prefix)) {
            return true;
        }
    }
    return false;
}

class SafeSaving : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        // Sources in one folder, the file being saved alone in another.
        ASSERT_TRUE(QDir().mkpath(m_dir.filePath(QStringLiteral("in"))));
        ASSERT_TRUE(QDir().mkpath(m_dir.filePath(QStringLiteral("out"))));
        m_large = LargeProject(8);
        m_largePath = m_dir.filePath(QStringLiteral("in/large.pwx"));
        ASSERT_TRUE(WriteAll(m_largePath, m_large));
        m_jsonPath = m_dir.filePath(QStringLiteral("in/large.json"));
        const CHostRun dump =
            RunHost({QStringLiteral("dump"), m_largePath, QStringLiteral("-o"), m_jsonPath});
        ASSERT_EQ(dump.exitCode, 0) << dump.err.toStdString();
        m_old = OldProject();
        m_target = m_dir.filePath(QStringLiteral("out/project.pwx"));
    }

    QTemporaryDir m_dir;
    QByteArray m_large;
    QString m_largePath;
    QString m_jsonPath;
    QByteArray m_old;
    QString m_target;
};

TEST_F(SafeSaving, AFailedWriteLeavesThePreviousFileAndNoLeftovers) {
    const QStringList commands[] = {
        {QStringLiteral("resave"), m_largePath, QStringLiteral("-o"), m_target},
        {QStringLiteral("load-json"), m_jsonPath, QStringLiteral("-o"), m_target},
        {QStringLiteral("dump"), m_largePath, QStringLiteral("-o"), m_target},
    };
    for (const QStringList& args : commands) {
        SCOPED_TRACE(args.join(u' ').toStdString());
        ASSERT_TRUE(WriteAll(m_target, m_old));
        CHostLimits limits;
        limits.fileSizeBytes = 64 * 1024;
        const CHostRun run = RunHost(args, limits);
        EXPECT_FALSE(run.crashed) << run.err.toStdString();
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(IsOneLine(run.err)) << run.err.toStdString();
        EXPECT_TRUE(ReadAll(m_target) == m_old) << "the previous file was damaged";
        EXPECT_EQ(Entries(m_dir.filePath(QStringLiteral("out"))),
                  QStringList{QStringLiteral("project.pwx")});
    }
}

// Kills the save once it has begun writing, a little later on each attempt.
TEST_F(SafeSaving, AKilledSaveLeavesThePreviousFileOrTheWholeNewOne) {
    const QString outDir = m_dir.filePath(QStringLiteral("out"));
    int killedMidWrite = 0;
    for (int attempt = 0; attempt < 12; ++attempt) {
        SCOPED_TRACE(testing::Message() << "attempt " << attempt);
        for (const QString& name : Entries(outDir)) {
            QFile::remove(QDir(outDir).filePath(name));
        }
        ASSERT_TRUE(WriteAll(m_target, m_old));
        const bool json = attempt % 2 == 1;
        QProcess process;
        StartHost(process,
                  json ? QStringList{QStringLiteral("load-json"), m_jsonPath, QStringLiteral("-o"),
                                     m_target}
                       : QStringList{QStringLiteral("resave"), m_largePath, QStringLiteral("-o"),
                                     m_target},
                  CHostLimits{});
        ASSERT_TRUE(process.waitForStarted(10000));
        // waitForFinished, not state(): the state changes only when Qt
        // notices, and polling is what notices.
        QElapsedTimer timer;
        timer.start();
        bool writing = false;
        bool finished = false;
        while (!(finished = process.waitForFinished(0)) && timer.elapsed() < 60000) {
            if (HasFileOpenIn(process.processId(), outDir)) {
                writing = true;
                break;
            }
            QThread::usleep(50);
        }
        // A little later on each attempt, to land at different points of the write.
        if (writing) {
            QThread::usleep(unsigned(attempt / 2) * 300);
            finished = process.waitForFinished(0);
        }
        const bool killed = !finished;
        if (killed) {
            ::kill(pid_t(process.processId()), SIGKILL);
        }
        process.waitForFinished(10000);
        const QByteArray now = ReadAll(m_target);
        if (killed && writing && now == m_old) {
            ++killedMidWrite;
        }
        EXPECT_TRUE(now == m_old || now == m_large)
            << "a killed save left " << now.size() << " bytes (old " << m_old.size() << ", new "
            << m_large.size() << ")";
        // Whatever is there loads.
        const CHostRun check =
            RunHost({QStringLiteral("emit"), QStringLiteral("url-count"), m_target});
        EXPECT_EQ(check.exitCode, 0) << check.err.toStdString();
    }
    EXPECT_GT(killedMidWrite, 0) << "no save was interrupted while writing";
}

}  // namespace
