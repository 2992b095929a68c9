/*
 * Builds whole projects in memory as CStoredBlock values. Buttons, groups and links are all
 * CMenuItem, nested through m_aItems, and three small helpers fill one level each. The default
 * project sets the new object's fields and repeats one menu pattern, and the clean one starts from
 * it and replaces colours and buttons. Each function returns a new value, so a test can change its
 * copy freely. They are inline so that several test sources can include them.
 */
#pragma once
// Small projects for the audit's tests, written out field by field.

#include <initializer_list>

#include "host/StoredBlock.h"
#include "platform/WinTypes.h"

// The lowest level, which gets no child items here.
inline CMenuItem Link(const QString& text, const QString& url) {
    CMenuItem link;
    link.m_strText = text;
    link.m_strURL = url;
    return link;
}

// A group has no address of its own, so m_strURL holds the fixed word PARENT.
inline CMenuItem Group(const QString& text, std::initializer_list<CMenuItem> links) {
    CMenuItem group;
    group.m_strText = text;
    group.m_strURL = QStringLiteral("PARENT");
    group.m_aItems = links;
    return group;
}

// For a button, m_strURL carries the layout as a decimal string such as \"0\", not an address.
inline CMenuItem Button(const QString& text, const QString& layout,
                        std::initializer_list<CMenuItem> groups) {
    CMenuItem button;
    button.m_strText = text;
    button.m_strURL = layout;
    button.m_aItems = groups;
    return button;
}

// A new object's settings and menu: four buttons of four groups of four
// links; colours as listed for a new object (COLORREF is 0x00BBGGRR).
inline CStoredBlock DefaultProject(const QString& linkUrl) {
    CStoredBlock p;
    p.version = 101;
    p.m_nID = 0;
    p.m_strFontName = QStringLiteral("Arial");
    p.m_nFontSize = 10;
    p.m_nMeasureFontSize = 11;
    p.m_nHeaderSize = 12;
    p.m_crText = RGB(0xFF, 0xFF, 0xFF);
    p.m_crTextHover = RGB(0xFF, 0xFF, 0xFF);
    p.m_crTextActive = RGB(0xFF, 0xFF, 0xFF);
    // RGB takes red, green, blue, the order of the #3E7DBD notation, and stores 0x00BD7D3E.
    p.m_crBackground = RGB(0x3E, 0x7D, 0xBD);
    p.m_crBackgroundHover = RGB(0x38, 0x70, 0xAA);
    p.m_crBackgroundActive = RGB(0x31, 0x64, 0x97);
    p.m_crBorder = RGB(0x31, 0x64, 0x97);
    p.m_crBorderHover = RGB(0x31, 0x64, 0x97);
    p.m_crBorderActive = RGB(0x31, 0x64, 0x97);
    p.m_crDropdownText = RGB(0x45, 0x45, 0x45);
    p.m_crDropdownBackground = RGB(0xFF, 0xFF, 0xFF);
    p.m_crDropdownTextHover = RGB(0x45, 0x45, 0x45);
    p.m_crDropdownBackgroundHover = RGB(0xF5, 0xF5, 0xF5);
    p.m_crDropdownBorder = RGB(0xE5, 0xE5, 0xE5);
    p.m_crDropdownShadow = RGB(0, 0, 0);
    p.m_nFontStyle = 0;
    p.m_nReserved = 2;
    p.m_nBorderWidth = 1;
    p.m_nDropdownPaddingLeft = 20;
    p.m_nDropdownPaddingTop = 3;
    p.m_nDropdownPaddingRight = 20;
    p.m_nDropdownPaddingBottom = 3;
    p.m_nPaddingLeft = 15;
    p.m_nPaddingTop = 10;
    p.m_nPaddingRight = 15;
    p.m_nPaddingBottom = 10;
    p.m_nBreakpoint = 480;
    p.m_nMaxHeight = 340;
    p.m_strMobileTitle = QStringLiteral("Menu");
    p.m_nButtonHeight = 0;
    p.m_nFullWidth = 1;
    p.m_nTextAlign = 0;
    p.m_nMobileIconPos = 0;
    p.m_nArrowOffset = 4;
    p.m_nIconOffset = 4;
    p.m_nSpacing = 2;
    p.m_nBorderRadius = 4;
    p.m_nDropdownBorderRadius = 4;
    p.m_nAppearance = 1;
    p.m_bNoWrap = 1;
    p.m_crHeader = RGB(0x42, 0x8B, 0xCA);
    p.m_nDropdownMargin = 15;
    p.m_nDropdownPosition = 0;
    // One link value fills all 4 x 4 x 4 = 64 places, so a fault in linkUrl shows up in every
    // link.
    const CMenuItem link = Link(QStringLiteral("Pagewright"), linkUrl);
    CMenuItemArray groups;
    for (const char* name : {"Group 1", "Group 2", "Group 3", "Group 4"}) {
        groups.append(Group(QString::fromLatin1(name), {link, link, link, link}));
    }
    const char* texts[] = {"ABOUT", "SERVICES", "PROJECTS", "SOCIAL MEDIA"};
    for (int i = 0; i < 4; ++i) {
        // The helper accepts only an initializer list, so the button starts without groups and
        // receives the ready array in the next line. The layouts run from \"0\" to \"3\".
        CMenuItem button = Button(QString::fromLatin1(texts[i]), QString::number(i), {});
        button.m_aItems = groups;
        p.m_aButtons.append(button);
    }
    p.m_mapBreakpointData = {{QStringLiteral("-1"), QStringLiteral("10|12")}};
    return p;
}

// The new object's settings with colours that pass every contrast rule and
// a small menu without faults: a direct link and a panel of two groups.
inline CStoredBlock CleanProject() {
    // The address given here does not reach the result, because the buttons are replaced below.
    // The settings and the colours not set again remain the defaults.
    CStoredBlock p = DefaultProject(QStringLiteral("https://example.com/"));
    // The ratio is (lighter + 0.05) / (darker + 0.05) in relative luminance. White is 1 and
    // #2A6496 about 0.118, so 1.05 / 0.168 gives 6.25, above the 4.5 that the default #3E7DBD
    // misses with 4.31.
    p.m_crBackground = RGB(0x2A, 0x64, 0x96);         // white on it: 6.25
    p.m_crBackgroundHover = RGB(0x24, 0x56, 0x82);    // 7.70
    p.m_crBackgroundActive = RGB(0x1D, 0x45, 0x68);   // 9.98
    p.m_crDropdownText = RGB(0x33, 0x33, 0x33);       // on white 12.63
    p.m_crDropdownTextHover = RGB(0x33, 0x33, 0x33);  // on #F5F5F5 11.59
    p.m_crHeader = RGB(0x2A, 0x64, 0x96);             // on white 6.25
    // This assignment replaces the four default buttons instead of adding to them. Each group and
    // link has its own text, and the addresses are complete https or mailto ones.
    p.m_aButtons = {
        Button(QStringLiteral("HOME"), QStringLiteral("0"),
               {Group(QStringLiteral("Home"),
                      {Link(QStringLiteral("Start"), QStringLiteral("https://example.com/"))})}),
        Button(QStringLiteral("MORE"), QStringLiteral("1"),
               {Group(QStringLiteral("Services"),
                      {Link(QStringLiteral("Design"), QStringLiteral("https://example.com/design")),
                       Link(QStringLiteral("Print"), QStringLiteral("https://example.com/print"))}),
                Group(QStringLiteral("Contact"),
                      {Link(QStringLiteral("Mail"), QStringLiteral("mailto:info@example.com")),
                       Link(QStringLiteral("Map"), QStringLiteral("https://example.com/map"))})}),
    };
    return p;
}
