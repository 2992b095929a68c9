/*
 * Tests the colour picker together with its popup, its colour dialog and the messages its parent
 * receives. A click or a key opens the popup and sends UWM_COLOR_DROPDOWN; hot changes follow as
 * UWM_COLOR_CHANGED, then UWM_COLOR_CLOSEUP and either UWM_COLOR_ACCEPTED or UWM_COLOR_CANCELLED.
 * The fixture's recording window is the picker's parent, and FlushPopups runs between the end of
 * one popup and the opening of the next. Further tests cover size, painting with and without a
 * theme, the transparent text and the exchange with a dialog's field.
 */
#include <gtest/gtest.h>

#include <QColorDialog>
#include <QImage>
#include <QScreen>
#include <QStyle>
#include <functional>

#include "ColorPickerTestSupport.h"
#include "platform/DataExchange.h"
#include "platform/Dialog.h"
#include "platform/ModalRunner.h"
#include "platform/SystemMetrics.h"
#include "resources/Resource.h"

namespace {

// Has to come back as the lParam of the picker's messages.
constexpr int kId = 1042;
constexpr COLORREF kSteelBlue = RGB(0x46, 0x82, 0xB4);
constexpr COLORREF kRed = RGB(0xFF, 0, 0);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kFromDialog = RGB(0x12, 0x34, 0x56);

COLORREF PixelAt(const QImage& image, int x, int y) {
    return ToColorRef(QColor(image.pixel(x, y)));
}

QImage Render(QWidget& widget) {
    QImage image(widget.size(), QImage::Format_RGB32);
    // A new QImage holds undefined data; with the fill, a pixel the widget leaves unpainted shows
    // up as magenta.
    image.fill(Qt::magenta);
    widget.render(&image);
    return image;
}

class ColorPickerTest : public testing::Test {
protected:
    void SetUp() override {
        window.move(100, 100);
        // The window is the picker's parent and deletes it, so the fixture keeps a plain pointer.
        picker = new CColorPicker(&window);
        SetDlgCtrlID(picker, kId);
        picker->move(10, 10);
        picker->SetColor(kSteelBlue);
    }
    void TearDown() override { FlushPopups(); }

    // Uses EXPECT because ASSERT cannot stand in a function that returns a value. The result may
    // therefore be null after a failure.
    CColorPalettePopup* OpenPopup() {
        picker->click();
        CColorPalettePopup* popup = picker->GetPopup();
        EXPECT_NE(popup, nullptr);
        EXPECT_TRUE(picker->IsDropped());
        return popup;
    }

    // The picker puts its control id in lParam, so a parent with several pickers can tell which
    // one is speaking.
    CMessage Msg(UINT message, COLORREF color) const {
        return CMessage{message, WPARAM(color), LPARAM(kId)};
    }

    CRecordingWindow window;
    CColorPicker* picker = nullptr;
};

// One way of ending an open popup. `act` takes it from open to ended, including any dialog on the
// way, and `expected` lists the parent's messages from the opening on, in exact order.
struct CEndingCase {
    const char* name;
    bool transparentEntry;
    std::function<void(CColorPalettePopup&)> act;
    // Each colour dialog's step: the colour it ends with, or none for Cancel.
    std::optional<COLORREF> dialog;
    // Needed beside `dialog`, because an empty `dialog` stands for Cancel as well as for a case in
    // which no dialog appears.
    bool dialogRuns;
    // Without the lParam, which Msg adds when the lists are compared.
    QList<std::pair<UINT, COLORREF>> expected;
    // What GetColor gives afterwards; in the cancelled cases this is the starting colour.
    COLORREF finalColor;
};

// An accept ends with one more UWM_COLOR_CHANGED if the colour differs from the one at opening;
// "Enter with nothing hot" shows that it is left out otherwise. On a cancel, UWM_COLOR_CLOSEUP
// already carries the starting colour again, even if a cell was hot just before.
TEST_F(ColorPickerTest, AcceptAndCancelNotifyTheParentInOrder) {
    auto cell = [](CColorPalettePopup& p, int i) { return Centre(p.Layout().CellRect(i)); };
    const CEndingCase cases[] = {
        {"release inside on a cell",
         false,
         [&](CColorPalettePopup& p) {
             // The move makes cell 61 hot and reports red. The press and the release over the same
             // cell must not report it a second time.
             SendMouse(&p, QEvent::MouseMove, cell(p, 61));
             SendMouse(&p, QEvent::MouseButtonPress, cell(p, 61));
             SendMouse(&p, QEvent::MouseButtonRelease, cell(p, 61));
         },
         std::nullopt,
         false,
         {{UWM_COLOR_DROPDOWN, kSteelBlue},
          {UWM_COLOR_CHANGED, kRed},
          {UWM_COLOR_CLOSEUP, kRed},
          {UWM_COLOR_ACCEPTED, kRed},
          {UWM_COLOR_CHANGED, kRed}},
         kRed},
        {"release outside after tracking a cell",
         false,
         [&](CColorPalettePopup& p) {
             // Red is reported once on entering the cell. Moving out of the popup adds no message,
             // and the release out there cancels.
             SendMouse(&p, QEvent::MouseMove, cell(p, 61));
             SendMouse(&p, QEvent::MouseMove, QPoint(-30, -30));
             SendMouse(&p, QEvent::MouseButtonRelease, QPoint(-30, -30));
         },
         std::nullopt,
         false,
         {{UWM_COLOR_DROPDOWN, kSteelBlue},
          {UWM_COLOR_CHANGED, kRed},
          {UWM_COLOR_CLOSEUP, kSteelBlue},
          {UWM_COLOR_CANCELLED, kSteelBlue}},
         kSteelBlue},
        {"a click outside",
         false,
         [&](CColorPalettePopup& p) {
             // Beyond the right edge, where the case above passes the top left corner. Nothing was
             // hot, so no colour change is reported.
             const QPoint outside(p.width() + 40, 5);
             SendMouse(&p, QEvent::MouseButtonPress, outside);
             SendMouse(&p, QEvent::MouseButtonRelease, outside);
         },
         std::nullopt,
         false,
         {{UWM_COLOR_DROPDOWN, kSteelBlue},
          {UWM_COLOR_CLOSEUP, kSteelBlue},
          {UWM_COLOR_CANCELLED, kSteelBlue}},
         kSteelBlue},
        {"Enter on the transparent entry",
         true,
         [&](CColorPalettePopup& p) {
             // With nothing hot, Left goes to the transparent entry, which this case has.
             SendKey(&p, Qt::Key_Left);
             SendKey(&p, Qt::Key_Return);
         },
         std::nullopt,
         false,
         {{UWM_COLOR_DROPDOWN, kSteelBlue},
          {UWM_COLOR_CHANGED, COLOR_TRANSPARENT},
          {UWM_COLOR_CLOSEUP, COLOR_TRANSPARENT},
          {UWM_COLOR_ACCEPTED, COLOR_TRANSPARENT},
          {UWM_COLOR_CHANGED, COLOR_TRANSPARENT}},
         COLOR_TRANSPARENT},
        {"Space on a cell reached through More Colors",
         false,
         [&](CColorPalettePopup& p) {
             // The first Right goes to "More Colors...", which reports the unchanged steel blue.
             // There is no transparent entry, so the second goes on to cell 0, black.
             SendKey(&p, Qt::Key_Right);
             SendKey(&p, Qt::Key_Right);
             SendKey(&p, Qt::Key_Space);
         },
         std::nullopt,
         false,
         {{UWM_COLOR_DROPDOWN, kSteelBlue},
          {UWM_COLOR_CHANGED, kSteelBlue},
          {UWM_COLOR_CHANGED, kBlack},
          {UWM_COLOR_CLOSEUP, kBlack},
          {UWM_COLOR_ACCEPTED, kBlack},
          {UWM_COLOR_CHANGED, kBlack}},
         kBlack},
        {"Enter with nothing hot keeps the colour",
         false,
         [&](CColorPalettePopup& p) { SendKey(&p, Qt::Key_Enter); },
         std::nullopt,
         false,
         {{UWM_COLOR_DROPDOWN, kSteelBlue},
          {UWM_COLOR_CLOSEUP, kSteelBlue},
          {UWM_COLOR_ACCEPTED, kSteelBlue}},
         kSteelBlue},
        {"Escape after moving",
         false,
         [&](CColorPalettePopup& p) {
             // Down takes the same two steps to black as Right in the Space case, but Escape gives
             // the colour up.
             SendKey(&p, Qt::Key_Down);
             SendKey(&p, Qt::Key_Down);
             SendKey(&p, Qt::Key_Escape);
         },
         std::nullopt,
         false,
         {{UWM_COLOR_DROPDOWN, kSteelBlue},
          {UWM_COLOR_CHANGED, kSteelBlue},
          {UWM_COLOR_CHANGED, kBlack},
          {UWM_COLOR_CLOSEUP, kSteelBlue},
          {UWM_COLOR_CANCELLED, kSteelBlue}},
         kSteelBlue},
        {"the application losing activation",
         false,
         [&](CColorPalettePopup& p) {
             SendMouse(&p, QEvent::MouseMove, cell(p, 61));
             // Emitting the signal reaches its listeners at once, while the application's real
             // state stays as it is.
             emit qApp->applicationStateChanged(Qt::ApplicationInactive);
         },
         std::nullopt,
         false,
         {{UWM_COLOR_DROPDOWN, kSteelBlue},
          {UWM_COLOR_CHANGED, kRed},
          {UWM_COLOR_CLOSEUP, kSteelBlue},
          {UWM_COLOR_CANCELLED, kSteelBlue}},
         kSteelBlue},
        {"More Colors by Enter, dialog OK",
         false,
         [&](CColorPalettePopup& p) {
             // With nothing hot and no transparent entry, Up goes to "More Colors...". Return then
             // runs the dialog within `act`, so the script has to be in place before `act` is
             // called.
             SendKey(&p, Qt::Key_Up);
             SendKey(&p, Qt::Key_Return);
         },
         kFromDialog,
         true,
         {{UWM_COLOR_DROPDOWN, kSteelBlue},
          {UWM_COLOR_CHANGED, kSteelBlue},
          {UWM_COLOR_CLOSEUP, kFromDialog},
          {UWM_COLOR_ACCEPTED, kFromDialog},
          {UWM_COLOR_CHANGED, kFromDialog}},
         kFromDialog},
        {"More Colors by the mouse, dialog cancelled",
         true,
         [&](CColorPalettePopup& p) {
             // Red is hot on the way, but "More Colors..." reports the starting colour again
             // before the dialog opens. The release chooses the entry although no press came
             // before it.
             SendMouse(&p, QEvent::MouseMove, cell(p, 61));
             const QPoint more = Centre(p.Layout().MoreColorsRect());
             SendMouse(&p, QEvent::MouseMove, more);
             SendMouse(&p, QEvent::MouseButtonRelease, more);
         },
         std::nullopt,
         true,
         {{UWM_COLOR_DROPDOWN, kSteelBlue},
          {UWM_COLOR_CHANGED, kRed},
          {UWM_COLOR_CHANGED, kSteelBlue},
          {UWM_COLOR_CLOSEUP, kSteelBlue},
          {UWM_COLOR_CANCELLED, kSteelBlue}},
         kSteelBlue},
    };
    for (const CEndingCase& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one picker, so the colour left by the previous case is put back. The
        // messages are cleared after that, so that nothing from the preparation is compared.
        picker->SetColor(kSteelBlue);
        picker->SetTransparentText(c.transparentEntry ? QStringLiteral("transparent") : QString());
        window.messages.clear();
        CModalScript script;
        QColor dialogStart;
        if (c.dialogRuns) {
            // Runs during `act`, while `c` and `dialogStart` are still in scope. A failing
            // ASSERT_NE here leaves just the lambda and not the test.
            script.Then([&](QDialog& dialog) {
                auto* colors = qobject_cast<QColorDialog*>(&dialog);
                ASSERT_NE(colors, nullptr);
                dialogStart = colors->currentColor();
                if (c.dialog) {
                    // COLORREF and QColor order their bytes differently, so red, green and blue
                    // are passed one by one.
                    colors->setCurrentColor(QColor(int(GetRValue(*c.dialog)),
                                                   int(GetGValue(*c.dialog)),
                                                   int(GetBValue(*c.dialog))));
                    dialog.done(IDOK);
                } else {
                    dialog.done(IDCANCEL);
                }
            });
        }
        CColorPalettePopup* popup = OpenPopup();
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(popup->isVisible());
        EXPECT_TRUE(popup->HasCapture());
        c.act(*popup);

        QList<CMessage> expected;
        for (const auto& [message, color] : c.expected) {
            expected.append(Msg(message, color));
        }
        EXPECT_EQ(window.messages, expected);
        EXPECT_EQ(picker->GetColor(), c.finalColor);
        EXPECT_FALSE(picker->IsDropped());
        EXPECT_TRUE(script.Failures().isEmpty()) << script.Failures().join('\n').toStdString();
        // Nothing pending means that the dialog the case expects really ran.
        EXPECT_EQ(script.Pending(), 0);
        if (c.dialogRuns) {
            // The dialog starts from the colour at opening, also in the mouse case, where red was
            // hot for a while.
            EXPECT_EQ(ToColorRef(dialogStart), kSteelBlue);
        }
        // An ended popup still exists at this point and has to be gone after FlushPopups. The
        // guarded pointer must be made before that, while the object is alive.
        const QPointer<CColorPalettePopup> gone(popup);
        FlushPopups();
        EXPECT_TRUE(gone.isNull());
        // A grab left behind would keep the mouse from all other widgets.
        EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    }
}

// Losing the focus gives up the capture but leaves the popup open. The next mouse move takes the
// capture back, even at (-5, -5), which is outside the popup.
TEST_F(ColorPickerTest, LosingTheFocusReleasesTheCaptureUntilTheNextMessage) {
    CColorPalettePopup* popup = OpenPopup();
    ASSERT_TRUE(popup->HasCapture());
    QFocusEvent focusOut(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(popup, &focusOut);
    EXPECT_FALSE(popup->HasCapture());
    EXPECT_TRUE(picker->IsDropped());
    SendMouse(popup, QEvent::MouseMove, QPoint(-5, -5));
    EXPECT_TRUE(popup->HasCapture());
    SendKey(popup, Qt::Key_Escape);
    EXPECT_FALSE(picker->IsDropped());
}

// The modifier decides for Down: with Alt it opens the popup, alone it does nothing. The other
// opening keys need no modifier; Enter comes with the keypad's.
TEST_F(ColorPickerTest, OpensFromTheKeyboard) {
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        bool opens;
    } keys[] = {
        {Qt::Key_Space, Qt::NoModifier, true},     {Qt::Key_Return, Qt::NoModifier, true},
        {Qt::Key_Enter, Qt::KeypadModifier, true}, {Qt::Key_Down, Qt::AltModifier, true},
        {Qt::Key_Down, Qt::NoModifier, false},     {Qt::Key_A, Qt::NoModifier, false},
    };
    for (const auto& k : keys) {
        SCOPED_TRACE(testing::Message() << std::hex << k.key << " " << k.modifiers.toInt());
        // Drops what the Escape of the previous round sent, so that the opening can be checked as
        // exactly one message.
        window.messages.clear();
        SendKey(picker, k.key, k.modifiers);
        EXPECT_EQ(picker->IsDropped(), k.opens);
        if (k.opens) {
            ASSERT_NE(picker->GetPopup(), nullptr);
            EXPECT_EQ(window.messages, QList<CMessage>{Msg(UWM_COLOR_DROPDOWN, kSteelBlue)});
            // The next key has to meet a closed picker.
            SendKey(picker->GetPopup(), Qt::Key_Escape);
        } else {
            EXPECT_TRUE(window.messages.isEmpty());
        }
        FlushPopups();
    }
}

TEST_F(ColorPickerTest, OpensBelowThePickerOrAboveItAtTheScreenBottom) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    CColorPalettePopup* popup = OpenPopup();
    const QPoint below = picker->mapToGlobal(QPoint(0, picker->height()));
    EXPECT_EQ(popup->geometry().topLeft(), below);
    SendKey(popup, Qt::Key_Escape);
    FlushPopups();

    // The picker sits at (10, 10) in the window, so its left edge is now 30 pixels from the
    // screen's right one. The popup fits neither to the right nor below.
    window.move(screen.right() - 40, screen.bottom() - 60);
    popup = OpenPopup();
    const QRect placed = popup->geometry();
    EXPECT_EQ(placed.right(), screen.right());
    // QRect::bottom() is the last row inside, so bottom + 1 equals the picker's top row when the
    // popup sits directly above it.
    EXPECT_EQ(placed.bottom() + 1, picker->mapToGlobal(QPoint(0, 0)).y());
    SendKey(popup, Qt::Key_Escape);
}

TEST_F(ColorPickerTest, SizesItselfFromTheEdgeAndScrollBarMetrics) {
    const QStyle* style = picker->style();
    const int edge = style->pixelMetric(QStyle::PM_DefaultFrameWidth);
    const int thumb = style->pixelMetric(QStyle::PM_ScrollBarExtent);
    // With an edge of 2 and a scroll bar extent of 16, a = max(10, 16) = 16: the height is 20, the
    // least width 2 * (16 + 2) = 36, and the arrow in a width of 100 is (82, 2, 98, 18).
    const int a = std::max(5 * edge, thumb);
    EXPECT_EQ(picker->height(), a + 2 * edge);
    EXPECT_EQ(picker->width(), 100);  // a child's width is kept when wide enough
    EXPECT_EQ(picker->pos(), QPoint(10, 10));
    EXPECT_EQ(picker->minimumSizeHint(), QSize(2 * (a + edge), a + 2 * edge));
    RECT arrow = picker->GetArrowRect();
    EXPECT_EQ(arrow.left, 100 - a - edge);
    EXPECT_EQ(arrow.top, edge);
    EXPECT_EQ(arrow.right, 100 - edge);
    EXPECT_EQ(arrow.bottom, picker->height() - edge);
    // The arrow hangs on the right edge: it moves along with a new width and keeps its size.
    picker->resize(160, picker->height());
    arrow = picker->GetArrowRect();
    EXPECT_EQ(arrow.left, 160 - a - edge);
    EXPECT_EQ(arrow.right, 160 - edge);
}

// In place of a template's button it takes that button's place and width,
// but its own height, and never less than two arrows' width.
TEST(ColorPickerSizing, KeepsItsRuleInTheTemplateButtonsPlace) {
    CDialog dialog(IDD_STYLE_PAGE);
    ASSERT_TRUE(dialog.Create());
    // Taken while the template's button is still in the dialog; the next steps put the picker in
    // its place.
    const QRect button = dialog.GetDlgItem(IDC_BACKGROUND_COLOR)->geometry();
    auto* picker = new CColorPicker;
    ASSERT_TRUE(dialog.ReplaceDlgItem(IDC_BACKGROUND_COLOR, picker));
    const QSize rule = picker->minimumSizeHint();
    ASSERT_NE(button.height(), rule.height());  // else the case shows nothing
    EXPECT_EQ(picker->geometry(), QRect(button.topLeft(), QSize(button.width(), rule.height())));
    const RECT arrow = picker->GetArrowRect();
    // arrow.top is the edge width, which is left free above and below the arrow.
    EXPECT_EQ(arrow.bottom - arrow.top, rule.height() - 2 * (arrow.top));
    // Too narrow and too high at once. The position is taken over, but both measures are replaced
    // by the picker's own rule.
    picker->setGeometry(QRect(button.topLeft(), QSize(4, 40)));
    EXPECT_EQ(picker->geometry(), QRect(button.topLeft(), rule));
}

// Colours outside the table are named by their value. 0x01FF0000 has red 0, green 0 and blue 0xFF
// in its low three bytes, which gives "#0000FF"; the high byte is missing from the name, but
// GetColor must still return the value whole.
TEST_F(ColorPickerTest, AccessibleNameIsTheColoursNameOrValue) {
    const struct {
        COLORREF color;
        const char* name;
    } cases[] = {
        {kSteelBlue, "Steel Blue"},         {RGB(0xFE, 0, 0xFE), "Fuchsia"},
        {RGB(0xFF, 0, 0xFF), "Magenta"},    {RGB(0x12, 0x34, 0x56), "#123456"},
        {COLOR_TRANSPARENT, "transparent"}, {0x01FF0000u, "#0000FF"},
    };
    for (const auto& c : cases) {
        picker->SetColor(c.color);
        EXPECT_EQ(picker->accessibleName(), QString::fromLatin1(c.name));
        EXPECT_EQ(picker->GetColor(), c.color);
    }
}

// A transparent colour and a disabled picker both show the button face. The high byte has no
// effect on painting, so 0x01FF0000 appears as pure blue.
TEST_F(ColorPickerTest, SwatchShowsTheColourOrTheButtonFace) {
    const COLORREF face = GetSysColor(COLOR_BTNFACE, picker->palette());
    const struct {
        COLORREF color;
        bool enabled;
        COLORREF fill;
    } cases[] = {
        {kSteelBlue, true, kSteelBlue},
        {COLOR_TRANSPARENT, true, face},
        {kSteelBlue, false, face},
        {0x01FF0000u, true, RGB(0, 0, 0xFF)},
        {0xFFFFFFFFu, true, RGB(0xFF, 0xFF, 0xFF)},
    };
    const RECT arrow = picker->GetArrowRect();
    const int a = arrow.right - arrow.left;
    const int w = picker->width();
    const int h = picker->height();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.color << " " << c.enabled);
        picker->SetColor(c.color);
        picker->setEnabled(c.enabled);
        const QImage image = Render(*picker);
        // Inset by 3, less the arrow's width on the right, one lower at the bottom.
        EXPECT_EQ(PixelAt(image, 3, 3), c.fill);
        // The swatch covers x from 3 to w - 4 - a and y from 3 to h - 3. The checks after this one
        // look one pixel past those limits.
        EXPECT_EQ(PixelAt(image, w - 4 - a, h - 3), c.fill);
        // A swatch in the face colour cannot be told from what surrounds it, so its limits are
        // tested with the other colours.
        if (c.fill != face) {
            EXPECT_NE(PixelAt(image, w - 3 - a, 3), c.fill);
            EXPECT_NE(PixelAt(image, 3, h - 2), c.fill);
            EXPECT_NE(PixelAt(image, 2, 3), c.fill);
        }
        EXPECT_EQ(PixelAt(image, 0, 0), GetSysColor(COLOR_BTNSHADOW, picker->palette()));
        EXPECT_EQ(PixelAt(image, w - 1, h - 1), GetSysColor(COLOR_BTNSHADOW, picker->palette()));
    }
}

TEST_F(ColorPickerTest, FocusRectangleLiesOnePixelInsideTheSwatch) {
    // The focus needs a window that counts as shown and active; this attribute allows that without
    // anything appearing on the screen.
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.show();
    QApplication::setActiveWindow(&window);
    picker->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(picker->hasFocus());
    QImage image = Render(*picker);
    const COLORREF dot = PixelAt(image, 4, 4);
    // Either colour is accepted, as the test does not fix which dot falls on the corner. The
    // pixels diagonally outside and inside it must keep the swatch's colour, so the line is one
    // pixel wide.
    EXPECT_TRUE(dot == RGB(255, 255, 255) || dot == RGB(0, 0, 0));
    EXPECT_EQ(PixelAt(image, 3, 3), kSteelBlue);
    EXPECT_EQ(PixelAt(image, 5, 5), kSteelBlue);
    picker->clearFocus();
    image = Render(*picker);
    // The same pixel goes back to the swatch's colour, so the dot above came from the focus.
    EXPECT_EQ(PixelAt(image, 4, 4), kSteelBlue);
}

// Pixels of `color` in the arrow's rectangle away from its edges.
int CountInside(const QImage& image, const RECT& rc, COLORREF color) {
    int count = 0;
    // Two pixels are left out on each side because the pressed frame is drawn in the shadow
    // colour, which is also the colour of the disabled arrow looked for below.
    for (int y = rc.top + 2; y < rc.bottom - 2; ++y) {
        for (int x = rc.left + 2; x < rc.right - 2; ++x) {
            count += PixelAt(image, x, y) == color;
        }
    }
    return count;
}

// A default CThemeLibrary provides no theme here, so the picker has to draw the button itself, in
// colours that follow its palette.
TEST(ColorPickerArrow, WithoutAStyleTheClassicArrowIsDrawn) {
    CRecordingWindow window;
    auto* picker = new CColorPicker(CThemeLibrary{}, &window);
    const QPalette& pal = picker->palette();
    const RECT rc = picker->GetArrowRect();
    QImage image = Render(*picker);
    // Raised: light top left, dark shadow bottom right, the arrow in button text.
    EXPECT_EQ(PixelAt(image, rc.left, rc.top), GetSysColor(COLOR_3DLIGHT, pal));
    EXPECT_EQ(PixelAt(image, rc.right - 1, rc.bottom - 1), GetSysColor(COLOR_3DDKSHADOW, pal));
    // More than three pixels tell that an arrow is there without fixing its shape.
    EXPECT_GT(CountInside(image, rc, GetSysColor(COLOR_BTNTEXT, pal)), 3);

    picker->click();  // dropped counts as pressed: a flat shadow frame
    // Has to be rendered before Escape, as the pressed look lasts while the popup is open.
    image = Render(*picker);
    EXPECT_EQ(PixelAt(image, rc.left, rc.top), GetSysColor(COLOR_BTNSHADOW, pal));
    EXPECT_EQ(PixelAt(image, rc.right - 1, rc.bottom - 1), GetSysColor(COLOR_BTNSHADOW, pal));
    SendKey(picker->GetPopup(), Qt::Key_Escape);
    FlushPopups();

    picker->setEnabled(false);  // inactive: a grey arrow
    image = Render(*picker);
    EXPECT_EQ(CountInside(image, rc, GetSysColor(COLOR_BTNTEXT, pal)), 0);
    EXPECT_GT(CountInside(image, rc, GetSysColor(COLOR_BTNSHADOW, pal)), 3);
}

TEST(ColorPickerArrow, ThemedArrowKeepsOneThemeOpenAcrossPaints) {
    struct CCalls {
        int opens = 0;
        int closes = 0;
        QStringList classes;
        QList<int> states;
        QList<QRect> rects;
    };
    // Its address serves as a handle that the drawing function can recognise. Being static, it is
    // valid for as long as a picker may hold it.
    static char token;
    // The lambdas share these counters with the test, so copies of the library still count in one
    // place, and the close can be counted while the picker is being destroyed.
    auto calls = std::make_shared<CCalls>();
    CThemeLibrary library;
    library.isAppThemed = [] { return true; };
    library.openThemeData = [calls](QWidget*, const QString& classList) {
        ++calls->opens;
        calls->classes << classList;
        return reinterpret_cast<HTHEME>(&token);
    };
    library.closeThemeData = [calls](HTHEME) {
        ++calls->closes;
        return S_OK;
    };
    library.drawThemeBackground = [calls](HTHEME theme, QPainter&, int part, int state,
                                          const RECT& rc, const RECT*) {
        EXPECT_EQ(theme, reinterpret_cast<HTHEME>(&token));
        EXPECT_EQ(part, CP_DROPDOWNBUTTON);
        calls->states << state;
        // QRect's second corner lies inside the rectangle, RECT's right and bottom outside, hence
        // the - 1.
        calls->rects << QRect(QPoint(rc.left, rc.top), QPoint(rc.right - 1, rc.bottom - 1));
        return S_OK;
    };
    {
        // This block destroys the window, and the picker with it, before the count of closes is
        // checked for the last time.
        CRecordingWindow window;
        auto* picker = new CColorPicker(library, &window);
        Render(*picker);
        Render(*picker);
        // An open popup makes the picker paint as pressed, so the third Render stands between the
        // click and Escape.
        picker->click();
        Render(*picker);
        SendKey(picker->GetPopup(), Qt::Key_Escape);
        FlushPopups();
        picker->setEnabled(false);
        Render(*picker);
        // Four paints have taken place by now; opening the theme for each would give 4 here.
        EXPECT_EQ(calls->opens, 1);
        EXPECT_EQ(calls->closes, 0);
        EXPECT_EQ(calls->classes, QStringList{QStringLiteral("COMBOBOX")});
        // One state for each Render call, in order: two normal, one dropped, one disabled.
        EXPECT_EQ(calls->states,
                  (QList<int>{CBXS_NORMAL, CBXS_NORMAL, CBXS_PRESSED, CBXS_DISABLED}));
        const RECT rc = picker->GetArrowRect();
        EXPECT_EQ(calls->rects.first(),
                  QRect(QPoint(rc.left, rc.top), QPoint(rc.right - 1, rc.bottom - 1)));
    }
    // The picker's end closes it.
    EXPECT_EQ(calls->closes, 1);
}

// The picker's colour stays transparent throughout. With the text set, the popup has an entry for
// it and chooses that; once the text is removed, the next popup treats the colour like any other
// outside the table and chooses "More Colors...".
TEST(ColorPickerTexts, TransparentTextDecidesTheTransparentEntry) {
    CRecordingWindow window;
    auto* picker = new CColorPicker(&window);
    picker->SetColor(COLOR_TRANSPARENT);
    picker->SetTransparentText(QStringLiteral("transparent"));
    picker->click();
    ASSERT_NE(picker->GetPopup(), nullptr);
    EXPECT_TRUE(picker->GetPopup()->Layout().HasTransparent());
    EXPECT_TRUE(picker->GetPopup()->Layout().HasMoreColors());
    EXPECT_EQ(picker->GetPopup()->GetChosenEntry(), kPaletteTransparent);
    SendKey(picker->GetPopup(), Qt::Key_Escape);
    FlushPopups();
    // Changed while no popup is open, so the effect is seen at the next opening.
    picker->SetTransparentText(QString());
    EXPECT_TRUE(picker->GetTransparentText().isEmpty());
    picker->click();
    ASSERT_NE(picker->GetPopup(), nullptr);
    EXPECT_FALSE(picker->GetPopup()->Layout().HasTransparent());
    EXPECT_EQ(picker->GetPopup()->GetChosenEntry(), kPaletteMoreColors);
    SendKey(picker->GetPopup(), Qt::Key_Escape);
    FlushPopups();
}

}  // namespace

TEST(PickerDataExchange, ShowsTheFieldAndReadsThePickerBack) {
    CDialog dialog(IDD_GROUP);
    ASSERT_TRUE(dialog.Create());
    auto* picker = new CColorPicker;
    ASSERT_TRUE(dialog.ReplaceDlgItem(IDC_GROUP_NAME, picker));
    COLORREF field = COLOR_TRANSPARENT;
    {
        // With false the exchange goes from the field to the picker, with true from the picker to
        // the field. The braces end one exchange before the next is made on the same dialog.
        CDataExchange load(&dialog, false);
        DDX_PickerColor(load, IDC_GROUP_NAME, field);
    }
    EXPECT_EQ(picker->GetColor(), COLOR_TRANSPARENT);
    // Differs from what the field holds, so the save below has to change the field to pass.
    picker->SetColor(RGB(0x46, 0x82, 0xB4));
    {
        CDataExchange save(&dialog, true);
        DDX_PickerColor(save, IDC_GROUP_NAME, field);
    }
    EXPECT_EQ(field, RGB(0x46, 0x82, 0xB4));
    // An id that is not a picker leaves the field alone.
    CDataExchange save(&dialog, true);
    DDX_PickerColor(save, 1, field);
    EXPECT_EQ(field, RGB(0x46, 0x82, 0xB4));
}
