// lint: the audit a designer runs before publishing.

#include <QFileInfo>
#include <memory>

#include "core/XmlDocument.h"
#include "css/CssFormat.h"
#include "host/HostError.h"
#include "host/ProjectFiles.h"
#include "host/SiteTree.h"
#include "host/StoredBlock.h"
#include "host/commands/Commands.h"
#include "host/lint/ContrastFix.h"
#include "host/lint/LintSite.h"
#include "host/lint/ProjectLinter.h"
#include "platform/QtTextMeasurer.h"

namespace {

// Audits one project from the command line and can correct its colour contrast on the way.
// LintCommands hands the program one command entry whose handler, RunLint, gathers the options,
// loads the project into an object and stores that as a block of bytes. The linter reads this
// block rather than the object. With --fix the block is corrected, loaded back, stored again and
// written out first, so the report describes the corrected project. Wrong combinations of options
// leave as a UsageError before the project is opened; results go into the context's output buffers
// and its status.
const COptionSpec kSite{QStringLiteral("--site")};
const COptionSpec kBreakpoints{QStringLiteral("--breakpoints")};
const COptionSpec kPageBackground{QStringLiteral("--page-background")};
// The false marks a plain flag: the code below only asks whether it is present, while the options
// declared without it are read through Value.
const COptionSpec kJson{QStringLiteral("--json"), false};
const COptionSpec kStrict{QStringLiteral("--strict"), false};
const COptionSpec kFix{QStringLiteral("--fix"), false};
const COptionSpec kOutput{QStringLiteral("-o")};
const COptionSpec kInPlace{QStringLiteral("--in-place"), false};

// Where --fix writes: -o, or the project itself when --in-place asks for it.
QString FixOutput(const CParsedArgs& args, const QString& projectPath) {
    const bool inPlace = args.Has(kInPlace.name);
    // Tested before the pairing with -o, so a missing PROJECT gets its own message even when both
    // options are given.
    if (inPlace && projectPath.isEmpty()) {
        throw UsageError(QStringLiteral("--in-place needs a PROJECT to write over"));
    }
    // Equal means both or neither were given, and each is refused: --fix alone compares false with
    // false, --fix -o FILE --in-place compares true with true. Past this test exactly one
    // destination exists, which is why the choice below needs no third case.
    if (inPlace == args.Has(kOutput.name)) {
        throw UsageError(
            QStringLiteral("--fix writes to -o FILE, or with --in-place over PROJECT"));
    }
    const QString output = inPlace ? projectPath : args.Value(kOutput.name);
    // Both names are made absolute first, so in the folder /work the output "menu.xml" matches the
    // project "/work/menu.xml". Overwriting the project thus has to be asked for by its own
    // option.
    if (!inPlace && !projectPath.isEmpty() &&
        QFileInfo(output).absoluteFilePath() == QFileInfo(projectPath).absoluteFilePath()) {
        throw UsageError(
            QStringLiteral("-o names the project itself: add --in-place to write over it"));
    }
    return output;
}

// `what` is the option's name and only serves the message; the optional from ParseColorHex is
// empty when the text cannot be read, and that becomes a UsageError.
COLORREF ParseColor(const QString& what, const QString& text) {
    const std::optional<COLORREF> color = ParseColorHex(text);
    if (!color) {
        // Both values go into one arg call, so a "%1" typed by the user is printed as it is and
        // not taken for a placeholder.
        throw UsageError(
            QStringLiteral("%1: \"%2\" is not a colour written #RRGGBB").arg(what, text));
    }
    return *color;
}

// The order matters: option values and the site file come first, then the destination of --fix,
// then the project, so a wrong command line stops the run before anything is written.
void RunLint(const CParsedArgs& args, CCommandContext& context) {
    CLintOptions options;
    if (args.Has(kPageBackground.name)) {
        options.pageBackground = ParseColor(kPageBackground.name, args.Value(kPageBackground.name));
    }
    if (args.Has(kBreakpoints.name)) {
        // The last two arguments are the bounds for a width, from 1 to 1000000 pixels.
        options.breakpoints =
            ParseIntList(kBreakpoints.name, args.Value(kBreakpoints.name), 1, 1000000);
    }
    // The document and the site are declared out here because options keeps a bare pointer to the
    // site, which is still followed during the fixing and the final run. Declared inside the block
    // below, they would be gone by then. Without --site the pointer stays null, and the link
    // checks test for that.
    CXmlDocument document;
    std::unique_ptr<CLintSite> site;
    if (args.Has(kSite.name)) {
        document.Parse(ReadCheckedSiteFile(args.Value(kSite.name), context.err));
        site = std::make_unique<CLintSite>(CLintSite::FromDocument(document));
        options.site = site.get();
    }

    // value(0) yields an empty string when no PROJECT was given, where indexing would be out of
    // range.
    const QString projectPath = args.positional.value(0);
    // An empty folder matches no path in the linked file check, so without a PROJECT only the home
    // folder counts as a usual place for linked files.
    if (!projectPath.isEmpty()) {
        options.projectFolder = QFileInfo(projectPath).absolutePath();
    }
    // FixOutput runs only with --fix, so without this test a lone -o or --in-place would be
    // ignored silently.
    if ((args.Has(kOutput.name) || args.Has(kInPlace.name)) && !args.Has(kFix.name)) {
        throw UsageError(QStringLiteral("-o and --in-place go with --fix"));
    }
    const QString fixOutput = args.Has(kFix.name) ? FixOutput(args, projectPath) : QString();
    ExtensionPtr object = OpenProject(ModuleFor(args, context), projectPath);
    QByteArray block = StoreBlock(*object);
    CQtTextMeasurer measurer;
    if (args.Has(kFix.name)) {
        // Takes the same options and measurer as the report below, since contrast depends on the
        // page background seen through transparent colours and on the font sizes in use.
        const CContrastFixing fixing = FixContrast(block, options, measurer);
        // Through the object, so the file holds what it stores.
        LoadBlock(*object, fixing.block, fixOutput);
        // Replaces the block from before the fix; both the file and the findings below come from
        // this one.
        block = StoreBlock(*object);
        // Written before the report is made, and also when there was nothing to fix, so remaining
        // errors do not keep the file from appearing.
        WriteOutputFile(fixOutput, block);
        // Beside JSON on standard output they go to standard error.
        QByteArray& lines = args.Has(kJson.name) ? context.err : context.out;
        for (const CLintColorFix& fix : fixing.fixes) {
            // The field is the setting's name in the block, as in "fixed m_crText: #1A1A1A".
            lines +=
                QStringLiteral("fixed %1: %2\n").arg(fix.field, ColorToHex(fix.color)).toUtf8();
        }
    }
    const CStoredBlock project = ReadStoredBlock(block);
    // For contrast, normal text at 3.5:1 reaches 3 but not 4.5 and gives a warning; large text at
    // that ratio gives no finding, and at 2.5:1 either one is an error.
    const CLintReport report = CProjectLinter(project, options, measurer).Run();

    context.out += args.Has(kJson.name) ? report.ToJson() : report.ToText();
    // Reached only when the run completes, as the failures above leave by exception; --strict is
    // handed on so that warnings count too.
    context.status = report.ExitStatus(args.Has(kStrict.name));
}

}  // namespace

// An option takes part in three places that have to agree: its constant above, the usage text, and
// the list of specs near the end of the entry. The 0 and 1 after that list allow for the optional
// PROJECT.
QList<CCommand> LintCommands() {
    return {
        {"lint",
         "check a project for faults visitors would meet",
         "Usage: pagewright lint [PROJECT] [--site FILE] [--breakpoints LIST]\n"
         "                       [--page-background COLOR] [--json] [--strict]\n"
         "                       [--fix (-o FILE | --in-place)]\n"
         "\n"
         "Checks the object before it is published and prints one finding per\n"
         "line, \"SEVERITY: WHERE: MESSAGE\", then the number of errors and warnings.\n"
         "Without PROJECT the default object is checked.\n"
         "\n"
         "  contrast      text on background of every colour pair the published\n"
         "                bar shows (WCAG 2.2): below 4.5:1 a warning (3:1 for large\n"
         "                text, 24 px, or 18.66 px bold), below 3:1 an error; the\n"
         "                toggle's bars are graphics and need 3:1; each finding names\n"
         "                the nearest passing colour (same hue, lightness moved)\n"
         "  address       empty addresses, addresses left as \"http://\", \"mailto:\" or\n"
         "                \"file://\", missing linked files, linked files under /proc,\n"
         "                /sys or /dev (publishing refuses them), \"file:\" addresses\n"
         "                that do not begin with \"file://\", special links publishing\n"
         "                cannot resolve, \"javascript:\", \"data:\" and \"vbscript:\"\n"
         "                addresses as a browser reads them (\"&#106;avascript:\"),\n"
         "                which run script; with --site also unknown pages and\n"
         "                bookmarks. Warnings: a linked file not readable by others\n"
         "                (its copy is published readable by everyone) or outside the\n"
         "                home folder and the project's folder, \"file://\" inside\n"
         "                another address (it stays a web address; nothing is\n"
         "                copied), a page or web address with a character it cannot\n"
         "                hold as written (\"./Report 2.pdf\": write\n"
         "                \"./Report%202.pdf\"), and without --site a page or\n"
         "                bookmark address, which cannot be checked\n"
         "  email-scheme  an address with an \"@\" and no scheme: write it \"mailto:...\"\n"
         "  markup        markup in a group header, a drop-down link's text or the\n"
         "                mobile title (published verbatim) that runs script on the\n"
         "                published page (<script>, an on... handler, a\n"
         "                \"javascript:\" attribute), is not closed, closes nothing,\n"
         "                cannot stand inside a link or a list item, is no HTML\n"
         "                element, or an <img> without alt\n"
         "  name          a button or link with no text (markup stripped) and no\n"
         "                icon, or an empty mobile title naming the toggle: an error;\n"
         "                a button or link with only an icon: a warning\n"
         "  empty-link    buttons published as a link to \"#\" (no groups, or an\n"
         "                empty first group), groups whose addresses are all empty\n"
         "  structure     buttons with the same text, groups without links, stored\n"
         "                layouts outside 0 to 4, unknown icon names\n"
         "  value         negative paddings, margins, spacing, radii, offsets, font\n"
         "                sizes and max-height, by their Style page labels\n"
         "  breakpoint    a collapse breakpoint of 0 or less, or one wider than the\n"
         "                page's widest breakpoint\n"
         "  width         page widths at which the desktop row of buttons, measured as\n"
         "                the preview measures it, is wider than the page and wraps\n"
         "\n"
         "Address, email-scheme, markup and name findings are errors unless named\n"
         "warnings above; contrast findings as said; the others are warnings.\n"
         "\n"
         "  --site FILE              the site structure the links are checked against;\n"
         "                           a file with faults (see pagewright site) is\n"
         "                           refused with one line for each\n"
         "  --breakpoints LIST       the page's breakpoint widths in pixels, comma-\n"
         "                           separated (default: those the project has font\n"
         "                           sizes for)\n"
         "  --page-background COLOR  #RRGGBB shown through transparent backgrounds\n"
         "                           (default #FFFFFF)\n"
         "  --json                   the findings as a JSON array of objects with\n"
         "                           \"severity\", \"kind\", \"where\", \"message\" and\n"
         "                           \"place\" ({\"page\", \"button\", \"group\", \"link\"})\n"
         "  --strict                 warnings fail as well\n"
         "  --fix                    give each colour a contrast finding names its\n"
         "                           nearest passing colour, finding after finding,\n"
         "                           write the project so fixed, print one line\n"
         "                           \"fixed FIELD: #RRGGBB\" per change, then the\n"
         "                           findings of the fixed project\n"
         "  -o FILE                  with --fix: where the fixed project goes\n"
         "  --in-place               with --fix: write it over PROJECT instead\n"
         "\n"
         "Exit status: 0 without errors, 1 with an error (or, with --strict, a\n"
         "warning) or when the project cannot be read, 2 for a wrong command line.\n",
         {kSite, kBreakpoints, kPageBackground, kJson, kStrict, kFix, kOutput, kInPlace},
         0,
         1,
         RunLint},
    };
}
