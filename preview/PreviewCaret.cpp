#include "preview/PreviewRenderer.h"

void DrawCaret(HDC dc, int x, int y, COLORREF color) {
    // Rows of 7, 5, 3 and 1 pixels, each starting one column further in.
    for (int row = 0; row < 4; ++row) {
        for (int column = x + 1 + row; column <= x + 7 - row; ++column) {
            dc->SetPixel(column, y + 2 + row, color);
        }
    }
}
