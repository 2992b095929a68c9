// The object block: its bytes, round trips, versions, and loads that fail.

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "tests/core/ArchiveTestUtil.h"

namespace {

// An object that differs from a fresh one in every part the block carries.
void Customise(CPagewrightExtension& object) {
    // None of the values set here equals its default, so a field lost on the way shows up as a
    // changed byte or setting.
    object.SetID(4711);
    object.m_strFontName = QString::fromUtf16(u"Gill Sans \u00C9");
    object.m_nFontSize = 14;
    object.m_crBackgroundHover = COLOR_TRANSPARENT;
    object.m_nAppearance = 5;
    object.m_strMobileTitle = QString::fromUtf16(u"Men\u00FC \u20AC");
    object.m_nButtonHeight = 41;
    object.m_aButtons[0].m_bActive = 1;
    object.m_aButtons[1].m_strIcon = QStringLiteral("home");
    object.m_aButtons[2].m_aItems[1].m_aItems[3].m_strTarget = QStringLiteral("_blank");
    object.m_aButtons[3].m_aItems.removeLast();
    object.m_mapBreakpointData.insert(QStringLiteral("768"), QStringLiteral("14|12"));
    object.m_mapBreakpointData.insert(QStringLiteral("1024"), QStringLiteral("16|18"));
}

TEST(PersistenceBlock, FreshObjectBeginsWithTheDocumentedBytes) {
    CPagewrightExtension object;
    // Numbers are little-endian: version 101 (0x65), ID 0, then a two-byte count of 4 buttons.
    // Each string starts with FF FE FF and a length in UTF-16 units, so "ABOUT" is length 5 plus
    // ten bytes. Next come "0", two empty strings, the active flag and the button's own count of 4
    // groups.
    const QByteArray expected =
        Hex("65 00 00 00  00 00 00 00  04 00"
            "FF FE FF 05  41 00 42 00 4F 00 55 00 54 00"
            "FF FE FF 01  30 00"
            "FF FE FF 00  FF FE FF 00"
            "00 00 00 00  04 00");
    EXPECT_EQ(StoreBlock(object).left(expected.size()).toHex(' '), expected.toHex(' '));
}

// The whole block of a fresh object, every default typed out in block order.
TEST(PersistenceBlock, FreshObjectStoresEveryDefault) {
    BlockWriter expected;
    expected.Int(101).Int(0).Count(4);
    const char* const buttons[][2] = {
        {"ABOUT", "0"}, {"SERVICES", "1"}, {"PROJECTS", "2"}, {"SOCIAL MEDIA", "3"}};
    for (const auto& [text, layout] : buttons) {
        // Record order is text, URL, target, icon, active flag, child count. The count comes last
        // because the children follow straight after it.
        expected.Str(text).Str(layout).Str({}).Str({}).Int(0).Count(4);
        for (int group = 1; group <= 4; ++group) {
            expected.Str(QStringLiteral("Group %1").arg(group)).Str("PARENT").Str({}).Str({});
            expected.Int(0).Count(4);
            for (int link = 0; link < 4; ++link) {
                expected.Str("Pagewright").Str(QString::fromLatin1(kDefaultLinkURL));
                expected.Str({}).Str({}).Int(0).Count(0);
            }
        }
    }
    expected.Str("Arial").Int(10).Int(11).Int(12);
    const std::uint32_t colours[] = {
        0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF,  // text, hover, active
        0x00BD7D3E, 0x00AA7038, 0x00976431,  // background, hover, active
        0x00976431, 0x00976431, 0x00976431,  // border, hover, active
        0x00454545, 0x00FFFFFF, 0x00454545,  // drop-down text, background, text hover
        0x00F5F5F5, 0x00E5E5E5, 0x00000000,  // background hover, border, shadow
    };
    for (const std::uint32_t colour : colours) {
        // Colours are unsigned with red in the low byte, so 0x00BD7D3E is #3E7DBD; the block holds
        // the same bits as a signed 32-bit value.
        expected.Int(std::int32_t(colour));
    }
    // Font style, reserved, border width, drop-down paddings left, top,
    // right, bottom, button paddings left, top, right, bottom, breakpoint,
    // maximum height.
    for (const int value : {0, 2, 1, 20, 3, 20, 3, 15, 10, 15, 10, 480, 340}) {
        expected.Int(value);
    }
    expected.Str("Menu");
    // Button height, full width, text alignment, icon position, arrow offset,
    // icon offset, spacing, border radius, drop-down radius, appearance, no wrap.
    for (const int value : {0, 1, 0, 0, 4, 4, 2, 4, 4, 1, 1}) {
        expected.Int(value);
    }
    expected.Int(0x00CA8B42).Int(15).Int(0);  // header colour, margin, position
    // The map closes the block: a count, then key and value pairs. A new object has one entry,
    // "-1" for the defaults, with font size 10 and header size 12.
    expected.Count(1).Str("-1").Str("10|12");

    CPagewrightExtension object;
    EXPECT_EQ(StoreBlock(object).toHex(' '), expected.Bytes().toHex(' '));
}

TEST(PersistenceBlock, ChildlessRecordIsFourStringsAnIntAndAZeroCount) {
    CMenuItem link;
    link.m_strText = QStringLiteral("A");
    // 7 rather than 1 shows that the flag is kept as a full integer and not reduced to true or
    // false.
    link.m_bActive = 7;
    QByteArray bytes;
    CArchive out(&bytes, CArchive::store);
    link.Serialize(out);
    EXPECT_EQ(bytes.toHex(' '),
              Hex("FF FE FF 01 41 00  FF FE FF 00  FF FE FF 00  FF FE FF 00  07 00 00 00  00 00")
                  .toHex(' '));
    CMenuItem read;
    // Starts with three stale children, so the loaded count of zero must clear the array rather
    // than leave it alone.
    read.m_aItems.resize(3);
    CArchive in(&bytes, CArchive::load);
    read.Serialize(in);
    EXPECT_TRUE(read == link);
}

// Every field after the menu, each set to the number of its place in the
// block, so that a swapped pair shows.
TEST(PersistenceBlock, FieldsFollowTheMenuInArchiveOrder) {
    CPagewrightExtension object;
    // An empty menu reduces the record part to a zero count, so the numbered fields start at a
    // fixed offset of 10 bytes.
    object.m_aButtons.clear();
    object.m_nID = 2;
    object.m_strFontName = QStringLiteral("F5");
    object.m_nFontSize = 6;
    object.m_nMeasureFontSize = 7;
    object.m_nHeaderSize = 8;
    object.m_crText = 9;
    object.m_crTextHover = 10;
    object.m_crTextActive = 11;
    object.m_crBackground = 12;
    object.m_crBackgroundHover = 13;
    object.m_crBackgroundActive = 14;
    object.m_crBorder = 15;
    object.m_crBorderHover = 16;
    object.m_crBorderActive = 17;
    object.m_crDropdownText = 18;
    object.m_crDropdownBackground = 19;
    object.m_crDropdownTextHover = 20;
    object.m_crDropdownBackgroundHover = 21;
    object.m_crDropdownBorder = 22;
    object.m_crDropdownShadow = 23;
    object.m_nFontStyle = 24;
    object.m_nReserved = 25;
    object.m_nBorderWidth = 26;
    object.m_nDropdownPaddingLeft = 27;
    object.m_nDropdownPaddingTop = 28;
    object.m_nDropdownPaddingRight = 29;
    object.m_nDropdownPaddingBottom = 30;
    object.m_nPaddingLeft = 31;
    object.m_nPaddingTop = 32;
    object.m_nPaddingRight = 33;
    object.m_nPaddingBottom = 34;
    object.m_nBreakpoint = 35;
    object.m_nMaxHeight = 36;
    object.m_strMobileTitle = QStringLiteral("T37");
    object.m_nButtonHeight = 38;
    object.m_nFullWidth = 39;
    object.m_nTextAlign = 40;
    object.m_nMobileIconPos = 41;
    object.m_nArrowOffset = 42;
    object.m_nIconOffset = 43;
    object.m_nSpacing = 44;
    object.m_nBorderRadius = 45;
    object.m_nDropdownBorderRadius = 46;
    object.m_nAppearance = 47;
    object.m_bNoWrap = 48;
    object.m_crHeader = 49;
    object.m_nDropdownMargin = 50;
    object.m_nDropdownPosition = 51;
    object.m_mapBreakpointData = {{QStringLiteral("480"), QStringLiteral("9|11")}};
    // Not in the block.
    object.m_nCollapsePaddingTop = 99;
    object.m_aPublishFolders = {QStringLiteral("js|js")};

    BlockWriter expected;
    expected.Int(101).Int(2).Count(0);
    // Places 5 to 51 are 32-bit integers except 5 and 37, which are strings. If two fields were
    // swapped, say 12 and 13, their values would appear in the wrong slots here. A new field in
    // the middle would shift what follows and break blocks already stored.
    for (int place = 5; place <= 51; ++place) {
        if (place == 5 || place == 37) {
            expected.Str(place == 5 ? QStringLiteral("F5") : QStringLiteral("T37"));
        } else {
            expected.Int(place);
        }
    }
    expected.Count(1).Str(QStringLiteral("480")).Str(QStringLiteral("9|11"));
    EXPECT_EQ(StoreBlock(object).toHex(' '), expected.Bytes().toHex(' '));
}

TEST(PersistenceBlock, StoreLoadStoreGivesTheSameBytesAndSettings) {
    CPagewrightExtension original;
    Customise(original);
    const QByteArray block = StoreBlock(original);

    CPagewrightExtension loaded;
    // The returned size is compared with the block size to catch a load that stops early and
    // leaves bytes unread.
    EXPECT_EQ(LoadBlock(loaded, block), block.size());
    EXPECT_EQ(StoreBlock(loaded).toHex(' '), block.toHex(' '));
    EXPECT_TRUE(loaded.m_aButtons == original.m_aButtons);
    EXPECT_EQ(loaded.m_mapBreakpointData, original.m_mapBreakpointData);
    EXPECT_EQ(loaded.m_nID, 4711);
    EXPECT_EQ(loaded.m_strMobileTitle, original.m_strMobileTitle);
    EXPECT_EQ(loaded.m_crBackgroundHover, COLOR_TRANSPARENT);
}

// Loading treats the parts of the object differently: the menu and the block's scalar fields are
// overwritten, map entries are added or replaced by key, and settings outside the block keep their
// values.
TEST(PersistenceBlock, LoadReplacesTheMenuAndMergesTheMap) {
    CPagewrightExtension source;
    source.m_aButtons.resize(1);
    source.m_aButtons[0].m_strText = QStringLiteral("ONLY");
    source.m_mapBreakpointData = {{QStringLiteral("-1"), QStringLiteral("9|9")},
                                  {QStringLiteral("480"), QStringLiteral("8|8")}};
    CPagewrightExtension target;
    Customise(target);
    target.m_nCollapsePaddingLeft = 5;
    target.m_aPublishFolders = {QStringLiteral("css|styles")};

    LoadBlock(target, StoreBlock(source));
    ASSERT_EQ(target.m_aButtons.size(), 1);
    EXPECT_EQ(target.m_aButtons[0].m_strText, "ONLY");
    EXPECT_EQ(target.m_nID, 0);
    // "-1" takes the loaded "9|9", "480" is new, and "768" and "1024" survive from Customise
    // because loading does not empty the map first.
    const CMapStringToString expectedMap{{QStringLiteral("-1"), QStringLiteral("9|9")},
                                         {QStringLiteral("480"), QStringLiteral("8|8")},
                                         {QStringLiteral("768"), QStringLiteral("14|12")},
                                         {QStringLiteral("1024"), QStringLiteral("16|18")}};
    EXPECT_EQ(target.m_mapBreakpointData, expectedMap);
    EXPECT_EQ(target.m_nCollapsePaddingLeft, 5);
    EXPECT_EQ(target.m_aPublishFolders, QStringList{QStringLiteral("css|styles")});
}

TEST(PersistenceBlock, VersionDecidesWhetherTheMapIsRead) {
    CPagewrightExtension source;
    source.SetID(12);
    source.m_mapBreakpointData = {{QStringLiteral("480"), QStringLiteral("8|8")}};
    const QByteArray withMap = StoreBlock(source);
    source.m_mapBreakpointData.clear();
    // Gives a block that ends at the last fixed field, as versions below 101 do. Clearing the map
    // first reduces its part to a two-byte count that can be cut off.
    const QByteArray withoutMap = StoreBlock(source).chopped(2);  // drop the zero count

    struct Case {
        std::int32_t version;
        bool readsMap;
    };
    // The limit lies between 100 and 101, and the comparison is signed: -7 and INT_MIN count as
    // old, while an unsigned reading would put them above 101. Higher versions are read with the
    // 101 layout.
    const Case cases[] = {{100, false}, {0, false},  {-7, false},    {INT_MIN, false},
                          {101, true},  {102, true}, {INT_MAX, true}};
    for (const Case& c : cases) {
        QByteArray block = c.readsMap ? withMap : withoutMap;
        BlockWriter version;
        version.Int(c.version);
        block.replace(0, 4, version.Bytes());

        CPagewrightExtension target;
        // An entry already in the target tells a skipped map from an emptied one: for version 100
        // exactly this and the default must remain.
        target.m_mapBreakpointData.insert(QStringLiteral("768"), QStringLiteral("14|12"));
        const CMapStringToString before = target.m_mapBreakpointData;
        EXPECT_EQ(LoadBlock(target, block), block.size()) << c.version;
        EXPECT_EQ(target.m_nID, 12) << c.version;
        CMapStringToString expected = before;
        if (c.readsMap) {
            expected.insert(QStringLiteral("480"), QStringLiteral("8|8"));
        }
        EXPECT_EQ(target.m_mapBreakpointData, expected) << c.version;
    }
}

TEST(PersistenceBlock, EightBitStringsAreRead) {
    // A version-100 block whose button is written with 8-bit strings.
    CPagewrightExtension reference;
    reference.m_aButtons.clear();
    reference.m_mapBreakpointData.clear();
    // Offset 10 skips the version (4 bytes), the ID (4) and the zero button count (2); the 2 bytes
    // cut from the end are the empty map's count, which version 100 does not have.
    const QByteArray tail = StoreBlock(reference).mid(10).chopped(2);  // fields 5-51, no map
    BlockWriter block;
    block.Int(100).Int(3).Count(1);
    // Here a string is one length byte and then its characters. 06 introduces six Windows-1252
    // bytes, where C9 is É and 80 is €; then come "0", an empty target as a lone 00, "home", a
    // zero flag and no children.
    block.Raw(Hex("06 43 41 46 C9 20 80  01 30  00  04 68 6F 6D 65  00 00 00 00  00 00"));
    block.Raw(tail);
    CPagewrightExtension target;
    LoadBlock(target, block.Bytes());
    ASSERT_EQ(target.m_aButtons.size(), 1);
    EXPECT_EQ(target.m_aButtons[0].m_strText, QString::fromUtf16(u"CAF\u00C9 \u20AC"));
    EXPECT_EQ(target.m_aButtons[0].m_strURL, "0");
    EXPECT_TRUE(target.m_aButtons[0].m_strTarget.isEmpty());
    EXPECT_EQ(target.m_aButtons[0].m_strIcon, "home");
}

// Refused blocks (truncated, hostile, nested too deeply) are tested once,
// with their offsets and reasons, in tests/robustness/HostileBlockTest.cpp.

QByteArray NestedBlock(int levels) {
    CPagewrightExtension reference;
    reference.m_aButtons.clear();
    // The default map entry stays in this tail, since version 101 expects a map.
    const QByteArray tail = StoreBlock(reference).mid(10);
    BlockWriter block;
    block.Int(101).Int(0).Count(1);
    for (int level = 1; level <= levels; ++level) {
        // Four empty strings as single zero bytes and a zero flag make 8 bytes; the count says 1
        // until the innermost record, which closes the chain with 0.
        block.Raw(Hex("00 00 00 00  00 00 00 00")).Count(level < levels ? 1 : 0);
    }
    block.Raw(tail);
    return block.Bytes();
}

TEST(PersistenceBlock, DeepestAllowedMenuLoads) {
    CPagewrightExtension target;
    LoadBlock(target, NestedBlock(kMaxMenuDepth));
    int levels = 0;
    // Follows the first child down until an array is empty, counting the non-empty ones; the
    // button array itself is level 1, so the depth limit includes it.
    for (const CMenuItemArray* items = &target.m_aButtons; !items->isEmpty();
         items = &items->first().m_aItems) {
        ASSERT_EQ(items->size(), 1);
        ++levels;
    }
    EXPECT_EQ(levels, kMaxMenuDepth);
}

TEST(ExtensionLists, IncludeFontsAddsTheFamilyOnce) {
    CPagewrightExtension object;
    // "arial" does not count as "Arial": the comparison respects case, so the first call adds the
    // family and the second finds it.
    CStringArray fonts{QStringLiteral("arial"), QStringLiteral("Verdana")};
    object.IncludeFonts(fonts);
    object.IncludeFonts(fonts);
    EXPECT_EQ(fonts, (QStringList{"arial", "Verdana", "Arial"}));

    // The family is the setting, whatever it holds.
    object.m_strFontName = QStringLiteral("Gill Sans");
    object.IncludeFonts(fonts);
    object.IncludeFonts(fonts);
    EXPECT_EQ(fonts, (QStringList{"arial", "Verdana", "Arial", "Gill Sans"}));
    CStringArray listed{QStringLiteral("Gill Sans")};
    object.IncludeFonts(listed);
    EXPECT_EQ(listed, QStringList{"Gill Sans"});
}

TEST(ExtensionLists, DisplayModeIsTheFullWidthSetting) {
    CPagewrightExtension object;
    EXPECT_EQ(object.GetDisplayMode(), 1);
    for (const int fullWidth : {0, 1, 0}) {
        object.m_nFullWidth = fullWidth;
        EXPECT_EQ(object.GetDisplayMode(), fullWidth);
    }
}

TEST(ExtensionLists, SetPublishFoldersReplacesTheList) {
    CPagewrightExtension object;
    CStringArray folders{QStringLiteral("js|scripts"), QStringLiteral("css|styles")};
    object.SetPublishFolders(folders);
    EXPECT_EQ(object.m_aPublishFolders, folders);
    CStringArray none;
    object.SetPublishFolders(none);
    EXPECT_TRUE(object.m_aPublishFolders.isEmpty());
    // The assignment returns the member itself, so the argument and the target are the same list.
    // Emptying the member before reading the argument would lose the folders.
    object.SetPublishFolders(object.m_aPublishFolders = folders);
    EXPECT_EQ(object.m_aPublishFolders, folders);
}

}  // namespace
