#pragma once
// The design view: the object paints its preview into an image, as the
// designer's editing view would show it.

#include <QImage>

#include "interface/PagewrightExtension.h"

inline constexpr int kDesignWidth = 960;
inline constexpr int kDesignHeight = 120;
inline constexpr int kDesignDpi = 96;

// A width x height image on a white background with the object's preview,
// at `dpi` logical pixels per inch. Drawing also stores the button height in
// the object, as the design view always has by the time a page is published.
QImage PaintPreview(CPagewrightExtensionInterface& object, int width, int height, int dpi);
