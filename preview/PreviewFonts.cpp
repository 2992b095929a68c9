/*
 * Turns the stored font settings into logical fonts and derives the smallest size of the object
 * from them. Sizes go through PreviewFontHeight both for drawing and for measuring, so the two
 * agree on what a point is.
 */
#include <algorithm>
#include <limits>
#include <memory>

#include "core/PagewrightExtension.h"
#include "preview/PreviewRenderer.h"

CFontDesc DefaultGuiFontDesc() {
    CFontDesc font;
    font.face = QStringLiteral("Sans Serif");
    font.height = -11;
    font.weight = 400;
    font.italic = false;
    font.quality = DEFAULT_QUALITY;
    return font;
}

// Rounds twice when the device is not at 96 dpi, which can move the result by a pixel: 10 points
// give -13 at 96 dpi, but at 120 dpi they give -17, which scales back to -14.
int PreviewFontHeight(int pointSize, int dpi) {
    int height = -MulDiv(pointSize, dpi, 72);
    if (dpi != 96) {
        height = MulDiv(height, 96, dpi);
    }
    return height;
}

CFontDesc PreviewTextFont(const CPagewrightExtension& ext, int dpi) {
    CFontDesc font = DefaultGuiFontDesc();
    font.face = ext.m_strFontName;
    font.height = PreviewFontHeight(ext.m_nFontSize, dpi);
    // Style 0 is regular, 1 italic, 2 bold and 3 both; a value above 3 comes out bold and upright.
    font.weight = ext.m_nFontStyle >= 2 ? 700 : 400;
    font.italic = ext.m_nFontStyle == 1 || ext.m_nFontStyle == 3;
    font.quality = CLEARTYPE_NATURAL_QUALITY;
    return font;
}

CFontDesc PreviewIconFont(int height) {
    CFontDesc font;
    font.face = QStringLiteral("FontAwesome");
    font.height = height;
    font.weight = 400;
    font.italic = false;
    font.quality = DEFAULT_QUALITY;
    return font;
}

void CPagewrightExtension::GetMinimumSize(int& width, int& height) {
    width = 10;
    // Measured on the screen with the default GUI font's weight and slant,
    // so bold or italic settings do not change the minimum.
    const std::unique_ptr<CTextMeasurer> screen = CreateScreenTextMeasurer();
    CFontDesc font = DefaultGuiFontDesc();
    font.face = m_strFontName;
    font.height = PreviewFontHeight(m_nFontSize, screen->VerticalDpi());
    screen->SelectFont(font);
    // The sample has capitals and a descender, and Draw measures the same one.
    const int textHeight = screen->TextExtent(QStringLiteral("XYxy")).height();
    // Summed in 64 bits: the settings may hold any value an archive gave them.
    const qint64 sum = qint64(textHeight) + m_nPaddingTop + m_nPaddingBottom +
                       m_nCollapsePaddingBottom + m_nCollapsePaddingTop +
                       2 * qint64(m_nBorderWidth);
    height = int(
        std::clamp<qint64>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
