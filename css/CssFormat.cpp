#include "css/CssFormat.h"

// Placeholders until the formatting lands.
CString IntToString(int n) { return QString::number(n); }
CString ColorToHex(COLORREF) { return {}; }
CString ColorToRgba(COLORREF, int) { return {}; }
CString PointSizeToPixels(int) { return {}; }
CString ColorToHexOrTransparent(COLORREF) { return {}; }
