#pragma once
// Appends style rules in the one layout every generated sheet uses: selector
// lines, "{", one three-space-indented declaration per line, "}", all lines
// ending in CR LF. The writer only appends to the caller's string.

#include <initializer_list>

#include "css/CssFormat.h"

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
    explicit CStyleWriter(CString& out) : m_out(out) {}

    CString& Text() { return m_out; }

    // The selector lines, then "{".
    void Open(std::initializer_list<QStringView> selectorLines) {
        for (QStringView line : selectorLines) {
            Line(line);
        }
        Line(u"{");
    }
    void Open(QStringView selectorLine) {
        Line(selectorLine);
        Line(u"{");
    }
    void Close() { Line(u"}"); }

    // One declaration made of literal pieces and value slots.
    template <typename... Pieces>
    void Decl(const Pieces&... pieces) {
        m_out.append(u"   ");
        (Put(pieces), ...);
        m_out.append(u"\r\n");
    }

    // A whole rule whose declarations are fixed text.
    void Rule(std::initializer_list<QStringView> selectorLines,
              std::initializer_list<QStringView> declarations) {
        Open(selectorLines);
        for (QStringView declaration : declarations) {
            Decl(declaration);
        }
        Close();
    }
    void Rule(QStringView selectorLine, std::initializer_list<QStringView> declarations) {
        Rule({selectorLine}, declarations);
    }

    // "@media (<feature>: <breakpoint>px) " and "{"; EndMedia writes the "}".
    void BeginMedia(QStringView feature, int breakpoint);
    void EndMedia() { Close(); }

    // A line exactly as given, for the few that break the layout.
    void Line(QStringView text) {
        m_out.append(text);
        m_out.append(u"\r\n");
    }

private:
    void Put(QStringView text) { m_out.append(text); }
    void Put(css::Int slot) { AppendInt(m_out, slot.value); }
    void Put(css::Px slot) { m_out.append(PointSizeToPixelsView(slot.points)); }
    void Put(css::Hex slot) { AppendColorHex(m_out, slot.color); }
    void Put(css::HexOrTransparent slot) { AppendColorHexOrTransparent(m_out, slot.color); }
    void Put(css::Rgba slot) { AppendColorRgba(m_out, slot.color, slot.alphaHundredths); }

    CString& m_out;
};
