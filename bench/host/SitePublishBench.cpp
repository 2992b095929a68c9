// Publishing whole sites through the module, with a bar of 50 buttons and
// 500 links: pages per second for a site of 10^3 pages against one of 10 in
// the same run, beside the single page the object alone gives. A page should
// cost the same however many the site has (ratio 1; within 2 is the goal),
// and the shared files are written once per site.

#include <QDir>
#include <QDirIterator>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

#include "bench/BenchMain.h"
#include "host/BlockJson.h"
#include "host/ProjectFiles.h"
#include "host/loader/ModuleLoader.h"
#include "host/publish/SitePublisher.h"

namespace {

// The menu has 50 * 10 = 500 links whatever the size of the site, so one page carries the same
// number of links in every run; only the pages they point to differ.
constexpr int kButtons = 50;
constexpr int kLinksPerButton = 10;
constexpr int kPagesPerFolder = 10;

// Integer division puts page 37 at f3/page37.html. Page 0 is the home page at index.html, which
// callers have to handle themselves.
QString PagePlace(int page) {
    return QStringLiteral("f%1/page%2.html").arg(page / kPagesPerFolder).arg(page);
}

// `pages` counts the home page, so 10 gives index.html and pages 1 to 9. With 0 or 1 the loop does
// not run and Home stands alone.
QString SiteText(int pages) {
    QString text = QStringLiteral("<site><page name=\"Home\" url=\"index.html\"/>");
    for (int page = 1; page < pages; ++page) {
        if (page % kPagesPerFolder == 1 || page == 1) {
            text += QStringLiteral("<folder name=\"f%1\">").arg(page / kPagesPerFolder);
        }
        text += QStringLiteral("<page name=\"P%1\" url=\"%2\"/>").arg(page).arg(PagePlace(page));
        // A site of 1000 ends at page 999, which is no multiple of ten; the second test closes its
        // folder, and without it the XML would be unbalanced.
        if (page % kPagesPerFolder == 0 || page + 1 == pages) {
            text += QStringLiteral("</folder>");
        }
    }
    return text + QStringLiteral("</site>");
}

// The default object with 50 buttons of 10 links each, spread over the pages.
QByteArray MenuBlock(const CModule& module, int pages) {
    ExtensionPtr object = module.Create();
    // Going through JSON lets the menu be swapped while the fields not touched here keep the
    // values of a default object.
    QJsonObject root = QJsonDocument::fromJson(BlockToJson(StoreBlock(*object))).object();
    const QJsonObject first = root["m_aButtons"].toArray()[0].toObject();
    QJsonArray menu;
    for (int b = 0; b < kButtons; ++b) {
        QJsonArray links;
        for (int l = 0; l < kLinksPerButton; ++l) {
            // Links are numbered 0 to 499 and wrapped by the page count: link 7 of button 3 is
            // number 37, which is page 7 in a site of 10 and page 37 in one of 1000. `pages` must
            // not be 0.
            const int page = (b * kLinksPerButton + l) % pages;
            links.append(QJsonObject{
                {"m_strText", QStringLiteral("Link %1").arg(page)},
                {"m_strURL", page == 0 ? QStringLiteral("index.html") : PagePlace(page)},
                {"m_strTarget", ""},
                {"m_strIcon", ""},
                {"m_bActive", 0},
                {"m_aItems", QJsonArray()}});
        }
        // The default button's first group serves as the pattern, and each button gets this one
        // group, however many the default has.
        QJsonObject group = first["m_aItems"].toArray()[0].toObject();
        group["m_aItems"] = links;
        QJsonObject button = first;
        button["m_strText"] = QStringLiteral("Button %1").arg(b);
        button["m_aItems"] = QJsonArray{group};
        menu.append(button);
    }
    root["m_aButtons"] = menu;
    return JsonToBlock(QJsonDocument(root).toJson());
}

int CountFiles(const QString& folder, const QString& name) {
    int count = 0;
    QDirIterator files(folder, {name}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        files.next();
        ++count;
    }
    return count;
}

// `pages` 0 publishes the object alone, as one index.html.
void BM_SitePublish(benchmark::State& state) {
    const int pages = int(state.range(0));
    const bool everyPage = pages > 0;
    const CModule& module = CModule::Open(QStringLiteral(ARBELON_MODULE_PATH));
    // The lone page still needs link targets, so its menu is built for 10 pages, which also avoids
    // a remainder by 0.
    const QByteArray block = MenuBlock(module, everyPage ? pages : 10);
    CPublishRequest request;
    // A folder for each size keeps the file counts below apart; the iterations of one size share
    // their folder.
    request.output = BenchScratchFolder() + QStringLiteral("/site%1").arg(pages);
    request.hasSite = everyPage;
    request.everyPage = everyPage;
    request.siteText = SiteText(pages);
    request.nodeModules = DefaultNodeModules();
    request.title = QStringLiteral("bench");
    request.createObject = [&module] { return module.Create(); };
    request.realUrl = [&module](CPagewrightExtensionInterface& object, const QString& address) {
        return module.GetRealURL(object, address);
    };
    for (auto _ : state) {
        // Creating and loading the object are timed too, once for each site published.
        ExtensionPtr object = module.Create();
        LoadBlock(*object, block, QStringLiteral("bench"));
        const CPublishResult result = PublishSite(*object, request);
        if (result.pages.size() != std::max(pages, 1) || !result.failures.isEmpty()) {
            state.SkipWithError("the site was not published whole");
            return;
        }
    }
    // The search goes through all subfolders, so a copy beside a page in f3 would be found; a
    // count of 0 fails as well.
    if (CountFiles(request.output, QStringLiteral("collapse.js")) != 1 ||
        CountFiles(request.output, QStringLiteral("jquery*.js")) != 1) {
        state.SkipWithError("a shared file was written more than once");
    }
    // The lone object counts as one page, which keeps its rate comparable.
    state.SetItemsProcessed(state.iterations() * std::max(pages, 1));
}
BENCHMARK(BM_SitePublish)->Arg(0)->Iterations(50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SitePublish)->Arg(10)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SitePublish)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

// Fixing the iterations adds them to a benchmark's name, so the names here must change together
// with the counts above.
const bool kDefined = DefineBenchProgram(
    {.ratios = {{"site publish, pages per second, 10^3 pages over 10 (1 = flat; goal above 0.5)",
                 "BM_SitePublish/1000/iterations:1", "BM_SitePublish/10/iterations:20",
                 "items_per_second"},
                {"site publish, pages per second, 10 pages over the single page",
                 "BM_SitePublish/10/iterations:20", "BM_SitePublish/0/iterations:50",
                 "items_per_second"}}});

}  // namespace
