/*
 * Classifies and takes apart the paths stored in file links, working on text alone except for the
 * system folder check, which also asks the file system. That check tests the cleaned absolute path
 * first and the resolved target second. The other helpers accept both separators, and none of them
 * keeps state.
 */
#include "output/PublishPaths.h"

#include <QDir>
#include <QFileInfo>

namespace {

constexpr qsizetype kSchemeLength = std::size(kFileLinkScheme) - 1;

bool IsBelow(const QString& path, QLatin1StringView folder) {
    // The separator test keeps "/device" from counting as below "/dev". The index is in range,
    // since a path that starts with the folder but differs from it is longer.
    return path == folder || (path.startsWith(folder) && path.at(folder.size()) == u'/');
}

CString SystemFolderOfClean(const QString& path) {
    for (const QLatin1StringView folder :
         {QLatin1StringView("/proc"), QLatin1StringView("/sys"), QLatin1StringView("/dev")}) {
        if (IsBelow(path, folder)) {
            return folder;
        }
    }
    return {};
}

}  // namespace

bool IsFileLink(const CString& address) {
    return address.startsWith(QStringView(kFileLinkScheme, kSchemeLength), Qt::CaseInsensitive);
}

CString FileLinkPath(const CString& address) {
    return IsFileLink(address) ? address.mid(kSchemeLength) : CString();
}

CString SystemFolderOf(const CString& sourcePath) {
    if (sourcePath.isEmpty()) {
        return {};
    }
    const QFileInfo info(sourcePath);
    CString folder = SystemFolderOfClean(QDir::cleanPath(info.absoluteFilePath()));
    if (folder.isEmpty()) {
        // A link elsewhere may lead in: judge the file it names as well.
        const QString target = info.canonicalFilePath();
        // The canonical path is empty when the file does not exist.
        if (!target.isEmpty()) {
            folder = SystemFolderOfClean(target);
        }
    }
    return folder;
}

CString FileExtension(const CString& path) {
    const qsizetype slash = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    const qsizetype dot = path.lastIndexOf(u'.');
    // A "." before the last separator belongs to a folder: "C:\v1.2\readme" has no extension.
    if (dot < 0 || dot < slash) {
        return {};
    }
    return path.mid(dot);
}

CString LinkedFileName(const CString& sourcePath) {
    const qsizetype backslash = sourcePath.lastIndexOf(u'\\');
    if (backslash >= 0) {
        return sourcePath.mid(backslash + 1);
    }
    if (sourcePath.startsWith(u'/')) {
        return sourcePath.mid(sourcePath.lastIndexOf(u'/') + 1);
    }
    return sourcePath;
}
