#pragma once
// The settings the Style page edits, by name: the extension object and the
// page carry the same fields, so one list serves the copy into the page
// before the sheet opens and the copy back after OK.

// Calls f(name, fromField, toField) for each of the 43 settings, in the
// order the object's settings are copied into the page.
template <typename From, typename To, typename F>
void ForEachStyleField(From& from, To& to, F&& f) {
#define ARBELON_STYLE_FIELD(name) f(#name, from.name, to.name)
    ARBELON_STYLE_FIELD(m_strFontName);
    ARBELON_STYLE_FIELD(m_nFontSize);
    ARBELON_STYLE_FIELD(m_nHeaderSize);
    ARBELON_STYLE_FIELD(m_nFontStyle);
    ARBELON_STYLE_FIELD(m_nTextAlign);
    ARBELON_STYLE_FIELD(m_nFullWidth);
    ARBELON_STYLE_FIELD(m_nAppearance);
    ARBELON_STYLE_FIELD(m_nSpacing);
    ARBELON_STYLE_FIELD(m_nIconOffset);
    ARBELON_STYLE_FIELD(m_bNoWrap);
    ARBELON_STYLE_FIELD(m_nDropdownPosition);
    ARBELON_STYLE_FIELD(m_strMobileTitle);
    ARBELON_STYLE_FIELD(m_nMobileIconPos);
    ARBELON_STYLE_FIELD(m_nBreakpoint);
    ARBELON_STYLE_FIELD(m_nMaxHeight);
    ARBELON_STYLE_FIELD(m_crText);
    ARBELON_STYLE_FIELD(m_crTextHover);
    ARBELON_STYLE_FIELD(m_crTextActive);
    ARBELON_STYLE_FIELD(m_crBackground);
    ARBELON_STYLE_FIELD(m_crBackgroundHover);
    ARBELON_STYLE_FIELD(m_crBackgroundActive);
    ARBELON_STYLE_FIELD(m_crBorder);
    ARBELON_STYLE_FIELD(m_crBorderHover);
    ARBELON_STYLE_FIELD(m_crBorderActive);
    ARBELON_STYLE_FIELD(m_crDropdownText);
    ARBELON_STYLE_FIELD(m_crDropdownBackground);
    ARBELON_STYLE_FIELD(m_crDropdownTextHover);
    ARBELON_STYLE_FIELD(m_crDropdownBackgroundHover);
    ARBELON_STYLE_FIELD(m_crDropdownBorder);
    ARBELON_STYLE_FIELD(m_crDropdownShadow);
    ARBELON_STYLE_FIELD(m_crHeader);
    ARBELON_STYLE_FIELD(m_nPaddingLeft);
    ARBELON_STYLE_FIELD(m_nPaddingRight);
    ARBELON_STYLE_FIELD(m_nPaddingTop);
    ARBELON_STYLE_FIELD(m_nPaddingBottom);
    ARBELON_STYLE_FIELD(m_nArrowOffset);
    ARBELON_STYLE_FIELD(m_nBorderRadius);
    ARBELON_STYLE_FIELD(m_nDropdownPaddingLeft);
    ARBELON_STYLE_FIELD(m_nDropdownPaddingRight);
    ARBELON_STYLE_FIELD(m_nDropdownPaddingTop);
    ARBELON_STYLE_FIELD(m_nDropdownPaddingBottom);
    ARBELON_STYLE_FIELD(m_nDropdownBorderRadius);
    ARBELON_STYLE_FIELD(m_nDropdownMargin);
#undef ARBELON_STYLE_FIELD
}

// Copies the 43 settings from one holder of them to another.
template <typename From, typename To>
void CopyStyleFields(const From& from, To& to) {
    ForEachStyleField(from, to,
                      [](const char*, const auto& source, auto& target) { target = source; });
}
