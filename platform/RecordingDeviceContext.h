#pragma once
// A device context that draws nothing and records every call with its
// arguments and the state in effect afterwards. Text measures like the fixed
// screen measurer: each UTF-16 code unit is half the font's pixel height
// wide, a line is the pixel height high. QtCore only, for plain-logic tests.

#include <set>
#include <vector>

#include "platform/DeviceContext.h"
#include "platform/GdiSelection.h"
#include "platform/WinTypes.h"

enum class EDCOp {
    GetClipBox,
    CreateRectRgn,
    SelectClipRgn,
    CreateFontIndirect,
    CreatePen,
    CreateSolidBrush,
    GetHollowBrush,
    SelectFont,
    SelectPen,
    SelectBrush,
    DeleteObject,
    SetTextColor,
    SetBkMode,
    GetTextExtent,
    DrawText,
    FillSolidRect,
    FrameRect,
    SetPixel,
    RoundRect,
    GetVerticalDpi,
};

// What is selected into the context.
struct CDCState {
    CFontDesc m_font;
    COLORREF m_crText = 0;
    int m_nBkMode = OPAQUE;
    int m_nPenStyle = PS_SOLID;
    int m_nPenWidth = 1;
    COLORREF m_crPen = 0;
    bool m_bHollowBrush = false;
    COLORREF m_crBrush = RGB(255, 255, 255);
    bool m_bClipped = false;
    RECT m_rcClip;  // device units, when m_bClipped
};

struct CDCCall {
    EDCOp m_op = EDCOp::GetClipBox;
    // The rectangle drawn into, the region created or selected, or the
    // clip box returned.
    RECT m_rc;
    QString m_strText;
    unsigned m_nFormat = 0;
    // The colour argument (fills, frames, pixels, pens, brushes, text colour).
    COLORREF m_cr = 0;
    // SetPixel: the point. RoundRect: the ellipse size. CreatePen: style and
    // width. SetBkMode: the mode in m_nX. GetTextExtent: the extent.
    int m_nX = 0;
    int m_nY = 0;
    CFontDesc m_font;            // CreateFontIndirect's argument
    bool m_bResult = true;       // DeleteObject's result; false for a null selection
    bool m_bNullRegion = false;  // SelectClipRgn(nullptr)
    CDCState m_state;            // in effect after the call
};

class CRecordingDeviceContext : public CDeviceContext {
public:
    // `surface` is the clip box while no region is selected.
    explicit CRecordingDeviceContext(RECT surface = RECT{0, 0, 10000, 10000}, int dpi = 96);
    ~CRecordingDeviceContext() override;
    CRecordingDeviceContext(const CRecordingDeviceContext&) = delete;
    CRecordingDeviceContext& operator=(const CRecordingDeviceContext&) = delete;

    void SetVerticalDpi(int dpi) { m_nDpi = dpi; }
    void SetSurface(const RECT& surface) { m_rcSurface = surface; }

    const std::vector<CDCCall>& Calls() const { return m_calls; }
    std::vector<CDCCall> CallsOf(EDCOp op) const;
    void ClearCalls() { m_calls.clear(); }
    const CDCState& State() const { return m_state; }
    // Objects created and not yet deleted.
    int LiveObjects() const { return int(m_live.size()); }
    // DeleteObject calls that failed (object selected, unknown or null).
    int FailedDeletes() const { return m_nFailedDeletes; }

    RECT GetClipBox() override;
    HRGN CreateRectRgn(int left, int top, int right, int bottom) override;
    void SelectClipRgn(HRGN region) override;

    HFONT CreateFontIndirect(const CFontDesc& font) override;
    HPEN CreatePen(int style, int width, COLORREF color) override;
    HBRUSH CreateSolidBrush(COLORREF color) override;
    HBRUSH GetHollowBrush() override;
    HFONT SelectObject(HFONT font) override;
    HPEN SelectObject(HPEN pen) override;
    HBRUSH SelectObject(HBRUSH brush) override;
    bool DeleteObject(CGdiObject* object) override;

    COLORREF SetTextColor(COLORREF color) override;
    int SetBkMode(int mode) override;

    QSize GetTextExtent(const QString& text) override;
    void DrawText(const QString& text, const RECT& rect, unsigned format) override;

    void FillSolidRect(const RECT& rect, COLORREF color) override;
    void FrameRect(const RECT& rect, COLORREF color) override;
    void SetPixel(int x, int y, COLORREF color) override;
    void RoundRect(const RECT& rect, int ellipseWidth, int ellipseHeight) override;

    int GetVerticalDpi() override;

private:
    CDCCall& Record(EDCOp op);
    void Refresh();

    RECT m_rcSurface;
    int m_nDpi;
    CGdiSelection m_objects;
    CDCState m_state;
    std::set<CGdiObject*> m_live;
    int m_nFailedDeletes = 0;
    std::vector<CDCCall> m_calls;
};
