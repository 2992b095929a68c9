#include "editor/ArbelonSheet.h"

#include "core/PagewrightExtension.h"
#include "css/BreakpointName.h"
#include "editor/HelpFile.h"
#include "editor/PropertiesEditor.h"
#include "platform/ModalRunner.h"

namespace {

// The settings the Style page shows, under the same names on both sides.
// No other setting of the object is shown or changed by the editor.
template <typename From, typename To>
void CopyStyleSettings(const From& from, To& to) {
    to.m_strFontName = from.m_strFontName;
    to.m_nFontSize = from.m_nFontSize;
    to.m_nHeaderSize = from.m_nHeaderSize;
    to.m_nFontStyle = from.m_nFontStyle;
    to.m_nTextAlign = from.m_nTextAlign;
    to.m_nFullWidth = from.m_nFullWidth;
    to.m_nAppearance = from.m_nAppearance;
    to.m_nSpacing = from.m_nSpacing;
    to.m_nIconOffset = from.m_nIconOffset;
    to.m_bNoWrap = from.m_bNoWrap;
    to.m_nDropdownPosition = from.m_nDropdownPosition;
    to.m_strMobileTitle = from.m_strMobileTitle;
    to.m_nMobileIconPos = from.m_nMobileIconPos;
    to.m_nBreakpoint = from.m_nBreakpoint;
    to.m_nMaxHeight = from.m_nMaxHeight;
    to.m_crText = from.m_crText;
    to.m_crTextHover = from.m_crTextHover;
    to.m_crTextActive = from.m_crTextActive;
    to.m_crBackground = from.m_crBackground;
    to.m_crBackgroundHover = from.m_crBackgroundHover;
    to.m_crBackgroundActive = from.m_crBackgroundActive;
    to.m_crBorder = from.m_crBorder;
    to.m_crBorderHover = from.m_crBorderHover;
    to.m_crBorderActive = from.m_crBorderActive;
    to.m_crDropdownText = from.m_crDropdownText;
    to.m_crDropdownBackground = from.m_crDropdownBackground;
    to.m_crDropdownTextHover = from.m_crDropdownTextHover;
    to.m_crDropdownBackgroundHover = from.m_crDropdownBackgroundHover;
    to.m_crDropdownBorder = from.m_crDropdownBorder;
    to.m_crDropdownShadow = from.m_crDropdownShadow;
    to.m_crHeader = from.m_crHeader;
    to.m_nPaddingLeft = from.m_nPaddingLeft;
    to.m_nPaddingRight = from.m_nPaddingRight;
    to.m_nPaddingTop = from.m_nPaddingTop;
    to.m_nPaddingBottom = from.m_nPaddingBottom;
    to.m_nArrowOffset = from.m_nArrowOffset;
    to.m_nBorderRadius = from.m_nBorderRadius;
    to.m_nDropdownPaddingLeft = from.m_nDropdownPaddingLeft;
    to.m_nDropdownPaddingRight = from.m_nDropdownPaddingRight;
    to.m_nDropdownPaddingTop = from.m_nDropdownPaddingTop;
    to.m_nDropdownPaddingBottom = from.m_nDropdownPaddingBottom;
    to.m_nDropdownBorderRadius = from.m_nDropdownBorderRadius;
    to.m_nDropdownMargin = from.m_nDropdownMargin;
}

}  // namespace

CArbelonSheet::CArbelonSheet(QWidget* owner) : m_sheet(QStringLiteral("Arbelon"), owner) {
    m_pageStyle.m_openHelpFile = OpenHelpFile;
    m_sheet.AddPage(&m_pageGeneral);
    m_sheet.AddPage(&m_pageStyle);
}

void CArbelonSheet::CopyFrom(CPagewrightExtension& object) {
    // The font sizes are those of one breakpoint: the caption says which.
    m_sheet.setWindowTitle(QStringLiteral("Arbelon - Sizes for: ") +
                           BreakpointName(object.m_nCurrentBreakpoint));
    m_pageGeneral.m_aButtons = object.m_aButtons;
    m_pageGeneral.m_pSiteStructure = &object.m_siteStructure;
    CopyStyleSettings(object, m_pageStyle);
}

void CArbelonSheet::CopyTo(CPagewrightExtension& object) const {
    object.m_aButtons = m_pageGeneral.m_aButtons;
    CopyStyleSettings(m_pageStyle, object);
    object.StoreBreakpointData();
    object.MenuChanged();
}

void CArbelonSheet::Run(CPagewrightExtension& object, QWidget* owner) {
    CArbelonSheet editor(owner);
    editor.CopyFrom(object);
    if (editor.m_sheet.DoModal() == IDOK) {
        editor.CopyTo(object);
    }
}

void RegisterPropertiesSheet() {
    SetPropertiesEditor([](CPagewrightExtension& object, HWND owner) {
        CArbelonSheet::Run(object, static_cast<QWidget*>(owner));
    });
}
