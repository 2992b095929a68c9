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
#include <QThread>
#include <QXmlStreamReader>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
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
#include "host/publish/PublishRecord.h"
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
constexpr const char* kThreadsVariable = "PAGEWRIGHT_PUBLISH_THREADS";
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
               CSafePublishFolder::EReplace replace = CSafePublishFolder::EReplace::kAsNew,
               const QByteArray& hash = {}) {
        m_places.insert(place);
        m_plan.Add(place, bytes, source, replace, hash);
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
    // Pages built at once share the blocks made so far; one is made outside
    // the lock, so that pages needing others need not wait for it.
    QByteArray With(const QList<int>& buttons) {
        {
            const std::lock_guard lock(m_mutex);
            const auto found = m_mapBlocks.constFind(buttons);
            if (found != m_mapBlocks.constEnd()) {
                return *found;
            }
        }
        const QByteArray built = Build(buttons);
        const std::lock_guard lock(m_mutex);
        return *m_mapBlocks.insert(buttons, built);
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
    std::mutex m_mutex;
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

// The place a publish without a site writes the object to.
const QString& LonePlace() {
    static const QString kPlace = QStringLiteral("index.html");
    return kPlace;
}

// What every page is published with. Without a site there is one page, the
// object itself, at index.html; with one, each page is a new object loaded
// with the object's block, so no page sees another's addresses.
struct CSiteContext {
    const CPublishRequest& request;
    CExtensionModule& module;
    CPagewrightExtensionInterface& object;
    const CSitePages* pages;  // null without a site
    const CSiteAddresses* addresses;
    CActiveBlocks* blocks;
    CPageParts shared;  // the shared files' references, from the site's folder
    QList<int> breakpoints;
    QString root;
    bool inPlace = false;  // the pages folder is the output folder
};

// One page to publish: a place in the site, or why the page has none.
struct CPageJob {
    int index = -1;  // in the site's pages; -1 without a site
    QString place;
    QString failure;
};

// What one page comes to, before anything is written.
struct CBuiltPage {
    std::optional<QByteArray> bytes;  // none: the designer's page could not be read
    QByteArray hash;                  // the record's hash of the bytes
    QByteArray warnings;
    QStringList failures;
    bool unmarked = false;
};

// What one page of the site is published from: its place, the site's pages
// with this one current, and how its addresses are written.
struct CSitePageContext {
    QString place;
    const CSitePages* pages;  // null without a site
    const CSiteContext& site;
};

// The published form of a stored address on the page: special links seen
// from it, and page addresses relative to its folder.
QString PageAddress(const QString& url, const CSitePageContext& page) {
    return page.site.addresses->FromPage(page.place, ResolveHostLink(url, page.pages));
}

// The button marked active on the page: the first in reading order with a
// link that leads to the page itself, so that the visitor is told once where
// they are. The designer's own marks stay as they are.
QList<int> FirstButtonLeadingHere(const QList<QStringList>& buttonLinks, int current,
                                  const CSitePageContext& page) {
    for (qsizetype b = 0; b < buttonLinks.size(); ++b) {
        if (page.site.addresses->LeadsTo(buttonLinks[b], current, *page.pages)) {
            return {int(b)};
        }
    }
    return {};
}

// Every stored address in its published form. The object writes a linked
// file's place as "./sub/name" from the site's folder; a page below it needs
// one "../" per folder, so the host gives the object that address instead.
void RewriteAddresses(CPagewrightExtensionInterface& copy, const CSitePageContext& page) {
    const QString up = UpToSiteFolder(page.place);
    const int count = copy.GetURLCount();
    for (int i = 0; i < count; ++i) {
        const QString url = copy.GetURL(i);
        const bool isLink = page.pages && page.site.blocks->IsLink().value(i);
        QString published = isLink ? PageAddress(url, page) : ResolveHostLink(url, page.pages);
        if (!up.isEmpty() && IsFileAddress(published)) {
            const QString real = page.site.module.RealUrl(copy, published);
            if (real.startsWith(QLatin1StringView("./"))) {
                published = up + real.mid(2);
            }
        }
        if (published != url) {
            copy.SetURL(i, ToWide(published));
        }
    }
}

// The publish folders and the default breakpoint, whose font sizes the full
// style sheet carries. The design view has painted the bar by the time a
// page is published; that painting measures the button height the style
// sheet uses.
void PrepareObject(CPagewrightExtensionInterface& object, const CPublishRequest& request) {
    CStringArray folderList = request.folders;
    object.SetPublishFolders(folderList);
    object.LoadBreakpointData(-1, 0);
    PaintPreview(object, request.designWidth, kDesignHeight, kDesignDpi);
}

// The bar's style sheet and its media queries for the breakpoints, the same
// on every page of a site: once as a file that each page links to, so a
// visitor's browser loads it once.
void PublishStyleSheet(CPagewrightExtensionInterface& object, const CPublishRequest& request,
                       const QList<int>& breakpoints, CPageParts& page, CSiteWriter& writer) {
    CPageParts rules;
    rules.css = ReplaceId(object.GetCSS(), request.id);
    for (const int width : breakpoints) {
        rules.breakpointCss.append(
            {width, ReplaceId(object.GetBreakPointCSS(0, 0, width, 0), request.id)});
    }
    const QString name = request.id + QStringLiteral(".css");
    const QString sub = PublishSubFolder(request.folders, QStringLiteral("css"));
    page.sheet = sub.isEmpty() ? name : sub + u'/' + name;
    writer.Write(page.sheet, StyleSheetFile(rules).toUtf8());
}

// The files shared by the site, once: what the object copies (planned from
// a trial run), the shared files it asks for, the keyboard script and, for
// a site, the style sheet, whose references go into `page`.
void PublishSharedFiles(CPagewrightExtensionInterface& object, const CPublishRequest& request,
                        const QList<int>& breakpoints, CPageParts& page, CSiteWriter& writer,
                        CPublishResult& result) {
    CStringArray resources;
    object.IncludeResource(resources);
    CStringArray fonts;
    object.IncludeFonts(fonts);  // system fonts only: nothing to publish for them
    writer.Plan().AddObjectFiles(object, result.failures);
    PublishResources(resources, request.nodeModules, request.folders, page, writer,
                     result.warnings);
    PublishKeyboardScript(request.folders, page, writer);
    if (request.hasSite && !request.inlineCss) {
        PublishStyleSheet(object, request, breakpoints, page, writer);
    }
}

// Every file planned, unless that would replace unasked what the program did
// not write: the object writes its own files again, for real.
bool WriteSite(const CSiteContext& site, CSiteWriter& writer, CPublishResult& result) {
    return writer.Plan().Carry(site.request, result, [&] {
        const bool copiedAll = site.object.CopyFiles(ToWide(site.root + u'/'), u"") != FALSE;
        ReadCopyReport(site.module.CopyFilesReport(site.object), copiedAll, result, writer);
    });
}

// The bar's parts on the page's object, with every site-relative reference
// made relative to the page.
CPageParts PageParts(CPagewrightExtensionInterface& copy, const CSitePageContext& page,
                     const CSitePage* sitePage) {
    const CPublishRequest& request = page.site.request;
    const QString& id = request.id;
    const QString up = UpToSiteFolder(page.place);
    CPageParts parts;
    parts.title = sitePage ? PageTitle(*sitePage, request.title) : request.title;
    for (const QString& script : page.site.shared.scripts) {
        parts.scripts.append(up + script);
    }
    for (const QString& sheet : page.site.shared.styleSheets) {
        parts.styleSheets.append(up + sheet);
    }
    for (const QString& script : page.site.shared.lateScripts) {
        parts.lateScripts.append(up + script);
    }
    parts.markup = ReplaceId(copy.GetHtml(u""), id);
    if (sitePage) {
        const QString own = AddressOfUrl(page.place.mid(page.place.lastIndexOf(u'/') + 1));
        parts.markup = MarkCurrentPage(parts.markup, own);
        parts.anchors = sitePage->bookmarks;
    }
    if (!page.site.shared.sheet.isEmpty()) {
        parts.sheet = up + page.site.shared.sheet;
    } else {
        parts.css = ReplaceId(copy.GetCSS(), id);
        for (const int width : page.site.breakpoints) {
            parts.breakpointCss.append(
                {width, ReplaceId(copy.GetBreakPointCSS(0, 0, width, 0), id)});
        }
    }
    parts.headerHtml = PrefixSources(ReplaceId(copy.GetHeaderHtml(), id), up);
    parts.readyScript = ReplaceId(copy.GetDocumentReadyScript(), id);
    return parts;
}

// What is written at the page's place: our own page, or with a pages folder
// the designer's page there with the bar put in. No bytes when the
// designer's page cannot be read; each such case is named.
void PageBytes(const CPageParts& parts, const QString& place, const QString& pagesFolder,
               CBuiltPage& built) {
    if (pagesFolder.isEmpty()) {
        built.bytes = AssemblePage(parts).toUtf8();
        return;
    }
    CSourcePage source = EmbedSourcePage(CPageEmbedder(parts), pagesFolder, place);
    const QByteArray warning = "pagewright: warning: " + source.warning.toUtf8() + '\n';
    switch (source.outcome) {
        case CSourcePage::EOutcome::Embedded:
            if (!source.warning.isEmpty()) {
                built.warnings += warning;
            }
            built.bytes = std::move(source.bytes);
            return;
        case CSourcePage::EOutcome::NoMarker:
            built.unmarked = true;
            built.warnings += warning;
            built.bytes = std::move(source.bytes);
            return;
        case CSourcePage::EOutcome::Missing:
            built.warnings += warning;
            built.bytes = AssemblePage(parts).toUtf8();
            return;
        case CSourcePage::EOutcome::Unreadable:
            built.failures.append(source.warning);
            return;
    }
}

// The page `job` names, built from its own object.
CBuiltPage BuildPage(const CSiteContext& site, const CPageJob& job) {
    CBuiltPage built;
    if (!site.pages) {
        const CSitePageContext page{job.place, nullptr, site};
        RewriteAddresses(site.object, page);
        PageBytes(PageParts(site.object, page, nullptr), job.place, {}, built);
        return built;
    }
    CSitePages pages = *site.pages;  // shares the list; only the current page is its own
    pages.SetCurrent(job.index);
    const CSitePageContext page{job.place, &pages, site};
    const ObjectPtr copy = site.module.Create();
    LoadBlock(
        *copy,
        site.blocks->With(FirstButtonLeadingHere(site.blocks->ButtonLinks(), job.index, page)),
        QStringLiteral("the object's block"));
    CStringArray folderList = site.request.folders;
    copy->SetPublishFolders(folderList);
    copy->LoadBreakpointData(-1, 0);
    RewriteAddresses(*copy, page);
    PageBytes(PageParts(*copy, page, &pages.Pages()[job.index]), job.place,
              site.request.pagesFolder, built);
    if (built.bytes) {
        built.hash = CPublishRecord::Hash(*built.bytes);  // here, beside the other pages
    }
    return built;
}

// The pages to publish, in site order: the first page with a url is the one
// published there; a url that is no place in the site is named.
std::vector<CPageJob> PageJobs(const CSitePages* pages, const CSiteAddresses* addresses) {
    if (!pages) {
        return {CPageJob{-1, LonePlace(), {}}};
    }
    std::vector<CPageJob> jobs;
    QSet<QString> taken;
    for (int index = 0; index < int(pages->Pages().size()); ++index) {
        const CSitePage& sitePage = pages->Pages()[index];
        const QString place = addresses->PlaceOf(index);
        if (place.isEmpty()) {
            jobs.push_back({index,
                            {},
                            QStringLiteral("the page \"%1\" has a url that is not a place in "
                                           "the site (\"%2\"); not published")
                                .arg(sitePage.name, sitePage.url)});
        } else if (!taken.contains(place)) {
            taken.insert(place);
            jobs.push_back({index, place, {}});
        }
    }
    return jobs;
}

// A built page into the plan and the result, as if built here and now.
void AddPage(const CSiteContext& site, const CPageJob& job, CBuiltPage built, CSiteWriter& writer,
             CPublishResult& result) {
    result.warnings += built.warnings;
    result.failures += built.failures;
    if (built.unmarked) {
        result.unmarked.append(job.place);
    }
    if (!built.bytes) {
        // Still a page of the site: what an earlier run wrote there stays.
        writer.Plan().Keep(job.place);
        return;
    }
    const QString& pagesFolder = site.request.pagesFolder;
    const QString source =
        pagesFolder.isEmpty() ? QString() : QDir(pagesFolder).filePath(job.place);
    writer.Write(job.place, *built.bytes, source,
                 site.inPlace ? CSafePublishFolder::EReplace::kKeepOwnerAndMode
                              : CSafePublishFolder::EReplace::kAsNew,
                 built.hash);
    result.pages.append(site.root + u'/' + job.place);
}

// How many pages are built at once: the request's number, else the
// PAGEWRIGHT_PUBLISH_THREADS variable's, else one per core.
int PageThreads(const CPublishRequest& request) {
    if (request.threads > 0) {
        return request.threads;
    }
    bool set = false;
    const int fromEnvironment = qEnvironmentVariableIntValue(kThreadsVariable, &set);
    return set && fromEnvironment > 0 ? fromEnvironment : std::max(1, QThread::idealThreadCount());
}

// Pages built by worker threads, each from its own object, and handed over
// in site order: each worker takes the next page not yet taken.
class CPageBuilders {
public:
    CPageBuilders(const CSiteContext& site, const std::vector<CPageJob>& jobs, int threads)
        : m_site(site), m_jobs(jobs), m_built(jobs.size()) {
        const int count = std::min<int>(threads, int(jobs.size()));
        for (int t = 0; t < count; ++t) {
            m_threads.emplace_back([this] { Work(); });
        }
    }
    ~CPageBuilders() {
        m_next = m_jobs.size();  // nothing more is taken
        for (std::thread& thread : m_threads) {
            thread.join();
        }
    }

    // Page `index` once built; rethrows what building it threw.
    CBuiltPage Take(size_t index) {
        std::unique_lock lock(m_mutex);
        m_ready.wait(lock, [&] { return m_built[index].done; });
        CBuilt built = std::move(m_built[index]);
        lock.unlock();
        if (built.error) {
            std::rethrow_exception(built.error);
        }
        return std::move(built.page);
    }

private:
    struct CBuilt {
        bool done = false;
        CBuiltPage page;
        std::exception_ptr error;
    };

    void Work() {
        for (size_t index = m_next++; index < m_jobs.size(); index = m_next++) {
            CBuilt built;
            if (m_jobs[index].failure.isEmpty()) {
                try {
                    built.page = BuildPage(m_site, m_jobs[index]);
                } catch (...) {
                    built.error = std::current_exception();
                }
            }
            built.done = true;
            const std::lock_guard lock(m_mutex);
            m_built[index] = std::move(built);
            m_ready.notify_all();
        }
    }

    const CSiteContext& m_site;
    const std::vector<CPageJob>& m_jobs;
    std::vector<CBuilt> m_built;
    std::atomic<size_t> m_next = 0;
    std::mutex m_mutex;
    std::condition_variable m_ready;
    std::vector<std::thread> m_threads;
};

// Every page, each told to `progress` as the one before it is done. Pages
// are built at once and added in site order, so the site, the lines and the
// failures are those of one page after another.
void PublishPages(const CSiteContext& site, CSiteWriter& writer, CPublishResult& result) {
    const std::vector<CPageJob> jobs = PageJobs(site.pages, site.addresses);
    const int total = site.pages ? int(site.pages->Pages().size()) : 1;
    const int threads = site.pages ? PageThreads(site.request) : 1;
    std::optional<CPageBuilders> builders;
    if (threads > 1) {
        builders.emplace(site, jobs, threads);
    }
    for (size_t index = 0; index < jobs.size(); ++index) {
        const CPageJob& job = jobs[index];
        if (site.request.progress && job.index > 0) {
            site.request.progress(job.index, total);
        }
        if (!job.failure.isEmpty()) {
            writer.Fail({}, job.failure);
            continue;
        }
        AddPage(site, job, builders ? builders->Take(index) : BuildPage(site, job), writer, result);
    }
}

// The page a preview shows: the file the site's current page's url names,
// when it was written (by it or by an earlier page with the same url).
QString CurrentPage(const CSiteContext& site, int current, const CPublishResult& result) {
    if (!site.pages || current < 0 || site.addresses->PlaceOf(current).isEmpty()) {
        return {};
    }
    const QString path = site.root + u'/' + site.addresses->PlaceOf(current);
    return result.pages.contains(path) ? path : QString();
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

CPublishResult PublishSite(CPagewrightExtensionInterface& object, const CPublishRequest& request,
                           CExtensionModule& module) {
    CPublishResult result;
    // 1. The site read.
    std::unique_ptr<CXmlDocument> document;
    std::optional<CSitePages> pages;
    if (request.hasSite) {
        object.SetSiteStructure(ToWide(request.siteText));
        document = std::make_unique<CXmlDocument>();
        document->Parse(request.siteText);
        pages = CSitePages::FromDocument(*document);
    }

    // 2. The pages folder and the output folder checked, before anything is
    // written.
    const QString& output = request.output;
    std::optional<CPagesFolderFiles> designerFiles;
    if (pages && !request.pagesFolder.isEmpty()) {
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

    // 3. The object prepared.
    PrepareObject(object, request);
    std::optional<CSiteAddresses> addresses;
    std::optional<CActiveBlocks> blocks;
    if (pages) {
        addresses.emplace(*pages);
        blocks.emplace(StoreBlock(object));
    }
    CSiteContext site{request,
                      module,
                      object,
                      pages ? &*pages : nullptr,
                      addresses ? &*addresses : nullptr,
                      blocks ? &*blocks : nullptr,
                      {},
                      CascadeOrder(request.breakpoints),
                      QDir(output).absolutePath(),
                      designerFiles && designerFiles->InPlace()};

    // 4. The shared files planned.
    CSiteWriter writer(site.root, result);
    PublishSharedFiles(object, request, site.breakpoints, site.shared, writer, result);

    // 5. Every page built and planned, in site order.
    PublishPages(site, writer, result);

    // 6. The pages folder's other files planned.
    if (designerFiles) {
        designerFiles->CopyInto(
            writer.Places(), object.GetHeaderHtml(),
            [&writer](const QString& place, const QByteArray& bytes) {
                return writer.Write(place, bytes);
            },
            result);
    }

    // 7. Everything written at once, unless a file is in the way.
    const int current = pages ? pages->Current() : -1;
    if (WriteSite(site, writer, result) && !pages) {
        // The lone page is what the publish is about: named even when its
        // write was refused, beside the failure that says why.
        result.pages = {site.root + u'/' + LonePlace()};
    }
    if (request.progress) {
        const int total = pages ? int(pages->Pages().size()) : 1;
        request.progress(total, total);
    }
    result.index = result.pages.value(0);
    result.current = CurrentPage(site, current, result);
    return result;
}
