/*
 * Paints the design-time preview of a menu bar, either as a row or stack of buttons or as a
 * collapsed title bar with a toggle. Draw clips to the target, creates and selects the fonts,
 * measures one line of text and puts the results in a CPreviewFrame; the target's width then
 * decides between DrawDesktop and DrawMobile. Both painters rely on the text font, text colour and
 * transparent background mode Draw has already set. Positions are summed as Coord and narrowed to
 * int when handed to the device context. Draw also leaves the button height and the drawn button
 * rectangles in the object.
 */
#include "preview/PreviewRenderer.h"

#include <algorithm>
#include <limits>

#include "core/Appearance.h"
#include "core/ButtonForm.h"
#include "core/IconTable.h"
#include "core/PagewrightExtension.h"

namespace {

// Settings come from project files and may hold any 32-bit value. The
// geometry is worked out in 64 bits and clamped when it reaches the device
// context, so extreme settings draw far outside the clip region instead of
// overflowing. Half the int range leaves the device room for its own sums.
using Coord = qint64;

int ToDevice(Coord v) {
    // The limit is 1073741823, the same on both sides of zero, so the difference between two
    // clamped coordinates still fits an int. A coordinate of 3000000000 comes back as 1073741823.
    constexpr Coord kLimit = std::numeric_limits<int>::max() / 2;
    return int(std::clamp(v, -kLimit, kLimit));
}

RECT MakeRect(Coord left, Coord top, Coord right, Coord bottom) {
    return RECT{ToDevice(left), ToDevice(top), ToDevice(right), ToDevice(bottom)};
}

// What every step of one Draw call shares.
struct CPreviewFrame {
    const CPagewrightExtension& ext;
    HDC dc;
    RECT rect;
    HFONT textFont;
    HFONT iconFont;
    Coord textHeight;    // T: height of "XYxy"
    Coord buttonHeight;  // H
    Coord equalWidth;    // E: width of a justified button
    // Refers to the object's own list, so what DrawDesktop appends outlives the frame.
    QList<RECT>& drawn;  // each button's rectangle, as it is drawn
};

// A button's rectangle, in 64 bits until it is drawn.
struct CBox {
    Coord left, top, right, bottom;
    RECT Device() const { return MakeRect(left, top, right, bottom); }
    CBox Offset(Coord dx, Coord dy) const {
        return CBox{left + dx, top + dy, right + dx, bottom + dy};
    }
};

// Pills and tabs: a rounded rectangle outlined in the border colour; tabs
// then get their lower corners squared off.
void DrawButtonShape(const CPreviewFrame& f, const CBox& button, COLORREF fill, COLORREF border) {
    HDC dc = f.dc;
    const Coord radius = f.ext.m_nBorderRadius;
    HPEN pen = dc->CreatePen(PS_INSIDEFRAME, 1, border);
    HBRUSH brush = fill == COLOR_TRANSPARENT ? dc->GetHollowBrush() : dc->CreateSolidBrush(fill);
    HPEN oldPen = dc->SelectObject(pen);
    HBRUSH oldBrush = dc->SelectObject(brush);
    // RoundRect takes the full width and height of the corner ellipse, hence twice the radius.
    dc->RoundRect(button.Device(), ToDevice(2 * radius), ToDevice(2 * radius));
    if (IsTabs(f.ext.m_nAppearance)) {
        // Squaring covers the lowest `radius` rows. With bottom 34 and radius 4, the fill takes
        // rows 30 to 32 and the border row 33. The fill spans the full width and so wipes the side
        // outlines there; the two one-pixel columns must be painted after it.
        const Coord squareTop = button.bottom - radius;
        if (fill != COLOR_TRANSPARENT) {
            dc->FillSolidRect(MakeRect(button.left, squareTop, button.right, button.bottom - 1),
                              fill);
        }
        dc->FillSolidRect(MakeRect(button.left, button.bottom - 1, button.right, button.bottom),
                          border);
        dc->FillSolidRect(MakeRect(button.left, squareTop, button.left + 1, button.bottom - 1),
                          border);
        dc->FillSolidRect(MakeRect(button.right - 1, squareTop, button.right, button.bottom - 1),
                          border);
    }
    // The old pen and brush go back first, because a GDI object must not be deleted while it is
    // selected.
    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);
    dc->DeleteObject(pen);
    dc->DeleteObject(brush);
}

void DrawDesktop(const CPreviewFrame& f) {
    const CPagewrightExtension& ext = f.ext;
    HDC dc = f.dc;
    const int appearance = ext.m_nAppearance;
    const Coord T = f.textHeight;
    const Coord H = f.buttonHeight;
    const Coord left = f.rect.left;
    const Coord top = f.rect.top;
    const Coord right = f.rect.right;

    // The default appearance builds its background in pieces: this strip left of the first button,
    // each button's own fill, then the rest of the row after the last button. An active button can
    // thus have a different or transparent fill.
    if (appearance == kDefault && ext.m_crBackground != COLOR_TRANSPARENT) {
        dc->FillSolidRect(MakeRect(left, top, left + ext.m_nCollapsePaddingLeft, top + H),
                          ext.m_crBackground);
    }
    Coord x = left + ext.m_nCollapsePaddingLeft;
    Coord y = top;

    const qsizetype count = ext.m_aButtons.size();
    for (qsizetype i = 0; i < count; ++i) {
        const CMenuItem& item = ext.m_aButtons.at(i);
        const bool last = i == count - 1;
        const bool hasCaret = IsDropdown(item);
        const bool hasIcon = !item.m_strIcon.isEmpty();
        // Measured with whatever font is selected, which must be the text font at the start of
        // every pass.
        const Coord textWidth = dc->GetTextExtent(item.m_strText).width();

        CBox button{x, y, 0, y + H};
        if (appearance == kPillsStacked) {
            button.right = right;
        } else if (IsJustified(appearance)) {
            // The last button runs to the right edge and absorbs the division's remainder. For
            // width 700, three buttons, spacing 2 and no left padding, equalWidth is 700 / 3 - 2 =
            // 231; where spacing is added the buttons span 0-231, 233-464 and 466-700.
            button.right = last ? right : x + f.equalWidth;
        } else {
            // Width follows the content. Paddings of 15 and a text of 40 give 72; a caret with
            // arrow offset 10 adds 18, and an icon with T = 16 and icon offset 5 adds 21, making
            // 111.
            button.right = x + ext.m_nPaddingLeft + textWidth + ext.m_nPaddingRight + 2;
            if (hasCaret) {
                button.right += Coord(ext.m_nArrowOffset) + 8;
            }
            if (hasIcon) {
                button.right += T + ext.m_nIconOffset;
            }
        }
        const Coord buttonWidth = button.right - button.left;
        // Appended once per button in list order, so an index here matches the index in
        // m_aButtons.
        f.drawn.append(button.Device());

        const bool active = item.m_bActive != 0;
        const COLORREF text = active ? ext.m_crTextActive : ext.m_crText;
        const COLORREF fill = active ? ext.m_crBackgroundActive : ext.m_crBackground;
        const COLORREF border = active ? ext.m_crBorderActive : ext.m_crBorder;
        dc->SetTextColor(text);

        if (appearance == kDefault) {
            if (fill != COLOR_TRANSPARENT) {
                dc->FillSolidRect(button.Device(), fill);
            }
        } else {
            DrawButtonShape(f, button, fill, border);
        }

        if (appearance == kDefault && last && ext.m_crBackground != COLOR_TRANSPARENT) {
            dc->FillSolidRect(MakeRect(button.right, y, right, y + H), ext.m_crBackground);
        }

        if (hasCaret) {
            // DrawCaret starts one column right of and two rows below the point it gets. With
            // button.right 111 and right padding 15 the point is 90 and the triangle covers
            // columns 91 to 97; with H = 34 it covers rows 15 to 18 of the button, centred on its
            // height.
            DrawCaret(dc, ToDevice(button.right - ext.m_nPaddingRight - 6),
                      ToDevice(y + (H - 8) / 2), text);
        }

        CBox textBox;
        unsigned format = DT_SINGLELINE | DT_NOPREFIX;
        if (IsJustified(appearance)) {
            textBox = button.Offset(0, ext.m_nPaddingTop);
            format |= DT_CENTER | DT_TOP;
        } else {
            // Offset moves the right edge along with the left, so the text box keeps the button's
            // width and reaches past its right edge by the left padding. Only the icon's share is
            // then taken off the left side.
            textBox = button.Offset(ext.m_nPaddingLeft, ext.m_nPaddingTop);
            if (hasIcon) {
                textBox.left += T + ext.m_nIconOffset;
            }
            format |= DT_LEFT | DT_TOP;
        }
        dc->DrawText(item.m_strText, textBox.Device(), format);

        if (hasIcon) {
            // Justified texts are centred, so the cell ends where the text
            // begins rather than after the left padding.
            const Coord cellLeft = IsJustified(appearance)
                                       ? button.left + (buttonWidth - textWidth) / 2 - T
                                       : button.left + ext.m_nPaddingLeft;
            const Coord cellTop = y + (H - T) / 2;
            // Room for the icon depends on its name alone, so a name without a glyph leaves an
            // empty cell and the text stays where it is.
            const QString glyph = GetIconGlyph(item.m_strIcon);
            if (!glyph.isEmpty()) {
                dc->SelectObject(f.iconFont);
                dc->DrawText(glyph, MakeRect(cellLeft, cellTop, cellLeft + T, cellTop + T),
                             DT_CENTER | DT_VCENTER | DT_SINGLELINE);
                // Without this the next button's text would be measured and drawn in the icon
                // font.
                dc->SelectObject(f.textFont);
            }
        }

        // Clamped as it goes, so thousands of huge buttons cannot run the
        // 64-bit pen position away either.
        if (appearance == kPillsStacked) {
            y = ToDevice(y + H + ext.m_nSpacing);
        } else {
            x += buttonWidth;
            // A stored value outside the six appearances sets its buttons
            // edge to edge, as the default appearance does.
            if (IsPills(appearance) || IsTabs(appearance)) {
                x += ext.m_nSpacing;
            }
            x = ToDevice(x);
        }
    }

    if (appearance == kDefault) {
        // Drawn after the buttons so their fills cannot cover it. The tabs' base line likewise
        // replaces the bottom row of every tab, as both lie at top + H - 1.
        dc->FrameRect(MakeRect(left, top, right, top + H), ext.m_crBorder);
    } else if (IsTabs(appearance)) {
        dc->FillSolidRect(MakeRect(left, top + H - 1, right, top + H), ext.m_crBorderActive);
    }
}

// The collapsed bar: title beside a three-bar toggle.
void DrawMobile(const CPreviewFrame& f) {
    const CPagewrightExtension& ext = f.ext;
    HDC dc = f.dc;
    const Coord H = f.buttonHeight;
    const bool iconLeft = ext.m_nMobileIconPos == 0;
    const Coord left = f.rect.left;
    const Coord top = f.rect.top;
    const Coord right = f.rect.right;

    const CBox bar{left, top, right, top + H};
    if (ext.m_crBackground != COLOR_TRANSPARENT) {
        dc->FillSolidRect(bar.Device(), ext.m_crBackground);
    }
    if (ext.m_crBackgroundActive != COLOR_TRANSPARENT) {
        dc->FrameRect(bar.Device(), ext.m_crBackgroundActive);
    }

    // The casts make the whole sum 64-bit; adding the int settings first could overflow before the
    // result is widened.
    const Coord titleShift = iconLeft ? Coord(ext.m_nCollapsePaddingRight) +
                                            2 * Coord(ext.m_nPaddingLeft) + ext.m_nBorderWidth + 24
                                      : Coord(ext.m_nBorderWidth) + ext.m_nPaddingLeft;
    dc->DrawText(ext.m_strMobileTitle, bar.Offset(titleShift, ext.m_nPaddingTop).Device(),
                 DT_SINGLELINE | DT_NOPREFIX | DT_LEFT | DT_TOP);

    const Coord barLeft =
        iconLeft
            ? left + ext.m_nCollapsePaddingLeft + ext.m_nBorderWidth + ext.m_nPaddingLeft
            : right - ext.m_nPaddingRight - ext.m_nCollapsePaddingRight - ext.m_nBorderWidth - 24;
    // Three bars 2 pixels high at a step of 6 take 2 * 6 + 2 = 14 rows. With H = 34 they start at
    // rows 10, 16 and 22.
    const Coord barTop = top + (H - 14) / 2;
    for (int i = 0; i < 3; ++i) {
        const Coord barRow = barTop + 6 * i;
        dc->FillSolidRect(MakeRect(barLeft, barRow, barLeft + 24, barRow + 2), ext.m_crText);
    }
}

}  // namespace

void CPagewrightExtension::Draw(HDC dc, const RECT* target) {
    // An early return leaves the button height and rectangles of the previous call in place.
    if (!dc || !target) {
        return;
    }
    const RECT rect = *target;

    // The region is relative to the clip box's corner, as the host's
    // device contexts expect it.
    const RECT clipBox = dc->GetClipBox();
    // With the clip box's corner at (100, 50), a target from (120, 60) to (720, 94) becomes (20,
    // 10) to (620, 44). Only the region uses these values; painting keeps the target's own
    // coordinates.
    const RECT relative =
        MakeRect(Coord(rect.left) - clipBox.left, Coord(rect.top) - clipBox.top,
                 Coord(rect.right) - clipBox.left, Coord(rect.bottom) - clipBox.top);
    HRGN region = dc->CreateRectRgn(relative.left, relative.top, relative.right, relative.bottom);
    dc->SelectClipRgn(region);

    const CFontDesc textDesc = PreviewTextFont(*this, dc->GetVerticalDpi());
    HFONT textFont = dc->CreateFontIndirect(textDesc);
    HFONT iconFont = dc->CreateFontIndirect(PreviewIconFont(textDesc.height));
    HFONT oldFont = dc->SelectObject(textFont);
    const COLORREF oldTextColor = dc->SetTextColor(m_crText);
    const int oldBkMode = dc->SetBkMode(TRANSPARENT);

    // Needs the text font selected above. A fixed sample gives every button the same height
    // whatever its caption.
    const Coord textHeight = dc->GetTextExtent(QStringLiteral("XYxy")).height();
    const Coord buttonHeight =
        Coord(m_nPaddingTop) + textHeight + m_nPaddingBottom + m_nBorderWidth;
    // The stored height may use the full int range, since it is no device coordinate; painting
    // goes on with the unclamped 64-bit value.
    m_nButtonHeight = int(std::clamp<Coord>(buttonHeight, std::numeric_limits<int>::min(),
                                            std::numeric_limits<int>::max()));

    const Coord width = Coord(rect.right) - rect.left;
    const Coord count = m_aButtons.size();
    // The test avoids dividing by zero. The 10 has no effect on the picture, because without
    // buttons the loop that reads it never runs.
    const Coord equalWidth = count > 0 ? width / count - m_nSpacing : 10;

    // Emptied on each call, so the list stays empty after a collapsed preview, which records no
    // buttons.
    m_aDrawnButtons.clear();
    const CPreviewFrame frame{*this,      dc,           rect,       textFont,       iconFont,
                              textHeight, buttonHeight, equalWidth, m_aDrawnButtons};
    // The published bar is horizontal from the breakpoint width itself.
    if (width >= m_nBreakpoint) {
        DrawDesktop(frame);
    } else {
        DrawMobile(frame);
    }

    // The fonts can be deleted only once the old font is selected again.
    dc->SelectObject(oldFont);
    dc->SetBkMode(oldBkMode);
    dc->SetTextColor(oldTextColor);
    dc->DeleteObject(textFont);
    dc->DeleteObject(iconFont);
    dc->SelectClipRgn(nullptr);
    dc->DeleteObject(region);
}
