// The bar embedded into a designer's page of 10^4 and of 10^6 bytes, made of
// the usual mix of tags with attributes, comments, inline scripts and style
// sheets. Each byte should cost the same however long the page is: the
// ratio of the rates, 10^6 over 10^4, is 1 for a linear scan. The bar is
// small, so that its fixed cost does not hide the scan's. A second run
// over the embedded page (replacing the blocks) is measured the same way.

#include <QByteArray>

#include "bench/BenchMain.h"
#include "host/publish/PageEmbedder.h"

namespace {

QByteArray DesignersPage(qsizetype bytes) {
    const QByteArray chunk =
        "<div class=\"card\" data-note='a > b'>\r\n"
        "  <!-- arbelon: not a marker -->\r\n"
        "  <p>Text with <a href=\"x.html#y\">a link</a> &amp; more.</p>\r\n"
        "  <script>var s = '</div><!-- arbelon -->';</script>\r\n"
        "  <style>.card { margin: 0 }</style>\r\n"
        "</div>\r\n";
    const QByteArray body = chunk.repeated(std::max<qsizetype>(bytes / chunk.size() / 2, 1));
    return "<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<title>Page</title>\r\n</head>\r\n<body>\r\n" +
           body + "<!-- arbelon -->\r\n" + body + "</body>\r\n</html>\r\n";
}

CPageEmbedder Embedder() {
    CPageParts parts;
    parts.scripts = {"js/jquery-1.12.4.min.js"};
    parts.headerHtml = "<script type=\"text/javascript\" src=\"js/collapse.js\"></script>\r\n";
    parts.css = "#nav { color: red; }\r\n";
    parts.markup = "<nav id=\"nav\"><a href=\"a.html\">A</a></nav>\r\n";
    parts.readyScript = "   go();\r\n";
    return CPageEmbedder(parts);
}

void Measure(benchmark::State& state, bool again) {
    const CPageEmbedder embedder = Embedder();
    QByteArray page = DesignersPage(state.range(0));
    if (again) {
        page = embedder.Embed(page).page;
    }
    const CEmbedding first = embedder.Embed(page);
    if (first.outcome != CEmbedding::EOutcome::Embedded ||
        embedder.Embed(first.page).page != first.page) {
        state.SkipWithError("the page takes no bar, or a second run changes it");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(embedder.Embed(page));
    }
    state.SetBytesProcessed(state.iterations() * page.size());
}

void BM_Embed(benchmark::State& state) {
    Measure(state, false);
}
BENCHMARK(BM_Embed)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_EmbedAgain(benchmark::State& state) {
    Measure(state, true);
}
BENCHMARK(BM_EmbedAgain)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);

const bool kDefined = DefineBenchProgram(
    {.ratios = {{"embedding, bytes per second, 10^6 over 10^4 (1 = linear)", "BM_Embed/1000000",
                 "BM_Embed/10000", "bytes_per_second"},
                {"embedding again, bytes per second, 10^6 over 10^4 (1 = linear)",
                 "BM_EmbedAgain/1000000", "BM_EmbedAgain/10000", "bytes_per_second"}}});

}  // namespace
