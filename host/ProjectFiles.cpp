#include "host/ProjectFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>
#include <utility>

#include "host/HostError.h"
#include "host/SiteCheck.h"
#include "host/SiteTree.h"
#include "output/SafePublishFolder.h"
#include "platform/Archive.h"

namespace {

[[noreturn]] void ThrowWriteError(const QString& path, int error) {
    throw CHostError(QStringLiteral("%1: cannot write: %2")
                         .arg(path, QString::fromLocal8Bit(std::strerror(error))));
}

// The file a save replaces. A symbolic link stays a link: the file it names
// is the one replaced, in that file's folder.
QString SaveTarget(const QString& path) {
    const QFileInfo info(path);
    if (!info.isSymLink()) {
        return info.absoluteFilePath();
    }
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.symLinkTarget() : canonical;
}

// 0 when all of `data` reached `fd`, else the error: a write the file size
// limit cuts short first returns less, then fails with EFBIG.
int WriteAll(int fd, const QByteArray& data) {
    const char* next = data.constData();
    qsizetype left = data.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, next, size_t(left));
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return written < 0 ? errno : EIO;  // a file that takes nothing will not take the rest
        }
        next += written;
        left -= written;
    }
    return 0;
}

// A new file beside the target that no one else uses, removed again unless
// it was renamed into place.
class CTemporaryFile {
public:
    CTemporaryFile(const QByteArray& folder, mode_t mode) {
        for (int attempt = 0; attempt < 32 && m_fd < 0; ++attempt) {
            m_path = folder + "/.pagewright-" +
                     QByteArray::number(QRandomGenerator::global()->generate64(), 16) + ".tmp";
            m_fd = ::open(m_path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          mode);
            m_error = m_fd < 0 ? errno : 0;
            if (m_error != EEXIST) {
                break;
            }
        }
        m_bCreated = m_fd >= 0;
    }
    ~CTemporaryFile() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
        if (m_bCreated) {
            ::unlink(m_path.constData());
        }
    }
    CTemporaryFile(const CTemporaryFile&) = delete;
    CTemporaryFile& operator=(const CTemporaryFile&) = delete;

    int Fd() const { return m_fd; }
    int Error() const { return m_error; }

    // Closes the file and renames it over `target`; 0 or the error.
    int RenameOver(const QByteArray& target) {
        const int closed = ::close(std::exchange(m_fd, -1));
        if (closed != 0) {
            return errno;
        }
        if (::rename(m_path.constData(), target.constData()) != 0) {
            return errno;
        }
        m_bCreated = false;  // it is the target now
        return 0;
    }

private:
    QByteArray m_path;
    int m_fd = -1;
    int m_error = 0;
    bool m_bCreated = false;
};

// The rename is durable once the folder's entry is on disk. A folder that
// cannot be synced (EINVAL) is taken as it is.
int SyncFolder(const QByteArray& folder) {
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return errno;
    }
    const int error = ::fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
    ::close(fd);
    return error;
}

}  // namespace

QByteArray ReadInputFile(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) {
        throw CHostError(QStringLiteral("%1: no such file").arg(path));
    }
    if (info.isDir()) {
        throw CHostError(QStringLiteral("%1: is a directory, not a file").arg(path));
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw CHostError(QStringLiteral("%1: cannot open: %2").arg(path, file.errorString()));
    }
    QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        throw CHostError(QStringLiteral("%1: cannot read: %2").arg(path, file.errorString()));
    }
    return data;
}

QString ReadCheckedSiteFile(const QString& path, QByteArray& err) {
    QString text = DecodeSiteText(ReadInputFile(path));
    const QList<CSiteFault> faults = CheckSiteText(text);
    if (!faults.isEmpty()) {
        err += FormatSiteFaults(path, faults);
        throw CHostError(faults.size() == 1
                             ? QStringLiteral("%1: 1 fault in the site structure").arg(path)
                             : QStringLiteral("%1: %2 faults in the site structure")
                                   .arg(path, QString::number(faults.size())));
    }
    return text;
}

void WriteOutputFile(const QString& path, const QByteArray& data) {
    if (QFileInfo(path).isDir()) {
        throw CHostError(QStringLiteral("%1: is a directory, not a file").arg(path));
    }
    const QString target = SaveTarget(path);
    const QByteArray targetName = QFile::encodeName(target);
    const QByteArray folder = QFile::encodeName(QFileInfo(target).absolutePath());
    struct stat old {};
    const bool replacing = ::stat(targetName.constData(), &old) == 0;
    if (replacing && !S_ISREG(old.st_mode)) {
        // A device or a pipe would be replaced by a plain file, not written.
        throw CHostError(QStringLiteral("%1: is not a regular file").arg(path));
    }
    // A replaced file's bytes are no one else's until its mode is restored.
    CTemporaryFile file(folder, replacing ? 0600 : 0666);
    if (file.Fd() < 0) {
        ThrowWriteError(path, file.Error());
    }
    int error = replacing ? KeepOwnerAndMode(file.Fd(), old) : 0;
    if (error == 0) {
        error = WriteAll(file.Fd(), data);
    }
    if (error == 0 && ::fsync(file.Fd()) != 0) {
        error = errno;
    }
    if (error == 0) {
        error = file.RenameOver(targetName);
    }
    if (error == 0) {
        error = SyncFolder(folder);
    }
    if (error != 0) {
        ThrowWriteError(path, error);
    }
}

QString DamagedBlockMessage(const QString& path, const char* what, qsizetype offset) {
    return QStringLiteral("%1: damaged project block: %2 at byte offset %3")
        .arg(path, QString::fromUtf8(what))
        .arg(offset);
}

void LoadBlock(CPagewrightExtensionInterface& object, const QByteArray& data, const QString& path) {
    QByteArray buffer = data;
    CArchive ar(&buffer, CArchive::load);
    try {
        object.Serialize(ar);
    } catch (const CArchiveException& e) {
        throw CHostError(DamagedBlockMessage(path, e.what(), e.Offset()));
    } catch (const std::bad_alloc&) {
        throw CHostError(DamagedBlockMessage(path, "out of memory", ar.Position()));
    } catch (const std::exception& e) {
        throw CHostError(DamagedBlockMessage(path, e.what(), ar.Position()));
    }
    if (ar.BytesLeft() > 0) {
        throw CHostError(
            DamagedBlockMessage(path, "unexpected data after the end of the block", ar.Position()));
    }
}

QByteArray StoreBlock(CPagewrightExtensionInterface& object) {
    QByteArray data;
    CArchive ar(&data, CArchive::store);
    object.Serialize(ar);
    return data;
}

ExtensionPtr OpenProject(const CModule& module, const QString& projectPath) {
    ExtensionPtr object = module.Create();
    if (!projectPath.isEmpty()) {
        LoadBlock(*object, ReadInputFile(projectPath), projectPath);
    }
    return object;
}
