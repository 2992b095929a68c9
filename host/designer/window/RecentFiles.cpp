/*
 * Keeps a short list of absolute paths without duplicates and moves it to and from QSettings. Add
 * and Remove change the list in memory; it reaches the settings when Store is called.
 */
#include "host/designer/window/RecentFiles.h"

#include <QFileInfo>
#include <QSettings>

namespace {

const QString kKey = QStringLiteral("Designer/RecentFiles");

QString Normalized(const QString& path) {
    return QFileInfo(path).absoluteFilePath();
}

}  // namespace

CRecentFiles CRecentFiles::Load() {
    CRecentFiles recent;
    const QStringList stored = QSettings().value(kKey).toStringList();
    for (const QString& path : stored) {
        // Compares normalized paths, so a relative and an absolute spelling of one file count
        // once, and the earlier, newer entry wins.
        if (!path.isEmpty() && !recent.m_paths.contains(Normalized(path)) &&
            recent.m_paths.size() < kMaxEntries) {
            recent.m_paths.append(Normalized(path));
        }
    }
    return recent;
}

void CRecentFiles::Store() const {
    QSettings().setValue(kKey, m_paths);
}

void CRecentFiles::Add(const QString& path) {
    const QString entry = Normalized(path);
    m_paths.removeAll(entry);
    m_paths.prepend(entry);
    while (m_paths.size() > kMaxEntries) {
        m_paths.removeLast();
    }
}

void CRecentFiles::Remove(const QString& path) {
    m_paths.removeAll(Normalized(path));
}
