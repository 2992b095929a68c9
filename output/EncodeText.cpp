/*
 * Turns captions, attribute values and numbers into the text that is written out. The two
 * appending encoders add to a string the caller owns and never clear it; captions are rewritten
 * unit by unit, attribute values only at their double quotes. Number formatting stands apart and
 * returns a new string. Nothing is kept between calls.
 */
#include "output/EncodeText.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

void AppendEncodedText(CString& out, const CString& text) {
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t unit = text.at(i).unicode();
        if (unit == u'&') {
            out.append(u"&amp;");
        } else if (unit == u'<') {
            out.append(u"&lt;");
        } else if (unit == u'>') {
            out.append(u"&gt;");
        } else if (unit <= 127) {
            out.append(QChar(unit));
        } else {
            char32_t codePoint = unit;
            if (QChar::isHighSurrogate(unit) && i + 1 < size && text.at(i + 1).isLowSurrogate()) {
                // The ++i consumes the low half, so a pair yields one reference: D83D DE00 becomes
                // "&#128512;".
                codePoint = QChar::surrogateToUcs4(unit, text.at(++i).unicode());
            } else if (QChar::isSurrogate(unit)) {
                codePoint = QChar::ReplacementCharacter;
            }
            out.append(u"&#");
            out.append(QString::number(std::uint32_t(codePoint)));
            out.append(u';');
        }
    }
}

// value must not be a view into out, because appending may move out's buffer while value is still
// being read.
void AppendAttributeValue(CString& out, QStringView value) {
    qsizetype start = 0;
    for (qsizetype quote = value.indexOf(u'"'); quote >= 0; quote = value.indexOf(u'"', start)) {
        out.append(value.mid(start, quote - start));
        out.append(u"&quot;");
        start = quote + 1;
    }
    out.append(value.mid(start));
}

CString EncodeText(const CString& text) {
    CString out;
    out.reserve(text.size());
    AppendEncodedText(out, text);
    return out;
}

CString FormatNumber(float value, int decimals) {
    // Bounded so the format stays valid and the buffer small.
    decimals = std::clamp(decimals, 0, 30);
    char buffer[96];
    const int length =
        std::snprintf(buffer, sizeof buffer, "%.*f", decimals, static_cast<double>(value));
    std::string text;
    if (length < 0) {
        return {};
    }
    if (length < int(sizeof buffer)) {
        text.assign(buffer, std::size_t(length));
    } else {
        // Values near the single-precision maximum carry 39 integer digits.
        text.resize(std::size_t(length) + 1);
        std::snprintf(text.data(), text.size(), "%.*f", decimals, static_cast<double>(value));
        text.resize(std::size_t(length));
    }
    const std::size_t dot = text.find('.');
    // Without a "." the zeros belong to the integer part: "100" must not shrink to "1".
    if (dot == std::string::npos) {
        return QString::fromLatin1(text);
    }
    // The scan stops just after the ".": "12.5000" becomes "12.5", and "50.0000" first "50." and
    // then "50".
    std::size_t end = text.size();
    while (end > dot + 1 && text[end - 1] == '0') {
        --end;
    }
    if (end == dot + 1) {
        end = dot;
    }
    return QString::fromLatin1(text.data(), qsizetype(end));
}
