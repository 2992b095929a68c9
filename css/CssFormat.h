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

// The same forms appended in place, so the style writers build a whole sheet
// in one buffer without a temporary string per value.
void AppendInt(CString& out, int n);
void AppendColorHex(CString& out, COLORREF color);
void AppendColorRgba(CString& out, COLORREF color, int alphaHundredths);
void AppendColorHexOrTransparent(CString& out, COLORREF color);
// Static text; valid for the life of the program.
QStringView PointSizeToPixelsView(int points);
