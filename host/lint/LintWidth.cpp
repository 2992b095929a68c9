// The width check: a desktop row of buttons wider than the page wraps onto
// a second row between the collapse breakpoint and its own width.

#include <algorithm>

#include "core/Appearance.h"
#include "core/ButtonForm.h"
#include "host/lint/ProjectLinter.h"
#include "platform/TextMeasurer.h"

namespace {

// The preview's text font: the point size taken at 96 dots per inch
// whatever the screen's resolution, in the style's weight and slant.
CFontDesc RowFont(const CStoredBlock& p, int pointSize, int dpi) {
    CFontDesc font;
    font.face = p.m_strFontName;
    font.height = -MulDiv(pointSize, dpi, 72);
    if (dpi != 96) {
        font.height = MulDiv(font.height, 96, dpi);
    }
    font.weight = p.m_nFontStyle >= 2 ? 700 : 400;
    font.italic = p.m_nFontStyle == 1 || p.m_nFontStyle == 3;
    font.quality = 6;  // ClearType, natural widths
    return font;
}

}  // namespace

qint64 CProjectLinter::DesktopRowWidth(int fontSize) {
    const CStoredBlock& p = m_project;
    m_measurer.SelectFont(RowFont(p, fontSize, m_measurer.VerticalDpi()));
    const qint64 textHeight = m_measurer.TextExtent(QStringLiteral("XYxy")).height();
    qint64 width = 0;
    for (const CMenuItem& button : p.m_aButtons) {
        width += qint64(p.m_nPaddingLeft) + m_measurer.TextExtent(button.m_strText).width() +
                 p.m_nPaddingRight + 2;
        if (IsDropdown(button)) {
            width += qint64(p.m_nArrowOffset) + 8;
        }
        if (!button.m_strIcon.isEmpty()) {
            width += textHeight + p.m_nIconOffset;
        }
    }
    // Pills and tabs stand apart by the spacing; the default appearance,
    // and any stored value outside the six, sets its buttons edge to edge.
    if ((IsPills(p.m_nAppearance) || IsTabs(p.m_nAppearance)) && !p.m_aButtons.isEmpty()) {
        width += qint64(p.m_nSpacing) * (p.m_aButtons.size() - 1);
    }
    return width;
}

void CProjectLinter::CheckWidth() {
    const CStoredBlock& p = m_project;
    // Justified buttons share the row and stacked ones stand in a column:
    // neither wraps.
    const int appearance = p.m_nAppearance;
    if (p.m_aButtons.isEmpty() || appearance == kPillsStacked || IsJustified(appearance)) {
        return;
    }
    for (const CLintWidthRange& range : WidthRanges()) {
        const qint64 row = DesktopRowWidth(range.sizes.fontSize);
        // The desktop look starts at the collapse breakpoint itself.
        const qint64 from = std::max<qint64>(range.narrowest, p.m_nBreakpoint);
        const qint64 to = std::min(range.widest, row - 1);
        if (from > to) {
            continue;
        }
        const QString where = range.breakpoint < 0
                                  ? QStringLiteral("width: default sizes")
                                  : QStringLiteral("width: breakpoint %1").arg(range.breakpoint);
        Warn(OnStylePage(where), "width",
             QStringLiteral("the row of buttons is %1 px wide at %2 pt; from %3 px to %4 px "
                            "of page width the buttons wrap onto a second row")
                 .arg(row)
                 .arg(range.sizes.fontSize)
                 .arg(from)
                 .arg(to));
    }
}
