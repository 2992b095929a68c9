// Opening the link dialog against the frame budget of a 60 Hz display: the
// template's controls, the icon list's 637 entries, a full URL history and
// the classification of a page link whose page is the last of a site of a
// thousand pages. budget_share is the share of one 16.7 ms frame each
// opening takes; below 1 it fits in a frame.

#include <benchmark/benchmark.h>

#include <QImage>
#include <QSettings>
#include <chrono>
#include <cstdio>

#include "bench/BenchMain.h"
#include "bench/FrameBudget.h"
#include "core/XmlDocument.h"
#include "editor/LinkDlg.h"
#include "platform/TemplateControls.h"
#include "resources/Resource.h"

namespace {

constexpr int kPages = 1000;

CXmlDocument& Site() {
    static CXmlDocument document;
    static const bool parsed = [] {
        QString text = QStringLiteral("<?xml version=\"1.0\"?><site>");
        for (int page = 1; page <= kPages; ++page) {
            if (page % 10 == 1) {
                text += QStringLiteral("<folder name=\"Folder %1\">").arg(page / 10 + 1);
            }
            text += QStringLiteral(
                        "<page name=\"page-%1\" url=\"f/page-%1.html\"%2><bookmark "
                        "name=\"top\"/><bookmark name=\"b%1\"/></page>")
                        .arg(page)
                        .arg(page == 1 ? QStringLiteral(" current_page=\"true\"") : QString());
            if (page % 10 == 0) {
                text += QStringLiteral("</folder>");
            }
        }
        document.Parse(text + QStringLiteral("</site>"));
        return true;
    }();
    (void)parsed;
    return document;
}

// The page field's text once open: the page found, or the prompt.
QString OpenLinkDialog(bool paint) {
    CLinkDlg dialog;
    dialog.m_bNewItem = 0;
    dialog.m_pSiteStructure = &Site();
    dialog.m_strText = QStringLiteral("Bookmark");
    dialog.m_strURL = QStringLiteral("./page-%1.html#b%1").arg(kPages);
    dialog.m_strTarget = QStringLiteral("_blank");
    dialog.m_strIcon = QStringLiteral("star");
    dialog.Create();
    dialog.OnInitDialog();
    if (paint) {
        QImage frame(dialog.size(), QImage::Format_ARGB32_Premultiplied);
        dialog.render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
    }
    return GetWindowText(dialog.GetDlgItem(IDC_PAGE));
}

void BM_OpenLinkDialog(benchmark::State& state) {
    MeasureFrames(state, [] { benchmark::DoNotOptimize(OpenLinkDialog(false)); });
}
BENCHMARK(BM_OpenLinkDialog)->Unit(benchmark::kMillisecond);

void BM_OpenAndPaintLinkDialog(benchmark::State& state) {
    MeasureFrames(state, [] { benchmark::DoNotOptimize(OpenLinkDialog(true)); });
}
BENCHMARK(BM_OpenAndPaintLinkDialog)->Unit(benchmark::kMillisecond);

// A history of its own, full; the page link must be found at the end of the
// site, or what is measured is not the search.
std::string Prepare() {
    QSettings history;
    history.beginGroup(QStringLiteral("URL_History"));
    for (int i = 0; i < 16; ++i) {
        history.setValue(QStringLiteral("URL_History%1").arg(i),
                         QStringLiteral("http://www%1.example.com/some/path/page.html|").arg(i));
    }
    history.endGroup();
    history.sync();
    if (OpenLinkDialog(false) != QStringLiteral("page-%1").arg(kPages)) {
        return "the link dialog did not find the page";
    }
    return {};
}

const bool kDefined = DefineBenchProgram({.prepare = Prepare});

}  // namespace
