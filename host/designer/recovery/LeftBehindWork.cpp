/*
 * Collects recovery copies by trying the lock beside each one: a lock that can be taken proves the
 * owner gone. The first pass decodes the copies or sets them aside, the second clears locks that
 * have no copy, and the result is sorted by time written. A taken lock travels inside its
 * CLeftBehindCopy and is freed when the last object sharing it goes, so the list itself keeps
 * other programs off.
 */
#include "host/designer/recovery/LeftBehindWork.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "host/HostError.h"
#include "host/ProjectFiles.h"

namespace {

// The lock of `copy` (a file named by its window's id), taken when its
// window is gone; null while the window lives.
std::shared_ptr<QLockFile> TakeLock(const QDir& folder, const QString& id) {
    auto lock = std::make_shared<QLockFile>(
        folder.filePath(id + QLatin1String(CRecoveryCopy::kLockSuffix)));
    // Zero turns off expiry by age, so a window open for days keeps its copy; QLockFile still
    // takes over a lock whose process has died.
    lock->setStaleLockTime(0);
    return lock->tryLock(0) ? lock : nullptr;
}

void SetAside(const QString& path, const QString& why, QStringList& setAside) {
    const QString aside = path + QStringLiteral(".unreadable");
    // QFile::rename does not overwrite, so an earlier file of that name has to go first.
    QFile::remove(aside);
    const bool moved = QFile::rename(path, aside);
    setAside.append(OneLine(
        QStringLiteral("pagewright: %1; %2")
            .arg(why, moved ? QStringLiteral("set aside as ") + QDir::toNativeSeparators(aside)
                            : QStringLiteral("left where it is"))));
}

}  // namespace

void CLeftBehindCopy::Delete() const {
    QFile::remove(file);
}

QList<CLeftBehindCopy> FindLeftBehindWork(const QString& folder, QStringList& setAside) {
    const QDir dir(folder);
    QList<CLeftBehindCopy> copies;
    const QStringList names =
        dir.entryList({QStringLiteral("*") + QLatin1String(CRecoveryCopy::kCopySuffix)},
                      QDir::Files | QDir::Hidden);
    for (const QString& name : names) {
        // The id is the name up to its last dot, and the lock shares it: "ab12.recovery" goes with
        // "ab12.lock".
        std::shared_ptr<QLockFile> lock = TakeLock(dir, QFileInfo(name).completeBaseName());
        if (!lock) {
            continue;
        }
        CLeftBehindCopy copy;
        copy.file = dir.filePath(name);
        copy.m_lock = std::move(lock);
        try {
            copy.content = DecodeRecoveryCopy(ReadInputFile(copy.file), copy.file);
        } catch (const CHostError& e) {
            SetAside(copy.file, e.Message(), setAside);
            // Leaving the iteration destroys `copy` and with it the lock, so nothing stays held
            // for a file set aside.
            continue;
        }
        copies.append(std::move(copy));
    }
    // A window killed while its work was clean left only its lock.
    const QStringList locks =
        dir.entryList({QStringLiteral("*") + QLatin1String(CRecoveryCopy::kLockSuffix)},
                      QDir::Files | QDir::Hidden);
    for (const QString& name : locks) {
        const QString id = QFileInfo(name).completeBaseName();
        // Copies collected above still exist, so their locks are passed over here.
        if (!dir.exists(id + QLatin1String(CRecoveryCopy::kCopySuffix))) {
            TakeLock(dir, id);  // unlocking deletes the lock file
        }
    }
    std::stable_sort(copies.begin(), copies.end(),
                     [](const CLeftBehindCopy& a, const CLeftBehindCopy& b) {
                         // Copies with equal times stay in the order the folder listed them.
                         return a.content.written > b.content.written;
                     });
    return copies;
}
