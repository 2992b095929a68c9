#pragma once
// The audit a designer runs before publishing: text contrast of every colour
// pair the published bar shows, link targets, the shape of the menu, the
// markup and accessible names of the published texts, values the style
// sheet cannot use, and whether the row of buttons fits the narrowest
// desktop width. Plain logic, so the command line and the design window
// share it.

#include <QList>
#include <optional>

#include "host/StoredBlock.h"
#include "host/lint/LintReport.h"
#include "platform/WinTypes.h"

class CLintSite;
class CTextMeasurer;

struct CLintOptions {
    // What shows through a transparent background.
    COLORREF pageBackground = RGB(255, 255, 255);
    // The site the project belongs to; without it page links and bookmarks
    // are not checked and relative special links cannot be resolved.
    const CLintSite* site = nullptr;
    // The page's breakpoint widths in pixels; without them, the positive
    // breakpoints the project has font sizes filed under.
    std::optional<QList<int>> breakpoints;
    // The folder the project file lies in; empty for the default object.
    QString projectFolder;
    // The user's home folder; empty for the real one (QDir::homePath()).
    QString homeFolder;
};

// Font sizes in points in force over a range of page widths.
struct CLintSizes {
    int fontSize = 0;
    int headerSize = 0;
};

struct CLintWidthRange {
    int breakpoint = -1;  // -1: the page's own sizes, above every breakpoint
    qint64 narrowest = 0;
    qint64 widest = 0;  // inclusive
    CLintSizes sizes;
};

class CProjectLinter {
public:
    CProjectLinter(const CStoredBlock& project, const CLintOptions& options,
                   CTextMeasurer& measurer)
        : m_project(project), m_options(options), m_measurer(measurer) {}

    CLintReport Run();

    // The page widths each breakpoint's font sizes cover, widest first.
    QList<CLintWidthRange> WidthRanges() const;
    // Width in pixels of the desktop row of buttons at `fontSize` points,
    // as the design-time preview lays it out.
    qint64 DesktopRowWidth(int fontSize);

private:
    // Where a finding is shown and where it is fixed.
    struct CAt {
        QString where;
        CLintPlace place;
    };
    static CAt OnStylePage(const QString& where) { return {where, {CLintPlace::EPage::kStyle}}; }

    void CheckContrast();
    void CheckMenu();
    void CheckPublishedButton(const CMenuItem& button, const CAt& at);
    void CheckName(const CMenuItem& item, const CAt& at, const char* noun);
    void CheckMobileTitle();
    void CheckMarkup(const QString& text, const CAt& at, const char* what,
                     bool spacesBecomeNbsp = false);
    void CheckLink(const CMenuItem& link, const CAt& at);
    void CheckPageLink(const QString& url, const CAt& at);
    // An address (as the browser reads it) a browser has to repair.
    void CheckAddressForm(const QString& reading, const CAt& at);
    void CheckFileLink(const QString& url, const CAt& at);
    void CheckWidth();
    void CheckActivePages();
    void CheckValues();
    void CheckFold();

    void Warn(const CAt& at, const char* kind, const QString& message,
              std::optional<CLintColorFix> fix = std::nullopt) {
        m_report.Add(ELintSeverity::kWarning, at.where, message, at.place, QLatin1StringView(kind),
                     std::move(fix));
    }
    void Fail(const CAt& at, const char* kind, const QString& message,
              std::optional<CLintColorFix> fix = std::nullopt) {
        m_report.Add(ELintSeverity::kError, at.where, message, at.place, QLatin1StringView(kind),
                     std::move(fix));
    }

    const CStoredBlock& m_project;
    const CLintOptions& m_options;
    CTextMeasurer& m_measurer;
    CLintReport m_report;
};

// A number field of a breakpoint map value ("10|12"), read as the object
// reads it: C's text-to-int of the n-th piece split at "|"; 0 when missing.
int BreakpointSizeField(const QString& value, int n);
