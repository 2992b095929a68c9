#pragma once
// The text forms of setting values in generated style sheets and markup.

#include <optional>

#include "interface/Types.h"
#include "platform/WinTypes.h"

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
// The colour written "#RRGGBB" (either case), the reverse of ColorToHex;
// no value for any other text.
std::optional<COLORREF> ParseColorHex(QStringView text);

// The same forms written into a caller's buffer of at least the given size,
// so a style writer builds a whole sheet in place. Each returns the length.
inline constexpr qsizetype kMaxIntChars = 11;  // "-2147483648"
inline constexpr qsizetype kHexChars = 7;
inline constexpr qsizetype kMaxRgbaChars = 48;
qsizetype FormatInt(int n, char16_t* out);
qsizetype FormatColorHex(COLORREF color, char16_t* out);
qsizetype FormatColorRgba(COLORREF color, int alphaHundredths, char16_t* out);
// Static text; valid for the life of the program.
QStringView PointSizeToPixelsView(int points);

// Appending forms for code that builds a QString piece by piece.
void AppendInt(CString& out, int n);
void AppendColorHex(CString& out, COLORREF color);
void AppendColorRgba(CString& out, COLORREF color, int alphaHundredths);
void AppendColorHexOrTransparent(CString& out, COLORREF color);
