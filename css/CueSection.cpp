#include "core/PagewrightExtension.h"
#include "css/StyleSections.h"
#include "css/StyleWriter.h"

using namespace css;

// Written last, so that no rule of the sections before takes them back.
void WriteCueSection(const CPagewrightExtension& s, CStyleWriter& w) {
    // The caret of an open panel points up, in the row and in the folded menu.
    w.Rule(u".$ID$ .navbar-nav>.open>a .caret ", {u"transform: rotate(180deg);"});

    // Keyboard focus is a ring inside the element, in its text colour, so
    // both its sides lie on the element's own background and it stands out as
    // well as the text does. Mouse and touch focus show none.
    w.Rule({u".$ID$ .navbar-nav>li>a:focus-visible,",
            u".$ID$ .navbar-nav .dropdown-megamenu a:focus-visible "},
           {u"outline: 2px solid currentColor;", u"outline-offset: -4px;"});
    // The toggle's colour is that of its bars.
    w.Open(u".$ID$ .navbar-toggle:focus-visible ");
    w.Decl(u"outline: 2px solid ", Hex{s.m_crText}, u";");
    w.Decl(u"outline-offset: -4px;");
    w.Close();
}
