/*
 * Drives the palette popup directly, with a recording window as its owner in the picker's place.
 * Arrow keys and ChangeHot move the hot entry, and the owner is told the colour that goes with it;
 * the chosen entry is a separate state that comes from the starting colour. Painting goes into an
 * image, whose pixels are compared at positions taken from the popup's own layout. The hot entry
 * carries over from one call to the next, so the table tests make a new popup for each case.
 */
#include <gtest/gtest.h>

#include <QHelpEvent>
#include <QImage>
#include <QToolTip>

#include "ColorPickerTestSupport.h"
#include "core/ColorTable.h"
#include "platform/SystemMetrics.h"

namespace {

const QString kTransparent = QStringLiteral("transparent");
const QString kMore = QStringLiteral("More Colors...");
constexpr int kNA = 999;  // the starting entry does not exist in this popup
constexpr int T = kPaletteTransparent;
constexpr int M = kPaletteMoreColors;
constexpr int kNone = kPaletteNone;

class ColorPalettePopupTest : public testing::Test {
protected:
    // Runs after the test body, when the popups held by its local pointers are already destroyed
    // but the owner still exists.
    void TearDown() override { FlushPopups(); }

    // The popup is given the address of the fixture's owner and so must not outlive the test. A
    // null text stands for an entry that the popup must not have.
    std::unique_ptr<CColorPalettePopup> MakePopup(COLORREF color, bool transparent, bool more) {
        return std::make_unique<CColorPalettePopup>(QPoint(0, 0), color, &owner,
                                                    transparent ? kTransparent : QString(),
                                                    more ? kMore : QString());
    }

    CRecordingWindow owner;
};

// From each kind of entry, each arrow key; the expected entry for popups
// with both text entries, only the transparent one, only "More Colors...",
// and neither.
TEST_F(ColorPalettePopupTest, ArrowKeysFollowTheKeyboardTable) {
    // Leaving the grid is expected to act like starting with nothing hot. Down and Right then go
    // to "More Colors...", else to the transparent entry, else to cell 0; Up and Left go to the
    // transparent entry, else to "More Colors...", else to cell 139. Inside the grid Down and Up
    // step by 14, Right and Left by 1 and on across row ends: Right from 13 gives 14. Cell 126 = 9
    // * 14 starts the last row, so Down leaves the grid there.
    const struct {
        int from;
        int key;
        int expected[4];
    } table[] = {
        // From the transparent entry.
        {T, Qt::Key_Down, {0, 0, kNA, kNA}},
        {T, Qt::Key_Up, {M, 139, kNA, kNA}},
        {T, Qt::Key_Right, {0, 0, kNA, kNA}},
        {T, Qt::Key_Left, {M, 139, kNA, kNA}},
        // From "More Colors...".
        {M, Qt::Key_Down, {T, kNA, 0, kNA}},
        {M, Qt::Key_Up, {139, kNA, 139, kNA}},
        {M, Qt::Key_Right, {T, kNA, 0, kNA}},
        {M, Qt::Key_Left, {139, kNA, 139, kNA}},
        // From no hot entry.
        {kNone, Qt::Key_Down, {M, T, M, 0}},
        {kNone, Qt::Key_Up, {T, T, M, 139}},
        {kNone, Qt::Key_Right, {M, T, M, 0}},
        {kNone, Qt::Key_Left, {T, T, M, 139}},
        // From cells inside the grid.
        {0, Qt::Key_Down, {14, 14, 14, 14}},
        {13, Qt::Key_Down, {27, 27, 27, 27}},
        {125, Qt::Key_Down, {139, 139, 139, 139}},
        {14, Qt::Key_Up, {0, 0, 0, 0}},
        {139, Qt::Key_Up, {125, 125, 125, 125}},
        {0, Qt::Key_Right, {1, 1, 1, 1}},
        {13, Qt::Key_Right, {14, 14, 14, 14}},
        {1, Qt::Key_Left, {0, 0, 0, 0}},
        {14, Qt::Key_Left, {13, 13, 13, 13}},
        // Off the grid's edges.
        {126, Qt::Key_Down, {M, T, M, 0}},
        {139, Qt::Key_Down, {M, T, M, 0}},
        {0, Qt::Key_Up, {T, T, M, 139}},
        {13, Qt::Key_Up, {T, T, M, 139}},
        {139, Qt::Key_Right, {M, T, M, 0}},
        {0, Qt::Key_Left, {T, T, M, 139}},
    };
    // The order must match the columns of `expected`, as one index selects both.
    const struct {
        bool transparent, more;
    } configs[] = {{true, true}, {true, false}, {false, true}, {false, false}};
    for (const auto& row : table) {
        for (int c = 0; c < 4; ++c) {
            if (row.expected[c] == kNA) {
                continue;
            }
            SCOPED_TRACE(testing::Message()
                         << "from " << row.from << ", key 0x" << std::hex << row.key << std::dec
                         << ", transparent " << configs[c].transparent << ", more "
                         << configs[c].more);
            // A new popup has nothing hot. The rows that start from kNone rely on this and skip
            // ChangeHot; the assertion below confirms it.
            auto popup = MakePopup(RGB(1, 2, 3), configs[c].transparent, configs[c].more);
            if (row.from != kNone) {
                popup->ChangeHot(row.from);
            }
            ASSERT_EQ(popup->GetHotEntry(), row.from);
            SendKey(popup.get(), row.key);
            EXPECT_EQ(popup->GetHotEntry(), row.expected[c]);
        }
    }
}

// Cells match on the whole 32-bit value: 0x80FF00FF has Magenta's three colour bytes but is not
// cell 54, and 0x01000000 is not the black of cell 0. A value without a cell falls to "More
// Colors...", or to no entry if the popup lacks that one. The transparent colour does the same
// when its own entry is missing.
TEST_F(ColorPalettePopupTest, ChosenEntryIsFoundForAnyColour) {
    const struct {
        COLORREF color;
        bool transparent, more;
        int chosen;
    } cases[] = {
        {COLOR_TRANSPARENT, true, true, T},
        {COLOR_TRANSPARENT, true, false, T},
        {COLOR_TRANSPARENT, false, true, M},
        {COLOR_TRANSPARENT, false, false, kNone},
        {RGB(0xFE, 0x00, 0xFE), true, true, 40},    // Fuchsia
        {RGB(0xFF, 0x00, 0xFF), true, true, 54},    // Magenta
        {RGB(0x00, 0xFE, 0xFE), false, true, 123},  // Aqua
        {RGB(0x00, 0xFF, 0xFF), false, true, 137},  // Cyan
        {RGB(0, 0, 0), false, false, 0},
        {RGB(0xFF, 0xF5, 0xEE), false, false, 139},
        {RGB(1, 2, 3), true, true, M},
        {RGB(1, 2, 3), true, false, kNone},
        // High bytes other than the transparent value: no cell matches.
        {0x01000000u, true, true, M},
        {0x01000000u, false, false, kNone},
        {0xFFFFFFFFu, true, true, M},
        {0x80FF00FFu, true, false, kNone},
        {0xFE000000u, true, true, M},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << std::hex << c.color << std::dec << " " << c.transparent << c.more);
        auto popup = MakePopup(c.color, c.transparent, c.more);
        EXPECT_EQ(popup->GetChosenEntry(), c.chosen);
        // Opening alone must not change the colour, not even its high byte.
        EXPECT_EQ(popup->GetResultColor(), c.color);
        // Draws without fault whatever the value.
        QImage image(popup->size(), QImage::Format_RGB32);
        popup->render(&image);
        EXPECT_FALSE(image.isNull());
    }
}

// "More Colors..." has no colour of its own and reports the starting one. Index 200 counts as that
// same entry, so the fourth message repeats the second. The popup sends lParam 0, whereas the
// picker's messages to its parent carry a control id there.
TEST_F(ColorPalettePopupTest, HotChangesReportTheirColourToTheOwnerWithLParamZero) {
    const COLORREF initial = RGB(1, 2, 3);
    auto popup = MakePopup(initial, true, true);
    popup->ChangeHot(61);  // Red
    popup->ChangeHot(M);
    popup->ChangeHot(T);
    popup->ChangeHot(200);  // past the grid: "More Colors..."
    EXPECT_EQ(popup->GetHotEntry(), M);
    const QList<CMessage> expected = {
        {UWM_COLOR_CHANGED, RGB(0xFF, 0, 0), 0},
        {UWM_COLOR_CHANGED, initial, 0},
        {UWM_COLOR_CHANGED, COLOR_TRANSPARENT, 0},
        {UWM_COLOR_CHANGED, initial, 0},
    };
    EXPECT_EQ(owner.messages, expected);
    // The dialog entry leaves the result at the last colour that was hot.
    EXPECT_EQ(popup->GetResultColor(), COLOR_TRANSPARENT);
    owner.messages.clear();
    popup->ChangeHot(61);
    popup->EndSelection(true);
    // Accepting reports the colour that was hot last; last() passes over the change message that
    // ChangeHot(61) sent before it.
    EXPECT_EQ(owner.messages.last(), (CMessage{UWM_COLOR_ACCEPTED, RGB(0xFF, 0, 0), 0}));
}

TEST_F(ColorPalettePopupTest, EachCellHasItsNameAsTooltip) {
    auto popup = MakePopup(RGB(1, 2, 3), true, true);
    const CColorPaletteLayout& layout = popup->Layout();
    for (int i = 0; i < GetColorCount(); ++i) {
        const RECT rc = layout.CellRect(i);
        // The first and the last pixel inside the cell, hence the - 1 on the right and bottom
        // below.
        EXPECT_EQ(popup->ToolTipAt(QPoint(rc.left, rc.top)), GetColorName(i));
        EXPECT_EQ(popup->ToolTipAt(QPoint(rc.right - 1, rc.bottom - 1)), GetColorName(i));
    }
    EXPECT_EQ(popup->ToolTipAt(Centre(layout.CellRect(40))), QStringLiteral("Fuchsia"));
    EXPECT_EQ(popup->ToolTipAt(Centre(layout.CellRect(54))), QStringLiteral("Magenta"));
    EXPECT_EQ(popup->ToolTipAt(Centre(layout.TransparentRect())), QString());
    EXPECT_EQ(popup->ToolTipAt(Centre(layout.MoreColorsRect())), QString());

    popup->show();
    const QPoint at = Centre(layout.CellRect(123));
    // Sending the event by hand runs the handler at once, without a resting mouse or Qt's tooltip
    // delay.
    QHelpEvent help(QEvent::ToolTip, at, popup->mapToGlobal(at));
    QCoreApplication::sendEvent(popup.get(), &help);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Aqua"));
    // The tooltip is shared by the whole application, so it must not stay behind for later tests.
    QToolTip::hideText();
}

// QRgb keeps blue in the lowest byte and COLORREF keeps red there, so a pixel has to be converted
// before it is compared.
COLORREF PixelAt(const QImage& image, int x, int y) {
    return ToColorRef(QColor(image.pixel(x, y)));
}

TEST_F(ColorPalettePopupTest, PaintsHotAndChosenEntriesHighlighted) {
    constexpr COLORREF kFill = RGB(0xFC, 0xF1, 0xC2);
    constexpr COLORREF kFrame = RGB(0xF2, 0x95, 0x36);
    const COLORREF steelBlue = RGB(0x46, 0x82, 0xB4);
    auto popup = MakePopup(steelBlue, true, true);
    const QPalette& pal = popup->palette();
    const COLORREF window = GetSysColor(COLOR_WINDOW, pal);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW, pal);
    const int m = popup->Layout().Margin();
    // Cell 60 is made hot and left again, so the image also tells whether leaving an entry removes
    // its highlight. Cell 52 holds steel blue and is the chosen one, so two cells are highlighted
    // at once.
    popup->ChangeHot(60);
    popup->ChangeHot(61);

    QImage image(popup->size(), QImage::Format_RGB32);
    popup->render(&image);
    const CColorPaletteLayout& layout = popup->Layout();
    const struct {
        int cell;
        bool highlighted;
    } cells[] = {{52, true}, {61, true}, {60, false}, {0, false}, {139, false}};
    for (const auto& c : cells) {
        SCOPED_TRACE(c.cell);
        const RECT rc = layout.CellRect(c.cell);
        // The highlight's frame lies on the cell's outermost pixels and its fill directly inside;
        // a plain cell shows the window colour in both places.
        EXPECT_EQ(PixelAt(image, rc.left, rc.top), c.highlighted ? kFrame : window);
        EXPECT_EQ(PixelAt(image, rc.left + 1, rc.top + 1), c.highlighted ? kFill : window);
        EXPECT_EQ(PixelAt(image, rc.left + m, rc.bottom - 1 - m), c.highlighted ? kFill : window);
        // The swatch: a shadow outline m + 1 inside the cell, then the colour.
        EXPECT_EQ(PixelAt(image, rc.left + m + 1, rc.top + m + 1), shadow);
        // right - m - 2 is right - 1 - (m + 1): the outline's far corner, counted from the last
        // pixel inside the cell.
        EXPECT_EQ(PixelAt(image, rc.right - m - 2, rc.bottom - m - 2), shadow);
        const QPoint centre = Centre(rc);
        EXPECT_EQ(PixelAt(image, centre.x(), centre.y()), GetColorAt(c.cell));
    }
    // The transparent entry is neither hot nor chosen; the frame runs round.
    const RECT rcTransparent = layout.TransparentRect();
    // A text entry's highlight starts one pixel further in than a cell's, so its frame would be at
    // + 1 and its fill at + 2.
    EXPECT_EQ(PixelAt(image, rcTransparent.left + 1, rcTransparent.top + 1), window);
    EXPECT_EQ(PixelAt(image, rcTransparent.left + 1 + 2 * m, rcTransparent.top + 1 + 2 * m),
              shadow);
    EXPECT_EQ(PixelAt(image, 0, 0), shadow);
    EXPECT_EQ(PixelAt(image, image.width() - 1, image.height() - 1), shadow);
    // The separator over "More Colors...": shadow, then highlight.
    const RECT rcMore = layout.MoreColorsRect();
    EXPECT_EQ(PixelAt(image, rcMore.left + 2 * m, rcMore.top), shadow);
    EXPECT_EQ(PixelAt(image, rcMore.left + 2 * m, rcMore.top + 1),
              GetSysColor(COLOR_BTNHIGHLIGHT, pal));

    // A chosen transparent entry is highlighted; a colour outside the table
    // highlights "More Colors...".
    auto transparent = MakePopup(COLOR_TRANSPARENT, true, true);
    // The first popup's image and rectangles are used again. They fit because all three popups
    // have the same texts and so the same layout.
    transparent->render(&image);
    EXPECT_EQ(PixelAt(image, rcTransparent.left + 1, rcTransparent.top + 1), kFrame);
    EXPECT_EQ(PixelAt(image, rcTransparent.left + 2, rcTransparent.top + 2), kFill);
    // The separator takes the top of this rectangle, so the highlight is looked for 2 * m + 1
    // below it.
    EXPECT_EQ(PixelAt(image, rcMore.left + 1, rcMore.top + 2 * m + 1), window);
    auto custom = MakePopup(RGB(1, 2, 3), true, true);
    custom->render(&image);
    EXPECT_EQ(PixelAt(image, rcMore.left + 1, rcMore.top + 2 * m + 1), kFrame);
    EXPECT_EQ(PixelAt(image, rcMore.left + 2, rcMore.top + 2 * m + 2), kFill);
}

}  // namespace
