/*
 * Publishes one object as a web page: PublishSite drives it through a fixed series of calls,
 * collects markup, style sheets and scripts in a CPageParts, and writes the assembled index.html
 * last. When a site structure is given it is parsed twice, once by the object and once by the
 * host, which needs its own page list to resolve the special links. Missing files and folders that
 * cannot be made end the run with a CHostError, while a resource with no known file only adds a
 * warning to the result.
 */
#include "host/SitePublisher.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <memory>

#include "core/XmlDocument.h"
#include "host/HostError.h"
#include "host/InstallPaths.h"
#include "host/ProjectFiles.h"
#include "host/PublishPage.h"
#include "host/SiteTree.h"

namespace {

constexpr const char* kNodeModulesVariable = "PAGEWRIGHT_NODE_MODULES";
constexpr const char* kJQuery = "jquery-1.12.4.min.js";
constexpr const char* kFontAwesome = "fontawesome-webfont.ttf";

// Copies one file, creating the destination's parent folders. The source is tested first so that a
// missing package gives the reinstall hint instead of whatever ReadInputFile would report.
void CopyInto(const QString& source, const QString& destination) {
    if (!QFileInfo::exists(source)) {
        throw CHostError(
            QStringLiteral("%1: no such file (reinstall, run npm ci in a build, or pass "
                           "--node-modules)")
                .arg(source));
    }
    // For a destination of "/out/js/a.js" this is "/out/js". mkpath creates all missing levels and
    // also succeeds when the folder is already there.
    const QString folder = QFileInfo(destination).absolutePath();
    if (!QDir().mkpath(folder)) {
        throw CHostError(QStringLiteral("%1: cannot create the folder").arg(folder));
    }
    WriteOutputFile(destination, ReadInputFile(source));
}

// The shared files IncludeResource named: copied from node_modules and
// referenced from the page.
void PublishResources(const QStringList& resources, const QString& nodeModules, const QString& root,
                      const QStringList& folders, CPageParts& page, QByteArray& warnings) {
    for (const QString& name : resources) {
        if (name == QLatin1StringView(kJQuery)) {
            const QString sub = PublishSubFolder(folders, QStringLiteral("js"));
            // The same relative path places the file under the root and goes into the page, so the
            // two cannot drift apart. With the folder "js" it is "js/jquery-1.12.4.min.js"; with
            // no folder the file lies beside index.html.
            const QString relative = sub.isEmpty() ? name : sub + u'/' + name;
            // The package's file has another name; the copy takes the name the object asked for.
            CopyInto(nodeModules + QStringLiteral("/jquery/dist/jquery.min.js"),
                     root + u'/' + relative);
            page.scripts.append(relative);
        } else if (name == QLatin1StringView(kFontAwesome)) {
            // The style sheet finds its fonts at ../fonts/, so the package's
            // two folders keep their places side by side.
            const QString package = nodeModules + QStringLiteral("/font-awesome");
            const QString target = root + QStringLiteral("/font-awesome");
            CopyInto(package + QStringLiteral("/css/font-awesome.min.css"),
                     target + QStringLiteral("/css/font-awesome.min.css"));
            const QDir fonts(package + QStringLiteral("/fonts"));
            const QStringList files = fonts.entryList(QDir::Files, QDir::Name);
            // entryList is empty both for an empty folder and for one that does not exist, so this
            // one test covers both. Without it the style sheet would be published with no fonts to
            // load.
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
            warnings += "pagewright: warning: no file is known for the resource \"" +
                        name.toUtf8() + "\"; not published\n";
        }
    }
}

}  // namespace

// A variable that is set but empty counts as unset, and the search then starts from the program's
// own folder.
QString DefaultNodeModules() {
    const QString fromEnvironment = qEnvironmentVariable(kNodeModulesVariable);
    if (!fromEnvironment.isEmpty()) {
        return fromEnvironment;
    }
    return FindSharedFiles(QCoreApplication::applicationDirPath(),
                           QStringLiteral(ARBELON_NODE_MODULES));
}

// Widest first, each width once: {320, 768, 320} becomes {768, 320}. CSS lets the later of two
// equally specific rules win, so the narrower width prevails where both apply. The sort must come
// first because std::unique removes only neighbouring duplicates.
QList<int> CascadeOrder(QList<int> breakpoints) {
    std::sort(breakpoints.begin(), breakpoints.end(), std::greater<>());
    breakpoints.erase(std::unique(breakpoints.begin(), breakpoints.end()), breakpoints.end());
    return breakpoints;
}

CPublishResult PublishSite(CPagewrightExtensionInterface& object, const CPublishRequest& request) {
    CPublishResult result;
    std::unique_ptr<CXmlDocument> site;
    std::unique_ptr<CSitePages> pages;
    // Without a site, `pages` stays null: print, back, reload and close still resolve, but links
    // to a parent or next page keep their stored form.
    if (request.hasSite) {
        object.SetSiteStructure(ToWide(request.siteText));
        site = std::make_unique<CXmlDocument>();
        site->Parse(request.siteText);
        pages = std::make_unique<CSitePages>(CSitePages::FromDocument(*site));
    }

    const QString& output = request.output;
    const QFileInfo rootInfo(output);
    // Tested ahead of mkpath so that a file in the way gets its own message rather than a general
    // failure to create the folder.
    if (rootInfo.exists() && !rootInfo.isDir()) {
        throw CHostError(QStringLiteral("%1: is a file, not a folder").arg(output));
    }
    if (!QDir().mkpath(output)) {
        throw CHostError(QStringLiteral("%1: cannot create the folder").arg(output));
    }
    const QString root = QDir(output).absolutePath();

    // 1. Publish folders, and the page's default breakpoint, whose font sizes
    // the full style sheet carries.
    CStringArray folderList = request.folders;
    object.SetPublishFolders(folderList);
    object.LoadBreakpointData(-1, 0);
    // The design view has painted the bar by the time a page is published;
    // that painting measures the button height the style sheet uses.
    PaintPreview(object, request.designWidth, kDesignHeight, kDesignDpi);

    // 2. Every stored address, with the special links resolved.
    const int count = object.GetURLCount();
    for (int i = 0; i < count; ++i) {
        const QString url = object.GetURL(i);
        const QString resolved = ResolveHostLink(url, pages.get());
        // Only changed addresses are written back. This has to be done before GetHtml, so that
        // whatever the markup takes from the stored addresses is already resolved.
        if (resolved != url) {
            object.SetURL(i, ToWide(resolved));
        }
    }

    CPageParts page;
    page.title = request.title;
    const QString& id = request.id;
    // 3. and 4. The markup and the style sheets.
    page.markup = ReplaceId(object.GetHtml(u""), id);
    page.css = ReplaceId(object.GetCSS(), id);
    for (const int width : CascadeOrder(request.breakpoints)) {
        page.breakpointCss.append({width, ReplaceId(object.GetBreakPointCSS(0, 0, width, 0), id)});
    }
    // 5. Head scripts, the ready script, shared files and fonts.
    page.headerHtml = ReplaceId(object.GetHeaderHtml(), id);
    page.readyScript = ReplaceId(object.GetDocumentReadyScript(), id);
    CStringArray resources;
    object.IncludeResource(resources);
    CStringArray fonts;
    object.IncludeFonts(fonts);  // system fonts only: nothing to publish for them
    // 6. The object's own files.
    const QString publishFolder = root + u'/';
    object.CopyFiles(ToWide(publishFolder), u"");

    // Fills page.scripts and page.styleSheets, so it must run before AssemblePage or the page
    // would lack its references to the copied files.
    PublishResources(resources, request.nodeModules, root, request.folders, page, result.warnings);
    result.index = root + QStringLiteral("/index.html");
    WriteOutputFile(result.index, AssemblePage(page).toUtf8());
    return result;
}
