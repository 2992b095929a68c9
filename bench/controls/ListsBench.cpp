// The icon list against the frame budget of a 60 Hz display: filling it
// with its 637 entries, painting the page of it that drops down, and both
// in one go as the dialog opening it does.

#include <benchmark/benchmark.h>

#include <QAbstractItemView>
#include <QImage>
#include <chrono>

#include "bench/FrameBudget.h"
#include "controls/IconComboBox.h"

namespace {

void Prepare(CIconComboBox& icons) {
    icons.setAttribute(Qt::WA_DontShowOnScreen);
    icons.resize(200, icons.sizeHint().height());
    icons.show();
}

void BM_FillIconList(benchmark::State& state) {
    CIconComboBox icons;
    Prepare(icons);
    MeasureFrames(state, [&] {
        icons.FillIconNames();
        benchmark::DoNotOptimize(icons.count());
    });
}
BENCHMARK(BM_FillIconList)->Unit(benchmark::kMicrosecond);

void BM_PaintDroppedDownPage(benchmark::State& state) {
    CIconComboBox icons;
    Prepare(icons);
    icons.FillIconNames();
    icons.SelectIcon(QStringLiteral("home"));
    icons.showPopup();
    QWidget* popup = icons.view()->window();
    QImage page(popup->size(), QImage::Format_ARGB32_Premultiplied);
    MeasureFrames(state, [&] {
        popup->render(&page);
        benchmark::DoNotOptimize(page.constBits());
    });
    icons.hidePopup();
}
BENCHMARK(BM_PaintDroppedDownPage)->Unit(benchmark::kMicrosecond);

// A fresh list each time: create, fill, select, drop down, paint the page.
void BM_OpenIconList(benchmark::State& state) {
    MeasureFrames(state, [&] {
        CIconComboBox icons;
        Prepare(icons);
        icons.FillIconNames();
        icons.SelectIcon(QStringLiteral("home"));
        icons.showPopup();
        QWidget* popup = icons.view()->window();
        QImage page(popup->size(), QImage::Format_ARGB32_Premultiplied);
        popup->render(&page);
        benchmark::DoNotOptimize(page.constBits());
        icons.hidePopup();
    });
}
BENCHMARK(BM_OpenIconList)->Unit(benchmark::kMicrosecond);

}  // namespace
