#include "host/publish/SitePublisher.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QSet>
#include <algorithm>
#include <memory>
#include <vector>

#include "core/XmlDocument.h"
#include "host/BlockJson.h"
#include "host/HostError.h"
#include "host/ProjectFiles.h"
#include "host/SiteTree.h"
#include "host/loader/InstallPaths.h"
#include "host/publish/PageEmbedder.h"
#include "host/publish/PublishPage.h"
#include "host/publish/SiteAddresses.h"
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
    bool Write(const QString& place, const QByteArray& bytes) {
        const qsizetype slash = place.lastIndexOf(u'/');
        const QString folder = slash < 0 ? QString() : place.left(slash);
        if (!m_folder.WriteFile(folder, place.mid(slash + 1), bytes)) {
            Fail(place, m_folder.ErrorString());
            return false;
        }
        return true;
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

// The stored address of every link of each button: the addresses that decide
// which button leads to a page.
QList<QStringList> LinksOfButtons(const QJsonObject& root) {
    QList<QStringList> buttons;
    for (const QJsonValue& button : root[QStringLiteral("m_aButtons")].toArray()) {
        QStringList links;
        for (const QJsonValue& group : button[QStringLiteral("m_aItems")].toArray()) {
            for (const QJsonValue& link : group[QStringLiteral("m_aItems")].toArray()) {
                links.append(link[QStringLiteral("m_strURL")].toString());
            }
        }
        buttons.append(links);
    }
    return buttons;
}

// The object's block with the active mark set on the buttons the current
// page needs it on. The block goes through its JSON form, the host's one
// documented way of editing a block; each set of buttons is built once.
class CActiveBlocks {
public:
    explicit CActiveBlocks(const QByteArray& block)
        : m_block(block),
          m_root(QJsonDocument::fromJson(BlockToJson(block)).object()),
          m_aButtonLinks(LinksOfButtons(m_root)) {
        MarkLinks(m_root[QStringLiteral("m_aButtons")].toArray(), 0);
    }

    const QList<QStringList>& ButtonLinks() const { return m_aButtonLinks; }
    // Per number of the link walk, whether the record is a link: buttons
    // store their layout there and groups "PARENT", never an address.
    const QList<bool>& IsLink() const { return m_aIsLink; }

    // The block with `buttons` (indexes into the menu) marked active as well.
    const QByteArray& With(const QList<int>& buttons) {
        auto found = m_mapBlocks.constFind(buttons);
        if (found == m_mapBlocks.constEnd()) {
            found = m_mapBlocks.insert(buttons, Build(buttons));
        }
        return *found;
    }

private:
    // The walk's numbering: each record, then its children, depth first.
    // Records below a link count as links, as the walk's host treats them.
    void MarkLinks(const QJsonArray& records, int level) {
        std::vector<std::pair<QJsonArray, int>> stack{{records, level}};
        std::vector<qsizetype> next{0};
        while (!stack.empty()) {
            const auto& [items, depth] = stack.back();
            if (next.back() == items.size()) {
                stack.pop_back();
                next.pop_back();
                continue;
            }
            const QJsonArray children = items[next.back()++][QStringLiteral("m_aItems")].toArray();
            m_aIsLink.append(depth >= 2);
            if (!children.isEmpty()) {
                const int childDepth = depth + 1;
                stack.emplace_back(children, childDepth);
                next.push_back(0);
            }
        }
    }

    QByteArray Build(const QList<int>& buttons) const {
        if (buttons.isEmpty()) {
            return m_block;
        }
        QJsonObject root = m_root;
        QJsonArray menu = root[QStringLiteral("m_aButtons")].toArray();
        for (const int index : buttons) {
            QJsonObject button = menu[index].toObject();
            button[QStringLiteral("m_bActive")] = 1;
            menu[index] = button;
        }
        root[QStringLiteral("m_aButtons")] = menu;
        return JsonToBlock(QJsonDocument(root).toJson(QJsonDocument::Compact));
    }

    QByteArray m_block;
    QJsonObject m_root;
    QList<QStringList> m_aButtonLinks;
    QList<bool> m_aIsLink;
    QMap<QList<int>, QByteArray> m_mapBlocks;
};

bool IsFileAddress(const QString& address) {
    return address.startsWith(QLatin1StringView("file://"), Qt::CaseInsensitive);
}

// What one page of the site is published from: its place, the site's pages
// with this one current, and how its addresses are written.
struct CSitePageContext {
    QString place;
    const CSitePages& pages;
    const CSiteAddresses& addresses;
    const CPublishRequest& request;
};

// The published form of a stored address on the page: special links seen
// from it, and page addresses relative to its folder.
QString PageAddress(const QString& url, const CSitePageContext& page) {
    return page.addresses.FromPage(page.place, ResolveHostLink(url, &page.pages));
}

// The buttons not yet active with a link that leads to the page itself.
QList<int> ButtonsLeadingHere(const QList<QStringList>& buttonLinks, int current,
                              const CSitePageContext& page) {
    QList<int> buttons;
    for (qsizetype b = 0; b < buttonLinks.size(); ++b) {
        const QStringList& links = buttonLinks[b];
        const bool leadsHere = std::any_of(links.begin(), links.end(), [&](const QString& url) {
            return page.addresses.PageOf(ResolveHostLink(url, &page.pages)) == current;
        });
        if (leadsHere) {
            buttons.append(int(b));
        }
    }
    return buttons;
}

// Step 2 on the page's own copy. The object writes a linked file's place as
// "./sub/name" from the site's folder; a page below it needs one "../" per
// folder, so the host gives the object that address instead of the file's.
void RewriteAddresses(CPagewrightExtensionInterface& copy, const QList<bool>& isLink,
                      const CSitePageContext& page) {
    const QString up = UpToSiteFolder(page.place);
    const int count = copy.GetURLCount();
    for (int i = 0; i < count; ++i) {
        const QString url = copy.GetURL(i);
        QString published =
            isLink.value(i) ? PageAddress(url, page) : ResolveHostLink(url, &page.pages);
        if (!up.isEmpty() && page.request.realUrl && IsFileAddress(published)) {
            const QString real = page.request.realUrl(copy, published);
            if (real.startsWith(QLatin1StringView("./"))) {
                published = up + real.mid(2);
            }
        }
        if (published != url) {
            copy.SetURL(i, ToWide(published));
        }
    }
}

// Step 1, before anything is asked of the object: the publish folders and
// the default breakpoint, whose font sizes the full style sheet carries. The
// design view has painted the bar by the time a page is published; that
// painting measures the button height the style sheet uses.
void PrepareObject(CPagewrightExtensionInterface& object, const CPublishRequest& request) {
    CStringArray folderList = request.folders;
    object.SetPublishFolders(folderList);
    object.LoadBreakpointData(-1, 0);
    PaintPreview(object, request.designWidth, kDesignHeight, kDesignDpi);
}

// Step 6 and the host's own files, once for the site: what the object copies
// (and says it did), the shared files it asks for and the keyboard script,
// whose references go into `page`.
void PublishSharedFiles(CPagewrightExtensionInterface& object, const CPublishRequest& request,
                        const QString& root, CPageParts& page, CSiteWriter& writer,
                        CPublishResult& result) {
    CStringArray resources;
    object.IncludeResource(resources);
    const bool copiedAll = object.CopyFiles(ToWide(root + u'/'), u"") != FALSE;
    ReadCopyReport(request.copyFilesReport ? request.copyFilesReport(object) : std::nullopt,
                   copiedAll, result, writer);
    PublishResources(resources, request.nodeModules, request.folders, page, writer,
                     result.warnings);
    PublishKeyboardScript(request.folders, page, writer);
}

// Steps 3 to 5 on the page's copy, with every site-relative reference made
// relative to the page.
CPageParts PageParts(CPagewrightExtensionInterface& copy, const CSitePageContext& page,
                     const CSitePage& sitePage, const CPageParts& shared,
                     const QList<int>& breakpoints) {
    const QString& id = page.request.id;
    const QString up = UpToSiteFolder(page.place);
    CPageParts parts;
    parts.title = page.request.title;
    for (const QString& script : shared.scripts) {
        parts.scripts.append(up + script);
    }
    for (const QString& sheet : shared.styleSheets) {
        parts.styleSheets.append(up + sheet);
    }
    for (const QString& script : shared.lateScripts) {
        parts.lateScripts.append(up + script);
    }
    const QString ownAddress = page.place.mid(page.place.lastIndexOf(u'/') + 1);
    parts.markup = MarkCurrentPage(ReplaceId(copy.GetHtml(u""), id), ownAddress);
    parts.css = ReplaceId(copy.GetCSS(), id);
    for (const int width : breakpoints) {
        parts.breakpointCss.append({width, ReplaceId(copy.GetBreakPointCSS(0, 0, width, 0), id)});
    }
    parts.headerHtml = PrefixSources(ReplaceId(copy.GetHeaderHtml(), id), up);
    parts.readyScript = ReplaceId(copy.GetDocumentReadyScript(), id);
    parts.anchors = sitePage.bookmarks;
    return parts;
}

// What is written at `place`: our own page, or with `pagesFolder` the
// designer's page there with the bar put in. No value when the designer's
// page cannot be read; each such case is named.
std::optional<QByteArray> PageBytes(const CPageParts& parts, const QString& place,
                                    const QString& pagesFolder, CPublishResult& result) {
    if (pagesFolder.isEmpty()) {
        return AssemblePage(parts).toUtf8();
    }
    CSourcePage source = EmbedSourcePage(CPageEmbedder(parts), pagesFolder, place);
    switch (source.outcome) {
        case CSourcePage::EOutcome::Embedded:
            if (!source.warning.isEmpty()) {
                result.warnings += "pagewright: warning: " + source.warning.toUtf8() + '\n';
            }
            return std::move(source.bytes);
        case CSourcePage::EOutcome::NoMarker:
            result.unmarked.append(place);
            result.warnings += "pagewright: warning: " + source.warning.toUtf8() + '\n';
            return std::move(source.bytes);
        case CSourcePage::EOutcome::Missing:
            result.warnings += "pagewright: warning: " + source.warning.toUtf8() + '\n';
            return AssemblePage(parts).toUtf8();
        case CSourcePage::EOutcome::Unreadable:
            result.failures.append(source.warning);
            return std::nullopt;
    }
    return std::nullopt;
}

// Every page of the site at its url. The object itself is prepared once and
// writes the shared files once; each page is published from a new object
// loaded with its block, so no page sees another's addresses.
void PublishEveryPage(CPagewrightExtensionInterface& object, const CPublishRequest& request,
                      CSitePages& pages, const QString& root, CPublishResult& result) {
    if (!request.createObject) {
        throw CHostError(QStringLiteral("publishing every page needs a way to make objects"));
    }
    CStringArray folderList = request.folders;
    PrepareObject(object, request);
    CSiteWriter writer(root, result);
    CPageParts shared;
    PublishSharedFiles(object, request, root, shared, writer, result);

    CActiveBlocks blocks(StoreBlock(object));
    const CSiteAddresses addresses(pages);
    const QList<int> breakpoints = CascadeOrder(request.breakpoints);
    QSet<QString> written;
    const int total = int(pages.Pages().size());
    for (int index = 0; index < total; ++index) {
        if (request.progress && index > 0) {
            request.progress(index, total);
        }
        const CSitePage& sitePage = pages.Pages()[index];
        const QString place = addresses.PlaceOf(index);
        if (place.isEmpty()) {
            writer.Fail({}, QStringLiteral("the page \"%1\" has a url that is not a place in "
                                           "the site (\"%2\"); not published")
                                .arg(sitePage.name, sitePage.url));
            continue;
        }
        if (written.contains(place)) {
            continue;  // the first page with a url is the one published there
        }
        written.insert(place);
        pages.SetCurrent(index);
        const CSitePageContext page{place, pages, addresses, request};

        const std::shared_ptr<CPagewrightExtensionInterface> copy = request.createObject();
        LoadBlock(*copy, blocks.With(ButtonsLeadingHere(blocks.ButtonLinks(), index, page)),
                  QStringLiteral("the object's block"));
        copy->SetPublishFolders(folderList);
        copy->LoadBreakpointData(-1, 0);
        RewriteAddresses(*copy, blocks.IsLink(), page);
        const CPageParts parts = PageParts(*copy, page, sitePage, shared, breakpoints);
        std::optional<QByteArray> bytes = PageBytes(parts, place, request.pagesFolder, result);
        if (!bytes) {
            continue;
        }
        if (writer.Write(place, *bytes)) {
            result.pages.append(root + u'/' + place);
        }
    }
    if (request.progress) {
        request.progress(total, total);
    }
    result.index = result.pages.value(0);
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
    if (pages && request.everyPage) {
        PublishEveryPage(object, request, *pages, root, result);
        return result;
    }

    PrepareObject(object, request);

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
    CStringArray fonts;
    object.IncludeFonts(fonts);  // system fonts only: nothing to publish for them
    CSiteWriter writer(root, result);
    PublishSharedFiles(object, request, root, page, writer, result);
    result.index = root + QStringLiteral("/index.html");
    result.pages.append(result.index);
    writer.Write(QStringLiteral("index.html"), AssemblePage(page).toUtf8());
    return result;
}
