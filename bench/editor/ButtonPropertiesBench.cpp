// Button Properties on buttons of 10, 100 and 10 000 links (groups of ten):
// opening the dialog, OK rebuilding the records from the tree, and Move Down
// of one group holding all the links. Each figure is a cost per link: the
// time over that of the same operation on a button without links (or a
// group without links), divided by the links. The ratios compare the cost
// per link at 10 000 and at 100 links with that at 10; linear work keeps
// them near 1.

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QTreeWidget>
#include <cstdio>
#include <map>
#include <string>

#include "bench/BenchMain.h"
#include "editor/ButtonPropertiesDlg.h"
#include "editor/TreeCtrlItems.h"
#include "platform/TreeCtrl.h"
#include "resources/Resource.h"

namespace {

CMenuItemArray Button(int links, int perGroup) {
    CMenuItem link;
    link.m_strURL = QStringLiteral("http://example.com/page.html");
    link.m_strTarget = QStringLiteral("_blank");
    CMenuItemArray groups;
    for (int i = 0; i < links; ++i) {
        if (i % perGroup == 0) {
            CMenuItem group;
            group.m_strText = QStringLiteral("Group %1").arg(groups.size() + 1);
            group.m_strURL = QStringLiteral("PARENT");
            groups.append(group);
        }
        link.m_strText = QStringLiteral("Link %1").arg(i + 1);
        groups.back().m_aItems.append(link);
    }
    return groups;
}

void Open(CButtonPropertiesDlg& dialog, const CMenuItemArray& items) {
    dialog.m_strText = QStringLiteral("ABOUT");
    dialog.m_nLayout = 0;
    dialog.m_aItems = items;
    dialog.Create();
    dialog.OnInitDialog();
}

void BM_Open(benchmark::State& state) {
    const CMenuItemArray items = Button(int(state.range(0)), 10);
    for (auto _ : state) {
        CButtonPropertiesDlg dialog;
        Open(dialog, items);
        benchmark::DoNotOptimize(dialog.GetTree()->topLevelItemCount());
    }
}
BENCHMARK(BM_Open)->Arg(0)->Arg(10)->Arg(100)->Arg(10000)->Repetitions(12)->Unit(
    benchmark::kMillisecond);

void BM_Ok(benchmark::State& state) {
    const int links = int(state.range(0));
    CButtonPropertiesDlg dialog;
    Open(dialog, Button(links, 10));
    for (auto _ : state) {
        dialog.OnOK();
        benchmark::DoNotOptimize(dialog.m_aItems.size());
    }
    if (links > 0 &&
        dialog.m_aItems.back().m_aItems.back().m_strText != QStringLiteral("Link %1").arg(links)) {
        state.SkipWithError("OK did not rebuild the links");
    }
}
BENCHMARK(BM_Ok)->Arg(0)->Arg(10)->Arg(100)->Arg(10000)->Repetitions(12)->Unit(
    benchmark::kMillisecond);

// A group of n links, then a group of one; Move Down on the first moves it
// last, and from then on re-creates it there: every press moves n links.
void BM_MoveDown(benchmark::State& state) {
    const int links = int(state.range(0));
    CMenuItemArray items = Button(links, links > 0 ? links : 1);
    if (items.isEmpty()) {
        CMenuItem group;
        group.m_strText = QStringLiteral("Empty");
        group.m_strURL = QStringLiteral("PARENT");
        items.append(group);
    }
    items.append(Button(1, 1));
    CButtonPropertiesDlg dialog;
    Open(dialog, items);
    dialog.show();
    CTreeCtrl* tree = dialog.GetTree();
    tree->setCurrentItem(tree->topLevelItem(0));
    auto* moveDown = dialog.GetDlgItem<QAbstractButton>(IDC_MOVE_DOWN);
    for (auto _ : state) {
        moveDown->click();
    }
    QTreeWidgetItem* moved = tree->currentItem();
    if (!moved || tree->indexOfTopLevelItem(moved) != 1 || moved->childCount() != links) {
        state.SkipWithError("Move Down did not move the group");
    }
}
BENCHMARK(BM_MoveDown)
    ->Arg(0)
    ->Arg(10)
    ->Arg(100)
    ->Arg(10000)
    ->Repetitions(12)
    ->Unit(benchmark::kMillisecond);

class CPerLinkReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (!run.error_occurred && run.run_type == Run::RT_Iteration) {
                // The fastest repetition: at 10 links the links' share of an
                // opening is a tenth of a millisecond beside the dialog's own
                // millisecond and a half, and the jitter of a shared machine
                // only ever adds.
                const double seconds =
                    run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
                const auto [it, fresh] = m_seconds.emplace(
                    run.run_name.function_name + "/" + run.run_name.args, seconds);
                if (!fresh && seconds < it->second) {
                    it->second = seconds;
                }
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf(
            "\nCost per link (time over the empty case, per link), and its ratio to "
            "the cost per link at 10:\n");
        for (const char* name : {"BM_Open", "BM_Ok", "BM_MoveDown"}) {
            const double base = Seconds(name, 0);
            const double at10 = PerLink(name, 10, base);
            for (const int links : {10, 100, 10000}) {
                const double perLink = PerLink(name, links, base);
                std::printf("  %-12s %6d links: %9.3f us per link, ratio %6.2f\n", name, links,
                            perLink * 1e6, at10 > 0 ? perLink / at10 : 0.0);
            }
        }
    }

private:
    double Seconds(const std::string& name, int links) const {
        const auto it = m_seconds.find(name + "/" + std::to_string(links));
        return it == m_seconds.end() ? 0 : it->second;
    }
    double PerLink(const std::string& name, int links, double base) const {
        const double t = Seconds(name, links);
        return t > 0 ? (t - base) / links : 0;
    }

    std::map<std::string, double> m_seconds;
};

const bool kDefined =
    DefineBenchProgram({.reporter = [] { return std::make_unique<CPerLinkReporter>(); }});

}  // namespace
