/*
 * Converts template measurements to pixels in integer arithmetic. DialogFont picks the font,
 * BaseUnits measures it, and the Map functions scale by that measure through MulDiv, so positions
 * and sizes round alike.
 */
#include "platform/DialogUnits.h"

#include <QFontMetrics>
#include <cstdint>

int CDialogUnits::MulDiv(int a, int b, int c) {
    if (c == 0) {
        return -1;
    }
    // The product of two ints can exceed 32 bits, so it is held in 64.
    const std::int64_t product = std::int64_t(a) * b;
    const std::int64_t half = (c < 0 ? -std::int64_t(c) : std::int64_t(c)) / 2;
    const bool negative = (product < 0) != (c < 0);
    // Rounds the magnitude and restores the sign last: for -7 * 1 / 2, half is 1, (7 + 1) / 2 is
    // 4, and the result is -4.
    const std::int64_t magnitude =
        ((product < 0 ? -product : product) + half) / (c < 0 ? -std::int64_t(c) : std::int64_t(c));
    return int(negative ? -magnitude : magnitude);
}

QFont CDialogUnits::DialogFont(const QString& face, int points) {
    const QString lower = face.toLower();
    const bool mapped = lower == QLatin1String("ms sans serif") ||
                        lower.startsWith(QLatin1String("ms shell dlg")) || face.isEmpty();
    QFont font(mapped ? QStringLiteral("Liberation Sans") : face);
    font.setPixelSize(MulDiv(points > 0 ? points : 8, 96, 72));
    return font;
}

QSize CDialogUnits::BaseUnitsFromMetrics(int width52, int height) {
    // A width of 340 gives 340 / 26 = 13, then (13 + 1) / 2 = 7.
    return QSize((width52 / 26 + 1) / 2, height);
}

QSize CDialogUnits::BaseUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return BaseUnitsFromMetrics(width, metrics.height());
}

QRect CDialogUnits::MapDialogRect(const QRect& du, const QSize& base) {
    return QRect(MulDiv(du.x(), base.width(), 4), MulDiv(du.y(), base.height(), 8),
                 MulDiv(du.width(), base.width(), 4), MulDiv(du.height(), base.height(), 8));
}

QSize CDialogUnits::MapDialogSize(const QSize& du, const QSize& base) {
    return QSize(MulDiv(du.width(), base.width(), 4), MulDiv(du.height(), base.height(), 8));
}
