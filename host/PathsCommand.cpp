// paths: where the program looks for its module, the guide and the shared
// files, to check an installation without loading anything.

#include <QFileInfo>

#include "host/Commands.h"
#include "host/InstallPaths.h"

namespace {

// A relative path is resolved against the current directory. A symbolic link whose target is gone
// counts as missing, so the line reads like "module: /opt/m.so (missing)".
QByteArray Line(const char* what, const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QByteArray line = QByteArray(what) + ": " + absolute.toUtf8();
    if (!QFileInfo::exists(absolute)) {
        line += " (missing)";
    }
    return line + '\n';
}

// The guide is derived from the module path just found, so choosing another module moves both
// lines, while the shared files are looked up from the arguments alone. A missing path is only
// marked in the output and does not stop the lines after it.
void RunPaths(const CParsedArgs& args, CCommandContext& context) {
    const QString module = ModulePathFor(args, context);
    context.out += Line("module", module);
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
         "not exist. Nothing is loaded. Honours --module and\n"
         "$PAGEWRIGHT_NODE_MODULES as the other commands do.\n",
         {},
         0,
         0,
         RunPaths},
    };
}
