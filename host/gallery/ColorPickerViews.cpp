#include "host/gallery/GalleryViews.h"

QList<CGalleryView> ColorPickerGalleryViews() {
    return {};
}
