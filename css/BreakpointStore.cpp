// Font sizes filed per host breakpoint, and the small sheets that override
// the full sheet's sizes at each breakpoint.

#include "core/PagewrightExtension.h"
#include "css/StyleWriter.h"
#include "platform/WideTextToInt.h"

using namespace css;

namespace {

// Field `index` of a "font|header" value; a missing field is empty.
QStringView Field(QStringView value, int index) {
    qsizetype begin = 0;
    for (int i = 0; i < index; ++i) {
        const qsizetype bar = value.indexOf(u'|', begin);
        if (bar < 0) {
            return {};
        }
        begin = bar + 1;
    }
    const qsizetype bar = value.indexOf(u'|', begin);
    return value.sliced(begin, (bar < 0 ? value.size() : bar) - begin);
}

}  // namespace

void CPagewrightExtension::LoadBreakpointData(int breakpoint, int) {
    m_nCurrentBreakpoint = breakpoint;
    const auto entry = m_mapBreakpointData.constFind(IntToString(breakpoint));
    if (entry == m_mapBreakpointData.cend()) {
        // The sizes of the breakpoint edited last stay in force.
        return;
    }
    m_nFontSize = WideTextToInt(Field(*entry, 0));
    m_nHeaderSize = WideTextToInt(Field(*entry, 1));
}

void CPagewrightExtension::StoreBreakpointData() {
    CString value = IntToString(m_nFontSize);
    value += u'|';
    AppendInt(value, m_nHeaderSize);
    m_mapBreakpointData.insert(IntToString(m_nCurrentBreakpoint), value);
}

CString CPagewrightExtension::GetBreakPointCSS(int, int, int breakpoint, int) {
    int fontSize = m_nFontSize;
    int headerSize = m_nHeaderSize;
    const auto entry = m_mapBreakpointData.constFind(IntToString(breakpoint));
    if (entry != m_mapBreakpointData.cend()) {
        // An unreadable or zero size falls back to the current setting.
        if (const int stored = WideTextToInt(Field(*entry, 0)); stored != 0) {
            fontSize = stored;
        }
        if (const int stored = WideTextToInt(Field(*entry, 1)); stored != 0) {
            headerSize = stored;
        }
    }

    CStyleWriter w(256);
    w.Open(u".$ID$ .nav, .$ID$ .navbar-text");
    w.Decl(u"font-size: ", Px{fontSize}, u"px;");
    w.Close();
    w.Open(u".$ID$ .dropdown-megamenu ");
    w.Decl(u"font-size: ", Px{fontSize}, u"px;");
    w.Close();
    w.Open(u".$ID$ .dropdown-header ");
    w.Decl(u"font-size: ", Px{headerSize}, u"px;");
    w.Close();
    w.Open(u"#$ID$ .menu-icon");
    w.Decl(u"font-size: ", Px{fontSize}, u"px;");
    w.Decl(u"width: ", Px{fontSize}, u"px;");
    w.Close();
    return w.Take();
}
