#include "host/gallery/GalleryViews.h"

QList<CGalleryView> ResizerGalleryViews() {
    return {};
}
