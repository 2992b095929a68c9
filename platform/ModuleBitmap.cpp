#include <QImage>

#include "platform/ModuleResources.h"

QImage* LoadModuleBitmap(int id) {
    // Bitmap resources are 24-bit colour images, whatever format the
    // decoder picks for the stored file.
    const QImage stored(QStringLiteral(":/arbelon/bitmap/%1.png").arg(id));
    if (stored.isNull()) {
        return nullptr;
    }
    return new QImage(stored.convertToFormat(QImage::Format_RGB888));
}
