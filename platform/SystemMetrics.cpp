/*
 * Answers Windows-style colour, size and font queries from a Qt palette, style and application
 * font. Colours come from the palette's Active group whatever state the widget is in, except grey
 * text, which is the Disabled text colour. They pass through ToColorRef, which drops alpha.
 */
#include "platform/SystemMetrics.h"

#include <QApplication>
#include <QFontInfo>
#include <QPalette>
#include <QStyle>

COLORREF ToColorRef(const QColor& color) {
    return RGB(unsigned(color.red()), unsigned(color.green()), unsigned(color.blue()));
}

COLORREF GetSysColor(int index, const QPalette& palette) {
    switch (index) {
        case COLOR_WINDOW:
            return ToColorRef(palette.color(QPalette::Active, QPalette::Base));
        case COLOR_WINDOWTEXT:
            return ToColorRef(palette.color(QPalette::Active, QPalette::Text));
        case COLOR_BTNFACE:
            return ToColorRef(palette.color(QPalette::Active, QPalette::Button));
        case COLOR_BTNSHADOW:
            return ToColorRef(palette.color(QPalette::Active, QPalette::Dark));
        case COLOR_GRAYTEXT:
            return ToColorRef(palette.color(QPalette::Disabled, QPalette::Text));
        case COLOR_BTNTEXT:
            return ToColorRef(palette.color(QPalette::Active, QPalette::ButtonText));
        case COLOR_BTNHIGHLIGHT:
            return ToColorRef(palette.color(QPalette::Active, QPalette::Light));
        case COLOR_3DDKSHADOW:
            return ToColorRef(palette.color(QPalette::Active, QPalette::Shadow));
        case COLOR_3DLIGHT:
            return ToColorRef(palette.color(QPalette::Active, QPalette::Midlight));
        default:
            return 0;
    }
}

int GetSystemMetrics(int index, const QStyle* style) {
    if (!style) {
        return 0;
    }
    switch (index) {
        case SM_CXEDGE:
        case SM_CYEDGE:
            // Qt has one frame width for both directions, so the horizontal and vertical edges are
            // equal.
            return style->pixelMetric(QStyle::PM_DefaultFrameWidth);
        case SM_CXHTHUMB:
        case SM_CYVTHUMB:
            return style->pixelMetric(QStyle::PM_ScrollBarExtent);
        default:
            return 0;
    }
}

QFont GetMessageFont() {
    // Qt looks the font up by widget class name and falls back to the application's default font
    // when none is set for that class.
    return QApplication::font("QMessageBoxLabel");
}

CFontDesc ToFontDesc(const QFont& font) {
    CFontDesc desc;
    desc.face = font.family();
    // Negative because CFontDesc takes that as character height. QFontInfo resolves the size to
    // pixels; QFont's own pixelSize() is -1 for a font set in points.
    desc.height = -QFontInfo(font).pixelSize();
    desc.weight = font.weight();
    desc.italic = font.italic();
    return desc;
}
