#include <QFileInfo>
#include <exception>

#include "host/HostError.h"
#include "host/commands/Commands.h"
#include "host/loader/ModuleLoader.h"
#include "platform/Archive.h"

const QList<CCommand>& AllCommands() {
    // Built on the first call and kept until the program ends, so the pointers FindCommand returns
    // into it stay valid. The order of the additions is the order of the help.
    static const QList<CCommand> commands = [] {
        QList<CCommand> all;
        all += ProjectCommands();
        all += EmitCommands();
        all += PublishCommands();
        all += PreviewCommands();
        all += InfoCommands();
        all += GalleryCommands();
        all += ColorCommands();
        all += EditCommands();
        all += LintCommands();
        all += PathsCommands();
        return all;
    }();
    return commands;
}

namespace {

const CCommand* FindCommand(const QString& name) {
    for (const CCommand& command : AllCommands()) {
        // The match is exact, including case.
        if (name == QLatin1StringView(command.name)) {
            return &command;
        }
    }
    return nullptr;
}

}  // namespace

QByteArray ProgramHelp() {
    QByteArray text =
        "Usage: pagewright [--module PATH] COMMAND [ARGUMENTS]\n"
        "\n"
        "Drives the Arbelon extension module (Arbelon.upgx) as the page designer\n"
        "would. PROJECT is a file holding one object block as the module stores\n"
        "it; where it is left out, a fresh object (the embedded default) is used.\n"
        "\n"
        "Commands:\n";
    for (const CCommand& command : AllCommands()) {
        // Pads names to 11 columns: "colors" gets five spaces. Longer names are not cut, so one of
        // 11 or more characters would run into its summary.
        text += "  " + QByteArray(command.name).leftJustified(11) + command.summary + '\n';
    }
    text +=
        "\n"
        "Options for every command:\n"
        "  --module PATH  the module file (default: Arbelon.upgx beside the program,\n"
        "                 or in ../lib/pagewright/modules from it when installed)\n"
        "  --help         describe the command\n"
        "\n"
        "Exit status: 0 on success, 1 when an input or output fails, 2 for a wrong\n"
        "command line.\n";
    return text;
}

namespace {

void RunCommand(const CCommand& command, const QStringList& words, CCommandContext& context) {
    // A copy, so that --module can be added for this run without changing the shared table.
    QList<COptionSpec> options = command.options;
    options.append(kModuleOption);
    const CParsedArgs args = ParseArguments(words, options);
    // Comes before the counts are checked, so --help works without the arguments the command
    // otherwise requires.
    if (args.help) {
        context.out += command.help;
        return;
    }
    const auto count = args.positional.size();
    if (count < command.minPositional) {
        throw UsageError(QStringLiteral("missing argument"));
    }
    if (count > command.maxPositional) {
        // With maxPositional as index this names the first surplus word: for a command that takes
        // none, it is word 0.
        throw UsageError(QStringLiteral("unexpected argument \"%1\"")
                             .arg(args.positional[command.maxPositional]));
    }
    command.run(args, context);
}

}  // namespace

QString ModulePathFor(const CParsedArgs& args, const CCommandContext& context) {
    // A --module after the command name beats one before it. An empty path, as from "--module=",
    // selects the default module.
    const QString path = args.Value(kModuleOption.name, context.moduleOverride);
    return path.isEmpty() ? CModule::DefaultPath() : path;
}

const CModule& ModuleFor(const CParsedArgs& args, const CCommandContext& context) {
    return CModule::Open(ModulePathFor(args, context));
}

int RunPagewright(const QStringList& args, CCommandContext& context) {
    QStringList words = args;
    const CCommand* command = nullptr;
    try {
        // Options before the command name: --module and --help.
        while (!words.isEmpty() && words.first().startsWith(u"-")) {
            const QString word = words.takeFirst();
            if (word == u"--help" || word == u"-h") {
                context.out += ProgramHelp();
                return 0;
            }
            if (word == u"--module" && !words.isEmpty()) {
                context.moduleOverride = words.takeFirst();
            } else if (word.startsWith(u"--module=")) {
                context.moduleOverride = word.mid(9);
            } else {
                throw UsageError(QStringLiteral("unknown option %1").arg(word));
            }
        }
        if (words.isEmpty()) {
            throw UsageError(QStringLiteral("no command given"));
        }
        const QString name = words.takeFirst();
        if (name == u"help") {
            const CCommand* about = words.isEmpty() ? nullptr : FindCommand(words.first());
            context.out += about ? QByteArray(about->help) : ProgramHelp();
            return 0;
        }
        command = FindCommand(name);
        if (command == nullptr) {
            throw UsageError(QStringLiteral("unknown command \"%1\"").arg(name));
        }
        RunCommand(*command, words, context);
        return context.status;
    } catch (const CHostError& e) {
        context.out.clear();
        QString line = QStringLiteral("pagewright");
        if (command != nullptr && e.ExitCode() == CHostError::kUsage) {
            line += u' ' + QLatin1StringView(command->name);
        }
        line += QStringLiteral(": ") + e.Message();
        if (e.ExitCode() == CHostError::kUsage) {
            line += command ? QStringLiteral(" (see pagewright %1 --help)")
                                  .arg(QLatin1StringView(command->name))
                            : QStringLiteral(" (see pagewright --help)");
        }
        context.err += line.toUtf8() + '\n';
        return e.ExitCode();
    } catch (const CArchiveException& e) {
        context.out.clear();
        context.err += QByteArray("pagewright: damaged data: ") + e.what() + " at byte offset " +
                       QByteArray::number(e.Offset()) + '\n';
        return CHostError::kFailure;
    } catch (const std::exception&) {
        context.out.clear();
        context.err += CurrentFailureLine().toUtf8() + '\n';
        return CHostError::kFailure;
    }
}
