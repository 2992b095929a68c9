#pragma once
// What crosses the module boundary besides the interface itself: the export
// mark of the module's visible names, and the handles the host passes in.

class CDeviceContext;
class QImage;

using HDC = CDeviceContext*;
using HWND = void*;  // the owner window (a QWidget* on this platform), may be null
using HBITMAP = QImage*;

#if defined(__GNUC__)
#define PAGEWRIGHT_EXPORT __attribute__((visibility("default")))
#else
#define PAGEWRIGHT_EXPORT
#endif
