// Markup and style sheet output; the deterministic measurer sizes the panels
// (no QGuiApplication here).

#include "bench/BenchMain.h"
#include "core/PagewrightExtension.h"

namespace {

// Buttons of 4 groups of 4 links.
void SetMenu(CPagewrightExtension& object, int buttons) {
    CMenuItemArray menu;
    // Copied before the menu is replaced. The default object must have at least one button, whose
    // groups and links are repeated in each new one.
    const CMenuItem button = object.m_aButtons[0];
    for (int b = 0; b < buttons; ++b) {
        menu.append(button);
        menu.last().m_strText = QStringLiteral("Button %1").arg(b);
        // The addresses cycle through 0 to 4, so button 7 gets "2".
        menu.last().m_strURL = QString::number(b % 5);
    }
    object.m_aButtons = menu;
    object.MenuChanged();
}

void BM_DefaultHtmlAndCss(benchmark::State& state) {
    CPagewrightExtension object;
    std::int64_t bytes = 0;
    for (auto _ : state) {
        const CString html = object.GetHtml(nullptr);
        const CString css = object.GetCSS();
        // Sizes count UTF-16 units, two bytes each.
        bytes += (html.size() + css.size()) * 2;
        benchmark::DoNotOptimize(html.constData());
        benchmark::DoNotOptimize(css.constData());
    }
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_DefaultHtmlAndCss)->Unit(benchmark::kMicrosecond);

// Per link, with every panel measured.
void BM_MenuHtml(benchmark::State& state) {
    CPagewrightExtension object;
    SetMenu(object, int(state.range(0)));
    std::int64_t links = 0;
    for (auto _ : state) {
        const CString html = object.GetHtml(nullptr);
        benchmark::DoNotOptimize(html.constData());
        // 16 is the 4 groups of 4 links in the default button, so 10 buttons add 160 a pass. The
        // number is fixed here and must follow if that button changes.
        links += state.range(0) * 16;
    }
    state.SetItemsProcessed(links);
}
BENCHMARK(BM_MenuHtml)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Output rate without measuring.
void BM_MenuHtmlNoWrapOff(benchmark::State& state) {
    CPagewrightExtension object;
    SetMenu(object, int(state.range(0)));
    object.m_bNoWrap = 0;
    std::int64_t bytes = 0;
    for (auto _ : state) {
        const CString html = object.GetHtml(nullptr);
        benchmark::DoNotOptimize(html.constData());
        bytes += html.size() * 2;
    }
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_MenuHtmlNoWrapOff)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Baseline: as many UTF-16 bytes appended to one QString, a markup line at a time.
void BM_PlainAppend(benchmark::State& state) {
    CPagewrightExtension object;
    SetMenu(object, int(state.range(0)));
    object.m_bNoWrap = 0;
    // The object only tells the length to reach. It is set up like the one in
    // BM_MenuHtmlNoWrapOff, so that with the same argument both write about as much.
    const qsizetype target = object.GetHtml(nullptr).size();
    const QString line = QStringLiteral(
        "                  <li><a "
        "href=\"https://www.pagewright.example/\">Pagewright</a></li>\r\n");
    std::int64_t bytes = 0;
    for (auto _ : state) {
        QString out;
        // The reserve is far below the target at 1000 buttons, so growing the string by
        // reallocation is part of the baseline.
        out.reserve(4096);
        // The last line may pass the target by less than its own length; the bytes are taken from
        // the real size, so the rate is not skewed.
        while (out.size() < target) {
            out.append(line);
        }
        benchmark::DoNotOptimize(out.constData());
        bytes += out.size() * 2;
    }
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_PlainAppend)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The first two ratios compare links per second, the last one bytes per second. Its two sides need
// the same argument, since the baseline takes its length from that menu.
const bool kDefined = DefineBenchProgram(
    {.ratios = {
         {"per-link rate, 100 vs 10 buttons (1 = flat)", "BM_MenuHtml/100", "BM_MenuHtml/10",
          "items_per_second"},
         {"per-link rate, 1000 vs 10 buttons (1 = flat, >= 0.67 goal)", "BM_MenuHtml/1000",
          "BM_MenuHtml/10", "items_per_second"},
         {"markup output vs plain QString appending", "BM_MenuHtmlNoWrapOff/1000",
          "BM_PlainAppend/1000", "bytes_per_second"},
     }});

}  // namespace
