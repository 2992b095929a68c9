#include "output/SafePublishFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>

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

// Whether `name` in the folder `dirFd` may be replaced: when it is absent or
// a regular file of its own; kSameFile when it is the file `source` already.
// Symbolic links, folders, FIFOs and devices under the name are refused.
EDestination CheckDestination(int dirFd, const QString& name, const struct stat* source) {
    if (dirFd < 0 || !IsPlainFileName(name)) {
        return EDestination::kFailed;
    }
    struct stat info {};
    if (::fstatat(dirFd, QFile::encodeName(name).constData(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        return errno == ENOENT ? EDestination::kReplace : EDestination::kFailed;
    }
    if (!S_ISREG(info.st_mode)) {
        return EDestination::kFailed;
    }
    if (source && source->st_dev == info.st_dev && source->st_ino == info.st_ino) {
        return EDestination::kSameFile;
    }
    return EDestination::kReplace;
}

// A new, empty file of a name no one else uses in `dirFd`; -1 on failure.
int CreateTemporary(int dirFd, QByteArray& name) {
    for (int attempt = 0; attempt < 32; ++attempt) {
        name =
            ".arbelon-" + QByteArray::number(QRandomGenerator::global()->generate64(), 16) + ".tmp";
        const int fd = ::openat(dirFd, name.constData(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

// Fills a temporary file beside `name` and renames it over `name`, so the
// old inode, and any other link to it, keeps its bytes. A rename never
// follows a link planted under `name` meanwhile; it replaces the link itself.
// On any failure the temporary file goes and `name` is left as it was.
template <class Fill>
bool ReplaceFile(int dirFd, const QString& name, Fill fill) {
    QByteArray temporary;
    const int fd = CreateTemporary(dirFd, temporary);
    if (fd < 0) {
        return false;
    }
    const bool filled = fill(fd);
    const bool closed = ::close(fd) == 0;
    if (filled && closed &&
        ::renameat(dirFd, temporary.constData(), dirFd, QFile::encodeName(name).constData()) == 0) {
        return true;
    }
    ::unlinkat(dirFd, temporary.constData(), 0);
    return false;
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

bool IsPlainFileName(const QString& name) {
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') &&
           !name.contains(u'\\') && !name.contains(QChar(0));
}

CSafePublishFolder::CSafePublishFolder(const QString& folder) {
    if (folder.isEmpty()) {
        return;
    }
    // The folder itself is the host's choice and may be reached through links.
    QDir().mkpath(folder);
    m_fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

CSafePublishFolder::~CSafePublishFolder() {
    CloseFd(m_fd);
}

int CSafePublishFolder::OpenFolder(const QString& relative, bool create) const {
    if (m_fd < 0) {
        return -1;
    }
    const std::optional<QStringList> components = SplitBelowFolder(relative);
    if (!components) {
        return -1;
    }
    int fd = ::fcntl(m_fd, F_DUPFD_CLOEXEC, 0);
    for (const QString& component : *components) {
        if (fd < 0) {
            return -1;
        }
        const QByteArray name = QFile::encodeName(component);
        if (create) {
            ::mkdirat(fd, name.constData(), 0777);  // already there is fine
        }
        const int next =
            ::openat(fd, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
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
                                   const QByteArray& bytes) {
    const int dirFd = OpenFolder(relative, true);
    bool written = false;
    if (CheckDestination(dirFd, name, nullptr) == EDestination::kReplace) {
        written = ReplaceFile(
            dirFd, name, [&](int fd) { return WriteAll(fd, bytes.constData(), bytes.size()); });
    }
    CloseFd(dirFd);
    return written;
}

bool CSafePublishFolder::CopyFile(const QString& source, const QString& relative,
                                  const QString& name) {
    if (!QFileInfo(source).isFile()) {
        return false;
    }
    // O_NONBLOCK keeps a FIFO swapped in under the source name from blocking us.
    const int in = ::open(QFile::encodeName(source).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (in < 0) {
        return false;
    }
    struct stat info {};
    if (::fstat(in, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(in);
        return false;
    }
    const int dirFd = OpenFolder(relative, true);
    bool copied = false;
    switch (CheckDestination(dirFd, name, &info)) {
        case EDestination::kSameFile:
            // A link to a file already in its published place leaves it as it is.
            copied = true;
            break;
        case EDestination::kFailed:
            break;
        case EDestination::kReplace:
            copied = ReplaceFile(dirFd, name, [in](int out) {
                char buffer[65536];
                for (;;) {
                    const ssize_t got = ::read(in, buffer, sizeof buffer);
                    if (got < 0 && errno == EINTR) {
                        continue;
                    }
                    if (got <= 0) {
                        return got == 0;
                    }
                    if (!WriteAll(out, buffer, got)) {
                        return false;
                    }
                }
            });
            break;
    }
    CloseFd(dirFd);
    ::close(in);
    return copied;
}
