#pragma once
// Pieces of the design-time preview that its tests and the editor reach:
// the fonts it draws with and the drop-down caret.

#include "interface/Handles.h"
#include "platform/DeviceContext.h"
#include "platform/TextMeasurer.h"
#include "platform/WinTypes.h"

class CPagewrightExtension;

// The logical font of the platform's default GUI font, whose weight, slant
// and quality the minimum-size measurement keeps.
CFontDesc DefaultGuiFontDesc();

// Pixel height (negative: character height) of a point size. The size is
// taken as points at 96 dots per inch whatever the device's resolution.
int PreviewFontHeight(int pointSize, int dpi);

// The text font of Draw: face, size and style of the object's settings.
CFontDesc PreviewTextFont(const CPagewrightExtension& ext, int dpi);

// The icon font of Draw, `height` as the text font's.
CFontDesc PreviewIconFont(int height);

// A downward triangle seven pixels wide and four high, its top row at
// y + 2 from x + 1 to x + 7, pixel by pixel in `color`.
void DrawCaret(HDC dc, int x, int y, COLORREF color);
