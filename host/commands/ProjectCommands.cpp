// Commands that move object blocks between files: new, resave, dump, load-json.

#include "host/BlockJson.h"
#include "host/HostError.h"
#include "host/ProjectFiles.h"
#include "host/commands/Commands.h"
#include "platform/Archive.h"

namespace {

// Shared by all four commands: new and dump may go without it, while resave and load-json insist
// on it through RequireOutput.
const COptionSpec kOutput{QStringLiteral("-o")};

// Standard output without -o, else the file, saved safely.
void Deliver(const CParsedArgs& args, CCommandContext& context, const QByteArray& data) {
    if (args.Has(kOutput.name)) {
        WriteOutputFile(args.Value(kOutput.name), data);
    } else {
        context.out += data;
    }
}

// For commands that have no standard output form. Called first in each of them, so a missing -o is
// reported before any input is read.
QString RequireOutput(const CParsedArgs& args) {
    const QString path = args.Value(kOutput.name);
    if (path.isEmpty()) {
        throw UsageError(QStringLiteral("-o FILE is required"));
    }
    return path;
}

// Goes straight to the module's Create rather than through OpenProject, as there is no file to
// load.
void RunNew(const CParsedArgs& args, CCommandContext& context) {
    ExtensionPtr object = ModuleFor(args, context).Create();
    Deliver(args, context, StoreBlock(*object));
}

void RunResave(const CParsedArgs& args, CCommandContext& context) {
    const QString output = RequireOutput(args);
    ExtensionPtr object = OpenProject(ModuleFor(args, context), args.positional[0]);
    // The block is complete in memory before the file is written, so an error while loading or
    // storing leaves FILE alone.
    WriteOutputFile(output, StoreBlock(*object));
}

// Needs the module only for the default object. A project given by name is read as raw bytes and
// decoded here, without being loaded into an object first.
void RunDump(const CParsedArgs& args, CCommandContext& context) {
    QByteArray block;
    // Stands in for the file name in the error message when no PROJECT is given.
    QString name = QStringLiteral("the default object");
    if (args.positional.isEmpty()) {
        // The temporary object lives until the end of this statement, long enough for StoreBlock
        // to read it.
        block = StoreBlock(*ModuleFor(args, context).Create());
    } else {
        name = args.positional[0];
        block = ReadInputFile(name);
    }
    QByteArray json;
    try {
        json = BlockToJson(block);
    } catch (const CArchiveException& e) {
        // Turns the archive's exception into the host's own error type, adding the name of the
        // source and the offset the exception carries.
        throw CHostError(DamagedBlockMessage(name, e.what(), e.Offset()));
    }
    Deliver(args, context, json);
}

// The context goes unused because neither the module nor standard output is involved; the
// parameter stays to match the other command functions.
void RunLoadJson(const CParsedArgs& args, CCommandContext& context) {
    (void)context;
    const QString output = RequireOutput(args);
    const QString input = args.positional[0];
    const QByteArray json = ReadInputFile(input);
    QByteArray block;
    try {
        block = JsonToBlock(json);
    } catch (const CHostError& e) {
        // Puts the file name in front, since JsonToBlock is handed only the bytes, and keeps the
        // exit code of the first error instead of falling back to a default.
        throw CHostError(input + QStringLiteral(": ") + e.Message(), e.ExitCode());
    }
    // Reached only when the whole JSON was converted, so faulty input does not replace an existing
    // project.
    WriteOutputFile(output, block);
}

}  // namespace

// The number pairs are the fewest and most positional arguments. resave and load-json take exactly
// one and index positional[0] directly; dump takes 0 or 1 and so tests for an empty list first.
QList<CCommand> ProjectCommands() {
    return {
        {"new",
         "store a fresh object's block",
         "Usage: pagewright new [-o FILE]\n"
         "\n"
         "Stores the block of a fresh object (the default settings and menu) to\n"
         "FILE, or to standard output without -o.\n",
         {kOutput},
         0,
         0,
         RunNew},
        {"resave",
         "load a project and store it again",
         "Usage: pagewright resave PROJECT -o FILE\n"
         "\n"
         "Loads PROJECT into an object and stores the object to FILE. FILE is\n"
         "replaced only once the whole block is written.\n",
         {kOutput},
         1,
         1,
         RunResave},
        {"dump",
         "a project's settings and menu as JSON",
         "Usage: pagewright dump [PROJECT] [-o FILE]\n"
         "\n"
         "Prints the block's fields as one JSON object, keys in archive order:\n"
         "\"version\", the settings named as in the object (m_nFontSize, ...), the\n"
         "menu under m_aButtons as nested records (m_strText, m_strURL, m_strTarget,\n"
         "m_strIcon, m_bActive, m_aItems), and, from version 101, m_mapBreakpointData\n"
         "as [key, value] pairs in stored order. Colours are \"#RRGGBB\",\n"
         "\"transparent\" for 0xFF000000, and any other value with a non-zero top\n"
         "byte its number. Without PROJECT the default object is dumped.\n"
         "\n"
         "load-json turns the output back into the same block, byte for byte,\n"
         "except that strings stored in the archive's 8-bit form come back as\n"
         "wide strings (the same text).\n",
         {kOutput},
         0,
         1,
         RunDump},
        {"load-json",
         "store a project from dump's JSON",
         "Usage: pagewright load-json FILE -o PROJECT\n"
         "\n"
         "Reads JSON in the form dump prints and stores the block to PROJECT.\n"
         "Every key is required; unknown keys and values of the wrong type are\n"
         "errors that name the key. Colours may be \"#RRGGBB\", \"transparent\" or\n"
         "a number from 0 to 4294967295; m_mapBreakpointData is present exactly\n"
         "when the version is 101 or above.\n",
         {kOutput},
         1,
         1,
         RunLoadJson},
    };
}
