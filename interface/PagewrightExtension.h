#pragma once
// The host's declaration of the page-object extension interface.
//
// The host calls the virtual operations by their position in the table of
// virtual functions, so the order below is part of the interface and must
// never change. The module implements this class; the host includes only this
// header and reaches the module through the exported entry points.

#include "interface/Handles.h"
#include "interface/Types.h"

class CArchive;

class PAGEWRIGHT_EXPORT CPagewrightExtensionInterface {
public:
    virtual ~CPagewrightExtensionInterface() = default;
    virtual int GetVersion() = 0;
    virtual void Draw(HDC hdc, const RECT* rect) = 0;
    virtual void Properties(HWND parent) = 0;
    virtual CString GetHtml(LPCWSTR unused) = 0;
    virtual CString GetHeaderHtml() = 0;
    virtual BOOL CopyFiles(LPCWSTR publishFolder, LPCWSTR unused) = 0;
    virtual void Move(const RECT* rect) = 0;
    virtual void Serialize(CArchive& ar) = 0;
    virtual BOOL UseDIV() = 0;
    virtual void GetMinimumSize(int& width, int& height) = 0;
    virtual CString GetBkColor() = 0;
    virtual CString GetBkImage() = 0;
    virtual CString GetUniqueName() = 0;
    virtual void SetUniqueName(LPCWSTR name) = 0;
    virtual void SetSiteStructure(LPCWSTR text) = 0;
    virtual void SetID(int id) = 0;
    virtual BOOL IncludePngFix() = 0;
    virtual int GetURLCount() = 0;
    virtual CString GetURL(int index) = 0;
    virtual void SetURL(int index, LPCWSTR url) = 0;
    virtual CString GetStartofPageHTML() = 0;
    virtual int GetAssetCount() = 0;
    virtual CString GetAssetFileName(int index) = 0;
    virtual void SetAssetFileName(int index, LPCWSTR name) = 0;
    virtual CString GetDocumentReadyScript() = 0;
    virtual void IncludeResource(CStringArray& resources) = 0;
    virtual CString GetTheme() = 0;
    virtual void SetPublishFolders(CStringArray& folders) = 0;
    virtual void SetRootFolder(LPCWSTR folder) = 0;
    virtual void SetSharedFolder(LPCWSTR folder) = 0;
    virtual void SetStyleSheet(LPCWSTR styleSheet) = 0;
    virtual CString GetBeginOfBodyHTML() = 0;
    virtual CString GetEndOfBodyHTML() = 0;
    virtual CString GetCSS() = 0;
    virtual void IncludeFonts(CStringArray& fonts) = 0;
    virtual int GetDisplayMode() = 0;
    virtual void LoadBreakpointData(int breakpoint, int unused) = 0;
    virtual CString GetBreakPointCSS(int unused1, int unused2, int breakpoint, int unused4) = 0;
};

// The module's exported entry points, looked up by these plain names.
extern "C" {
using PFN_CreateExtensionObject = CPagewrightExtensionInterface* (*)();
using PFN_DeleteExtensionObject = void (*)(CPagewrightExtensionInterface*);
using PFN_GetDescription = int (*)(WCHAR* buffer, unsigned int size);
using PFN_GetToolbarText = int (*)(WCHAR* buffer, unsigned int size);
using PFN_GetToolbarBitmap = HBITMAP (*)();  // the caller owns the image
// What the object's last CopyFiles did, filled in as GetDescription fills
// its buffer: one line per file, "copied", the source and its place in the
// site, or "failed", the place and the reason, the fields separated by tabs
// and the lines by "\n". Optional: a module may not export it.
using PFN_GetCopyFilesReport = int (*)(CPagewrightExtensionInterface* object, WCHAR* buffer,
                                       unsigned int size);
// Properties, opened at one place: the property sheet's `page` (0 General,
// 1 Style) and, on the General page, Button Properties for `button` with
// the node of `group` and its `link` selected and that link's dialog open
// over it (0-based; -1 for none). TRUE when the user ended with OK; only
// then is the object changed, as by Properties. Optional.
using PFN_OpenPropertiesAt = BOOL (*)(CPagewrightExtensionInterface* object, HWND parent, int page,
                                      int button, int group, int link);
// Where the object's last Draw put its top-level buttons, in that drawing's
// coordinates and menu order: up to `size` rectangles into `rects`. Returns
// how many buttons were drawn, 0 when the bar was drawn folded or not yet.
// Optional.
using PFN_GetButtonRects = int (*)(CPagewrightExtensionInterface* object, RECT* rects,
                                   unsigned int size);
}
