#pragma once
// Geometry and keyboard order of the colour palette popup: where the grid
// cells and the two optional text entries lie in client coordinates, where
// the window goes on the screen, which entry a point or an arrow key leads
// to. Plain arithmetic, so it is tested without a window.

#include <QPoint>
#include <QSize>
#include <initializer_list>

#include "interface/Types.h"

// Entry numbers besides the cells 0 to 139.
inline constexpr int kPaletteNone = -1;
inline constexpr int kPaletteMoreColors = -2;
inline constexpr int kPaletteTransparent = -3;

enum class CPaletteKey { Down, Up, Right, Left };

class CColorPaletteLayout {
public:
    static constexpr int kColumns = 14;
    static int CellCount();
    static int Rows();
    // 18 pixels, unless the edges leave a swatch under 5 pixels.
    static int CellSize(int edge);

    // `textExtent` is the larger extent of the two texts in the popup font;
    // it matters only when one of the text entries is present.
    CColorPaletteLayout(int margin, int cell, QSize textExtent, bool hasTransparent, bool hasMore);

    int Margin() const { return m_nMargin; }
    int Cell() const { return m_nCell; }
    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }
    bool HasTransparent() const { return m_bTransparent; }
    bool HasMoreColors() const { return m_bMoreColors; }

    // Empty rectangles for absent entries and numbers that are no entry.
    RECT TransparentRect() const;
    RECT MoreColorsRect() const;
    RECT CellRect(int index) const;
    RECT EntryRect(int entry) const;

    // The window at `origin` on the screen, moved to stay inside `screen`
    // horizontally and flipped above the picker (`pickerHeight` tall) when
    // it would leave the bottom.
    RECT Place(QPoint origin, const RECT& screen, int pickerHeight) const;

    // The entry drawn at a client point, or kPaletteNone.
    int EntryAt(QPoint client) const;
    // The entry an arrow key leads to from `hot`.
    int EntryForKey(int hot, CPaletteKey key) const;

private:
    bool HasEntry(int entry) const;
    // The first of `entries` the popup has, or kPaletteNone.
    int FirstPresent(std::initializer_list<int> entries) const;

    int m_nMargin;
    int m_nCell;
    int m_nTextHeight = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
    bool m_bTransparent;
    bool m_bMoreColors;
    RECT m_rcTransparent;
    RECT m_rcMoreColors;
};
