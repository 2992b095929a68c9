#pragma once
// The text forms of setting values in generated style sheets and markup.

#include "platform/Types.h"

// n in decimal, as "%d" writes it.
CString IntToString(int n);
// "#RRGGBB" in upper case; the top byte is ignored.
CString ColorToHex(COLORREF color);
// "rgba(r,g,b,a)" with alpha in hundredths, two decimals.
CString ColorToRgba(COLORREF color, int alphaHundredths);
// The CSS pixel size for a point size, as text ("13" for 10 points).
CString PointSizeToPixels(int points);
// "transparent" for exactly COLOR_TRANSPARENT, otherwise ColorToHex.
CString ColorToHexOrTransparent(COLORREF color);
