#pragma once
// The drawing surface the design-time preview paints on: the handful of
// GDI-style operations it needs, with GDI's conventions (rectangles exclude
// their right and bottom edges, selecting an object returns the previous one,
// the caller deletes what it creates). CPainterDeviceContext paints with a
// QPainter; CRecordingDeviceContext records the calls for tests.

#include <QSize>
#include <QString>

#include "interface/Types.h"
#include "platform/TextMeasurer.h"
#include "platform/WinTypes.h"

// Background modes.
inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;

// Pen styles. An inside-frame pen keeps the whole stroke inside the shape.
inline constexpr int PS_SOLID = 0;
inline constexpr int PS_INSIDEFRAME = 6;

// Font output qualities (CFontDesc::quality).
inline constexpr int DEFAULT_QUALITY = 0;
inline constexpr int NONANTIALIASED_QUALITY = 3;
inline constexpr int ANTIALIASED_QUALITY = 4;
inline constexpr int CLEARTYPE_QUALITY = 5;
inline constexpr int CLEARTYPE_NATURAL_QUALITY = 6;

// DrawText formats. Without DT_NOCLIP the text is clipped to its rectangle;
// without DT_NOPREFIX an ampersand marks the next character as a mnemonic.
inline constexpr unsigned DT_TOP = 0x0000;
inline constexpr unsigned DT_LEFT = 0x0000;
inline constexpr unsigned DT_CENTER = 0x0001;
inline constexpr unsigned DT_RIGHT = 0x0002;
inline constexpr unsigned DT_VCENTER = 0x0004;
inline constexpr unsigned DT_BOTTOM = 0x0008;
inline constexpr unsigned DT_SINGLELINE = 0x0020;
inline constexpr unsigned DT_NOCLIP = 0x0100;
inline constexpr unsigned DT_NOPREFIX = 0x0800;

// Drawing objects. Create them through a device context and give them back
// with DeleteObject; stock objects belong to the device context.
class CGdiObject {
public:
    virtual ~CGdiObject() = default;
    bool m_bStock = false;
};

class CGdiFont : public CGdiObject {
public:
    CFontDesc m_desc;
};

class CGdiPen : public CGdiObject {
public:
    int m_nStyle = PS_SOLID;
    int m_nWidth = 1;
    COLORREF m_crColor = 0;
};

class CGdiBrush : public CGdiObject {
public:
    bool m_bHollow = false;
    COLORREF m_crColor = 0;
};

class CGdiRegion : public CGdiObject {
public:
    RECT m_rc;
};

using HFONT = CGdiFont*;
using HPEN = CGdiPen*;
using HBRUSH = CGdiBrush*;
using HRGN = CGdiRegion*;

class CDeviceContext {
public:
    virtual ~CDeviceContext() = default;

    // The smallest rectangle around the visible area, in logical units.
    virtual RECT GetClipBox() = 0;
    virtual HRGN CreateRectRgn(int left, int top, int right, int bottom) = 0;
    // Replaces the clip region with a copy of `region`, given in device units;
    // null removes all clipping. The region may be deleted afterwards.
    virtual void SelectClipRgn(HRGN region) = 0;

    virtual HFONT CreateFontIndirect(const CFontDesc& font) = 0;
    virtual HPEN CreatePen(int style, int width, COLORREF color) = 0;
    virtual HBRUSH CreateSolidBrush(COLORREF color) = 0;
    // The stock brush that fills nothing.
    virtual HBRUSH GetHollowBrush() = 0;
    // Each returns the object it replaces.
    virtual HFONT SelectObject(HFONT font) = 0;
    virtual HPEN SelectObject(HPEN pen) = 0;
    virtual HBRUSH SelectObject(HBRUSH brush) = 0;
    // Fails (false) while the object is selected; stock objects are ignored.
    virtual bool DeleteObject(CGdiObject* object) = 0;

    // Each returns the previous value.
    virtual COLORREF SetTextColor(COLORREF color) = 0;
    virtual int SetBkMode(int mode) = 0;

    // Width and height of one line of text in the selected font.
    virtual QSize GetTextExtent(const QString& text) = 0;
    // Text in the selected font and the text colour, placed in `rect` by
    // the DT_ format flags.
    virtual void DrawText(const QString& text, const RECT& rect, unsigned format) = 0;

    // These use their own colour and leave the selected objects alone.
    virtual void FillSolidRect(const RECT& rect, COLORREF color) = 0;
    // A one-pixel frame just inside `rect`.
    virtual void FrameRect(const RECT& rect, COLORREF color) = 0;
    virtual void SetPixel(int x, int y, COLORREF color) = 0;

    // Outlined with the selected pen, filled with the selected brush; the
    // corners are quarters of an ellipse `ellipseWidth` by `ellipseHeight`.
    virtual void RoundRect(const RECT& rect, int ellipseWidth, int ellipseHeight) = 0;

    // Logical pixels per inch, vertically.
    virtual int GetVerticalDpi() = 0;
};
