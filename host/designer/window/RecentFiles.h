#pragma once
// The list of recently used project files, newest first, kept in the
// application's settings.

#include <QString>
#include <QStringList>

class CRecentFiles {
public:
    static constexpr int kMaxEntries = 8;

    // Reads the list from the settings of the running application.
    static CRecentFiles Load();
    void Store() const;

    // Puts `path` (made absolute) first, dropping an older entry for the same
    // file and the oldest beyond kMaxEntries.
    void Add(const QString& path);
    void Remove(const QString& path);

    const QStringList& Paths() const { return m_paths; }

private:
    QStringList m_paths;
};
