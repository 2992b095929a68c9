// The embedder against pages made to be slow: 10^3 to 10^7 bytes of stray
// marks (n begin marks of the bar's block, then n end marks, which fold into
// one marker) and of dense tags ("<b>" after "<b>", a marker in the middle).
// Each byte should cost the same at every size, and what the embedder holds
// at its worst should stay a small multiple of the page: the ratios of the
// rates between neighbouring sizes are 1 for a linear embedder (within 2x
// holds), and the counter "peak_per_byte" is the heap's high-water mark
// during one embedding over the page's size (within 4x holds). The time of
// one embedding is also given as a share of a 60 Hz frame, as the design
// window waits on it.

#include <QByteArray>
#include <string>
#include <vector>

#include "bench/BenchMain.h"
#include "bench/FrameBudget.h"
#include "bench/HeapPeak.h"
#include "host/publish/PageEmbedder.h"

namespace {

QByteArray StrayMarks(qsizetype bytes) {
    const QByteArray begin = "<!--arbelon:begin-->";
    const QByteArray end = "<!--arbelon:end-->";
    const qsizetype pairs = std::max<qsizetype>(bytes / (begin.size() + end.size()), 1);
    return begin.repeated(pairs) + end.repeated(pairs);
}

QByteArray DenseTags(qsizetype bytes) {
    const QByteArray half = QByteArray("<b>").repeated(std::max<qsizetype>(bytes / 6, 1));
    return half + "<!-- arbelon -->" + half;
}

CPageEmbedder Embedder() {
    CPageParts parts;
    parts.scripts = {"js/jquery-1.12.4.min.js"};
    parts.css = "#nav { color: red; }\r\n";
    parts.markup = "<nav id=\"nav\"><a href=\"a.html\">A</a></nav>\r\n";
    parts.readyScript = "   go();\r\n";
    return CPageEmbedder(parts);
}

std::optional<QByteArray> Embedded(const CPageEmbedder& embedder, const QByteArray& page) {
    CEmbedding embedding = embedder.Embed(page);
    if (embedding.outcome != CEmbedding::EOutcome::Embedded) {
        return std::nullopt;
    }
    return std::move(embedding.page);
}

void Measure(benchmark::State& state, QByteArray (*make)(qsizetype)) {
    const CPageEmbedder embedder = Embedder();
    const QByteArray page = make(state.range(0));
    ResetHeapPeak();
    const std::optional<QByteArray> first = Embedded(embedder, page);
    const std::size_t peak = HeapPeakSinceReset();
    if (!first || Embedded(embedder, *first) != first) {
        state.SkipWithError("the page takes no bar, or a second run changes it");
        return;
    }
    MeasureFrames(state, [&] { benchmark::DoNotOptimize(Embedded(embedder, page)); });
    state.SetBytesProcessed(state.iterations() * page.size());
    state.counters["peak_per_byte"] = double(peak) / double(page.size());
}

void BM_StrayMarks(benchmark::State& state) {
    Measure(state, StrayMarks);
}
BENCHMARK(BM_StrayMarks)->RangeMultiplier(10)->Range(1000, 10000000)->Unit(benchmark::kMillisecond);

void BM_DenseTags(benchmark::State& state) {
    Measure(state, DenseTags);
}
BENCHMARK(BM_DenseTags)->RangeMultiplier(10)->Range(1000, 10000000)->Unit(benchmark::kMillisecond);

// Each size's rate over the one ten times smaller, for both pages.
std::vector<RatioLine> Ratios() {
    std::vector<RatioLine> lines;
    for (const std::string name : {"BM_StrayMarks", "BM_DenseTags"}) {
        std::string smaller = "1000";
        for (const std::string size : {"10000", "100000", "1000000", "10000000"}) {
            lines.push_back({name.substr(3) + ", bytes per second, " + size + " over " + smaller +
                                 " (1 = linear)",
                             name + "/" + size, name + "/" + smaller, "bytes_per_second"});
            smaller = size;
        }
    }
    return lines;
}

const bool kDefined = DefineBenchProgram({.ratios = Ratios()});

}  // namespace
