#include "core/PagewrightExtension.h"

// Placeholder until the breakpoint store lands; files the current sizes.
void CPagewrightExtension::LoadBreakpointData(int breakpoint, int) {
    m_nCurrentBreakpoint = breakpoint;
}
void CPagewrightExtension::StoreBreakpointData() {
    m_mapBreakpointData.insert(QString::number(m_nCurrentBreakpoint),
                               QStringLiteral("%1|%2").arg(m_nFontSize).arg(m_nHeaderSize));
}
CString CPagewrightExtension::GetBreakPointCSS(int, int, int, int) {
    return {};
}
