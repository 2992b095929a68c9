/*
 * Writes the rules that depend on no page width: type, reset, link defaults, clearfixes, collapse
 * classes and the look of the dropdown panel. Each helper reads the settings object and appends to
 * the one writer passed along, so the sheet's text follows the order of the calls. That order
 * carries meaning, because between CSS selectors of equal weight the later rule wins. The settings
 * are never changed here; the writer holds the only state that grows.
 */
#include "core/Appearance.h"
#include "core/PagewrightExtension.h"
#include "css/StyleSections.h"
#include "css/StyleWriter.h"

using namespace css;

namespace {

// The panel shadow's "none" value; transparent still casts a black shadow.
constexpr COLORREF kNoShadow = 0x00FEFEFE;

void WriteTypography(const CPagewrightExtension& s, CStyleWriter& w) {
    w.Rule(u".$ID$ .hide ", {u"display: none!important;"});
    w.Rule(u".$ID$ .show ", {u"display: block!important;"});
    // All three helper classes are important and equally specific, so their order decides a clash:
    // an element with both hide and show is shown, one with both show and hidden is not.
    w.Rule(u".$ID$ .hidden", {u"display: none!important;", u"visibility: hidden!important;"});

    w.Open(u".$ID$ .nav, .$ID$ .navbar-text");
    w.Decl(u"font-family: ", s.m_strFontName, u";");
    w.Decl(u"font-size: ", Px{s.m_nFontSize}, u"px;");
    // The style number combines two traits: 2 and above is bold, 1 and 3 are italic. So 0 is
    // plain, 1 italic, 2 bold and 3 bold italic.
    w.Decl(Choose(s.m_nFontStyle < 2, u"font-weight: normal;", u"font-weight: bold;"));
    w.Decl(Choose(s.m_nFontStyle == 1 || s.m_nFontStyle == 3, u"font-style: italic;",
                  u"font-style: normal;"));
    w.Decl(u"color: ", Hex{s.m_crDropdownText}, u";");
    // A value outside 0 to 2 writes no declaration, which leaves the alignment inherited from the
    // page.
    switch (s.m_nTextAlign) {
        case 0:
            w.Decl(u"text-align: left;");
            break;
        case 1:
            w.Decl(u"text-align: center;");
            break;
        case 2:
            w.Decl(u"text-align: right;");
            break;
        default:
            break;
    }
    w.Close();
}

void WriteResetAndLinks(const CPagewrightExtension& s, CStyleWriter& w) {
    // The universal selectors weigh only one class, so a rule that names two classes overrides
    // this reset wherever it stands. The .nav selector already has two, so later rules for .nav
    // itself depend on order.
    w.Rule(u".$ID$ .nav, .$ID$ *, .$ID$ *::before, .$ID$ *::after",
           {u"margin: 0;", u"padding: 0;", u"-webkit-box-sizing: border-box;",
            u"-moz-box-sizing: border-box;", u"box-sizing: border-box;", u"list-style: none;"});
    // The table boxes before and after the list keep child margins from collapsing through it, and
    // the clear on the second one makes the list enclose its floated items.
    w.Rule({u".$ID$ .nav:before,", u".$ID$ .nav:after "}, {u"content: \" \";", u"display: table;"});
    w.Rule(u".$ID$ .nav:after ", {u"clear: both;"});

    // With the toggle on the left the title sits flush against it.
    w.Open(u".$ID$ .navbar-text");
    // WriteTypography gave this same selector the dropdown text colour; the title gets its own
    // colour only because this rule comes later.
    w.Decl(u"color: ", Hex{s.m_crText}, u";");
    w.Decl(u"margin: 0;");
    // The order is top, right, bottom, left. With all four paddings at 15 and an icon position of
    // 0 this writes "15px 15px 15px 0px".
    w.Decl(u"padding: ", Int{s.m_nPaddingTop}, u"px ", Int{s.m_nPaddingRight}, u"px ",
           Int{s.m_nPaddingBottom}, u"px ", Int{s.m_nMobileIconPos != 0 ? s.m_nPaddingLeft : 0},
           u"px;");
    w.Close();

    w.Rule(u".$ID$ .nav a ", {u"text-decoration: none;"});
    // A fallback colour: selectors such as .navbar-nav>li>a:hover name one element more and so
    // outweigh it.
    w.Rule({u".$ID$ .nav a:hover,", u".$ID$ .nav a:focus "}, {u"color: #76a3d2;"});
    w.Rule(u".$ID$ .nav ul", {u"margin-top: 0;", u"margin-bottom: 10px;"});
    w.Rule(u".$ID$ .nav ul ul", {u"margin-bottom: 0;"});
}

void WriteContainerAndCollapse(const CPagewrightExtension& s, CStyleWriter& w) {
    w.Rule(u".$ID$ .container ", {u"margin-right: auto;", u"margin-left: auto;"});
    w.Rule({u".$ID$ .container:before,", u".$ID$ .container:after "},
           {u"content: \" \";", u"display: table;"});
    w.Rule(u".$ID$ .container:after ", {u"clear: both;"});
    w.Rule({u".$ID$ .container:before,", u".$ID$ .container:after "},
           {u"content: \" \";", u"display: table;"});
    // The repeated clearfix is indented by two spaces, not three; sheets
    // must stay byte-identical across versions.
    w.Open(u".$ID$ .container:after ");
    w.Line(u"  clear: both;");
    w.Close();

    w.Rule(u".$ID$ .collapse ", {u"display: none;"});
    // The extra class outweighs the plain .collapse rule, so adding "in" is enough to show the
    // element.
    w.Rule(u".$ID$ .collapse.in ", {u"display: block;"});
    w.Rule(u".$ID$ .collapsing ", {u"position: relative;", u"height: 0;", u"overflow: hidden;"});

    w.Open(u".$ID$ .caret ");
    w.Decl(u"display: inline-block;");
    w.Decl(u"width: 0;");
    w.Decl(u"height: 0;");
    w.Decl(u"margin-left: ", Int{s.m_nArrowOffset}, u"px;");
    w.Decl(u"vertical-align: middle;");
    // A box without width or height shows only its borders. The solid top between two transparent
    // sides forms a triangle 8px wide and 4px high that points down.
    w.Decl(u"border-top: 4px solid #000;");
    w.Decl(u"border-right: 4px solid transparent;");
    w.Decl(u"border-left: 4px solid transparent;");
    w.Decl(u"border-bottom: 0 dotted;");
    w.Close();

    // Static anchoring lets a panel span the whole container.
    w.Rule(u".$ID$ .dropdown ", {Choose(s.m_nDropdownPosition == 0, u"position: static !important;",
                                        u"position: relative;")});
    w.Rule(u".$ID$ .dropdown-toggle:focus ", {u"outline: 0;"});
}

void WritePanel(const CPagewrightExtension& s, CStyleWriter& w) {
    // This flag governs both the box shadow and the translucent border, so the "none" value drops
    // the three declarations together.
    const bool shadow = s.m_crDropdownShadow != kNoShadow;

    w.Open(u".$ID$ .dropdown-megamenu ");
    w.Decl(u"position: absolute;");
    w.Decl(u"top: 100%;");
    w.Decl(u"left: 0;");
    w.Decl(u"z-index: 1000;");
    // The panel stays hidden until its direct parent carries .open; the rule for that further down
    // weighs one class more and wins.
    w.Decl(u"display: none;");
    w.Decl(u"float: left;");
    // A stacked bar opens its panels under the button at full width.
    w.Decl(Choose(s.m_nAppearance == kPillsStacked, u"width: 100%;", u"min-width: 160px;"));
    w.Decl(u"padding: 5px 0;");
    w.Decl(u"margin: 2px 0 0;");
    w.Decl(u"list-style: none;");
    w.Decl(u"font-size: ", Px{s.m_nFontSize}, u"px;");
    w.Decl(u"background-color: ", HexOrTransparent{s.m_crDropdownBackground}, u";");
    w.Decl(u"border: 1px solid ", Hex{s.m_crDropdownBorder}, u";");
    if (shadow) {
        // This replaces the opaque border just written. A browser that cannot read rgba() skips
        // this line and keeps the opaque one, so the order matters.
        w.Decl(u"border: 1px solid ", Rgba{s.m_crDropdownBorder, 20}, u";");
    }
    w.Decl(u"border-radius: ", Int{s.m_nDropdownBorderRadius}, u"px;");
    if (shadow) {
        w.Decl(u"-webkit-box-shadow: 0 6px 12px ", Rgba{s.m_crDropdownShadow, 18}, u";");
        w.Decl(u"box-shadow: 0 6px 12px ", Rgba{s.m_crDropdownShadow, 18}, u";");
    }
    // The background stops at the inner edge of the border; otherwise the panel's own colour would
    // show through a translucent border.
    w.Decl(u"background-clip: padding-box;");
    w.Close();

    w.Open(u".$ID$ .dropdown-megamenu .divider ");
    w.Decl(u"height: 1px;");
    w.Decl(u"margin: 9px 0;");
    w.Decl(u"overflow: hidden;");
    w.Decl(u"background-color: ", Hex{s.m_crDropdownBorder}, u";");
    w.Close();

    // The second selector reaches links one list deeper, so entries inside a nested list look like
    // direct ones.
    w.Open(u".$ID$ .dropdown-megamenu>li>a, .$ID$ .dropdown-megamenu>li>ul>li>a ");
    w.Decl(u"display: block;");
    w.Decl(u"padding: ", Int{s.m_nDropdownPaddingTop}, u"px ", Int{s.m_nDropdownPaddingRight},
           u"px ", Int{s.m_nDropdownPaddingBottom}, u"px ", Int{s.m_nDropdownPaddingLeft}, u"px;");
    w.Decl(u"clear: both;");
    w.Decl(u"line-height: 1.428571429;");
    w.Decl(u"color: ", Hex{s.m_crDropdownText}, u";");
    w.Decl(Choose(s.m_bNoWrap != 0, u"white-space: nowrap;", u"white-space: normal;"));
    w.Close();

    w.Open({u".$ID$ .dropdown-megamenu>li>a:hover,", u".$ID$ .dropdown-megamenu>li>a:focus,",
            u".$ID$ .dropdown-megamenu>li>ul>li>a:hover,",
            u".$ID$ .dropdown-megamenu>li>ul>li>a:focus "});
    w.Decl(u"text-decoration: none;");
    w.Decl(u"color: ", Hex{s.m_crDropdownTextHover}, u";");
    w.Decl(u"background-color: ", HexOrTransparent{s.m_crDropdownBackgroundHover}, u";");
    w.Close();

    // The hover and focus forms are needed: plain .active>a weighs less than the li>a:hover
    // selector above, so without them a hovered current entry would take the ordinary hover
    // colours.
    w.Open({u".$ID$ .dropdown-megamenu>.active>a,", u".$ID$ .dropdown-megamenu>.active>a:hover,",
            u".$ID$ .dropdown-megamenu>.active>a:focus "});
    w.Decl(u"color: #fff;");
    w.Decl(u"text-decoration: none;");
    w.Decl(u"outline: 0;");
    w.Decl(u"background-color: ", HexOrTransparent{s.m_crBackground}, u";");
    w.Close();

    w.Rule(u".$ID$ .open>.dropdown-megamenu ", {u"display: block;"});
    w.Rule(u".$ID$ .open>a ", {u"outline: 0;"});

    w.Open(u".$ID$ .dropdown-header ");
    w.Decl(u"display: block;");
    w.Decl(u"padding: 3px 20px;");
    w.Decl(u"line-height: 1.428571429;");
    w.Decl(u"color: ", Hex{s.m_crHeader}, u";");
    w.Decl(u"font-size: ", Px{s.m_nHeaderSize}, u"px;");
    w.Close();

    // Four zero offsets stretch the backdrop over the viewport, and 990 keeps it below the panel's
    // 1000 within one stacking context.
    w.Rule(u".$ID$ .dropdown-backdrop ", {u"position: fixed;", u"left: 0;", u"right: 0;",
                                          u"bottom: 0;", u"top: 0;", u"z-index: 990;"});
}

}  // namespace

// WriteResetAndLinks has to follow WriteTypography, since both colour .navbar-text with equal
// weight.
void WriteBaseSection(const CPagewrightExtension& object, CStyleWriter& out) {
    WriteTypography(object, out);
    WriteResetAndLinks(object, out);
    WriteContainerAndCollapse(object, out);
    WritePanel(object, out);
}
