// Throughput of GetCSS for the default object, in bytes of UTF-16 output,
// against the floor of copying a text of the same size into a reserved
// QString line by line.

#include <benchmark/benchmark.h>

#include <vector>

#include "core/PagewrightExtension.h"

namespace {

void BM_GetCSS(benchmark::State& state) {
    CPagewrightExtension object;
    object.m_nAppearance = static_cast<int>(state.range(0));
    qsizetype size = 0;
    for (auto _ : state) {
        CString sheet = object.GetCSS();
        size = sheet.size();
        benchmark::DoNotOptimize(sheet.data());
    }
    state.SetBytesProcessed(state.iterations() * size * 2);
}
// 1 is the default appearance (pills, one rename); 0 renames nothing, 5 twice.
BENCHMARK(BM_GetCSS)->ArgName("appearance")->Arg(1)->Arg(0)->Arg(5);

void BM_GetBreakPointCSS(benchmark::State& state) {
    CPagewrightExtension object;
    qsizetype size = 0;
    for (auto _ : state) {
        CString sheet = object.GetBreakPointCSS(0, 0, -1, 0);
        size = sheet.size();
        benchmark::DoNotOptimize(sheet.data());
    }
    state.SetBytesProcessed(state.iterations() * size * 2);
}
BENCHMARK(BM_GetBreakPointCSS);

// Baseline: the same text appended as whole lines, no formatting at all.
void BM_PlainAppendSameSize(benchmark::State& state) {
    CPagewrightExtension object;
    const CString text = object.GetCSS();
    std::vector<QStringView> lines;
    for (qsizetype begin = 0; begin < text.size();) {
        const qsizetype end = text.indexOf(u'\n', begin) + 1;
        lines.push_back(QStringView(text).sliced(begin, end - begin));
        begin = end;
    }
    for (auto _ : state) {
        CString copy;
        copy.reserve(20 * 1024);
        for (QStringView line : lines) {
            copy.append(line);
        }
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetBytesProcessed(state.iterations() * text.size() * 2);
}
BENCHMARK(BM_PlainAppendSameSize);

}  // namespace
