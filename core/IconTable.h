#pragma once
// The Font Awesome 4.6 icon names the editor offers, with their glyphs.

#include <QString>

int GetIconCount();
// Name of row `index`, or empty outside the table.
QString GetIconName(int index);
// One-character string of the first row named exactly `name`, or empty.
QString GetIconGlyph(const QString& name);
// One-character string of row `index` (0 to GetIconCount() - 1), or empty
// outside the table.
QString GetIconGlyphAt(int index);
