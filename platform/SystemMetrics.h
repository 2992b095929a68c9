#pragma once
// The system colours, metrics and message font the controls draw with,
// answered from Qt: colours from the widget's palette, sizes from its
// style, the font from the application's message-box font.

#include <QColor>
#include <QFont>

#include "platform/TextMeasurer.h"
#include "platform/WinTypes.h"

class QPalette;
class QStyle;

// GetSysColor indexes.
inline constexpr int COLOR_WINDOW = 5;
inline constexpr int COLOR_WINDOWTEXT = 8;
inline constexpr int COLOR_BTNFACE = 15;
inline constexpr int COLOR_BTNSHADOW = 16;
inline constexpr int COLOR_GRAYTEXT = 17;
inline constexpr int COLOR_BTNTEXT = 18;
inline constexpr int COLOR_BTNHIGHLIGHT = 20;
inline constexpr int COLOR_3DDKSHADOW = 21;
inline constexpr int COLOR_3DLIGHT = 22;

// GetSystemMetrics indexes.
inline constexpr int SM_CYVTHUMB = 9;
inline constexpr int SM_CXHTHUMB = 10;
inline constexpr int SM_CXEDGE = 45;
inline constexpr int SM_CYEDGE = 46;

// Window = Base, button face = Button, shadow = Dark, highlight = Light,
// 3D light = Midlight, dark shadow = Shadow, as Qt maps them on Windows.
// Unknown indexes answer black.
COLORREF GetSysColor(int index, const QPalette& palette);

// Edges are the style's default frame width; a scroll-bar thumb is as long
// as the bar is thick (the style's scroll-bar extent). Unknown indexes and a
// null style answer 0.
int GetSystemMetrics(int index, const QStyle* style);

COLORREF ToColorRef(const QColor& color);

// The message font: the font Qt gives message-box text.
QFont GetMessageFont();
// A logical font describing `font` in pixels.
CFontDesc ToFontDesc(const QFont& font);
