// The audit of a project against its site: the cost per link as the menu
// grows a hundredfold, and the design window's findings panel refilled after
// a change, against one 60 Hz frame and the 100 ms of an answer that feels
// instant.

#include <QCoreApplication>
#include <QString>

#include "bench/BenchMain.h"
#include "bench/FrameBudget.h"
#include "core/XmlDocument.h"
#include "host/designer/findings/LintPanel.h"
#include "host/lint/LintSite.h"
#include "host/lint/ProjectLinter.h"
#include "platform/Archive.h"
#include "platform/TextMeasurer.h"

namespace {

constexpr int kPages = 100;

constexpr double kInstantSeconds = 0.100;

// Buttons of 10 groups of 10 links, half of them with markup in their
// texts: web addresses, pages of the site with and without bookmarks, mail
// addresses and special links; or, `faulty`,
// every link left as the link dialog fills it in, each one a finding.
CStoredBlock BuildProject(int links, bool faulty = false) {
    CStoredBlock p;
    p.m_strFontName = QStringLiteral("Arial");
    p.m_nFontSize = 10;
    p.m_nHeaderSize = 12;
    p.m_crText = RGB(255, 255, 255);
    p.m_crTextHover = RGB(255, 255, 255);
    p.m_crBackground = RGB(0x2A, 0x64, 0x96);
    p.m_crBackgroundHover = RGB(0x24, 0x56, 0x82);
    p.m_crDropdownText = RGB(0x33, 0x33, 0x33);
    p.m_crDropdownTextHover = RGB(0x33, 0x33, 0x33);
    p.m_crDropdownBackground = RGB(255, 255, 255);
    p.m_crDropdownBackgroundHover = RGB(0xF5, 0xF5, 0xF5);
    p.m_crHeader = RGB(0x2A, 0x64, 0x96);
    p.m_nPaddingLeft = 15;
    p.m_nPaddingRight = 15;
    p.m_nSpacing = 2;
    p.m_nAppearance = 1;
    p.m_nBreakpoint = 480;
    p.m_strMobileTitle = QStringLiteral("Menu");
    p.m_mapBreakpointData = {{QStringLiteral("-1"), QStringLiteral("10|12")}};
    int made = 0;
    for (int b = 0; made < links; ++b) {
        CMenuItem button;
        button.m_strText = QStringLiteral("BUTTON %1").arg(b);
        button.m_strURL = QStringLiteral("0");
        for (int g = 0; g < 10 && made < links; ++g) {
            CMenuItem group;
            group.m_strText = QStringLiteral("Group %1").arg(g);
            group.m_strURL = QStringLiteral("PARENT");
            for (int l = 0; l < 10 && made < links; ++l, ++made) {
                CMenuItem link;
                // Some texts carry inline markup for the markup check to read.
                link.m_strText = l % 2 == 0 ? QStringLiteral("Link %1").arg(l)
                                            : QStringLiteral("<b>Link</b> <i>%1</i>").arg(l);
                switch (made % 5) {
                    case 0:
                        link.m_strURL = QStringLiteral("https://example.com/%1.html").arg(made);
                        break;
                    case 1:
                        link.m_strURL = QStringLiteral("page%1.html").arg(made % kPages);
                        break;
                    case 2:
                        link.m_strURL = QStringLiteral("./page%1.html#top").arg(made % kPages);
                        break;
                    case 3:
                        link.m_strURL = QStringLiteral("mailto:someone@example.com");
                        break;
                    default:
                        link.m_strURL = QStringLiteral("smartlink://next");
                        break;
                }
                if (faulty) {
                    link.m_strURL = QStringLiteral("http://");
                }
                group.m_aItems.append(link);
            }
            button.m_aItems.append(group);
        }
        p.m_aButtons.append(button);
    }
    return p;
}

QString SiteText() {
    QString text = QStringLiteral("<site>");
    for (int i = 0; i < kPages; ++i) {
        text += QStringLiteral(
                    "<page name=\"Page %1\" url=\"page%1.html\"%2><bookmark "
                    "name=\"top\"/></page>")
                    .arg(i)
                    .arg(i == 0 ? QStringLiteral(" current_page=\"true\"") : QString());
    }
    return text + QStringLiteral("</site>");
}

void BM_Lint(benchmark::State& state) {
    const int links = int(state.range(0));
    const CStoredBlock project = BuildProject(links);
    CXmlDocument document;
    document.Parse(SiteText());
    const CLintSite site = CLintSite::FromDocument(document);
    CLintOptions options;
    options.site = &site;
    CFixedTextMeasurer measurer;
    std::int64_t checked = 0;
    for (auto _ : state) {
        CLintReport report = CProjectLinter(project, options, measurer).Run();
        benchmark::DoNotOptimize(report);
        checked += links;
    }
    state.SetItemsProcessed(checked);
}
BENCHMARK(BM_Lint)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

void WriteMenu(CArchive& ar, const CMenuItemArray& items) {
    ar.WriteCount(std::uint32_t(items.size()));
    for (const CMenuItem& item : items) {
        ar.WriteString(item.m_strText);
        ar.WriteString(item.m_strURL);
        ar.WriteString(item.m_strTarget);
        ar.WriteString(item.m_strIcon);
        ar.WriteInt32(item.m_bActive);
        WriteMenu(ar, item.m_aItems);
    }
}

// The block the object would store for `p`, as the window hands it over.
QByteArray StoreLintBlock(const CStoredBlock& p) {
    QByteArray block;
    CArchive ar(&block, CArchive::store);
    ar.WriteInt32(p.version);
#define ARBELON_BENCH_WRITE_Int32(field) ar.WriteInt32(p.field)
#define ARBELON_BENCH_WRITE_Color(field) ar.WriteUInt32(p.field)
#define ARBELON_BENCH_WRITE_String(field) ar.WriteString(p.field)
#define ARBELON_BENCH_WRITE_Menu(field) WriteMenu(ar, p.field)
#define ARBELON_BENCH_WRITE(kind, field) ARBELON_BENCH_WRITE_##kind(field);
    ARBELON_PERSISTED_FIELDS(ARBELON_BENCH_WRITE)
#undef ARBELON_BENCH_WRITE
#undef ARBELON_BENCH_WRITE_Menu
#undef ARBELON_BENCH_WRITE_String
#undef ARBELON_BENCH_WRITE_Color
#undef ARBELON_BENCH_WRITE_Int32
    ar.WriteCount(std::uint32_t(p.m_mapBreakpointData.size()));
    for (const auto& [key, value] : p.m_mapBreakpointData) {
        ar.WriteString(key);
        ar.WriteString(value);
    }
    return block;
}

// One refresh of the shown panel after an edit: the block read, the audit
// with the real fonts, the list refilled, laid out and painted. Argument 1
// makes every link a finding, so the list holds 10^4 rows.
void BM_LintPanelRefresh(benchmark::State& state) {
    const int links = int(state.range(0));
    const bool faulty = state.range(1) != 0;
    const QByteArray block = StoreLintBlock(BuildProject(links, faulty));
    CXmlDocument document;
    document.Parse(SiteText());
    const CLintSite site = CLintSite::FromDocument(document);
    CLintOptions options;
    options.site = &site;
    CLintPanel panel;
    panel.resize(900, 300);
    panel.show();
    panel.Refresh(block, options);
    const qsizetype expected = faulty ? links : 0;
    if (panel.Report().Count(ELintSeverity::kError) != expected) {
        state.SkipWithError("the panel does not list the project's link errors");
        return;
    }
    MeasureFrames(state, [&] {
        panel.Refresh(block, options);
        QCoreApplication::processEvents();
    });
    state.counters["instant_share"] =
        state.counters["budget_share"] * kFrameBudgetSeconds / kInstantSeconds;
    state.SetItemsProcessed(state.iterations() * links);
}
BENCHMARK(BM_LintPanelRefresh)
    ->Args({100, 0})
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Unit(benchmark::kMillisecond);

const bool kDefined = DefineBenchProgram(
    {.ratios = {{"links per second, 10^4 links over 10^2 (1 = linear)", "BM_Lint/10000",
                 "BM_Lint/100", "items_per_second"},
                {"panel links per second, 10^4 links over 10^2", "BM_LintPanelRefresh/10000/0",
                 "BM_LintPanelRefresh/100/0", "items_per_second"},
                {"panel refresh over the bare audit, 10^4 links", "BM_LintPanelRefresh/10000/0",
                 "BM_Lint/10000", "items_per_second"}}});

}  // namespace
