#include "css/CssFormat.h"

#include <charconv>

namespace {

constexpr char16_t kHexDigits[] = u"0123456789ABCDEF";

void AppendHexByte(char16_t*& p, unsigned byte) {
    *p++ = kHexDigits[(byte >> 4) & 0xF];
    *p++ = kHexDigits[byte & 0xF];
}

// Writes n in decimal ending just before `end`; returns the first character.
char16_t* FormatDecimal(int n, char16_t* end) {
    // Work in unsigned so INT_MIN negates without overflow.
    unsigned magnitude = n < 0 ? 0u - static_cast<unsigned>(n) : static_cast<unsigned>(n);
    char16_t* p = end;
    do {
        *--p = static_cast<char16_t>(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (n < 0) {
        *--p = u'-';
    }
    return p;
}

}  // namespace

void AppendInt(CString& out, int n) {
    char16_t buffer[12];  // "-2147483648"
    char16_t* end = buffer + 12;
    char16_t* begin = FormatDecimal(n, end);
    out.append(reinterpret_cast<const QChar*>(begin), end - begin);
}

void AppendColorHex(CString& out, COLORREF color) {
    char16_t buffer[7];
    char16_t* p = buffer;
    *p++ = u'#';
    AppendHexByte(p, GetRValue(color));
    AppendHexByte(p, GetGValue(color));
    AppendHexByte(p, GetBValue(color));
    out.append(reinterpret_cast<const QChar*>(buffer), 7);
}

void AppendColorRgba(CString& out, COLORREF color, int alphaHundredths) {
    out.append(u"rgba(");
    AppendInt(out, static_cast<int>(GetRValue(color)));
    out.append(u',');
    AppendInt(out, static_cast<int>(GetGValue(color)));
    out.append(u',');
    AppendInt(out, static_cast<int>(GetBValue(color)));
    out.append(u',');
    // The factor is single precision on purpose: 18 * 0.01f is 0.17999999...,
    // and the sheets have always printed what that product rounds to.
    const float alpha = static_cast<float>(alphaHundredths) * 0.01f;
    // to_chars rounds like "%0.2f" but never uses the locale's decimal comma.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(alpha),
                                      std::chars_format::fixed, 2);
    out.append(QLatin1StringView(buffer, result.ptr - buffer));
    out.append(u')');
}

void AppendColorHexOrTransparent(CString& out, COLORREF color) {
    if (color == COLOR_TRANSPARENT) {
        out.append(u"transparent");
    } else {
        AppendColorHex(out, color);
    }
}

QStringView PointSizeToPixelsView(int points) {
    struct Row {
        int maxPoints;
        QStringView pixels;
    };
    static constexpr Row kRows[] = {
        {6, u"8"},   {7, u"9.3"}, {8, u"11"},  {9, u"12"},  {10, u"13"}, {11, u"15"},
        {12, u"16"}, {14, u"19"}, {16, u"21"}, {18, u"24"}, {20, u"27"}, {22, u"29"},
        {24, u"32"}, {26, u"35"}, {28, u"37"}, {36, u"48"}, {48, u"64"}, {72, u"96"},
    };
    for (const Row& row : kRows) {
        if (points <= row.maxPoints) {
            return row.pixels;
        }
    }
    // Sizes past the table fall back to the 9-point text, not to a larger one.
    return u"12";
}

CString IntToString(int n) {
    CString text;
    AppendInt(text, n);
    return text;
}

CString ColorToHex(COLORREF color) {
    CString text;
    AppendColorHex(text, color);
    return text;
}

CString ColorToRgba(COLORREF color, int alphaHundredths) {
    CString text;
    AppendColorRgba(text, color, alphaHundredths);
    return text;
}

CString PointSizeToPixels(int points) {
    const QStringView pixels = PointSizeToPixelsView(points);
    return CString::fromRawData(pixels.data(), pixels.size());
}

CString ColorToHexOrTransparent(COLORREF color) {
    CString text;
    AppendColorHexOrTransparent(text, color);
    return text;
}
