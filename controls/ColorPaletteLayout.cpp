/*
 * Lays out a colour grid with an optional text entry above it and another below, and answers
 * questions about it by arithmetic alone. The constructor fixes the overall size and the two text
 * rectangles; cell rectangles are computed on demand from the same margin, cell size and text
 * height, so drawing and hit testing agree. EntryForKey joins the entries into a ring: top entry,
 * cells, bottom entry, then the top again, skipping absent ones.
 */
#include "controls/ColorPaletteLayout.h"

#include <algorithm>
#include <initializer_list>

#include "core/ColorTable.h"

namespace {

// Right and bottom are exclusive, so a point on the border between two adjoining rectangles
// belongs to one of them.
bool Contains(const RECT& rc, QPoint p) {
    return p.x() >= rc.left && p.x() < rc.right && p.y() >= rc.top && p.y() < rc.bottom;
}

}  // namespace

int CColorPaletteLayout::CellCount() {
    return GetColorCount();
}

int CColorPaletteLayout::Rows() {
    return (CellCount() + kColumns - 1) / kColumns;
}

// The edges and outline take 2 * edge + 2 pixels of a cell. Edge 5 leaves 18 - 12 = 6 and keeps
// 18; edge 6 would leave 4, so the cell becomes 19 and the swatch 5.
int CColorPaletteLayout::CellSize(int edge) {
    constexpr int kCell = 18;
    return kCell - (2 * edge + 2) < 5 ? 2 * edge + 7 : kCell;
}

CColorPaletteLayout::CColorPaletteLayout(int margin, int cell, QSize textExtent,
                                         bool hasTransparent, bool hasMore)
    : m_nMargin(margin), m_nCell(cell), m_bTransparent(hasTransparent), m_bMoreColors(hasMore) {
    const int m = margin;
    int textWidth = 0;
    if (hasTransparent || hasMore) {
        textWidth = textExtent.width() + 2 * m;
        m_nTextHeight = textExtent.height() + 4 * m + 2;
    }
    const int h = m_nTextHeight;
    // With margin 2, cell 18, text 16 high and 140 colours, the bare grid is 256 by 184 and
    // m_nTextHeight is 26. The top entry adds 32, so the bottom one starts at 216 and brings the
    // height to 248.
    m_nWidth = kColumns * cell + 2 * m;
    m_nHeight = Rows() * cell + 2 * m;
    if (hasTransparent) {
        m_nWidth = std::max(m_nWidth, textWidth);
        m_rcTransparent = RECT{m, m, m_nWidth - m, h + 2 * m};
        m_nHeight += h + 3 * m;
    }
    if (hasMore) {
        m_nWidth = std::max(m_nWidth, textWidth);
        m_rcMoreColors = RECT{m, m_nHeight, m_nWidth - m, m_nHeight + m + h};
        m_nHeight += h + 3 * m;
    }
}

RECT CColorPaletteLayout::TransparentRect() const {
    return m_bTransparent ? m_rcTransparent : RECT{};
}

RECT CColorPaletteLayout::MoreColorsRect() const {
    return m_bMoreColors ? m_rcMoreColors : RECT{};
}

RECT CColorPaletteLayout::CellRect(int index) const {
    if (index < 0 || index >= CellCount()) {
        return RECT{};
    }
    const int left = index % kColumns * m_nCell + m_nMargin;
    int top = index / kColumns * m_nCell + m_nMargin;
    if (m_bTransparent) {
        top += m_nTextHeight + 2 * m_nMargin;
    }
    return RECT{left, top, left + m_nCell, top + m_nCell};
}

RECT CColorPaletteLayout::EntryRect(int entry) const {
    switch (entry) {
        case kPaletteTransparent:
            return TransparentRect();
        case kPaletteMoreColors:
            return MoreColorsRect();
        default:
            return CellRect(entry);
    }
}

RECT CColorPaletteLayout::Place(QPoint origin, const RECT& screen, int pickerHeight) const {
    RECT rc{origin.x(), origin.y(), origin.x() + m_nWidth, origin.y() + m_nHeight};
    auto shift = [&rc](int dx, int dy) {
        rc.left += dx;
        rc.right += dx;
        rc.top += dy;
        rc.bottom += dy;
    };
    if (rc.right > screen.right) {
        shift(screen.right - rc.right, 0);
    }
    // Checked after the right edge, so a window wider than the screen keeps its left side visible.
    if (rc.left < screen.left) {
        shift(screen.left - rc.left, 0);
    }
    // The origin is the picker's bottom edge, so moving up by both heights puts the popup's bottom
    // on the picker's top.
    if (rc.bottom > screen.bottom) {
        shift(0, -(m_nHeight + pickerHeight));
    }
    return rc;
}

int CColorPaletteLayout::EntryAt(QPoint client) const {
    if (m_bMoreColors && Contains(m_rcMoreColors, client)) {
        return kPaletteMoreColors;
    }
    if (m_bTransparent && Contains(m_rcTransparent, client)) {
        return kPaletteTransparent;
    }
    const int x = client.x() - m_nMargin;
    const int y = client.y() - CellRect(0).top;
    // Tested before dividing: -1 / 18 truncates to 0 and would hit the first column.
    if (x < 0 || y < 0) {
        return kPaletteNone;
    }
    const int column = x / m_nCell;
    const int row = y / m_nCell;
    const int index = row * kColumns + column;
    // A wide text can stretch the window past the grid; without the column test, column 14 would
    // count as the next row's first cell.
    return column < kColumns && row < Rows() && index < CellCount() ? index : kPaletteNone;
}

bool CColorPaletteLayout::HasEntry(int entry) const {
    switch (entry) {
        case kPaletteTransparent:
            return m_bTransparent;
        case kPaletteMoreColors:
            return m_bMoreColors;
        default:
            return entry >= 0 && entry < CellCount();
    }
}

int CColorPaletteLayout::FirstPresent(std::initializer_list<int> entries) const {
    for (const int entry : entries) {
        if (HasEntry(entry)) {
            return entry;
        }
    }
    return kPaletteNone;
}

int CColorPaletteLayout::EntryForKey(int hot, CPaletteKey key) const {
    const int last = CellCount() - 1;
    const bool forward = key == CPaletteKey::Down || key == CPaletteKey::Right;
    if (hot == kPaletteTransparent) {
        return forward ? 0 : FirstPresent({kPaletteMoreColors, last});
    }
    if (hot == kPaletteMoreColors) {
        return forward ? FirstPresent({kPaletteTransparent, 0}) : last;
    }
    // Off the grid forwards: the entry below it, the one above, or the
    // grid's start; backwards the other way round.
    const int pastEnd = FirstPresent({kPaletteMoreColors, kPaletteTransparent, 0});
    const int beforeStart = FirstPresent({kPaletteTransparent, kPaletteMoreColors, last});
    // With nothing hot yet, a key acts as if it had just left the grid.
    if (hot < 0 || hot > last) {
        return forward ? pastEnd : beforeStart;
    }
    const int row = hot / kColumns;
    switch (key) {
        case CPaletteKey::Down: {
            const int below = hot + kColumns;
            return row + 1 >= Rows() || below > last ? pastEnd : below;
        }
        case CPaletteKey::Up:
            return row == 0 ? beforeStart : hot - kColumns;
        case CPaletteKey::Right:
            return hot == last ? pastEnd : hot + 1;
        case CPaletteKey::Left:
            return hot == 0 ? beforeStart : hot - 1;
    }
    return hot;
}
