/*
 * Gives a new navigation bar its starting state and answers the host's simpler calls. The
 * constructor runs SetDefaults, which fills in the settings, builds a sample menu, drops the link
 * index and finally stores the breakpoint data. The setters that do something keep what the host
 * hands over for the other methods to use, while many of the remaining calls are fixed answers or
 * do nothing.
 */
#include "core/PagewrightExtension.h"

CPagewrightExtension::CPagewrightExtension() : m_nCurrentBreakpoint(-1) {
    m_mapBreakpointData.reserve(10);
    SetDefaults();
}

CPagewrightExtension::~CPagewrightExtension() = default;

// Expects m_aButtons to be empty, as it is in the constructor, because the default buttons are
// appended to it.
void CPagewrightExtension::SetDefaults() {
    m_nID = 0;
    m_strFontName = QStringLiteral("Arial");
    m_nFontSize = 10;
    m_nMeasureFontSize = 11;
    m_nHeaderSize = 12;
    m_nReserved = 2;
    m_nFontStyle = 0;
    m_nTextAlign = 0;
    m_nMobileIconPos = 0;
    m_nBorderWidth = 1;
    m_nMaxHeight = 340;
    m_nFullWidth = 1;
    m_nArrowOffset = 4;
    m_nIconOffset = 4;
    m_nSpacing = 2;
    m_nBorderRadius = 4;
    m_nDropdownBorderRadius = 4;
    m_nAppearance = 1;
    m_nDropdownPosition = 0;
    m_bNoWrap = TRUE;
    m_crText = RGB(0xFF, 0xFF, 0xFF);
    m_crTextHover = RGB(0xFF, 0xFF, 0xFF);
    m_crTextActive = RGB(0xFF, 0xFF, 0xFF);
    m_crBackground = RGB(0x3E, 0x7D, 0xBD);
    m_crBackgroundHover = RGB(0x38, 0x70, 0xAA);
    m_crBackgroundActive = RGB(0x31, 0x64, 0x97);
    m_crBorder = RGB(0x31, 0x64, 0x97);
    m_crBorderHover = RGB(0x31, 0x64, 0x97);
    m_crBorderActive = RGB(0x31, 0x64, 0x97);
    m_crDropdownText = RGB(0x45, 0x45, 0x45);
    m_crDropdownBackground = RGB(0xFF, 0xFF, 0xFF);
    m_crDropdownTextHover = RGB(0x45, 0x45, 0x45);
    m_crDropdownBackgroundHover = RGB(0xF5, 0xF5, 0xF5);
    m_crDropdownBorder = RGB(0xE5, 0xE5, 0xE5);
    m_crDropdownShadow = RGB(0x00, 0x00, 0x00);
    m_crHeader = RGB(0x42, 0x8B, 0xCA);
    m_nBreakpoint = 480;
    m_nCollapsePaddingTop = 0;
    m_nCollapsePaddingLeft = 0;
    m_nCollapsePaddingRight = 0;
    m_nCollapsePaddingBottom = 0;
    m_nPaddingBottom = 10;
    m_nPaddingLeft = 15;
    m_nPaddingRight = 15;
    m_nPaddingTop = 10;
    m_nDropdownPaddingBottom = 3;
    m_nDropdownPaddingLeft = 20;
    m_nDropdownPaddingRight = 20;
    m_nDropdownPaddingTop = 3;
    m_nDropdownMargin = 15;

    // Default menu: four buttons, each with four groups of four links.
    CMenuItem link;
    link.m_strText = QStringLiteral("Pagewright");
    link.m_strURL = QString::fromLatin1(kDefaultLinkURL);
    CMenuItem group;
    // A group carries the marker in its URL field in place of an address.
    group.m_strURL = QString::fromLatin1(CMenuItem::kGroupMarker);
    // The menu is built from the inside out: the links go into the group before the group goes
    // into a button. One object is reused with a new caption each time, which relies on append
    // taking a copy. The result is 4 buttons, 16 groups and 64 links.
    for (int i = 0; i < 4; ++i) {
        group.m_aItems.append(link);
    }
    CMenuItem button;
    for (int i = 1; i <= 4; ++i) {
        group.m_strText = QStringLiteral("Group %1").arg(i);
        button.m_aItems.append(group);
    }
    const char* captions[] = {"ABOUT", "SERVICES", "PROJECTS", "SOCIAL MEDIA"};
    for (int layout = 0; layout < 4; ++layout) {
        button.m_strText = QString::fromLatin1(captions[layout]);
        // A button's URL field holds its position as text, "0" to "3", not an address.
        button.m_strURL = QString::number(layout);
        m_aButtons.append(button);
    }
    // The link index holds pointers to menu records, so it is dropped once the menu has been
    // reshaped.
    MenuChanged();

    m_strMobileTitle = QStringLiteral("Menu");
    // Comes last, when the defaults above are all in place.
    StoreBreakpointData();
}

// The trivial operations of the interface.

int CPagewrightExtension::GetVersion() {
    // Separate from kArchiveVersion, which governs the saved block.
    return 10;
}
void CPagewrightExtension::Move(const RECT* rect) {
    // A null rectangle leaves the previous bounds in force.
    if (rect) {
        m_rcBounds = *rect;
    }
}
BOOL CPagewrightExtension::UseDIV() {
    return TRUE;
}
CString CPagewrightExtension::GetBkColor() {
    return {};
}
CString CPagewrightExtension::GetBkImage() {
    return {};
}
CString CPagewrightExtension::GetUniqueName() {
    return {};
}
void CPagewrightExtension::SetUniqueName(LPCWSTR) {}
void CPagewrightExtension::SetID(int id) {
    // The number is also a persisted field, so loading a block replaces it.
    m_nID = id;
}
BOOL CPagewrightExtension::IncludePngFix() {
    return FALSE;
}
CString CPagewrightExtension::GetStartofPageHTML() {
    return {};
}
int CPagewrightExtension::GetAssetCount() {
    return 0;
}
CString CPagewrightExtension::GetAssetFileName(int) {
    return {};
}
void CPagewrightExtension::SetAssetFileName(int, LPCWSTR) {}
CString CPagewrightExtension::GetTheme() {
    return {};
}
void CPagewrightExtension::SetRootFolder(LPCWSTR) {}
void CPagewrightExtension::SetSharedFolder(LPCWSTR) {}
void CPagewrightExtension::SetStyleSheet(LPCWSTR) {}
CString CPagewrightExtension::GetBeginOfBodyHTML() {
    return {};
}
CString CPagewrightExtension::GetEndOfBodyHTML() {
    return {};
}
int CPagewrightExtension::GetDisplayMode() {
    return m_nFullWidth;
}

void CPagewrightExtension::SetPublishFolders(CStringArray& folders) {
    m_aPublishFolders = folders;
}

void CPagewrightExtension::IncludeFonts(CStringArray& fonts) {
    // The comparison is exact: "arial" in the list does not keep "Arial" from being added.
    if (!fonts.contains(m_strFontName, Qt::CaseSensitive)) {
        fonts.append(m_strFontName);
    }
}

void CPagewrightExtension::SetSiteStructure(LPCWSTR text) {
    // Parsing destroys the previous tree, so element pointers taken from it must not be kept
    // across this call.
    m_siteStructure.Parse(FromWide(text));
}
