/*
 * Draws the device-context operations through a borrowed QPainter. Handles are plain objects made
 * by the Create methods; selecting a font changes the painter at once, while pens and brushes are
 * only noted in m_objects and turned into Qt objects when RoundRect draws. Text colour is likewise
 * held until DrawText. Rectangles exclude their right and bottom edges, and the helpers at the top
 * convert them to Qt's form. Since the constructor saves the painter and the destructor restores
 * it, the painter must outlive this context, and other saves made on it meanwhile must be
 * balanced.
 */
#include "platform/PainterDeviceContext.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPaintDevice>
#include <QRegion>

#include "platform/QtTextMeasurer.h"

namespace {

// A font that keeps its QFont, so selecting it costs no font lookup.
class CPainterFont : public CGdiFont {
public:
    QFont m_font;
};

// Inverted rectangles count as empty too, so the drawing methods skip them instead of passing
// negative sizes to Qt.
bool IsEmpty(const RECT& rc) {
    return rc.right <= rc.left || rc.bottom <= rc.top;
}

// Works from width and height because QRect::right() is inclusive: {10, 20, 15, 22} becomes 5 by 2
// pixels at (10, 20), whose right() is 14.
QRect ToQRect(const RECT& rc) {
    return QRect(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
}

}  // namespace

QColor ToQColor(COLORREF color) {
    return QColor(int(GetRValue(color)), int(GetGValue(color)), int(GetBValue(color)));
}

// The quality is applied after ToQFont, so it has the last word on the style strategy; qualities
// not listed keep whatever ToQFont chose.
QFont CPainterDeviceContext::ToPainterFont(const CFontDesc& font) {
    QFont qfont = ToQFont(font);
    switch (font.quality) {
        case NONANTIALIASED_QUALITY:
            qfont.setStyleStrategy(QFont::NoAntialias);
            break;
        case ANTIALIASED_QUALITY:
        case CLEARTYPE_QUALITY:
        case CLEARTYPE_NATURAL_QUALITY:
            qfont.setStyleStrategy(QFont::PreferAntialias);
            break;
        default:
            break;
    }
    return qfont;
}

namespace {

// The painter's own font, as the stock font.
std::unique_ptr<CGdiFont> StockFontOf(const QPainter& painter) {
    auto font = std::make_unique<CPainterFont>();
    font->m_font = painter.font();
    font->m_desc.face = font->m_font.family();
    // The resolved size is stored negative, which ToQFont reads as an em size: a font of 13 pixels
    // gives -13 and converts back to 13 pixels, without the cell-height scaling.
    font->m_desc.height = -QFontInfo(font->m_font).pixelSize();
    return font;
}

}  // namespace

// The stock font is read from the painter before any state changes. Opaque background mode is set
// to agree with the initial m_nBkMode.
CPainterDeviceContext::CPainterDeviceContext(QPainter& painter)
    : m_painter(painter), m_objects(StockFontOf(painter)) {
    m_painter.save();
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setBackground(QColor(Qt::white));
    m_painter.setBackgroundMode(Qt::OpaqueMode);
}

CPainterDeviceContext::~CPainterDeviceContext() {
    m_painter.restore();
}

RECT CPainterDeviceContext::GetClipBox() {
    const QPaintDevice* device = m_painter.device();
    // Maps the device area back to logical units: on a 100 by 50 device with the origin moved to
    // (10, 5), the box starts at (-10, -5) and ends at (90, 45).
    QRect box = m_painter.combinedTransform().inverted().mapRect(
        QRect(0, 0, device->width(), device->height()));
    if (m_painter.hasClipping()) {
        // Rounds a fractional clip outwards, so partly covered pixels stay in the box. Without any
        // overlap the result is an empty rectangle.
        box &= m_painter.clipBoundingRect().toAlignedRect();
    }
    // Adds the width and height because QRect's own right() and bottom() fall one pixel short of
    // the exclusive edges.
    return RECT{box.left(), box.top(), box.left() + box.width(), box.top() + box.height()};
}

HRGN CPainterDeviceContext::CreateRectRgn(int left, int top, int right, int bottom) {
    auto* region = new CGdiRegion;
    region->m_rc = RECT{left, top, right, bottom};
    return region;
}

void CPainterDeviceContext::SelectClipRgn(HRGN region) {
    if (!region) {
        m_painter.setClipping(false);
        return;
    }
    // The region is in device pixels; QPainter wants logical units.
    const QRegion device = IsEmpty(region->m_rc) ? QRegion() : QRegion(ToQRect(region->m_rc));
    // An empty rectangle gives an empty region and clipping stays on, whereas a null handle above
    // switches clipping off.
    m_painter.setClipRegion(m_painter.combinedTransform().inverted().map(device));
}

HFONT CPainterDeviceContext::CreateFontIndirect(const CFontDesc& font) {
    auto* object = new CPainterFont;
    object->m_desc = font;
    object->m_font = ToPainterFont(font);
    return object;
}

HPEN CPainterDeviceContext::CreatePen(int style, int width, COLORREF color) {
    auto* pen = new CGdiPen;
    pen->m_nStyle = style;
    pen->m_nWidth = width;
    pen->m_crColor = color;
    return pen;
}

HBRUSH CPainterDeviceContext::CreateSolidBrush(COLORREF color) {
    auto* brush = new CGdiBrush;
    brush->m_crColor = color;
    return brush;
}

HBRUSH CPainterDeviceContext::GetHollowBrush() {
    return m_objects.HollowBrush();
}

HFONT CPainterDeviceContext::SelectObject(HFONT font) {
    const HFONT previous = m_objects.Select(font);
    // With a null handle the painter keeps the font it has.
    if (!font) {
        return previous;
    }
    // Fonts this context did not create have no QFont of their own.
    if (const auto* own = dynamic_cast<const CPainterFont*>(font)) {
        m_painter.setFont(own->m_font);
    } else {
        m_painter.setFont(ToPainterFont(font->m_desc));
    }
    return previous;
}

// The painter's pen is left alone here: RoundRect builds it from the selected pen, and DrawText
// sets its own for the text colour.
HPEN CPainterDeviceContext::SelectObject(HPEN pen) {
    return m_objects.Select(pen);
}

HBRUSH CPainterDeviceContext::SelectObject(HBRUSH brush) {
    return m_objects.Select(brush);
}

// True does not always mean memory was freed: stock objects report success and stay alive. After
// kDestroy the handle is dangling.
bool CPainterDeviceContext::DeleteObject(CGdiObject* object) {
    switch (m_objects.Deletion(object)) {
        case CGdiSelection::EDeletion::kRefused:
            return false;
        case CGdiSelection::EDeletion::kStock:
            return true;
        case CGdiSelection::EDeletion::kDestroy:
            delete object;
            return true;
    }
    return false;
}

COLORREF CPainterDeviceContext::SetTextColor(COLORREF color) {
    const COLORREF previous = m_crText;
    m_crText = color;
    return previous;
}

int CPainterDeviceContext::SetBkMode(int mode) {
    const int previous = m_nBkMode;
    m_nBkMode = mode;
    // Any mode other than TRANSPARENT paints as opaque, though the value is stored and later
    // returned unchanged.
    m_painter.setBackgroundMode(mode == TRANSPARENT ? Qt::TransparentMode : Qt::OpaqueMode);
    return previous;
}

QSize CPainterDeviceContext::GetTextExtent(const QString& text) {
    const QFontMetrics metrics = m_painter.fontMetrics();
    return QSize(metrics.horizontalAdvance(text), metrics.height());
}

// Translates the format bits into Qt flags. DT_CENTER wins over DT_RIGHT, and DT_VCENTER wins over
// DT_BOTTOM. For example, DT_CENTER | DT_VCENTER without DT_SINGLELINE ends up centred
// horizontally but at the top.
void CPainterDeviceContext::DrawText(const QString& text, const RECT& rect, unsigned format) {
    int flags = 0;
    if (format & DT_CENTER) {
        flags |= Qt::AlignHCenter;
    } else if (format & DT_RIGHT) {
        flags |= Qt::AlignRight;
    } else {
        flags |= Qt::AlignLeft;
    }
    // GDI places a line vertically only in single-line mode.
    if ((format & DT_SINGLELINE) && (format & DT_VCENTER)) {
        flags |= Qt::AlignVCenter;
    } else if ((format & DT_SINGLELINE) && (format & DT_BOTTOM)) {
        flags |= Qt::AlignBottom;
    } else {
        flags |= Qt::AlignTop;
    }
    if (format & DT_SINGLELINE) {
        flags |= Qt::TextSingleLine;
    }
    if (format & DT_NOCLIP) {
        flags |= Qt::TextDontClip;
    }
    if (!(format & DT_NOPREFIX)) {
        flags |= Qt::TextShowMnemonic;
    }
    // Set on each call, because RoundRect leaves its outline pen in the painter.
    m_painter.setPen(ToQColor(m_crText));
    m_painter.drawText(ToQRect(rect), flags, text);
}

void CPainterDeviceContext::FillSolidRect(const RECT& rect, COLORREF color) {
    if (!IsEmpty(rect)) {
        m_painter.fillRect(ToQRect(rect), ToQColor(color));
    }
}

// Four one-pixel strips inside the rectangle: {0, 0, 4, 3} fills rows 0 and 2 and columns 0 and 3.
// The selected pen and brush play no part.
void CPainterDeviceContext::FrameRect(const RECT& rect, COLORREF color) {
    if (IsEmpty(rect)) {
        return;
    }
    const QColor qcolor = ToQColor(color);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    m_painter.fillRect(QRect(rect.left, rect.top, width, 1), qcolor);
    m_painter.fillRect(QRect(rect.left, rect.bottom - 1, width, 1), qcolor);
    m_painter.fillRect(QRect(rect.left, rect.top, 1, height), qcolor);
    m_painter.fillRect(QRect(rect.right - 1, rect.top, 1, height), qcolor);
}

void CPainterDeviceContext::SetPixel(int x, int y, COLORREF color) {
    m_painter.fillRect(QRect(x, y, 1, 1), ToQColor(color));
}

void CPainterDeviceContext::RoundRect(const RECT& rect, int ellipseWidth, int ellipseHeight) {
    if (IsEmpty(rect)) {
        return;
    }
    // Widths of 0 or less become 1; Qt would treat a width of 0 as a cosmetic pen that ignores
    // scaling.
    const int penWidth = std::max(1, m_objects.Pen()->m_nWidth);
    QPen pen(ToQColor(m_objects.Pen()->m_crColor), penWidth);
    // Keeps the corners of thick outlines square; Qt's default bevel join would cut them off.
    pen.setJoinStyle(Qt::MiterJoin);
    m_painter.setPen(pen);
    m_painter.setBrush(m_objects.Brush()->m_bHollow
                           ? QBrush(Qt::NoBrush)
                           : QBrush(ToQColor(m_objects.Brush()->m_crColor)));
    // Stroke centred half a pen inside the edges, so every pixel of the
    // outline lies within the rectangle as GDI draws it.
    const double inset = m_objects.Pen()->m_nStyle == PS_INSIDEFRAME ? penWidth / 2.0 : 0.5;
    const QRectF shape = QRectF(ToQRect(rect)).adjusted(inset, inset, -inset, -inset);
    // The ellipse sizes are diameters. With 8 and an inset of 0.5 the path's radius is 3.5, so a
    // one-pixel stroke has an outer radius of 4.
    const double rx = std::max(0.0, ellipseWidth / 2.0 - inset);
    const double ry = std::max(0.0, ellipseHeight / 2.0 - inset);
    if (rx <= 0.0 || ry <= 0.0) {
        m_painter.drawRect(shape);
    } else {
        m_painter.drawRoundedRect(shape, rx, ry);
    }
}

int CPainterDeviceContext::GetVerticalDpi() {
    return m_painter.device()->logicalDpiY();
}
