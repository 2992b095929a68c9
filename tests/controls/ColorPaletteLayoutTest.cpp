/*
 * Checks the popup's geometry as plain numbers, with no widget involved. A layout is built from an
 * edge width, a cell size, a text size and two flags for the optional text entries; the tests read
 * back its rectangles, its place on a screen and the entry under a point. The grid has 14 columns
 * and 10 rows, so cells run from 0 to 139. Right and bottom edges lie outside their rectangle, and
 * the expected pixels depend on that.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "controls/ColorPaletteLayout.h"

namespace {

// Rectangles compared and printed as (left, top, right, bottom).
std::tuple<int, int, int, int> Edges(const RECT& rc) {
    return {rc.left, rc.top, rc.right, rc.bottom};
}

// Edge 2 (margin 2, cell 18) and texts at most 80 x 15: entry height
// 15 + 4 * 2 + 2 = 25.
constexpr QSize kText{80, 15};

// The swatch is what remains of a cell after the edge and one more pixel on both sides: 18 - 2 *
// (5 + 1) = 6 still fits. At edge 6 only 4 would remain, so the cell grows until 5 do: 14 + 5 =
// 19, and at edge 7, 16 + 5 = 21.
TEST(ColorPaletteLayout, CellSizeGrowsOnlyWhenTheEdgesLeaveNoSwatch) {
    EXPECT_EQ(CColorPaletteLayout::CellSize(0), 18);
    EXPECT_EQ(CColorPaletteLayout::CellSize(2), 18);
    EXPECT_EQ(CColorPaletteLayout::CellSize(5), 18);  // 18 - 12 = 6
    EXPECT_EQ(CColorPaletteLayout::CellSize(6), 19);  // 18 - 14 = 4
    EXPECT_EQ(CColorPaletteLayout::CellSize(7), 21);
    EXPECT_EQ(CColorPaletteLayout::Rows(), 10);
}

// Without text entries the size is 14 * 18 + 2 * 2 = 256 by 10 * 18 + 2 * 2 = 184. Each text entry
// adds 31 to the height, and the transparent one also moves the grid down from 2 to 31. Cell 139
// is row 9, column 13, so its left is 2 + 13 * 18 = 236.
TEST(ColorPaletteLayout, RectanglesWithAndWithoutEachTextEntry) {
    const struct {
        bool transparent, more;
        QSize text;
        int width, height;
        RECT rcTransparent, rcMore, cell0, cell139;
    } cases[] = {
        {false, false, kText, 256, 184, {}, {}, {2, 2, 20, 20}, {236, 164, 254, 182}},
        {true, false, kText, 256, 215, {2, 2, 254, 29}, {}, {2, 31, 20, 49}, {236, 193, 254, 211}},
        {false,
         true,
         kText,
         256,
         215,
         {},
         {2, 184, 254, 211},
         {2, 2, 20, 20},
         {236, 164, 254, 182}},
        {true,
         true,
         kText,
         256,
         246,
         {2, 2, 254, 29},
         {2, 215, 254, 242},
         {2, 31, 20, 49},
         {236, 193, 254, 211}},
        // A text wider than the grid widens the window; the grid stays left.
        {true,
         true,
         QSize(300, 15),
         304,
         246,
         {2, 2, 302, 29},
         {2, 215, 302, 242},
         {2, 31, 20, 49},
         {236, 193, 254, 211}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.transparent << c.more << c.text.width());
        const CColorPaletteLayout layout(2, 18, c.text, c.transparent, c.more);
        EXPECT_EQ(layout.Width(), c.width);
        EXPECT_EQ(layout.Height(), c.height);
        EXPECT_EQ(Edges(layout.TransparentRect()), Edges(c.rcTransparent));
        EXPECT_EQ(Edges(layout.MoreColorsRect()), Edges(c.rcMore));
        EXPECT_EQ(Edges(layout.CellRect(0)), Edges(c.cell0));
        EXPECT_EQ(Edges(layout.CellRect(139)), Edges(c.cell139));
        const RECT cell15 = layout.CellRect(15);  // row 1, column 1
        EXPECT_EQ(cell15.left, c.cell0.left + 18);
        EXPECT_EQ(cell15.top, c.cell0.top + 18);
        // One past the last cell gives an empty rectangle, not a place in an eleventh row.
        EXPECT_EQ(Edges(layout.CellRect(140)), Edges(RECT{}));
    }
}

// Sideways the popup is shifted just far enough: 700 + 256 passes 800, so left becomes 800 - 256 =
// 544. Downwards it goes above the picker instead: 500 + 246 passes 600, so top becomes 500 - 18 -
// 246 = 236. The limits are those of the given screen, which need not start at 0.
TEST(ColorPaletteLayout, FitsTheScreen) {
    const CColorPaletteLayout layout(2, 18, kText, true, true);  // 256 x 246
    const RECT screen{0, 0, 800, 600};
    const struct {
        QPoint origin;
        RECT screen;
        RECT expected;
    } cases[] = {
        {{100, 100}, screen, {100, 100, 356, 346}},
        {{700, 100}, screen, {544, 100, 800, 346}},  // right edge: shifted left
        {{-50, 100}, screen, {0, 100, 256, 346}},    // left edge: shifted right
        {{100, 500}, screen, {100, 236, 356, 482}},  // bottom: above the 18-pixel picker
        {{700, 500}, screen, {544, 236, 800, 482}},  // both
        {{544, 354}, screen, {544, 354, 800, 600}},  // exactly fits
        {{1500, 100}, {800, 0, 1600, 600}, {1344, 100, 1600, 346}},  // a second screen
        {{790, 100}, {800, 0, 1600, 600}, {800, 100, 1056, 346}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.origin.x() << "," << c.origin.y());
        EXPECT_EQ(Edges(layout.Place(c.origin, c.screen, 18)), Edges(c.expected));
    }
}

// The points lie on both sides of the borders: x 19 is still cell 0, x 20 is cell 1, and y 49
// starts the second row at cell 14. Gaps and margins belong to no entry.
TEST(ColorPaletteLayout, HotAreasAreTheDrawnEntries) {
    const CColorPaletteLayout both(2, 18, kText, true, true);
    const CColorPaletteLayout plain(2, 18, kText, false, false);
    const struct {
        const CColorPaletteLayout& layout;
        QPoint point;
        int entry;
    } cases[] = {
        {both, {2, 2}, kPaletteTransparent},
        {both, {253, 28}, kPaletteTransparent},
        {both, {10, 30}, kPaletteNone},  // between the transparent entry and the grid
        {both, {2, 31}, 0},
        {both, {19, 48}, 0},
        {both, {20, 31}, 1},
        {both, {2, 49}, 14},
        {both, {253, 210}, 139},
        {both, {254, 100}, kPaletteNone},  // right margin
        {both, {10, 212}, kPaletteNone},   // between the grid and "More Colors..."
        {both, {2, 215}, kPaletteMoreColors},
        {both, {253, 241}, kPaletteMoreColors},
        {both, {10, 243}, kPaletteNone},
        {both, {1, 1}, kPaletteNone},
        {both, {-5, 40}, kPaletteNone},
        {plain, {2, 2}, 0},
        {plain, {1, 2}, kPaletteNone},
        {plain, {253, 181}, 139},
        {plain, {100, 183}, kPaletteNone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x() << "," << c.point.y());
        EXPECT_EQ(c.layout.EntryAt(c.point), c.entry);
    }
}

}  // namespace
