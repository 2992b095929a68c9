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
#include <QXmlStreamReader>
#include <algorithm>
#include <memory>
#include <vector>

#include "core/XmlDocument.h"
#include "host/AddressReading.h"
#include "host/BlockJson.h"
#include "host/HostError.h"
#include "host/ProjectFiles.h"
#include "host/SiteTree.h"
#include "host/loader/InstallPaths.h"
#include "host/publish/PageEmbedder.h"
#include "host/publish/PagesFolderFiles.h"
#include "host/publish/PublishPage.h"
#include "host/publish/PublishPlan.h"
#include "host/publish/SiteAddresses.h"
#include "host/publish/SourcePage.h"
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
// Files are planned first and written together, once nothing the program did
// not write would be replaced unasked.
class CSiteWriter {
public:
    CSiteWriter(const QString& root, CPublishResult& result)
        : m_folder(root), m_strRoot(root), m_result(result), m_plan(m_folder, root) {
        if (!m_folder.IsOpen()) {
            throw CHostError(
                QStringLiteral("%1: cannot open the folder: %2").arg(root, m_folder.ErrorString()));
        }
    }

    // Plans `bytes` as `place` ("sub/name") in the site, read from `source`
    // when it names a file, replacing what is there as `replace` says; a
    // refusal or a failure is noted when the plan is carried out, and the
    // rest of the site goes on.
    bool Write(const QString& place, const QByteArray& bytes, const QString& source = {},
               CSafePublishFolder::EReplace replace = CSafePublishFolder::EReplace::kAsNew) {
        m_places.insert(place);
        m_plan.Add(place, bytes, source, replace);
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

    // Every place the host has written, or tried to, in this publish.
    const QSet<QString>& Places() const { return m_places; }

    void Fail(const QString& place, const QString& reason) {
        m_result.failures.append(
            (place.isEmpty() ? QString() : m_strRoot + u'/' + place + QStringLiteral(": ")) +
            reason);
    }

    CPublishPlan& Plan() { return m_plan; }

private:
    CSafePublishFolder m_folder;
    QSet<QString> m_places;
    QString m_strRoot;
    CPublishResult& m_result;
    CPublishPlan m_plan;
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
    for (const QJsonValue& button : root[kJsonButtons].toArray()) {
        QStringList links;
        for (const QJsonValue& group : button[kJsonItems].toArray()) {
            for (const QJsonValue& link : group[kJsonItems].toArray()) {
                links.append(link[kJsonUrl].toString());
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
        MarkLinks(m_root[kJsonButtons].toArray(), 0);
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
            const QJsonArray children = items[next.back()++][kJsonItems].toArray();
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
        QJsonArray menu = root[kJsonButtons].toArray();
        for (const int index : buttons) {
            QJsonObject button = menu[index].toObject();
            button[kJsonActive] = 1;
            menu[index] = button;
        }
        root[kJsonButtons] = menu;
        return JsonToBlock(QJsonDocument(root).toJson(QJsonDocument::Compact));
    }

    QByteArray m_block;
    QJsonObject m_root;
    QList<QStringList> m_aButtonLinks;
    QList<bool> m_aIsLink;
    QMap<QList<int>, QByteArray> m_mapBlocks;
};

// A generated page is named after its page of the site: the name as the
// site file means it (the reader leaves its references as written; a name
// that does not read as XML text is taken as written), or the project's
// title for a page without a name.
QString PageTitle(const CSitePage& page, const QString& projectTitle) {
    QXmlStreamReader reader(QStringLiteral("<name>") + page.name + QStringLiteral("</name>"));
    reader.readNextStartElement();
    const QString decoded = reader.readElementText();
    reader.readNext();
    const QString name = reader.isEndDocument() ? decoded : page.name;
    return name.trimmed().isEmpty() ? projectTitle : name;
}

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

// The button marked active on the page: the first in reading order with a
// link that leads to the page itself, so that the visitor is told once where
// they are. The designer's own marks stay as they are.
QList<int> FirstButtonLeadingHere(const QList<QStringList>& buttonLinks, int current,
                                  const CSitePageContext& page) {
    for (qsizetype b = 0; b < buttonLinks.size(); ++b) {
        if (page.addresses.LeadsTo(buttonLinks[b], current, page.pages)) {
            return {int(b)};
        }
    }
    return {};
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

// The files shared by the site, once: what the object copies (planned from
// a trial run), the shared files it asks for and the keyboard script, whose
// references go into `page`.
void PublishSharedFiles(CPagewrightExtensionInterface& object, const CPublishRequest& request,
                        CPageParts& page, CSiteWriter& writer, CPublishResult& result) {
    CStringArray resources;
    object.IncludeResource(resources);
    writer.Plan().AddObjectFiles(object, result.failures);
    PublishResources(resources, request.nodeModules, request.folders, page, writer,
                     result.warnings);
    PublishKeyboardScript(request.folders, page, writer);
}

// Step 6 and every file planned, unless that would replace unasked what the
// program did not write: the object writes its own files again, for real.
bool WriteSite(CPagewrightExtensionInterface& object, const CPublishRequest& request,
               const QString& root, CSiteWriter& writer, CPublishResult& result) {
    return writer.Plan().Carry(request, result, [&] {
        const bool copiedAll = object.CopyFiles(ToWide(root + u'/'), u"") != FALSE;
        ReadCopyReport(request.copyFilesReport ? request.copyFilesReport(object) : std::nullopt,
                       copiedAll, result, writer);
    });
}

// Steps 3 to 5 on the page's copy, with every site-relative reference made
// relative to the page.
CPageParts PageParts(CPagewrightExtensionInterface& copy, const CSitePageContext& page,
                     const CSitePage& sitePage, const CPageParts& shared,
                     const QList<int>& breakpoints) {
    const QString& id = page.request.id;
    const QString up = UpToSiteFolder(page.place);
    CPageParts parts;
    parts.title = PageTitle(sitePage, page.request.title);
    for (const QString& script : shared.scripts) {
        parts.scripts.append(up + script);
    }
    for (const QString& sheet : shared.styleSheets) {
        parts.styleSheets.append(up + sheet);
    }
    for (const QString& script : shared.lateScripts) {
        parts.lateScripts.append(up + script);
    }
    const QString ownAddress = AddressOfUrl(page.place.mid(page.place.lastIndexOf(u'/') + 1));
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
                      CSitePages& pages, const QString& root, CPagesFolderFiles* designerFiles,
                      CPublishResult& result) {
    if (!request.createObject) {
        throw CHostError(QStringLiteral("publishing every page needs a way to make objects"));
    }
    CStringArray folderList = request.folders;
    PrepareObject(object, request);
    CSiteWriter writer(root, result);
    CPageParts shared;
    PublishSharedFiles(object, request, shared, writer, result);

    CActiveBlocks blocks(StoreBlock(object));
    const CSiteAddresses addresses(pages);
    const QList<int> breakpoints = CascadeOrder(request.breakpoints);
    const int current = pages.Current();  // the site's own, before each page takes its turn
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
        LoadBlock(*copy, blocks.With(FirstButtonLeadingHere(blocks.ButtonLinks(), index, page)),
                  QStringLiteral("the object's block"));
        copy->SetPublishFolders(folderList);
        copy->LoadBreakpointData(-1, 0);
        RewriteAddresses(*copy, blocks.IsLink(), page);
        const CPageParts parts = PageParts(*copy, page, sitePage, shared, breakpoints);
        std::optional<QByteArray> bytes = PageBytes(parts, place, request.pagesFolder, result);
        if (!bytes) {
            // Still a page of the site: what an earlier run wrote there stays.
            writer.Plan().Keep(place);
            continue;
        }
        const QString source =
            request.pagesFolder.isEmpty() ? QString() : QDir(request.pagesFolder).filePath(place);
        const bool inPlace = designerFiles && designerFiles->InPlace();
        if (writer.Write(place, *bytes, source,
                         inPlace ? CSafePublishFolder::EReplace::kKeepOwnerAndMode
                                 : CSafePublishFolder::EReplace::kAsNew)) {
            result.pages.append(root + u'/' + place);
        }
    }
    if (designerFiles) {
        designerFiles->CopyInto(
            writer.Places(), object.GetHeaderHtml(),
            [&writer](const QString& place, const QByteArray& bytes) {
                return writer.Write(place, bytes);
            },
            result);
    }
    WriteSite(object, request, root, writer, result);
    if (request.progress) {
        request.progress(total, total);
    }
    result.index = result.pages.value(0);
    // The file the current page's url names, when it was written (by it or
    // by an earlier page with the same url).
    if (current >= 0 && !addresses.PlaceOf(current).isEmpty()) {
        const QString path = root + u'/' + addresses.PlaceOf(current);
        if (result.pages.contains(path)) {
            result.current = path;
        }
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
    // Checked before anything is written, the output folder included.
    std::optional<CPagesFolderFiles> designerFiles;
    if (pages && request.everyPage && !request.pagesFolder.isEmpty()) {
        designerFiles.emplace(request.pagesFolder, output, *pages);
        result.failures = designerFiles->Overlaps();
        if (!result.failures.isEmpty()) {
            return result;
        }
    }
    const QFileInfo rootInfo(output);
    if (rootInfo.exists() && !rootInfo.isDir()) {
        throw CHostError(QStringLiteral("%1: is a file, not a folder").arg(output));
    }
    if (!QDir().mkpath(output)) {
        throw CHostError(QStringLiteral("%1: cannot create the folder").arg(output));
    }
    const QString root = QDir(output).absolutePath();
    if (pages && request.everyPage) {
        PublishEveryPage(object, request, *pages, root, designerFiles ? &*designerFiles : nullptr,
                         result);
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
    page.title = pages && pages->Current() >= 0
                     ? PageTitle(pages->Pages()[pages->Current()], request.title)
                     : request.title;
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
    PublishSharedFiles(object, request, page, writer, result);
    writer.Write(QStringLiteral("index.html"), AssemblePage(page).toUtf8());
    if (WriteSite(object, request, root, writer, result)) {
        result.index = root + QStringLiteral("/index.html");
        result.pages.append(result.index);
    }
    return result;
}
