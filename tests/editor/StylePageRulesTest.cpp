#include <gtest/gtest.h>

#include <QStringList>

#include "editor/StylePageRules.h"

namespace {

using R = CStylePageRules;

const QStringList kSizes = {"6",  "7",  "8",  "9",  "10", "11", "12", "13", "14",
                            "15", "16", "18", "20", "22", "24", "26", "28", "32",
                            "36", "40", "48", "56", "64", "72", "80", "96"};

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
    EXPECT_EQ(R::FontEntry({"Arial"}, QStringLiteral("")), 0);
    EXPECT_EQ(R::FontEntry({}, QStringLiteral("Arial")), -1);
}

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
        {5081, 99},
        {5083, 99},
        {5068, 9999},
        {5059, 99},
        {5064, 99},
        {5071, 99},
        {5061, 99},
        {5066, 99},
        {5085, 99},
        {5090, 250},
        {5073, 99},
        {5075, 99},
        {5077, 99},
        {5079, 99},
        {5087, 99},
        // Not spin buttons: the breakpoint box has none.
        {5063, 0},
        {5080, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(R::SpinUpper(c.id), c.upper) << c.id;
    }
}

}  // namespace
