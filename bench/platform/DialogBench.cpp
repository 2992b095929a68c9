// Building a dialog from its template, the largest one (the Style page, 104
// controls), against the frame budget of a 60 Hz screen; and the cheapest
// dialog (four controls) beside it.

#include <benchmark/benchmark.h>

#include <QImage>
#include <chrono>

#include "bench/FrameBudget.h"
#include "platform/Dialog.h"
#include "resources/Resource.h"

namespace {

// Made, placed, polished and laid out, not painted.
void BM_BuildTemplate(benchmark::State& state) {
    const int id = int(state.range(0));
    MeasureFrames(state, [id] {
        CDialog dialog(id);
        dialog.Create();
        dialog.ensurePolished();
        for (QWidget* control : dialog.GetControls()) {
            control->ensurePolished();
            benchmark::DoNotOptimize(control->sizeHint());
        }
    });
}
BENCHMARK(BM_BuildTemplate)->ArgName("template")->Arg(IDD_GROUP)->Arg(IDD_STYLE_PAGE);

// The same and the first paint, into an image.
void BM_BuildAndPaintStylePage(benchmark::State& state) {
    MeasureFrames(state, [] {
        CDialog dialog(IDD_STYLE_PAGE);
        dialog.Create();
        dialog.setAttribute(Qt::WA_DontShowOnScreen);
        dialog.show();
        QImage image = dialog.grab().toImage();
        benchmark::DoNotOptimize(image.constBits());
    });
}
BENCHMARK(BM_BuildAndPaintStylePage);

}  // namespace
