#include "core/PagewrightExtension.h"
#include "css/StyleSections.h"
#include "css/StyleWriter.h"

using namespace css;

// Written last, so that no rule of the sections before takes them back.
void WriteCueSection(const CPagewrightExtension& /*object*/, CStyleWriter& w) {
    // The caret of an open panel points up, in the row and in the folded menu.
    w.Rule(u".$ID$ .navbar-nav>.open>a .caret ", {u"transform: rotate(180deg);"});
}
