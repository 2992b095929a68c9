/*
 * Measures the contrast between two colours and searches for a replacement when it is too low.
 * Channels are made linear and weighted into a luminance, and the ratio compares two luminances.
 * The search changes only the lightness and converts each candidate back to 8-bit channels before
 * measuring it, so the ratio already counts the rounding.
 */
#include "host/lint/Contrast.h"

#include <algorithm>
#include <cmath>

#include "interface/Types.h"

namespace {

// The luminance weights hold for linear light only, so the sRGB curve is undone first.
double Linear(unsigned channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

struct CHsl {
    double hue;  // 0 to 6, a sixth of the circle per unit
    double saturation;
    double lightness;
};

CHsl ToHsl(COLORREF color) {
    const double r = GetRValue(color) / 255.0;
    const double g = GetGValue(color) / 255.0;
    const double b = GetBValue(color) / 255.0;
    const double high = std::max({r, g, b});
    const double low = std::min({r, g, b});
    const double chroma = high - low;
    const double lightness = (high + low) / 2;
    // Greys leave here, as their chroma of 0 would be a divisor below.
    if (chroma == 0) {
        return {0, 0, lightness};
    }
    // With red highest the quotient can be negative; adding 6 and wrapping keeps the hue in range:
    // RGB(255, 0, 51) gives -0.2, so 5.8.
    double hue = high == r   ? std::fmod((g - b) / chroma + 6, 6)
                 : high == g ? (b - r) / chroma + 2
                             : (r - g) / chroma + 4;
    return {hue, chroma / (1 - std::abs(2 * lightness - 1)), lightness};
}

COLORREF FromHsl(const CHsl& hsl) {
    const double chroma = (1 - std::abs(2 * hsl.lightness - 1)) * hsl.saturation;
    const double x = chroma * (1 - std::abs(std::fmod(hsl.hue, 2) - 1));
    const double m = hsl.lightness - chroma / 2;
    double r = 0, g = 0, b = 0;
    // The channel not set stays 0 until m is added to all three. Hue 5.8 with chroma 1 and m 0 has
    // x = 0.2: RGB(255, 0, 51) again.
    switch (int(hsl.hue) % 6) {
        case 0:
            r = chroma, g = x;
            break;
        case 1:
            r = x, g = chroma;
            break;
        case 2:
            g = chroma, b = x;
            break;
        case 3:
            g = x, b = chroma;
            break;
        case 4:
            r = x, b = chroma;
            break;
        default:
            r = chroma, b = x;
            break;
    }
    const auto channel = [m](double c) {
        return unsigned(std::lround(std::clamp(c + m, 0.0, 1.0) * 255));
    };
    return RGB(channel(r), channel(g), channel(b));
}

// Lightness is searched in steps this fine; a step moves a channel by half a
// level at most, so no 8-bit colour between two steps is missed.
constexpr int kLightnessSteps = 1024;

}  // namespace

double RelativeLuminance(COLORREF color) {
    return 0.2126 * Linear(GetRValue(color)) + 0.7152 * Linear(GetGValue(color)) +
           0.0722 * Linear(GetBValue(color));
}

double ContrastRatio(COLORREF a, COLORREF b) {
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QString FormatRatio(double ratio, double threshold) {
    double hundredths = std::round(ratio * 100.0);
    // Compared in hundredths, as printed: 2.996 against 3 rounds to 300 and is lowered to 299.
    if (ratio < threshold && hundredths >= std::round(threshold * 100.0)) {
        hundredths = std::round(threshold * 100.0) - 1;
    }
    return QString::number(hundredths / 100.0, 'f', 2);
}

bool IsLargeText(double cssPixels, bool bold) {
    return cssPixels >= 24.0 || (bold && cssPixels >= 18.66);
}

double Lightness(COLORREF color) {
    return ToHsl(color).lightness;
}

std::optional<COLORREF> NearestPassingColor(COLORREF adjust, COLORREF against, double target) {
    const CHsl start = ToHsl(adjust);
    // Outwards from the colour's own lightness, a step at a time each way:
    // the first that passes is the nearest.
    for (int step = 0; step <= kLightnessSteps; ++step) {
        // Darker goes first and so wins a tie.
        for (const int sign : {-1, 1}) {
            const double lightness = start.lightness + sign * double(step) / kLightnessSteps;
            // Skipped, not ended: from 0.9 the way up runs out after 102 steps, while the way down
            // goes on to black.
            if (lightness < 0 || lightness > 1) {
                continue;
            }
            const COLORREF candidate = FromHsl({start.hue, start.saturation, lightness});
            if (ContrastRatio(candidate, against) >= target) {
                return candidate;
            }
        }
    }
    return std::nullopt;
}
