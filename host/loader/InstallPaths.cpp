/*
 * Works out file locations from the program's folder by looking at the disk. For the module and
 * the page dock a file beside the program wins; otherwise the module folder's existence decides
 * whether installed paths are used.
 */
#include "host/loader/InstallPaths.h"

#include <QDir>
#include <QFileInfo>

namespace {

constexpr const char* kModuleFileName = "Arbelon.upgx";
constexpr const char* kPageDockFileName = "pagedock.so";

QString Below(const QString& programDir, const char* relative) {
    // cleanPath resolves the ".." as text, without the disk: "/opt/p/bin" with
    // "../share/pagewright" gives "/opt/p/share/pagewright".
    return QDir::cleanPath(programDir + u'/' + QLatin1StringView(relative));
}

QString InstalledModuleFolder(const QString& programDir) {
    return Below(programDir, "../lib/pagewright/modules");
}

}  // namespace

bool IsInstalledTree(const QString& programDir) {
    return QFileInfo(InstalledModuleFolder(programDir)).isDir();
}

QString FindModuleFile(const QString& programDir) {
    const QString beside = QDir::cleanPath(programDir + u'/' + QLatin1StringView(kModuleFileName));
    if (QFileInfo::exists(beside) || !IsInstalledTree(programDir)) {
        return beside;
    }
    return InstalledModuleFolder(programDir) + u'/' + QLatin1StringView(kModuleFileName);
}

QString FindPageDockLibrary(const QString& programDir, const QString& buildFallback) {
    const QString beside =
        QDir::cleanPath(programDir + u'/' + QLatin1StringView(kPageDockFileName));
    if (QFileInfo::exists(beside)) {
        return beside;
    }
    // The installed path is returned without checking that the library exists, so a caller can get
    // a path with nothing there.
    return IsInstalledTree(programDir) ? Below(programDir, "../lib/pagewright/pagedock.so")
                                       : buildFallback;
}

QString GuideFileFor(const QString& modulePath) {
    const QFileInfo module(modulePath);
    // Only the last suffix is dropped, so "a.b.upgx" gives "a.b.pdf".
    return QDir::cleanPath(module.absolutePath() + u'/' + module.completeBaseName() +
                           QStringLiteral(".pdf"));
}

QString FindSharedFiles(const QString& programDir, const QString& buildFallback) {
    return IsInstalledTree(programDir) ? Below(programDir, "../share/pagewright") : buildFallback;
}
