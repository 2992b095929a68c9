#pragma once
// The extension object: one navigation bar placed on a page. It owns every
// setting of the bar and its menu for its whole life.
//
// Its members are defined beside what they produce:
//   core/PagewrightExtension.cpp  construction, SetDefaults, the host's setters
//                                 and the fixed answers (GetVersion, UseDIV,
//                                 GetBkColor ... GetDisplayMode, IncludeFonts)
//   core/Persistence.cpp          Serialize
//   output/MarkupGenerator.cpp    GetHtml
//   output/LinkResolution.cpp     the link walk (GetURLCount, GetURL, SetURL,
//                                 MenuChanged, GetURLCountMenu, GetMenuItem),
//                                 GetRealURL, GetPublishSubFolder
//   output/PublishedFiles.cpp     GetHeaderHtml, GetDocumentReadyScript,
//                                 IncludeResource, PrepareImagesFolder,
//                                 CopyFiles, CopyFilesReport
//   css/StyleSheet.cpp            GetCSS
//   css/BreakpointStore.cpp       LoadBreakpointData, StoreBreakpointData,
//                                 GetBreakPointCSS
//   preview/PreviewRenderer.cpp   Draw
//   preview/PreviewFonts.cpp      GetMinimumSize
//   editor/Properties.cpp         Properties (the editor registered at load)

#include <memory>
#include <vector>

#include "core/MenuItem.h"
#include "core/XmlDocument.h"
#include "interface/PagewrightExtension.h"
#include "platform/WinTypes.h"

class CTextMeasurer;

class PAGEWRIGHT_EXPORT CPagewrightExtension : public CPagewrightExtensionInterface {
public:
    CPagewrightExtension();
    ~CPagewrightExtension() override;
    CPagewrightExtension(const CPagewrightExtension&) = delete;
    CPagewrightExtension& operator=(const CPagewrightExtension&) = delete;

    // The interface, in slot order.
    int GetVersion() override;
    void Draw(HDC hdc, const RECT* rect) override;
    void Properties(HWND parent) override;
    CString GetHtml(LPCWSTR unused) override;
    CString GetHeaderHtml() override;
    BOOL CopyFiles(LPCWSTR publishFolder, LPCWSTR unused) override;
    void Move(const RECT* rect) override;
    void Serialize(CArchive& ar) override;
    BOOL UseDIV() override;
    void GetMinimumSize(int& width, int& height) override;
    CString GetBkColor() override;
    CString GetBkImage() override;
    CString GetUniqueName() override;
    void SetUniqueName(LPCWSTR name) override;
    void SetSiteStructure(LPCWSTR text) override;
    void SetID(int id) override;
    BOOL IncludePngFix() override;
    int GetURLCount() override;
    CString GetURL(int index) override;
    void SetURL(int index, LPCWSTR url) override;
    CString GetStartofPageHTML() override;
    int GetAssetCount() override;
    CString GetAssetFileName(int index) override;
    void SetAssetFileName(int index, LPCWSTR name) override;
    CString GetDocumentReadyScript() override;
    void IncludeResource(CStringArray& resources) override;
    CString GetTheme() override;
    void SetPublishFolders(CStringArray& folders) override;
    void SetRootFolder(LPCWSTR folder) override;
    void SetSharedFolder(LPCWSTR folder) override;
    void SetStyleSheet(LPCWSTR styleSheet) override;
    CString GetBeginOfBodyHTML() override;
    CString GetEndOfBodyHTML() override;
    CString GetCSS() override;
    void IncludeFonts(CStringArray& fonts) override;
    int GetDisplayMode() override;
    void LoadBreakpointData(int breakpoint, int unused) override;
    CString GetBreakPointCSS(int unused1, int unused2, int breakpoint, int unused4) override;

    // Public non-virtual members.
    void SetDefaults();
    CString GetRealURL(LPCWSTR address);
    int GetURLCountMenu(CMenuItem* item);
    CMenuItem* GetMenuItem(int index, int& counter, CMenuItem* parent);
    CString GetPublishSubFolder(LPCWSTR path);
    CString PrepareImagesFolder(LPCWSTR folder, LPCWSTR fileName);
    // What the last CopyFiles did, a line per file ("copied", source, place
    // in the site; or "failed", place, reason; separated by tabs), lines
    // separated by "\n". Empty before the first CopyFiles.
    QString CopyFilesReport() const;
    // Where the last Draw put the top-level buttons, in its device's
    // coordinates and in menu order; empty after it drew the folded bar.
    const QList<RECT>& DrawnButtons() const { return m_aDrawnButtons; }
    void StoreBreakpointData();

    // Drops the link enumeration's index. Nothing depends on it being
    // called: GetURLCount checks the whole index against the menu, and
    // GetURL and SetURL the path of the record they look up. Code that
    // reshapes m_aButtons and then reads numbers without a count first
    // calls it to have them renumbered at once.
    void MenuChanged();

    // Fields, in declaration order.
    RECT m_rcBounds;
    int m_nID;
    CString m_strFontName;
    int m_nFontSize;
    int m_nMeasureFontSize;
    int m_nHeaderSize;
    int m_nReserved;
    int m_nFontStyle;
    int m_nTextAlign;
    int m_nMobileIconPos;
    int m_nBorderWidth;
    CString m_strMobileTitle;
    int m_nButtonHeight = 0;
    int m_nMaxHeight;
    CXmlDocument m_siteStructure;
    int m_nFullWidth;
    int m_nArrowOffset;
    int m_nIconOffset;
    int m_nSpacing;
    int m_nBorderRadius;
    int m_nDropdownBorderRadius;
    int m_nAppearance;
    int m_nDropdownPosition;
    BOOL m_bNoWrap;
    CMenuItemArray m_aButtons;
    CStringArray m_aPublishFolders;
    COLORREF m_crText;
    COLORREF m_crTextHover;
    COLORREF m_crTextActive;
    COLORREF m_crBackground;
    COLORREF m_crBackgroundHover;
    COLORREF m_crBackgroundActive;
    COLORREF m_crBorder;
    COLORREF m_crBorderHover;
    COLORREF m_crBorderActive;
    COLORREF m_crDropdownText;
    COLORREF m_crDropdownBackground;
    COLORREF m_crDropdownTextHover;
    COLORREF m_crDropdownBackgroundHover;
    COLORREF m_crDropdownBorder;
    COLORREF m_crDropdownShadow;
    COLORREF m_crHeader;
    int m_nBreakpoint;
    int m_nCollapsePaddingTop;
    int m_nCollapsePaddingLeft;
    int m_nCollapsePaddingRight;
    int m_nCollapsePaddingBottom;
    int m_nPaddingBottom;
    int m_nPaddingLeft;
    int m_nPaddingRight;
    int m_nPaddingTop;
    int m_nDropdownPaddingBottom;
    int m_nDropdownPaddingLeft;
    int m_nDropdownPaddingRight;
    int m_nDropdownPaddingTop;
    int m_nDropdownMargin;
    int m_nCurrentBreakpoint;
    CMapStringToString m_mapBreakpointData;

private:
    // Records in enumeration order, built on demand and dropped whenever the
    // menu is seen to have changed, so the host's walk over every number
    // stays linear.
    const std::vector<CMenuItem*>& UrlIndex();
    // True when the index holds every record of the menu as it is now.
    bool UrlIndexAgrees() const;
    // The record numbered `index` in the menu as it is now, or null.
    CMenuItem* UrlRecord(int index);
    std::vector<CMenuItem*> m_urlIndex;
    std::vector<int> m_urlParent;  // index of each record's parent, -1 for a button
    bool m_bUrlIndexValid = false;
    CStringArray m_aCopyReport;  // the lines of CopyFilesReport
    QList<RECT> m_aDrawnButtons;
};

// The address of the host product's home page, used by the default links.
inline constexpr const char* kDefaultLinkURL = "https://www.pagewright.example/";
