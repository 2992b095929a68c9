#include "editor/HelpFile.h"

#include <dlfcn.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include "platform/MessageBox.h"
#include "platform/ModalRunner.h"

namespace {

// An address inside this code's own file: the module when it is loaded by a
// host, the program itself when the code is linked into one.
const char kInsideThisFile = 0;

}  // namespace

CString HelpFileForModule(const CString& modulePath) {
    CString path = modulePath;
    path.replace(QStringLiteral(".pgx64"), QStringLiteral(".pdf"), Qt::CaseSensitive);
    path.replace(QStringLiteral(".pgx"), QStringLiteral(".pdf"), Qt::CaseSensitive);
    path.replace(QStringLiteral(".upgx"), QStringLiteral(".pdf"), Qt::CaseSensitive);
    return path;
}

CString ModuleFileOf(const void* address) {
    Dl_info info{};
    if (dladdr(address, &info) == 0 || info.dli_fname == nullptr || *info.dli_fname == 0) {
        return {};
    }
    // The loader gives the name the file was loaded by, which may be
    // relative to the folder the program started in.
    return QDir::cleanPath(QDir::current().absoluteFilePath(QFile::decodeName(info.dli_fname)));
}

void OpenHelpFile() {
    const CString module = ModuleFileOf(&kInsideThisFile);
    if (module.isEmpty()) {
        return;
    }
    const CString guide = HelpFileForModule(module);
    const QString shown = QDir::toNativeSeparators(guide);
    if (!QFileInfo(guide).isFile()) {
        AfxMessageBox(QStringLiteral("The user guide %1 is missing.").arg(shown),
                      MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    const auto noProgram = [shown] {
        AfxMessageBox(QStringLiteral("No program could open the user guide %1.").arg(shown),
                      MB_OK | MB_ICONEXCLAMATION);
    };
    if (!ModalRunner::OpenWithShell(QUrl::fromLocalFile(guide), nullptr, noProgram)) {
        noProgram();
    }
}
