#pragma once
// What the editor and the host call a breakpoint the font sizes are filed
// under. The host's breakpoints are page widths: the sizes filed under one
// apply up to that width, those under -1 (the defaults) at every width.

#include "interface/Types.h"

// "All widths" for -1, "≤ 768 px" for a width, "Breakpoint 0" for a value
// that is neither.
CString BreakpointName(int breakpoint);
