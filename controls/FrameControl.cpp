/*
 * Paints a classic scroll-down button and a dotted focus frame from solid fills and single pixels.
 * The button is built back to front, face, border, then triangle, so each step relies on being
 * drawn over the one before. Its colours come from the caller's palette, while the focus frame
 * picks black or white from the background it is given. Nothing is kept between calls.
 */
#include "controls/FrameControl.h"

#include <algorithm>

#include "platform/SystemMetrics.h"

namespace {

void FillRow(CDeviceContext& dc, int left, int right, int y, COLORREF color) {
    dc.FillSolidRect(RECT{left, y, right, y + 1}, color);
}

void FillColumn(CDeviceContext& dc, int x, int top, int bottom, COLORREF color) {
    dc.FillSolidRect(RECT{x, top, x + 1, bottom}, color);
}

// Top and left in one colour, bottom and right in the other, just inside `rc`.
void DrawEdgePair(CDeviceContext& dc, const RECT& rc, COLORREF topLeft, COLORREF bottomRight) {
    // These two stop a pixel short, leaving the top-right and bottom-left corners to the
    // bottom-right colour.
    FillRow(dc, rc.left, rc.right - 1, rc.top, topLeft);
    FillColumn(dc, rc.left, rc.top, rc.bottom - 1, topLeft);
    FillRow(dc, rc.left, rc.right, rc.bottom - 1, bottomRight);
    FillColumn(dc, rc.right - 1, rc.top, rc.bottom, bottomRight);
}

void DrawTriangle(CDeviceContext& dc, int left, int top, int width, COLORREF color) {
    // Each row loses a pixel at both ends: width 7 gives rows of 7, 5, 3 and 1.
    for (int row = 0; row < (width + 1) / 2; ++row) {
        FillRow(dc, left + row, left + width - row, top + row, color);
    }
}

}  // namespace

bool DrawFrameControl(CDeviceContext& dc, const RECT& rect, unsigned type, unsigned state,
                      const QPalette& palette) {
    // Only the low byte selects the arrow, so the pushed and inactive bits above it pass through.
    if (type != DFC_SCROLL || (state & 0xFF) != DFCS_SCROLLDOWN) {
        return false;
    }
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0) {
        // An empty rectangle still counts as handled.
        return true;
    }
    const bool pushed = state & DFCS_PUSHED;
    dc.FillSolidRect(rect, GetSysColor(COLOR_BTNFACE, palette));
    if (pushed) {
        dc.FrameRect(rect, GetSysColor(COLOR_BTNSHADOW, palette));
    } else {
        DrawEdgePair(dc, rect, GetSysColor(COLOR_3DLIGHT, palette),
                     GetSysColor(COLOR_3DDKSHADOW, palette));
        if (width > 2 && height > 2) {
            DrawEdgePair(dc, RECT{rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1},
                         GetSysColor(COLOR_BTNHIGHLIGHT, palette),
                         GetSysColor(COLOR_BTNSHADOW, palette));
        }
    }
    // An odd width keeps the point on one pixel column.
    const int side = std::min(width, height);
    // A 17 by 17 button gives 34 / 5 = 6, made odd as 7; the triangle is then 4 rows high and
    // starts at offset (5, 6).
    const int triangle = std::max(3, (side * 2 / 5) | 1);
    int left = rect.left + (width - triangle) / 2;
    int top = rect.top + (height - (triangle + 1) / 2) / 2;
    if (pushed) {
        ++left;
        ++top;
    }
    if (state & DFCS_INACTIVE) {
        // The highlight goes first, so the shadow triangle leaves only its lower-right rim
        // showing.
        DrawTriangle(dc, left + 1, top + 1, triangle, GetSysColor(COLOR_BTNHIGHLIGHT, palette));
        DrawTriangle(dc, left, top, triangle, GetSysColor(COLOR_BTNSHADOW, palette));
    } else {
        DrawTriangle(dc, left, top, triangle, GetSysColor(COLOR_BTNTEXT, palette));
    }
    return true;
}

void DrawFocusRect(CDeviceContext& dc, const RECT& rect, COLORREF background) {
    if (rect.right <= rect.left || rect.bottom <= rect.top) {
        return;
    }
    // The weights add up to 1000, so the threshold corresponds to a grey of 128.
    const unsigned luma =
        GetRValue(background) * 299 + GetGValue(background) * 587 + GetBValue(background) * 114;
    const COLORREF dot = luma >= 128000 ? RGB(0, 0, 0) : RGB(255, 255, 255);
    // The dots run on round the corners, as a dotted pen would.
    int step = 0;
    auto plot = [&](int x, int y) {
        if (step++ % 2 == 0) {
            dc.SetPixel(x, y, dot);
        }
    };
    for (int x = rect.left; x < rect.right; ++x) {
        plot(x, rect.top);
    }
    for (int y = rect.top + 1; y < rect.bottom; ++y) {
        plot(rect.right - 1, y);
    }
    // Each side starts past the last corner, and the guards stop a one-pixel-thick rectangle from
    // being retraced, which would fill its gaps.
    for (int x = rect.right - 2; x >= rect.left && rect.bottom - 1 > rect.top; --x) {
        plot(x, rect.bottom - 1);
    }
    for (int y = rect.bottom - 2; y > rect.top && rect.right - 1 > rect.left; --y) {
        plot(rect.left, y);
    }
}
