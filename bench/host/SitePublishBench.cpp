// Publishing whole sites through the module, with a bar of 50 buttons and
// 500 links: pages per second for a site of 10^3 pages against one of 10 in
// the same run, beside the single page the object alone gives. A page should
// cost the same however many the site has (ratio 1; within 2 is the goal),
// and the shared files are written once per site.

#include <QDir>
#include <QDirIterator>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

#include "bench/BenchMain.h"
#include "bench/SiteBuilder.h"
#include "host/BlockJson.h"
#include "host/ProjectFiles.h"
#include "host/loader/ExtensionModule.h"
#include "host/loader/ModuleLoader.h"
#include "host/publish/SitePublisher.h"

namespace {

constexpr int kButtons = 50;
constexpr int kLinksPerButton = 10;

// The default object with 50 buttons of 10 links each, spread over the pages.
QByteArray MenuBlock(const CModule& module, int pages) {
    ExtensionPtr object = module.Create();
    const QJsonObject root = QJsonDocument::fromJson(BlockToJson(StoreBlock(*object))).object();
    return JsonToBlock(
        QJsonDocument(bench_site::WithMenu(root, kButtons, kButtons * kLinksPerButton, pages))
            .toJson());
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
    const QByteArray block = MenuBlock(module, everyPage ? pages : 10);
    CPublishRequest request;
    request.output = BenchScratchFolder() + QStringLiteral("/site%1").arg(pages);
    request.hasSite = everyPage;
    request.siteText = bench_site::SiteText(pages);
    request.nodeModules = DefaultNodeModules();
    request.title = QStringLiteral("bench");
    CLoadedModule seam(module);
    for (auto _ : state) {
        ExtensionPtr object = module.Create();
        LoadBlock(*object, block, QStringLiteral("bench"));
        const CPublishResult result = PublishSite(*object, request, seam);
        if (result.pages.size() != std::max(pages, 1) || !result.failures.isEmpty()) {
            state.SkipWithError("the site was not published whole");
            return;
        }
    }
    if (CountFiles(request.output, QStringLiteral("collapse.js")) != 1 ||
        CountFiles(request.output, QStringLiteral("jquery*.js")) != 1) {
        state.SkipWithError("a shared file was written more than once");
    }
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
