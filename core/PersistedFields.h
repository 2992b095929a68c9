#pragma once
// The fields of an object block, in archive order (which is not the order of
// declaration). One list serves the object's Serialize and every tool that
// reads or writes blocks without the object, so the two can never disagree.
//
// X(kind, field) with kind one of:
//   Int32   a 4-byte signed integer
//   Color   a 4-byte unsigned COLORREF
//   String  an archive string
//   Menu    the button count, then each button's record, depth first
// The version comes first and the breakpoint map last; neither is listed.

// clang-format off
#define ARBELON_PERSISTED_FIELDS(X)  \
    X(Int32, m_nID)                  \
    X(Menu, m_aButtons)              \
    X(String, m_strFontName)         \
    X(Int32, m_nFontSize)            \
    X(Int32, m_nMeasureFontSize)     \
    X(Int32, m_nHeaderSize)          \
    X(Color, m_crText)               \
    X(Color, m_crTextHover)          \
    X(Color, m_crTextActive)         \
    X(Color, m_crBackground)         \
    X(Color, m_crBackgroundHover)    \
    X(Color, m_crBackgroundActive)   \
    X(Color, m_crBorder)             \
    X(Color, m_crBorderHover)        \
    X(Color, m_crBorderActive)       \
    X(Color, m_crDropdownText)       \
    X(Color, m_crDropdownBackground) \
    X(Color, m_crDropdownTextHover)  \
    X(Color, m_crDropdownBackgroundHover) \
    X(Color, m_crDropdownBorder)     \
    X(Color, m_crDropdownShadow)     \
    X(Int32, m_nFontStyle)           \
    X(Int32, m_nReserved)            \
    X(Int32, m_nBorderWidth)         \
    X(Int32, m_nDropdownPaddingLeft) \
    X(Int32, m_nDropdownPaddingTop)  \
    X(Int32, m_nDropdownPaddingRight) \
    X(Int32, m_nDropdownPaddingBottom) \
    X(Int32, m_nPaddingLeft)         \
    X(Int32, m_nPaddingTop)          \
    X(Int32, m_nPaddingRight)        \
    X(Int32, m_nPaddingBottom)       \
    X(Int32, m_nBreakpoint)          \
    X(Int32, m_nMaxHeight)           \
    X(String, m_strMobileTitle)      \
    X(Int32, m_nButtonHeight)        \
    X(Int32, m_nFullWidth)           \
    X(Int32, m_nTextAlign)           \
    X(Int32, m_nMobileIconPos)       \
    X(Int32, m_nArrowOffset)         \
    X(Int32, m_nIconOffset)          \
    X(Int32, m_nSpacing)             \
    X(Int32, m_nBorderRadius)        \
    X(Int32, m_nDropdownBorderRadius) \
    X(Int32, m_nAppearance)          \
    X(Int32, m_bNoWrap)              \
    X(Color, m_crHeader)             \
    X(Int32, m_nDropdownMargin)      \
    X(Int32, m_nDropdownPosition)
// clang-format on

// The version written; blocks of this version or above carry the map.
inline constexpr int kArchiveVersion = 101;
