/*
 * Checks the style sheet text that GetCSS builds from the settings of a CPagewrightExtension. The
 * default object is compared byte for byte with a stored sheet, and that same sheet is the base
 * for a table of variants: each row names a setting change and the text edits that turn the stored
 * sheet into the expected one. The remaining tests search the generated sheet for fragments, which
 * shows where a setting lands without fixing the rest of the text. Because the variants start from
 * the stored sheet, a change to it can also require changes to the edit strings and their
 * occurrence counts.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <functional>
#include <string>
#include <vector>

#include "core/PagewrightExtension.h"

namespace {

// Expected texts are written with "\n"; the sheets end every line in CR LF.
QString Crlf(const std::string& text) {
    QString result = QString::fromStdString(text);
    // The input must hold bare "\n" only; text that already had "\r\n" would come out as "\r\r\n"
    // and match nothing in the sheet.
    result.replace(u'\n', QStringLiteral("\r\n"));
    return result;
}

// Returns the raw bytes, opened without text mode so that Qt does not translate CR LF on reading.
// ARBELON_TEST_DATA has to be a string literal supplied by the build, since it is joined to the
// file name at compile time.
QByteArray ReadGolden() {
    QFile file(QStringLiteral(ARBELON_TEST_DATA "/default.css"));
    if (!file.open(QIODevice::ReadOnly)) {
        // ADD_FAILURE records the failure without leaving the function, which the fatal macros
        // cannot do in a function that returns a value. The empty result is the signal on which
        // both callers stop with ASSERT_FALSE.
        ADD_FAILURE() << "cannot open tests/data/default.css";
        return {};
    }
    return file.readAll();
}

TEST(StyleSheet, DefaultObjectMatchesTheFixtureByteForByte) {
    const QByteArray golden = ReadGolden();
    ASSERT_FALSE(golden.isEmpty());
    // A checkout that rewrote the line ends would make the comparison vacuous.
    ASSERT_EQ(golden.count('\n'), golden.count("\r\n"));
    // A file with no line ends at all would pass the count check with 0 on both sides; this also
    // demands a complete last rule with its line end.
    ASSERT_TRUE(golden.endsWith("}\r\n"));

    CPagewrightExtension object;
    const QByteArray sheet = object.GetCSS().toUtf8();
    // The size is compared first because it gives a short message with two numbers, while the
    // comparison below prints the whole generated sheet.
    EXPECT_EQ(sheet.size(), golden.size());
    EXPECT_TRUE(sheet == golden) << sheet.toStdString();
    // Reading the settings leaves them alone.
    EXPECT_EQ(object.GetCSS().toUtf8(), sheet);
}

// One change of the default sheet: `from` must occur exactly `count` times.
struct Edit {
    // Must carry enough context to hit just the intended places. #316497, for example, is both the
    // active background and a border colour, so the row for the active background quotes the whole
    // declaration and matches 2 times.
    std::string from;
    std::string to;
    // Checked against the text as the earlier edits of the same row left it, not against the
    // untouched sheet. Replacement covers all occurrences, so the count states how many places
    // share the value, such as 6 for #3E7DBD.
    int count = 1;
};

struct SheetCase {
    const char* name;
    // Runs on a freshly constructed object, so a row needs to set only what differs from the
    // defaults.
    std::function<void(CPagewrightExtension&)> set;
    // Applied in order. An empty list means that the setting must leave the default sheet
    // unchanged, as for a no-wrap value of 7 in place of the default.
    std::vector<Edit> edits;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// SheetCase. Without it a failing case would be printed as a dump of raw bytes.
void PrintTo(const SheetCase& c, std::ostream* os) {
    *os << c.name;
}

// The pills group of the default sheet, after the rename to navbar-nav.
const std::string kPillsGroup =
    ".$ID$ .navbar-nav > li \n"
    "{\n"
    "   float: left;\n"
    "}\n"
    ".$ID$ .navbar-nav > li + li \n"
    "{\n"
    "   margin-left: 2px;\n"
    "}\n"
    ".$ID$ .navbar-nav > li > a \n"
    "{\n"
    "   border-radius: 4px;\n"
    "   color: #FFFFFF;\n"
    "   background-color: #3E7DBD;\n"
    "   border: 1px solid #316497;\n"
    "}\n"
    ".$ID$ .navbar-nav > li.active > a, .$ID$ .navbar-nav > li.active > a:focus, "
    ".$ID$ .navbar-nav > li.active > a:hover \n"
    "{\n"
    "   color: #FFFFFF;\n"
    "   background-color: #316497;\n"
    "   border-color: #316497;\n"
    "}\n";

// An exact slice of kPillsGroup, including the space before the line end of the selector; changing
// one without the other makes the justified pills case fail its occurrence check.
const std::string kPillsSpacing =
    ".$ID$ .navbar-nav > li + li \n"
    "{\n"
    "   margin-left: 2px;\n"
    "}\n";

// Justified pills put the spacing to the right of each link instead of to the left of each
// following item, so this takes the place of kPillsSpacing.
const std::string kJustifiedPillsSpacing =
    ".$ID$ .navbar-nav > li > a \n"
    "{\n"
    "   margin-right: 2px;\n"
    "}\n";

// Added at the end of the first media block while the pills group stays in place. These selectors
// have no space before the line end, unlike those of the pills group, and the comparison is exact.
// The spacing moves to margin-top, and margin-left is set to 0px to cancel the pills gap. The
// caret's right offset is the right title padding, 15px by default.
const std::string kStackedGroup =
    ".$ID$ .navbar-nav > li\n"
    "{\n"
    "   float: none;\n"
    "}\n"
    ".$ID$ .navbar-nav > li + li\n"
    "{\n"
    "   margin-top: 2px;\n"
    "   margin-left: 0px;\n"
    "}\n"
    ".$ID$ .caret\n"
    "{\n"
    "   position: absolute;\n"
    "   left: auto;\n"
    "   right: 15px;\n"
    "   top: 45%;\n"
    "}\n";

// Differs from the pills in more than spacing: the list gets a bottom line in the active border
// colour, the links have a transparent border, and the radius applies to the two top corners
// alone. The active tab makes its bottom border transparent.
const std::string kTabsGroup =
    ".$ID$ .navbar-nav \n"
    "{\n"
    "   border-bottom: 1px solid #316497;\n"
    "}\n"
    ".$ID$ .navbar-nav > li \n"
    "{\n"
    "   float: left;\n"
    "}\n"
    ".$ID$ .navbar-nav > li > a \n"
    "{\n"
    "   margin-right: 2px;\n"
    "   color: #FFFFFF;\n"
    "   background-color: #3E7DBD;\n"
    "   border: 1px solid transparent;\n"
    "   border-radius: 4px 4px 0 0;\n"
    "}\n"
    ".$ID$ .navbar-nav > li.active > a, .$ID$ .navbar-nav > li.active > a:focus, "
    ".$ID$ .navbar-nav > li.active > a:hover \n"
    "{\n"
    "   color: #FFFFFF;\n"
    "   background-color: #316497;\n"
    "   cursor: default;\n"
    "   border: 1px solid #316497;\n"
    "   border-bottom-color: transparent;\n"
    "}\n";

// Repeated selectors are part of the expected text and must not be merged. With equal selectors
// the later declaration wins in CSS, so the bottom margin of the links ends at 0px and not at 5px.
const std::string kJustifiedGroup =
    ".$ID$ .nav .nav-justified \n"
    "{\n"
    "   width: 100%;\n"
    "}\n"
    ".$ID$ .nav-justified > li \n"
    "{\n"
    "   display: table-cell;\n"
    "   width: 1%;\n"
    "}\n"
    ".$ID$ .nav-justified > li \n"
    "{\n"
    "   float: none;\n"
    "}\n"
    ".nav-justified > li > a \n"
    "{\n"
    "   margin-bottom: 5px;\n"
    "   text-align: center;\n"
    "}\n"
    ".nav-justified > li > a \n"
    "{\n"
    "   margin-bottom: 0px;\n"
    "}\n";

// The "}" that closes the first media block, and the header after it.
const std::string kEndOfBlock1 =
    "}\n"
    "@media (max-width: 479.98px) \n";

// The header line alone occurs twice in the sheet, so the first selector is included to single out
// the third block. The min-width headers carry the breakpoint itself and the max-width header lies
// 0.02 below it: 480 gives 479.98, 1 gives 0.98 and 0 gives -0.02.
const std::string kBlock3Start =
    "@media (min-width: 480px) \n"
    "{\n"
    ".$ID$ .navbar-nav>li>a \n";

// Written for appearance 0 as the first rule of the third block. Its values come from the normal
// background, the normal border colour and the button radius.
const std::string kBarRule =
    ".$ID$ \n"
    "{\n"
    "   background-color: #3E7DBD;\n"
    "   border-color: #316497;\n"
    "   border-radius: 4px;\n"
    "}\n";

// Block 3 without the button border colours of the non-default appearances.
const std::vector<Edit> kNoHoverBorders = {
    {"   background-color: #3870AA;\n   border-color: #316497;\n",
     "   background-color: #3870AA;\n"},
    {"   color: #FFFFFF;\n   border-color: #316497;\n", "   color: #FFFFFF;\n"},
};

// The float line also occurs in the pills group, so the padding line is needed to make the match
// unique. The negative values are what the default button height yields.
const std::string kToggleFloat = "   float: left;\n   padding: -8px 10px -9px 10px;\n";
// Font size feeds both the font-size and the width here, so a font size case has to edit both. The
// gap is on the right by default; with right-aligned text it moves to the left, and an extra rule
// restores the right-hand gap inside drop-downs.
const std::string kMenuIcon =
    "#$ID$ .menu-icon\n"
    "{\n"
    "   font-size: 13px;\n"
    "   margin-right: 4px;\n"
    "   width: 13px;\n"
    "}\n";

// Keeps the float of the default sheet, so it suits only cases that leave the toggle on the left.
std::string TogglePadding(const char* padding) {
    return std::string("   float: left;\n   padding: ") + padding + ";\n";
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    // Replaces the first occurrence only. A missing pattern gives the text back unchanged, and the
    // mistake then shows as a mismatch with the generated sheet.
    const std::string::size_type at = text.find(from);
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

std::vector<Edit> Join(std::vector<Edit> a, const std::vector<Edit>& b) {
    // The edits of the first list stay in front, so they are applied before those of the second.
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Must stay below the strings it uses: namespace-scope objects in one file are initialised in
// order of definition, and a row built earlier would read strings not yet constructed. Several
// rows pin boundary behaviour. Font style 4 is bold and upright although it lacks the value 2 bit.
// The shadow value 0x00FEFEFE removes the shadow and the translucent border, while 0x00FEFEFF,
// with red in the low byte, is an ordinary colour written as 255,254,254. A transparent shadow
// gives the default black.
const SheetCase kCases[] = {
    // Typography.
    {"Italic",
     [](auto& o) { o.m_nFontStyle = 1; },
     {{"   font-weight: normal;\n   font-style: normal;\n",
       "   font-weight: normal;\n   font-style: italic;\n"}}},
    {"Bold",
     [](auto& o) { o.m_nFontStyle = 2; },
     {{"   font-weight: normal;\n   font-style: normal;\n",
       "   font-weight: bold;\n   font-style: normal;\n"}}},
    {"BoldItalic",
     [](auto& o) { o.m_nFontStyle = 3; },
     {{"   font-weight: normal;\n   font-style: normal;\n",
       "   font-weight: bold;\n   font-style: italic;\n"}}},
    {"FontStyleFourIsBoldUpright",
     [](auto& o) { o.m_nFontStyle = 4; },
     {{"   font-weight: normal;\n   font-style: normal;\n",
       "   font-weight: bold;\n   font-style: normal;\n"}}},
    {"TextAlignCenter",
     [](auto& o) { o.m_nTextAlign = 1; },
     {{"   text-align: left;\n", "   text-align: center;\n"}}},
    {"TextAlignRightMovesTheIconGap",
     [](auto& o) { o.m_nTextAlign = 2; },
     {{"   text-align: left;\n", "   text-align: right;\n"},
      {kMenuIcon,
       "#$ID$ .menu-icon\n"
       "{\n"
       "   font-size: 13px;\n"
       "   margin-left: 4px;\n"
       "   width: 13px;\n"
       "}\n"
       "#$ID$ .dropdown .menu-icon\n"
       "{\n"
       "   margin-left: 0;\n"
       "   margin-right: 4px;\n"
       "}\n"}}},
    {"TextAlignThreeWritesNoAlignment",
     [](auto& o) { o.m_nTextAlign = 3; },
     {{"   color: #454545;\n   text-align: left;\n}\n", "   color: #454545;\n}\n"}}},
    {"TextAlignNegativeWritesNoAlignment",
     [](auto& o) { o.m_nTextAlign = -1; },
     {{"   color: #454545;\n   text-align: left;\n}\n", "   color: #454545;\n}\n"}}},
    {"FontNameWithSpacesStaysUnquoted",
     [](auto& o) { o.m_strFontName = "Times New Roman"; },
     {{"   font-family: Arial;\n", "   font-family: Times New Roman;\n"}}},
    {"FontSizes",
     [](auto& o) {
         // The expected sizes follow a factor of 4/3: 14 gives 18.67, written as the whole number
         // 19px.
         o.m_nFontSize = 14;
         // The header size keeps one decimal, unlike the font size: 7 times 4/3 is 9.33, written
         // as 9.3px.
         o.m_nHeaderSize = 7;
     },
     {{"   font-size: 13px;\n", "   font-size: 19px;\n", 3},
      {"   width: 13px;\n", "   width: 19px;\n"},
      {"   font-size: 16px;\n", "   font-size: 9.3px;\n"}}},

    // Title padding and toggle side.
    {"TitlePaddingFlushWithLeftToggle",
     [](auto& o) {
         // Four different values show the order top, right, bottom, left.
         o.m_nPaddingTop = 1;
         o.m_nPaddingRight = 2;
         o.m_nPaddingBottom = 3;
         // With the toggle on the left, one of the two title rules keeps a left padding of 0px, so
         // the 4 appears in the other rule only.
         o.m_nPaddingLeft = 4;
     },
     {{"   padding: 10px 15px 10px 0px;\n", "   padding: 1px 2px 3px 0px;\n"},
      {"   padding: 10px 15px 10px 15px;\n", "   padding: 1px 2px 3px 4px;\n"}}},
    {"ToggleOnTheRight",
     [](auto& o) {
         // Moving the toggle to the right frees the left edge, so both title rules now take the
         // left padding of 4, and the toggle's float changes with it.
         o.m_nMobileIconPos = 1;
         o.m_nPaddingLeft = 4;
     },
     {{"   padding: 10px 15px 10px 0px;\n", "   padding: 10px 15px 10px 4px;\n"},
      {"   padding: 10px 15px 10px 15px;\n", "   padding: 10px 15px 10px 4px;\n"},
      {kToggleFloat, "   float: right;\n   padding: -8px 10px -9px 10px;\n"}}},

    // Drop-down panel.
    {"DropdownRelativeToButton",
     [](auto& o) { o.m_nDropdownPosition = 1; },
     {{"   position: static !important;\n", "   position: relative;\n"}}},
    {"NoShadowValueDropsSoftBorderAndShadows",
     [](auto& o) { o.m_crDropdownShadow = 0x00FEFEFE; },
     {{"   border: 1px solid #E5E5E5;\n"
       "   border: 1px solid rgba(229,229,229,0.20);\n"
       "   border-radius: 4px;\n"
       "   -webkit-box-shadow: 0 6px 12px rgba(0,0,0,0.18);\n"
       "   box-shadow: 0 6px 12px rgba(0,0,0,0.18);\n"
       "   background-clip: padding-box;\n",
       "   border: 1px solid #E5E5E5;\n"
       "   border-radius: 4px;\n"
       "   background-clip: padding-box;\n"}}},
    {"TransparentShadowIsBlack", [](auto& o) { o.m_crDropdownShadow = COLOR_TRANSPARENT; }, {}},
    {"ShadowNextToTheNoShadowValue",
     [](auto& o) { o.m_crDropdownShadow = 0x00FEFEFF; },
     {{"rgba(0,0,0,0.18)", "rgba(255,254,254,0.18)", 2}}},
    {"WrappingPanelLinks",
     [](auto& o) { o.m_bNoWrap = 0; },
     {{"   white-space: nowrap;\n", "   white-space: normal;\n"}}},
    {"AnyNonZeroNoWrap", [](auto& o) { o.m_bNoWrap = 7; }, {}},

    // Transparent backgrounds.
    {"TransparentBackground",
     [](auto& o) { o.m_crBackground = COLOR_TRANSPARENT; },
     {{"#3E7DBD", "transparent", 6}}},
    {"TransparentBackgroundHover",
     [](auto& o) { o.m_crBackgroundHover = COLOR_TRANSPARENT; },
     {{"#3870AA", "transparent", 2}}},
    {"TransparentBackgroundActive",
     [](auto& o) { o.m_crBackgroundActive = COLOR_TRANSPARENT; },
     {{"   background-color: #316497;\n", "   background-color: transparent;\n", 2}}},
    {"TransparentDropdownBackground",
     [](auto& o) { o.m_crDropdownBackground = COLOR_TRANSPARENT; },
     {{"   background-color: #FFFFFF;\n   border: 1px solid #E5E5E5;\n",
       "   background-color: transparent;\n   border: 1px solid #E5E5E5;\n"},
      {"{\n   background-color: #FFFFFF;\n   border-color: #316497;\n",
       "{\n   background-color: transparent;\n   border-color: #316497;\n"}}},
    {"TransparentDropdownBackgroundHover",
     [](auto& o) { o.m_crDropdownBackgroundHover = COLOR_TRANSPARENT; },
     {{"#F5F5F5", "transparent", 4}}},
    {"BorderNeverTestedForTransparent",
     [](auto& o) { o.m_crDropdownBorder = COLOR_TRANSPARENT; },
     {{"#E5E5E5", "#000000", 5}, {"rgba(229,229,229,0.20)", "rgba(0,0,0,0.20)"}}},

    // Toggle padding from the measured button height.
    {"ButtonHeight36",
     [](auto& o) { o.m_nButtonHeight = 36; },
     {{kToggleFloat, TogglePadding("10px 10px 9px 10px")}}},
    {"ButtonHeight37",
     [](auto& o) { o.m_nButtonHeight = 37; },
     {{kToggleFloat, TogglePadding("10px 10px 9px 10px")}}},
    {"ButtonHeight38",
     [](auto& o) { o.m_nButtonHeight = 38; },
     {{kToggleFloat, TogglePadding("11px 10px 10px 10px")}}},
    {"ButtonHeightTruncatesTowardZero",
     [](auto& o) { o.m_nButtonHeight = 1; },
     {{kToggleFloat, TogglePadding("-7px 10px -8px 10px")}}},
    {"WiderBorder",
     [](auto& o) {
         // At the default border the height rows fit (height - 16) / 2 for the top padding, with
         // the bottom one less: 36 and 37 give 10 and 9, 38 gives 11 and 10. Height 1 gives -15 /
         // 2, which truncates to -7; rounding down would give -8. For INT_MIN the subtraction
         // wraps to 2147483632, half of which is 1073741816.
         o.m_nButtonHeight = 37;
         // This border takes one more pixel off the top and bottom than the default does, so 37
         // gives 9 and 8 here instead of 10 and 9.
         o.m_nBorderWidth = 2;
     },
     {{kToggleFloat, TogglePadding("9px 10px 8px 10px")}}},
    {"ArchivedHeightAtTheIntLimitWraps",
     [](auto& o) { o.m_nButtonHeight = INT_MIN; },
     {{kToggleFloat, TogglePadding("1073741816px 10px 1073741815px 10px")}}},

    // Appearances.
    {"AppearanceDefault", [](auto& o) { o.m_nAppearance = 0; },
     Join({{kPillsGroup, ""},
           {kBlock3Start,
            "@media (min-width: 480px) \n{\n" + kBarRule + ".$ID$ .navbar-nav>li>a \n"}},
          kNoHoverBorders)},
    // Pills are the default appearance; their own spacing and radius show it.
    {"AppearancePills",
     [](auto& o) {
         // Already the default value, so on its own it would change nothing; the spacing and
         // radius below make the group recognisable.
         o.m_nAppearance = 1;
         o.m_nSpacing = 6;
         o.m_nBorderRadius = 7;
     },
     {{kPillsGroup, Replaced(Replaced(kPillsGroup, "margin-left: 2px;", "margin-left: 6px;"),
                             "border-radius: 4px;", "border-radius: 7px;")}}},
    {"AppearancePillsJustified",
     [](auto& o) { o.m_nAppearance = 2; },
     {{kPillsSpacing, kJustifiedPillsSpacing}, {kEndOfBlock1, kJustifiedGroup + kEndOfBlock1}}},
    {"AppearancePillsStacked",
     [](auto& o) { o.m_nAppearance = 3; },
     {{"   min-width: 160px;\n", "   width: 100%;\n"},
      {kEndOfBlock1, kStackedGroup + kEndOfBlock1}}},
    {"AppearanceTabs", [](auto& o) { o.m_nAppearance = 4; }, {{kPillsGroup, kTabsGroup}}},
    {"AppearanceTabsJustified",
     [](auto& o) { o.m_nAppearance = 5; },
     {{kPillsGroup, kTabsGroup + kJustifiedGroup}}},
    {"AppearanceOutOfRange", [](auto& o) { o.m_nAppearance = 6; }, {{kPillsGroup, ""}}},
    {"AppearanceNegative", [](auto& o) { o.m_nAppearance = -1; }, {{kPillsGroup, ""}}},

    // The renames run over the whole sheet so far, font name included.
    {"FontNameRenamedWithPills",
     [](auto& o) { o.m_strFontName = "nav-pills Sans"; },
     {{"   font-family: Arial;\n", "   font-family: navbar-nav Sans;\n"}}},
    {"FontNameRenamedOnlyForGroupsWritten",
     [](auto& o) {
         // Holds all three names that the renames look for, to show which of them run.
         o.m_strFontName = "nav-pills nav-tabs nav-stacked";
         // With tabs only nav-tabs becomes navbar-nav; the pills and stacked names survive because
         // those groups are not written.
         o.m_nAppearance = 4;
     },
     {{"   font-family: Arial;\n", "   font-family: nav-pills navbar-nav nav-stacked;\n"},
      {kPillsGroup, kTabsGroup}}},

    // Breakpoint.
    {"BreakpointZero",
     [](auto& o) { o.m_nBreakpoint = 0; },
     {{"@media (min-width: 480px) \n", "@media (min-width: 0px) \n", 2},
      {"@media (max-width: 479.98px) \n", "@media (max-width: -0.02px) \n"}}},
    {"BreakpointNegative",
     [](auto& o) { o.m_nBreakpoint = -768; },
     {{"@media (min-width: 480px) \n", "@media (min-width: -768px) \n", 2},
      {"@media (max-width: 479.98px) \n", "@media (max-width: -768.02px) \n"}}},
    {"BreakpointOne",
     [](auto& o) { o.m_nBreakpoint = 1; },
     {{"@media (min-width: 480px) \n", "@media (min-width: 1px) \n", 2},
      {"@media (max-width: 479.98px) \n", "@media (max-width: 0.98px) \n"}}},
};

// Carries no state of its own; it only binds the test body to the table, so that each row runs and
// is reported as a separate test.
class SheetVariant : public testing::TestWithParam<SheetCase> {};

TEST_P(SheetVariant, DiffersFromTheDefaultSheetExactlyAsExpected) {
    const SheetCase& c = GetParam();
    QString expected = QString::fromUtf8(ReadGolden());
    ASSERT_FALSE(expected.isEmpty());
    // Builds the expected sheet step by step; each replacement works on the result of the one
    // before it.
    for (const Edit& edit : c.edits) {
        const QString from = Crlf(edit.from);
        // Fatal on purpose: with a wrong count the expected text is already invalid, and the final
        // comparison would only bury the cause in a long difference.
        ASSERT_EQ(expected.count(from), edit.count) << edit.from;
        expected.replace(from, Crlf(edit.to));
    }
    CPagewrightExtension object;
    c.set(object);
    // Compared as std::string so that GoogleTest can print a readable line-by-line difference.
    EXPECT_EQ(object.GetCSS().toStdString(), expected.toStdString());
}

INSTANTIATE_TEST_SUITE_P(Settings, SheetVariant, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<SheetCase>& info) {
                             // The name becomes part of the test name, so it must be unique within
                             // the table and hold only letters, digits and underscores.
                             return std::string(info.param.name);
                         });

TEST(StyleSheet, BlockTwoColumnRuleClosesOnItsDeclarationLine) {
    CPagewrightExtension object;
    // The first brace ends the column rule on the same line as its declaration, the second ends
    // the media block. The header that follows ties the match to the end of the second block.
    EXPECT_TRUE(object.GetCSS().contains(
        Crlf(".$ID$ .col-x\n{\n   width: 100% !important}\n}\n@media (min-width: 480px) \n")));
}

// Settings that share a value by default get distinct ones here, so a slot
// that reads the wrong field shows.
TEST(StyleSheet, EachSlotReadsItsOwnSetting) {
    CPagewrightExtension o;
    o.m_crText = RGB(0x11, 0x11, 0x11);
    o.m_crTextHover = RGB(0x22, 0x22, 0x22);
    o.m_crTextActive = RGB(0x33, 0x33, 0x33);
    o.m_crBackground = RGB(0x44, 0x44, 0x44);
    o.m_crBackgroundHover = RGB(0x55, 0x55, 0x55);
    o.m_crBackgroundActive = RGB(0x66, 0x66, 0x66);
    o.m_crBorder = RGB(0x77, 0x77, 0x77);
    o.m_crBorderHover = RGB(0x88, 0x88, 0x88);
    o.m_crBorderActive = RGB(0x99, 0x99, 0x99);
    // Outside the media blocks the menu links take the drop-down colours; the third block then
    // sets the normal ones. The same link selector is therefore expected with #AAAAAA and again
    // with #111111.
    o.m_crDropdownText = RGB(0xAA, 0xAA, 0xAA);
    o.m_crDropdownTextHover = RGB(0xBB, 0xBB, 0xBB);
    o.m_crDropdownBackground = RGB(0xCC, 0xCC, 0xCC);
    o.m_crDropdownBackgroundHover = RGB(0xDD, 0xDD, 0xDD);
    // Written in two forms, as #EEEEEE and as decimal channels, where 0xEE becomes 238.
    o.m_crDropdownBorder = RGB(0xEE, 0xEE, 0xEE);
    // Three different channels reveal a swapped red and blue, which the grey values cannot. The
    // value must also differ from 0x00FEFEFE, or the shadow lines expected below would not be
    // written.
    o.m_crDropdownShadow = RGB(0x01, 0x02, 0x03);
    o.m_crHeader = RGB(0x12, 0x34, 0x56);
    o.m_nDropdownPaddingTop = 5;
    o.m_nDropdownPaddingRight = 6;
    o.m_nDropdownPaddingBottom = 7;
    o.m_nDropdownPaddingLeft = 8;
    o.m_nArrowOffset = 9;
    o.m_nIconOffset = 11;
    o.m_nSpacing = 12;
    o.m_nBorderRadius = 13;
    // Expected on the drop-down panel and also in the rule just before the toggle's icon bars,
    // while 13 belongs to the buttons.
    o.m_nDropdownBorderRadius = 14;
    o.m_nDropdownMargin = 16;
    o.m_nMaxHeight = 17;
    o.m_nCollapsePaddingLeft = 18;
    o.m_nCollapsePaddingRight = 19;
    // 8 times 4/3 is 10.67, expected as 11px, while the header size 9 gives exactly 12px.
    o.m_nFontSize = 8;
    o.m_nHeaderSize = 9;

    // Fragments rather than whole rules, each with enough neighbouring lines to tie a value to its
    // selector. The search covers the entire sheet, so the block labels below guide the reader but
    // are not checked.
    const std::string rules[] = {
        ".$ID$ .nav, .$ID$ .navbar-text\n{\n   font-family: Arial;\n   font-size: 11px;\n"
        "   font-weight: normal;\n   font-style: normal;\n   color: #AAAAAA;\n"
        "   text-align: left;\n}\n",
        ".$ID$ .navbar-text\n{\n   color: #111111;\n   margin: 0;\n",
        "   margin-left: 9px;\n   vertical-align: middle;\n",
        "   font-size: 11px;\n   background-color: #CCCCCC;\n   border: 1px solid #EEEEEE;\n"
        "   border: 1px solid rgba(238,238,238,0.20);\n   border-radius: 14px;\n"
        "   -webkit-box-shadow: 0 6px 12px rgba(1,2,3,0.18);\n"
        "   box-shadow: 0 6px 12px rgba(1,2,3,0.18);\n",
        ".$ID$ .dropdown-megamenu .divider \n{\n   height: 1px;\n   margin: 9px 0;\n"
        "   overflow: hidden;\n   background-color: #EEEEEE;\n}\n",
        "{\n   display: block;\n   padding: 5px 6px 7px 8px;\n   clear: both;\n"
        "   line-height: 1.428571429;\n   color: #AAAAAA;\n",
        "{\n   text-decoration: none;\n   color: #BBBBBB;\n   background-color: #DDDDDD;\n}\n",
        "   outline: 0;\n   background-color: #444444;\n}\n",
        "   color: #123456;\n   font-size: 12px;\n}\n",
        "{\n   background-color: #ccc;\n   border-color: #444444;\n}\n",
        ".$ID$ .nav .nav-divider \n{\n   height: 1px;\n   margin: 9px 0;\n   overflow: hidden;\n"
        "   background-color: #EEEEEE;\n}\n",
        ".$ID$ .nav .caret \n{\n   border-top-color: #444444;\n"
        "   border-bottom-color: #444444;\n}\n",
        ".$ID$-navbar-collapse \n{\n   border-color: #EEEEEE;\n"
        "   border-top: 1px solid transparent;\n"
        "   box-shadow: inset 0 1px 0 rgba(255, 255, 255, .1);\n   max-height: 17px;\n"
        "   overflow-x: visible;\n   padding-left: 18px;\n   padding-right: 19px;\n",
        "   border-radius: 14px;\n}\n.$ID$ .navbar-toggle .icon-bar \n",
        ".$ID$ .navbar-nav>li>a \n{\n   color: #AAAAAA;\n}\n",
        ".$ID$ .navbar-nav>li>a:focus \n{\n   background-color: #DDDDDD;\n   color: #BBBBBB;\n",
        ".$ID$ .navbar-nav>.active>a:focus \n{\n   color: #BBBBBB;\n"
        "   background-color: #DDDDDD;\n}\n",
        ".$ID$ .navbar-toggle .icon-bar \n{\n   background-color: #111111;\n}\n",
        ".$ID$-navbar-collapse\n{\n   border-color: #EEEEEE;\n}\n",
        ".$ID$ .navbar-nav>.dropdown>a:focus .caret \n{\n   border-top-color: #BBBBBB;\n"
        "   border-bottom-color: #BBBBBB;\n}\n",
        ".$ID$ .navbar-nav>.open>a:focus \n{\n   background-color: #DDDDDD;\n"
        "   color: #BBBBBB;\n}\n",
        ".$ID$ .navbar-nav>.open>a:focus .caret \n{\n   border-top-color: #BBBBBB;\n"
        "   border-bottom-color: #BBBBBB;\n}\n",
        ".$ID$ .navbar-nav>.dropdown>a .caret \n{\n   border-top-color: #AAAAAA;\n"
        "   border-bottom-color: #AAAAAA;\n}\n",
        ".$ID$ .navbar-link \n{\n   color: #AAAAAA;\n}\n",
        ".$ID$ .navbar-link:hover \n{\n   color: #BBBBBB;\n}\n",
        ".$ID$ .navbar-header\n{\n   background-color: #444444;\n   color: #111111;\n}\n",
        "#$ID$ .menu-icon\n{\n   font-size: 11px;\n   margin-right: 11px;\n   width: 11px;\n}\n",
        ".$ID$ .row\n{\n   margin: 0;\n   padding: 0;\n   padding-top: 16px;\n"
        "   padding-bottom: 16px;\n}\n",
        "   min-height: 1px;\n   padding-left: 16px;\n   padding-right: 16px;\n}\n",
        // Block 1.
        ".$ID$ .navbar-nav>.dropdown>a:focus .caret \n{\n   border-top-color: #222222;\n"
        "   border-bottom-color: #222222;\n}\n",
        ".$ID$ .navbar-nav > li + li \n{\n   margin-left: 12px;\n}\n",
        ".$ID$ .navbar-nav > li > a \n{\n   border-radius: 13px;\n   color: #111111;\n"
        "   background-color: #444444;\n   border: 1px solid #777777;\n}\n",
        "a:hover \n{\n   color: #333333;\n   background-color: #666666;\n"
        "   border-color: #999999;\n}\n",
        // Block 2.
        ".$ID$ \n{\n   background-color: #CCCCCC;\n   border-color: #777777;\n}\n",
        // Block 3.
        ".$ID$ .navbar-nav>li>a \n{\n   color: #111111;\n}\n",
        ".$ID$ .navbar-nav>li>a:focus \n{\n   color: #222222;\n   background-color: #555555;\n"
        "   border-color: #888888;\n}\n",
        ".$ID$ .navbar-nav>.active>a:focus \n{\n   color: #333333;\n"
        "   background-color: #666666;\n}\n",
        ".$ID$ .navbar-nav>.open>a:focus \n{\n   background-color: #555555;\n"
        "   color: #222222;\n   border-color: #888888;\n}\n",
        ".$ID$ .navbar-nav>.dropdown>a:hover .caret \n{\n   border-top-color: #222222;\n"
        "   border-bottom-color: #222222;\n}\n",
        ".$ID$ .navbar-nav>.dropdown>a .caret\n{\n   border-top-color: #111111;\n"
        "   border-bottom-color: #111111;\n}\n",
        "a:focus > .caret\n{\n   border-top-color: #333333;\n   border-bottom-color: #333333;\n}\n",
        ".$ID$ .navbar-nav>.open>a:focus .caret \n{\n   border-top-color: #222222;\n"
        "   border-bottom-color: #222222;\n}\n",
        ".$ID$ .navbar-link \n{\n   color: #111111;\n}\n",
    };
    const QString sheet = o.GetCSS();
    for (const std::string& rule : rules) {
        // Not fatal, so one run lists every missing fragment.
        EXPECT_TRUE(sheet.contains(Crlf(rule))) << rule;
    }

    // The colours and sizes set above stay in force for the rest of the test; only the appearance
    // changes from here on, apart from one padding.
    o.m_nAppearance = 5;
    const QString tabs = o.GetCSS();
    const std::string tabRules[] = {
        ".$ID$ .navbar-nav \n{\n   border-bottom: 1px solid #999999;\n}\n",
        ".$ID$ .navbar-nav > li > a \n{\n   margin-right: 12px;\n   color: #111111;\n"
        "   background-color: #444444;\n   border: 1px solid transparent;\n"
        "   border-radius: 13px 13px 0 0;\n}\n",
        "a:hover \n{\n   color: #333333;\n   background-color: #666666;\n   cursor: default;\n"
        "   border: 1px solid #999999;\n   border-bottom-color: transparent;\n}\n",
    };
    for (const std::string& rule : tabRules) {
        EXPECT_TRUE(tabs.contains(Crlf(rule))) << rule;
    }

    // The opening brace at the start of the fragment requires the bar rule to come first inside
    // its enclosing block.
    o.m_nAppearance = 0;
    EXPECT_TRUE(o.GetCSS().contains(
        Crlf("{\n.$ID$ \n{\n   background-color: #444444;\n   border-color: #777777;\n"
             "   border-radius: 13px;\n}\n")));

    o.m_nAppearance = 3;
    // Shows that the stacked caret follows the right title padding. The value stays set for the
    // last check, whose fragment does not contain it.
    o.m_nPaddingRight = 21;
    EXPECT_TRUE(o.GetCSS().contains(
        Crlf(".$ID$ .navbar-nav > li + li\n{\n   margin-top: 12px;\n   margin-left: 0px;\n}\n"
             ".$ID$ .caret\n{\n   position: absolute;\n   left: auto;\n   right: 21px;\n")));

    // The end of the float rule is included to show that the link spacing stands directly after
    // it, where plain pills have their gap between items.
    o.m_nAppearance = 2;
    EXPECT_TRUE(o.GetCSS().contains(
        Crlf("   float: left;\n}\n.$ID$ .navbar-nav > li > a \n{\n   margin-right: 12px;\n}\n")));
}

}  // namespace
