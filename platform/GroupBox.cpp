/*
 * Paints a titled frame itself instead of leaving it to the Qt style, and keeps the box out of
 * focus and mouse handling.
 */
#include "platform/GroupBox.h"

#include <QPainter>

CGroupBox::CGroupBox(const QString& title, QWidget* parent) : QGroupBox(title, parent) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void CGroupBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QFontMetrics metrics(font());
    // An etched line: dark, with a light one just inside and below it.
    const QRect frame = rect().adjusted(0, metrics.height() / 2, -2, -2);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(frame);
    painter.setPen(palette().color(QPalette::Light));
    // In a box 100 wide the frame covers columns 0 to 98, so the shifted one ends on 99, the last.
    painter.drawRect(frame.translated(1, 1));
    if (title().isEmpty()) {
        return;
    }
    const int x = metrics.averageCharWidth() + 2;
    const QRect text(x, 0, std::min(metrics.horizontalAdvance(title()) + 4, width() - x),
                     metrics.height());
    // Clears the frame line behind the title, so it must come before the text.
    painter.fillRect(text, palette().window());
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(text, Qt::AlignCenter | Qt::TextSingleLine, title());
}
