/*
 * Names a breakpoint; zero and negatives other than -1 fall through to the numbered label.
 */
#include "css/BreakpointName.h"

CString BreakpointName(int breakpoint) {
    if (breakpoint == -1) {
        return QStringLiteral("All widths");
    }
    if (breakpoint > 0) {
        return QStringLiteral("\u2264 %1 px").arg(breakpoint);
    }
    return QStringLiteral("Breakpoint %1").arg(breakpoint);
}
