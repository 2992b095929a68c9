#pragma once
// Text contrast as the accessibility guidelines (WCAG 2.2) measure it.

#include <QString>
#include <optional>

#include "platform/WinTypes.h"

// Relative luminance of an sRGB colour, 0 for black to 1 for white; the top
// byte of the COLORREF is ignored.
double RelativeLuminance(COLORREF color);

// (lighter + 0.05) / (darker + 0.05): 1 for equal colours, 21 for black on
// white; the order of the two does not matter.
double ContrastRatio(COLORREF a, COLORREF b);

// The ratio with two decimals, rounded; a ratio below `threshold` never
// reads as the threshold itself (4.497 below 4.5 is "4.49", not "4.50").
QString FormatRatio(double ratio, double threshold);

// Large text needs less contrast: 24 CSS pixels, or 18.66 when bold.
bool IsLargeText(double cssPixels, bool bold);

// The lightness of a colour in the hue, saturation and lightness model, 0 to 1.
double Lightness(COLORREF color);

// The colour of the same hue and saturation as `adjust`, its lightness moved
// up or down by as little as will do, whose contrast with `against` reaches
// `target`; none when neither black's nor white's end of the hue reaches it.
std::optional<COLORREF> NearestPassingColor(COLORREF adjust, COLORREF against, double target);
