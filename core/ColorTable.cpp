/*
 * Holds a fixed table of named colours and answers lookups by row and by colour value. The row
 * number links them: FindColor turns a colour into a row, which GetColorName and GetColorAt
 * accept. The table is constant, so the lookups need no set-up and keep no state between calls. An
 * index outside the table is answered with a neutral value and never reaches the array.
 */
#include "core/ColorTable.h"

#include <iterator>

namespace {

// One cell of the picker. The order of the rows is the order of the grid, so moving a row moves
// its cell and changes the index callers get for that colour.
struct CNamedColor {
    // A UTF-16 literal ended by a zero, which is how GetColorName finds its length.
    const char16_t* name;
    COLORREF color;
};

// Lets the table be written in the web's red-green-blue digit order, while a COLORREF keeps red in
// the lowest byte.
constexpr COLORREF Hex(unsigned rrggbb) {
    // The shifted values still carry higher bytes, and RGB keeps the low byte of each. For
    // 0x191970 the arguments are 0x19, 0x1919 and 0x191970, which give red 0x19, green 0x19 and
    // blue 0x70, stored as 0x00701919.
    return RGB(rrggbb >> 16, rrggbb >> 8, rrggbb);
}

// The web colours by name, except that "Fuchsia" and "Aqua" sit one step off
// full intensity so no two cells share a value with "Magenta" and "Cyan".
constexpr CNamedColor kColors[] = {
    {u"Black", Hex(0x000000)},
    {u"Midnight Blue", Hex(0x191970)},
    {u"Indigo", Hex(0x4B0082)},
    {u"Purple", Hex(0x800080)},
    {u"Maroon", Hex(0x800000)},
    {u"Brown", Hex(0xA52A2A)},
    {u"Rosy Brown", Hex(0xBC8F8F)},
    {u"Dark Khaki", Hex(0xBDB76B)},
    {u"Sea Green", Hex(0x2E8B57)},
    {u"Dark Green", Hex(0x006400)},
    {u"Slate Gray", Hex(0x708090)},
    {u"Dark Cyan", Hex(0x008B8B)},
    {u"Deep Pink", Hex(0xFF1493)},
    {u"Medium Violet Red", Hex(0xC71585)},
    {u"Dark Slate Gray", Hex(0x2F4F4F)},
    {u"Navy", Hex(0x000080)},
    {u"Dark Slate Blue", Hex(0x483D8B)},
    {u"Dark Magenta", Hex(0x8B008B)},
    {u"Dark Red", Hex(0x8B0000)},
    {u"Firebrick", Hex(0xB22222)},
    {u"Burly Wood", Hex(0xDEB887)},
    {u"Khaki", Hex(0xF0E68C)},
    {u"Medium Sea Green", Hex(0x3CB371)},
    {u"Teal", Hex(0x008080)},
    {u"Light Slate Gray", Hex(0x778899)},
    {u"Light Sea Green", Hex(0x20B2AA)},
    {u"Hot Pink", Hex(0xFF69B4)},
    {u"Pale Violet Red", Hex(0xDB7093)},
    {u"Dim Gray", Hex(0x696969)},
    {u"Dark Blue", Hex(0x00008B)},
    {u"Slate Blue", Hex(0x6A5ACD)},
    {u"Blue Violet", Hex(0x8A2BE2)},
    {u"Saddle Brown", Hex(0x8B4513)},
    {u"Indian Red", Hex(0xCD5C5C)},
    {u"Wheat", Hex(0xF5DEB3)},
    {u"Pale Goldenrod", Hex(0xEEE8AA)},
    {u"Lime Green", Hex(0x32CD32)},
    {u"Dark Olive Green", Hex(0x556B2F)},
    {u"Cadet Blue", Hex(0x5F9EA0)},
    {u"Dark Turquoise", Hex(0x00CED1)},
    {u"Fuchsia", Hex(0xFE00FE)},
    {u"Light Coral", Hex(0xF08080)},
    {u"Gray", Hex(0x808080)},
    {u"Medium Blue", Hex(0x0000CD)},
    {u"Medium Slate Blue", Hex(0x7B68EE)},
    {u"Dark Violet", Hex(0x9400D3)},
    {u"Sienna", Hex(0xA0522D)},
    {u"Crimson", Hex(0xDC143C)},
    {u"Navajo White", Hex(0xFFDEAD)},
    {u"Light Yellow", Hex(0xFFFFE0)},
    {u"Light Green", Hex(0x90EE90)},
    {u"Olive", Hex(0x808000)},
    {u"Steel Blue", Hex(0x4682B4)},
    {u"Medium Aquamarine", Hex(0x66CDAA)},
    {u"Magenta", Hex(0xFF00FF)},
    {u"Dark Salmon", Hex(0xE9967A)},
    {u"Dark Gray", Hex(0xA9A9A9)},
    {u"Blue", Hex(0x0000FF)},
    {u"Medium Purple", Hex(0x9370DB)},
    {u"Dark Orchid", Hex(0x9932CC)},
    {u"Chocolate", Hex(0xD2691E)},
    {u"Red", Hex(0xFF0000)},
    {u"Peach Puff", Hex(0xFFDAB9)},
    {u"Light Goldenrod Yellow", Hex(0xFAFAD2)},
    {u"Pale Green", Hex(0x98FB98)},
    {u"Olive Drab", Hex(0x6B8E23)},
    {u"Cornflower Blue", Hex(0x6495ED)},
    {u"Medium Turquoise", Hex(0x48D1CC)},
    {u"Light Pink", Hex(0xFFB6C1)},
    {u"Tan", Hex(0xD2B48C)},
    {u"Silver", Hex(0xC0C0C0)},
    {u"Royal Blue", Hex(0x4169E1)},
    {u"Thistle", Hex(0xD8BFD8)},
    {u"Medium Orchid", Hex(0xBA55D3)},
    {u"Peru", Hex(0xCD853F)},
    {u"Orange Red", Hex(0xFF4500)},
    {u"Moccasin", Hex(0xFFE4B5)},
    {u"Lemon Chiffon", Hex(0xFFFACD)},
    {u"Spring Green", Hex(0x00FF7F)},
    {u"Green", Hex(0x008000)},
    {u"Light Steel Blue", Hex(0xB0C4DE)},
    {u"Turquoise", Hex(0x40E0D0)},
    {u"Misty Rose", Hex(0xFFE4E1)},
    {u"Orange", Hex(0xFFA500)},
    {u"Light Gray", Hex(0xD3D3D3)},
    {u"Dodger Blue", Hex(0x1E90FF)},
    {u"Lavender", Hex(0xE6E6FA)},
    {u"Orchid", Hex(0xDA70D6)},
    {u"Dark Goldenrod", Hex(0xB8860B)},
    {u"Tomato", Hex(0xFF6347)},
    {u"Bisque", Hex(0xFFE4C4)},
    {u"Old Lace", Hex(0xFDF5E6)},
    {u"Lime", Hex(0x00FF00)},
    {u"Forest Green", Hex(0x228B22)},
    {u"Light Blue", Hex(0xADD8E6)},
    {u"Aquamarine", Hex(0x7FFFD4)},
    {u"Papaya Whip", Hex(0xFFEFD5)},
    {u"Gold", Hex(0xFFD700)},
    {u"Gainsboro", Hex(0xDCDCDC)},
    {u"Deep Sky Blue", Hex(0x00BFFF)},
    {u"Alice Blue", Hex(0xF0F8FF)},
    {u"Violet", Hex(0xEE82EE)},
    {u"Goldenrod", Hex(0xDAA520)},
    {u"Coral", Hex(0xFF7F50)},
    {u"Blanched Almond", Hex(0xFFEBCD)},
    {u"Linen", Hex(0xFAF0E6)},
    {u"Lawn Green", Hex(0x7CFC00)},
    {u"Dark Sea Green", Hex(0x8FBC8F)},
    {u"Powder Blue", Hex(0xB0E0E6)},
    {u"Pale Turquoise", Hex(0xAFEEEE)},
    {u"Lavender Blush", Hex(0xFFF0F5)},
    {u"Yellow", Hex(0xFFFF00)},
    {u"White Smoke", Hex(0xF5F5F5)},
    {u"Light Sky Blue", Hex(0x87CEFA)},
    {u"Honeydew", Hex(0xF0FFF0)},
    {u"Plum", Hex(0xDDA0DD)},
    {u"Dark Orange", Hex(0xFF8C00)},
    {u"Salmon", Hex(0xFA8072)},
    {u"Cornsilk", Hex(0xFFF8DC)},
    {u"Snow", Hex(0xFFFAFA)},
    {u"Chartreuse", Hex(0x7FFF00)},
    {u"Yellow Green", Hex(0x9ACD32)},
    {u"Light Cyan", Hex(0xE0FFFF)},
    {u"Aqua", Hex(0x00FEFE)},
    {u"Floral White", Hex(0xFFFAF0)},
    {u"Antique White", Hex(0xFAEBD7)},
    {u"White", Hex(0xFFFFFF)},
    {u"Sky Blue", Hex(0x87CEEB)},
    {u"Mint Cream", Hex(0xF5FFFA)},
    {u"Pink", Hex(0xFFC0CB)},
    {u"Sandy Brown", Hex(0xF4A460)},
    {u"Light Salmon", Hex(0xFFA07A)},
    {u"Beige", Hex(0xF5F5DC)},
    {u"Ghost White", Hex(0xF8F8FF)},
    {u"Green Yellow", Hex(0xADFF2F)},
    {u"Medium Spring Green", Hex(0x00FA9A)},
    {u"Azure", Hex(0xF0FFFF)},
    {u"Cyan", Hex(0x00FFFF)},
    {u"Ivory", Hex(0xFFFFF0)},
    {u"Sea Shell", Hex(0xFFF5EE)},
};

// Taken from the array itself, so the bounds checks below follow the table when rows are added or
// removed.
constexpr int kCount = int(std::size(kColors));
// Stops the build when a row is lost or added by mistake. At 14 to a row, 140 colours fill exactly
// ten grid rows; the last index, 139, is 9 * 14 + 13, the final cell of the tenth.
static_assert(kCount == 140);

}  // namespace

int GetColorCount() {
    return kCount;
}

QString GetColorName(int index) {
    // Both ends are checked before the array is read, so the -1 that FindColor gives for an
    // unknown colour can be passed straight in and yields an empty name. The returned string is a
    // copy of the literal.
    return index >= 0 && index < kCount ? QString::fromUtf16(kColors[index].name) : QString();
}

COLORREF GetColorAt(int index) {
    // The 0 for an index outside the table is also the value of "Black" in row 0, so the result
    // alone can't tell the two apart; a caller that needs to know must check the index against
    // GetColorCount.
    return index >= 0 && index < kCount ? kColors[index].color : 0;
}

int FindColor(COLORREF color) {
    // Searches from the top, so if two rows ever held the same value the lower index would win and
    // the later cell could never be found by its colour.
    for (int i = 0; i < kCount; ++i) {
        // The match is exact, with no search for the nearest colour. Full magenta, red and blue
        // both 0xFF, finds "Magenta" and not "Fuchsia", which is stored with 0xFE. Table values
        // have a zero top byte, so a colour with anything in that byte matches no row.
        if (kColors[i].color == color) {
            return i;
        }
    }
    // No valid row has this index, so callers can tell an unlisted colour from "Black" at 0.
    return -1;
}
