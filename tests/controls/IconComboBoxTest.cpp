/*
 * Checks how CIconComboBox fills, draws and selects its icon names. Most drawing tests skip the
 * widget's paint cycle: Draw hands DrawItem a rectangle and a CRecordingDeviceContext, and the
 * test then reads back the recorded calls with the context state each was made in. RecordingPicker
 * covers the other half, that real painting of the field and the popup list goes through DrawItem.
 * Item indices tie the tests together: 0 is "(None)", 1 to 636 are the icons, and -1 stands for
 * the field with nothing selected.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>

#include "controls/IconComboBox.h"
#include "platform/RecordingDeviceContext.h"

namespace {

// Distinct system colours, so each fill and text colour tells its source.
QPalette TestPalette() {
    QPalette colors;
    colors.setColor(QPalette::Highlight, QColor(0x10, 0x20, 0x30));
    colors.setColor(QPalette::HighlightedText, QColor(0x40, 0x50, 0x60));
    colors.setColor(QPalette::Base, QColor(0x70, 0x80, 0x90));
    colors.setColor(QPalette::Text, QColor(0xA0, 0xB0, 0xC0));
    return colors;
}
// COLORREF keeps red in its lowest byte, so QColor(0x10, 0x20, 0x30) reads 0x302010 here. The
// other three are reversed in the same way.
constexpr COLORREF kHighlight = 0x302010;
constexpr COLORREF kHighlightText = 0x605040;
constexpr COLORREF kWindow = 0x908070;
constexpr COLORREF kWindowText = 0xC0B0A0;

// Compared through a mask, so a call may carry further DT_ flags but must have both of these.
constexpr unsigned kCentredLine = DT_SINGLELINE | DT_VCENTER;

struct FilledPicker {
    FilledPicker() {
        picker.setPalette(TestPalette());
        picker.FillIconNames();
    }
    CIconComboBox picker;
};

// Calls DrawItem directly, so neither selection nor focus depends on the real state of the widget.
// Item -1 asks for the empty field.
void Draw(CIconComboBox& picker, CRecordingDeviceContext& dc, int item, RECT rect,
          bool selected = false, bool focus = false) {
    COwnerDrawItem draw;
    draw.pDC = &dc;
    draw.nItemID = item;
    draw.rcItem = rect;
    draw.bSelected = selected;
    draw.bFocus = focus;
    picker.DrawItem(draw);
}

// 637 is the "(None)" entry plus 636 names. The spot checks at both ends and in between would
// catch a row missing or out of order, since that shifts the later indices.
TEST(IconComboBox, ListsNoneThenEveryIconNameInTableOrder) {
    FilledPicker f;
    ASSERT_EQ(f.picker.count(), 637);
    EXPECT_EQ(f.picker.itemText(0), QStringLiteral("(None)"));
    EXPECT_EQ(f.picker.itemText(1), QStringLiteral("500px"));
    EXPECT_EQ(f.picker.itemText(2), QStringLiteral("adjust"));
    EXPECT_EQ(f.picker.itemText(137), QStringLiteral("circle-thin"));
    EXPECT_EQ(f.picker.itemText(208), QStringLiteral("facebook"));
    EXPECT_EQ(f.picker.itemText(209), QStringLiteral("facebook-f"));
    EXPECT_EQ(f.picker.itemText(636), QStringLiteral("youtube-square"));
    // With no data on the items, the glyph has to be found from an item's index or text.
    for (int i = 0; i < f.picker.count(); ++i) {
        EXPECT_FALSE(f.picker.itemData(i).isValid()) << "item " << i << " carries data";
    }
    // Filling again does not add a second set.
    f.picker.FillIconNames();
    EXPECT_EQ(f.picker.count(), 637);
}

struct GlyphCase {
    int item;
    const char* name;
    char16_t glyph;
};

// "(None)" takes index 0, so item 1 belongs to table row 0. Several names share a glyph, such as
// "facebook" and "facebook-f", so the name text is checked beside it.
TEST(IconComboBox, ItemKDrawsTheGlyphOfRowKMinusOneThenItsName) {
    const GlyphCase cases[] = {
        {1, "500px", 0xF26E},        {2, "adjust", 0xF042},           {137, "circle-thin", 0xF1DB},
        {208, "facebook", 0xF09A},   {209, "facebook-f", 0xF09A},     {248, "font-awesome", 0xF2B4},
        {259, "genderless", 0xF1DB}, {270, "glass", 0xF000},          {317, "inr", 0xF156},
        {460, "rupee", 0xF156},      {636, "youtube-square", 0xF166},
    };
    FilledPicker f;
    for (const int dpi : {96, 120}) {
        for (const GlyphCase& c : cases) {
            SCOPED_TRACE(testing::Message() << "item " << c.item << " at " << dpi << " dpi");
            CRecordingDeviceContext dc(RECT{0, 0, 400, 400}, dpi);
            // A copy taken before drawing, to compare with the state afterwards.
            const CDCState before = dc.State();
            Draw(f.picker, dc, c.item, RECT{4, 36, 204, 54});

            // One font is created per drawn icon. MulDiv rounds to nearest: 10 * 96 / 72 = 13.3
            // gives 13, and 10 * 120 / 72 = 16.7 gives 17. The minus sign asks for character
            // height rather than cell height.
            const auto fonts = dc.CallsOf(EDCOp::CreateFontIndirect);
            ASSERT_EQ(fonts.size(), 1u);
            EXPECT_EQ(fonts[0].m_font.face, QStringLiteral("FontAwesome"));
            // 10 points: -MulDiv(10, dpi, 72).
            EXPECT_EQ(fonts[0].m_font.height, dpi == 96 ? -13 : -17);
            EXPECT_EQ(fonts[0].m_font.weight, 400);
            EXPECT_FALSE(fonts[0].m_font.italic);

            // The glyph is drawn first and the name second. The cell runs from 4 + 2 = 6 to 6 + 14
            // = 20 across and from 36 to 50 down, the same at both resolutions; only the font
            // grows.
            const auto texts = dc.CallsOf(EDCOp::DrawText);
            ASSERT_EQ(texts.size(), 2u);
            EXPECT_EQ(texts[0].m_strText, QString(QChar(c.glyph)));
            EXPECT_EQ(texts[0].m_state.m_font.face, QStringLiteral("FontAwesome"));
            // The 14-pixel cell at the top-left corner, 2 pixels in.
            EXPECT_EQ(texts[0].m_rc.left, 6);
            EXPECT_EQ(texts[0].m_rc.top, 36);
            EXPECT_EQ(texts[0].m_rc.right, 20);
            EXPECT_EQ(texts[0].m_rc.bottom, 50);
            EXPECT_EQ(texts[0].m_nFormat & kCentredLine, kCentredLine);

            EXPECT_EQ(texts[1].m_strText, QString::fromLatin1(c.name));
            // The name needs the context's earlier font back, because the icon font is meant for
            // the glyph alone. It starts 20 pixels in, at 4 + 20 = 24, and may use the full item
            // height.
            EXPECT_EQ(texts[1].m_state.m_font.face, before.m_font.face);
            EXPECT_EQ(texts[1].m_rc.left, 24);
            EXPECT_EQ(texts[1].m_rc.top, 36);
            EXPECT_EQ(texts[1].m_rc.right, 204);
            EXPECT_EQ(texts[1].m_rc.bottom, 54);
            EXPECT_EQ(texts[1].m_nFormat & kCentredLine, kCentredLine);

            // Everything it changed or created is given back.
            EXPECT_EQ(dc.LiveObjects(), 0);
            // GDI expects a font to be selected out of a context before it is deleted, so the
            // order of the clean-up matters as well as its completeness.
            EXPECT_EQ(dc.FailedDeletes(), 0);
            EXPECT_EQ(dc.State().m_font.face, before.m_font.face);
            EXPECT_EQ(dc.State().m_crText, before.m_crText);
            EXPECT_EQ(dc.State().m_nBkMode, before.m_nBkMode);
        }
    }
}

TEST(IconComboBox, NoneDrawsOnlyItsTextWithoutAGlyph) {
    FilledPicker f;
    CRecordingDeviceContext dc;
    Draw(f.picker, dc, 0, RECT{0, 0, 150, 18});
    EXPECT_TRUE(dc.CallsOf(EDCOp::CreateFontIndirect).empty());
    const auto texts = dc.CallsOf(EDCOp::DrawText);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].m_strText, QStringLiteral("(None)"));
    // The text keeps the 20-pixel indent although no glyph is drawn, which lines it up with the
    // names below.
    EXPECT_EQ(texts[0].m_rc.left, 20);
}

TEST(IconComboBox, SelectedItemsUseTheHighlightColoursOthersTheWindowColours) {
    FilledPicker f;
    for (const bool selected : {false, true}) {
        SCOPED_TRACE(selected ? "selected" : "not selected");
        CRecordingDeviceContext dc;
        Draw(f.picker, dc, 5, RECT{0, 18, 150, 36}, selected);
        const auto fills = dc.CallsOf(EDCOp::FillSolidRect);
        ASSERT_EQ(fills.size(), 1u);
        EXPECT_EQ(fills[0].m_cr, selected ? kHighlight : kWindow);
        EXPECT_EQ(fills[0].m_rc.top, 18);
        EXPECT_EQ(fills[0].m_rc.bottom, 36);
        EXPECT_EQ(fills[0].m_rc.right, 150);
        // Covers both the glyph and the name, using the state recorded with each call, since the
        // colours are restored once drawing ends. Transparent mode keeps the text from painting a
        // box over the fill.
        for (const CDCCall& text : dc.CallsOf(EDCOp::DrawText)) {
            EXPECT_EQ(text.m_state.m_crText, selected ? kHighlightText : kWindowText);
            EXPECT_EQ(text.m_state.m_nBkMode, TRANSPARENT);
        }
    }
}

TEST(IconComboBox, TheEmptyFieldShowsOnlyAFocusRectangle) {
    FilledPicker f;
    const RECT field{3, 3, 103, 21};
    CRecordingDeviceContext focused;
    Draw(f.picker, focused, -1, field, false, true);
    EXPECT_TRUE(focused.CallsOf(EDCOp::DrawText).empty());
    EXPECT_TRUE(focused.CallsOf(EDCOp::CreateFontIndirect).empty());
    const auto dots = focused.CallsOf(EDCOp::SetPixel);
    // Every other pixel of the frame: 2 * (100 + 18) - 4 pixels round it.
    EXPECT_EQ(dots.size(), 116u);
    for (const CDCCall& dot : dots) {
        // The right and bottom edges of a RECT are exclusive, so 103 and 21 put the last column at
        // 102 and the last row at 20.
        const bool onFrame = dot.m_nX == 3 || dot.m_nX == 102 || dot.m_nY == 3 || dot.m_nY == 20;
        EXPECT_TRUE(onFrame) << dot.m_nX << "," << dot.m_nY;
        EXPECT_TRUE(dot.m_nX >= 3 && dot.m_nX <= 102 && dot.m_nY >= 3 && dot.m_nY <= 20);
    }

    CRecordingDeviceContext unfocused;
    Draw(f.picker, unfocused, -1, field);
    EXPECT_TRUE(unfocused.CallsOf(EDCOp::SetPixel).empty());
    EXPECT_TRUE(unfocused.CallsOf(EDCOp::DrawText).empty());
}

// The field's focus dots are drawn on its fill and must stand out from it,
// with the platform's colours as with any others.
TEST(IconComboBox, TheFocusDotsStandOutAgainstTheField) {
    const struct {
        QColor base, text;
        COLORREF dot;
    } cases[] = {
        {Qt::white, Qt::black, RGB(0, 0, 0)},
        {Qt::black, Qt::white, RGB(255, 255, 255)},
        {QColor(0x70, 0x80, 0x90), QColor(0xA0, 0xB0, 0xC0), RGB(255, 255, 255)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.base.name().toStdString());
        // Left unfilled, since the empty field needs no items.
        CIconComboBox picker;
        QPalette colors;
        colors.setColor(QPalette::Base, c.base);
        colors.setColor(QPalette::Text, c.text);
        picker.setPalette(colors);
        CRecordingDeviceContext dc;
        Draw(picker, dc, -1, RECT{3, 3, 103, 21}, false, true);
        const auto dots = dc.CallsOf(EDCOp::SetPixel);
        ASSERT_FALSE(dots.empty());
        for (const CDCCall& dot : dots) {
            EXPECT_EQ(dot.m_cr, c.dot) << dot.m_nX << "," << dot.m_nY;
        }
    }
}

struct SelectCase {
    const char* name;
    int index;
};

// The empty name means "(None)". Others must match in full and in letter case, so "Glass" and
// "glas" find nothing.
TEST(IconComboBox, SelectsTheItemOfTheStoredName) {
    const SelectCase cases[] = {
        {"", 0},       {"500px", 1},         {"glass", 270}, {"youtube-square", 636},
        {"Glass", -1}, {"no-such-icon", -1}, {"glas", -1},
    };
    FilledPicker f;
    for (const SelectCase& c : cases) {
        // Starting from item 3 shows that a failed search clears the selection rather than leaving
        // the old one.
        f.picker.setCurrentIndex(3);
        EXPECT_EQ(f.picker.SelectIcon(QString::fromLatin1(c.name)), c.index) << c.name;
        EXPECT_EQ(f.picker.currentIndex(), c.index) << c.name;
    }
}

// Records which items the list and the field ask to be drawn.
class RecordingPicker : public CIconComboBox {
public:
    // Notes the request, then draws as usual, so the recorded items come from normal painting.
    void DrawItem(const COwnerDrawItem& item) override {
        drawn.push_back(item);
        CIconComboBox::DrawItem(item);
    }
    std::vector<COwnerDrawItem> drawn;
};

TEST(IconComboBox, TheListAndTheFieldAreDrawnByDrawItemAtTheFixedItemHeight) {
    RecordingPicker picker;
    picker.FillIconNames();
    picker.resize(200, picker.sizeHint().height());
    picker.SelectIcon(QStringLiteral("adjust"));
    // Lets the widget and its popup be laid out and painted without appearing on the screen.
    picker.setAttribute(Qt::WA_DontShowOnScreen);
    picker.show();

    picker.grab();
    ASSERT_FALSE(picker.drawn.empty());
    // The field is drawn as the current item, and "adjust" is item 2.
    EXPECT_EQ(picker.drawn.back().nItemID, 2);

    picker.showPopup();
    QAbstractItemView* list = picker.view();
    EXPECT_EQ(list->visualRect(picker.model()->index(1, 0)).height(), 18);
    // Drops the field's draws, so what follows comes from painting the list window.
    picker.drawn.clear();
    list->window()->grab();
    bool drewSelected = false;
    for (const COwnerDrawItem& item : picker.drawn) {
        EXPECT_EQ(item.rcItem.bottom - item.rcItem.top, 18) << "item " << item.nItemID;
        if (item.nItemID == 2) {
            drewSelected = item.bSelected;
        }
    }
    EXPECT_TRUE(drewSelected);
    picker.hidePopup();

    // Index 0 sets the height of the list rows, while -1 addresses the field, as in the Windows
    // combo box messages.
    picker.SetItemHeight(0, 24);
    EXPECT_EQ(picker.GetItemHeight(0), 24);
    picker.SetItemHeight(-1, 30);
    EXPECT_EQ(picker.GetItemHeight(-1), 30);
}

// sendEvent delivers directly and returns when the event is handled, so the caller can check the
// selection at once.
void Press(QWidget& widget, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(&widget, &release);
}

TEST(IconComboBox, KeysMoveTheSelectionAndItemsReadAsTheirNames) {
    FilledPicker f;
    // A null string selects "(None)" like an empty one, so the keys start from index 0.
    f.picker.SelectIcon(QString());
    Press(f.picker, Qt::Key_Down);
    EXPECT_EQ(f.picker.currentIndex(), 1);
    Press(f.picker, Qt::Key_End);
    EXPECT_EQ(f.picker.currentIndex(), 636);
    Press(f.picker, Qt::Key_Up);
    EXPECT_EQ(f.picker.currentIndex(), 635);
    Press(f.picker, Qt::Key_Home);
    EXPECT_EQ(f.picker.currentIndex(), 0);

    f.picker.SelectIcon(QStringLiteral("glass"));
    // Asks for what a screen reader would get: some name for the control, and the current item's
    // text as its value.
    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(&f.picker);
    ASSERT_NE(access, nullptr);
    EXPECT_FALSE(access->text(QAccessible::Name).isEmpty());
    EXPECT_EQ(access->text(QAccessible::Value), QStringLiteral("glass"));
}

}  // namespace
