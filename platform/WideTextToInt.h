#pragma once
// Numbers stored as text, read as the C library's wide-text-to-int
// conversion reads them.

#include <QStringView>

// Leading white space, an optional sign, then digits up to the first other
// character. Text without digits gives 0; values past the int range clamp
// to its ends.
int WideTextToInt(QStringView text);
