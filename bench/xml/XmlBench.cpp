// Parsing a generated site structure of about 1 MB and 50 MB, against pugixml
// (the same text as UTF-16, and as UTF-8 with its minimal options) and libxml2,
// all in the same run. Build and destruction are timed apart; the heap the
// tree keeps is read from the allocator. The ratios are printed at the end.

#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <malloc.h>

#include <QByteArray>
#include <QString>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <pugixml.hpp>
#include <random>
#include <string>
#include <vector>

#include "bench/BenchMain.h"
#include "core/XmlDocument.h"

namespace {

using Clock = std::chrono::steady_clock;

// The result is a double in seconds, the unit SetIterationTime expects.
double Seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

// Large blocks are mapped on their own and appear in hblkhd, not in uordblks. Without the second
// term much of a big tree could be missing from the figure.
size_t HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// A site as the host describes it: folders nested up to four deep, pages with
// up to three bookmarks, indented lines, a few names outside ASCII.
class SiteGenerator {
public:
    // Whole top-level elements are added until the length is reached, so the text ends somewhat
    // past `characters`; the extra 4096 leaves room for that. The text gathers in a member that is
    // not cleared, so each generator serves for one call.
    QString Generate(qsizetype characters) {
        m_out.reserve(characters + 4096);
        m_out +=
            "<?xml version=\"1.0\"?>\r\n"
            "<!-- Site structure of the project -->\r\n<site>\r\n";
        while (m_out.size() < characters) {
            // About one top-level element in four is a page, the others are folders.
            if (m_random() % 4 == 0) {
                Page(1, QString());
            } else {
                Folder(1, QString());
            }
        }
        m_out += "</site>\r\n";
        return m_out;
    }

private:
    QString Word() {
        // One word is split into two literals because a hex escape takes in every hex digit that
        // follows, and its next letters, b and e, are such digits. The words go into attributes
        // unescaped, so a new one must not contain a quote, an ampersand or a less-than sign.
        static const char* const words[] = {"Products",
                                            "Shoes",
                                            "About us",
                                            "Contact",
                                            "News",
                                            "\xc3\x9c"
                                            "ber uns",
                                            "Caf\xc3\xa9",
                                            "\xc3\x89v\xc3\xa9nements",
                                            "\xd0\x9d\xd0\xb0\xd1\x87\xd0\xb0\xd0\xbb\xd0\xbe",
                                            "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e",
                                            "Impressum",
                                            "Gallery",
                                            "Downloads",
                                            "Team"};
        return QString::fromUtf8(words[m_random() % std::size(words)]);
    }

    void Indent(int depth) { m_out += QString(depth * 2, ' '); }

    // Pages and folders draw from one serial, so no two addresses are the same: page 8 in folder 7
    // at the top gets f7/page-8.html.
    void Page(int depth, const QString& path) {
        const QString serial = QString::number(++m_nSerial);
        Indent(depth);
        m_out += "<page name=\"" + Word() + ' ' + serial + "\" url=\"" + path + "page-" + serial +
                 ".html\"";
        // The serial passes 1000 once, so at most one page is marked as current; if a folder takes
        // that number, none is.
        if (m_nSerial == 1000) {
            m_out += " current_page=\"true\"";
        }
        // Between 0 and 3 bookmarks; without any, the element closes itself and the end tag below
        // is skipped.
        const int bookmarks = int(m_random() % 4);
        if (bookmarks == 0) {
            m_out += "/>\r\n";
            return;
        }
        m_out += ">\r\n";
        for (int b = 0; b < bookmarks; ++b) {
            Indent(depth + 1);
            m_out += "<bookmark name=\"" + Word() + ' ' + QString::number(b) + "\"/>\r\n";
        }
        Indent(depth);
        m_out += "</page>\r\n";
    }

    void Folder(int depth, const QString& parentPath) {
        const QString name = Word() + ' ' + QString::number(++m_nSerial);
        // The serial is read again before any page raises it, so the path carries the same number
        // as the folder's name. Nested folders add to it, as in f7/f12/.
        const QString path = parentPath + "f" + QString::number(m_nSerial) + "/";
        Indent(depth);
        m_out += "<folder name=\"" + name + "\">\r\n";
        // The start value is drawn once per loop: 1 to 5 pages, so no folder is empty, then 0 to 2
        // subfolders.
        for (int i = 1 + int(m_random() % 5); i > 0; --i) {
            Page(depth + 1, path);
        }
        // This test ends the recursion: folders at depth 4 hold pages only.
        if (depth < 4) {
            for (int i = int(m_random() % 3); i > 0; --i) {
                Folder(depth + 1, path);
            }
        }
        Indent(depth);
        m_out += "</folder>\r\n";
    }

    QString m_out;
    // The fixed seed gives the same text in every run, and mt19937 yields the same sequence on
    // every platform, so times can be compared between runs.
    std::mt19937 m_random{42};
    int m_nSerial = 0;
};

// Walks depth first with its own stack of open elements, so deep nesting does not use up the call
// stack. The root is counted beforehand and taken to exist. For a root with two empty children the
// count goes 1, 2, 3: each child is pushed, found to have no children and popped again.
size_t CountElements(CXmlDocument& doc) {
    size_t count = 1;
    std::vector<CXmlElement*> open{doc.GetRoot()};
    CXmlElement* next = doc.GetFirstChild(doc.GetRoot());
    while (!open.empty()) {
        if (!next) {
            open.pop_back();
            // Only the parent is passed, so its place among the children is kept by the document.
            // That place must survive the walk through the child's own subtree.
            next = open.empty() ? nullptr : doc.GetNextChild(open.back());
        } else {
            ++count;
            open.push_back(next);
            next = doc.GetFirstChild(next);
        }
    }
    return count;
}

// Needs no stack, since each node knows its parent and next sibling. The type is tested because
// the tree can also hold nodes that are not elements, such as text.
size_t CountElements(const pugi::xml_document& doc) {
    size_t count = 0;
    for (pugi::xml_node node = doc.first_child(); node;) {
        count += node.type() == pugi::node_element;
        if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        // Climbs until a node has a next sibling. Above the document node the parent is a null
        // handle, which ends both loops.
        while (node && !node.next_sibling()) {
            node = node.parent();
        }
        if (node) {
            node = node.next_sibling();
        }
    }
    return count;
}

// The same walk over libxml2's nodes. With no options set, the parser keeps comments and the
// whitespace between tags as nodes, so the type test decides what is counted.
size_t CountElements(xmlDocPtr doc) {
    size_t count = 0;
    for (xmlNodePtr node = doc->children; node;) {
        count += node->type == XML_ELEMENT_NODE;
        if (node->children) {
            node = node->children;
            continue;
        }
        while (node && !node->next) {
            // The parent of a top-level node is the document itself, seen through a node pointer.
            // It is turned into null here so that the climb stops below it.
            node = node->parent == reinterpret_cast<xmlNodePtr>(doc) ? nullptr : node->parent;
        }
        if (node) {
            node = node->next;
        }
    }
    return count;
}

// One site in both encodings, so that each parser reads the same content, with the number of
// elements they agree on.
struct Input {
    QString utf16;
    QByteArray utf8;
    size_t elements = 0;
};

// Builds the input for a size at the first request and keeps it for the whole run, outside the
// timed sections. References into a std::map stay valid when another size is added, so callers may
// hold on to the result.
const Input& GetInput(int megabytes) {
    static std::map<int, Input> inputs;
    auto [it, added] = inputs.try_emplace(megabytes);
    if (added) {
        Input& input = it->second;
        // The shift makes megabytes of characters, not bytes: 1 asks for 1048576 characters, which
        // take 2 MB as UTF-16.
        input.utf16 = SiteGenerator().Generate(qsizetype(megabytes) << 20);
        input.utf8 = input.utf16.toUtf8();
        CXmlDocument doc;
        doc.Parse(input.utf16);
        input.elements = CountElements(doc);
        pugi::xml_document pugiDoc;
        pugiDoc.load_buffer(input.utf8.constData(), size_t(input.utf8.size()));
        xmlDocPtr libxmlDoc =
            xmlReadMemory(input.utf8.constData(), int(input.utf8.size()), "site.xml", nullptr, 0);
        // Timing parsers that read different trees would mean nothing, so the run stops here. The
        // test also catches a failed pugixml load, whose count would fall short.
        if (!libxmlDoc || CountElements(pugiDoc) != input.elements ||
            CountElements(libxmlDoc) != input.elements) {
            std::fprintf(stderr, "the parsers disagree on the generated site\n");
            std::abort();
        }
        xmlFreeDoc(libxmlDoc);
    }
    return it->second;
}

void SetSizeCounters(benchmark::State& state, const Input& input) {
    // The UTF-16 size is used for the UTF-8 runs as well, so bytes per second compares the same
    // content whatever the encoding.
    state.SetBytesProcessed(int64_t(state.iterations()) * input.utf16.size() * 2);
    state.counters["elements"] = double(input.elements);
}

void ArbelonParse(benchmark::State& state) {
    const Input& input = GetInput(int(state.range(0)));
    for (auto _ : state) {
        // The document is made before the clock starts and destroyed after the time is set, so
        // only Parse is measured.
        auto doc = std::make_unique<CXmlDocument>();
        const auto start = Clock::now();
        doc->Parse(input.utf16);
        state.SetIterationTime(Seconds(start, Clock::now()));
    }
    SetSizeCounters(state, input);
    // Taken when the documents of the loop are gone; the figure below is read while a fresh one is
    // still alive, so the difference is what one tree keeps.
    const size_t before = HeapInUse();
    {
        CXmlDocument doc;
        doc.Parse(input.utf16);
        state.counters["heap_per_input"] =
            double(HeapInUse() - before) / double(input.utf16.size() * 2);
    }
}

void ArbelonDestroy(benchmark::State& state) {
    const Input& input = GetInput(int(state.range(0)));
    for (auto _ : state) {
        auto doc = std::make_unique<CXmlDocument>();
        doc->Parse(input.utf16);
        const auto start = Clock::now();
        // Parsing lies before the clock, so the time covers the destructor and the release of the
        // tree alone.
        doc.reset();
        state.SetIterationTime(Seconds(start, Clock::now()));
    }
    SetSizeCounters(state, input);
}

void PugiLoad(benchmark::State& state, const Input& input, const void* data, size_t bytes,
              unsigned options, pugi::xml_encoding encoding) {
    for (auto _ : state) {
        pugi::xml_document doc;
        const auto start = Clock::now();
        // load_buffer works on a copy it makes itself, so the same input serves each iteration.
        // Making that copy is part of the time, and the copy is part of the heap figure below.
        const pugi::xml_parse_result result = doc.load_buffer(data, bytes, options, encoding);
        state.SetIterationTime(Seconds(start, Clock::now()));
        if (!result) {
            state.SkipWithError(result.description());
            break;
        }
    }
    SetSizeCounters(state, input);
    const size_t before = HeapInUse();
    pugi::xml_document doc;
    doc.load_buffer(data, bytes, options, encoding);
    state.counters["heap_per_input"] =
        double(HeapInUse() - before) / double(input.utf16.size() * 2);
}

void PugiUtf16(benchmark::State& state) {
    const Input& input = GetInput(int(state.range(0)));
    // load_buffer wants the length in bytes, hence the doubling. The text has no byte order mark,
    // so the encoding is named outright; little-endian fits only a machine of that byte order.
    PugiLoad(state, input, input.utf16.utf16(), size_t(input.utf16.size()) * 2, pugi::parse_default,
             pugi::encoding_utf16_le);
}

void PugiUtf16Minimal(benchmark::State& state) {
    const Input& input = GetInput(int(state.range(0)));
    // The minimal options leave out work such as expanding entities and normalizing line ends, so
    // this is a harder rival than the default run.
    PugiLoad(state, input, input.utf16.utf16(), size_t(input.utf16.size()) * 2, pugi::parse_minimal,
             pugi::encoding_utf16_le);
}

void PugiUtf8Minimal(benchmark::State& state) {
    const Input& input = GetInput(int(state.range(0)));
    PugiLoad(state, input, input.utf8.constData(), size_t(input.utf8.size()), pugi::parse_minimal,
             pugi::encoding_utf8);
}

void LibxmlReadMemory(benchmark::State& state) {
    const Input& input = GetInput(int(state.range(0)));
    for (auto _ : state) {
        const auto start = Clock::now();
        xmlDocPtr doc =
            xmlReadMemory(input.utf8.constData(), int(input.utf8.size()), "site.xml", nullptr, 0);
        // The time is set before the null test and the tree is freed after it, so neither enters
        // the measurement.
        state.SetIterationTime(Seconds(start, Clock::now()));
        if (!doc) {
            state.SkipWithError("libxml2 rejected the text");
            break;
        }
        xmlFreeDoc(doc);
    }
    SetSizeCounters(state, input);
}

// Keeps each benchmark's time per iteration (the median when repeated) and its
// heap figure, for the ratios printed after the run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // With repetitions, the median arrives after the single runs and replaces them under
            // the same key. Other aggregates would overwrite it with a mean or a deviation, so
            // they are skipped.
            if (run.error_occurred ||
                (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median")) {
                continue;
            }
            // Joins name and argument only, as in Arbelon/Parse/50, without the suffix for manual
            // timing that the printed name has. Key builds the same form.
            const std::string key = run.run_name.function_name + "/" + run.run_name.args;
            m_times[key] = run.GetAdjustedRealTime();
            if (auto heap = run.counters.find("heap_per_input"); heap != run.counters.end()) {
                m_heap[key] = heap->second.value;
            }
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\nRatios (goal in brackets)\n");
        for (const char* size : {"1", "50"}) {
            const std::string ours = Key("Arbelon/Parse", size);
            std::printf("%s MB:\n", size);
            // In the first three ratios Arbelon is the divisor, so above 1 means it is faster; in
            // the next it is on top, and lower is better.
            Ratio("  pugixml UTF-16 / Arbelon          ", Key("pugixml/UTF16", size), ours, "> 1");
            Ratio("  pugixml UTF-16 minimal / Arbelon  ", Key("pugixml/UTF16Minimal", size), ours,
                  "> 1");
            Ratio("  libxml2 / Arbelon                 ", Key("libxml2/ReadMemory", size), ours,
                  ">= 2.5");
            Ratio("  Arbelon / pugixml UTF-8 minimal   ", ours, Key("pugixml/UTF8Minimal", size),
                  "<= 3.5");
            Ratio("  Arbelon destroy / build           ", Key("Arbelon/Destroy", size), ours,
                  "<= 1");
            // The test comes first because operator[] would add a missing entry and print 0.00.
            if (m_heap.count(ours)) {
                std::printf("  Arbelon heap / UTF-16 input        %.2f  [<= 4]\n", m_heap[ours]);
            }
        }
        // The input grows 50 times, so a linear parser gives about 50; the goal leaves a tenth for
        // the larger tree.
        Ratio("Arbelon 50 MB / 1 MB                ", Key("Arbelon/Parse", "50"),
              Key("Arbelon/Parse", "1"), "<= 55");
    }

private:
    static std::string Key(const char* name, const char* size) {
        return std::string(name) + "/" + size;
    }

    void Ratio(const char* label, const std::string& numerator, const std::string& denominator,
               const char* goal) {
        // Prints nothing unless both times are known, so a run narrowed by a filter shows just the
        // ratios it can form.
        if (m_times.count(numerator) && m_times.count(denominator)) {
            std::printf("%s %.2f  [%s]\n", label, m_times[numerator] / m_times[denominator], goal);
        }
    }

    std::map<std::string, double> m_times;
    std::map<std::string, double> m_heap;
};

// libxml2 is set up once for the run; the benchmarks are registered by hand
// to share their sizes and manual timing.
std::string Prepare() {
    xmlInitParser();
    // RatioReporter looks its times up by these names, so renaming one here silently drops its
    // ratios.
    const std::pair<const char*, void (*)(benchmark::State&)> benchmarks[] = {
        {"Arbelon/Parse", ArbelonParse},
        {"Arbelon/Destroy", ArbelonDestroy},
        {"pugixml/UTF16", PugiUtf16},
        {"pugixml/UTF16Minimal", PugiUtf16Minimal},
        {"pugixml/UTF8Minimal", PugiUtf8Minimal},
        {"libxml2/ReadMemory", LibxmlReadMemory},
    };
    for (const auto& [name, function] : benchmarks) {
        // The sizes 1 and 50 are the ones the reporter asks for. Without UseManualTime the times
        // set in the loops would not be used, and setup and cleanup would count.
        benchmark::RegisterBenchmark(name, function)
            ->Arg(1)
            ->Arg(50)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    return {};
}

// The ratios come from the reporter here, not from a list of names. xmlCleanupParser belongs at
// the very end, since libxml2 must not be used after it.
const bool kDefined = DefineBenchProgram({
    .prepare = Prepare,
    .reporter = [] { return std::make_unique<RatioReporter>(); },
    .finish = [] { xmlCleanupParser(); },
});

}  // namespace
