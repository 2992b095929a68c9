// The audit of a project against its site: the cost per link as the menu
// grows a hundredfold.

#include <QString>

#include "bench/output/RatioReporter.h"
#include "core/XmlDocument.h"
#include "host/lint/LintSite.h"
#include "host/lint/ProjectLinter.h"
#include "platform/TextMeasurer.h"

namespace {

constexpr int kPages = 100;

// Buttons of 10 groups of 10 links: web addresses, pages of the site with
// and without bookmarks, mail addresses and special links.
CLintProject BuildProject(int links) {
    CLintProject p;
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
        CLintItem button;
        button.m_strText = QStringLiteral("BUTTON %1").arg(b);
        button.m_strURL = QStringLiteral("0");
        for (int g = 0; g < 10 && made < links; ++g) {
            CLintItem group;
            group.m_strText = QStringLiteral("Group %1").arg(g);
            group.m_strURL = QStringLiteral("PARENT");
            for (int l = 0; l < 10 && made < links; ++l, ++made) {
                CLintItem link;
                link.m_strText = QStringLiteral("Link %1").arg(l);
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
    const CLintProject project = BuildProject(links);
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

}  // namespace

int main(int argc, char** argv) {
    return RunWithRatios(argc, argv,
                         {{"links per second, 10^4 links over 10^2 (1 = linear)", "BM_Lint/10000",
                           "BM_Lint/100", "items_per_second"}});
}
