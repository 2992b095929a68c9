// The checks of the Style page: values the published style sheet cannot
// use and the fold breakpoint.

#include <algorithm>

#include "host/lint/ProjectLinter.h"

namespace {

// One row per setting lets a single loop check them all: the member pointer picks the int out of
// whichever stored block is at hand, and the two texts say where to find it. A new length needs
// only a new row.
struct CStyleValue {
    const char* section;  // where the Style page shows it
    const char* label;    // its label there
    int CStoredBlock::*field;
};

// Lengths and sizes the style sheet writes as they are, where a negative
// one makes the rule invalid or clips the bar.
constexpr CStyleValue kLengths[] = {
    {"style: general", "Spacing", &CStoredBlock::m_nSpacing},
    {"style: general", "Icon offset", &CStoredBlock::m_nIconOffset},
    {"style: mobile menu", "Max-height", &CStoredBlock::m_nMaxHeight},
    {"style: main menu", "Padding left", &CStoredBlock::m_nPaddingLeft},
    {"style: main menu", "Padding right", &CStoredBlock::m_nPaddingRight},
    {"style: main menu", "Arrow offset", &CStoredBlock::m_nArrowOffset},
    {"style: main menu", "Padding top", &CStoredBlock::m_nPaddingTop},
    {"style: main menu", "Padding bottom", &CStoredBlock::m_nPaddingBottom},
    {"style: main menu", "Border radius", &CStoredBlock::m_nBorderRadius},
    {"style: drop down menu", "Margin", &CStoredBlock::m_nDropdownMargin},
    {"style: drop down menu", "Padding left", &CStoredBlock::m_nDropdownPaddingLeft},
    {"style: drop down menu", "Padding right", &CStoredBlock::m_nDropdownPaddingRight},
    {"style: drop down menu", "Padding top", &CStoredBlock::m_nDropdownPaddingTop},
    {"style: drop down menu", "Padding bottom", &CStoredBlock::m_nDropdownPaddingBottom},
    {"style: drop down menu", "Border radius", &CStoredBlock::m_nDropdownBorderRadius},
};

// Label, value and unit fill the places in that order: "Spacing", -3 and "px" begin the message
// "Spacing is -3 px".
QString Negative(const char* label, int value, const char* unit) {
    return QStringLiteral(
               "%1 is %2 %3: a negative value makes the published style sheet invalid "
               "or clips the bar")
        .arg(QLatin1StringView(label))
        .arg(value)
        .arg(QLatin1StringView(unit));
}

}  // namespace

// Lengths hold for the whole project and are read once from the table; the font and header sizes
// can differ by page width and are read from WidthRanges. Zero passes in both parts, only values
// below it are reported.
void CProjectLinter::CheckValues() {
    const CStoredBlock& p = m_project;
    for (const CStyleValue& value : kLengths) {
        if (p.*value.field < 0) {
            Warn(OnStylePage(QLatin1StringView(value.section)), "value",
                 Negative(value.label, p.*value.field, "px"));
        }
    }
    // The sizes in force: the page's own, then each breakpoint's that
    // differs from them (a breakpoint without its own size takes the page's).
    const QList<CLintWidthRange> ranges = WidthRanges();
    // WidthRanges puts the page's own range first, with breakpoint -1, even when there are no
    // breakpoints, so first() has an element to return.
    const CLintSizes page = ranges.first().sizes;
    for (const CLintWidthRange& range : ranges) {
        const bool own = range.breakpoint < 0;
        const QString suffix =
            own ? QString() : QStringLiteral(", breakpoint %1").arg(range.breakpoint);
        // With a page size of -9, a breakpoint that stores 0 takes over -9 and adds no second
        // warning, while one that stores -5 gets its own, placed at "style: general, breakpoint
        // 480" for a width of 480.
        if (range.sizes.fontSize < 0 && (own || range.sizes.fontSize != page.fontSize)) {
            Warn(OnStylePage(QStringLiteral("style: general") + suffix), "value",
                 Negative("Size (pt)", range.sizes.fontSize, "pt"));
        }
        // Compared apart from the font size, since a breakpoint may set one of the two and take
        // the other from the page.
        if (range.sizes.headerSize < 0 && (own || range.sizes.headerSize != page.headerSize)) {
            Warn(OnStylePage(QStringLiteral("style: drop down menu") + suffix), "value",
                 Negative("Header size (pt)", range.sizes.headerSize, "pt"));
        }
    }
}

// Gives at most one warning: a fold of zero or less returns before the comparison with the
// breakpoints.
void CProjectLinter::CheckFold() {
    const int fold = m_project.m_nBreakpoint;
    const CAt at = OnStylePage(QStringLiteral("style: mobile menu"));
    if (fold <= 0) {
        Warn(at, "breakpoint",
             QStringLiteral("Breakpoint is %1 px: the bar never folds into the mobile menu")
                 .arg(fold));
        return;
    }
    // A list given in the options replaces the stored widths altogether; if it is empty, the
    // stored ones are not consulted and the check ends below.
    const QList<int> breakpoints =
        m_options.breakpoints ? *m_options.breakpoints : StoredBreakpointWidths(m_project);
    // Without breakpoints there is no widest one to compare with, and max_element would return
    // end(), which must not be dereferenced.
    if (breakpoints.isEmpty()) {
        return;
    }
    const int widest = *std::max_element(breakpoints.begin(), breakpoints.end());
    // Equal is accepted: with a widest breakpoint of 970, a fold of 970 passes and 971 is
    // reported.
    if (fold > widest) {
        Warn(at, "breakpoint",
             QStringLiteral("Breakpoint is %1 px, wider than the page's widest breakpoint, %2 px: "
                            "the bar stays folded in the page's widest layout")
                 .arg(fold)
                 .arg(widest));
    }
}
