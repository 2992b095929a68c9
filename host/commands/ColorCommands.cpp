// colors: the colour picker's palette, for writing colours by name.

#include "core/ColorTable.h"
#include "css/CssFormat.h"
#include "host/commands/Commands.h"

namespace {

// Walks the palette by index, so the printed number is the one GetColorName and GetColorAt take.
// It reads no arguments and needs no module loaded.
void RunColors(const CParsedArgs&, CCommandContext& context) {
    const int count = GetColorCount();
    for (int i = 0; i < count; ++i) {
        context.out += QByteArray::number(i) + '\t' + GetColorName(i).toUtf8() + '\t' +
                       ColorToHex(GetColorAt(i)).toUtf8() + '\n';
    }
}

}  // namespace

// Both positional limits are 0, so RunCommand refuses any extra word before RunColors is called.
QList<CCommand> ColorCommands() {
    return {
        {"colors",
         "the colour picker's palette",
         "Usage: pagewright colors\n"
         "\n"
         "Prints the colour picker's palette in grid order, one entry per line:\n"
         "its index, the colour's name and its value as #RRGGBB, separated by\n"
         "tabs.\n",
         {},
         0,
         0,
         RunColors},
    };
}
