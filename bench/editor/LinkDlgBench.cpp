// Opening the link dialog against the frame budget of a 60 Hz display: the
// template's controls, the icon list's 637 entries, a full URL history and
// the classification of a page link whose page is the last of a site of a
// thousand pages. budget_share is the share of one 16.7 ms frame each
// opening takes; below 1 it fits in a frame.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>

#include "bench/FrameBudget.h"
#include "core/XmlDocument.h"
#include "editor/LinkDlg.h"
#include "platform/TemplateControls.h"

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
    return GetWindowText(dialog.GetDlgItem(434));
}

void BM_OpenLinkDialog(benchmark::State& state) {
    MeasureFrames(state, [] { benchmark::DoNotOptimize(OpenLinkDialog(false)); });
}
BENCHMARK(BM_OpenLinkDialog)->Unit(benchmark::kMillisecond);

void BM_OpenAndPaintLinkDialog(benchmark::State& state) {
    MeasureFrames(state, [] { benchmark::DoNotOptimize(OpenLinkDialog(true)); });
}
BENCHMARK(BM_OpenAndPaintLinkDialog)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A history of its own, full, in a scratch folder.
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir scratch;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, scratch.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, scratch.path());
    QCoreApplication::setOrganizationName(QStringLiteral("ArbelonBench"));
    QCoreApplication::setApplicationName(QStringLiteral("LinkDialog"));
    {
        QSettings history(QStringLiteral("ArbelonBench"), QStringLiteral("LinkDialog"));
        history.beginGroup(QStringLiteral("URL_History"));
        for (int i = 0; i < 16; ++i) {
            history.setValue(
                QStringLiteral("URL_History%1").arg(i),
                QStringLiteral("http://www%1.example.com/some/path/page.html|").arg(i));
        }
    }
    // What is measured must be the page link found at the end of the site.
    if (OpenLinkDialog(false) != QStringLiteral("page-%1").arg(kPages)) {
        std::fprintf(stderr, "the link dialog did not find the page\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
