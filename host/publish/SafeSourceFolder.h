#pragma once
// Reading the designer's folder of pages without ever leaving it: the reading
// side of CSafePublishFolder. The folder itself is the user's choice and may
// be reached through links; below it every location is opened one component
// at a time, and a symbolic link met on the way, or as the final name, is
// never followed. A file is opened without waiting (a FIFO swapped in under
// its name opens at once) and judged by what was opened: only a regular file
// is read. Nothing under /proc, /sys or /dev is read, as for linked files.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class CSafeSourceFolder {
public:
    explicit CSafeSourceFolder(const QString& folder);
    ~CSafeSourceFolder();
    CSafeSourceFolder(const CSafeSourceFolder&) = delete;
    CSafeSourceFolder& operator=(const CSafeSourceFolder&) = delete;

    enum class ERead {
        kRead,     // `bytes` holds the file
        kMissing,  // nothing is at that place
        kRefused,  // something is there that is not read; ErrorString says why
    };
    // The regular file at `relative` ("sub/name") below the folder.
    ERead ReadFile(const QString& relative, QByteArray& bytes);

    // An entry of the folder that is neither a regular file nor a folder.
    struct CSkipped {
        QString place;   // "sub/name"
        QString reason;  // "a symbolic link; not followed", ...
    };
    struct CListing {
        QStringList files;  // every regular file, by place, in name order
        QList<CSkipped> skipped;
    };
    // Every entry below the folder, folders walked without following links;
    // the subfolder at `leaveOut` (a place, or empty) is not walked.
    CListing List(const QString& leaveOut = {});

    // Why the last read that was refused or failed was, as one short phrase
    // such as "refused: a symbolic link; not followed".
    const QString& ErrorString() const { return m_strError; }

private:
    // An open descriptor of the subfolder made of `components`; -1 with
    // the reason in m_strError, errno kept for a missing component.
    int OpenFolder(const QStringList& components, int& error);

    int m_fd = -1;
    QString m_strRefusal;  // why nothing of the folder is read, if so
    QString m_strError;
};
