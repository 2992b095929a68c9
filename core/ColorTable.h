#pragma once
// The colour picker's named colours: 140 rows of display name and colour, in
// grid order (14 to a row). Plain data, usable without widgets.

#include <QString>

#include "platform/WinTypes.h"

int GetColorCount();
// Display name of row `index`, or empty outside the table.
QString GetColorName(int index);
// Colour of row `index`, or 0 outside the table.
COLORREF GetColorAt(int index);
// The first row holding exactly `color` (all four bytes), or -1.
int FindColor(COLORREF color);
