#include <QImage>

#include "platform/ModuleResources.h"

QImage* LoadModuleBitmap(int id) {
    auto* image = new QImage(QStringLiteral(":/arbelon/bitmap/%1.png").arg(id));
    if (image->isNull()) {
        delete image;
        return nullptr;
    }
    return image;
}
