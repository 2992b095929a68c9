#pragma once
// Builds style text in the one layout every generated sheet uses: selector
// lines, "{", one three-space-indented declaration per line, "}", all lines
// ending in CR LF. Text goes straight into one growing buffer; literal pieces
// carry their length from compile time, values are formatted in place.

#include <cstddef>
#include <cstring>
#include <initializer_list>

#include "css/CssFormat.h"
#include "platform/WinTypes.h"

// A piece of fixed text: a u"" literal, measured by the compiler.
class CStyleText {
public:
    template <std::size_t N>
    constexpr CStyleText(const char16_t (&text)[N]) : m_data(text), m_size(N - 1) {}

    constexpr const char16_t* data() const { return m_data; }
    constexpr qsizetype size() const { return m_size; }

private:
    const char16_t* m_data;
    qsizetype m_size;
};

// One of two literals, without losing their lengths to pointer decay.
template <std::size_t A, std::size_t B>
constexpr CStyleText Choose(bool first, const char16_t (&a)[A], const char16_t (&b)[B]) {
    return first ? CStyleText(a) : CStyleText(b);
}

namespace css {

// Value slots of a declaration, each formatted like its CssFormat function.
struct Int {
    int value;
};
struct Px {
    int points;
};
struct Hex {
    COLORREF color;
};
struct HexOrTransparent {
    COLORREF color;
};
struct Rgba {
    COLORREF color;
    int alphaHundredths;
};

}  // namespace css

class CStyleWriter {
public:
    // `reserve` is the expected length; the buffer grows past it if needed.
    explicit CStyleWriter(qsizetype reserve);
    CStyleWriter(const CStyleWriter&) = delete;
    CStyleWriter& operator=(const CStyleWriter&) = delete;

    // The text written so far; the writer is empty afterwards.
    CString Take();

    // The selector lines, then "{".
    void Open(CStyleText selectorLine) {
        Line(selectorLine);
        Line(u"{");
    }
    void Open(std::initializer_list<CStyleText> selectorLines) {
        for (CStyleText line : selectorLines) {
            Line(line);
        }
        Line(u"{");
    }
    void Close() { Line(u"}"); }

    // One declaration made of literal pieces, strings and value slots.
    template <typename... Pieces>
    void Decl(const Pieces&... pieces) {
        Put(CStyleText(u"   "));
        (Put(pieces), ...);
        Put(CStyleText(u"\r\n"));
    }

    // A whole rule whose declarations are fixed text.
    void Rule(CStyleText selectorLine, std::initializer_list<CStyleText> declarations) {
        Open(selectorLine);
        Decls(declarations);
        Close();
    }
    void Rule(std::initializer_list<CStyleText> selectorLines,
              std::initializer_list<CStyleText> declarations) {
        Open(selectorLines);
        Decls(declarations);
        Close();
    }

    // A rule colouring the drop-down caret: its top and bottom borders.
    void CaretRule(CStyleText selectorLine, COLORREF color) {
        Open(selectorLine);
        CaretColor(color);
        Close();
    }
    void CaretRule(std::initializer_list<CStyleText> selectorLines, COLORREF color) {
        Open(selectorLines);
        CaretColor(color);
        Close();
    }

    // "@media (<feature>: <breakpoint>px) " and "{"; EndMedia writes the "}".
    void BeginMedia(CStyleText feature, int breakpoint);
    // The block for widths below `breakpoint` only: its max-width lies 0.02px
    // under it ("599.98px" for 600), so that no width, fractional ones at a
    // browser's zoom included, is both below and at or above the breakpoint.
    // (0.01 would be rounded up to the breakpoint by some engines.)
    void BeginMediaBelow(int breakpoint);
    void EndMedia() { Close(); }

    // A line exactly as given, for the few that break the layout.
    void Line(CStyleText text) {
        Put(text);
        Put(CStyleText(u"\r\n"));
    }

    // Replaces every occurrence in the text written so far, left to right
    // and without overlaps, like QString::replace.
    void ReplaceAll(QStringView before, QStringView after);

private:
    void CaretColor(COLORREF color) {
        Decl(u"border-top-color: ", css::Hex{color}, u";");
        Decl(u"border-bottom-color: ", css::Hex{color}, u";");
    }
    void Decls(std::initializer_list<CStyleText> declarations) {
        for (CStyleText declaration : declarations) {
            Decl(declaration);
        }
    }

    void Put(CStyleText text) { Write(text.data(), text.size()); }
    void Put(const CString& text) {
        Write(reinterpret_cast<const char16_t*>(text.utf16()), text.size());
    }
    void Put(css::Int slot) { m_size += FormatInt(slot.value, Room(kMaxIntChars)); }
    void Put(css::Px slot) {
        const QStringView pixels = PointSizeToPixelsView(slot.points);
        Write(pixels.utf16(), pixels.size());
    }
    void Put(css::Hex slot) { m_size += FormatColorHex(slot.color, Room(kHexChars)); }
    void Put(css::HexOrTransparent slot) {
        if (slot.color == COLOR_TRANSPARENT) {
            Put(CStyleText(u"transparent"));
        } else {
            Put(css::Hex{slot.color});
        }
    }
    void Put(css::Rgba slot) {
        m_size += FormatColorRgba(slot.color, slot.alphaHundredths, Room(kMaxRgbaChars));
    }

    void Write(const char16_t* text, qsizetype length) {
        std::memcpy(Room(length), text, static_cast<std::size_t>(length) * sizeof(char16_t));
        m_size += length;
    }
    // Where the next `length` characters go; grows the buffer if needed.
    char16_t* Room(qsizetype length) {
        if (m_capacity - m_size < length) {
            Grow(length);
        }
        return m_data + m_size;
    }
    void Grow(qsizetype length);
    // Points m_data at the string's buffer, sized to at least `capacity`.
    void Attach(qsizetype capacity);

    // Holds m_size written characters, then scratch space up to m_capacity.
    CString m_text;
    char16_t* m_data = nullptr;
    qsizetype m_size = 0;
    qsizetype m_capacity = 0;
};
