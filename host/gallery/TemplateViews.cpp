#include "host/gallery/GalleryViews.h"

QList<CGalleryView> TemplateGalleryViews() {
    return {};
}
