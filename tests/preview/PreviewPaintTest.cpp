#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "core/PagewrightExtension.h"
#include "platform/PainterDeviceContext.h"
#include "preview/PreviewRenderer.h"

namespace {

const QRgb kWhite = qRgb(0xFF, 0xFF, 0xFF);
const QRgb kPill = qRgb(0x3E, 0x7D, 0xBD);
const QRgb kBorder = qRgb(0x31, 0x64, 0x97);

QImage Paint(CPagewrightExtension& ext, int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    // A new QImage has undefined contents, so the white ground on which the checks rely must be
    // filled in first.
    image.fill(Qt::white);
    QPainter painter(&image);
    {
        // The device context works through the painter, so this scope ends it before
        // painter.end().
        CPainterDeviceContext dc(painter);
        const RECT rect{0, 0, width, height};
        ext.Draw(&dc, &rect);
    }
    painter.end();
    return image;
}

int CountColor(const QImage& image, const QRect& area, QRgb color) {
    int count = 0;
    // QRect's bottom() and right() are the last row and column inside, hence <= in both loops.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            // Exact match only: pixels blended at the smoothed edge of a glyph or corner do not
            // count.
            count += image.pixel(x, y) == color;
        }
    }
    return count;
}

TEST(PreviewPaint, DefaultObjectShowsItsPills) {
    CPagewrightExtension ext;
    const QImage image = Paint(ext, 960, 120);
    const int H = ext.m_nButtonHeight;
    // The sizes below are taken from H by subtraction, such as H - 20 rows of caption, and must
    // stay above zero.
    ASSERT_GT(H, 21);
    // Inside the first pill, clear of its corners and its text.
    EXPECT_EQ(image.pixel(3, H / 2), kPill);
    // The outline runs along the pill's left edge and top.
    EXPECT_EQ(image.pixel(0, H / 2), kBorder);
    EXPECT_EQ(image.pixel(20, 0), kBorder);
    // Rounded corner: the very corner pixel stays white.
    EXPECT_EQ(image.pixel(0, 0), kWhite);
    // The white caption is drawn on the first pill.
    EXPECT_GT(CountColor(image, QRect(15, 10, 40, H - 20), kWhite), 0);
    // Nothing below the buttons, nothing right of the last pill.
    EXPECT_EQ(CountColor(image, QRect(0, H, 960, 120 - H), kWhite), 960 * (120 - H));
    // All 260 columns from x = 700 on, over the full height: 31200 white pixels, so not a single
    // one is painted.
    EXPECT_EQ(CountColor(image, QRect(700, 0, 260, 120), kWhite), 260 * 120);
    EXPECT_GT(CountColor(image, QRect(0, 0, 700, H), kPill), 2000);
}

// One pixel narrower than the breakpoint (480): the last width that folds.
TEST(PreviewPaint, NarrowObjectShowsTheMobileBar) {
    CPagewrightExtension ext;
    const QImage image = Paint(ext, 479, 120);
    const int H = ext.m_nButtonHeight;
    // The bar spans the full width, framed in the active background.
    EXPECT_EQ(image.pixel(0, H / 2), kBorder);
    EXPECT_EQ(image.pixel(478, H / 2), kBorder);
    EXPECT_EQ(image.pixel(0, 0), kBorder);
    EXPECT_EQ(image.pixel(470, H / 2), kPill);
    // Three white toggle bars, 24 wide, at the left.
    const int top = (H - 14) / 2;
    for (int bar = 0; bar < 3; ++bar) {
        EXPECT_EQ(CountColor(image, QRect(16, top + 6 * bar, 24, 2), kWhite), 48) << bar;
        EXPECT_EQ(image.pixel(28, top + 6 * bar + 3), kPill) << bar;
    }
    // The title's white text sits after the toggle.
    EXPECT_GT(CountColor(image, QRect(55, 10, 60, H - 20), kWhite), 0);
    EXPECT_EQ(CountColor(image, QRect(0, H, 479, 120 - H), kWhite), 479 * (120 - H));
}

TEST(PreviewPaint, IconGlyphIsDrawnInItsCell) {
    CPagewrightExtension ext;
    // Set before painting, as the preview is drawn from the button's current values.
    ext.m_aButtons[0].m_strIcon = QStringLiteral("home");
    const QImage image = Paint(ext, 960, 120);
    const int H = ext.m_nButtonHeight;
    const int T = H - 21;
    // The cell is a square of H - 21 pixels, centred vertically: (H - T) / 2 is 21 / 2, so it
    // starts at row 10.
    const QRect cell(15, (H - T) / 2, T, T);
    EXPECT_GT(CountColor(image, cell, kWhite), T);
}

// The device context itself, on pixels.
TEST(PainterDeviceContext, ShapesKeepInsideTheirRectangles) {
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    {
        CPainterDeviceContext dc(painter);
        HPEN pen = dc.CreatePen(PS_INSIDEFRAME, 1, RGB(255, 0, 0));
        HPEN oldPen = dc.SelectObject(pen);
        HBRUSH oldBrush = dc.SelectObject(dc.GetHollowBrush());
        // Right and bottom of a RECT lie outside the shape, so the outline covers 10 to 29. With
        // PS_INSIDEFRAME nothing is drawn at 30, which the pixel checks below confirm.
        dc.RoundRect(RECT{10, 10, 30, 30}, 0, 0);
        EXPECT_FALSE(dc.DeleteObject(pen));  // still selected
        // The old pen has to go back in before the new one can be deleted.
        dc.SelectObject(oldPen);
        dc.SelectObject(oldBrush);
        EXPECT_TRUE(dc.DeleteObject(pen));
        // 5 x 3 = 15 pixels, the number of blue ones counted below.
        dc.FillSolidRect(RECT{0, 0, 5, 3}, RGB(0, 0, 255));
        dc.SetPixel(39, 39, RGB(0, 255, 0));
    }
    painter.end();
    const QRgb red = qRgb(255, 0, 0);
    EXPECT_EQ(image.pixel(10, 10), red);
    EXPECT_EQ(image.pixel(29, 29), red);
    EXPECT_EQ(image.pixel(29, 20), red);
    EXPECT_EQ(image.pixel(30, 20), kWhite);
    EXPECT_EQ(image.pixel(20, 30), kWhite);
    EXPECT_EQ(image.pixel(20, 20), kWhite);  // hollow
    EXPECT_EQ(CountColor(image, QRect(0, 0, 40, 40), qRgb(0, 0, 255)), 15);
    EXPECT_EQ(image.pixel(39, 39), qRgb(0, 255, 0));
}

TEST(PainterDeviceContext, ClipRegionConfinesAndIsRemoved) {
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    {
        CPainterDeviceContext dc(painter);
        const RECT box = dc.GetClipBox();
        EXPECT_EQ(box.right - box.left, 40);
        HRGN region = dc.CreateRectRgn(0, 0, 10, 10);
        dc.SelectClipRgn(region);
        // The clip stays in force after its region is deleted, as the next check shows, so the
        // caller may free the region at once.
        EXPECT_TRUE(dc.DeleteObject(region));
        EXPECT_EQ(dc.GetClipBox().right, 10);
        // Asks for 40 x 20 pixels, but the clip lets through 10 x 10, so 100 turn black.
        dc.FillSolidRect(RECT{0, 0, 40, 20}, RGB(0, 0, 0));
        // A null region lifts the clip, and the one-row fill that follows reaches all 40 columns.
        dc.SelectClipRgn(nullptr);
        dc.FillSolidRect(RECT{0, 30, 40, 31}, RGB(0, 0, 0));
    }
    painter.end();
    const QRgb black = qRgb(0, 0, 0);
    EXPECT_EQ(CountColor(image, QRect(0, 0, 40, 20), black), 100);
    EXPECT_EQ(CountColor(image, QRect(0, 30, 40, 1), black), 40);
}

}  // namespace
