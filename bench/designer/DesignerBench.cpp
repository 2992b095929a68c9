// The design window against its budgets: repainting the view at 1920 px
// (the default bar and one of 50 buttons, drawn anew as after a change),
// showing a selection, a move and a delete on a bar of 50 buttons (each
// edit with its undo step and the findings refreshed) and undoing one step
// of a project
// of 10^4 links against the 16.7 ms frame of a 60 Hz display, and opening a
// project of 1000 buttons and showing it against 100 ms (the window's view
// rendered through grab(), which paints it whatever the platform exposes;
// opening and undoing include refreshing the findings panel); writing
// the recovery copy of that project against the same frame; and the page
// dock's refresh after a change in the real engine against 300 ms, median
// and worst of 20.
// budget_share is
// the share of its budget one operation takes; below 1 it fits.

#include <benchmark/benchmark.h>

#include <QAction>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QSettings>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "bench/BenchMain.h"
#include "bench/FrameBudget.h"
#include "core/Appearance.h"
#include "core/PagewrightExtension.h"
#include "host/ProjectFiles.h"
#include "host/designer/document/DesignDocument.h"
#include "host/designer/pagedock/PageDock.h"
#include "host/designer/recovery/RecoveryCopy.h"
#include "host/designer/view/DesignView.h"
#include "host/designer/window/DesignWindow.h"
#include "host/gallery/LinkedModule.h"

namespace {

constexpr double kOpenSeconds = 0.1;
constexpr double kPageRefreshSeconds = 0.3;

// Properties that change the title each time, as an OK in the editor would.
class CEditedObject : public CPagewrightExtension {
public:
    void Properties(HWND) override { m_strMobileTitle = QStringLiteral("Edit %1").arg(++m_nEdits); }
    int m_nEdits = 0;
};

// Objects whose editor retitles them, with no dialog.
CLinkedModule EditedObjects() {
    CLinkedModule objects;
    objects.make = [] { return std::make_shared<CEditedObject>(); };
    return objects;
}

// `buttons` buttons of `groups` groups of `links` links each.
QByteArray Project(int buttons, int groups, int links) {
    CPagewrightExtension object;
    object.m_aButtons.clear();
    for (int b = 0; b < buttons; ++b) {
        CMenuItem button;
        button.m_strText = QStringLiteral("B%1").arg(b);
        button.m_strURL = QStringLiteral("0");
        for (int g = 0; g < groups; ++g) {
            CMenuItem group;
            group.m_strText = QStringLiteral("Group %1").arg(g);
            group.m_strURL = QStringLiteral("PARENT");
            for (int l = 0; l < links; ++l) {
                CMenuItem link;
                link.m_strText = QStringLiteral("Link %1").arg(l);
                link.m_strURL = QStringLiteral("https://example.com/%1/%2/%3").arg(b).arg(g).arg(l);
                group.m_aItems.append(link);
            }
            button.m_aItems.append(group);
        }
        object.m_aButtons.append(button);
    }
    object.MenuChanged();
    return StoreBlock(object);
}

// Counts its paintings, so that a repaint that paints nothing is noticed.
class CCountingView : public CDesignView {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent* event) override {
        ++paints;
        CDesignView::paintEvent(event);
    }
};

QString Write(const QString& name, const QByteArray& block) {
    const QString path = BenchScratchFolder() + u'/' + name;
    WriteOutputFile(path, block);
    return path;
}

void BM_RepaintAt1920(benchmark::State& state) {
    CPagewrightExtension object;
    if (state.range(0) > 0) {
        LoadBlock(object, Project(int(state.range(0)), 2, 1), QStringLiteral("bench"));
    }
    CCountingView view;
    view.resize(1920, 240);
    view.SetObject(&object);
    view.show();
    QCoreApplication::processEvents();
    // Handed the object again, as after every change: the view keeps its
    // last picture until then.
    MeasureFrames(state, [&] {
        view.SetObject(&object);
        view.repaint();
    });
    if (view.paints < int(state.iterations())) {
        state.SkipWithError("the view did not paint on every repaint");
    }
}
BENCHMARK(BM_RepaintAt1920)->Arg(0)->Arg(50)->Unit(benchmark::kMillisecond);

// The window on a project of 50 justified buttons at 1920 px, so that every
// button shows, with the view's paintings counted.
class CFiftyButtons : public QObject {
public:
    static constexpr int kButtons = 50;

    CFiftyButtons() : document(factory), window(document, CBreakpointChoices::Parse({})) {
        CPagewrightExtension object;
        LoadBlock(object, Project(kButtons, 2, 1), QStringLiteral("bench"));
        object.m_nAppearance = kPillsJustified;
        window.OpenFile(Write(QStringLiteral("fifty.pwx"), StoreBlock(object)));
        window.Actions().Width(3)->trigger();
        window.resize(1920 + 40, 600);
        window.show();
        View().installEventFilter(this);
        QCoreApplication::processEvents();
    }
    CDesignView& View() { return window.View(); }
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }

    CLinkedModule factory = EditedObjects();
    CDesignDocument document;
    CDesignWindow window;
    int paints = 0;
};

// One change on the bar of 50 buttons, then the event loop showing it, as
// the designer sees it: `change` gets the bar and the iteration's number.
template <typename Change>
void MeasureBarChange(benchmark::State& state, Change&& change) {
    CFiftyButtons bar;
    if (bar.View().ButtonCount() != CFiftyButtons::kButtons || bar.View().width() < 1920) {
        state.SkipWithError("the bar did not show its 50 buttons");
        return;
    }
    int step = 0;
    MeasureFrames(state, [&] {
        change(bar, step++);
        QCoreApplication::processEvents();
    });
    if (bar.paints < int(state.iterations())) {
        state.SkipWithError("the view did not repaint on every change");
    }
}

void BM_SelectOnFiftyButtons(benchmark::State& state) {
    MeasureBarChange(state, [](CFiftyButtons& bar, int step) {
        bar.View().Select(step % CFiftyButtons::kButtons);
    });
}
BENCHMARK(BM_SelectOnFiftyButtons)->Unit(benchmark::kMillisecond);

// The first button to the end and back: each move one undo step, the
// findings refreshed and the bar repainted.
void BM_MoveOnFiftyButtons(benchmark::State& state) {
    MeasureBarChange(state, [](CFiftyButtons& bar, int step) {
        const int last = CFiftyButtons::kButtons - 1;
        bar.window.MoveButton(step % 2 == 0 ? 0 : last, step % 2 == 0 ? last : 0);
    });
}
BENCHMARK(BM_MoveOnFiftyButtons)->Unit(benchmark::kMillisecond);

// A delete, then its undo, so that the bar keeps its 50 buttons: each of the
// two is a change of the whole bar.
void BM_DeleteOnFiftyButtons(benchmark::State& state) {
    MeasureBarChange(state, [](CFiftyButtons& bar, int step) {
        if (step % 2 == 0) {
            bar.window.DeleteButton(0);
        } else {
            bar.window.Undo();
        }
    });
}
BENCHMARK(BM_DeleteOnFiftyButtons)->Unit(benchmark::kMillisecond);

void BM_OpenThousandButtonsAndShow(benchmark::State& state) {
    const QString path = Write(QStringLiteral("thousand.pwx"), Project(1000, 2, 2));
    CLinkedModule factory = EditedObjects();
    CDesignDocument document(factory);
    CDesignWindow window(document, CBreakpointChoices::Parse(QStringLiteral("768,480")));
    window.show();
    MeasureAgainst(state, kOpenSeconds, 1, [&] {
        window.OpenFile(path);
        benchmark::DoNotOptimize(window.View().grab());
    });
}
BENCHMARK(BM_OpenThousandButtonsAndShow)->Unit(benchmark::kMillisecond);

void BM_UndoOneStepOfTenThousandLinks(benchmark::State& state) {
    const QString path = Write(QStringLiteral("links.pwx"), Project(10, 10, 100));
    CLinkedModule factory = EditedObjects();
    CDesignDocument document(factory);
    CDesignWindow window(document, CBreakpointChoices::Parse(QStringLiteral("768,480")));
    window.show();
    window.OpenFile(path);
    window.EditProperties();
    if (!document.CanUndo() || document.Object().GetURLCount() != 10 + 100 + 10000) {
        state.SkipWithError("the project was not opened and edited");
        return;
    }
    // Undo, then redo to have a step to undo again: two steps an iteration.
    MeasureAgainst(state, kFrameBudgetSeconds, 2, [&] {
        window.Undo();
        benchmark::DoNotOptimize(window.View().grab());
        window.Redo();
        benchmark::DoNotOptimize(window.View().grab());
    });
}
BENCHMARK(BM_UndoOneStepOfTenThousandLinks)->Unit(benchmark::kMillisecond);

// The recovery copy the window writes a few seconds after a change, from
// the timer on the UI thread: encoding, the atomic write and its sync.
void BM_WriteRecoveryCopyOfTenThousandLinks(benchmark::State& state) {
    const QByteArray block = Project(10, 10, 100);
    const QString project = Write(QStringLiteral("recovered.pwx"), block);
    CRecoveryCopy copy(BenchScratchFolder() + QStringLiteral("/recovery"));
    copy.Follow(project, block, true);
    if (!copy.WriteNow()) {
        state.SkipWithError("the recovery copy was not written");
        return;
    }
    state.counters["block_bytes"] = double(block.size());
    MeasureFrames(state, [&] { benchmark::DoNotOptimize(copy.WriteNow()); });
}
BENCHMARK(BM_WriteRecoveryCopyOfTenThousandLinks)->Unit(benchmark::kMillisecond);

// Runs `act`, then the event loop until the page dock's next reload has
// ended; false when none ended within `timeoutMs`.
template <typename Act>
bool ReloadAfter(CPageDock& dock, int timeoutMs, Act&& act) {
    QEventLoop loop;
    bool reloaded = false;
    dock.onReloaded = [&] {
        reloaded = true;
        loop.quit();
    };
    act();
    if (!reloaded) {
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        loop.exec();
    }
    dock.onReloaded = nullptr;
    return reloaded;
}

// The page dock after a change of the object: from the change to the end
// of the reload in the real engine, which includes the settling time, the
// publish into the dock's folder, the reload and the scroll position read
// before it. A person waits on this; the budget is 300 ms. It needs the
// engine, so a display: see the README.
void BM_PageDockRefreshAfterAChange(benchmark::State& state) {
    CLinkedModule factory = EditedObjects();
    CDesignDocument document(factory);
    CDesignWindow window(document, CBreakpointChoices::Parse(QStringLiteral("768,480")));
    window.show();
    auto* dock = window.findChild<CPageDock*>(QStringLiteral("pageDock"));
    if (dock == nullptr || !ReloadAfter(*dock, 60000, [&] { window.Actions().page->trigger(); })) {
        state.SkipWithError("the page dock did not load its page");
        return;
    }
    std::vector<double> seconds;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!ReloadAfter(*dock, 10000, [&] { window.EditProperties(); })) {
            state.SkipWithError("the page dock did not follow a change");
            return;
        }
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        seconds.push_back(took.count());
    }
    std::sort(seconds.begin(), seconds.end());
    const double median = seconds[seconds.size() / 2];
    state.counters["median_ms"] = median * 1000;
    state.counters["worst_ms"] = seconds.back() * 1000;
    state.counters["median_budget_share"] = median / kPageRefreshSeconds;
    state.counters["worst_budget_share"] = seconds.back() / kPageRefreshSeconds;
}
BENCHMARK(BM_PageDockRefreshAfterAChange)
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
