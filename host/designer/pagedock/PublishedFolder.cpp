#include "host/designer/pagedock/PublishedFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QStringList>

namespace {

// A published page, its scripts and styles are far smaller; a file larger
// than this is not something the dock put there.
constexpr qint64 kLargestFile = qint64(256) << 20;

// Closes the descriptor it holds when it goes.
class CFd {
public:
    explicit CFd(int fd) : m_fd(fd) {}
    CFd(const CFd&) = delete;
    CFd& operator=(const CFd&) = delete;
    ~CFd() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    int Get() const { return m_fd; }
    void Reset(int fd) {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
        m_fd = fd;
    }

private:
    int m_fd;
};

bool IsName(const QString& part) {
    return !part.isEmpty() && part != u"." && part != u".." && !part.contains(QChar(0));
}

std::optional<QByteArray> ReadAll(int fd, qint64 size) {
    QByteArray bytes;
    bytes.reserve(size);
    char chunk[65536];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return std::nullopt;
        }
        if (got == 0) {
            return bytes;
        }
        if (bytes.size() + got > kLargestFile) {
            return std::nullopt;
        }
        bytes.append(chunk, got);
    }
}

}  // namespace

std::optional<QByteArray> CPublishedFolder::Read(const QString& place) const {
    const QStringList parts = place.split(u'/', Qt::SkipEmptyParts);
    if (parts.isEmpty()) {
        return std::nullopt;
    }
    for (const QString& part : parts) {
        if (!IsName(part)) {
            return std::nullopt;
        }
    }
    CFd at(::open(QFile::encodeName(m_folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (at.Get() < 0) {
        return std::nullopt;
    }
    // Each step is opened from the one before it and never through a link,
    // so no name can lead out of the folder.
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        at.Reset(::openat(at.Get(), QFile::encodeName(parts[i]).constData(),
                          O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (at.Get() < 0) {
            return std::nullopt;
        }
    }
    const CFd file(::openat(at.Get(), QFile::encodeName(parts.last()).constData(),
                            O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    if (file.Get() < 0 || ::fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode) ||
        info.st_size > kLargestFile) {
        return std::nullopt;
    }
    return ReadAll(file.Get(), qint64(info.st_size));
}
