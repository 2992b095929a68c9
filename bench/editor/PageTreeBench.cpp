// The page picker's tree over generated sites of 10^3, 10^4 and 10^5 pages:
// filling it, pre-selecting a page by name and finding the folder expanded
// last, each searching to the end of the tree. Rates are per node, so a cost
// that grows only with the site keeps the ratio of the largest site to the
// smallest near 1; the lead's bound is 0.5 (within 2x).

#include <benchmark/benchmark.h>

#include <QString>
#include <map>
#include <memory>

#include "bench/BenchMain.h"
#include "core/XmlDocument.h"
#include "editor/PageTree.h"
#include "editor/SiteSearch.h"

namespace {

// Folders of ten pages, nested three deep, every page with two bookmarks:
// about the shape of a real site, scaled.
struct Site {
    CXmlDocument document;
    QString lastPage;
    QString lastFolder;
};

Site& GetSite(int pages) {
    static std::map<int, std::unique_ptr<Site>> sites;
    auto& site = sites[pages];
    if (site) {
        return *site;
    }
    site = std::make_unique<Site>();
    QString text = QStringLiteral("<?xml version=\"1.0\"?><site>");
    int page = 0;
    int folder = 0;
    while (page < pages) {
        const int outer = ++folder;
        text += QStringLiteral("<folder name=\"Folder %1\">").arg(outer);
        for (int level = 0; level < 3 && page < pages; ++level) {
            if (level > 0) {
                text += QStringLiteral("<folder name=\"Folder %1\">").arg(++folder);
            }
            for (int i = 0; i < 10 && page < pages; ++i) {
                ++page;
                text += QStringLiteral(
                            "<page name=\"Page %1\" url=\"f%2/page-%1.html\"><bookmark "
                            "name=\"top\"/><bookmark name=\"b%1\"/></page>")
                            .arg(page)
                            .arg(folder);
            }
        }
        text += QStringLiteral("</folder></folder></folder>");
        site->lastFolder = QStringLiteral("FOLDER %1").arg(folder);
    }
    site->lastPage = QStringLiteral("page %1").arg(pages);
    site->document.Parse(text + QStringLiteral("</site>"));
    return *site;
}

void BM_Fill(benchmark::State& state) {
    Site& site = GetSite(int(state.range(0)));
    CPageTree tree;
    for (auto _ : state) {
        tree.Fill(site.document);
        benchmark::DoNotOptimize(tree.Nodes().data());
    }
    state.SetItemsProcessed(state.iterations() * tree.Count());
}

void BM_PreselectByName(benchmark::State& state) {
    Site& site = GetSite(int(state.range(0)));
    CPageTree tree;
    tree.Fill(site.document);
    if (tree.Open(site.lastPage, QString()).nSelect != tree.Count() - 1) {
        state.SkipWithError("the last page was not found");
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(tree.Open(site.lastPage, QString()));
    }
    state.SetItemsProcessed(state.iterations() * tree.Count());
}

void BM_LastExpanded(benchmark::State& state) {
    Site& site = GetSite(int(state.range(0)));
    CPageTree tree;
    tree.Fill(site.document);
    if (tree.Open(QString(), site.lastFolder).nExpand < 0) {
        state.SkipWithError("the last folder was not found");
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(tree.Open(QString(), site.lastFolder));
    }
    state.SetItemsProcessed(state.iterations() * tree.Count());
}

// The link dialog's page-by-name search, for comparison: it walks every
// element, bookmarks included.
void BM_FindPageByName(benchmark::State& state) {
    Site& site = GetSite(int(state.range(0)));
    if (!CSiteSearch::FindPageByName(site.document, site.lastPage)) {
        state.SkipWithError("the last page was not found");
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(CSiteSearch::FindPageByName(site.document, site.lastPage));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_Fill)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PreselectByName)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LastExpanded)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindPageByName)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

std::vector<RatioLine> PerNodeRatios() {
    std::vector<RatioLine> lines;
    for (const char* name :
         {"BM_Fill", "BM_PreselectByName", "BM_LastExpanded", "BM_FindPageByName"}) {
        for (const char* size : {"10000", "100000"}) {
            const std::string base = name;
            lines.push_back({base + " per node, " + size + " over 1000 pages", base + "/" + size,
                             base + "/1000", "items_per_second"});
        }
    }
    return lines;
}

const bool kDefined = DefineBenchProgram({.ratios = PerNodeRatios()});

}  // namespace
