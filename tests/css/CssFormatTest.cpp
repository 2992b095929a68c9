/*
 * Checks the helpers that turn integers, colours and point sizes into style sheet text, and the
 * parser that reads a hex colour back. Colours carry red in the low byte, green and blue above it,
 * and a top byte that the hex and rgba forms ignore. The Append forms are checked last, writing
 * into text that already exists.
 */
#include <gtest/gtest.h>

#include <climits>

#include "css/CssFormat.h"

namespace {

TEST(IntToString, WritesPlainDecimal) {
    const struct {
        int value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {-8, "-8"},
        {7, "7"},
        {480, "480"},
        {-15, "-15"},
        {1000000, "1000000"},
        {INT_MAX, "2147483647"},
        {INT_MIN, "-2147483648"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IntToString(c.value), QLatin1StringView(c.text)) << c.value;
    }
}

TEST(ColorToHex, WritesRedGreenBlueInUpperCase) {
    EXPECT_EQ(ColorToHex(0x00BD7D3E), "#3E7DBD");
    EXPECT_EQ(ColorToHex(0x00E5E5E5), "#E5E5E5");
    EXPECT_EQ(ColorToHex(0x00000000), "#000000");
    EXPECT_EQ(ColorToHex(0x00ABCDEF), "#EFCDAB");
    EXPECT_EQ(ColorToHex(0x00010203), "#030201");
    // The top byte never shows.
    EXPECT_EQ(ColorToHex(COLOR_TRANSPARENT), "#000000");
    EXPECT_EQ(ColorToHex(0x7F123456), "#563412");
}

TEST(ParseColorHex, ReadsWhatColorToHexWritesAndNothingElse) {
    for (const COLORREF color : {0x00BD7D3Eu, 0x00000000u, 0x00FFFFFFu, 0x00010203u}) {
        // The round trip needs a zero top byte in the input, since the hex text has no place for
        // it.
        EXPECT_EQ(ParseColorHex(ColorToHex(color)), color) << color;
    }
    EXPECT_EQ(ParseColorHex(u"#abcdef"), COLORREF(0x00EFCDAB));
    // A # and exactly six ASCII hex digits are required. The sign, the space and the full-width
    // digit each keep the right length, so checking the length alone would not refuse them.
    for (const char16_t* text : {u"", u"#", u"3E7DBD", u"#3E7DB", u"#3E7DBD0", u"#3G7DBD",
                                 u"#-1ABCD", u"# 1ABCD", u"#\uFF11ABCDE", u"transparent"}) {
        EXPECT_FALSE(ParseColorHex(QStringView(text)).has_value())
            << QString::fromUtf16(text).toStdString();
    }
}

TEST(ColorToRgba, WritesComponentsAndAlphaInHundredths) {
    EXPECT_EQ(ColorToRgba(0x00E5E5E5, 20), "rgba(229,229,229,0.20)");
    EXPECT_EQ(ColorToRgba(0x00000000, 18), "rgba(0,0,0,0.18)");
    EXPECT_EQ(ColorToRgba(COLOR_TRANSPARENT, 18), "rgba(0,0,0,0.18)");
    EXPECT_EQ(ColorToRgba(0x00FF8001, 100), "rgba(1,128,255,1.00)");
    EXPECT_EQ(ColorToRgba(0x00000000, 0), "rgba(0,0,0,0.00)");
    EXPECT_EQ(ColorToRgba(0x00000000, 5), "rgba(0,0,0,0.05)");
    // The alpha is not clamped: a negative percentage passes through as it is.
    EXPECT_EQ(ColorToRgba(0x00000000, -20), "rgba(0,0,0,-0.20)");
}

TEST(ColorToRgba, MultipliesInSinglePrecision) {
    // In double precision these would print 1234567.89 and 21474836.47.
    EXPECT_EQ(ColorToRgba(0, 123456789), "rgba(0,0,0,1234567.88)");
    EXPECT_EQ(ColorToRgba(0, INT_MAX), "rgba(0,0,0,21474836.00)");
}

TEST(PointSizeToPixels, FollowsTheTableAtEveryBound) {
    const struct {
        int points;
        // Kept as text so that the fractional 9.3 compares exactly. Sizes between two rows use the
        // next larger one: 13 gives 19 like 14, and 29 gives 48 like 36.
        const char* pixels;
    } cases[] = {
        {INT_MIN, "8"},
        {-3, "8"},
        {0, "8"},
        {6, "8"},
        {7, "9.3"},
        {8, "11"},
        {9, "12"},
        {10, "13"},
        {11, "15"},
        {12, "16"},
        {13, "19"},
        {14, "19"},
        {15, "21"},
        {16, "21"},
        {17, "24"},
        {18, "24"},
        {19, "27"},
        {20, "27"},
        {21, "29"},
        {22, "29"},
        {23, "32"},
        {24, "32"},
        {25, "35"},
        {26, "35"},
        {27, "37"},
        {28, "37"},
        {29, "48"},
        {32, "48"},
        {36, "48"},
        {37, "64"},
        {40, "64"},
        {48, "64"},
        {49, "96"},
        {56, "96"},
        {72, "96"},
        // Past the table the 9-point text comes back.
        {73, "12"},
        {80, "12"},
        {96, "12"},
        {INT_MAX, "12"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PointSizeToPixels(c.points), QLatin1StringView(c.pixels)) << c.points;
    }
}

TEST(ColorToHexOrTransparent, OnlyTheExactTransparentValueIsTransparent) {
    EXPECT_EQ(ColorToHexOrTransparent(COLOR_TRANSPARENT), "transparent");
    // The full 32 bits have to match. Values that differ in the top or the lowest byte are
    // ordinary colours and print as hex.
    EXPECT_EQ(ColorToHexOrTransparent(0xFE000000), "#000000");
    EXPECT_EQ(ColorToHexOrTransparent(0xFF000001), "#010000");
    EXPECT_EQ(ColorToHexOrTransparent(0x00000000), "#000000");
    EXPECT_EQ(ColorToHexOrTransparent(0x00F5F5F5), "#F5F5F5");
}

TEST(AppendForms, AppendToExistingText) {
    CString text = QStringLiteral("a:");
    AppendInt(text, -12);
    // No separator is added and the earlier text stays, so the caller must place spaces and
    // semicolons itself.
    AppendColorHex(text, 0x00BD7D3E);
    AppendColorRgba(text, 0x00E5E5E5, 20);
    AppendColorHexOrTransparent(text, COLOR_TRANSPARENT);
    EXPECT_EQ(text, "a:-12#3E7DBDrgba(229,229,229,0.20)transparent");
}

}  // namespace
