#pragma once
// The recovery copies of windows that are gone: killed, crashed, or ended
// without a clean quit. A copy whose window still lives is never among them.

#include <QList>
#include <QLockFile>
#include <QString>
#include <QStringList>
#include <memory>

#include "host/designer/recovery/RecoveryCopy.h"

class CLeftBehindCopy {
public:
    QString file;
    CRecoveryContent content;

    // The work is restored or given up: the copy goes.
    void Delete() const;

private:
    friend QList<CLeftBehindCopy> FindLeftBehindWork(const QString&, QStringList&);
    // Held while the copy is offered, so that a second program starting now
    // does not offer it too.
    std::shared_ptr<QLockFile> m_lock;
};

// Every copy in `folder` whose lock is free, newest first. One that cannot
// be read is renamed aside (to "NAME.unreadable") and described in one line
// in `setAside`; locks left by dead windows without a copy are cleared.
QList<CLeftBehindCopy> FindLeftBehindWork(const QString& folder, QStringList& setAside);
