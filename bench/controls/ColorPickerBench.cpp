// The colour palette popup against the frame budget of a 60 Hz screen:
// opening it (creation, layout, tooltips, the first paint) and one arrow-key
// step with the repaint it causes, next to the cheapest frame there is,
// clearing an image of the popup's size.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <chrono>

#include "bench/FrameBudget.h"
#include "controls/ColorPalettePopup.h"
#include "controls/ColorPicker.h"

namespace {

const QString kTransparent = QStringLiteral("transparent");
const QString kMore = QStringLiteral("More Colors...");

void BM_ClearImage(benchmark::State& state) {
    QImage image(256, 246, QImage::Format_RGB32);
    MeasureFrames(state, [&] {
        image.fill(Qt::white);
        benchmark::DoNotOptimize(image.constBits());
    });
}
BENCHMARK(BM_ClearImage);

// Arg 1: with the transparent entry (the six pickers that have it), 0: without.
void BM_OpenPopup(benchmark::State& state) {
    CColorPicker picker;
    const QString transparent = state.range(0) ? kTransparent : QString();
    MeasureFrames(state, [&] {
        CColorPalettePopup popup(QPoint(0, 0), RGB(0x46, 0x82, 0xB4), &picker, transparent, kMore);
        QImage image(popup.size(), QImage::Format_RGB32);
        popup.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    });
}
BENCHMARK(BM_OpenPopup)->Arg(0)->Arg(1);

// The whole round through the picker: click, show and capture, paint, Escape.
void BM_ClickAndEscape(benchmark::State& state) {
    CColorPicker picker;
    QImage image;
    MeasureFrames(state, [&] {
        picker.click();
        CColorPalettePopup* popup = picker.GetPopup();
        if (image.size() != popup->size()) {
            image = QImage(popup->size(), QImage::Format_RGB32);
        }
        popup->render(&image);
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(popup, &escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    });
}
BENCHMARK(BM_ClickAndEscape);

void BM_ArrowKeyStep(benchmark::State& state) {
    CColorPicker picker;
    CColorPalettePopup popup(QPoint(0, 0), RGB(0x46, 0x82, 0xB4), &picker, kTransparent, kMore);
    QImage image(popup.size(), QImage::Format_RGB32);
    const int key = int(state.range(0));
    MeasureFrames(state, [&] {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(&popup, &press);
        popup.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    });
}
BENCHMARK(BM_ArrowKeyStep)->Arg(Qt::Key_Right)->Arg(Qt::Key_Down);

}  // namespace
