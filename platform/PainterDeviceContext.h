#pragma once
// A device context over a QPainter that is already active on a QImage or a
// widget. Shapes are drawn without antialiasing, as GDI draws them; text
// antialiasing follows the font's quality. The painter's own state is saved
// on construction and restored on destruction.

#include <QFont>
#include <QPainter>
#include <memory>

#include "platform/DeviceContext.h"
#include "platform/GdiSelection.h"
#include "platform/WinTypes.h"

class CPainterDeviceContext : public CDeviceContext {
public:
    explicit CPainterDeviceContext(QPainter& painter);
    ~CPainterDeviceContext() override;
    CPainterDeviceContext(const CPainterDeviceContext&) = delete;
    CPainterDeviceContext& operator=(const CPainterDeviceContext&) = delete;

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

    // The Qt font a logical font maps to, quality included.
    static QFont ToPainterFont(const CFontDesc& font);

private:
    QPainter& m_painter;
    CGdiSelection m_objects;
    COLORREF m_crText = 0;
    int m_nBkMode = OPAQUE;
};

// QColor of a 0x00BBGGRR colour; the high byte is ignored.
QColor ToQColor(COLORREF color);
