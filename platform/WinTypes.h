#pragma once
// The rest of the old class library's vocabulary the dialogs, the controls
// and the editor's rules speak, beside the interface's own in Types.h: the
// codes a modal run ends with, tree-view handles and places, result codes
// and theme handles. (System colours and metrics are in SystemMetrics.h.)

#include <cstdint>

// What a dialog or message box was ended with.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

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
