#pragma once
// Writing into the publish folder without ever leaving it. Subfolder names
// come from the host's list and file names from link addresses, so neither
// is trusted: every location is resolved one component at a time below the
// folder, and symbolic links met on the way (or as the final name) are not
// followed. A destination is replaced by renaming a new file over it, never
// rewritten in place: another hard link to the old file (a snapshot made with
// "cp -al") keeps its bytes, and a failed write leaves the old file whole.
// A file that already holds the bytes to be written is left as it is, time
// and all, so publishing again changes nothing that did not change.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// The components of a relative location below the publish folder, with "\\"
// and "/" both separating; empty and "." components dropped. No value when
// the location would leave the folder: an absolute path, a drive ("C:"), or
// a ".." component.
std::optional<QStringList> SplitBelowFolder(const QString& relative);

// True for a name that stays one entry of its folder: not empty, not "." or
// "..", and without separators or NUL characters.
bool IsPlainFileName(const QString& name);

struct stat;

// Gives the new file `fd` the owner, group and mode of the file `old` it is
// to replace; 0 or an errno value. Only root may give a file away; a user may
// still keep a group they belong to, and where neither is allowed the new
// file stays the user's own.
int KeepOwnerAndMode(int fd, const struct stat& old);

class CSafePublishFolder {
public:
    // Creates the folder (and its parents) when missing and opens it.
    explicit CSafePublishFolder(const QString& folder);
    ~CSafePublishFolder();
    CSafePublishFolder(const CSafePublishFolder&) = delete;
    CSafePublishFolder& operator=(const CSafePublishFolder&) = delete;

    bool IsOpen() const { return m_fd >= 0; }

    // Creates the subfolders of `relative` below the folder.
    bool MakeFolders(const QString& relative);
    enum class EReplace {
        kAsNew,             // the new file is made as any new file is
        kKeepOwnerAndMode,  // it takes the replaced file's owner and mode
    };
    // Replaces the regular file `name` in the subfolder `relative` (or
    // creates it) with one holding `bytes`.
    bool WriteFile(const QString& relative, const QString& name, const QByteArray& bytes,
                   EReplace replace = EReplace::kAsNew);
    // Copies the regular file `source` to `name` in the subfolder `relative`,
    // replacing an existing file.
    bool CopyFile(const QString& source, const QString& relative, const QString& name);
    // Whether the last WriteFile or CopyFile that succeeded found its bytes
    // there already and left the file alone.
    bool LastWasUnchanged() const { return m_bUnchanged; }

    // What is at `name` in the subfolder `relative`, read without following
    // links and without making folders.
    struct CExisting {
        enum class EKind { kNone, kFile, kOther } kind = EKind::kNone;
        QByteArray bytes;  // a regular file's contents
        quint64 device = 0;
        quint64 inode = 0;
    };
    CExisting ReadFile(const QString& relative, const QString& name);
    // Removes the regular file `name` in the subfolder `relative`; anything
    // else there (a link, a folder) is refused.
    bool RemoveFile(const QString& relative, const QString& name);

    // Why the last operation that failed failed, as one short phrase: the
    // system's message ("Permission denied"), or "refused: ..." for a name
    // this folder will not write through, such as "refused: a symbolic link
    // is in the way".
    const QString& ErrorString() const { return m_strError; }

private:
    // An open descriptor of the subfolder, created when `create`; -1 on failure.
    int OpenFolder(const QString& relative, bool create);
    bool Fail(const QString& reason);

    int m_fd = -1;
    QString m_strError;
    bool m_bUnchanged = false;
};
