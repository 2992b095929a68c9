/*
 * Tests how font and header sizes are filed per breakpoint and turned into style rules. The map
 * keys are breakpoint numbers as decimal text, and the values have the form "font|header", in
 * points. LoadBreakpointData selects a breakpoint and takes over its sizes if it has an entry;
 * StoreBreakpointData files the current sizes under the selected key. GetBreakPointCSS reads an
 * entry without changing the current sizes and converts it to pixels, which BreakpointSheet spells
 * out as the expected text.
 */
#include <gtest/gtest.h>

#include <climits>

#include "core/PagewrightExtension.h"

namespace {

QString BreakpointSheet(const char* fontPx, const char* headerPx) {
    // The font size fills four places, including the icon's width, and the header size one. $ID$
    // is part of the expected text and is not replaced.
    return QStringLiteral(
               ".$ID$ .nav, .$ID$ .navbar-text\r\n{\r\n   font-size: %1px;\r\n}\r\n"
               ".$ID$ .dropdown-megamenu \r\n{\r\n   font-size: %1px;\r\n}\r\n"
               ".$ID$ .dropdown-header \r\n{\r\n   font-size: %2px;\r\n}\r\n"
               "#$ID$ .menu-icon\r\n{\r\n   font-size: %1px;\r\n   width: %1px;\r\n}\r\n")
        .arg(QLatin1StringView(fontPx), QLatin1StringView(headerPx));
}

TEST(BreakpointStore, NewObjectHoldsTheDefaultsUnderMinusOne) {
    CPagewrightExtension object;
    EXPECT_EQ(object.m_nCurrentBreakpoint, -1);
    ASSERT_EQ(object.m_mapBreakpointData.size(), 1);
    EXPECT_EQ(object.m_mapBreakpointData.value("-1"), "10|12");
}

TEST(BreakpointStore, UnknownBreakpointWritesTheCurrentSizes) {
    CPagewrightExtension object;
    EXPECT_EQ(object.GetBreakPointCSS(0, 0, 768, 0), BreakpointSheet("13", "16"));
    // Only the third argument selects the entry.
    object.m_mapBreakpointData.insert("768", "14|9");
    // "14|9" gives 19 and 12 pixels; the current 10 and 12 points would give 13 and 16.
    EXPECT_EQ(object.GetBreakPointCSS(1, 2, 768, 4), BreakpointSheet("19", "12"));
    EXPECT_EQ(object.GetBreakPointCSS(768, 768, 0, 768), BreakpointSheet("13", "16"));
    EXPECT_EQ(object.m_nFontSize, 10);
    EXPECT_EQ(object.m_nHeaderSize, 12);
}

TEST(BreakpointStore, EditingUnderABreakpointFilesBesideTheDefaults) {
    CPagewrightExtension object;
    object.LoadBreakpointData(768, 0);
    EXPECT_EQ(object.m_nCurrentBreakpoint, 768);
    EXPECT_EQ(object.m_nFontSize, 10);
    EXPECT_EQ(object.m_nHeaderSize, 12);

    object.m_nFontSize = 14;  // what the property sheet writes back on OK
    // Files under 768, the key chosen by the load above; without that load the edit would
    // overwrite "-1".
    object.StoreBreakpointData();
    EXPECT_EQ(object.m_mapBreakpointData.size(), 2);
    EXPECT_EQ(object.m_mapBreakpointData.value("768"), "14|12");
    EXPECT_EQ(object.m_mapBreakpointData.value("-1"), "10|12");

    // No entry: the sizes edited last stay in force.
    object.LoadBreakpointData(1024, 0);
    EXPECT_EQ(object.m_nFontSize, 14);
    EXPECT_EQ(object.m_nHeaderSize, 12);

    object.LoadBreakpointData(-1, 0);
    EXPECT_EQ(object.m_nFontSize, 10);
    EXPECT_EQ(object.m_nHeaderSize, 12);

    object.LoadBreakpointData(768, 0);
    EXPECT_EQ(object.m_nFontSize, 14);
    EXPECT_EQ(object.GetBreakPointCSS(0, 0, 768, 0), BreakpointSheet("19", "16"));
}

TEST(BreakpointStore, StoringAgainReplacesTheValue) {
    CPagewrightExtension object;
    object.LoadBreakpointData(-5, 0);
    object.m_nFontSize = -3;
    object.m_nHeaderSize = 40;
    object.StoreBreakpointData();
    object.m_nHeaderSize = 41;
    object.StoreBreakpointData();
    EXPECT_EQ(object.m_mapBreakpointData.size(), 2);
    EXPECT_EQ(object.m_mapBreakpointData.value("-5"), "-3|41");
}

TEST(BreakpointStore, ResettingTheDefaultsKeepsTheCurrentBreakpoint) {
    CPagewrightExtension object;
    object.LoadBreakpointData(600, 0);
    object.m_nFontSize = 20;
    object.SetDefaults();
    EXPECT_EQ(object.m_nCurrentBreakpoint, 600);
    // SetDefaults also files the restored sizes under the current key, so "600" exists without a
    // StoreBreakpointData call.
    EXPECT_EQ(object.m_mapBreakpointData.value("600"), "10|12");
}

TEST(BreakpointStore, ZeroFieldsFallBackOnlyInTheSheet) {
    CPagewrightExtension object;
    object.m_mapBreakpointData.insert("480", "0|11");
    object.m_nFontSize = 16;
    // The stored 0 falls back to the current font size 16, giving 21 pixels; the header's 11 is
    // used as stored and gives 15.
    EXPECT_EQ(object.GetBreakPointCSS(0, 0, 480, 0), BreakpointSheet("21", "15"));
    object.LoadBreakpointData(480, 0);
    EXPECT_EQ(object.m_nFontSize, 0);
    EXPECT_EQ(object.m_nHeaderSize, 11);
    EXPECT_EQ(object.GetBreakPointCSS(0, 0, -1, 0), BreakpointSheet("13", "16"));
    // The font size 0 now in force is written as 8 pixels, here and in the
    // full sheet.
    EXPECT_EQ(object.GetBreakPointCSS(0, 0, 480, 0), BreakpointSheet("8", "15"));
    EXPECT_EQ(object.GetBreakPointCSS(0, 0, 999, 0), BreakpointSheet("8", "15"));
    const QString sheet = object.GetCSS();
    EXPECT_TRUE(sheet.contains(QStringLiteral("#$ID$ .menu-icon\r\n{\r\n   font-size: 8px;\r\n")))
        << sheet.toStdString();
    EXPECT_FALSE(sheet.contains(QStringLiteral("font-size: 13px;")));
}

TEST(BreakpointStore, MissingHeaderField) {
    CPagewrightExtension object;
    object.m_mapBreakpointData.insert("320", "14");
    // A missing header is treated as 0: the sheet falls back to the current 12 points, 16 pixels,
    // while the load below sets the field to 0.
    EXPECT_EQ(object.GetBreakPointCSS(0, 0, 320, 0), BreakpointSheet("19", "16"));
    object.LoadBreakpointData(320, 0);
    EXPECT_EQ(object.m_nFontSize, 14);
    EXPECT_EQ(object.m_nHeaderSize, 0);
}

TEST(BreakpointStore, KeysMatchOnlyTheExactDecimalText) {
    CPagewrightExtension object;
    object.m_mapBreakpointData.insert("0768", "20|20");
    object.m_mapBreakpointData.insert("+768", "20|20");
    object.m_mapBreakpointData.insert(" 768", "20|20");
    // The lookup compares text, not numbers: 768 becomes "768", which none of the three spellings
    // equals, so the current sizes hold.
    EXPECT_EQ(object.GetBreakPointCSS(0, 0, 768, 0), BreakpointSheet("13", "16"));
    object.LoadBreakpointData(768, 0);
    EXPECT_EQ(object.m_nFontSize, 10);
    EXPECT_EQ(object.m_nHeaderSize, 12);
}

TEST(BreakpointStore, FieldsReadLikeTheCLibraryConversion) {
    // Each field is read as leading white space, an optional sign and digits up to the first other
    // character, with 0 when no digits are found. So "12px" gives 12, "- 5" gives 0, and a third
    // field is ignored.
    const struct {
        const char* value;
        int font;
        int header;
    } cases[] = {
        {"14|12", 14, 12},
        {" \t+14|\n-3", 14, -3},
        {"12px|13.5", 12, 13},
        {"abc|x9", 0, 0},
        {"", 0, 0},
        {"|", 0, 0},
        {"|7", 0, 7},
        {"1|2|3", 1, 2},
        {"- 5|+-5", 0, 0},
        {"007|-0", 7, 0},
        {"2147483647|-2147483648", INT_MAX, INT_MIN},
        // Past the range the conversion clamps instead of wrapping.
        {"2147483648|-2147483649", INT_MAX, INT_MIN},
        {"99999999999999999999999|-99999999999999999999999", INT_MAX, INT_MIN},
    };
    for (const auto& c : cases) {
        CPagewrightExtension object;
        object.m_mapBreakpointData.insert("1", QString::fromLatin1(c.value));
        object.LoadBreakpointData(1, 0);
        EXPECT_EQ(object.m_nFontSize, c.font) << c.value;
        EXPECT_EQ(object.m_nHeaderSize, c.header) << c.value;
    }
}

TEST(BreakpointStore, ExtremeStoredSizesStillGiveASheet) {
    CPagewrightExtension object;
    object.m_mapBreakpointData.insert("1", "99999999999|-99999999999");
    // The values clamp to INT_MAX and INT_MIN; the first lies past the size table and gives 12
    // pixels, the second lies below it and gives 8.
    EXPECT_EQ(object.GetBreakPointCSS(0, 0, 1, 0), BreakpointSheet("12", "8"));
}

}  // namespace
