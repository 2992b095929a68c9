// Loading hostile input of 1 MB, 16 MB and 64 MB: blocks that make the loader read
// nearly everything before they fail, blocks refused at once, and site
// structures built to be slow. Linear loading shows as time in proportion to
// the size and as a peak heap per input byte that does not grow; the
// reporter prints the ratios per case after the usual table.

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <map>

#include "core/PagewrightExtension.h"
#include "core/XmlDocument.h"
#include "fuzz/BlockBuilder.h"
#include "host/BlockJson.h"
#include "platform/Archive.h"

// Peak heap use during one load. Qt's containers allocate with malloc, so
// the count hooks glibc's allocator itself, not only operator new.
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* p, size_t size);
void __libc_free(void* p);
void* __libc_memalign(size_t alignment, size_t size);
}

namespace {
std::atomic<std::size_t> g_current{0};
std::atomic<std::size_t> g_peak{0};

void* Track(void* p) {
    if (p != nullptr) {
        const std::size_t now = g_current.fetch_add(malloc_usable_size(p)) + malloc_usable_size(p);
        std::size_t peak = g_peak.load();
        while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
        }
    }
    return p;
}
void Untrack(void* p) {
    if (p != nullptr) {
        g_current.fetch_sub(malloc_usable_size(p));
    }
}
}  // namespace

extern "C" {
void* malloc(size_t size) {
    return Track(__libc_malloc(size));
}
void* calloc(size_t count, size_t size) {
    return Track(__libc_calloc(count, size));
}
void* realloc(void* p, size_t size) {
    Untrack(p);
    void* q = __libc_realloc(p, size);
    if (q == nullptr && size != 0) {
        Track(p);  // the old block stays
        return nullptr;
    }
    return Track(q);
}
void free(void* p) {
    Untrack(p);
    __libc_free(p);
}
void* memalign(size_t alignment, size_t size) {
    return Track(__libc_memalign(alignment, size));
}
void* aligned_alloc(size_t alignment, size_t size) {
    return Track(__libc_memalign(alignment, size));
}
int posix_memalign(void** out, size_t alignment, size_t size) {
    void* p = Track(__libc_memalign(alignment, size));
    if (p == nullptr) {
        return ENOMEM;
    }
    *out = p;
    return 0;
}
}

namespace {

constexpr qsizetype kMiB = 1 << 20;

// Buttons of empty wide strings (22 bytes each, so the count passes the
// check against the smallest record), cut in the last one: every record is
// read before the end is found.
QByteArray ManyRecordsCut(qsizetype bytes) {
    const QByteArray record = CBlockWriter().Record(CMenuItem()).Bytes();
    const std::uint32_t records = std::uint32_t((bytes - 20) / record.size());
    CBlockWriter w;
    w.Int(kArchiveVersion).Int(0).Count(records);
    QByteArray body;
    body.reserve(qsizetype(records) * record.size());
    for (std::uint32_t i = 0; i < records; ++i) {
        body.append(record);
    }
    body.chop(3);
    return w.Raw(body).Bytes();
}

// Breakpoint entries of two one-unit wide strings after a default block,
// cut in the last entry.
QByteArray ManyMapEntriesCut(qsizetype bytes) {
    CPagewrightExtension fresh;
    QByteArray block = WriteObjectBlock(fresh, 100);
    block.replace(0, 4, CBlockWriter().Int(kArchiveVersion).Bytes());
    const QByteArray entry =
        CBlockWriter().Str(QStringLiteral("k")).Str(QStringLiteral("v")).Bytes();
    const std::uint32_t entries = std::uint32_t((bytes - block.size() - 6) / entry.size());
    block += CBlockWriter().Count(entries).Bytes();
    block.reserve(bytes);
    for (std::uint32_t i = 0; i < entries; ++i) {
        block += entry;
    }
    block.chop(1);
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

#define HOSTILE_SIZES ->Arg(1)->Arg(16)->Arg(64)->Unit(benchmark::kMillisecond)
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

// After the table: per case, the 16 MB run against the 1 MB run, and the
// 64 MB run against the 16 MB run, of the same program run. Linear is 16 and
// 4, and an unchanged peak heap per input byte. Where the 1 MB case still
// fits the processor's caches and the larger ones do not, the first ratio
// comes out above 16 while the second stays at 4.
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
            const auto memory = run.counters.find("peak_heap_per_input_byte");
            m_samples[name.substr(0, slash)][std::stoi(name.substr(slash + 1))] = {
                run.GetAdjustedRealTime(),
                memory == run.counters.end() ? 0.0 : double(memory->second)};
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%-36s %12s %12s   %s\n", "case", "16MB / 1MB", "64MB / 16MB",
                    "peak heap per input byte at 1, 16, 64 MB");
        for (const auto& [family, sizes] : m_samples) {
            if (!sizes.contains(1) || !sizes.contains(16) || !sizes.contains(64)) {
                continue;
            }
            const Sample& s1 = sizes.at(1);
            const Sample& s16 = sizes.at(16);
            const Sample& s64 = sizes.at(64);
            std::printf("%-36s %12.2f %12.2f   %.2f, %.2f, %.2f\n", family.c_str(),
                        s16.time / s1.time, s64.time / s16.time, s1.memory, s16.memory, s64.memory);
        }
    }

private:
    struct Sample {
        double time = 0;
        double memory = 0;
    };
    std::map<std::string, std::map<int, Sample>> m_samples;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    CRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
