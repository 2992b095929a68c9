#include "output/SafePublishFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

void CloseFd(int fd) {
    if (fd >= 0) {
        ::close(fd);
    }
}

bool WriteAll(int fd, const char* data, qsizetype size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, std::size_t(size));
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

enum class EDestination { kReplace, kSameFile, kFailed };

QString SystemMessage(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// What is in the way when `component` of `dirFd` cannot be opened as a
// folder of its own: a link is refused as ELOOP or ENOTDIR, by kernel.
QString FolderRefusal(int dirFd, const QString& component, int error) {
    struct stat info {};
    if (error == ELOOP || (::fstatat(dirFd, QFile::encodeName(component).constData(), &info,
                                     AT_SYMLINK_NOFOLLOW) == 0 &&
                           S_ISLNK(info.st_mode))) {
        return QStringLiteral("refused: a symbolic link is in the way (%1)").arg(component);
    }
    if (error == ENOTDIR) {
        return QStringLiteral("refused: %1 is not a folder").arg(component);
    }
    return SystemMessage(error);
}

// Whether `name` in the folder `dirFd` may be replaced: when it is absent or
// a regular file of its own; kSameFile when it is the file `source` already.
// Symbolic links, folders, FIFOs and devices under the name are refused, and
// `reason` says which.
EDestination CheckDestination(int dirFd, const QString& name, const struct stat* source,
                              QString& reason) {
    if (!IsPlainFileName(name)) {
        reason = QStringLiteral("refused: not a plain file name");
        return EDestination::kFailed;
    }
    struct stat info {};
    if (::fstatat(dirFd, QFile::encodeName(name).constData(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT) {
            return EDestination::kReplace;
        }
        reason = SystemMessage(errno);
        return EDestination::kFailed;
    }
    if (S_ISLNK(info.st_mode)) {
        reason = QStringLiteral("refused: a symbolic link is in the way");
        return EDestination::kFailed;
    }
    if (S_ISDIR(info.st_mode)) {
        reason = QStringLiteral("refused: a folder is in the way");
        return EDestination::kFailed;
    }
    if (!S_ISREG(info.st_mode)) {
        reason = QStringLiteral("refused: a special file is in the way");
        return EDestination::kFailed;
    }
    if (source && source->st_dev == info.st_dev && source->st_ino == info.st_ino) {
        return EDestination::kSameFile;
    }
    return EDestination::kReplace;
}

// A new, empty file of a name no one else uses in `dirFd`; -1 on failure.
int CreateTemporary(int dirFd, QByteArray& name, mode_t mode) {
    for (int attempt = 0; attempt < 32; ++attempt) {
        name =
            ".arbelon-" + QByteArray::number(QRandomGenerator::global()->generate64(), 16) + ".tmp";
        const int fd = ::openat(dirFd, name.constData(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

// Fills a temporary file beside `name` and renames it over `name`, so the
// old inode, and any other link to it, keeps its bytes. A rename never
// follows a link planted under `name` meanwhile; it replaces the link itself.
// On any failure the temporary file goes, `name` is left as it was, and
// `reason` holds the system's message. `fill` answers 0 or an errno value.
template <class Fill>
bool ReplaceFile(int dirFd, const QString& name, QString& reason, Fill fill, mode_t mode = 0666) {
    QByteArray temporary;
    const int fd = CreateTemporary(dirFd, temporary, mode);
    if (fd < 0) {
        reason = SystemMessage(errno);
        return false;
    }
    int error = fill(fd);
    if (::close(fd) != 0 && error == 0) {
        error = errno;
    }
    if (error == 0 &&
        ::renameat(dirFd, temporary.constData(), dirFd, QFile::encodeName(name).constData()) != 0) {
        error = errno;
    }
    if (error == 0) {
        return true;
    }
    reason = SystemMessage(error);
    ::unlinkat(dirFd, temporary.constData(), 0);
    return false;
}

// 0, or the errno value of the write that failed.
int WriteAllOrError(int fd, const char* data, qsizetype size) {
    return WriteAll(fd, data, size) ? 0 : errno;
}

// Up to `size` bytes from `fd`, fewer only at its end; -1 on a failed read.
qsizetype ReadUpTo(int fd, char* data, qsizetype size) {
    qsizetype done = 0;
    while (done < size) {
        const ssize_t got = ::read(fd, data + done, std::size_t(size - done));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return -1;
        }
        if (got == 0) {
            break;
        }
        done += got;
    }
    return done;
}

// An open descriptor of the regular file `name` of `dirFd`, and its status;
// -1 when nothing is there or something other than a regular file is. Only
// a regular file is opened, so no device or FIFO is ever touched.
int OpenRegular(int dirFd, const QString& name, struct stat& info) {
    const QByteArray encoded = QFile::encodeName(name);
    if (::fstatat(dirFd, encoded.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(info.st_mode)) {
        return -1;
    }
    const int fd =
        ::openat(dirFd, encoded.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0 && (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Whether the regular file `name` of `dirFd` holds `size` bytes that
// `next(buffer, count)` gives in turn (answering how many it gave, or -1).
template <class Next>
bool HoldsBytes(int dirFd, const QString& name, qint64 size, Next next) {
    struct stat info {};
    const int fd = OpenRegular(dirFd, name, info);
    if (fd < 0) {
        return false;
    }
    bool same = info.st_size == size;
    char theirs[32768];
    char ours[sizeof theirs];
    while (same && size > 0) {
        const qsizetype chunk = qsizetype(std::min<qint64>(size, qint64(sizeof theirs)));
        same = ReadUpTo(fd, theirs, chunk) == chunk && next(ours, chunk) == chunk &&
               std::memcmp(theirs, ours, std::size_t(chunk)) == 0;
        size -= chunk;
    }
    ::close(fd);
    return same;
}

}  // namespace

std::optional<QStringList> SplitBelowFolder(const QString& relative) {
    if (relative.startsWith(u'/') || relative.startsWith(u'\\') ||
        (relative.size() >= 2 && relative.at(1) == u':') || relative.contains(QChar(0))) {
        return std::nullopt;
    }
    QStringList components;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= relative.size(); ++i) {
        if (i < relative.size() && relative.at(i) != u'/' && relative.at(i) != u'\\') {
            continue;
        }
        const QString component = relative.mid(start, i - start);
        start = i + 1;
        if (component.isEmpty() || component == u".") {
            continue;
        }
        if (component == u"..") {
            return std::nullopt;
        }
        components.append(component);
    }
    return components;
}

int KeepOwnerAndMode(int fd, const struct stat& old) {
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
        if (errno != EPERM) {
            return errno;
        }
        if (::fchown(fd, uid_t(-1), old.st_gid) != 0 && errno != EPERM) {
            return errno;
        }
    }
    // After the owner: changing it clears the set-user and set-group bits.
    return ::fchmod(fd, old.st_mode & 07777) == 0 ? 0 : errno;
}

bool IsPlainFileName(const QString& name) {
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') &&
           !name.contains(u'\\') && !name.contains(QChar(0));
}

CSafePublishFolder::CSafePublishFolder(const QString& folder) {
    if (folder.isEmpty()) {
        m_strError = QStringLiteral("no publish folder was given");
        return;
    }
    // The folder itself is the host's choice and may be reached through links.
    QDir().mkpath(folder);
    m_fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_fd < 0) {
        m_strError = SystemMessage(errno);
    }
}

CSafePublishFolder::~CSafePublishFolder() {
    CloseFd(m_fd);
}

bool CSafePublishFolder::Fail(const QString& reason) {
    m_strError = reason;
    return false;
}

int CSafePublishFolder::OpenFolder(const QString& relative, bool create) {
    if (m_fd < 0) {
        Fail(m_strError.isEmpty() ? QStringLiteral("the publish folder is not open") : m_strError);
        return -1;
    }
    const std::optional<QStringList> components = SplitBelowFolder(relative);
    if (!components) {
        Fail(QStringLiteral("refused: the subfolder \"%1\" leads out of the publish folder")
                 .arg(relative));
        return -1;
    }
    int fd = ::fcntl(m_fd, F_DUPFD_CLOEXEC, 0);
    if (fd < 0) {
        Fail(SystemMessage(errno));
        return -1;
    }
    for (const QString& component : *components) {
        const QByteArray name = QFile::encodeName(component);
        int made = 0;
        if (create && ::mkdirat(fd, name.constData(), 0777) != 0 && errno != EEXIST) {
            made = errno;
        }
        const int next =
            ::openat(fd, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next < 0) {
            const int error = errno;
            // A folder that could not be made says why; one that is there
            // but cannot be entered says what is in the way.
            Fail(made != 0 && error == ENOENT ? SystemMessage(made)
                                              : FolderRefusal(fd, component, error));
            CloseFd(fd);
            return -1;
        }
        CloseFd(fd);
        fd = next;
    }
    return fd;
}

bool CSafePublishFolder::MakeFolders(const QString& relative) {
    const int fd = OpenFolder(relative, true);
    CloseFd(fd);
    return fd >= 0;
}

bool CSafePublishFolder::WriteFile(const QString& relative, const QString& name,
                                   const QByteArray& bytes, EReplace replace) {
    const int dirFd = OpenFolder(relative, true);
    if (dirFd < 0) {
        return false;
    }
    QString reason;
    bool written = false;
    m_bUnchanged = false;
    if (CheckDestination(dirFd, name, nullptr, reason) == EDestination::kReplace) {
        qsizetype offset = 0;
        m_bUnchanged = HoldsBytes(dirFd, name, bytes.size(), [&](char* data, qsizetype count) {
            std::memcpy(data, bytes.constData() + offset, std::size_t(count));
            offset += count;
            return count;
        });
        struct stat old {};
        const bool keep =
            !m_bUnchanged && replace == EReplace::kKeepOwnerAndMode &&
            ::fstatat(dirFd, QFile::encodeName(name).constData(), &old, AT_SYMLINK_NOFOLLOW) == 0;
        written = m_bUnchanged ||
                  ReplaceFile(
                      dirFd, name, reason,
                      [&](int fd) {
                          const int error = keep ? KeepOwnerAndMode(fd, old) : 0;
                          return error != 0 ? error
                                            : WriteAllOrError(fd, bytes.constData(), bytes.size());
                      },
                      // The replaced file's bytes are no one else's until its mode is back.
                      keep ? 0600 : 0666);
    }
    CloseFd(dirFd);
    return written || Fail(reason);
}

bool CSafePublishFolder::CopyFile(const QString& source, const QString& relative,
                                  const QString& name) {
    const QFileInfo sourceInfo(source);
    if (!sourceInfo.exists()) {
        return Fail(QStringLiteral("no such file"));
    }
    if (!sourceInfo.isFile()) {
        return Fail(QStringLiteral("not a regular file"));
    }
    // O_NONBLOCK keeps a FIFO swapped in under the source name from blocking us.
    const int in = ::open(QFile::encodeName(source).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (in < 0) {
        return Fail(SystemMessage(errno));
    }
    struct stat info {};
    if (::fstat(in, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(in);
        return Fail(QStringLiteral("not a regular file"));
    }
    const int dirFd = OpenFolder(relative, true);
    if (dirFd < 0) {
        ::close(in);
        return false;
    }
    QString reason;
    bool copied = false;
    m_bUnchanged = false;
    switch (CheckDestination(dirFd, name, &info, reason)) {
        case EDestination::kSameFile:
            // A link to a file already in its published place leaves it as it is.
            copied = true;
            m_bUnchanged = true;
            break;
        case EDestination::kFailed:
            break;
        case EDestination::kReplace:
            m_bUnchanged = HoldsBytes(dirFd, name, info.st_size, [in](char* data, qsizetype count) {
                return ReadUpTo(in, data, count);
            });
            if (m_bUnchanged) {
                copied = true;
                break;
            }
            if (::lseek(in, 0, SEEK_SET) != 0) {
                reason = SystemMessage(errno);
                break;
            }
            copied = ReplaceFile(dirFd, name, reason, [in](int out) {
                char buffer[65536];
                for (;;) {
                    const ssize_t got = ::read(in, buffer, sizeof buffer);
                    if (got < 0 && errno == EINTR) {
                        continue;
                    }
                    if (got <= 0) {
                        return got == 0 ? 0 : errno;
                    }
                    if (const int error = WriteAllOrError(out, buffer, got); error != 0) {
                        return error;
                    }
                }
            });
            break;
    }
    CloseFd(dirFd);
    ::close(in);
    return copied || Fail(reason);
}

CSafePublishFolder::CExisting CSafePublishFolder::ReadFile(const QString& relative,
                                                           const QString& name) {
    CExisting existing;
    const int dirFd = OpenFolder(relative, false);
    if (dirFd < 0 || !IsPlainFileName(name)) {
        CloseFd(dirFd);
        return existing;
    }
    struct stat info {};
    if (::fstatat(dirFd, QFile::encodeName(name).constData(), &info, AT_SYMLINK_NOFOLLOW) == 0) {
        existing.kind = CExisting::EKind::kOther;
    }
    const int fd = OpenRegular(dirFd, name, info);
    CloseFd(dirFd);
    if (fd < 0) {
        return existing;
    }
    existing.device = quint64(info.st_dev);
    existing.inode = quint64(info.st_ino);
    existing.bytes.resize(qsizetype(info.st_size));
    // A file that grows meanwhile is read as far as its size said.
    const qsizetype got = ReadUpTo(fd, existing.bytes.data(), existing.bytes.size());
    ::close(fd);
    if (got >= 0) {
        existing.bytes.truncate(got);
        existing.kind = CExisting::EKind::kFile;
    }
    return existing;
}

bool CSafePublishFolder::RemoveFile(const QString& relative, const QString& name) {
    const int dirFd = OpenFolder(relative, false);
    if (dirFd < 0) {
        return false;
    }
    QString reason;
    bool removed = false;
    struct stat info {};
    if (CheckDestination(dirFd, name, nullptr, reason) == EDestination::kReplace &&
        ::fstatat(dirFd, QFile::encodeName(name).constData(), &info, AT_SYMLINK_NOFOLLOW) == 0) {
        removed = ::unlinkat(dirFd, QFile::encodeName(name).constData(), 0) == 0;
        if (!removed) {
            reason = SystemMessage(errno);
        }
    } else if (reason.isEmpty()) {
        reason = SystemMessage(ENOENT);
    }
    CloseFd(dirFd);
    return removed || Fail(reason);
}
