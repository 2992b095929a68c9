// The host's walk over every link number: count, read each, write each.

#include "bench/BenchMain.h"
#include "core/PagewrightExtension.h"

namespace {

// Buttons of 9 groups of 10 links: 100 records each.
CMenuItemArray BuildMenu(int records) {
    CMenuItem link;
    link.m_strText = QStringLiteral("Link");
    link.m_strURL = QStringLiteral("https://example.com/some/page.html");
    CMenuItem group;
    group.m_strText = QStringLiteral("Group");
    group.m_strURL = QStringLiteral("PARENT");
    for (int l = 0; l < 10; ++l) {
        group.m_aItems.append(link);
    }
    CMenuItem button;
    button.m_strURL = QStringLiteral("0");
    for (int g = 0; g < 9; ++g) {
        button.m_aItems.append(group);
    }
    CMenuItemArray buttons;
    // A button with its 9 groups and 90 links makes 1 + 9 + 90 = 100 records. The division rounds
    // down, so fewer than 100 give an empty menu.
    for (int b = 0; b < records / 100; ++b) {
        buttons.append(button);
    }
    return buttons;
}

// The whole protocol as the host runs it, the index rebuilt every time.
void BM_HostProtocol(benchmark::State& state) {
    CPagewrightExtension object;
    object.m_aButtons = BuildMenu(int(state.range(0)));
    object.MenuChanged();
    std::int64_t records = 0;
    for (auto _ : state) {
        // Being inside the timed loop, this call makes each pass pay for the index; it is the only
        // difference from BM_HostProtocolKeptIndex.
        object.MenuChanged();
        const int count = object.GetURLCount();
        for (int i = 0; i < count; ++i) {
            const CString url = object.GetURL(i);
            // The text just read is written back, so each pass meets the same menu.
            object.SetURL(i, ToWide(url));
        }
        // The object's own count is summed, so the rate is per record it numbers, not per record
        // asked for.
        records += count;
    }
    state.SetItemsProcessed(records);
}
BENCHMARK(BM_HostProtocol)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The same with the index kept between walks: the count checks it against
// the menu record by record instead of building it.
void BM_HostProtocolKeptIndex(benchmark::State& state) {
    CPagewrightExtension object;
    object.m_aButtons = BuildMenu(int(state.range(0)));
    // The menu was assigned straight to the field, so the object is told once. No such call
    // follows in the loop, which lets the index last from pass to pass.
    object.MenuChanged();
    std::int64_t records = 0;
    for (auto _ : state) {
        const int count = object.GetURLCount();
        for (int i = 0; i < count; ++i) {
            const CString url = object.GetURL(i);
            object.SetURL(i, ToWide(url));
        }
        records += count;
    }
    state.SetItemsProcessed(records);
}
BENCHMARK(BM_HostProtocolKeptIndex)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Baseline: every number looked up by the depth-first walk from the start.
void BM_HostProtocolByWalk(benchmark::State& state) {
    CPagewrightExtension object;
    object.m_aButtons = BuildMenu(int(state.range(0)));
    object.MenuChanged();
    std::int64_t records = 0;
    for (auto _ : state) {
        // The buttons themselves are counted here, and GetURLCountMenu adds what lies under each
        // one.
        int count = int(object.m_aButtons.size());
        for (CMenuItem& button : object.m_aButtons) {
            count += object.GetURLCountMenu(&button);
        }
        for (int i = 0; i < count; ++i) {
            // The walk counts in `counter`, so it has to be -1 before each lookup; left as it was,
            // the second walk would count on from where the first stopped.
            int counter = -1;
            CMenuItem* item = object.GetMenuItem(i, counter, nullptr);
            const CString url = item->m_strURL;
            counter = -1;
            object.GetMenuItem(i, counter, nullptr)->m_strURL = url;
        }
        records += count;
    }
    state.SetItemsProcessed(records);
}
// Two walks per number, each over half the menu on average, come to about 10^6 steps at 10^3
// records and 10^8 at 10^4. At 10^5 it would be 10^10, a size this baseline does not run.
BENCHMARK(BM_HostProtocolByWalk)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Each name is the function and its argument as registered above, so a size dropped there takes
// its ratio with it.
const bool kDefined = DefineBenchProgram(
    {.ratios = {
         {"per-record rate, 10^4 vs 10^3 records (1 = flat)", "BM_HostProtocol/10000",
          "BM_HostProtocol/1000", "items_per_second"},
         {"per-record rate, 10^5 vs 10^3 records (1 = flat, >= 0.5 goal)", "BM_HostProtocol/100000",
          "BM_HostProtocol/1000", "items_per_second"},
         {"kept vs rebuilt index, 10^3 records", "BM_HostProtocolKeptIndex/1000",
          "BM_HostProtocol/1000", "items_per_second"},
         {"kept vs rebuilt index, 10^5 records", "BM_HostProtocolKeptIndex/100000",
          "BM_HostProtocol/100000", "items_per_second"},
         {"indexed vs walk, 10^3 records", "BM_HostProtocol/1000", "BM_HostProtocolByWalk/1000",
          "items_per_second"},
         {"indexed vs walk, 10^4 records", "BM_HostProtocol/10000", "BM_HostProtocolByWalk/10000",
          "items_per_second"},
     }});

}  // namespace
