/*
 * Reads files and lists names below one folder, working from a descriptor opened once in the
 * constructor. Paths are walked one component at a time, each opened relative to the one before
 * and without following links, so renaming or swapping a folder during the walk cannot redirect
 * it. Both reading and listing work on duplicates of that descriptor, which stays open until the
 * destructor. A missing file is kept apart from a refused one, and the reason for a refusal is
 * left in m_strError.
 */
#include "host/publish/SafeSourceFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "output/PublishPaths.h"
#include "output/SafePublishFolder.h"

namespace {

// Accepts -1, so that cleanup paths can close a descriptor whether or not it was opened.
void CloseFd(int fd) {
    if (fd >= 0) {
        ::close(fd);
    }
}

QString SystemMessage(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// Why an entry of this kind is not read, or empty for a regular file.
QString KindRefusal(mode_t mode) {
    if (S_ISREG(mode)) {
        return {};
    }
    if (S_ISLNK(mode)) {
        return QStringLiteral("a symbolic link; not followed");
    }
    if (S_ISDIR(mode)) {
        return QStringLiteral("a folder, not a file");
    }
    if (S_ISFIFO(mode)) {
        return QStringLiteral("a FIFO, not a regular file");
    }
    if (S_ISSOCK(mode)) {
        return QStringLiteral("a socket, not a regular file");
    }
    // Of the kinds Linux knows, only character and block devices are left here.
    return QStringLiteral("a device, not a regular file");
}

// The system folder whose file system `fd` is on: a folder mounted there
// again elsewhere is refused as its path would be.
QString SystemFileSystemOf(int fd) {
    struct statfs info {};
    if (::fstatfs(fd, &info) != 0) {
        return {};
    }
    if (info.f_type == PROC_SUPER_MAGIC) {
        return QStringLiteral("/proc");
    }
    if (info.f_type == SYSFS_MAGIC) {
        return QStringLiteral("/sys");
    }
    return {};
}

// The whole of the regular file `fd`; an errno value on failure.
int ReadAll(int fd, QByteArray& bytes) {
    bytes.clear();
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        // A signal may interrupt the read before any data arrives; that is no failure, so it is
        // tried again.
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            // A count of zero is the end of the file. On an error the bytes read so far are still
            // in the array, and the caller has to discard them.
            return got == 0 ? 0 : errno;
        }
        bytes.append(buffer, got);
    }
}

// The names in the open folder `fd` (which the call takes), in byte order.
std::optional<std::vector<QByteArray>> EntryNames(int fd) {
    // On success the stream owns the descriptor and closedir closes it; on failure it is still
    // ours to close.
    DIR* folder = ::fdopendir(fd);
    if (!folder) {
        CloseFd(fd);
        return std::nullopt;
    }
    std::vector<QByteArray> names;
    while (const dirent* entry = ::readdir(folder)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..") {
            names.push_back(name);
        }
    }
    ::closedir(folder);
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

CSafeSourceFolder::CSafeSourceFolder(const QString& folder) {
    if (const QString system = SystemFolderOf(folder); !system.isEmpty()) {
        m_strRefusal = QStringLiteral("refused: the pages folder lies under ") + system;
        return;
    }
    // O_DIRECTORY makes the open fail for anything but a folder. The folder itself may be reached
    // through a link; the ban on links begins with the components below it.
    m_fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_fd < 0) {
        // A folder that does not exist leaves the refusal empty. OpenFolder turns that into
        // ENOENT, so reads from it report a missing file rather than a refusal.
        m_strRefusal = errno == ENOENT ? QString() : SystemMessage(errno);
    }
}

CSafeSourceFolder::~CSafeSourceFolder() {
    CloseFd(m_fd);
}

// Opens the folder the components lead to and returns a descriptor the caller must close, or -1
// with an errno value in error. With no components it returns a duplicate of the top folder's
// descriptor.
int CSafeSourceFolder::OpenFolder(const QStringList& components, int& error) {
    error = 0;
    if (m_fd < 0) {
        error = m_strRefusal.isEmpty() ? ENOENT : EACCES;
        m_strError = m_strRefusal;
        return -1;
    }
    // The loop closes each descriptor once the next is open; starting from a duplicate keeps m_fd
    // out of that.
    int fd = ::fcntl(m_fd, F_DUPFD_CLOEXEC, 0);
    if (fd < 0) {
        error = errno;
        m_strError = SystemMessage(error);
        return -1;
    }
    for (const QString& component : components) {
        const QByteArray name = QFile::encodeName(component);
        const int next =
            ::openat(fd, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next < 0) {
            error = errno;
            struct stat info {};
            // With O_DIRECTORY and O_NOFOLLOW together, Linux can report a link as ENOTDIR, just
            // as it does a plain file, so the entry itself is examined to tell them apart.
            const bool isLink = error == ELOOP ||
                                (::fstatat(fd, name.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
                                 S_ISLNK(info.st_mode));
            if (isLink) {
                m_strError =
                    QStringLiteral("refused: a symbolic link is in the way (%1)").arg(component);
            } else if (error == ENOTDIR) {
                // A link keeps its own error value and so ends as a refusal in ReadFile, while
                // this value makes it answer that the file is missing.
                error = ENOENT;  // a file where a folder would be: nothing at the place
            } else {
                m_strError = QStringLiteral("cannot open: ") + SystemMessage(error);
            }
            CloseFd(fd);
            return -1;
        }
        CloseFd(fd);
        fd = next;
    }
    return fd;
}

// Fills bytes only when it returns kRead; on the other results they are empty. The folder part and
// the last name are opened separately, because the last one must be a regular file.
CSafeSourceFolder::ERead CSafeSourceFolder::ReadFile(const QString& relative, QByteArray& bytes) {
    bytes.clear();
    const std::optional<QStringList> components = SplitBelowFolder(relative);
    if (!components || components->isEmpty()) {
        m_strError = QStringLiteral("refused: the address leaves the pages folder");
        return ERead::kRefused;
    }
    int error = 0;
    // For "a/b/c.html" this opens a and then b, leaving c.html for below. For "c.html" the list is
    // empty and the top folder is used.
    const int dirFd = OpenFolder(components->mid(0, components->size() - 1), error);
    if (dirFd < 0) {
        return error == ENOENT ? ERead::kMissing : ERead::kRefused;
    }
    const QByteArray name = QFile::encodeName(components->last());
    // Judged before the open, so that no device is ever opened, and again
    // on what was opened, whatever was swapped in between.
    struct stat info {};
    int fd = -1;
    if (::fstatat(dirFd, name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        error = errno;
    } else if (const QString kind = KindRefusal(info.st_mode); !kind.isEmpty()) {
        m_strError = QStringLiteral("refused: ") + kind;
    } else {
        // O_NONBLOCK matters if a FIFO has taken the name since the check: opening it for reading
        // would otherwise wait for a writer. The kind is then rejected below.
        fd = ::openat(dirFd, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            error = errno;
        }
    }
    CloseFd(dirFd);
    if (fd < 0) {
        // The entry may also disappear between the check and the open, which counts as missing
        // too.
        if (error == ENOENT || error == ENOTDIR) {
            return ERead::kMissing;
        }
        if (error == ELOOP) {
            // The name became a link after it was examined, so the message is the one the first
            // check would have given.
            m_strError = QStringLiteral("refused: ") + KindRefusal(S_IFLNK);
        } else if (error != 0) {
            // An error of 0 means the kind was refused above and m_strError already says why.
            m_strError = QStringLiteral("cannot open: ") + SystemMessage(error);
        }
        return ERead::kRefused;
    }
    QString refusal;
    // These checks ask the descriptor, not the name, so they hold for the very file that is read.
    // Reading is the last link of the chain and happens only if the others found nothing.
    if (::fstat(fd, &info) != 0) {
        refusal = QStringLiteral("cannot open: ") + SystemMessage(errno);
    } else if (const QString kind = KindRefusal(info.st_mode); !kind.isEmpty()) {
        refusal = QStringLiteral("refused: ") + kind;
    } else if (const QString system = SystemFileSystemOf(fd); !system.isEmpty()) {
        refusal = QStringLiteral("refused: a file of ") + system;
    } else if (const int failed = ReadAll(fd, bytes); failed != 0) {
        refusal = QStringLiteral("cannot read: ") + SystemMessage(failed);
        bytes.clear();
    }
    CloseFd(fd);
    if (!refusal.isEmpty()) {
        m_strError = refusal;
        return ERead::kRefused;
    }
    return ERead::kRead;
}

// Walks the tree with a list of open folders instead of recursion. Entries that cannot be examined
// or opened, or are neither file nor folder, go into skipped with a reason, and the walk goes on.
CSafeSourceFolder::CListing CSafeSourceFolder::List(const QString& leaveOut) {
    CListing listing;
    if (m_fd < 0) {
        return listing;
    }
    // Folders still to walk: an open descriptor and the place it is at.
    std::vector<std::pair<int, QString>> folders{{::fcntl(m_fd, F_DUPFD_CLOEXEC, 0), QString()}};
    while (!folders.empty()) {
        auto [fd, prefix] = std::move(folders.back());
        folders.pop_back();
        // Reading the names uses up a descriptor of its own.
        const int keep = fd < 0 ? -1 : ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
        // EntryNames closes the descriptor it is given, while keep stays open to examine and open
        // the entries. The exchange sets fd to -1, so the CloseFd that follows acts only when the
        // duplicate could not be made.
        const std::optional<std::vector<QByteArray>> names =
            keep < 0 ? std::nullopt : EntryNames(std::exchange(fd, -1));
        CloseFd(fd);
        if (!names) {
            // The prefix ends in a slash, which is cut off for the report; the top folder has no
            // prefix and is shown as ".".
            listing.skipped.append(
                {prefix.isEmpty() ? QStringLiteral(".") : prefix.chopped(1), SystemMessage(errno)});
            CloseFd(keep);
            continue;
        }
        for (const QByteArray& name : *names) {
            const QString place = prefix + QFile::decodeName(name);
            struct stat info {};
            if (::fstatat(keep, name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
                listing.skipped.append({place, SystemMessage(errno)});
            } else if (S_ISDIR(info.st_mode)) {
                // -2 marks the folder left out on purpose, which is passed over without a report,
                // while -1 is a failed open and is listed. The comparison uses the whole relative
                // place, so leaving out "out" does not affect "a/out".
                const int sub = place == leaveOut
                                    ? -2
                                    : ::openat(keep, name.constData(),
                                               O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
                if (sub >= 0) {
                    folders.emplace_back(sub, place + u'/');
                } else if (sub == -1) {
                    listing.skipped.append({place, SystemMessage(errno)});
                }
            } else if (S_ISREG(info.st_mode)) {
                listing.files.append(place);
            } else {
                // Links end up here, because the entry was examined without following it.
                listing.skipped.append({place, KindRefusal(info.st_mode)});
            }
        }
        CloseFd(keep);
    }
    // The walk takes the folder added last first, so of the subfolders a and b, b is read before
    // a. Sorting makes the result independent of that.
    listing.files.sort();
    std::sort(listing.skipped.begin(), listing.skipped.end(),
              [](const CSkipped& a, const CSkipped& b) { return a.place < b.place; });
    return listing;
}
