#include "output/SafePublishFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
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

int CSafePublishFolder::OpenDestination(int dirFd, const QString& name, const void* sourceInfo) {
    if (dirFd < 0 || !IsPlainFileName(name)) {
        return kFailed;
    }
    // Not truncated on open: a link or a shared inode must stay untouched.
    // O_NONBLOCK keeps a FIFO planted under the name from blocking us.
    const int fd = ::openat(dirFd, QFile::encodeName(name).constData(),
                            O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
        return kFailed;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return kFailed;
    }
    if (const auto* source = static_cast<const struct stat*>(sourceInfo);
        source && source->st_dev == info.st_dev && source->st_ino == info.st_ino) {
        ::close(fd);
        return kSameFile;
    }
    if (info.st_nlink > 1 || ::ftruncate(fd, 0) != 0) {
        ::close(fd);
        return kFailed;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) {
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    }
    return fd;
}

bool CSafePublishFolder::WriteFile(const QString& relative, const QString& name,
                                   const QByteArray& bytes) {
    const int dirFd = OpenFolder(relative, true);
    const int fd = OpenDestination(dirFd, name, nullptr);
    CloseFd(dirFd);
    if (fd < 0) {
        return false;
    }
    const bool written = WriteAll(fd, bytes.constData(), bytes.size());
    return ::close(fd) == 0 && written;
}

bool CSafePublishFolder::CopyFile(const QString& source, const QString& relative,
                                  const QString& name) {
    if (!QFileInfo(source).isFile()) {
        return false;
    }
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
    const int out = OpenDestination(dirFd, name, &info);
    CloseFd(dirFd);
    if (out < 0) {
        // A link to a file already in its published place leaves it as it is.
        ::close(in);
        return out == kSameFile;
    }
    bool ok = true;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            ok = got == 0;
            break;
        }
        if (!WriteAll(out, buffer, got)) {
            ok = false;
            break;
        }
    }
    ::close(in);
    return ::close(out) == 0 && ok;
}
