#include "host/publish/SitePublisher.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <memory>

#include "core/XmlDocument.h"
#include "host/HostError.h"
#include "host/ProjectFiles.h"
#include "host/SiteTree.h"
#include "host/loader/InstallPaths.h"
#include "host/publish/PublishPage.h"
#include "output/SafePublishFolder.h"

// The scripts the program carries are in a static library's resources, which
// the linker keeps only when something calls their initialiser.
static void LoadHostScripts() {
    Q_INIT_RESOURCE(host_scripts);
}

namespace {

constexpr const char* kNodeModulesVariable = "PAGEWRIGHT_NODE_MODULES";
constexpr const char* kJQuery = "jquery-1.12.4.min.js";
constexpr const char* kFontAwesome = "fontawesome-webfont.ttf";

constexpr QLatin1StringView kMissingSharedFile(
    "(reinstall, run npm ci in a build, or pass --node-modules)");

// Every file the host puts into the site goes through the same writer as the
// object's own: nothing planted in the publish folder leads a write out of it.
class CSiteWriter {
public:
    CSiteWriter(const QString& root, CPublishResult& result)
        : m_folder(root), m_strRoot(root), m_result(result) {
        if (!m_folder.IsOpen()) {
            throw CHostError(
                QStringLiteral("%1: cannot open the folder: %2").arg(root, m_folder.ErrorString()));
        }
    }

    // Writes `bytes` as `place` ("sub/name") in the site; a refusal or a
    // failure is noted and the rest of the site goes on.
    void Write(const QString& place, const QByteArray& bytes) {
        const qsizetype slash = place.lastIndexOf(u'/');
        const QString folder = slash < 0 ? QString() : place.left(slash);
        if (!m_folder.WriteFile(folder, place.mid(slash + 1), bytes)) {
            Fail(place, m_folder.ErrorString());
        }
    }

    // Copies the shared file `source` as `place`.
    void Copy(const QString& source, const QString& place) {
        if (!QFileInfo::exists(source)) {
            Fail(place, QStringLiteral("%1: no such file %2").arg(source, kMissingSharedFile));
            return;
        }
        try {
            Write(place, ReadInputFile(source));
        } catch (const CHostError& e) {
            Fail(place, e.Message());
        }
    }

    void Fail(const QString& place, const QString& reason) {
        m_result.failures.append(
            (place.isEmpty() ? QString() : m_strRoot + u'/' + place + QStringLiteral(": ")) +
            reason);
    }

private:
    CSafePublishFolder m_folder;
    QString m_strRoot;
    CPublishResult& m_result;
};

// The shared files IncludeResource named: copied from node_modules and
// referenced from the page.
void PublishResources(const QStringList& resources, const QString& nodeModules,
                      const QStringList& folders, CPageParts& page, CSiteWriter& site,
                      QByteArray& warnings) {
    for (const QString& name : resources) {
        if (name == QLatin1StringView(kJQuery)) {
            const QString sub = PublishSubFolder(folders, QStringLiteral("js"));
            const QString relative = sub.isEmpty() ? name : sub + u'/' + name;
            site.Copy(nodeModules + QStringLiteral("/jquery/dist/jquery.min.js"), relative);
            page.scripts.append(relative);
        } else if (name == QLatin1StringView(kFontAwesome)) {
            // The style sheet finds its fonts at ../fonts/, so the package's
            // two folders keep their places side by side.
            const QString package = nodeModules + QStringLiteral("/font-awesome");
            site.Copy(package + QStringLiteral("/css/font-awesome.min.css"),
                      QStringLiteral("font-awesome/css/font-awesome.min.css"));
            const QDir fonts(package + QStringLiteral("/fonts"));
            const QStringList files = fonts.entryList(QDir::Files, QDir::Name);
            if (files.isEmpty()) {
                site.Fail(
                    QStringLiteral("font-awesome/fonts"),
                    QStringLiteral("%1: no font files %2").arg(fonts.path(), kMissingSharedFile));
            }
            for (const QString& file : files) {
                site.Copy(fonts.filePath(file), QStringLiteral("font-awesome/fonts/") + file);
            }
            page.styleSheets.append(QStringLiteral("font-awesome/css/font-awesome.min.css"));
        } else {
            warnings += "pagewright: warning: no file is known for the resource \"" +
                        name.toUtf8() + "\"; not published\n";
        }
    }
}

// Keyboard access to the bar's panels: the host's own script, beside the
// object's scripts and loaded after them.
void PublishKeyboardScript(const QStringList& folders, CPageParts& page, CSiteWriter& site) {
    static const QLatin1StringView kName("navbar-keyboard.js");
    LoadHostScripts();
    QFile script(QStringLiteral(":/pagewright/") + kName);
    if (!script.open(QIODevice::ReadOnly)) {
        site.Fail(kName, QStringLiteral("the program carries no copy of it"));
        return;
    }
    const QString sub = PublishSubFolder(folders, QStringLiteral("js"));
    const QString relative = sub.isEmpty() ? QString(kName) : sub + u'/' + kName;
    site.Write(relative, script.readAll());
    page.lateScripts.append(relative);
}

// The object's own account of CopyFiles: the linked files it copied, and
// every file it could not write.
void ReadCopyReport(const std::optional<QString>& report, bool succeeded, CPublishResult& result,
                    CSiteWriter& site) {
    bool failureNamed = false;
    for (const QString& line : report.value_or(QString()).split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(u'\t');
        if (fields.size() != 3) {
            continue;
        }
        if (fields[0] == u"copied") {
            result.copied.append({fields[1], fields[2]});
        } else if (fields[0] == u"failed") {
            site.Fail(fields[1], fields[2]);
            failureNamed = true;
        }
    }
    if (!succeeded && !failureNamed) {
        site.Fail({}, QStringLiteral("the object could not write all of its files (it names "
                                     "none of them)"));
    }
}

}  // namespace

QString DefaultNodeModules() {
    const QString fromEnvironment = qEnvironmentVariable(kNodeModulesVariable);
    if (!fromEnvironment.isEmpty()) {
        return fromEnvironment;
    }
    return FindSharedFiles(QCoreApplication::applicationDirPath(),
                           QStringLiteral(ARBELON_NODE_MODULES));
}

QList<int> CascadeOrder(QList<int> breakpoints) {
    std::sort(breakpoints.begin(), breakpoints.end(), std::greater<>());
    breakpoints.erase(std::unique(breakpoints.begin(), breakpoints.end()), breakpoints.end());
    return breakpoints;
}

CPublishResult PublishSite(CPagewrightExtensionInterface& object, const CPublishRequest& request) {
    CPublishResult result;
    std::unique_ptr<CXmlDocument> site;
    std::unique_ptr<CSitePages> pages;
    if (request.hasSite) {
        object.SetSiteStructure(ToWide(request.siteText));
        site = std::make_unique<CXmlDocument>();
        site->Parse(request.siteText);
        pages = std::make_unique<CSitePages>(CSitePages::FromDocument(*site));
    }

    const QString& output = request.output;
    const QFileInfo rootInfo(output);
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
    // 6. The object's own files, and what it says it did with them.
    CSiteWriter writer(root, result);
    const QString publishFolder = root + u'/';
    const bool copiedAll = object.CopyFiles(ToWide(publishFolder), u"") != FALSE;
    ReadCopyReport(request.copyFilesReport ? request.copyFilesReport(object) : std::nullopt,
                   copiedAll, result, writer);

    PublishResources(resources, request.nodeModules, request.folders, page, writer,
                     result.warnings);
    PublishKeyboardScript(request.folders, page, writer);
    result.index = root + QStringLiteral("/index.html");
    writer.Write(QStringLiteral("index.html"), AssemblePage(page).toUtf8());
    return result;
}
