#include "preview/PreviewRenderer.h"

#include "controls/IconTable.h"
#include "core/Appearance.h"
#include "core/PagewrightExtension.h"

namespace {

RECT Offset(RECT rc, int dx, int dy) {
    rc.left += dx;
    rc.right += dx;
    rc.top += dy;
    rc.bottom += dy;
    return rc;
}

// What every step of one Draw call shares.
struct CPreviewFrame {
    const CPagewrightExtension& ext;
    HDC dc;
    RECT rect;
    HFONT textFont;
    HFONT iconFont;
    int textHeight;    // T: height of "XYxy"
    int buttonHeight;  // H
    int equalWidth;    // E: width of a justified button
};

// Pills and tabs: a rounded rectangle outlined in the border colour; tabs
// then get their lower corners squared off.
void DrawButtonShape(const CPreviewFrame& f, const RECT& button, COLORREF fill, COLORREF border) {
    HDC dc = f.dc;
    const int radius = f.ext.m_nBorderRadius;
    HPEN pen = dc->CreatePen(PS_INSIDEFRAME, 1, border);
    HBRUSH brush = fill == COLOR_TRANSPARENT ? dc->GetHollowBrush() : dc->CreateSolidBrush(fill);
    HPEN oldPen = dc->SelectObject(pen);
    HBRUSH oldBrush = dc->SelectObject(brush);
    dc->RoundRect(button, 2 * radius, 2 * radius);
    if (IsTabs(f.ext.m_nAppearance)) {
        const int squareTop = button.bottom - radius;
        if (fill != COLOR_TRANSPARENT) {
            dc->FillSolidRect(RECT{button.left, squareTop, button.right, button.bottom - 1}, fill);
        }
        dc->FillSolidRect(RECT{button.left, button.bottom - 1, button.right, button.bottom},
                          border);
        dc->FillSolidRect(RECT{button.left, squareTop, button.left + 1, button.bottom - 1}, border);
        dc->FillSolidRect(RECT{button.right - 1, squareTop, button.right, button.bottom - 1},
                          border);
    }
    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);
    dc->DeleteObject(pen);
    dc->DeleteObject(brush);
}

void DrawDesktop(const CPreviewFrame& f) {
    const CPagewrightExtension& ext = f.ext;
    HDC dc = f.dc;
    const int appearance = ext.m_nAppearance;
    const int T = f.textHeight;
    const int H = f.buttonHeight;

    if (appearance == kDefault && ext.m_crBackground != COLOR_TRANSPARENT) {
        dc->FillSolidRect(
            RECT{f.rect.left, f.rect.top, f.rect.left + ext.m_nCollapsePaddingLeft, f.rect.top + H},
            ext.m_crBackground);
    }
    int x = f.rect.left + ext.m_nCollapsePaddingLeft;
    int y = f.rect.top;

    const qsizetype count = ext.m_aButtons.size();
    for (qsizetype i = 0; i < count; ++i) {
        const CMenuItem& item = ext.m_aButtons.at(i);
        const bool last = i == count - 1;
        const bool hasCaret = item.m_aItems.size() > 1;
        const bool hasIcon = !item.m_strIcon.isEmpty();
        const int textWidth = dc->GetTextExtent(item.m_strText).width();

        RECT button{x, y, 0, y + H};
        if (appearance == kPillsStacked) {
            button.right = f.rect.right;
        } else if (IsJustified(appearance)) {
            button.right = last ? f.rect.right : x + f.equalWidth;
        } else {
            button.right = x + ext.m_nPaddingLeft + textWidth + ext.m_nPaddingRight + 2;
            if (hasCaret) {
                button.right += ext.m_nArrowOffset + 8;
            }
            if (hasIcon) {
                button.right += T + ext.m_nIconOffset;
            }
        }
        const int buttonWidth = button.right - button.left;

        const bool active = item.m_bActive != 0;
        const COLORREF text = active ? ext.m_crTextActive : ext.m_crText;
        const COLORREF fill = active ? ext.m_crBackgroundActive : ext.m_crBackground;
        const COLORREF border = active ? ext.m_crBorderActive : ext.m_crBorder;
        dc->SetTextColor(text);

        if (appearance == kDefault) {
            if (fill != COLOR_TRANSPARENT) {
                dc->FillSolidRect(button, fill);
            }
        } else {
            DrawButtonShape(f, button, fill, border);
        }

        if (appearance == kDefault && last && ext.m_crBackground != COLOR_TRANSPARENT) {
            dc->FillSolidRect(RECT{button.right, y, f.rect.right, y + H}, ext.m_crBackground);
        }

        if (hasCaret) {
            DrawCaret(dc, button.right - ext.m_nPaddingRight - 6, y + (H - 8) / 2, text);
        }

        RECT textRect;
        unsigned format = DT_SINGLELINE | DT_NOPREFIX;
        if (IsJustified(appearance)) {
            textRect = Offset(button, 0, ext.m_nPaddingTop);
            format |= DT_CENTER | DT_TOP;
        } else {
            textRect = Offset(button, ext.m_nPaddingLeft, ext.m_nPaddingTop);
            if (hasIcon) {
                textRect.left += T + ext.m_nIconOffset;
            }
            format |= DT_LEFT | DT_TOP;
        }
        dc->DrawText(item.m_strText, textRect, format);

        if (hasIcon) {
            // Justified texts are centred, so the cell ends where the text
            // begins rather than after the left padding.
            const int cellLeft = IsJustified(appearance)
                                     ? button.left + (buttonWidth - textWidth) / 2 - T
                                     : button.left + ext.m_nPaddingLeft;
            const int cellTop = y + (H - T) / 2;
            const QString glyph = GetIconGlyph(item.m_strIcon);
            if (!glyph.isEmpty()) {
                dc->SelectObject(f.iconFont);
                dc->DrawText(glyph, RECT{cellLeft, cellTop, cellLeft + T, cellTop + T},
                             DT_CENTER | DT_VCENTER | DT_SINGLELINE);
                dc->SelectObject(f.textFont);
            }
        }

        if (appearance == kPillsStacked) {
            y += H + ext.m_nSpacing;
        } else {
            x += buttonWidth;
            if (appearance != kDefault) {
                x += ext.m_nSpacing;
            }
        }
    }

    if (appearance == kDefault) {
        dc->FrameRect(RECT{f.rect.left, f.rect.top, f.rect.right, f.rect.top + H}, ext.m_crBorder);
    } else if (IsTabs(appearance)) {
        dc->FillSolidRect(RECT{f.rect.left, f.rect.top + H - 1, f.rect.right, f.rect.top + H},
                          ext.m_crBorderActive);
    }
}

// The collapsed bar: title beside a three-bar toggle.
void DrawMobile(const CPreviewFrame& f) {
    const CPagewrightExtension& ext = f.ext;
    HDC dc = f.dc;
    const int H = f.buttonHeight;
    const bool iconLeft = ext.m_nMobileIconPos == 0;

    const RECT bar{f.rect.left, f.rect.top, f.rect.right, f.rect.top + H};
    if (ext.m_crBackground != COLOR_TRANSPARENT) {
        dc->FillSolidRect(bar, ext.m_crBackground);
    }
    if (ext.m_crBackgroundActive != COLOR_TRANSPARENT) {
        dc->FrameRect(bar, ext.m_crBackgroundActive);
    }

    const int titleShift =
        iconLeft ? ext.m_nCollapsePaddingRight + 2 * ext.m_nPaddingLeft + ext.m_nBorderWidth + 24
                 : ext.m_nBorderWidth + ext.m_nPaddingLeft;
    dc->DrawText(ext.m_strMobileTitle, Offset(bar, titleShift, ext.m_nPaddingTop),
                 DT_SINGLELINE | DT_NOPREFIX | DT_LEFT | DT_TOP);

    const int barLeft = iconLeft ? f.rect.left + ext.m_nCollapsePaddingLeft + ext.m_nBorderWidth +
                                       ext.m_nPaddingLeft
                                 : f.rect.right - ext.m_nPaddingRight -
                                       ext.m_nCollapsePaddingRight - ext.m_nBorderWidth - 24;
    const int barTop = f.rect.top + (H - 14) / 2;
    for (int i = 0; i < 3; ++i) {
        const int top = barTop + 6 * i;
        dc->FillSolidRect(RECT{barLeft, top, barLeft + 24, top + 2}, ext.m_crText);
    }
}

}  // namespace

void CPagewrightExtension::Draw(HDC dc, const RECT* target) {
    if (!dc || !target) {
        return;
    }
    const RECT rect = *target;

    // The region is relative to the clip box's corner, as the host's
    // device contexts expect it.
    const RECT clipBox = dc->GetClipBox();
    HRGN region = dc->CreateRectRgn(rect.left - clipBox.left, rect.top - clipBox.top,
                                    rect.right - clipBox.left, rect.bottom - clipBox.top);
    dc->SelectClipRgn(region);

    const CFontDesc textDesc = PreviewTextFont(*this, dc->GetVerticalDpi());
    HFONT textFont = dc->CreateFontIndirect(textDesc);
    HFONT iconFont = dc->CreateFontIndirect(PreviewIconFont(textDesc.height));
    HFONT oldFont = dc->SelectObject(textFont);
    const COLORREF oldTextColor = dc->SetTextColor(m_crText);
    const int oldBkMode = dc->SetBkMode(TRANSPARENT);

    const int textHeight = dc->GetTextExtent(QStringLiteral("XYxy")).height();
    const int buttonHeight = m_nPaddingTop + textHeight + m_nPaddingBottom + m_nBorderWidth;
    m_nButtonHeight = buttonHeight;

    const int width = rect.right - rect.left;
    const int count = int(m_aButtons.size());
    const int equalWidth = count > 0 ? width / count - m_nSpacing : 10;

    const CPreviewFrame frame{*this,    dc,         rect,         textFont,
                              iconFont, textHeight, buttonHeight, equalWidth};
    if (width > m_nBreakpoint) {
        DrawDesktop(frame);
    } else {
        DrawMobile(frame);
    }

    dc->SelectObject(oldFont);
    dc->SetBkMode(oldBkMode);
    dc->SetTextColor(oldTextColor);
    dc->DeleteObject(textFont);
    dc->DeleteObject(iconFont);
    dc->SelectClipRgn(nullptr);
    dc->DeleteObject(region);
}
