#include <gtest/gtest.h>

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
