#pragma once
// A window's unsaved work kept on disk while it lives, so that a program
// killed or crashed loses none of it. Each window has a copy of its own in
// the recovery folder beside the user's settings, named by an id no other
// window shares, and holds a lock beside it for as long as it lives: a copy
// whose lock is free was left by a program that is gone.
//
// A copy is one line of JSON, then the stored block's bytes as they are. The
// line holds the project's path (empty for an untitled project), when the
// copy was written (UTC), when the project file had last been changed then,
// and the block's size, so that a copy cut short is told.

#include <QByteArray>
#include <QDateTime>
#include <QLockFile>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>

struct CRecoveryContent {
    QString project;  // absolute; empty for Untitled
    QDateTime written;
    QByteArray block;
    // When the project file was last changed as the copy was written
    // (invalid: it had no file), so that a later save of it can be told.
    QDateTime projectModified;
};

QByteArray EncodeRecoveryCopy(const CRecoveryContent& content);
// Throws CHostError naming `path` for anything but a copy this program wrote,
// including a block the object could not read back.
CRecoveryContent DecodeRecoveryCopy(const QByteArray& data, const QString& path);

// When the file at `project` was last changed (UTC); invalid without one.
QDateTime ProjectModified(const QString& project);

class CRecoveryCopy {
public:
    // A change is on disk this long after it was made, at most: changes in
    // between are written together, and no dialog's keystroke writes.
    static constexpr int kWriteDelayMs = 3000;
    static constexpr const char* kCopySuffix = ".recovery";
    static constexpr const char* kLockSuffix = ".lock";

    // "recovery" in the folder of the running application's settings.
    static QString DefaultFolder();

    explicit CRecoveryCopy(const QString& folder = DefaultFolder());
    // Frees the lock; a copy still on disk is left for the next start.
    ~CRecoveryCopy();
    CRecoveryCopy(const CRecoveryCopy&) = delete;
    CRecoveryCopy& operator=(const CRecoveryCopy&) = delete;

    // The state after a change: unsaved work is written within
    // kWriteDelayMs; work that is clean again has no copy.
    void Follow(const QString& project, const QByteArray& block, bool dirty);
    // Writes what Follow was last given at once; false when it could not.
    bool WriteNow();
    // The work is saved or given up: the copy goes.
    void Remove();

    const QString& FilePath() const { return m_strFile; }
    bool Exists() const;

    // Told each failure to write or lock, one line, from the timer.
    std::function<void(const QString&)> onError;

private:
    void Report(const QString& line);

    QString m_strFile;
    std::unique_ptr<QLockFile> m_lock;
    QTimer m_timer;
    QString m_strProject;
    QByteArray m_block;
    bool m_bDirty = false;
    // What the file holds now, so that an unchanged state is not rewritten.
    bool m_bWritten = false;
    QString m_strWrittenProject;
    QByteArray m_writtenBlock;
};
