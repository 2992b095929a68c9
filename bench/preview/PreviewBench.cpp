// The preview against the frame budget of a 60 Hz editing view, and against
// the cheapest frame there is: clearing the same image.

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <chrono>

#include "bench/FrameBudget.h"
#include "core/IconTable.h"
#include "core/PagewrightExtension.h"
#include "platform/PainterDeviceContext.h"

namespace {

void DrawInto(QImage& image, CPagewrightExtension& ext) {
    QPainter painter(&image);
    CPainterDeviceContext dc(painter);
    const RECT rect{0, 0, image.width(), image.height()};
    ext.Draw(&dc, &rect);
}

void BM_ClearImage(benchmark::State& state) {
    QImage image(960, 120, QImage::Format_RGB32);
    MeasureFrames(state, [&] {
        image.fill(Qt::white);
        benchmark::DoNotOptimize(image.constBits());
    });
}
BENCHMARK(BM_ClearImage);

void BM_DrawDefault(benchmark::State& state) {
    QImage image(int(state.range(0)), 120, QImage::Format_RGB32);
    image.fill(Qt::white);
    CPagewrightExtension ext;
    MeasureFrames(state, [&] {
        DrawInto(image, ext);
        benchmark::DoNotOptimize(image.constBits());
    });
}
// 960: the desktop look; 480: the mobile bar.
BENCHMARK(BM_DrawDefault)->Arg(960)->Arg(480);

// Fifty buttons of four groups each, every other one with an icon; in the
// pills most lie beyond the right edge, justified they all share it.
void BM_DrawFiftyButtons(benchmark::State& state) {
    QImage image(960, 120, QImage::Format_RGB32);
    image.fill(Qt::white);
    CPagewrightExtension ext;
    ext.m_nAppearance = int(state.range(0));
    const CMenuItem button = ext.m_aButtons.front();
    ext.m_aButtons.clear();
    for (int i = 0; i < 50; ++i) {
        CMenuItem item = button;
        item.m_strText = QStringLiteral("BUTTON %1").arg(i);
        if (i % 2 == 0) {
            item.m_strIcon = GetIconName(i * 7);
        }
        ext.m_aButtons.append(item);
    }
    ext.MenuChanged();
    MeasureFrames(state, [&] {
        DrawInto(image, ext);
        benchmark::DoNotOptimize(image.constBits());
    });
}
BENCHMARK(BM_DrawFiftyButtons)->ArgName("appearance")->Arg(1)->Arg(2)->Arg(4);

}  // namespace
