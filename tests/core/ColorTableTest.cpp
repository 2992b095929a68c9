/*
 * Checks the colour table in both directions, from a row to its name and value and from a value
 * back to its row. Chosen rows and the answers outside the range are pinned first, then each row
 * is compared with Qt's own CSS colours, and last the reverse search is tried. The tests only read
 * the table, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QSet>

#include "core/ColorTable.h"

namespace {

TEST(ColorTable, HoldsTheNamedColoursInGridOrder) {
    ASSERT_EQ(GetColorCount(), 140);
    const struct {
        int index;
        const char* name;
        COLORREF color;
    } rows[] = {
        {0, "Black", RGB(0, 0, 0)},
        {1, "Midnight Blue", RGB(0x19, 0x19, 0x70)},
        {13, "Medium Violet Red", RGB(0xC7, 0x15, 0x85)},
        {14, "Dark Slate Gray", RGB(0x2F, 0x4F, 0x4F)},
        {40, "Fuchsia", RGB(0xFE, 0x00, 0xFE)},
        {52, "Steel Blue", RGB(0x46, 0x82, 0xB4)},
        {54, "Magenta", RGB(0xFF, 0x00, 0xFF)},
        {61, "Red", RGB(0xFF, 0, 0)},
        {123, "Aqua", RGB(0x00, 0xFE, 0xFE)},
        {137, "Cyan", RGB(0x00, 0xFF, 0xFF)},
        {139, "Sea Shell", RGB(0xFF, 0xF5, 0xEE)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(GetColorName(row.index), QString::fromLatin1(row.name));
        EXPECT_EQ(GetColorAt(row.index), row.color);
    }
    EXPECT_EQ(GetColorName(-1), QString());
    EXPECT_EQ(GetColorName(140), QString());
    // Zero is also the value of Black in row 0, so a caller cannot tell a bad index from the
    // colour alone.
    EXPECT_EQ(GetColorAt(140), 0u);
}

// Every row but the two shifted ones has the CSS value of its name written
// without spaces; Qt knows the CSS keywords independently of our table.
TEST(ColorTable, ColoursAreTheCssValuesOfTheirNamesAndAllDistinct) {
    QSet<COLORREF> seen;
    for (int i = 0; i < GetColorCount(); ++i) {
        const QString name = GetColorName(i);
        SCOPED_TRACE(name.toStdString());
        const COLORREF value = GetColorAt(i);
        EXPECT_FALSE(seen.contains(value));
        seen.insert(value);
        // In CSS, fuchsia equals magenta and aqua equals cyan. The table holds FE instead of FF in
        // these two rows, which keeps the values distinct.
        if (name == u"Fuchsia" || name == u"Aqua") {
            continue;
        }
        QString keyword = name.toLower();
        keyword.remove(u' ');
        const QColor css = QColor::fromString(keyword);
        ASSERT_TRUE(css.isValid());
        EXPECT_EQ(value, RGB(unsigned(css.red()), unsigned(css.green()), unsigned(css.blue())));
        // CSS knows both "gray" and "grey", so the validity check alone would let the other
        // spelling through.
        EXPECT_FALSE(keyword.contains(u"grey"));
    }
}

TEST(ColorTable, FindsTheFirstRowWithExactlyTheColour) {
    EXPECT_EQ(FindColor(RGB(0xFE, 0, 0xFE)), 40);
    // With the CSS value in the Fuchsia row, this search would stop at 40.
    EXPECT_EQ(FindColor(RGB(0xFF, 0, 0xFF)), 54);
    EXPECT_EQ(FindColor(RGB(0, 0xFE, 0xFE)), 123);
    EXPECT_EQ(FindColor(RGB(0, 0xFF, 0xFF)), 137);
    EXPECT_EQ(FindColor(RGB(0, 0, 0)), 0);
    // High bytes make another value: no row.
    EXPECT_EQ(FindColor(0x01000000u), -1);
    EXPECT_EQ(FindColor(COLOR_TRANSPARENT), -1);
    EXPECT_EQ(FindColor(0xFFFFFFFFu), -1);
    EXPECT_EQ(FindColor(RGB(1, 2, 3)), -1);
}

}  // namespace
