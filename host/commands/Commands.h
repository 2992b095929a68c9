#pragma once
// The host program's command table: each command declares its options and
// help, and runs with the parsed arguments against a context that collects
// what it prints, so commands run the same in the program and in tests.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include "host/commands/CommandLine.h"

class CModule;

struct CCommandContext {
    QByteArray out;          // standard output, written when the command succeeds
    QByteArray err;          // standard error
    QString moduleOverride;  // --module, when given before the command
    int status = 0;          // exit status of a command that succeeded
};

struct CCommand {
    const char* name;
    const char* summary;  // one line for the command list
    const char* help;     // full text for "--help": usage, then details
    QList<COptionSpec> options;
    int minPositional;
    int maxPositional;
    void (*run)(const CParsedArgs& args, CCommandContext& context);
};

// Options every command understands.
inline const COptionSpec kModuleOption{QStringLiteral("--module")};

// The module named by --module (after the command or before it), else the
// default one (CModule::DefaultPath); ModuleFor loads it.
QString ModulePathFor(const CParsedArgs& args, const CCommandContext& context);
const CModule& ModuleFor(const CParsedArgs& args, const CCommandContext& context);

// The folder holding jquery/ and font-awesome/ for publishing: --node-modules,
// else $PAGEWRIGHT_NODE_MODULES, else the installed tree's or the build's.
QString SharedFilesFor(const CParsedArgs& args);

// Every command, in the order the program's help lists them, and that help.
const QList<CCommand>& AllCommands();
QByteArray ProgramHelp();

// Runs the command line (the words after the program name) and returns the
// exit status; errors are one line in context.err.
int RunPagewright(const QStringList& args, CCommandContext& context);

// The command families, each in its own file.
QList<CCommand> ProjectCommands();  // new, resave, dump, load-json
QList<CCommand> EmitCommands();     // emit
QList<CCommand> PublishCommands();  // publish
QList<CCommand> PreviewCommands();  // preview
QList<CCommand> InfoCommands();     // icons, site
QList<CCommand> GalleryCommands();  // gallery
QList<CCommand> ColorCommands();    // colors
QList<CCommand> EditCommands();     // edit
QList<CCommand> LintCommands();     // lint
QList<CCommand> PathsCommands();    // paths
