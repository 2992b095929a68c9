// Font sizes filed per host breakpoint, and the small sheets that override
// the full sheet's sizes at each breakpoint.

#include <climits>

#include "core/PagewrightExtension.h"
#include "css/StyleWriter.h"

using namespace css;

namespace {

bool IsCSpace(QChar c) {
    const char16_t u = c.unicode();
    return u == u' ' || (u >= u'\t' && u <= u'\r');
}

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

// Reads a number as the C library's wide-text-to-int conversion does: leading
// white space, an optional sign, digits up to the first other character.
// Text without digits gives 0; values past the int range clamp to its ends.
int ParseField(QStringView text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && IsCSpace(text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    // Accumulate the magnitude in 64 bits and stop growing once it is past
    // what either end of the range needs.
    constexpr long long kLimit = static_cast<long long>(INT_MAX) + 1;
    long long magnitude = 0;
    for (; i < n && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        if (magnitude <= kLimit) {
            magnitude = magnitude * 10 + (text[i].unicode() - u'0');
        }
    }
    if (negative) {
        return magnitude >= kLimit ? INT_MIN : static_cast<int>(-magnitude);
    }
    return magnitude > INT_MAX ? INT_MAX : static_cast<int>(magnitude);
}

}  // namespace

void CPagewrightExtension::LoadBreakpointData(int breakpoint, int) {
    m_nCurrentBreakpoint = breakpoint;
    const auto entry = m_mapBreakpointData.constFind(IntToString(breakpoint));
    if (entry == m_mapBreakpointData.cend()) {
        // The sizes of the breakpoint edited last stay in force.
        return;
    }
    m_nFontSize = ParseField(Field(*entry, 0));
    m_nHeaderSize = ParseField(Field(*entry, 1));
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
        if (const int stored = ParseField(Field(*entry, 0)); stored != 0) {
            fontSize = stored;
        }
        if (const int stored = ParseField(Field(*entry, 1)); stored != 0) {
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
