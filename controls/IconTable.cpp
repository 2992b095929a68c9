#include "controls/IconTable.h"

// Placeholder until the table lands.
int GetIconCount() {
    return 0;
}
QString GetIconName(int) {
    return {};
}
QString GetIconGlyph(const QString&) {
    return {};
}
QString GetIconGlyphAt(int) {
    return {};
}
