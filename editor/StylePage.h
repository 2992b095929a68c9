#pragma once
// Stand-in for the Style page: its working fields only.

#include "platform/PropertyPage.h"

class CStylePage : public CPropertyPage {
public:
    static constexpr int kTemplateId = 31537;
    CStylePage() : CPropertyPage(kTemplateId) {}

    CString m_strFontName;
    int m_nFontSize = 0;
    int m_nHeaderSize = 0;
    int m_nFontStyle = 0;
    int m_nTextAlign = 0;
    int m_nFullWidth = 0;
    int m_nAppearance = 0;
    int m_nSpacing = 0;
    int m_nIconOffset = 0;
    int m_bNoWrap = 0;
    int m_nDropdownPosition = 0;
    CString m_strMobileTitle;
    int m_nMobileIconPos = 0;
    int m_nBreakpoint = 0;
    int m_nMaxHeight = 0;
    COLORREF m_crText = 0;
    COLORREF m_crTextHover = 0;
    COLORREF m_crTextActive = 0;
    COLORREF m_crBackground = 0;
    COLORREF m_crBackgroundHover = 0;
    COLORREF m_crBackgroundActive = 0;
    COLORREF m_crBorder = 0;
    COLORREF m_crBorderHover = 0;
    COLORREF m_crBorderActive = 0;
    COLORREF m_crDropdownText = 0;
    COLORREF m_crDropdownBackground = 0;
    COLORREF m_crDropdownTextHover = 0;
    COLORREF m_crDropdownBackgroundHover = 0;
    COLORREF m_crDropdownBorder = 0;
    COLORREF m_crDropdownShadow = 0;
    COLORREF m_crHeader = 0;
    int m_nPaddingLeft = 0;
    int m_nPaddingRight = 0;
    int m_nPaddingTop = 0;
    int m_nPaddingBottom = 0;
    int m_nArrowOffset = 0;
    int m_nBorderRadius = 0;
    int m_nDropdownPaddingLeft = 0;
    int m_nDropdownPaddingRight = 0;
    int m_nDropdownPaddingTop = 0;
    int m_nDropdownPaddingBottom = 0;
    int m_nDropdownBorderRadius = 0;
    int m_nDropdownMargin = 0;
};
