// publish: the publish protocol, in the order a host drives it, and a
// complete site around the bar.

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <algorithm>
#include <memory>

#include "core/XmlDocument.h"
#include "host/Commands.h"
#include "host/HostError.h"
#include "host/InstallPaths.h"
#include "host/Preview.h"
#include "host/ProjectFiles.h"
#include "host/PublishPage.h"
#include "host/SiteTree.h"

namespace {

const COptionSpec kOutput{QStringLiteral("-o")};
const COptionSpec kId{QStringLiteral("--id")};
const COptionSpec kFolders{QStringLiteral("--folders")};
const COptionSpec kBreakpoints{QStringLiteral("--breakpoints")};
const COptionSpec kSite{QStringLiteral("--site")};
const COptionSpec kWidth{QStringLiteral("--width")};
const COptionSpec kNodeModules{QStringLiteral("--node-modules")};

constexpr const char* kDefaultId = "arbelon1";
// The name the object asks for, which is also the file name the copy gets in the site. The
// package's own file is called jquery.min.js, so PublishResources renames it on the way.
constexpr const char* kJQuery = "jquery-1.12.4.min.js";
constexpr const char* kFontAwesome = "fontawesome-webfont.ttf";

// Copies one file, creating the folders above `destination` first. A missing source is tested
// before the read so that the error can say how to get the shared files. The content passes
// through memory whole, and WriteOutputFile replaces an older copy by renaming, so publishing
// twice into one folder works.
void CopyInto(const QString& source, const QString& destination) {
    if (!QFileInfo::exists(source)) {
        throw CHostError(
            QStringLiteral("%1: no such file (reinstall, run npm ci in a build, or pass "
                           "--node-modules)")
                .arg(source));
    }
    const QString folder = QFileInfo(destination).absolutePath();
    if (!QDir().mkpath(folder)) {
        throw CHostError(QStringLiteral("%1: cannot create the folder").arg(folder));
    }
    WriteOutputFile(destination, ReadInputFile(source));
}

// The shared files IncludeResource named: copied from node_modules and
// referenced from the page.
void PublishResources(const QStringList& resources, const QString& nodeModules, const QString& root,
                      const QStringList& folders, CPageParts& page, CCommandContext& context) {
    // Scripts and style sheets are appended to `page` in the order the object named them.
    for (const QString& name : resources) {
        if (name == QLatin1StringView(kJQuery)) {
            // An entry such as "js|scripts" puts the file at ROOT/scripts/jquery-1.12.4.min.js;
            // with no subfolder it lies next to index.html. The page refers to it by the same
            // relative path, so the finished folder can be moved as a whole.
            const QString sub = PublishSubFolder(folders, QStringLiteral("js"));
            const QString relative = sub.isEmpty() ? name : sub + u'/' + name;
            CopyInto(nodeModules + QStringLiteral("/jquery/dist/jquery.min.js"),
                     root + u'/' + relative);
            page.scripts.append(relative);
        } else if (name == QLatin1StringView(kFontAwesome)) {
            // The style sheet finds its fonts at ../fonts/, so the package's
            // two folders keep their places side by side.
            const QString package = nodeModules + QStringLiteral("/font-awesome");
            // The --folders entries are not consulted here: splitting css and fonts by extension
            // would break the relative font addresses inside the style sheet.
            const QString target = root + QStringLiteral("/font-awesome");
            CopyInto(package + QStringLiteral("/css/font-awesome.min.css"),
                     target + QStringLiteral("/css/font-awesome.min.css"));
            const QDir fonts(package + QStringLiteral("/fonts"));
            const QStringList files = fonts.entryList(QDir::Files, QDir::Name);
            // entryList gives an empty list for a folder that does not exist as well as for an
            // empty one, so this one test covers both.
            if (files.isEmpty()) {
                throw CHostError(QStringLiteral("%1: no font files (reinstall, run npm ci in a "
                                                "build, or pass --node-modules)")
                                     .arg(fonts.path()));
            }
            for (const QString& file : files) {
                CopyInto(fonts.filePath(file), target + QStringLiteral("/fonts/") + file);
            }
            page.styleSheets.append(QStringLiteral("font-awesome/css/font-awesome.min.css"));
        } else {
            // An unknown resource only gives a warning; the page is still written, without a
            // reference to it.
            context.err += "pagewright: warning: no file is known for the resource \"" +
                           name.toUtf8() + "\"; not published\n";
        }
    }
}

// Checks its own option values before it opens the project or touches the disk, so a usage error
// leaves the output folder as it was. index.html is written last: when an earlier step throws, a
// previous index.html is still there, though other files in the folder may already be replaced.
void RunPublish(const CParsedArgs& args, CCommandContext& context) {
    // Without PROJECT this is empty text, which OpenProject takes as the request for a fresh
    // default object.
    const QString project = args.positional.value(0);
    const QString output = args.Value(kOutput.name);
    if (output.isEmpty()) {
        throw UsageError(QStringLiteral("-o DIR is required"));
    }
    const QString id = args.Value(kId.name, QString::fromLatin1(kDefaultId));
    // The id is put in place of "$ID$" in markup, style sheets and scripts alike, so it must be a
    // name that all three accept.
    if (!IsValidId(id)) {
        throw UsageError(QStringLiteral("--id: \"%1\" is not a valid identifier (a letter, "
                                        "then letters, digits, \"-\" or \"_\")")
                             .arg(id));
    }
    const QStringList folders = SplitList(args.Value(kFolders.name));
    for (const QString& entry : folders) {
        if (!IsValidFolderEntry(entry)) {
            throw UsageError(QStringLiteral("--folders: \"%1\" is not an \"ext|folder\" entry "
                                            "with a plain folder name")
                                 .arg(entry));
        }
    }
    // Widths run from 1 to 1000000; "480,960,480" becomes 960, 480 after the two steps below.
    QList<int> breakpoints =
        ParseIntList(kBreakpoints.name, args.Value(kBreakpoints.name), 1, 1000000);
    // Widest first, because the widths become max-width queries: a window 400 pixels wide matches
    // both 960 and 480, and between equal rules CSS lets the later one win, which has to be the
    // narrower.
    std::sort(breakpoints.begin(), breakpoints.end(), std::greater<>());
    // std::unique drops only neighbouring equals, so it depends on the sort before it.
    breakpoints.erase(std::unique(breakpoints.begin(), breakpoints.end()), breakpoints.end());
    const int designWidth = args.Has(kWidth.name)
                                ? ParseIntValue(kWidth.name, args.Value(kWidth.name), 1, 16384)
                                : kDesignWidth;
    const QString nodeModules = SharedFilesFor(args);

    ExtensionPtr object = OpenProject(ModuleFor(args, context), project);
    // Declared before `pages` and therefore destroyed after it, so anything `pages` may hold of
    // the document stays valid. Both live to the end of the function because the links are
    // resolved further down; without --site `pages` stays null and ResolveHostLink is passed that
    // null.
    std::unique_ptr<CXmlDocument> site;
    std::unique_ptr<CSitePages> pages;
    if (args.Has(kSite.name)) {
        const QString siteText = DecodeSiteText(ReadInputFile(args.Value(kSite.name)));
        // The object and the parser below get the same decoded text, so the bar and the resolved
        // links rest on one site structure.
        object->SetSiteStructure(ToWide(siteText));
        site = std::make_unique<CXmlDocument>();
        site->Parse(siteText);
        pages = std::make_unique<CSitePages>(CSitePages::FromDocument(*site));
    }

    const QFileInfo rootInfo(output);
    // Tested before mkpath so that the user reads the real reason instead of a general failure to
    // create the folder.
    if (rootInfo.exists() && !rootInfo.isDir()) {
        throw CHostError(QStringLiteral("%1: is a file, not a folder").arg(output));
    }
    if (!QDir().mkpath(output)) {
        throw CHostError(QStringLiteral("%1: cannot create the folder").arg(output));
    }
    const QString root = QDir(output).absolutePath();

    // 1. Publish folders, and the page's default breakpoint, whose font sizes
    // the full style sheet carries.
    CStringArray folderList = folders;
    // The object gets its own list; `folders` stays as it was parsed for PublishResources at the
    // end.
    object->SetPublishFolders(folderList);
    object->LoadBreakpointData(-1, 0);
    // The design view has painted the bar by the time a page is published;
    // that painting measures the button height the style sheet uses.
    PaintPreview(*object, designWidth, kDesignHeight, kDesignDpi);

    // 2. Every stored address, with the special links resolved.
    const int count = object->GetURLCount();
    // This has to come before the Get calls below, so that the markup, styles and scripts are
    // generated from the resolved addresses. SetURL replaces an entry in place, so the count taken
    // before the loop still holds.
    for (int i = 0; i < count; ++i) {
        const QString url = object->GetURL(i);
        const QString resolved = ResolveHostLink(url, pages.get());
        // A link that cannot be resolved comes back unchanged and is not stored again.
        if (resolved != url) {
            object->SetURL(i, ToWide(resolved));
        }
    }

    CPageParts page;
    page.title =
        project.isEmpty() ? QStringLiteral("Arbelon") : QFileInfo(project).completeBaseName();
    // 3. and 4. The markup and the style sheets.
    page.markup = ReplaceId(object->GetHtml(u""), id);
    page.css = ReplaceId(object->GetCSS(), id);
    // The sheets are appended in the order of `breakpoints`, widest first, and that order must be
    // kept for the narrower ones to win.
    for (const int width : breakpoints) {
        page.breakpointCss.append({width, ReplaceId(object->GetBreakPointCSS(0, 0, width, 0), id)});
    }
    // 5. Head scripts, the ready script, shared files and fonts.
    page.headerHtml = ReplaceId(object->GetHeaderHtml(), id);
    page.readyScript = ReplaceId(object->GetDocumentReadyScript(), id);
    CStringArray resources;
    // The object only names its resources here; they are copied in PublishResources, after its own
    // files.
    object->IncludeResource(resources);
    CStringArray fonts;
    object->IncludeFonts(fonts);  // system fonts only: nothing to publish for them
    // 6. The object's own files.
    const QString publishFolder = root + u'/';
    object->CopyFiles(ToWide(publishFolder), u"");

    // This also fills page.scripts and page.styleSheets, so it must run before AssemblePage.
    PublishResources(resources, nodeModules, root, folders, page, context);
    const QString index = root + QStringLiteral("/index.html");
    WriteOutputFile(index, AssemblePage(page).toUtf8());
    // Reached only when everything has been written, so a printed path stands for a finished site.
    context.out += index.toUtf8() + '\n';
}

}  // namespace

// Takes the first of three sources: the option, the environment variable, then the search from the
// program's folder. The option wins even when its value is empty, while an empty variable counts
// as not set. Neither of these two is tested here; a wrong folder shows up when CopyInto misses a
// file.
QString SharedFilesFor(const CParsedArgs& args) {
    if (args.Has(kNodeModules.name)) {
        return args.Value(kNodeModules.name);
    }
    const QString fromEnvironment = qEnvironmentVariable("PAGEWRIGHT_NODE_MODULES");
    if (!fromEnvironment.isEmpty()) {
        return fromEnvironment;
    }
    // The macro must expand to a string literal, since QStringLiteral takes nothing else.
    return FindSharedFiles(QCoreApplication::applicationDirPath(),
                           QStringLiteral(ARBELON_NODE_MODULES));
}

// The option list must name each option that RunPublish and SharedFilesFor read. The help text
// repeats the defaults in words, so it has to be changed together with kDefaultId and
// kDesignWidth.
QList<CCommand> PublishCommands() {
    return {
        {"publish",
         "publish a page with the bar into a folder",
         "Usage: pagewright publish [PROJECT] -o DIR [--id ID] [--folders LIST]\n"
         "                          [--breakpoints LIST] [--site FILE] [--width W]\n"
         "                          [--node-modules DIR]\n"
         "\n"
         "Drives the publish protocol as the page designer does and writes a\n"
         "complete site into DIR: index.html with the bar, its style sheet (and\n"
         "one max-width media query per breakpoint), its scripts, the shared files\n"
         "the object asks for (jQuery, and Font Awesome when any record has an\n"
         "icon), and the files the object copies itself. Prints the path of\n"
         "index.html. Without PROJECT the default object is published.\n"
         "\n"
         "  --id ID             the identifier that replaces \"$ID$\" (default arbelon1)\n"
         "  --folders LIST      comma-separated \"ext|folder\" entries: the subfolder of\n"
         "                      DIR for files with that extension\n"
         "  --breakpoints LIST  comma-separated widths in pixels; the widest comes first\n"
         "  --site FILE         the site structure: handed to the object, and used to\n"
         "                      resolve smartlink://parent, child, next and previous\n"
         "                      from the page marked current_page=\"true\"\n"
         "  --width W           the design width the preview is painted at first, which\n"
         "                      fixes the button height (default 960)\n"
         "  --node-modules DIR  where jquery and font-awesome are found (default:\n"
         "                      $PAGEWRIGHT_NODE_MODULES, else ../share/pagewright\n"
         "                      from the program when installed, else the npm\n"
         "                      packages of the build)\n"
         "\n"
         "smartlink://print, back, reload and close become javascript:window.print(),\n"
         "history.back(), location.reload() and window.close(); special links that\n"
         "cannot be resolved stay as they are.\n",
         {kOutput, kId, kFolders, kBreakpoints, kSite, kWidth, kNodeModules},
         0,
         1,
         RunPublish},
    };
}
