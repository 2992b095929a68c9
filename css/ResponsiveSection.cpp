/*
 * Writes the part of the bar's style sheet that depends on the page width. WriteResponsiveSection
 * runs three block writers on one CStyleWriter, and each wraps its rules in its own media query
 * built from m_nBreakpoint. The first lays the buttons out and adds the rule groups that
 * m_nAppearance selects, the second restyles the bar for narrow pages, and the third colours the
 * bar or its buttons. The settings are only read. The growing sheet is the shared state, and as a
 * later rule beats an earlier one of equal specificity, the order of the calls is part of the
 * result.
 */
#include "core/Appearance.h"
#include "core/PagewrightExtension.h"
#include "css/StyleSections.h"
#include "css/StyleWriter.h"

using namespace css;

namespace {

// The appearance groups are written with Bootstrap's own class names and
// then renamed to the one class the markup uses. The rename runs over the
// whole sheet written so far, so a font name holding such a class name is
// renamed as well.
void RenameToNavbarNav(CStyleWriter& w, QStringView className) {
    // Has to follow the last rule of a group, because text written afterwards keeps the old class
    // name. ".$ID$ .nav-pills > li" turns into ".$ID$ .navbar-nav > li", which then weighs the
    // same as the rules of WriteHorizontalLayout and wins by coming later.
    w.ReplaceAll(className, u"navbar-nav");
}

void WriteHorizontalLayout(const CPagewrightExtension& s, CStyleWriter& w) {
    w.Rule(u".$ID$ .navbar-right .dropdown-megamenu ", {u"right: 0;", u"left: auto;"});
    w.Rule(u".$ID$ .navbar-header ", {u"float: left;"});
    w.Rule(u".$ID$-navbar-collapse ", {u"width: auto;", u"border-top: 0;", u"box-shadow: none;"});
    // The !important marks keep the list shown at this width even when it is folded, and also beat
    // an inline height left on the element by a script.
    w.Rule(u".$ID$-navbar-collapse.collapse ",
           {u"display: block!important;", u"height: auto!important;", u"padding-bottom: 0;",
            u"overflow: visible!important;"});
    w.Rule(u".$ID$-navbar-collapse.in ", {u"overflow-y: auto;"});
    w.Rule(u".$ID$-navbar-collapse .navbar-text:last-child ", {u"margin-right: 0;"});
    w.Rule(u".$ID$ .navbar-toggle, #$ID$-navbar-text", {u"display: none;"});
    w.Rule(u".$ID$ .navbar-nav ", {u"margin: 0;"});
    w.Rule(u".$ID$ .navbar-nav>li ", {u"float: left;"});
    w.Rule({u".$ID$ .container>.navbar-header,", u".$ID$ .container>.$ID$-navbar-collapse "},
           {u"margin-right: 0;", u"margin-left: 0;"});

    w.CaretRule({u".$ID$ .navbar-nav>.dropdown>a:hover .caret,",
                 u".$ID$ .navbar-nav>.dropdown>a:focus .caret "},
                s.m_crTextHover);
}

void WritePillsGroup(const CPagewrightExtension& s, CStyleWriter& w) {
    w.Rule(u".$ID$ .nav-pills > li ", {u"float: left;"});

    // Justified pills space by a right margin, since the first cell moves too.
    if (s.m_nAppearance == kPillsJustified) {
        w.Open(u".$ID$ .nav-pills > li > a ");
        w.Decl(u"margin-right: ", Int{s.m_nSpacing}, u"px;");
    } else {
        // The sibling selector skips the first button, so gaps appear only between buttons: three
        // buttons with a spacing of 4 get two gaps, 8px in all.
        w.Open(u".$ID$ .nav-pills > li + li ");
        w.Decl(u"margin-left: ", Int{s.m_nSpacing}, u"px;");
    }
    w.Close();

    w.Open(u".$ID$ .nav-pills > li > a ");
    w.Decl(u"border-radius: ", Int{s.m_nBorderRadius}, u"px;");
    w.Decl(u"color: ", Hex{s.m_crText}, u";");
    w.Decl(u"background-color: ", HexOrTransparent{s.m_crBackground}, u";");
    w.Decl(u"border: 1px solid ", Hex{s.m_crBorder}, u";");
    w.Close();

    // Focus and hover are listed too, so that an active pill keeps its colours under the mouse; a
    // selector without them would lose the border colour to the hover rule of
    // WriteBarColoursBlock.
    w.Open(
        u".$ID$ .nav-pills > li.active > a, .$ID$ .nav-pills > li.active > a:focus, "
        u".$ID$ .nav-pills > li.active > a:hover ");
    w.Decl(u"color: ", Hex{s.m_crTextActive}, u";");
    w.Decl(u"background-color: ", HexOrTransparent{s.m_crBackgroundActive}, u";");
    w.Decl(u"border-color: ", Hex{s.m_crBorderActive}, u";");
    w.Close();

    RenameToNavbarNav(w, u"nav-pills");
}

void WriteStackedGroup(const CPagewrightExtension& s, CStyleWriter& w) {
    // Takes back the float: left that WriteHorizontalLayout gives the same items. After the rename
    // both selectors weigh the same, so this one has to be written later.
    w.Rule(u".$ID$ .nav-stacked > li", {u"float: none;"});

    w.Open(u".$ID$ .nav-stacked > li + li");
    w.Decl(u"margin-top: ", Int{s.m_nSpacing}, u"px;");
    // Cancels the side gap between pills, which would otherwise indent each button after the first
    // whenever WritePillsGroup has run before.
    w.Decl(u"margin-left: 0px;");
    w.Close();

    // Stacked buttons are full width, so the caret goes to the right edge.
    w.Open(u".$ID$ .caret");
    w.Decl(u"position: absolute;");
    w.Decl(u"left: auto;");
    // The offset equals the button's right padding: with a padding of 15 the caret ends 15px from
    // the right edge.
    w.Decl(u"right: ", Int{s.m_nPaddingRight}, u"px;");
    w.Decl(u"top: 45%;");
    w.Close();

    RenameToNavbarNav(w, u"nav-stacked");
}

void WriteTabsGroup(const CPagewrightExtension& s, CStyleWriter& w) {
    w.Open(u".$ID$ .nav-tabs ");
    w.Decl(u"border-bottom: 1px solid ", Hex{s.m_crBorderActive}, u";");
    w.Close();

    w.Rule(u".$ID$ .nav-tabs > li ", {u"float: left;"});

    w.Open(u".$ID$ .nav-tabs > li > a ");
    w.Decl(u"margin-right: ", Int{s.m_nSpacing}, u"px;");
    w.Decl(u"color: ", Hex{s.m_crText}, u";");
    w.Decl(u"background-color: ", HexOrTransparent{s.m_crBackground}, u";");
    // The transparent border reserves its pixel in advance, so the hover rule can change the
    // colour alone without moving the text.
    w.Decl(u"border: 1px solid transparent;");
    // CSS reads the four radii clockwise from the top left, so a radius of 4 gives "4px 4px 0 0":
    // rounded at the top, square where the tab meets the strip.
    w.Decl(u"border-radius: ", Int{s.m_nBorderRadius}, u"px ", Int{s.m_nBorderRadius}, u"px 0 0;");
    w.Close();

    w.Open(
        u".$ID$ .nav-tabs > li.active > a, .$ID$ .nav-tabs > li.active > a:focus, "
        u".$ID$ .nav-tabs > li.active > a:hover ");
    w.Decl(u"color: ", Hex{s.m_crTextActive}, u";");
    w.Decl(u"background-color: ", HexOrTransparent{s.m_crBackgroundActive}, u";");
    w.Decl(u"cursor: default;");
    w.Decl(u"border: 1px solid ", Hex{s.m_crBorderActive}, u";");
    // Has to follow the border shorthand, which sets all four sides and would undo it.
    w.Decl(u"border-bottom-color: transparent;");
    w.Close();

    RenameToNavbarNav(w, u"nav-tabs");
}

// This group is not renamed, so its item rules match only a list that itself carries
// nav-justified.
void WriteJustifiedGroup(CStyleWriter& w) {
    w.Rule(u".$ID$ .nav .nav-justified ", {u"width: 100%;"});
    w.Rule(u".$ID$ .nav-justified > li ", {u"display: table-cell;", u"width: 1%;"});
    // A floated element is computed as a block, so table-cell takes effect only once the float set
    // by the earlier rules is removed.
    w.Rule(u".$ID$ .nav-justified > li ", {u"float: none;"});
    w.Rule(u".nav-justified > li > a ", {u"margin-bottom: 5px;", u"text-align: center;"});
    w.Rule(u".nav-justified > li > a ", {u"margin-bottom: 0px;"});
}

void WriteHorizontalBlock(const CPagewrightExtension& s, CStyleWriter& w) {
    // With a breakpoint of 768 this block applies from 768px upwards, that width included.
    w.BeginMedia(u"min-width", s.m_nBreakpoint);
    WriteHorizontalLayout(s, w);
    const int appearance = s.m_nAppearance;
    // The tests are separate rather than an else chain, because one appearance may need several
    // groups; WritePillsGroup has its own branch for kPillsJustified. Stacked and justified rules
    // come after the pills they adjust.
    if (IsPills(appearance)) {
        WritePillsGroup(s, w);
    }
    if (appearance == kPillsStacked) {
        WriteStackedGroup(s, w);
    }
    if (IsTabs(appearance)) {
        WriteTabsGroup(s, w);
    }
    if (IsJustified(appearance)) {
        WriteJustifiedGroup(w);
    }
    w.EndMedia();
}

// Below the breakpoint only: at the breakpoint itself the bar is horizontal,
// and the folded refinements must not apply there as well.
void WriteCollapsedBlock(const CPagewrightExtension& s, CStyleWriter& w) {
    w.BeginMediaBelow(s.m_nBreakpoint);

    w.Open(u".$ID$ ");
    // The bar takes the dropdown's background here, and the opened panels below are transparent,
    // so both show one colour.
    w.Decl(u"background-color: ", HexOrTransparent{s.m_crDropdownBackground}, u";");
    w.Decl(u"border-color: ", Hex{s.m_crBorder}, u";");
    w.Close();

    w.Rule(u".$ID$ .navbar-nav ", {u"margin: 0;"});
    // Opened panels flow inside the list instead of floating over the page.
    w.Rule(u".$ID$ .navbar-nav .open .dropdown-megamenu ",
           {u"position: static;", u"float: none;", u"width: auto;", u"margin-top: 0;",
            u"background-color: transparent;", u"border: 0;", u"box-shadow: none;"});
    w.Rule({u".$ID$ .navbar-nav .open .dropdown-megamenu>li>a,",
            u".$ID$ .navbar-nav .open .dropdown-megamenu .dropdown-header "},
           {u"padding: 5px 15px 5px 20px;"});
    w.Rule(u".$ID$ .navbar-nav .open .dropdown-megamenu>li>a ", {u"line-height: 20px;"});
    w.Rule({u".$ID$ .navbar-nav .open .dropdown-megamenu>li>a:hover,",
            u".$ID$ .navbar-nav .open .dropdown-megamenu>li>a:focus "},
           {u"background-image: none;"});
    w.Rule(u".$ID$ .row", {u"margin: 0;", u"padding: 0;", u"margin-left: 0;", u"margin-right: 0;",
                           u"min-width: 100% !important;"});

    // Every column takes the full width. The rule closes on its declaration's
    // line, without a semicolon, and sheets must stay byte-identical.
    w.Open(u".$ID$ .col-100, .$ID$ .col-50, .$ID$ .col-33, .$ID$ .col-25, .$ID$ .col-x");
    w.Line(u"   width: 100% !important}");

    w.EndMedia();
}

void WriteBarColoursBlock(const CPagewrightExtension& s, CStyleWriter& w) {
    // The default appearance colours the bar; the others colour the buttons.
    const bool buttonBorders = s.m_nAppearance != kDefault;

    w.BeginMedia(u"min-width", s.m_nBreakpoint);

    // m_crBackground and m_nBorderRadius have two uses: they style the whole bar here, and the
    // single buttons in WritePillsGroup and WriteTabsGroup.
    if (!buttonBorders) {
        w.Open(u".$ID$ ");
        w.Decl(u"background-color: ", HexOrTransparent{s.m_crBackground}, u";");
        w.Decl(u"border-color: ", Hex{s.m_crBorder}, u";");
        w.Decl(u"border-radius: ", Int{s.m_nBorderRadius}, u"px;");
        w.Close();
    }

    w.Open(u".$ID$ .navbar-nav>li>a ");
    w.Decl(u"color: ", Hex{s.m_crText}, u";");
    w.Close();

    w.Open({u".$ID$ .navbar-nav>li>a:hover,", u".$ID$ .navbar-nav>li>a:focus "});
    w.Decl(u"color: ", Hex{s.m_crTextHover}, u";");
    w.Decl(u"background-color: ", HexOrTransparent{s.m_crBackgroundHover}, u";");
    // Only pills and tabs are given a button border above, so the default appearance has none to
    // recolour.
    if (buttonBorders) {
        w.Decl(u"border-color: ", Hex{s.m_crBorderHover}, u";");
    }
    w.Close();

    w.Open({u".$ID$ .navbar-nav>.active>a,", u".$ID$ .navbar-nav>.active>a:hover,",
            u".$ID$ .navbar-nav>.active>a:focus "});
    w.Decl(u"color: ", Hex{s.m_crTextActive}, u";");
    w.Decl(u"background-color: ", HexOrTransparent{s.m_crBackgroundActive}, u";");
    w.Close();

    w.Rule(u".$ID$ .navbar-toggle ", {u"border-color: #333;"});
    w.Rule({u".$ID$ .navbar-toggle:hover,", u".$ID$ .navbar-toggle:focus "},
           {u"background-color: #333;"});
    w.Rule(u".$ID$ .navbar-toggle .icon-bar ", {u"background-color: #fff;"});
    w.Rule(u".$ID$-navbar-collapse", {u"border-color: #356ba2;"});

    // Within this block these selectors weigh the same as the active ones, so their later place
    // lets an open button show the hover colours.
    w.Open({u".$ID$ .navbar-nav>.open>a,", u".$ID$ .navbar-nav>.open>a:hover,",
            u".$ID$ .navbar-nav>.open>a:focus "});
    w.Decl(u"background-color: ", HexOrTransparent{s.m_crBackgroundHover}, u";");
    w.Decl(u"color: ", Hex{s.m_crTextHover}, u";");
    if (buttonBorders) {
        w.Decl(u"border-color: ", Hex{s.m_crBorderHover}, u";");
    }
    w.Close();

    w.CaretRule(u".$ID$ .navbar-nav>.dropdown>a:hover .caret ", s.m_crTextHover);

    // Though written after the hover rule, this does not override it, since :hover adds to that
    // selector's specificity.
    w.CaretRule(u".$ID$ .navbar-nav>.dropdown>a .caret", s.m_crText);

    w.CaretRule({u".$ID$ .navbar-nav > li.active > a > .caret,",
                 u".$ID$ .navbar-nav > li.active > a:hover > .caret,",
                 u".$ID$ .navbar-nav > li.active > a:focus > .caret"},
                s.m_crTextActive);

    // Without hover or focus this only ties with the plain caret rule, so it must stay below it to
    // win.
    w.CaretRule({u".$ID$ .navbar-nav>.open>a .caret,", u".$ID$ .navbar-nav>.open>a:hover .caret,",
                 u".$ID$ .navbar-nav>.open>a:focus .caret "},
                s.m_crTextHover);

    w.Open(u".$ID$ .navbar-link ");
    w.Decl(u"color: ", Hex{s.m_crText}, u";");
    w.Close();

    w.Rule(u".$ID$ .navbar-link:hover ", {u"color: #fff;"});

    w.EndMedia();
}

}  // namespace

// The renames made in the first call reach back into everything `out` already holds, but not into
// the two blocks that follow, which therefore use navbar-nav directly.
void WriteResponsiveSection(const CPagewrightExtension& object, CStyleWriter& out) {
    WriteHorizontalBlock(object, out);
    WriteCollapsedBlock(object, out);
    WriteBarColoursBlock(object, out);
}
