/*
 * Turns integers, colours and point sizes into style sheet text and reads the hex colour form
 * back. The Format functions write into a caller's buffer, add no terminator and return the
 * length. The Append functions lend them a stack buffer of the matching maximum size and append
 * the result, and the integer and colour functions that return a string wrap those. No state is
 * shared, so the calls need no order.
 */
#include "css/CssFormat.h"

#include <algorithm>
#include <charconv>

namespace {

constexpr char16_t kHexDigits[] = u"0123456789ABCDEF";

// Both nibbles are masked, so bits above the low byte are ignored: 0xA3 writes "A3". The returned
// pointer is where the next character goes.
char16_t* PutHexByte(char16_t* p, unsigned byte) {
    *p++ = kHexDigits[(byte >> 4) & 0xF];
    *p++ = kHexDigits[byte & 0xF];
    return p;
}

char16_t* PutComponent(char16_t* p, unsigned value) {
    return p + FormatInt(static_cast<int>(value), p);
}

void AppendFormatted(CString& out, const char16_t* text, qsizetype length) {
    // QChar holds one UTF-16 unit, so the buffer can be viewed as QChars. The length must be
    // passed because the buffer has no terminator.
    out.append(reinterpret_cast<const QChar*>(text), length);
}

}  // namespace

qsizetype FormatInt(int n, char16_t* out) {
    char16_t digits[kMaxIntChars];
    char16_t* end = digits + kMaxIntChars;
    // Digits are produced from the last to the first, so they fill the buffer from its end. For
    // -45 that is 5, 4 and the sign, and the length is 3.
    char16_t* p = end;
    // Work in unsigned so INT_MIN negates without overflow.
    unsigned magnitude = n < 0 ? 0u - static_cast<unsigned>(n) : static_cast<unsigned>(n);
    // The body runs once even for zero, which gives "0" instead of empty text.
    do {
        *--p = static_cast<char16_t>(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (n < 0) {
        *--p = u'-';
    }
    std::copy(p, end, out);
    return end - p;
}

qsizetype FormatColorHex(COLORREF color, char16_t* out) {
    char16_t* p = out;
    *p++ = u'#';
    p = PutHexByte(p, GetRValue(color));
    p = PutHexByte(p, GetGValue(color));
    p = PutHexByte(p, GetBValue(color));
    return p - out;
}

// The longest result is 5 + 9 + 3 + 12 + 1 = 30 characters: opening, components, commas, alpha and
// closing. That stays within kMaxRgbaChars.
qsizetype FormatColorRgba(COLORREF color, int alphaHundredths, char16_t* out) {
    static constexpr char16_t kOpen[] = u"rgba(";
    // Five characters leave out the array's terminating zero.
    char16_t* p = std::copy_n(kOpen, 5, out);
    p = PutComponent(p, GetRValue(color));
    *p++ = u',';
    p = PutComponent(p, GetGValue(color));
    *p++ = u',';
    p = PutComponent(p, GetBValue(color));
    *p++ = u',';
    // The factor is single precision on purpose (18 * 0.01f is 0.17999999...);
    // large alphas print what that product rounds to, not the exact hundredths.
    const float alpha = static_cast<float>(alphaHundredths) * 0.01f;
    // to_chars rounds like "%0.2f" but never uses the locale's decimal comma.
    // |alpha| < 2.2e7, so it needs at most 12 characters.
    char digits[32];
    const auto result = std::to_chars(digits, digits + sizeof digits, static_cast<double>(alpha),
                                      std::chars_format::fixed, 2);
    for (const char* d = digits; d != result.ptr; ++d) {
        *p++ = static_cast<char16_t>(*d);
    }
    *p++ = u')';
    return p - out;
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
    // The first row whose limit is not exceeded wins, so the rows must stay in ascending order. 13
    // points take the 14-point row and give "19"; zero and negative sizes give "8".
    for (const Row& row : kRows) {
        if (points <= row.maxPoints) {
            return row.pixels;
        }
    }
    // Sizes past the table fall back to the 9-point text, not to a larger one.
    return u"12";
}

void AppendInt(CString& out, int n) {
    char16_t buffer[kMaxIntChars];
    AppendFormatted(out, buffer, FormatInt(n, buffer));
}

void AppendColorHex(CString& out, COLORREF color) {
    char16_t buffer[kHexChars];
    AppendFormatted(out, buffer, FormatColorHex(color, buffer));
}

void AppendColorRgba(CString& out, COLORREF color, int alphaHundredths) {
    char16_t buffer[kMaxRgbaChars];
    AppendFormatted(out, buffer, FormatColorRgba(color, alphaHundredths, buffer));
}

void AppendColorHexOrTransparent(CString& out, COLORREF color) {
    if (color == COLOR_TRANSPARENT) {
        out.append(u"transparent");
    } else {
        AppendColorHex(out, color);
    }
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
    // The string refers to the table's text without copying it, which holds only because that text
    // is static.
    return CString::fromRawData(pixels.data(), pixels.size());
}

CString ColorToHexOrTransparent(COLORREF color) {
    CString text;
    AppendColorHexOrTransparent(text, color);
    return text;
}

std::optional<COLORREF> ParseColorHex(QStringView text) {
    // The length is tested first, so front() is never called on empty text.
    if (text.size() != kHexChars || text.front() != u'#') {
        return std::nullopt;
    }
    unsigned rgb = 0;
    for (const QChar c : text.mid(1)) {
        const char16_t u = c.unicode();
        int value = -1;
        if (u >= u'0' && u <= u'9') {
            value = u - u'0';
        } else if (u >= u'a' && u <= u'f') {
            value = u - u'a' + 10;
        } else if (u >= u'A' && u <= u'F') {
            value = u - u'A' + 10;
        }
        if (value < 0) {
            return std::nullopt;
        }
        // Six digits of four bits fill 24 bits, so the shift loses nothing.
        rgb = rgb << 4 | unsigned(value);
    }
    // Each argument still carries the higher components, and RGB keeps only its low byte. For
    // "#102030" the arguments are 0x10, 0x1020 and 0x102030, giving 0x10, 0x20 and 0x30.
    return RGB(rgb >> 16, rgb >> 8, rgb);
}
