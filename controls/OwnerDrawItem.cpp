/*
 * Draws a dotted focus frame one pixel wide just inside a rectangle, setting every second pixel;
 * an empty rectangle draws nothing.
 */
#include "controls/OwnerDrawItem.h"

void DrawFocusRect(CDeviceContext& dc, const RECT& rect, COLORREF color) {
    const int right = rect.right - 1;
    const int bottom = rect.bottom - 1;
    if (right < rect.left || bottom < rect.top) {
        return;
    }
    // A checkerboard phase keeps the dots even round the corners.
    const auto dot = [&](int x, int y) {
        if ((x - rect.left + y - rect.top) % 2 == 0) {
            dc.SetPixel(x, y, color);
        }
    };
    for (int x = rect.left; x <= right; ++x) {
        dot(x, rect.top);
        // A rectangle one pixel high has a single edge. The side loop below skips both corner
        // rows, which are done here.
        if (bottom != rect.top) {
            dot(x, bottom);
        }
    }
    for (int y = rect.top + 1; y < bottom; ++y) {
        dot(rect.left, y);
        if (right != rect.left) {
            dot(right, y);
        }
    }
}
