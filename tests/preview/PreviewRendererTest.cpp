/*
 * Pins down the preview's layout and painting by drawing into a device context that records calls,
 * then comparing the recorded rectangles, colours, formats and attributes with exact numbers. The
 * fixture pairs one extension with one recording context: a test changes settings on the first,
 * draws, and reads the second through helpers that filter calls by kind. Calls pile up from draw
 * to draw, so a loop over cases must clear them before drawing again. Widths from 480 up give the
 * horizontal look and smaller ones the folded bar. The expected numbers rest on the recording
 * context's fixed text metric, not on an installed font.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>
#include <vector>

#include "core/IconTable.h"
#include "core/PagewrightExtension.h"
#include "platform/RecordingDeviceContext.h"
#include "preview/PreviewRenderer.h"

// Stays outside the unnamed namespace because the vector and pair comparisons below find it by
// argument-dependent lookup, which ignores the using-directive an unnamed namespace implies.
static bool operator==(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
// GoogleTest finds this by the same lookup and prints a failed rectangle as
// {left,top,right,bottom} instead of raw bytes.
static void PrintTo(const RECT& rc, std::ostream* os) {
    *os << "{" << rc.left << "," << rc.top << "," << rc.right << "," << rc.bottom << "}";
}

namespace {

// With the recording context's metric and the defaults (Arial 10 at 96 dpi,
// height -13): T = 13, H = 10 + 13 + 10 + 1. A text is 6.5 pixels a code
// unit, truncated: ABOUT 32, SERVICES 52, PROJECTS 52, SOCIAL MEDIA 78.
constexpr int T = 13;
// The last 1 is a single border width. Vertical positions below derive from this, for instance the
// caret's (34 - 8) / 2 = 13.
constexpr int H = 34;

// GoogleTest builds a new fixture for every test, so settings and recorded calls never leak from
// one test to the next, only between draws within one test.
class PreviewTest : public testing::Test {
protected:
    PreviewTest() {
        // Distinct colours so every use is traceable to its setting.
        ext.m_crText = RGB(1, 1, 1);
        ext.m_crTextActive = RGB(2, 2, 2);
        ext.m_crBackground = RGB(3, 3, 3);
        ext.m_crBackgroundActive = RGB(4, 4, 4);
        ext.m_crBorder = RGB(5, 5, 5);
        ext.m_crBorderActive = RGB(6, 6, 6);
    }

    // The height only bounds the clip and does not limit the layout: the fourth stacked button of
    // appearance 3 ends at 108 + 34 = 142, past 120, and is still recorded whole.
    void Draw(int width, int height = 120) {
        const RECT rect{0, 0, width, height};
        ext.Draw(&dc, &rect);
    }
    // Keeps the drawing order, so comparing with a vector checks the sequence as well as the
    // positions.
    std::vector<RECT> RectsOf(EDCOp op) const {
        std::vector<RECT> rects;
        for (const CDCCall& call : dc.CallsOf(op)) {
            rects.push_back(call.m_rc);
        }
        return rects;
    }
    // Fills stay in drawing order because later ones cover earlier ones; a test on the whole list
    // therefore also fixes what ends up on top.
    std::vector<std::pair<RECT, COLORREF>> Fills() const {
        std::vector<std::pair<RECT, COLORREF>> fills;
        for (const CDCCall& call : dc.CallsOf(EDCOp::FillSolidRect)) {
            fills.emplace_back(call.m_rc, call.m_cr);
        }
        return fills;
    }
    // Holds icon glyphs as well as captions, since both are drawn as text; a button with a known
    // icon adds two entries.
    std::vector<CDCCall> Texts() const { return dc.CallsOf(EDCOp::DrawText); }
    // A set, so neither the order of the pixels nor painting one twice in the same colour matters
    // to the comparison.
    std::set<std::tuple<int, int, COLORREF>> Pixels() const {
        std::set<std::tuple<int, int, COLORREF>> pixels;
        for (const CDCCall& call : dc.CallsOf(EDCOp::SetPixel)) {
            pixels.emplace(call.m_nX, call.m_nY, call.m_cr);
        }
        return pixels;
    }

    CPagewrightExtension ext;
    CRecordingDeviceContext dc;
};

// Builds the expected caret from the top left corner of its 8 by 8 cell. Rows y + 2 to y + 5 hold
// 7, 5, 3 and 1 pixels, each row one column shorter at both ends, with the tip at (x + 4, y + 5).
std::set<std::tuple<int, int, COLORREF>> Caret(int x, int y, COLORREF color) {
    std::set<std::tuple<int, int, COLORREF>> pixels;
    const int rows[4][2] = {{1, 7}, {2, 6}, {3, 5}, {4, 4}};
    for (int row = 0; row < 4; ++row) {
        for (int column = rows[row][0]; column <= rows[row][1]; ++column) {
            pixels.emplace(x + column, y + 2 + row, color);
        }
    }
    return pixels;
}

TEST(PreviewCaret, SixteenPixelsPointingDown) {
    CRecordingDeviceContext dc;
    DrawCaret(&dc, 100, 50, RGB(9, 8, 7));
    const auto calls = dc.CallsOf(EDCOp::SetPixel);
    // Counted before the calls go into a set: 16 calls that give 16 distinct points prove that no
    // pixel is painted twice.
    ASSERT_EQ(calls.size(), 16u);
    std::set<std::pair<int, int>> pixels;
    for (const auto& call : calls) {
        EXPECT_EQ(call.m_cr, RGB(9, 8, 7));
        pixels.emplace(call.m_nX, call.m_nY);
    }
    // Written out by hand rather than taken from Caret(), so that the helper's pattern is backed
    // by an independent list.
    const std::set<std::pair<int, int>> expected{
        {101, 52}, {102, 52}, {103, 52}, {104, 52}, {105, 52}, {106, 52}, {107, 52}, {102, 53},
        {103, 53}, {104, 53}, {105, 53}, {106, 53}, {103, 54}, {104, 54}, {105, 54}, {104, 55}};
    EXPECT_EQ(pixels, expected);
}

// Ten points at 96 dpi are 10 * 96 / 72 = 13.33 pixels, so the height stays at 13 or 14 for any of
// these devices; scaling with the device would give 20 at 144 dpi. Twelve points come to exactly
// 16.
TEST(PreviewFonts, HeightIsPointsAt96DpiWhateverTheDevice) {
    EXPECT_EQ(PreviewFontHeight(10, 96), -13);
    EXPECT_EQ(PreviewFontHeight(10, 120), -14);
    EXPECT_EQ(PreviewFontHeight(10, 144), -13);
    EXPECT_EQ(PreviewFontHeight(12, 96), -16);
}

TEST_F(PreviewTest, FontsFollowTheSettings) {
    const struct {
        int style;
        int weight;
        bool italic;
    } cases[] = {{0, 400, false}, {1, 400, true}, {2, 700, false}, {3, 700, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        ext.m_nFontStyle = c.style;
        ext.m_strFontName = QStringLiteral("Verdana");
        dc.ClearCalls();
        Draw(960);
        const auto fonts = dc.CallsOf(EDCOp::CreateFontIndirect);
        // One draw creates exactly two fonts, the text font first and the icon font second. The
        // icon font follows the size but not the face, weight or slant of the settings.
        ASSERT_EQ(fonts.size(), 2u);
        EXPECT_EQ(fonts[0].m_font.face, QStringLiteral("Verdana"));
        EXPECT_EQ(fonts[0].m_font.height, -13);
        EXPECT_EQ(fonts[0].m_font.weight, c.weight);
        EXPECT_EQ(fonts[0].m_font.italic, c.italic);
        EXPECT_EQ(fonts[0].m_font.quality, CLEARTYPE_NATURAL_QUALITY);
        EXPECT_EQ(fonts[1].m_font.face, QStringLiteral("FontAwesome"));
        EXPECT_EQ(fonts[1].m_font.height, -13);
        EXPECT_EQ(fonts[1].m_font.weight, 400);
        EXPECT_FALSE(fonts[1].m_font.italic);
        // Buttons are measured and drawn in the text font.
        for (const auto& text : Texts()) {
            EXPECT_EQ(text.m_state.m_font.face, QStringLiteral("Verdana"));
        }
    }
}

TEST_F(PreviewTest, ButtonHeightIsStoredAndFollowsTheDpi) {
    // Cleared first, so that the value read afterwards can only come from Draw, which stores the
    // height it computes.
    ext.m_nButtonHeight = 0;
    Draw(960);
    EXPECT_EQ(ext.m_nButtonHeight, T + 21);
    // At 120 dpi the font height rounds to 14 instead of 13, and the stored height has to follow
    // on the next draw.
    dc.SetVerticalDpi(120);
    Draw(960);
    EXPECT_EQ(ext.m_nButtonHeight, 14 + 21);
    ext.m_nPaddingTop = 3;
    ext.m_nPaddingBottom = 4;
    ext.m_nBorderWidth = 2;
    Draw(300);  // the mobile look too
    EXPECT_EQ(ext.m_nButtonHeight, 3 + 14 + 4 + 2);
}

// The default menu at 960 wide, every button a drop-down and so with a caret.
struct CAppearanceCase {
    int appearance;
    // Expected button rectangles in drawing order, matching the four default captions by index.
    std::vector<RECT> buttons;
};

// Button widths are 76, 96, 96 and 122. Appearance 0 sets them edge to edge, 1 and 4 leave 2
// pixels between, and 3 stacks them at a step of 34 + 2 = 36. In 2 and 5 the step is 238 + 2 =
// 240, and the last button ends at 960 rather than 958.
const CAppearanceCase kAppearances[] = {
    {0, {{0, 0, 76, H}, {76, 0, 172, H}, {172, 0, 268, H}, {268, 0, 390, H}}},
    {1, {{0, 0, 76, H}, {78, 0, 174, H}, {176, 0, 272, H}, {274, 0, 396, H}}},
    // E = 960 / 4 - 2 = 238.
    {2, {{0, 0, 238, H}, {240, 0, 478, H}, {480, 0, 718, H}, {720, 0, 960, H}}},
    {3, {{0, 0, 960, H}, {0, 36, 960, 36 + H}, {0, 72, 960, 72 + H}, {0, 108, 960, 108 + H}}},
    {4, {{0, 0, 76, H}, {78, 0, 174, H}, {176, 0, 272, H}, {274, 0, 396, H}}},
    {5, {{0, 0, 238, H}, {240, 0, 478, H}, {480, 0, 718, H}, {720, 0, 960, H}}},
};

// Adds the table entry to the shared fixture, so each appearance runs as its own test on fresh
// settings.
class PreviewAppearanceTest : public PreviewTest,
                              public testing::WithParamInterface<CAppearanceCase> {};

TEST_P(PreviewAppearanceTest, ButtonsTextsAndCarets) {
    const CAppearanceCase& c = GetParam();
    ext.m_nAppearance = c.appearance;
    Draw(960);
    const bool justified = c.appearance == 2 || c.appearance == 5;
    const char* captions[] = {"ABOUT", "SERVICES", "PROJECTS", "SOCIAL MEDIA"};

    if (c.appearance == 0) {
        EXPECT_TRUE(dc.CallsOf(EDCOp::RoundRect).empty());
        // The first fill is the left collapse padding, zero wide with the defaults but still
        // issued. The buttons follow, then the rest of the bar from 390 to the right edge.
        std::vector<std::pair<RECT, COLORREF>> expected{{{0, 0, 0, H}, RGB(3, 3, 3)}};
        for (const RECT& button : c.buttons) {
            expected.emplace_back(button, RGB(3, 3, 3));
        }
        expected.emplace_back(RECT{390, 0, 960, H}, RGB(3, 3, 3));
        EXPECT_EQ(Fills(), expected);
        EXPECT_EQ(RectsOf(EDCOp::FrameRect), (std::vector<RECT>{{0, 0, 960, H}}));
        EXPECT_EQ(dc.CallsOf(EDCOp::FrameRect)[0].m_cr, RGB(5, 5, 5));
    } else {
        EXPECT_EQ(RectsOf(EDCOp::RoundRect), c.buttons);
        for (const auto& call : dc.CallsOf(EDCOp::RoundRect)) {
            // The corner arguments are ellipse diameters, so a radius of 4 is passed as 8.
            EXPECT_EQ(call.m_nX, 8);
            EXPECT_EQ(call.m_nY, 8);
            EXPECT_EQ(call.m_state.m_nPenStyle, PS_INSIDEFRAME);
            EXPECT_EQ(call.m_state.m_nPenWidth, 1);
            EXPECT_EQ(call.m_state.m_crPen, RGB(5, 5, 5));
            EXPECT_FALSE(call.m_state.m_bHollowBrush);
            EXPECT_EQ(call.m_state.m_crBrush, RGB(3, 3, 3));
        }
        EXPECT_TRUE(dc.CallsOf(EDCOp::FrameRect).empty());
    }

    const auto texts = Texts();
    ASSERT_EQ(texts.size(), 4u);
    std::set<std::tuple<int, int, COLORREF>> carets;
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const RECT& b = c.buttons[i];
        EXPECT_EQ(texts[i].m_strText, QString::fromLatin1(captions[i]));
        const int dx = justified ? 0 : 15;
        // The text rectangle is the button's moved by the padding, not shrunk: right and bottom
        // shift too. ABOUT as a pill {0, 0, 76, 34} gets {15, 10, 91, 44}. Justified text is
        // centred, so it moves down only.
        EXPECT_EQ(texts[i].m_rc, (RECT{b.left + dx, b.top + 10, b.right + dx, b.bottom + 10}));
        EXPECT_EQ(texts[i].m_nFormat,
                  DT_SINGLELINE | DT_NOPREFIX | (justified ? DT_CENTER : DT_LEFT));
        EXPECT_EQ(texts[i].m_state.m_crText, RGB(1, 1, 1));
        EXPECT_EQ(texts[i].m_state.m_nBkMode, TRANSPARENT);
        // The cell starts 15 + 6 = 21 pixels left of the button's right edge: for the first pill
        // at x = 76 - 21 = 55, y = 13.
        const auto caret = Caret(b.right - 15 - 6, b.top + (H - 8) / 2, RGB(1, 1, 1));
        carets.insert(caret.begin(), caret.end());
    }
    // Compared as one union after the loop, so a stray pixel anywhere fails just as a missing one
    // does.
    EXPECT_EQ(Pixels(), carets);
}

// The appearance number becomes the test name's suffix. GoogleTest wants unique alphanumeric
// suffixes, so the table cannot hold a negative or repeated appearance.
INSTANTIATE_TEST_SUITE_P(AllAppearances, PreviewAppearanceTest, testing::ValuesIn(kAppearances),
                         [](const auto& info) { return std::to_string(info.param.appearance); });

// The 44 is 15 + 15 of padding, 2 for the borders and 4 + 8 for the caret and its gap.
TEST_F(PreviewTest, DefaultPillsAreTheirTextPlus44AndTwoApart) {
    Draw(960);
    const auto rects = RectsOf(EDCOp::RoundRect);
    const int textWidths[] = {32, 52, 52, 78};
    ASSERT_EQ(rects.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(rects[i].right - rects[i].left, textWidths[i] + 44);
        if (i > 0) {
            EXPECT_EQ(rects[i].left - rects[i - 1].right, 2);
        }
    }
}

// The round rectangle rounds all four corners, so the strips repaint rows 30 to 32 square:
// background across the width, then the bottom row and both sides in the border colour. The strips
// begin at 34 - 4 = 30. The base line comes last, so row 33 ends up in the active border colour.
TEST_F(PreviewTest, TabsSquareTheirLowerCornersAndDrawTheBaseLine) {
    ext.m_nAppearance = 4;
    ext.m_aButtons.resize(1);
    Draw(960);
    // Button {0, 0, 76, 34}, radius 4.
    const std::vector<std::pair<RECT, COLORREF>> expected{
        {{0, 30, 76, 33}, RGB(3, 3, 3)},  {{0, 33, 76, 34}, RGB(5, 5, 5)},
        {{0, 30, 1, 33}, RGB(5, 5, 5)},   {{75, 30, 76, 33}, RGB(5, 5, 5)},
        {{0, 33, 960, 34}, RGB(6, 6, 6)},
    };
    EXPECT_EQ(Fills(), expected);
}

// With radius 0 the strips would run from row 34 to row 33. A single justified tab spans the whole
// 960 pixels, so its bottom row and the base line share the one rectangle accepted here.
TEST_F(PreviewTest, TabsWithoutRadiusKeepOnlyTheBottomRow) {
    ext.m_nAppearance = 5;
    ext.m_nBorderRadius = 0;
    ext.m_aButtons.resize(1);
    Draw(960);
    EXPECT_EQ(dc.CallsOf(EDCOp::RoundRect)[0].m_nX, 0);
    // The strips are R - 1 = -1 high: empty.
    for (const auto& [rc, color] : Fills()) {
        if (rc.bottom - rc.top > 0) {
            EXPECT_TRUE(rc == (RECT{0, 33, 960, 34})) << rc.left << "," << rc.top;
        }
    }
}

TEST_F(PreviewTest, ActiveButtonUsesTheActiveColours) {
    ext.m_nAppearance = 1;
    ext.m_aButtons[1].m_bActive = 1;
    Draw(960);
    const auto shapes = dc.CallsOf(EDCOp::RoundRect);
    EXPECT_EQ(shapes[0].m_state.m_crBrush, RGB(3, 3, 3));
    EXPECT_EQ(shapes[1].m_state.m_crBrush, RGB(4, 4, 4));
    EXPECT_EQ(shapes[1].m_state.m_crPen, RGB(6, 6, 6));
    EXPECT_EQ(shapes[2].m_state.m_crPen, RGB(5, 5, 5));
    const auto texts = Texts();
    EXPECT_EQ(texts[1].m_state.m_crText, RGB(2, 2, 2));
    EXPECT_EQ(texts[2].m_state.m_crText, RGB(1, 1, 1));
    // The tip of the second button's caret: that button runs from 78 to 174, its caret cell starts
    // at (153, 13), and the tip lies at (157, 18).
    EXPECT_EQ(Pixels().count({78 + 96 - 21 + 4, 13 + 5, RGB(2, 2, 2)}), 1u);
}

TEST_F(PreviewTest, ActiveLastButtonInDefaultAppearanceKeepsItsFill) {
    ext.m_nAppearance = 0;
    ext.m_aButtons[3].m_bActive = 1;
    Draw(960);
    const auto fills = Fills();
    ASSERT_EQ(fills.size(), 6u);
    // Entry 0 is the padding strip and 1 to 4 are the buttons, so this is the last button. The
    // remainder drawn after it starts at 390 and leaves the active fill uncovered.
    EXPECT_EQ(fills[4], std::make_pair(RECT{268, 0, 390, H}, RGB(4, 4, 4)));
    EXPECT_EQ(fills[5], std::make_pair(RECT{390, 0, 960, H}, RGB(3, 3, 3)));
}

// The caret and its arrow space follow the published form: the links of the
// first group decide, as in the markup, whatever the number of groups.
TEST_F(PreviewTest, CaretWhereTheMarkupWritesOne) {
    const struct {
        const char* name;
        void (*shape)(CMenuItemArray& groups);
        // True only when the first group holds at least two links; later groups never change the
        // answer.
        bool caret;
    } cases[] = {
        {"one group of four links", [](CMenuItemArray& g) { g.resize(1); }, true},
        {"one group of two links",
         [](CMenuItemArray& g) {
             g.resize(1);
             g[0].m_aItems.resize(2);
         },
         true},
        {"a first group of one link before groups of four",
         [](CMenuItemArray& g) { g[0].m_aItems.resize(1); }, false},
        {"two groups of one link",
         [](CMenuItemArray& g) {
             g.resize(2);
             g[0].m_aItems.resize(1);
             g[1].m_aItems.resize(1);
         },
         false},
        {"an empty first group before groups of four",
         [](CMenuItemArray& g) { g[0].m_aItems.clear(); }, false},
        {"no groups", [](CMenuItemArray& g) { g.clear(); }, false},
    };
    ext.m_nAppearance = 1;
    // A copy of the default item, taken before the loop, because each case cuts the groups down
    // and the next must start from the full set.
    const CMenuItem about = ext.m_aButtons[0];
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ext.m_aButtons = {about};
        c.shape(ext.m_aButtons[0].m_aItems);
        // Checks the expectation against the generated markup first, so the preview and the
        // published form cannot drift apart while this table still passes.
        ASSERT_EQ(ext.GetHtml(nullptr).contains(u"<b class=\"caret\">"), c.caret);
        dc.ClearCalls();
        Draw(960);
        // ABOUT is 32 wide: 15 + 15 + 2 around it, and 4 + 8 for a caret.
        const int width = 32 + 32 + (c.caret ? 12 : 0);
        EXPECT_EQ(RectsOf(EDCOp::RoundRect), (std::vector<RECT>{{0, 0, width, H}}));
        using CPixels = std::set<std::tuple<int, int, COLORREF>>;
        const CPixels caret = c.caret ? Caret(width - 21, 13, RGB(1, 1, 1)) : CPixels{};
        EXPECT_EQ(Pixels(), caret);
    }
}

// The step is 331 + 2 = 333, which puts the third button at 666. With the common width it would
// end at 997, so it takes the 3 spare pixels and is 334 wide.
TEST_F(PreviewTest, JustifiedLastButtonReachesTheEdge) {
    for (int appearance : {2, 5}) {
        ext.m_nAppearance = appearance;
        ext.m_aButtons.resize(3);
        dc.ClearCalls();
        Draw(1000);  // 1000 / 3 - 2 = 331, remainder left to the last
        const std::vector<RECT> expected{{0, 0, 331, H}, {333, 0, 664, H}, {666, 0, 1000, H}};
        EXPECT_EQ(RectsOf(EDCOp::RoundRect), expected);
    }
}

TEST_F(PreviewTest, NoButtons) {
    ext.m_aButtons.clear();
    ext.m_nCollapsePaddingLeft = 7;
    // Appearance 0 still paints its padding strip and frame, and tabs still draw their base line.
    // Cases 2 and 5 also cover a width normally shared out by button count when that count is
    // zero.
    const struct {
        int appearance;
        std::vector<std::pair<RECT, COLORREF>> fills;
        size_t frames;
    } cases[] = {
        {0, {{{0, 0, 7, H}, RGB(3, 3, 3)}}, 1},
        {1, {}, 0},
        {2, {}, 0},
        {3, {}, 0},
        {4, {{{0, H - 1, 960, H}, RGB(6, 6, 6)}}, 0},
        {5, {{{0, H - 1, 960, H}, RGB(6, 6, 6)}}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.appearance);
        ext.m_nAppearance = c.appearance;
        dc.ClearCalls();
        Draw(960);
        EXPECT_EQ(Fills(), c.fills);
        EXPECT_EQ(dc.CallsOf(EDCOp::FrameRect).size(), c.frames);
        EXPECT_TRUE(Texts().empty());
        EXPECT_TRUE(dc.CallsOf(EDCOp::RoundRect).empty());
    }
}

TEST_F(PreviewTest, IconsTakeATextHighCell) {
    ext.m_aButtons.resize(2);
    ext.m_aButtons[0].m_strIcon = QStringLiteral("home");
    ext.m_aButtons[1].m_strIcon = QStringLiteral("no-such-icon");
    const QString home = GetIconGlyph(QStringLiteral("home"));
    ASSERT_EQ(home.size(), 1);

    const struct {
        int appearance;
        // The first text starts 13 + 4 = 17 pixels further right to clear the icon, while its
        // right edge keeps the plain shift: 93 + 15 = 108. Centred text ignores the icon, which is
        // placed against it instead.
        RECT firstButton;
        RECT firstText;
        RECT cell;
    } cases[] = {
        // 32 + 44 + T + icon offset 4 = 93; cell at left + 15, top (34 - 13) / 2.
        {1, {0, 0, 93, H}, {15 + 17, 10, 108, 44}, {15, 10, 28, 23}},
        {3, {0, 0, 960, H}, {15 + 17, 10, 975, 44}, {15, 10, 28, 23}},
        // E = 960 / 2 - 2 = 478; cell ends where the centred text starts:
        // (478 - 32) / 2 - 13 = 210.
        {2, {0, 0, 478, H}, {0, 10, 478, 44}, {210, 10, 223, 23}},
        {5, {0, 0, 478, H}, {0, 10, 478, 44}, {210, 10, 223, 23}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.appearance);
        ext.m_nAppearance = c.appearance;
        dc.ClearCalls();
        Draw(960);
        EXPECT_EQ(RectsOf(EDCOp::RoundRect)[0], c.firstButton);
        const auto texts = Texts();
        // Two captions and one glyph: the unknown icon draws nothing.
        ASSERT_EQ(texts.size(), 3u);
        EXPECT_EQ(texts[0].m_rc, c.firstText);
        EXPECT_EQ(texts[1].m_strText, home);
        EXPECT_EQ(texts[1].m_rc, c.cell);
        EXPECT_EQ(texts[1].m_nFormat, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        EXPECT_EQ(texts[1].m_state.m_font.face, QStringLiteral("FontAwesome"));
        EXPECT_EQ(texts[1].m_state.m_crText, RGB(1, 1, 1));
        // The glyph was drawn in the icon font just before, so this shows that the text font is
        // selected again for the next caption.
        EXPECT_EQ(texts[2].m_state.m_font.face, QStringLiteral("Arial"));
    }
    // The unknown icon still keeps its space.
    ext.m_nAppearance = 1;
    dc.ClearCalls();
    Draw(960);
    const RECT second = RectsOf(EDCOp::RoundRect)[1];
    EXPECT_EQ(second.right - second.left, 52 + 44 + 17);
    EXPECT_EQ(Texts()[2].m_rc.left, second.left + 15 + 17);
}

// The fold's edge is the published sheet's: folded below the breakpoint,
// horizontal at it.
TEST_F(PreviewTest, BreakpointEdge) {
    // The folded bar draws no round rectangle and the default appearance draws one per button,
    // which is how the two looks are told apart here.
    Draw(479);
    EXPECT_TRUE(dc.CallsOf(EDCOp::RoundRect).empty());
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Texts()[0].m_strText, QStringLiteral("Menu"));
    dc.ClearCalls();
    Draw(480);
    EXPECT_EQ(dc.CallsOf(EDCOp::RoundRect).size(), 4u);
}

TEST_F(PreviewTest, MobileBar) {
    // The values 3, 5 and 11 differ from each other and from the default padding of 15, so each
    // sum in the table shows which settings enter it.
    ext.m_nCollapsePaddingLeft = 3;
    ext.m_nCollapsePaddingRight = 5;
    ext.m_nPaddingRight = 11;
    const struct {
        int iconPos;
        RECT title;
        int barsLeft;
    } cases[] = {
        // Left: title after 5 + 2 * 15 + 1 + 24 = 60; bars at 3 + 1 + 15.
        {0, {60, 10, 460, 44}, 19},
        // Right: title after 1 + 15; bars at 400 - 11 - 5 - 1 - 24.
        {1, {16, 10, 416, 44}, 359},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.iconPos);
        ext.m_nMobileIconPos = c.iconPos;
        dc.ClearCalls();
        Draw(400);
        // Three bars 2 high at a step of 6 take 14 rows, so they start at (34 - 14) / 2 = 10 and
        // lie at 10, 16 and 22.
        const int top = (H - 14) / 2;
        const std::vector<std::pair<RECT, COLORREF>> fills{
            {{0, 0, 400, H}, RGB(3, 3, 3)},
            {{c.barsLeft, top, c.barsLeft + 24, top + 2}, RGB(1, 1, 1)},
            {{c.barsLeft, top + 6, c.barsLeft + 24, top + 8}, RGB(1, 1, 1)},
            {{c.barsLeft, top + 12, c.barsLeft + 24, top + 14}, RGB(1, 1, 1)},
        };
        EXPECT_EQ(Fills(), fills);
        ASSERT_EQ(dc.CallsOf(EDCOp::FrameRect).size(), 1u);
        EXPECT_EQ(dc.CallsOf(EDCOp::FrameRect)[0].m_rc, (RECT{0, 0, 400, H}));
        // The bar is framed in the active background colour, not in a border colour.
        EXPECT_EQ(dc.CallsOf(EDCOp::FrameRect)[0].m_cr, RGB(4, 4, 4));
        const auto texts = Texts();
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].m_rc, c.title);
        EXPECT_EQ(texts[0].m_nFormat, DT_SINGLELINE | DT_NOPREFIX | DT_LEFT | DT_TOP);
        EXPECT_EQ(texts[0].m_state.m_crText, RGB(1, 1, 1));
        EXPECT_TRUE(Pixels().empty());
    }
}

// COLOR_TRANSPARENT means no fill and must never reach the context as a real colour. Shapes then
// use the hollow brush, so their outline stays, and no solid brush is created.
TEST_F(PreviewTest, TransparentFillsAreSkipped) {
    ext.m_crBackground = COLOR_TRANSPARENT;
    ext.m_crBackgroundActive = COLOR_TRANSPARENT;
    ext.m_aButtons[0].m_bActive = 1;

    for (int appearance : {1, 4}) {
        SCOPED_TRACE(appearance);
        ext.m_nAppearance = appearance;
        dc.ClearCalls();
        Draw(960);
        const auto shapes = dc.CallsOf(EDCOp::RoundRect);
        ASSERT_EQ(shapes.size(), 4u);
        for (const auto& shape : shapes) {
            EXPECT_TRUE(shape.m_state.m_bHollowBrush);
        }
        EXPECT_TRUE(dc.CallsOf(EDCOp::CreateSolidBrush).empty());
        for (const auto& [rc, color] : Fills()) {
            EXPECT_NE(color, COLOR_TRANSPARENT);
        }
        // Tabs keep their three border strips per button and the base line.
        EXPECT_EQ(Fills().size(), appearance == 4 ? 4u * 3 + 1 : 0u);
    }

    ext.m_nAppearance = 0;
    dc.ClearCalls();
    Draw(960);
    EXPECT_TRUE(Fills().empty());
    // The horizontal bar's frame uses the border colour, so it survives. The mobile bar's frame
    // uses the active background and disappears with it.
    EXPECT_EQ(dc.CallsOf(EDCOp::FrameRect).size(), 1u);

    dc.ClearCalls();
    Draw(300);
    // Only the toggle bars remain of the mobile bar.
    EXPECT_EQ(Fills().size(), 3u);
    EXPECT_TRUE(dc.CallsOf(EDCOp::FrameRect).empty());
}

TEST_F(PreviewTest, ClipRegionIsRelativeToTheClipBox) {
    dc.SetSurface(RECT{5, 7, 2000, 2000});
    const RECT rect{20, 30, 980, 150};
    ext.Draw(&dc, &rect);
    const auto regions = dc.CallsOf(EDCOp::CreateRectRgn);
    ASSERT_EQ(regions.size(), 1u);
    // The region is the rectangle less the clip box's corner (5, 7): 20 - 5 = 15, 30 - 7 = 23, 980
    // - 5 = 975 and 150 - 7 = 143.
    EXPECT_EQ(regions[0].m_rc, (RECT{15, 23, 975, 143}));
    // Every drawing call happens inside that clip.
    for (const auto& call : dc.Calls()) {
        if (call.m_op == EDCOp::RoundRect || call.m_op == EDCOp::DrawText ||
            call.m_op == EDCOp::SetPixel || call.m_op == EDCOp::FillSolidRect) {
            EXPECT_TRUE(call.m_state.m_bClipped);
            EXPECT_EQ(call.m_state.m_rcClip, (RECT{15, 23, 975, 143}));
        }
    }
    // Drawing uses the rectangle's own coordinates.
    EXPECT_EQ(RectsOf(EDCOp::RoundRect)[0], (RECT{20, 30, 96, 30 + H}));
}

TEST_F(PreviewTest, EveryAttributeIsRestored) {
    // Distinctive values set by the caller, so that putting back what was there can be told from
    // resetting to some default.
    dc.SetTextColor(RGB(10, 20, 30));
    dc.SetBkMode(OPAQUE);
    // Copied by value, since the context's own state changes with every draw; it is the reference
    // for all twelve runs.
    const CDCState before = dc.State();
    ext.m_aButtons[0].m_strIcon = QStringLiteral("home");
    for (int width : {960, 479}) {
        for (int appearance = 0; appearance <= 5; ++appearance) {
            SCOPED_TRACE(testing::Message() << width << "/" << appearance);
            ext.m_nAppearance = appearance;
            dc.ClearCalls();
            Draw(width);
            const CDCState& after = dc.State();
            EXPECT_EQ(after.m_font.face, before.m_font.face);
            EXPECT_EQ(after.m_font.height, before.m_font.height);
            EXPECT_EQ(after.m_crText, before.m_crText);
            EXPECT_EQ(after.m_nBkMode, before.m_nBkMode);
            EXPECT_EQ(after.m_nPenStyle, before.m_nPenStyle);
            EXPECT_EQ(after.m_crPen, before.m_crPen);
            EXPECT_EQ(after.m_bHollowBrush, before.m_bHollowBrush);
            EXPECT_EQ(after.m_crBrush, before.m_crBrush);
            EXPECT_FALSE(after.m_bClipped);
            // Everything created has been deleted again, and no delete was refused.
            EXPECT_EQ(dc.LiveObjects(), 0);
            EXPECT_EQ(dc.FailedDeletes(), 0);
            const auto& calls = dc.Calls();
            // Guards the index size() - 2 below, which would wrap around on a shorter list.
            ASSERT_GE(calls.size(), 2u);
            // Lifting the clip with a null region is the last call but one; only a delete follows
            // it.
            EXPECT_EQ(calls[calls.size() - 2].m_op, EDCOp::SelectClipRgn);
            EXPECT_TRUE(calls[calls.size() - 2].m_bNullRegion);
            EXPECT_EQ(calls.back().m_op, EDCOp::DeleteObject);
        }
    }
}

// Both arguments are checked before anything else happens: not even a font is created on the valid
// context when the rectangle is null.
TEST_F(PreviewTest, NullArgumentsDrawNothing) {
    const RECT rect{0, 0, 960, 120};
    ext.Draw(nullptr, &rect);
    ext.Draw(&dc, nullptr);
    EXPECT_TRUE(dc.Calls().empty());
}

TEST(PreviewMinimumSize, CountsTheBorderTwiceAndTheCollapsePaddings) {
    CPagewrightExtension ext;
    int width = 0;
    int height = 0;
    ext.GetMinimumSize(width, height);
    EXPECT_EQ(width, 10);
    // One more than the button height of 34, because the border counts at both top and bottom
    // here.
    EXPECT_EQ(height, 13 + 10 + 10 + 2);
    ext.m_nCollapsePaddingTop = 3;
    ext.m_nCollapsePaddingBottom = 4;
    ext.m_nBorderWidth = 2;
    ext.m_nFontSize = 12;  // -16
    ext.m_nButtonHeight = 77;
    ext.GetMinimumSize(width, height);
    // Twelve points give 16, the collapse paddings add 3 + 4, and the final 4 is the border of 2
    // counted twice.
    EXPECT_EQ(height, 16 + 10 + 10 + 3 + 4 + 4);
    // Unlike Draw, the size query leaves the stored button height alone.
    EXPECT_EQ(ext.m_nButtonHeight, 77);
}

}  // namespace

// Only pills, tabs and their justified forms keep m_nSpacing between
// buttons; any value outside the six appearances sets them edge to edge.
TEST_F(PreviewTest, SpacingOnlyForTheSpacedAppearances) {
    ext.m_nSpacing = 7;
    const struct {
        int appearance;
        int gap;
    } cases[] = {{1, 7}, {2, 7}, {4, 7}, {5, 7}, {6, 0}, {-1, 0}, {7, 0}, {-2147483647 - 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.appearance);
        ext.m_nAppearance = c.appearance;
        dc.ClearCalls();
        Draw(960);
        const auto rects = RectsOf(EDCOp::RoundRect);
        ASSERT_EQ(rects.size(), 4u);
        EXPECT_EQ(rects[0].left, 0);
        for (size_t i = 1; i < rects.size(); ++i) {
            EXPECT_EQ(rects[i].left - rects[i - 1].right, c.gap) << i;
        }
    }
}
