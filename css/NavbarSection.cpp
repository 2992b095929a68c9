/*
 * Writes the navigation bar's rules without any width condition: buttons, frame, collapsible area,
 * toggle, link colours, icons and the column grid. Each helper reads the settings object and
 * appends to the shared writer, so the sheet follows the call order, and some later helpers refine
 * rules of earlier ones. The link colours here are those of the dropdown panel, which suits the
 * collapsed menu. The responsive section writes the bar's own colours under many of the same
 * selectors, and equal ones take effect only where they stand later in the sheet.
 */
#include "core/PagewrightExtension.h"
#include "css/StyleSections.h"
#include "css/StyleWriter.h"

using namespace css;

namespace {

// Height of the toggle's three icon bars: 3 x 2px with two 4px gaps.
constexpr int kIconBarStackHeight = 14;

void WriteButtons(const CPagewrightExtension& s, CStyleWriter& w) {
    w.Rule(u".$ID$ .nav>li ", {u"position: relative;", u"display: block;"});

    w.Open(u".$ID$ .nav>li>a ");
    w.Decl(u"position: relative;");
    w.Decl(u"display: block;");
    w.Decl(u"padding: ", Int{s.m_nPaddingTop}, u"px ", Int{s.m_nPaddingRight}, u"px ",
           Int{s.m_nPaddingBottom}, u"px ", Int{s.m_nPaddingLeft}, u"px;");
    w.Close();

    w.Open({u".$ID$ .nav .open>a,", u".$ID$ .nav .open>a:hover,", u".$ID$ .nav .open>a:focus "});
    // For entries directly inside .navbar-nav this grey is replaced by the .open>a rule in
    // WriteCollapsedColours, which has equal weight and comes later.
    w.Decl(u"background-color: #ccc;");
    w.Decl(u"border-color: ", HexOrTransparent{s.m_crBackground}, u";");
    w.Close();

    w.Open(u".$ID$ .nav .nav-divider ");
    w.Decl(u"height: 1px;");
    w.Decl(u"margin: 9px 0;");
    w.Decl(u"overflow: hidden;");
    w.Decl(u"background-color: ", Hex{s.m_crDropdownBorder}, u";");
    w.Close();

    w.Rule(u".$ID$ .nav>li>a>img ", {u"max-width: none;"});

    w.Open(u".$ID$ .nav .caret ");
    // The base caret has a bottom border of zero width, so it is the top colour that shows.
    w.Decl(u"border-top-color: ", HexOrTransparent{s.m_crBackground}, u";");
    w.Decl(u"border-bottom-color: ", HexOrTransparent{s.m_crBackground}, u";");
    w.Close();
}

void WriteFrameAndCollapse(const CPagewrightExtension& s, CStyleWriter& w) {
    // The transparent border fixes width and style in advance. The responsive section sets only
    // border-color on this selector, which would show nothing without this line.
    w.Rule(u".$ID$", {u"position: relative;", u"border: 1px solid transparent;"});
    // The second pass repeats the same rules. It renders no differently, but leaving it out would
    // change the text of the sheet.
    for (int i = 0; i < 2; ++i) {
        w.Rule({u".$ID$:before,", u".$ID$:after "}, {u"content: \" \";", u"display: table;"});
        w.Rule(u".$ID$:after ", {u"clear: both;"});
    }
    w.Rule({u".$ID$ .navbar-header:before,", u".$ID$ .navbar-header:after "},
           {u"content: \" \";", u"display: table;"});
    w.Rule(u".$ID$ .navbar-header:after ", {u"clear: both;"});

    w.Open(u".$ID$-navbar-collapse ");
    w.Decl(u"border-color: ", Hex{s.m_crDropdownBorder}, u";");
    // This shorthand must follow border-color, because it resets the top edge to transparent.
    w.Decl(u"border-top: 1px solid transparent;");
    w.Decl(u"box-shadow: inset 0 1px 0 rgba(255, 255, 255, .1);");
    // Together with overflow-y: auto on the opened state below, this limit makes a long menu
    // scroll inside the area.
    w.Decl(u"max-height: ", Int{s.m_nMaxHeight}, u"px;");
    w.Decl(u"overflow-x: visible;");
    w.Decl(u"padding-left: ", Int{s.m_nCollapsePaddingLeft}, u"px;");
    w.Decl(u"padding-right: ", Int{s.m_nCollapsePaddingRight}, u"px;");
    w.Decl(u"-webkit-overflow-scrolling: touch;");
    w.Close();

    for (int i = 0; i < 2; ++i) {
        w.Rule({u".$ID$-navbar-collapse:before,", u".$ID$-navbar-collapse:after "},
               {u"content: \" \";", u"display: table;"});
        w.Rule(u".$ID$-navbar-collapse:after ", {u"clear: both;"});
    }
    w.Rule(u".$ID$-navbar-collapse.in ", {u"overflow-y: auto;"});
}

// Archived sizes are taken as they come, so the toggle arithmetic wraps in
// 32 bits instead of overflowing.
int WrappingSub(int a, int b) {
    // Unsigned subtraction wraps modulo 2^32, where signed overflow would be undefined: INT_MIN
    // minus 1 becomes INT_MAX.
    return static_cast<int>(static_cast<unsigned>(a) - static_cast<unsigned>(b));
}

void WriteToggleAndLayout(const CPagewrightExtension& s, CStyleWriter& w) {
    // Centres the icon bars in a button as tall as the last measured one;
    // the division truncates toward zero.
    const int frame = static_cast<int>(2u * static_cast<unsigned>(s.m_nBorderWidth) +
                                       static_cast<unsigned>(kIconBarStackHeight));
    // The frame is both borders plus the bar stack. A height of 40 and a border width of 1 give
    // (40 - 16) / 2 = 12.
    const int t = WrappingSub(s.m_nButtonHeight, frame) / 2;

    w.Open(u".$ID$ .navbar-toggle ");
    w.Decl(u"position: relative;");
    w.Decl(Choose(s.m_nMobileIconPos == 0, u"float: left;", u"float: right;"));
    // Continuing that example, the padding is 12px above and 11px below. Halving has already moved
    // t away from the integer limits, so t - 1 cannot overflow.
    w.Decl(u"padding: ", Int{t}, u"px ", Int{10}, u"px ", Int{t - 1}, u"px ", Int{10}, u"px;");
    w.Decl(u"background-color: transparent;");
    w.Decl(u"border: 1px solid transparent;");
    w.Decl(u"border-radius: ", Int{s.m_nDropdownBorderRadius}, u"px;");
    w.Close();

    // The 2px height here and the 4px gap in the next rule are the parts of kIconBarStackHeight (3
    // x 2 + 2 x 4 = 14), so all three must change together.
    w.Rule(u".$ID$ .navbar-toggle .icon-bar ",
           {u"display: block;", u"width: 22px;", u"height: 2px;", u"border-radius: 1px;"});
    // The adjacent-sibling selector skips the first bar, which leaves two gaps for three bars.
    w.Rule(u".$ID$ .navbar-toggle .icon-bar+.icon-bar ", {u"margin-top: 4px;"});
    // Both the horizontal and the collapsed block of the responsive section set this margin to 0
    // again.
    w.Rule(u".$ID$ .navbar-nav ", {u"margin: 6px -15px;"});
    w.Rule(u".$ID$ .navbar-nav>li>.dropdown-megamenu ",
           {u"margin-top: 0;", u"border-top-right-radius: 0;", u"border-top-left-radius: 0;"});
    w.Rule(u".$ID$ .navbar-text ", {u"float: left;"});
}

void WriteCollapsedColours(const CPagewrightExtension& s, CStyleWriter& w) {
    w.Open(u".$ID$ .navbar-nav>li>a ");
    w.Decl(u"color: ", Hex{s.m_crDropdownText}, u";");
    w.Close();

    w.Open({u".$ID$ .navbar-nav>li>a:hover,", u".$ID$ .navbar-nav>li>a:focus "});
    w.Decl(u"background-color: ", HexOrTransparent{s.m_crDropdownBackgroundHover}, u";");
    w.Decl(u"color: ", Hex{s.m_crDropdownTextHover}, u";");
    w.Decl(u"text-decoration: none;");
    w.Close();

    // The current entry takes the same text and background settings as a hovered one.
    w.Open({u".$ID$ .navbar-nav>.active>a,", u".$ID$ .navbar-nav>.active>a:hover,",
            u".$ID$ .navbar-nav>.active>a:focus "});
    w.Decl(u"color: ", Hex{s.m_crDropdownTextHover}, u";");
    w.Decl(u"background-color: ", HexOrTransparent{s.m_crDropdownBackgroundHover}, u";");
    w.Close();

    w.Rule(u".$ID$ .navbar-toggle ", {u"border-color: transparent;"});
    w.Rule({u".$ID$ .navbar-toggle:hover,", u".$ID$ .navbar-toggle:focus "},
           {u"background-color: transparent;"});

    // The bars use the main text colour because the toggle belongs to the header line, which keeps
    // the main colours further down.
    w.Open(u".$ID$ .navbar-toggle .icon-bar ");
    w.Decl(u"background-color: ", Hex{s.m_crText}, u";");
    w.Close();

    // The selector matches the one in WriteFrameAndCollapse and comes later, so the top border
    // left transparent there gets its visible colour here.
    w.Open(u".$ID$-navbar-collapse");
    w.Decl(u"border-color: ", Hex{s.m_crDropdownBorder}, u";");
    w.Close();

    // The caret is drawn with borders of an explicit colour and does not follow the link text, so
    // each link state that changes colour needs a caret rule too.
    w.CaretRule({u".$ID$ .navbar-nav>.dropdown>a:hover .caret,",
                 u".$ID$ .navbar-nav>.dropdown>a:focus .caret "},
                s.m_crDropdownTextHover);

    w.Open({u".$ID$ .navbar-nav>.open>a,", u".$ID$ .navbar-nav>.open>a:hover,",
            u".$ID$ .navbar-nav>.open>a:focus "});
    w.Decl(u"background-color: ", HexOrTransparent{s.m_crDropdownBackgroundHover}, u";");
    w.Decl(u"color: ", Hex{s.m_crDropdownTextHover}, u";");
    w.Close();

    w.CaretRule({u".$ID$ .navbar-nav>.open>a .caret,", u".$ID$ .navbar-nav>.open>a:hover .caret,",
                 u".$ID$ .navbar-nav>.open>a:focus .caret "},
                s.m_crDropdownTextHover);

    // Standing after the hover rules does not undo them, since :hover and :focus add weight to
    // those selectors.
    w.CaretRule(u".$ID$ .navbar-nav>.dropdown>a .caret ", s.m_crDropdownText);

    w.Open(u".$ID$ .navbar-link ");
    w.Decl(u"color: ", Hex{s.m_crDropdownText}, u";");
    w.Close();

    w.Open(u".$ID$ .navbar-link:hover ");
    w.Decl(u"color: ", Hex{s.m_crDropdownTextHover}, u";");
    w.Close();

    // The header line keeps the main menu's colours even when collapsed.
    w.Open(u".$ID$ .navbar-header");
    w.Decl(u"background-color: ", HexOrTransparent{s.m_crBackground}, u";");
    w.Decl(u"color: ", Hex{s.m_crText}, u";");
    w.Close();
}

void WriteIcons(const CPagewrightExtension& s, CStyleWriter& w) {
    // Right-aligned text puts the icon after it, so the gap changes side.
    const bool iconAfterText = s.m_nTextAlign == 2;

    w.Open(u"#$ID$ .menu-icon");
    w.Decl(u"font-size: ", Px{s.m_nFontSize}, u"px;");
    w.Decl(Choose(iconAfterText, u"margin-left: ", u"margin-right: "), Int{s.m_nIconOffset},
           u"px;");
    // A fixed width equal to the font size keeps the link texts aligned whichever icon precedes
    // them.
    w.Decl(u"width: ", Px{s.m_nFontSize}, u"px;");
    w.Close();

    // Panel links stay left-to-right: icon first.
    if (iconAfterText) {
        w.Open(u"#$ID$ .dropdown .menu-icon");
        // The general icon rule has just set a left margin, and it must be cancelled or panel
        // icons would have a gap on both sides.
        w.Decl(u"margin-left: 0;");
        w.Decl(u"margin-right: ", Int{s.m_nIconOffset}, u"px;");
        w.Close();
    }
}

void WriteGrid(const CPagewrightExtension& s, CStyleWriter& w) {
    w.Open(u".$ID$ .row");
    w.Decl(u"margin: 0;");
    // The shorthand comes first, so the sides stay at 0 while the next two lines restore the top
    // and bottom padding.
    w.Decl(u"padding: 0;");
    w.Decl(u"padding-top: ", Int{s.m_nDropdownMargin}, u"px;");
    w.Decl(u"padding-bottom: ", Int{s.m_nDropdownMargin}, u"px;");
    w.Close();

    w.Rule({u".$ID$ .row:before,", u".$ID$ .row:after"}, {u"display: table;", u"content: \" \";"});
    w.Rule(u".$ID$ .row:after", {u"clear: both;"});

    // The col-x class shares the float and the side padding but gets no width from the rules
    // below.
    w.Open(u".$ID$ .col-100, .$ID$ .col-50, .$ID$ .col-33, .$ID$ .col-25, .$ID$ .col-x");
    w.Decl(u"float: left;");
    w.Decl(u"position: relative;");
    w.Decl(u"min-height: 1px;");
    w.Decl(u"padding-left: ", Int{s.m_nDropdownMargin}, u"px;");
    w.Decl(u"padding-right: ", Int{s.m_nDropdownMargin}, u"px;");
    w.Close();

    // The reset's border-box sizing counts the side padding within these widths, so two halves or
    // four quarters fit in one row.
    w.Rule(u".$ID$ .col-100", {u"width: 100%;"});
    w.Rule(u".$ID$ .col-50", {u"width: 50%;"});
    w.Rule(u".$ID$ .col-33", {u"width: 33.33333333333333%;"});
    w.Rule(u".$ID$ .col-25", {u"width: 25%;"});
}

}  // namespace

// WriteCollapsedColours must follow WriteButtons and WriteFrameAndCollapse, because it overrides
// the open-entry background and the collapse border with selectors of equal weight.
void WriteNavbarSection(const CPagewrightExtension& object, CStyleWriter& out) {
    WriteButtons(object, out);
    WriteFrameAndCollapse(object, out);
    WriteToggleAndLayout(object, out);
    WriteCollapsedColours(object, out);
    WriteIcons(object, out);
    WriteGrid(object, out);
}
