#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "host/lint/Contrast.h"

namespace {

TEST(Contrast, LuminanceOfTheDefaultBackgrounds) {
    // Channels to linear light: c / 255, then ((c + 0.055) / 1.055) ^ 2.4
    // (c / 12.92 at or below 0.04045); weighted 0.2126 R + 0.7152 G + 0.0722 B.
    EXPECT_DOUBLE_EQ(RelativeLuminance(RGB(0, 0, 0)), 0.0);
    EXPECT_DOUBLE_EQ(RelativeLuminance(RGB(255, 255, 255)), 1.0);
    // #3E7DBD: 62 -> 0.0482, 125 -> 0.2051, 189 -> 0.5089: 0.1937.
    EXPECT_NEAR(RelativeLuminance(RGB(0x3E, 0x7D, 0xBD)), 0.1937, 5e-4);
    // #428BCA: 66 -> 0.0545, 139 -> 0.2582, 202 -> 0.5906: 0.2389.
    EXPECT_NEAR(RelativeLuminance(RGB(0x42, 0x8B, 0xCA)), 0.2389, 5e-4);
    // 10 / 255 = 0.0392 lies on the straight part: 0.0392 / 12.92.
    EXPECT_NEAR(RelativeLuminance(RGB(10, 10, 10)), 0.003035, 1e-6);
    // The top byte (the transparent marker) is no part of the colour.
    EXPECT_DOUBLE_EQ(RelativeLuminance(COLOR_TRANSPARENT | RGB(255, 255, 255)), 1.0);
}

TEST(Contrast, RatiosOfHandComputedPairs) {
    struct Case {
        COLORREF a, b;
        double ratio;
    } cases[] = {
        {RGB(255, 255, 255), RGB(0, 0, 0), 21.0},
        {RGB(0, 0, 0), RGB(255, 255, 255), 21.0},  // either order
        {RGB(0x12, 0x34, 0x56), RGB(0x12, 0x34, 0x56), 1.0},
        // White on the default button background: 1.05 / (0.1937 + 0.05).
        {RGB(255, 255, 255), RGB(0x3E, 0x7D, 0xBD), 4.309},
        // The default group header on white: 1.05 / (0.2389 + 0.05).
        {RGB(0x42, 0x8B, 0xCA), RGB(255, 255, 255), 3.635},
        // #777777: 0.1845; 1.05 / 0.2345.
        {RGB(0x77, 0x77, 0x77), RGB(255, 255, 255), 4.478},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(ContrastRatio(c.a, c.b), c.ratio, 2e-3) << std::hex << c.a << " " << c.b;
    }
}

TEST(Contrast, RatioTextNeverReadsAsTheThresholdItFails) {
    EXPECT_EQ(FormatRatio(4.309, 4.5), "4.31");
    EXPECT_EQ(FormatRatio(3.6348, 4.5), "3.63");
    EXPECT_EQ(FormatRatio(21.0, 4.5), "21.00");
    EXPECT_EQ(FormatRatio(4.4999, 4.5), "4.49");
    EXPECT_EQ(FormatRatio(2.996, 3.0), "2.99");
    EXPECT_EQ(FormatRatio(4.5, 4.5), "4.50");
    EXPECT_EQ(FormatRatio(4.506, 4.5), "4.51");
}

TEST(Contrast, LargeTextBySizeAndWeight) {
    EXPECT_TRUE(IsLargeText(24, false));
    EXPECT_FALSE(IsLargeText(23.9, false));
    EXPECT_TRUE(IsLargeText(18.66, true));
    EXPECT_FALSE(IsLargeText(18.66, false));
    EXPECT_FALSE(IsLargeText(18.6, true));
    EXPECT_TRUE(IsLargeText(19, true));  // 14 points
}

}  // namespace

// The nearest passing colour keeps the hue, reaches the ratio, and is the
// least change of lightness that does: one step less falls short.
TEST(Contrast, NearestPassingColourMovesLightnessAsLittleAsWillDo) {
    struct Case {
        const char* name;
        COLORREF adjust, against;
        double target;
        COLORREF expected;
    } cases[] = {
        // The default buttons' background behind white text, darkened.
        {"button background", RGB(0x3E, 0x7D, 0xBD), RGB(255, 255, 255), 4.5,
         RGB(0x3C, 0x79, 0xB7)},
        // The default group header on white, darkened.
        {"group header", RGB(0x42, 0x8B, 0xCA), RGB(255, 255, 255), 4.5, RGB(0x33, 0x7A, 0xB8)},
        // Light text on a dark ground is lightened, grey stays grey.
        {"grey on black", RGB(0x55, 0x55, 0x55), RGB(0, 0, 0), 4.5, RGB(0x75, 0x75, 0x75)},
        // Large text and graphics need 3:1 only.
        {"large", RGB(0x99, 0x99, 0x99), RGB(255, 255, 255), 3.0, RGB(0x94, 0x94, 0x94)},
        // A colour that passes already is its own answer.
        {"passing", RGB(0, 0, 0), RGB(255, 255, 255), 4.5, RGB(0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<COLORREF> got = NearestPassingColor(c.adjust, c.against, c.target);
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(*got, c.expected) << std::hex << *got;
        EXPECT_GE(ContrastRatio(*got, c.against), c.target);
        // No colour of this hue nearer in lightness passes, either way.
        const double change = std::abs(Lightness(*got) - Lightness(c.adjust));
        for (const COLORREF other : {RGB(0, 0, 0), RGB(255, 255, 255), c.adjust}) {
            if (ContrastRatio(other, c.against) >= c.target) {
                EXPECT_GE(std::abs(Lightness(other) - Lightness(c.adjust)) + 1e-9, change);
            }
        }
    }
}

TEST(Contrast, NoNearestColourWhereNeitherEndOfTheHueReaches) {
    // Mid grey: black reaches 4.69:1 and white 4.48:1 against it, never 7:1.
    EXPECT_FALSE(NearestPassingColor(RGB(0x10, 0x20, 0x30), RGB(0x77, 0x77, 0x77), 7.0));
    EXPECT_TRUE(NearestPassingColor(RGB(0x10, 0x20, 0x30), RGB(0x77, 0x77, 0x77), 4.5));
}

// The hue survives the move: the ratios of the channels' distances stay.
TEST(Contrast, NearestPassingColourKeepsTheHue) {
    const COLORREF got = *NearestPassingColor(RGB(0x3E, 0x7D, 0xBD), RGB(255, 255, 255), 7.0);
    const auto hueOf = [](COLORREF c) {
        const double r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
        const double high = std::max({r, g, b}), low = std::min({r, g, b});
        return (r - b) / (high - low);  // blue is highest, red lowest here
    };
    EXPECT_GE(ContrastRatio(got, RGB(255, 255, 255)), 7.0);
    EXPECT_NEAR(hueOf(got), hueOf(RGB(0x3E, 0x7D, 0xBD)), 0.03);
}
