/*
 * Stands in for a drawing surface by logging each operation instead of painting. Every entry pairs
 * the call's arguments with a snapshot of the drawing state, taken by Record. Text colour,
 * background mode and clip live directly in m_state, while font, pen and brush are copied into it
 * from the current selection by Refresh. Methods that change state do so before recording, so
 * their own entry already shows the new state. Created objects are owned through m_live until
 * DeleteObject or the destructor frees them.
 */
#include "platform/RecordingDeviceContext.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>

namespace {

std::unique_ptr<CGdiFont> SystemFont() {
    auto font = std::make_unique<CGdiFont>();
    font->m_desc.face = QStringLiteral("System");
    font->m_desc.height = 16;
    font->m_desc.weight = 700;
    return font;
}

}  // namespace

CRecordingDeviceContext::CRecordingDeviceContext(RECT surface, int dpi)
    : m_rcSurface(surface), m_nDpi(dpi), m_objects(SystemFont()) {
    // Gives m_state the stock font, pen and brush before the first call is recorded.
    Refresh();
}

// Frees whatever was never deleted, so no handle from this context may be used afterwards.
CRecordingDeviceContext::~CRecordingDeviceContext() {
    for (CGdiObject* object : m_live) {
        delete object;
    }
}

std::vector<CDCCall> CRecordingDeviceContext::CallsOf(EDCOp op) const {
    std::vector<CDCCall> result;
    std::copy_if(m_calls.begin(), m_calls.end(), std::back_inserter(result),
                 [op](const CDCCall& call) { return call.m_op == op; });
    return result;
}

// Copies values rather than handles, so log entries remain meaningful after the objects are
// deleted.
void CRecordingDeviceContext::Refresh() {
    m_state.m_font = m_objects.Font()->m_desc;
    m_state.m_nPenStyle = m_objects.Pen()->m_nStyle;
    m_state.m_nPenWidth = m_objects.Pen()->m_nWidth;
    m_state.m_crPen = m_objects.Pen()->m_crColor;
    m_state.m_bHollowBrush = m_objects.Brush()->m_bHollow;
    m_state.m_crBrush = m_objects.Brush()->m_crColor;
}

// The caller fills in the operation's own fields through the returned reference, and should do so
// before anything else is recorded. Which fields carry the arguments depends on the operation.
CDCCall& CRecordingDeviceContext::Record(EDCOp op) {
    Refresh();
    CDCCall& call = m_calls.emplace_back();
    call.m_op = op;
    call.m_state = m_state;
    return call;
}

RECT CRecordingDeviceContext::GetClipBox() {
    RECT box = m_rcSurface;
    // The flag tells an empty clip from no clip at all. With surface {0, 0, 100, 50} and clip {80,
    // -10, 120, 20} the box is {80, 0, 100, 20}; without overlap it is all zeros.
    if (m_state.m_bClipped) {
        box.left = std::max(box.left, m_state.m_rcClip.left);
        box.top = std::max(box.top, m_state.m_rcClip.top);
        box.right = std::min(box.right, m_state.m_rcClip.right);
        box.bottom = std::min(box.bottom, m_state.m_rcClip.bottom);
        if (box.right <= box.left || box.bottom <= box.top) {
            box = RECT{};
        }
    }
    Record(EDCOp::GetClipBox).m_rc = box;
    return box;
}

HRGN CRecordingDeviceContext::CreateRectRgn(int left, int top, int right, int bottom) {
    auto* region = new CGdiRegion;
    region->m_rc = RECT{left, top, right, bottom};
    // Registration makes the object deletable through DeleteObject and leaves the destructor to
    // clean up otherwise.
    m_live.insert(region);
    Record(EDCOp::CreateRectRgn).m_rc = region->m_rc;
    return region;
}

void CRecordingDeviceContext::SelectClipRgn(HRGN region) {
    m_state.m_bClipped = region != nullptr;
    // The rectangle is copied, so deleting the region afterwards does not disturb the clip.
    m_state.m_rcClip = region ? region->m_rc : RECT{};
    CDCCall& call = Record(EDCOp::SelectClipRgn);
    call.m_rc = m_state.m_rcClip;
    // Distinguishes removing the clip from selecting a region of all zeros, since both log the
    // same rectangle.
    call.m_bNullRegion = region == nullptr;
}

HFONT CRecordingDeviceContext::CreateFontIndirect(const CFontDesc& font) {
    auto* object = new CGdiFont;
    object->m_desc = font;
    m_live.insert(object);
    Record(EDCOp::CreateFontIndirect).m_font = font;
    return object;
}

HPEN CRecordingDeviceContext::CreatePen(int style, int width, COLORREF color) {
    auto* pen = new CGdiPen;
    pen->m_nStyle = style;
    pen->m_nWidth = width;
    pen->m_crColor = color;
    m_live.insert(pen);
    CDCCall& call = Record(EDCOp::CreatePen);
    // The general number fields are reused here: m_nX is the style and m_nY the width.
    call.m_nX = style;
    call.m_nY = width;
    call.m_cr = color;
    return pen;
}

HBRUSH CRecordingDeviceContext::CreateSolidBrush(COLORREF color) {
    auto* brush = new CGdiBrush;
    brush->m_crColor = color;
    m_live.insert(brush);
    Record(EDCOp::CreateSolidBrush).m_cr = color;
    return brush;
}

HBRUSH CRecordingDeviceContext::GetHollowBrush() {
    Record(EDCOp::GetHollowBrush);
    // The hollow brush belongs to m_objects and never enters m_live, so the destructor does not
    // delete it.
    return m_objects.HollowBrush();
}

HFONT CRecordingDeviceContext::SelectObject(HFONT font) {
    const HFONT previous = m_objects.Select(font);
    // The entry's state describes the font now selected, not the previous one; a false result
    // marks a null handle.
    Record(EDCOp::SelectFont).m_bResult = font != nullptr;
    return previous;
}

HPEN CRecordingDeviceContext::SelectObject(HPEN pen) {
    const HPEN previous = m_objects.Select(pen);
    Record(EDCOp::SelectPen).m_bResult = pen != nullptr;
    return previous;
}

HBRUSH CRecordingDeviceContext::SelectObject(HBRUSH brush) {
    const HBRUSH previous = m_objects.Select(brush);
    Record(EDCOp::SelectBrush).m_bResult = brush != nullptr;
    return previous;
}

// Logs every attempt, successful or not, and counts the failures in m_nFailedDeletes. Stock
// objects succeed without being freed.
bool CRecordingDeviceContext::DeleteObject(CGdiObject* object) {
    bool result = false;
    switch (m_objects.Deletion(object)) {
        case CGdiSelection::EDeletion::kRefused:
            break;
        case CGdiSelection::EDeletion::kStock:
            result = true;
            break;
        case CGdiSelection::EDeletion::kDestroy:
            // Only what this context created and still owns.
            result = m_live.erase(object) == 1;
            // A handle missing from m_live, such as one made by another context, is not freed and
            // counts as a failure.
            if (result) {
                delete object;
            }
            break;
    }
    if (!result) {
        ++m_nFailedDeletes;
    }
    Record(EDCOp::DeleteObject).m_bResult = result;
    return result;
}

COLORREF CRecordingDeviceContext::SetTextColor(COLORREF color) {
    const COLORREF previous = m_state.m_crText;
    m_state.m_crText = color;
    Record(EDCOp::SetTextColor).m_cr = color;
    return previous;
}

int CRecordingDeviceContext::SetBkMode(int mode) {
    const int previous = m_state.m_nBkMode;
    m_state.m_nBkMode = mode;
    Record(EDCOp::SetBkMode).m_nX = mode;
    return previous;
}

// Uses half the font height per character, so results do not depend on installed fonts: 5
// characters at height -16 measure 40 by 16, and 3 at height 13 measure 19 by 13, rounded down. A
// height of INT_MIN is clamped to INT_MAX.
QSize CRecordingDeviceContext::GetTextExtent(const QString& text) {
    // As the stand-in measurer: in 64 bits and clamped, for any font size.
    const std::int64_t height =
        std::min<std::int64_t>(std::llabs(m_objects.Font()->m_desc.height), INT_MAX);
    const std::int64_t width = std::min<std::int64_t>(text.size() * height / 2, INT_MAX);
    const QSize extent{int(width), int(height)};
    CDCCall& call = Record(EDCOp::GetTextExtent);
    call.m_strText = text;
    call.m_nX = extent.width();
    call.m_nY = extent.height();
    return extent;
}

// The rectangle and format are logged as given, with no clipping or layout. The text colour is
// copied to m_cr, where other drawing entries keep their colour.
void CRecordingDeviceContext::DrawText(const QString& text, const RECT& rect, unsigned format) {
    CDCCall& call = Record(EDCOp::DrawText);
    call.m_strText = text;
    call.m_rc = rect;
    call.m_nFormat = format;
    call.m_cr = m_state.m_crText;
}

// Empty rectangles are logged too, so the log shows what was asked for rather than what would be
// visible.
void CRecordingDeviceContext::FillSolidRect(const RECT& rect, COLORREF color) {
    CDCCall& call = Record(EDCOp::FillSolidRect);
    call.m_rc = rect;
    call.m_cr = color;
}

void CRecordingDeviceContext::FrameRect(const RECT& rect, COLORREF color) {
    CDCCall& call = Record(EDCOp::FrameRect);
    call.m_rc = rect;
    call.m_cr = color;
}

void CRecordingDeviceContext::SetPixel(int x, int y, COLORREF color) {
    CDCCall& call = Record(EDCOp::SetPixel);
    call.m_nX = x;
    call.m_nY = y;
    call.m_cr = color;
}

// The ellipse sizes go into m_nX and m_nY; the outline and fill are found in the entry's pen and
// brush state.
void CRecordingDeviceContext::RoundRect(const RECT& rect, int ellipseWidth, int ellipseHeight) {
    CDCCall& call = Record(EDCOp::RoundRect);
    call.m_rc = rect;
    call.m_nX = ellipseWidth;
    call.m_nY = ellipseHeight;
}

int CRecordingDeviceContext::GetVerticalDpi() {
    // The query is logged as well, with its answer in m_nX.
    Record(EDCOp::GetVerticalDpi).m_nX = m_nDpi;
    return m_nDpi;
}
