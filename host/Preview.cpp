/*
 * Paints an object's preview through a device context onto a white image.
 */
#include "host/Preview.h"

#include <QPainter>

#include "platform/PainterDeviceContext.h"

QImage PaintPreview(CPagewrightExtensionInterface& object, int width, int height, int dpi) {
    QImage image(width, height, QImage::Format_RGB32);
    // 96 dpi gives 96 / 0.0254, rounded to 3780.
    const int dotsPerMeter = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    QPainter painter(&image);
    {
        // The inner scope destroys dc before the painter ends.
        CPainterDeviceContext dc(painter);
        const RECT rect{0, 0, width, height};
        object.Draw(&dc, &rect);
    }
    painter.end();
    return image;
}
