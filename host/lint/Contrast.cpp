/*
 * Measures how well two colours stand apart: Linear undoes the sRGB curve of a channel,
 * RelativeLuminance weighs the three channels, and ContrastRatio compares two such sums.
 */
#include "host/lint/Contrast.h"

#include <algorithm>
#include <cmath>

namespace {

double Linear(unsigned channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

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
    // For a threshold of 3, a ratio of 2.996 rounds to 300 hundredths and would read as 3.00, so
    // it becomes 299 and reads "2.99".
    if (ratio < threshold && hundredths >= std::round(threshold * 100.0)) {
        hundredths = std::round(threshold * 100.0) - 1;
    }
    return QString::number(hundredths / 100.0, 'f', 2);
}

bool IsLargeText(double cssPixels, bool bold) {
    return cssPixels >= 24.0 || (bold && cssPixels >= 18.66);
}
