#include "output/PublishPaths.h"

CString FileExtension(const CString& path) {
    const qsizetype slash = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    const qsizetype dot = path.lastIndexOf(u'.');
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
