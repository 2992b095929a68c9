#pragma once
// The rest of the old class library's vocabulary the object, the dialogs,
// the controls and the editor's rules speak, beside the interface's own in
// interface/Types.h: the codes a modal run ends with, colours, the string
// map, tree-view handles and places, result codes and theme handles. (System
// colours and metrics are in SystemMetrics.h.)

#include <QHash>
#include <QString>
#include <cstdint>

// What a dialog or message box was ended with.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// A colour as 0x00BBGGRR.
using COLORREF = std::uint32_t;

// The colour picker's "transparent" choice; never a real 0x00BBGGRR colour.
constexpr COLORREF COLOR_TRANSPARENT = 0xFF000000u;

constexpr COLORREF RGB(unsigned r, unsigned g, unsigned b) {
    return COLORREF(r & 0xFF) | (COLORREF(g & 0xFF) << 8) | (COLORREF(b & 0xFF) << 16);
}
constexpr unsigned GetRValue(COLORREF c) {
    return c & 0xFF;
}
constexpr unsigned GetGValue(COLORREF c) {
    return (c >> 8) & 0xFF;
}
constexpr unsigned GetBValue(COLORREF c) {
    return (c >> 16) & 0xFF;
}

// A string-to-string map with the class library's "set key to value" semantics.
using CMapStringToString = QHash<QString, QString>;

// A node of a tree view; the tree that made it gives it meaning.
struct CTreeItemHandle;
using HTREEITEM = CTreeItemHandle*;

// Places besides a sibling node: the top level (as a parent), and the first
// and last position (as the node to insert after). Never real nodes.
inline HTREEITEM const TVI_ROOT = reinterpret_cast<HTREEITEM>(~std::uintptr_t(0xFFFF));
inline HTREEITEM const TVI_FIRST = reinterpret_cast<HTREEITEM>(~std::uintptr_t(0xFFFE));
inline HTREEITEM const TVI_LAST = reinterpret_cast<HTREEITEM>(~std::uintptr_t(0xFFFD));

using HRESULT = std::int32_t;
inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_INVALIDARG = HRESULT(0x80070057u);

// Opaque theme data of one window class.
struct CThemeData;
using HTHEME = CThemeData*;
