// The host's page index of a site structure and the audit's view of it, over
// folders nested 10^4 and 10^5 deep with a page at each end. Each level
// should cost the same however deep it lies: the ratio of the rates per
// level, 10^5 over 10^4, is 1 for a linear walk and 0.1 for one that looks
// back through every level above each element.

#include <QString>

#include "bench/BenchMain.h"
#include "core/XmlDocument.h"
#include "host/SiteTree.h"
#include "host/lint/LintSite.h"

namespace {

QString DeepSite(int levels) {
    return QStringLiteral("<site><page name=\"Top\" url=\"top.html\">") +
           QStringLiteral("<folder name=\"f\">").repeated(levels) +
           QStringLiteral("<page name=\"Deep\" url=\"deep.html\" current_page=\"true\"/>") +
           QStringLiteral("</folder>").repeated(levels) + QStringLiteral("</page></site>");
}

// `index` builds the structure from the parsed document and answers whether
// it found the deep page where it lies.
template <typename Index>
void MeasureLevels(benchmark::State& state, Index index) {
    const int levels = int(state.range(0));
    CXmlDocument document;
    document.Parse(DeepSite(levels));
    if (!index(document)) {
        state.SkipWithError("the deep page is not where it lies");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(index(document));
    }
    state.SetItemsProcessed(state.iterations() * levels);
}

void BM_SitePages(benchmark::State& state) {
    MeasureLevels(state, [](CXmlDocument& document) {
        return CSitePages::FromDocument(document).Resolve(QStringLiteral("parent")) == u"top.html";
    });
}
BENCHMARK(BM_SitePages)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_LintSite(benchmark::State& state) {
    MeasureLevels(state, [](CXmlDocument& document) {
        return CLintSite::FromDocument(document).HasPage(QStringLiteral("deep.html"));
    });
}
BENCHMARK(BM_LintSite)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

const bool kDefined = DefineBenchProgram(
    {.ratios = {{"page index, levels per second, 10^5 over 10^4 (1 = linear)",
                 "BM_SitePages/100000", "BM_SitePages/10000", "items_per_second"},
                {"audit's site, levels per second, 10^5 over 10^4 (1 = linear)",
                 "BM_LintSite/100000", "BM_LintSite/10000", "items_per_second"}}});

}  // namespace
