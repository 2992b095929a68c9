// Opening the property editor on a new object's defaults, and bringing the
// Style page to the front, against the 100 ms within which an answer still
// feels instant: limit_share is the share of those 100 ms one run takes,
// below 1 it is in time. Each runs a fixed 50 times, since the untimed
// setup of every run costs more than what is timed. The split runs show
// where the time goes: making a page's controls from its template, and
// filling its lists.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSettings>
#include <chrono>
#include <cstdio>
#include <memory>

#include "bench/BenchMain.h"
#include "core/PagewrightExtension.h"
#include "editor/ArbelonSheet.h"
#include "platform/ListBox.h"
#include "platform/ModalRunner.h"
#include "resources/Resource.h"

namespace {

constexpr double kLimitSeconds = 0.1;

// Times only what `timed` does; `prepare` runs before each time, untimed.
template <typename Prepare, typename Timed>
void MeasureAgainstLimit(benchmark::State& state, Prepare&& prepare, Timed&& timed) {
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto prepared = prepare();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        timed(*prepared);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        prepared.reset();
        state.ResumeTiming();
    }
    if (state.iterations() > 0) {
        state.counters["limit_share"] = seconds / double(state.iterations()) / kLimitSeconds;
    }
}

struct CNothing {};

// Properties as the host calls it, until the sheet is on the screen; the
// script then cancels it.
void BM_PropertiesUntilShown(benchmark::State& state) {
    CPagewrightExtension object;
    MeasureAgainstLimit(
        state, [] { return std::make_unique<CNothing>(); },
        [&](CNothing&) {
            CModalScript script;
            script.Then([](QDialog& d) { d.done(IDCANCEL); });
            object.Properties(nullptr);
        });
}
BENCHMARK(BM_PropertiesUntilShown)->Unit(benchmark::kMillisecond)->Iterations(50);

std::unique_ptr<CArbelonSheet> OpenOnGeneral() {
    static CPagewrightExtension object;
    auto editor = std::make_unique<CArbelonSheet>();
    editor->CopyFrom(object);
    editor->m_sheet.SetActivePage(0);
    editor->m_sheet.setAttribute(Qt::WA_DontShowOnScreen);
    editor->m_sheet.show();
    return editor;
}

void BM_SwitchToStylePage(benchmark::State& state) {
    MeasureAgainstLimit(state, OpenOnGeneral, [](CArbelonSheet& editor) {
        editor.m_sheet.SetActivePage(1);
        QCoreApplication::sendPostedEvents();
    });
}
BENCHMARK(BM_SwitchToStylePage)->Unit(benchmark::kMillisecond)->Iterations(50);

// The split, page by page: the controls from the template, then what
// OnInitDialog fills in.
void BM_GeneralPageWidgets(benchmark::State& state) {
    MeasureAgainstLimit(
        state, [] { return std::make_unique<CGeneralPage>(); },
        [](CGeneralPage& page) { page.Create(); });
}
BENCHMARK(BM_GeneralPageWidgets)->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_GeneralPageLists(benchmark::State& state) {
    MeasureAgainstLimit(
        state,
        [] {
            static CPagewrightExtension object;
            auto page = std::make_unique<CGeneralPage>();
            page->m_aButtons = object.m_aButtons;
            page->Create();
            return page;
        },
        [](CGeneralPage& page) { page.OnInitDialog(); });
}
BENCHMARK(BM_GeneralPageLists)->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_StylePageWidgets(benchmark::State& state) {
    MeasureAgainstLimit(
        state, [] { return std::make_unique<CStylePage>(); },
        [](CStylePage& page) { page.Create(); });
}
BENCHMARK(BM_StylePageWidgets)->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_StylePageLists(benchmark::State& state) {
    MeasureAgainstLimit(
        state,
        [] {
            static CPagewrightExtension object;
            auto editor = std::make_unique<CArbelonSheet>();
            editor->CopyFrom(object);
            editor->m_pageStyle.Create();
            return editor;
        },
        [](CArbelonSheet& editor) { editor.m_pageStyle.OnInitDialog(); });
}
BENCHMARK(BM_StylePageLists)->Unit(benchmark::kMillisecond)->Iterations(50);

// What is measured must be the sheet showing the default menu.
std::string Prepare() {
    RegisterPropertiesSheet();
    const auto editor = OpenOnGeneral();
    const auto* list = editor->m_pageGeneral.GetDlgItem<CListBox>(IDC_BUTTON_LIST);
    if (!list || list->GetCount() != 4) {
        return "the General page does not show the default menu";
    }
    return {};
}

const bool kDefined = DefineBenchProgram({.prepare = Prepare});

}  // namespace
