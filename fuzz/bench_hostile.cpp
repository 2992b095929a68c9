// Loading hostile input of 1 MB and 16 MB: blocks that make the loader read
// nearly everything before they fail, blocks refused at once, and site
// structures built to be slow. Linear loading shows as a 16 MB time about 16
// times the 1 MB time and as peak memory in proportion to the input; the
// reporter prints both ratios per case after the usual table.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <map>
#include <new>

#include "core/PagewrightExtension.h"
#include "core/XmlDocument.h"
#include "fuzz/BlockBuilder.h"
#include "host/BlockJson.h"
#include "platform/Archive.h"

// Peak heap use during one load, counted by the global allocator.
namespace {
std::atomic<std::size_t> g_current{0};
std::atomic<std::size_t> g_peak{0};
}  // namespace

void* operator new(std::size_t size) {
    void* p = std::malloc(size + 16);
    if (p == nullptr) {
        throw std::bad_alloc();
    }
    *static_cast<std::size_t*>(p) = size;
    const std::size_t now = g_current.fetch_add(size) + size;
    std::size_t peak = g_peak.load();
    while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
    }
    return static_cast<char*>(p) + 16;
}
void operator delete(void* p) noexcept {
    if (p != nullptr) {
        char* base = static_cast<char*>(p) - 16;
        g_current.fetch_sub(*reinterpret_cast<std::size_t*>(base));
        std::free(base);
    }
}
void operator delete(void* p, std::size_t) noexcept {
    operator delete(p);
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete[](void* p) noexcept {
    operator delete(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    operator delete(p);
}

namespace {

constexpr qsizetype kMiB = 1 << 20;

// Minimal 8-bit records (ten bytes each) as buttons, counted in full but cut
// in the last record: every record is read before the end is found.
QByteArray ManyRecordsCut(qsizetype bytes) {
    const std::uint32_t records = std::uint32_t((bytes - 20) / 10);
    CBlockWriter w(EStringForm::Narrow);
    w.Int(kArchiveVersion).Int(0).Count(records);
    const QByteArray record = QByteArray::fromHex(
        "00000000"
        "00000000"
        "0000");
    QByteArray body;
    body.reserve(qsizetype(records) * 10);
    for (std::uint32_t i = 0; i < records; ++i) {
        body.append(record);
    }
    body.chop(3);
    return w.Raw(body).Bytes();
}

// Breakpoint entries of two empty 8-bit strings after a default block, cut
// in the last entry.
QByteArray ManyMapEntriesCut(qsizetype bytes) {
    CPagewrightExtension fresh;
    QByteArray block = WriteObjectBlock(fresh, 100);
    block.replace(0, 4, CBlockWriter().Int(kArchiveVersion).Bytes());
    const std::uint32_t entries = std::uint32_t((bytes - block.size() - 6) / 2);
    block += CBlockWriter().Count(entries).Bytes();
    block += QByteArray(qsizetype(entries) * 2 - 1, '\0');
    return block;
}

// Wide button texts of 1000 units each, the last one cut short.
QByteArray LongTextsCut(qsizetype bytes) {
    const std::uint32_t records = std::uint32_t((bytes - 20) / (2006 + 18));
    CBlockWriter w;
    w.Int(kArchiveVersion).Int(0).Count(records);
    const QString text(1000, u'T');
    CMenuItem item;
    item.m_strText = text;
    for (std::uint32_t i = 0; i < records; ++i) {
        w.Record(item);
    }
    QByteArray block = w.Bytes();
    block.chop(1000);
    return block;
}

// Claims at every level that the rest is one more nested record.
QByteArray DeepChain(qsizetype bytes) {
    return DeepMenuBlock(int(bytes / 10));
}

QByteArray Repeated(const QByteArray& piece, qsizetype bytes) {
    QByteArray text;
    text.reserve(bytes);
    while (text.size() + piece.size() <= bytes) {
        text.append(piece);
    }
    return text;
}

using Maker = QByteArray (*)(qsizetype);

void LoadBlock(benchmark::State& state, Maker make) {
    const QByteArray input = make(state.range(0) * kMiB);
    std::size_t peak = 0;
    for (auto _ : state) {
        const std::size_t before = g_current.load();
        g_peak.store(before);
        QByteArray bytes = input;
        CPagewrightExtension object;
        CArchive ar(&bytes, CArchive::load);
        bool refused = false;
        try {
            object.Serialize(ar);
        } catch (const CArchiveException&) {
            refused = true;
        }
        if (!refused) {
            state.SkipWithError("hostile block loaded");
            break;
        }
        peak = std::max(peak, g_peak.load() - before);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * input.size());
    state.counters["peak_heap_per_input_byte"] = double(peak) / double(input.size());
}

void DumpBlock(benchmark::State& state, Maker make) {
    const QByteArray input = make(state.range(0) * kMiB);
    std::size_t peak = 0;
    for (auto _ : state) {
        const std::size_t before = g_current.load();
        g_peak.store(before);
        try {
            benchmark::DoNotOptimize(BlockToJson(input));
            state.SkipWithError("hostile block dumped");
            break;
        } catch (const CArchiveException&) {
        }
        peak = std::max(peak, g_peak.load() - before);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * input.size());
    state.counters["peak_heap_per_input_byte"] = double(peak) / double(input.size());
}

void ParseSite(benchmark::State& state, const char* piece) {
    const QString text = QString::fromLatin1(Repeated(piece, state.range(0) * kMiB));
    std::size_t peak = 0;
    for (auto _ : state) {
        const std::size_t before = g_current.load();
        g_peak.store(before);
        CXmlDocument document;
        document.Parse(text);
        benchmark::DoNotOptimize(document.GetFirstChild(document.GetRoot()));
        peak = std::max(peak, g_peak.load() - before);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * text.size() * 2);
    state.counters["peak_heap_per_input_byte"] = double(peak) / double(text.size() * 2);
}

#define HOSTILE_SIZES ->Arg(1)->Arg(16)->Unit(benchmark::kMillisecond)
BENCHMARK_CAPTURE(LoadBlock, many_records_cut, ManyRecordsCut) HOSTILE_SIZES;
BENCHMARK_CAPTURE(LoadBlock, many_map_entries_cut, ManyMapEntriesCut) HOSTILE_SIZES;
BENCHMARK_CAPTURE(LoadBlock, long_texts_cut, LongTextsCut) HOSTILE_SIZES;
BENCHMARK_CAPTURE(LoadBlock, deep_chain, DeepChain) HOSTILE_SIZES;
BENCHMARK_CAPTURE(DumpBlock, many_records_cut, ManyRecordsCut) HOSTILE_SIZES;
BENCHMARK_CAPTURE(ParseSite, deep_nesting, "<a>") HOSTILE_SIZES;
BENCHMARK_CAPTURE(ParseSite, unclosed_tag, "<") HOSTILE_SIZES;
BENCHMARK_CAPTURE(ParseSite, many_attributes, " a=\"1\"") HOSTILE_SIZES;
BENCHMARK_CAPTURE(ParseSite, many_self_closing, "<p n=\"v\"/>") HOSTILE_SIZES;
BENCHMARK_CAPTURE(ParseSite, unterminated_comment, "<!--") HOSTILE_SIZES;

// After the table: per case, the 16 MB run against the 1 MB run of the same
// program run. Linear is 16 for time and 1 for memory per byte.
class CRatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration) {
                continue;
            }
            const std::string name = run.benchmark_name();
            const auto slash = name.rfind('/');
            const std::string family = name.substr(0, slash);
            const std::string size = name.substr(slash + 1);
            const auto memory = run.counters.find("peak_heap_per_input_byte");
            Entry& entry = m_entries[family];
            (size == "1" ? entry.small : entry.large) = {
                run.GetAdjustedRealTime(),
                memory == run.counters.end() ? 0.0 : double(memory->second)};
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%-48s %14s %22s\n", "16 MB against 1 MB", "time ratio",
                    "peak heap per byte");
        for (const auto& [family, entry] : m_entries) {
            if (entry.small.time <= 0 || entry.large.time <= 0) {
                continue;
            }
            std::printf("%-48s %14.2f %10.2f -> %-10.2f\n", family.c_str(),
                        entry.large.time / entry.small.time, entry.small.memory,
                        entry.large.memory);
        }
    }

private:
    struct Sample {
        double time = 0;
        double memory = 0;
    };
    struct Entry {
        Sample small;
        Sample large;
    };
    std::map<std::string, Entry> m_entries;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    CRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
