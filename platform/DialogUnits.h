#pragma once
// Dialog units to pixels, as the original platform lays out a template.
//
// The dialog font: "MS Sans Serif" and "MS Shell Dlg" are not installed here;
// both map to "Liberation Sans" (metric-compatible with Arial, which is what
// fontconfig offers for it), at the pixel height the platform gives a point
// size on a 96 dpi screen: MulDiv(points, 96, 72), 11 px for 8 pt.
//
// Base units: baseX is the average width of the 52 letters A-Z a-z, rounded
// to nearest as (width / 26 + 1) / 2; baseY is the font's height (ascent plus
// descent). Then x px = MulDiv(x, baseX, 4) and y px = MulDiv(y, baseY, 8),
// applied to a control's left, top, width and height alike.

#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>

class CDialogUnits {
public:
    // a * b / c rounded to nearest, halves away from zero; -1 when c is 0.
    static int MulDiv(int a, int b, int c);

    // The installed face and pixel size standing in for a template font.
    static QFont DialogFont(const QString& face, int points);
    // Base units from the width of the 52 letters and the font height.
    static QSize BaseUnitsFromMetrics(int width52, int height);
    static QSize BaseUnits(const QFont& font);

    static QRect MapDialogRect(const QRect& du, const QSize& base);
    static QSize MapDialogSize(const QSize& du, const QSize& base);
};
