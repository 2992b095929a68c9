/*
 * Checks the pure rules behind a style page with tables of inputs and expected results: which list
 * entry stands for a stored font face or size, what number a size text yields, and where each spin
 * button's range ends. Entries are given as zero-based list positions, with -1 for no entry. No
 * dialog is created, as the rules take plain lists, texts and control ids.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "editor/StylePageRules.h"
#include "resources/Resource.h"

namespace {

using R = CStylePageRules;

// The steps widen after 16, so a position cannot be worked out from the size: 16 is at 10, but 18
// is at 11 and 96 at 25.
const QStringList kSizes = {"6",  "7",  "8",  "9",  "10", "11", "12", "13", "14",
                            "15", "16", "18", "20", "22", "24", "26", "28", "32",
                            "36", "40", "48", "56", "64", "72", "80", "96"};

// A face matches a whole entry, or an entry that adds a foundry in brackets. In the foundries list
// "arial" therefore skips "Arial Black" at 0 and takes "Arial [Monotype]" at 1, while the
// unfinished "Arial [" matches nothing.
TEST(StylePageRules, FontEntryIsTheStoredFaceItselfOrNone) {
    const QStringList withArial = {"Agency FB", "Arial", "Arial Black", "Courier New", "Verdana"};
    const QStringList arialFirst = {"Arial", "Arial Black", "Verdana"};
    const QStringList noArial = {"Courier New", "DejaVu Sans", "Verdana"};
    const QStringList foundries = {"Arial Black", "Arial [Monotype]", "Arial [URW]", "Verdana"};
    const struct {
        const QStringList* entries;
        const char* name;
        int expected;
    } cases[] = {
        {&withArial, "Verdana", 4},
        {&withArial, "VERDANA", 4},  // without regard to case
        {&withArial, "Arial", 1},    // the whole list, from the top
        {&withArial, "Arial Black", 2},
        // A face that only begins another one's name is not installed.
        {&withArial, "Cour", -1},
        {&withArial, "Arial B", -1},
        {&withArial, "Not Installed", -1},
        {&withArial, "Verdana Pro", -1},  // longer than any entry
        {&noArial, "Not Installed", -1},
        {&foundries, "arial", 1},  // the first foundry's family
        {&foundries, "Arial [", -1},
        {&foundries, "Verdana [", -1},
        // An empty name names no face: the "Arial" entry, searched after
        // the first entry and wrapping round, so "Arial" in first place is
        // looked at last.
        {&withArial, "", 1},
        {&arialFirst, "", 1},
        {&noArial, "", -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(R::FontEntry(*c.entries, QString::fromLatin1(c.name)), c.expected)
            << c.name << " in " << c.entries->join(',').toStdString();
    }
    // With a single entry, the search that starts after the first one wraps straight back to it.
    EXPECT_EQ(R::FontEntry({"Arial"}, QStringLiteral("")), 0);
    EXPECT_EQ(R::FontEntry({}, QStringLiteral("Arial")), -1);
}

// Sizes must match as whole numbers, not as text prefixes: 100 and 1000 do not select "10". A size
// in a gap, such as 17, is not rounded to a neighbour.
TEST(StylePageRules, SizeEntryIsTheEntryOfThatValueOrNone) {
    const struct {
        int size;
        int expected;
    } cases[] = {
        {6, 0},  {10, 4},  {12, 6}, {16, 10}, {18, 11},  {96, 25},   {17, -1},
        {5, -1}, {97, -1}, {0, -1}, {-6, -1}, {100, -1}, {1000, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(R::SizeEntry(kSizes, c.size), c.expected) << c.size;
    }
    EXPECT_EQ(R::SizeEntry({}, 10), -1);
}

// Reading skips a leading space, accepts a sign and stops at the first character that is no digit,
// so "12pt" gives 12. Text without a number gives 0, and a value too large for an int stops at the
// int maximum.
TEST(StylePageRules, SizeEntryValueReadsDecimalText) {
    const struct {
        const char* text;
        int expected;
    } cases[] = {
        {"10", 10},   {" 14", 14}, {"-8", -8}, {"+9", 9},
        {"12pt", 12}, {"pt", 0},   {"", 0},    {"99999999999", 2147483647},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(R::SizeEntryValue(QString::fromLatin1(c.text)), c.expected) << c.text;
    }
}

TEST(StylePageRules, SpinRangesEndAtTheTablesValues) {
    const struct {
        int id;
        int upper;
    } cases[] = {
        {IDC_ICON_OFFSET_SPIN, 99},
        {IDC_SPACING_SPIN, 99},
        {IDC_MAX_HEIGHT_SPIN, 9999},
        {IDC_PADDING_LEFT_SPIN, 99},
        {IDC_PADDING_RIGHT_SPIN, 99},
        {IDC_ARROW_OFFSET_SPIN, 99},
        {IDC_PADDING_TOP_SPIN, 99},
        {IDC_PADDING_BOTTOM_SPIN, 99},
        {IDC_BORDER_RADIUS_SPIN, 99},
        {IDC_DROPDOWN_MARGIN_SPIN, 250},
        {IDC_DROPDOWN_PADDING_LEFT_SPIN, 99},
        {IDC_DROPDOWN_PADDING_RIGHT_SPIN, 99},
        {IDC_DROPDOWN_PADDING_TOP_SPIN, 99},
        {IDC_DROPDOWN_PADDING_BOTTOM_SPIN, 99},
        {IDC_DROPDOWN_BORDER_RADIUS_SPIN, 99},
        // Not spin buttons: the breakpoint box has none.
        {IDC_BREAKPOINT, 0},
        {IDC_ICON_OFFSET, 0},
    };
    // An id that belongs to no spin button yields 0, even that of the edit box beside one, so 0
    // means there is no range.
    for (const auto& c : cases) {
        EXPECT_EQ(R::SpinUpper(c.id), c.upper) << c.id;
    }
}

}  // namespace
