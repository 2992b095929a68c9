// paths: where the program finds its module, the guide and the shared
// files, to check an installation. The module line names the file the system
// loader really loaded, so what runs is what was meant to.

#include <QFileInfo>

#include "host/HostError.h"
#include "host/commands/Commands.h"
#include "host/loader/InstallPaths.h"
#include "host/loader/ModuleLoader.h"

namespace {

QByteArray Line(const char* what, const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QByteArray line = QByteArray(what) + ": " + absolute.toUtf8();
    if (!QFileInfo::exists(absolute)) {
        line += " (missing)";
    }
    return line + '\n';
}

// The file loaded, or the path looked for when there is none to load; a
// file that cannot be loaded is marked, and the loader's reason goes to
// standard error with exit status 1.
QByteArray ModuleLine(const QString& path, CCommandContext& context) {
    if (!QFileInfo::exists(path)) {
        return Line("module", path);
    }
    try {
        return Line("module", CModule::Open(path).LoadedFile());
    } catch (const CHostError& e) {
        context.err += "pagewright: " + e.Message().toUtf8() + '\n';
        context.status = CHostError::kFailure;
        return "module: " + QFileInfo(path).absoluteFilePath().toUtf8() + " (cannot load)\n";
    }
}

void RunPaths(const CParsedArgs& args, CCommandContext& context) {
    const QString module = ModulePathFor(args, context);
    context.out += ModuleLine(module, context);
    context.out += Line("guide", GuideFileFor(module));
    context.out += Line("shared files", SharedFilesFor(args));
}

}  // namespace

QList<CCommand> PathsCommands() {
    return {
        {"paths",
         "where the module, its guide and the shared files are",
         "Usage: pagewright paths\n"
         "\n"
         "Prints, one per line, the module file the commands load, the user\n"
         "guide beside it (the module's name ending in .pdf) and the folder of\n"
         "files publishing copies into a site (jquery/ and font-awesome/), each\n"
         "as \"what: absolute path\", with \" (missing)\" after a path that does\n"
         "not exist. The module is loaded: its line names the file the system\n"
         "loader reports it loaded, or ends in \" (cannot load)\", the loader's\n"
         "reason on standard error and exit status 1. Honours --module and\n"
         "$PAGEWRIGHT_NODE_MODULES as the other commands do.\n",
         {},
         0,
         0,
         RunPaths},
    };
}
