// publish: the publish protocol, in the order a host drives it, and a
// complete site around the bar.

#include <QDir>
#include <QFileInfo>

#include "host/HostError.h"
#include "host/ProjectFiles.h"
#include "host/SiteTree.h"
#include "host/commands/Commands.h"
#include "host/publish/PublishPage.h"
#include "host/publish/PublishRequest.h"
#include "host/publish/SitePublisher.h"

namespace {

// Each of these is used twice: RunPublish looks its name up in the parsed arguments, and the table
// in PublishCommands lists it among the command's options. A new option needs both places, and a
// line in the help text.
const COptionSpec kOutput{QStringLiteral("-o")};
const COptionSpec kId{QStringLiteral("--id")};
const COptionSpec kFolders{QStringLiteral("--folders")};
const COptionSpec kBreakpoints{QStringLiteral("--breakpoints")};
const COptionSpec kSite{QStringLiteral("--site")};
const COptionSpec kPages{QStringLiteral("--pages")};
const COptionSpec kWidth{QStringLiteral("--width")};
const COptionSpec kNodeModules{QStringLiteral("--node-modules")};
// The options with false here are read below with Has and not with Value: being given is all they
// say.
const COptionSpec kOverwrite{QStringLiteral("--overwrite"), false};
const COptionSpec kPrune{QStringLiteral("--prune"), false};
const COptionSpec kInlineCss{QStringLiteral("--inline-css"), false};

// After the pages and the copies: the files the folder's record holds that
// were not published this time, then how many files were written.
QByteArray Summary(const CPublishResult& result, const QString& output) {
    // The order is fixed: files kept because --prune was not given, files kept because they
    // changed, files removed, and the totals last. A run that left nothing behind gives the totals
    // line alone. Each newline is added after OneLine has treated the message, so it is not part
    // of what OneLine sees.
    QByteArray text;
    for (const QString& path : result.leftOver) {
        text +=
            OneLine(QStringLiteral("no longer published: %1 (kept; --prune removes it)").arg(path))
                .toUtf8() +
            '\n';
    }
    for (const QString& path : result.leftChanged) {
        text += OneLine(QStringLiteral("no longer published: %1 (kept: changed since it was "
                                       "written)")
                            .arg(path))
                    .toUtf8() +
                '\n';
    }
    for (const QString& path : result.pruned) {
        text +=
            OneLine(QStringLiteral("removed %1: no longer published").arg(path)).toUtf8() + '\n';
    }
    text += OneLine(QStringLiteral("%1: %2 file(s) written, %3 unchanged")
                        .arg(QDir(output).absolutePath())
                        .arg(result.written)
                        .arg(result.unchanged))
                .toUtf8() +
            '\n';
    return text;
}

// Works in three stages: the arguments become a CPublishInputs, the opened project and the inputs
// become a request, and the result of PublishSite is reported. The checks of the options come
// before OpenProject and PublishSite, so a usage error is thrown while no project is open and
// nothing has been published. What is published goes to context.out, and warnings, conflicts and
// failures to context.err.
void RunPublish(const CParsedArgs& args, CCommandContext& context) {
    CPublishInputs inputs;
    // Without a PROJECT argument value(0) gives empty text instead of reading past the end of the
    // list; the help promises the default object for that case.
    inputs.project = args.positional.value(0);
    inputs.output = args.Value(kOutput.name);
    // An -o given with empty text ends here too, just like a missing one.
    if (inputs.output.isEmpty()) {
        throw UsageError(QStringLiteral("-o DIR is required"));
    }
    // The default goes through the same check as an id from the command line. The check matters
    // because ReplaceId puts the id into text as it is, without escaping.
    inputs.id = args.Value(kId.name, QString::fromLatin1(kDefaultPublishId));
    if (!IsValidId(inputs.id)) {
        throw UsageError(QStringLiteral("--id: \"%1\" is not a valid identifier (a letter, "
                                        "then letters, digits, \"-\" or \"_\")")
                             .arg(inputs.id));
    }
    // The first bad entry stops the command. "css|styles" passes, while "css|a/b" and "css|.." do
    // not, since the folder has to be a single plain name.
    inputs.folders = SplitList(args.Value(kFolders.name));
    for (const QString& entry : inputs.folders) {
        if (!IsValidFolderEntry(entry)) {
            throw UsageError(QStringLiteral("--folders: \"%1\" is not an \"ext|folder\" entry "
                                            "with a plain folder name")
                                 .arg(entry));
        }
    }
    // Without the option inputs.breakpoints is left untouched, which stands for the widths the
    // project has font sizes for, as the help says. Widths are limited to 1 to 1000000.
    if (args.Has(kBreakpoints.name)) {
        inputs.breakpoints =
            ParseIntList(kBreakpoints.name, args.Value(kBreakpoints.name), 1, 1000000);
    }
    // The two numbers are the limits of the option, so --width 16384 is the widest design
    // accepted; without the option the width is kDesignWidth.
    inputs.designWidth = args.Has(kWidth.name)
                             ? ParseIntValue(kWidth.name, args.Value(kWidth.name), 1, 16384)
                             : kDesignWidth;
    inputs.nodeModules = SharedFilesFor(args);
    // The pages of SRC are looked up by the urls of the site structure, so a pages folder without
    // a site has nothing to name its pages. The check asks whether --site was given, not what the
    // file holds.
    if (args.Has(kPages.name)) {
        if (!args.Has(kSite.name)) {
            throw UsageError(QStringLiteral("--pages needs --site: the pages are the site's"));
        }
        inputs.pagesFolder = args.Value(kPages.name);
    }
    inputs.inlineCss = args.Has(kInlineCss.name);

    const CModule& module = ModuleFor(args, context);
    // The object has to live until the end of the function: its stored block goes into the
    // request, and PublishSite then drives the same object.
    ExtensionPtr object = OpenProject(module, inputs.project);
    if (args.Has(kSite.name)) {
        // This has to come before BuildPublishRequest, which takes the site's text from the
        // inputs. ReadCheckedSiteFile is handed context.err, so what it adds there stands ahead of
        // the warnings of publishing.
        inputs.siteText = ReadCheckedSiteFile(args.Value(kSite.name), context.err);
    }
    // From here on the inputs are no longer looked at; what remains to be set, replace and prune,
    // goes straight into the request.
    CPublishRequest request = BuildPublishRequest(inputs, StoreBlock(*object));
    if (args.Has(kOverwrite.name)) {
        // The answer is yes whatever files the list names. Without --overwrite no answer is set
        // here, and files in the way come back in result.conflicts.
        request.replace = [](const QStringList&) { return true; };
    }
    request.prune = args.Has(kPrune.name);
    CLoadedModule seam(module);
    const CPublishResult result = PublishSite(*object, request, seam);
    // Added before the conflicts are looked at, so that the warnings are shown even when nothing
    // was written.
    context.err += result.warnings;
    // A conflict ends the report here: each file in the way is named, then one line gives their
    // number and the ways out. The return keeps the pages, copies and totals off context.out,
    // where they would tell of a publish that did not take place.
    if (!result.conflicts.isEmpty()) {
        for (const QString& conflict : result.conflicts) {
            context.err += "pagewright: error: " + OneLine(conflict).toUtf8() + "; not replaced\n";
        }
        context.err += OneLine(QStringLiteral("pagewright: nothing was written: %1 file(s) in "
                                              "the way (--site FILE --pages SRC puts the bar "
                                              "into pages of your own; --overwrite replaces "
                                              "them)")
                                   .arg(result.conflicts.size()))
                           .toUtf8() +
                       '\n';
        context.status = CHostError::kFailure;
        return;
    }
    // The order on context.out is the one the help describes: the pages, then the copies, then the
    // summary. Anything that reads this output may count on it, so change the help along with it.
    for (const QString& page : result.pages) {
        context.out += OneLine(page).toUtf8() + '\n';
    }
    // The two lists are joined for this loop: first the files that links of the bar point to, then
    // those brought along from the pages folder.
    for (const CPublishedCopy& copy : result.copied + result.fromPages) {
        // Both texts go into one arg call, which fills the places in a single pass. With two
        // chained calls a source named "a%2.png" would have its own "%2" replaced by the place.
        context.out +=
            OneLine(QStringLiteral("copied %1 to %2").arg(copy.source, copy.place)).toUtf8() + '\n';
    }
    context.out += Summary(result, request.output);
    // Failures do not undo the rest: the pages and copies that succeeded are already reported
    // above, and each failure adds its own line before the status is set.
    for (const QString& failure : result.failures) {
        context.err += "pagewright: error: " + OneLine(failure).toUtf8() + '\n';
    }
    if (!result.failures.isEmpty()) {
        context.status = CHostError::kFailure;
    }
}

}  // namespace

// Asks whether the option was given, not whether it has text, so an empty --node-modules is passed
// on as empty and does not fall back to the default.
QString SharedFilesFor(const CParsedArgs& args) {
    return args.Has(kNodeModules.name) ? args.Value(kNodeModules.name) : DefaultNodeModules();
}

// The help is plain text that repeats what the code decides: the defaults arbelon1 and 960 stand
// for kDefaultPublishId and kDesignWidth, and the exit status and the order of the output are
// described too. None of it follows by itself when the code changes. The option list near the end
// has to hold every COptionSpec that RunPublish asks for.
QList<CCommand> PublishCommands() {
    return {
        {"publish",
         "publish a page, or every page of a site, with the bar into a folder",
         "Usage: pagewright publish [PROJECT] -o DIR [--id ID] [--folders LIST]\n"
         "                          [--breakpoints LIST] [--site FILE [--pages SRC]]\n"
         "                          [--width W] [--node-modules DIR] [--overwrite]\n"
         "                          [--prune]\n"
         "\n"
         "Drives the publish protocol as the page designer does and writes a\n"
         "complete site into DIR: index.html with the bar, its style sheet (and\n"
         "one max-width media query per breakpoint), its scripts, the shared files\n"
         "the object asks for (jQuery, and Font Awesome when any record has an\n"
         "icon), and the files the object copies itself. Prints the path of\n"
         "index.html (with --site, of each page), then \"copied SOURCE to PLACE\"\n"
         "for each file a link of the bar points to (only addresses that begin\n"
         "with \"file://\"; files under /proc, /sys and /dev are refused), and last\n"
         "\"DIR: N file(s) written, M unchanged\".\n"
         "\n"
         "DIR keeps a record, .pagewright-published, of each file written there and\n"
         "a SHA-256 hash of its bytes. Before anything is written, every file in the\n"
         "way is checked: one the record does not hold (a page of your own), or one\n"
         "changed since it was written, is named on standard error and nothing is\n"
         "written (exit status 1), unless it holds the bytes to be written already.\n"
         "A file that holds its bytes already is left as it is (its time too). Files\n"
         "the record holds that are no longer published are named and kept.\n"
         "\n"
         "Nothing is written through a symbolic link inside DIR. Each file that\n"
         "is refused or cannot be written is named in one line on standard error;\n"
         "the rest of the site is written, and the exit status is 1. Without\n"
         "PROJECT the default object is published.\n"
         "\n"
         "  --id ID             the identifier that replaces \"$ID$\" (default arbelon1)\n"
         "  --folders LIST      comma-separated \"ext|folder\" entries: the subfolder of\n"
         "                      DIR for files with that extension\n"
         "  --breakpoints LIST  comma-separated widths in pixels; the widest comes first\n"
         "                      (default: those the project has font sizes for)\n"
         "  --site FILE         the site structure: every page of it is published at its\n"
         "                      url (folders made as needed) instead of index.html, each\n"
         "                      with the bar, its links to pages of the site relative to\n"
         "                      the page's folder, smartlink://parent, child, next and\n"
         "                      previous seen from that page, the first button that\n"
         "                      leads to the page marked active and its first link\n"
         "                      there aria-current; the shared files are written once,\n"
         "                      the bar's style sheet too (ID.css, linked from each\n"
         "                      page)\n"
         "  --pages SRC         with --site: take each page from SRC (at the same url)\n"
         "                      and put the bar in where it holds <!-- arbelon --> (or\n"
         "                      between the marks an earlier run left), the style sheet\n"
         "                      at the end of its head and the scripts before </body>;\n"
         "                      the rest stays byte for byte. A page without the marker\n"
         "                      is copied as it is, a missing one published as our own,\n"
         "                      each with a warning; with two markers the bar goes at\n"
         "                      the first and the page is named. A marker where the bar\n"
         "                      cannot show (in a template, select, datalist, script,\n"
         "                      style, textarea, title or noscript) or in a page not in\n"
         "                      UTF-8 is an error naming the line; that page is not\n"
         "                      written. Pages are read without following links or\n"
         "                      waiting on FIFOs, never from /proc, /sys or /dev; the\n"
         "                      other files of SRC are copied to the same places. SRC\n"
         "                      and DIR inside each other may not overlap; SRC equal to\n"
         "                      DIR replaces each page in place, keeping its owner and\n"
         "                      mode\n"
         "  --inline-css        with --site: the bar's style sheet inside every page\n"
         "                      instead of in ID.css\n"
         "  --width W           the design width the preview is painted at first, which\n"
         "                      fixes the button height (default 960)\n"
         "  --node-modules DIR  where jquery and font-awesome are found (default:\n"
         "                      $PAGEWRIGHT_NODE_MODULES, else ../share/pagewright\n"
         "                      from the program when installed, else the npm\n"
         "                      packages of the build)\n"
         "  --overwrite         replace the files in the way all the same\n"
         "  --prune             remove the files no longer published that are\n"
         "                      unchanged since they were written\n"
         "\n"
         "smartlink://print, back, reload and close become javascript:window.print(),\n"
         "history.back(), location.reload() and window.close(); special links that\n"
         "cannot be resolved stay as they are.\n",
         {kOutput, kId, kFolders, kBreakpoints, kSite, kPages, kWidth, kNodeModules, kOverwrite,
          kPrune, kInlineCss},
         0,
         1,
         RunPublish},
    };
}
