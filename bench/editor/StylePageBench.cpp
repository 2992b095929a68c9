// Building the Style page and filling it from a new object's settings, the
// way the sheet does when the page is first brought to the front, against
// the 100 ms within which an answer feels instant and the 16.7 ms frame of a
// 60 Hz screen. The parts: the template's widgets, the font list, the two
// size lists, and the first paint.

#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QImage>
#include <chrono>

#include "controls/FontComboBox.h"
#include "core/PagewrightExtension.h"
#include "editor/StyleFields.h"
#include "editor/StylePage.h"
#include "platform/DialogTemplate.h"
#include "platform/TemplateControls.h"
#include "resources/Resource.h"

namespace {

constexpr double kInstantSeconds = 0.100;
constexpr double kFrameSeconds = 1.0 / 60.0;

// Runs `work` once per iteration and reports its mean time as shares of the
// two budgets (1.0 = the whole budget).
template <typename Work>
void MeasureShares(benchmark::State& state, Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        work();
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    if (state.iterations() > 0) {
        const double each = elapsed.count() / double(state.iterations());
        state.counters["instant_share"] = each / kInstantSeconds;
        state.counters["frame_share"] = each / kFrameSeconds;
    }
}

const CPagewrightExtension& DefaultObject() {
    static const CPagewrightExtension object;
    return object;
}

// The template's 104 widgets, made and placed.
void BM_TemplateWidgets(benchmark::State& state) {
    MeasureShares(state, [] {
        CStylePage page;
        page.Create();
        benchmark::DoNotOptimize(page.GetControls().size());
    });
}
BENCHMARK(BM_TemplateWidgets)->Unit(benchmark::kMillisecond);

// The font list alone: every installed face, sorted.
void BM_FontList(benchmark::State& state) {
    CFontComboBox fonts;
    MeasureShares(state, [&fonts] {
        fonts.Fill();
        benchmark::DoNotOptimize(fonts.count());
    });
    state.counters["faces"] = fonts.count();
}
BENCHMARK(BM_FontList)->Unit(benchmark::kMillisecond);

// A designer's machine has far more faces than this one: the same sorting
// and filling for n made-up face names.
void BM_FontListOf(benchmark::State& state) {
    QStringList faces;
    for (int i = 0; i < state.range(0); ++i) {
        faces << QStringLiteral("Face %1 %2").arg((i * 7919) % 10007).arg(i);
    }
    CFontComboBox fonts;
    MeasureShares(state, [&] {
        fonts.clear();
        fonts.addItems(CFontComboBox::ListedFaces(faces));
        benchmark::DoNotOptimize(fonts.count());
    });
}
BENCHMARK(BM_FontListOf)->Arg(300)->Arg(3000)->Unit(benchmark::kMillisecond);

// The two size lists alone, as the page fills them.
void BM_SizeLists(benchmark::State& state) {
    const QStringList sizes = CDialogTemplate::Load(IDD_STYLE_PAGE)->List(QStringLiteral("sizes"));
    QComboBox font, header;
    MeasureShares(state, [&] {
        for (QComboBox* combo : {&font, &header}) {
            combo->clear();
            for (const QString& entry : sizes) {
                ComboAddString(combo, entry);
            }
        }
        benchmark::DoNotOptimize(header.count());
    });
}
BENCHMARK(BM_SizeLists)->Unit(benchmark::kMillisecond);

// Everything the sheet does before the page is shown: the widgets, the
// pickers and the font list put in place, the lists filled, the data
// exchange, the spin ranges.
void BM_BuildAndFill(benchmark::State& state) {
    MeasureShares(state, [] {
        CStylePage page;
        CopyStyleFields(DefaultObject(), page);
        page.Create();
        page.OnInitDialog();
        benchmark::DoNotOptimize(page.GetControls().size());
    });
}
BENCHMARK(BM_BuildAndFill)->Unit(benchmark::kMillisecond);

// The same and the first paint, into an image.
void BM_BuildFillAndPaint(benchmark::State& state) {
    MeasureShares(state, [] {
        CStylePage page;
        CopyStyleFields(DefaultObject(), page);
        page.Create();
        page.OnInitDialog();
        page.setAttribute(Qt::WA_DontShowOnScreen);
        page.show();
        QImage image = page.grab().toImage();
        benchmark::DoNotOptimize(image.constBits());
    });
}
BENCHMARK(BM_BuildFillAndPaint)->Unit(benchmark::kMillisecond);

}  // namespace
