// Text measurement with the platform's fonts (offscreen, fontconfig).

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QGuiApplication>
#include <QRegularExpression>

#include "core/PagewrightExtension.h"
#include "platform/QtTextMeasurer.h"

namespace {

int Width(CTextMeasurer& measurer, const QString& face, int height, const QString& text) {
    CFontDesc font;
    font.face = face;
    font.height = height;
    font.weight = 0;
    measurer.SelectFont(font);
    return measurer.TextExtent(text).width();
}

}  // namespace

TEST(QtTextMeasurer, MeasuresTheFaceAskedFor) {
    std::unique_ptr<CTextMeasurer> measurer = CreateScreenTextMeasurer();
    ASSERT_NE(dynamic_cast<CQtTextMeasurer*>(measurer.get()), nullptr);
    const QString text = QStringLiteral("Pagewright Group 1");
    const int sans = Width(*measurer, "Liberation Sans", -15, text);
    const int mono = Width(*measurer, "Liberation Mono", -15, text);
    // About half the em per character in a proportional face, 0.6 em in the mono one.
    EXPECT_GT(sans, 18 * 15 * 35 / 100);
    EXPECT_LT(sans, 18 * 15 * 65 / 100);
    EXPECT_EQ(mono, 18 * 9);
    EXPECT_NE(sans, mono);
    // Asking for the first face again answers for it, not the last one.
    EXPECT_EQ(Width(*measurer, "Liberation Sans", -15, text), sans);
    // Twice the pixel height, about twice the width.
    const int large = Width(*measurer, "Liberation Sans", -30, text);
    EXPECT_NEAR(large, 2 * sans, 4);
    // The height is in pixels: ascent plus descent of a 15-pixel em.
    Width(*measurer, "Liberation Sans", -15, text);
    EXPECT_GE(measurer->TextExtent(text).height(), 15);
    EXPECT_LE(measurer->TextExtent(text).height(), 20);
    // "Arial" is served by its metric-compatible substitute.
    EXPECT_EQ(Width(*measurer, "Arial", -15, text), sans);
}

TEST(QtTextMeasurer, FontDescriptionMapsOntoQFont) {
    CFontDesc desc;
    desc.face = "Liberation Serif";
    desc.height = -20;
    desc.weight = 700;
    desc.italic = true;
    QFont font = ToQFont(desc);
    EXPECT_EQ(QFontInfo(font).family(), "Liberation Serif");
    EXPECT_EQ(font.pixelSize(), 20);
    EXPECT_TRUE(font.bold());
    EXPECT_TRUE(font.italic());
    // Left open: weight of the default UI font; a positive height is the cell.
    desc.weight = 0;
    desc.italic = false;
    desc.height = 20;
    font = ToQFont(desc);
    EXPECT_EQ(font.weight(), QGuiApplication::font().weight());
    EXPECT_NEAR(QFontMetrics(font).height(), 20, 1);
}

TEST(QtTextMeasurer, MarkupPanelWidthsFromRealFonts) {
    CPagewrightExtension object;
    object.m_aButtons[1].m_aItems[0].m_aItems[0].m_strText =
        QStringLiteral("A rather long link text that is wider than a column");
    const QString html = object.GetHtml(nullptr);
    QRegularExpression width("min-width:(\\d+)px");
    QList<int> widths;
    for (const QRegularExpressionMatch& m : width.globalMatch(html)) {
        widths.append(m.captured(1).toInt());
    }
    ASSERT_EQ(widths.size(), 4);
    // Default texts fit a 100-pixel column; the long one widens the single column.
    EXPECT_EQ(widths[0], 590);
    EXPECT_GT(widths[1], 170 + 200);
    EXPECT_LT(widths[1], 170 + 400);
    EXPECT_EQ(widths[2], 310);
    EXPECT_EQ(widths[3], 450);
}
