#include "host/gallery/GalleryViews.h"

QList<CGalleryView> ListGalleryViews() {
    return {};
}
