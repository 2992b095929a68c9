// Saving a user's file: the new bytes replace the old file whole, as the
// old file was (mode, owner, a link's target), durably, and a save that
// fails says why in the system's words.

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "host/HostError.h"
#include "host/ProjectFiles.h"
#include "tests/FileSizeLimit.h"

namespace {

// Every fsync the program makes while a recorder is live: what was synced
// and which file the watched path named at that moment.
struct CSync {
    // True for a sync of a directory, which makes a rename durable, as against a sync of a file's
    // data.
    bool folder;
    ino_t inode;
    // A rename puts another inode behind the watched path. Comparing this with the inode of the
    // saved file therefore tells whether a sync came before or after the rename.
    ino_t watchedInode;
};

struct CSyncRecorder {
    QByteArray watched;
    std::vector<CSync> syncs;
};

// Null unless a test is recording. The fsync at the end of the file reads it on each call, so it
// must be reset before the recorder it points to goes out of scope.
CSyncRecorder* g_pRecorder = nullptr;

// Returns 0 for a path that cannot be read and, unlike StatOf, reports no failure, because the
// fsync below also calls it while a save is under way.
ino_t InodeOf(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

struct stat StatOf(const QString& path) {
    struct stat info {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0) << path.toStdString();
    return info;
}

QByteArray Read(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

class ProjectFiles : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString Path(const char* name) const { return m_dir.filePath(QLatin1StringView(name)); }
    // Lists hidden entries as well, so a temporary file left behind by a save shows up in the
    // comparison.
    QStringList Entries() const {
        return QDir(m_dir.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }
    QTemporaryDir m_dir;
};

TEST_F(ProjectFiles, AResaveKeepsTheModeAndALinksTarget) {
    const QString file = Path("bar.pwx");
    WriteOutputFile(file, "old");
    // With the usual umask of 022 a new file would get 0644, so 0640 shows that the mode was
    // carried over from the old file.
    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0640), 0);
    const QString link = Path("link.pwx");
    ASSERT_TRUE(QFile::link(file, link));

    WriteOutputFile(link, "new");
    // The save goes through the link: the link must still be one, and its target must hold the new
    // text.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(Read(file).toStdString(), "new");
    EXPECT_EQ(StatOf(file).st_mode & 07777, 0640u);
    EXPECT_EQ(Entries().join(u' ').toStdString(), "bar.pwx link.pwx");
}

TEST_F(ProjectFiles, ASaveByRootKeepsTheOwnerAndGroup) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root may save a file that another user owns";
    }
    const QString file = Path("theirs.pwx");
    WriteOutputFile(file, "old");
    const QByteArray name = QFile::encodeName(file);
    ASSERT_EQ(::chown(name.constData(), 4321, 8765), 0);
    // Giving a file away clears these bits, so they must come back after.
    ASSERT_EQ(::chmod(name.constData(), 02660), 0);

    WriteOutputFile(file, "new");
    const struct stat info = StatOf(file);
    EXPECT_EQ(info.st_uid, 4321u);
    EXPECT_EQ(info.st_gid, 8765u);
    EXPECT_EQ(info.st_mode & 07777, 02660u);
    EXPECT_EQ(Read(file).toStdString(), "new");
}

TEST_F(ProjectFiles, TheFileAndThenItsFolderReachTheDiskAfterTheRename) {
    const QString file = Path("bar.pwx");
    WriteOutputFile(file, "old");
    // Recording starts after the first save, so only the syncs of the replacement are noted.
    CSyncRecorder recorder{QFile::encodeName(file), {}};
    g_pRecorder = &recorder;
    WriteOutputFile(file, "new");
    // Reset before the first assertion, since a failing ASSERT leaves the function and would leave
    // the pointer aimed at a dead local.
    g_pRecorder = nullptr;

    const ino_t saved = InodeOf(file);
    const ino_t folder = InodeOf(m_dir.path());
    const auto fileSync =
        std::find_if(recorder.syncs.begin(), recorder.syncs.end(),
                     [&](const CSync& s) { return !s.folder && s.inode == saved; });
    ASSERT_NE(fileSync, recorder.syncs.end()) << "the new file was never synced";
    // The search starts at the sync of the file, which proves the order. The condition on
    // watchedInode adds that the new file already had its final name when the folder was synced.
    const auto folderSync = std::find_if(fileSync, recorder.syncs.end(), [&](const CSync& s) {
        return s.folder && s.inode == folder && s.watchedInode == saved;
    });
    EXPECT_NE(folderSync, recorder.syncs.end()) << "the folder was not synced after the rename";
}

TEST_F(ProjectFiles, ASaveCutShortByTheFileSizeLimitSaysSo) {
    const QString file = Path("bar.pwx");
    WriteOutputFile(file, "old");
    // Sixteen times the limit of 4096 bytes, so the write cannot complete.
    const QByteArray big(64 * 1024, 'x');
    QString message;
    {
        const FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.IsSet());
        try {
            WriteOutputFile(file, big);
        } catch (const CHostError& e) {
            message = e.Message();
        }
    }
    EXPECT_EQ(message.toStdString(), (file + QStringLiteral(": cannot write: ") +
                                      QString::fromLocal8Bit(std::strerror(EFBIG)))
                                         .toStdString());
    // A failed save must leave the old content in place and no partial file beside it.
    EXPECT_EQ(Read(file).toStdString(), "old");
    EXPECT_EQ(Entries().join(u' ').toStdString(), "bar.pwx");
}

TEST_F(ProjectFiles, OnlyRegularFilesAreReplaced) {
    const QString fifo = Path("pipe");
    // A named pipe has an entry in the folder like a file but holds no data to replace. After the
    // refused save it must still be a pipe and not a regular file put in its place.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    EXPECT_THROW(WriteOutputFile(fifo, "data"), CHostError);
    EXPECT_FALSE(QFileInfo(fifo).isFile());
    EXPECT_THROW(WriteOutputFile(m_dir.path(), "data"), CHostError);
    EXPECT_EQ(Entries().join(u' ').toStdString(), "pipe");
}

}  // namespace

// The test program's own fsync, ahead of the C library's: it notes each call
// while a test records, then does the real one.
extern "C" int fsync(int fd) {
    using Fsync = int (*)(int);
    // RTLD_NEXT asks for the next definition after this one, which is the C library's. Calling
    // fsync by name here would call this function again. The lookup is done once and kept.
    static const auto real = reinterpret_cast<Fsync>(::dlsym(RTLD_NEXT, "fsync"));
    if (g_pRecorder != nullptr) {
        struct stat info {};
        // The call is noted before the real sync runs. When fstat fails nothing is recorded, but
        // the sync still takes place, so programs under test behave the same.
        if (::fstat(fd, &info) == 0) {
            g_pRecorder->syncs.push_back({S_ISDIR(info.st_mode), info.st_ino,
                                          InodeOf(QFile::decodeName(g_pRecorder->watched))});
        }
    }
    return real(fd);
}
