// emit: one answer of the module, printed exactly as the module returns it.

#include <QStringList>
#include <climits>

#include "host/HostError.h"
#include "host/ProjectFiles.h"
#include "host/commands/Commands.h"

namespace {

// Each of the three options changes the object in RunEmit before the question is put to it.
const COptionSpec kFolders{QStringLiteral("--folders")};
// The first flag gives the option a value; the second lets it be repeated, which is why RunEmit
// walks Values() here and reads the other two once with Value().
const COptionSpec kSetUrl{QStringLiteral("--set-url"), true, true};
const COptionSpec kBreakpoint{QStringLiteral("--breakpoint")};

QByteArray Line(const QString& text) {
    return text.toUtf8() + '\n';
}

// Each item ends in a line feed, the last one too, so an empty list gives no bytes at all, while a
// list of one empty name gives a lone line feed.
QByteArray Lines(const QStringList& items) {
    QByteArray text;
    for (const QString& item : items) {
        text += Line(item);
    }
    return text;
}

// Splits WHAT at its first equals sign, so the argument may hold more of them: "real-url=a?b=c"
// asks for real-url with "a?b=c". Numbers and lists get their line feeds here; texts are only
// converted to UTF-8.
QByteArray Emit(const QString& what, const CModule& module, CPagewrightExtensionInterface& object) {
    const qsizetype eq = what.indexOf(u'=');
    const QString name = eq < 0 ? what : what.left(eq);
    const QString argument = eq < 0 ? QString() : what.mid(eq + 1);
    // A new answer that needs a value must be named here as well as below, or the next check
    // refuses it.
    const bool takesArgument = name == u"real-url" || name == u"breakpoint-css";
    // Tests for the equals sign, not for a non-empty value: "real-url=" passes with an empty
    // argument, while "html=x" and a bare "breakpoint-css" are refused. It runs before the name is
    // looked up, so an unknown name with a value is reported as taking none.
    if (takesArgument != (eq >= 0)) {
        throw UsageError(takesArgument ? QStringLiteral("%1 needs a value: %1=...").arg(name)
                                       : QStringLiteral("%1 takes no value").arg(name));
    }
    if (name == u"description") {
        return module.Description().toUtf8();
    }
    if (name == u"toolbar-text") {
        return module.ToolbarText().toUtf8();
    }
    if (name == u"version") {
        return QByteArray::number(object.GetVersion()) + '\n';
    }
    if (name == u"display-mode") {
        return QByteArray::number(object.GetDisplayMode()) + '\n';
    }
    if (name == u"url-count") {
        return QByteArray::number(object.GetURLCount()) + '\n';
    }
    if (name == u"urls") {
        QByteArray text;
        const int count = object.GetURLCount();
        for (int i = 0; i < count; ++i) {
            text += QByteArray::number(i) + '\t' + object.GetURL(i).toUtf8() + '\n';
        }
        return text;
    }
    if (name == u"real-url") {
        return module.GetRealURL(object, argument).toUtf8();
    }
    if (name == u"html") {
        return object.GetHtml(u"").toUtf8();
    }
    if (name == u"css") {
        return object.GetCSS().toUtf8();
    }
    if (name == u"breakpoint-css") {
        // The whole int range is allowed, negative numbers included; the number goes in as the
        // third argument and the others stay 0.
        const int breakpoint =
            ParseIntValue(QStringLiteral("breakpoint-css"), argument, INT_MIN, INT_MAX);
        return object.GetBreakPointCSS(0, 0, breakpoint, 0).toUtf8();
    }
    if (name == u"header") {
        return object.GetHeaderHtml().toUtf8();
    }
    if (name == u"ready") {
        return object.GetDocumentReadyScript().toUtf8();
    }
    if (name == u"resources") {
        CStringArray resources;
        object.IncludeResource(resources);
        return Lines(resources);
    }
    if (name == u"fonts") {
        CStringArray fonts;
        object.IncludeFonts(fonts);
        return Lines(fonts);
    }
    if (name == u"min-size") {
        int width = 0;
        int height = 0;
        object.GetMinimumSize(width, height);
        return QByteArray::number(width) + ' ' + QByteArray::number(height) + '\n';
    }
    // Only an unknown name without an equals sign gets this far, so what and name are the same
    // text here.
    throw UsageError(QStringLiteral("unknown answer \"%1\"").arg(what));
}

// Prepares the object, asks it once and appends the answer in a single step, so an error thrown on
// the way leaves context.out as it was.
void RunEmit(const CParsedArgs& args, CCommandContext& context) {
    const QString what = args.positional[0];
    const CModule& module = ModuleFor(args, context);
    // value(1) gives an empty string when PROJECT was left out, where indexing would run past the
    // end of the list.
    ExtensionPtr object = OpenProject(module, args.positional.value(1));
    // Presence is tested apart from the value because 0 and negative numbers are accepted
    // breakpoints, so no number could stand for "not given".
    if (args.Has(kBreakpoint.name)) {
        object->LoadBreakpointData(
            ParseIntValue(kBreakpoint.name, args.Value(kBreakpoint.name), INT_MIN, INT_MAX), 0);
    }
    if (args.Has(kFolders.name)) {
        CStringArray folders = SplitList(args.Value(kFolders.name));
        object->SetPublishFolders(folders);
    }
    // Assignments run one after another, so of two for the same index the later one is set last.
    for (const QString& assignment : args.Values(kSetUrl.name)) {
        const CUrlAssignment url = ParseUrlAssignment(kSetUrl.name, assignment);
        object->SetURL(url.index, ToWide(url.text));
    }
    context.out += Emit(what, module, *object);
}

}  // namespace

// The numbers after the options are the fewest and the most positional arguments: 1 for WHAT
// alone, 2 with PROJECT. RunEmit indexes positional[0] unchecked and so depends on the first.
QList<CCommand> EmitCommands() {
    return {
        {"emit",
         "print one answer of the module",
         "Usage: pagewright emit WHAT [PROJECT] [--folders LIST] [--set-url N=TEXT]...\n"
         "                       [--breakpoint N]\n"
         "\n"
         "Prints what the module returns, exactly: UTF-8, with its CR LF line ends\n"
         "and \"$ID$\" placeholders, nothing added. Numbers and lists are printed\n"
         "one per line. WHAT is one of:\n"
         "  description       GetDescription\n"
         "  toolbar-text      GetToolbarText\n"
         "  version           GetVersion\n"
         "  display-mode      GetDisplayMode\n"
         "  url-count         GetURLCount\n"
         "  urls              every record: its number, a tab, GetURL of it\n"
         "  real-url=ADDRESS  GetRealURL of ADDRESS\n"
         "  html              GetHtml\n"
         "  css               GetCSS\n"
         "  breakpoint-css=N  GetBreakPointCSS for breakpoint N\n"
         "  header            GetHeaderHtml\n"
         "  ready             GetDocumentReadyScript\n"
         "  resources         the names IncludeResource adds to an empty list\n"
         "  fonts             the names IncludeFonts adds to an empty list\n"
         "  min-size          GetMinimumSize: width, a space, height\n"
         "\n"
         "Before asking, in this order:\n"
         "  --breakpoint N     LoadBreakpointData(N)\n"
         "  --folders LIST     SetPublishFolders with the comma-separated \"ext|folder\"\n"
         "                     entries of LIST\n"
         "  --set-url N=TEXT   SetURL(N, TEXT); may be repeated, applied in order\n",
         {kFolders, kSetUrl, kBreakpoint},
         1,
         2,
         RunEmit},
    };
}
