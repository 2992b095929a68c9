/*
 * Turns an address as it stands in an HTML attribute into the text a browser's URL parser works
 * on, then judges or repairs that reading. BrowserReading resolves character references and drops
 * the white space a URL parser ignores; SchemeOf and AddressRepair work on its result, while
 * RunsScript takes the raw address and does the reading itself. The two reference readers share
 * one contract: on success they append to the output and move the position, on failure they leave
 * both alone. No function keeps state between calls.
 */
#include "host/AddressReading.h"

#include <QUrl>
#include <algorithm>
#include <iterator>

namespace {

// `name` is held without "&" and ";" and compared exactly, so case matters: "&Tab;" is found,
// "&tab;" is not. `text` can be longer than one character, as "fj" is.
struct CNamedReference {
    QLatin1StringView name;
    QLatin1StringView text;
};

// HTML's named references to ASCII characters, written with their ";".
constexpr CNamedReference kAsciiReferences[] = {
    {QLatin1StringView("AMP"), QLatin1StringView("&")},
    {QLatin1StringView("DiacriticalGrave"), QLatin1StringView("`")},
    {QLatin1StringView("GT"), QLatin1StringView(">")},
    {QLatin1StringView("Hat"), QLatin1StringView("^")},
    {QLatin1StringView("LT"), QLatin1StringView("<")},
    {QLatin1StringView("NewLine"), QLatin1StringView("\n")},
    {QLatin1StringView("QUOT"), QLatin1StringView("\"")},
    {QLatin1StringView("Tab"), QLatin1StringView("\t")},
    {QLatin1StringView("UnderBar"), QLatin1StringView("_")},
    {QLatin1StringView("VerticalLine"), QLatin1StringView("|")},
    {QLatin1StringView("amp"), QLatin1StringView("&")},
    {QLatin1StringView("apos"), QLatin1StringView("'")},
    {QLatin1StringView("ast"), QLatin1StringView("*")},
    {QLatin1StringView("bsol"), QLatin1StringView("\\")},
    {QLatin1StringView("colon"), QLatin1StringView(":")},
    {QLatin1StringView("comma"), QLatin1StringView(",")},
    {QLatin1StringView("commat"), QLatin1StringView("@")},
    {QLatin1StringView("dollar"), QLatin1StringView("$")},
    {QLatin1StringView("equals"), QLatin1StringView("=")},
    {QLatin1StringView("excl"), QLatin1StringView("!")},
    {QLatin1StringView("fjlig"), QLatin1StringView("fj")},
    {QLatin1StringView("grave"), QLatin1StringView("`")},
    {QLatin1StringView("gt"), QLatin1StringView(">")},
    {QLatin1StringView("lbrace"), QLatin1StringView("{")},
    {QLatin1StringView("lbrack"), QLatin1StringView("[")},
    {QLatin1StringView("lcub"), QLatin1StringView("{")},
    {QLatin1StringView("lowbar"), QLatin1StringView("_")},
    {QLatin1StringView("lpar"), QLatin1StringView("(")},
    {QLatin1StringView("lsqb"), QLatin1StringView("[")},
    {QLatin1StringView("lt"), QLatin1StringView("<")},
    {QLatin1StringView("midast"), QLatin1StringView("*")},
    {QLatin1StringView("num"), QLatin1StringView("#")},
    {QLatin1StringView("percnt"), QLatin1StringView("%")},
    {QLatin1StringView("period"), QLatin1StringView(".")},
    {QLatin1StringView("plus"), QLatin1StringView("+")},
    {QLatin1StringView("quest"), QLatin1StringView("?")},
    {QLatin1StringView("quot"), QLatin1StringView("\"")},
    {QLatin1StringView("rbrace"), QLatin1StringView("}")},
    {QLatin1StringView("rbrack"), QLatin1StringView("]")},
    {QLatin1StringView("rcub"), QLatin1StringView("}")},
    {QLatin1StringView("rpar"), QLatin1StringView(")")},
    {QLatin1StringView("rsqb"), QLatin1StringView("]")},
    {QLatin1StringView("semi"), QLatin1StringView(";")},
    {QLatin1StringView("sol"), QLatin1StringView("/")},
    {QLatin1StringView("vert"), QLatin1StringView("|")},
    {QLatin1StringView("verbar"), QLatin1StringView("|")},
};

// The ones HTML also decodes without their ";", except in an attribute
// before a letter, a digit or "=".
constexpr QLatin1StringView kLegacyReferences[] = {
    QLatin1StringView("AMP"),  QLatin1StringView("GT"),  QLatin1StringView("LT"),
    QLatin1StringView("QUOT"), QLatin1StringView("amp"), QLatin1StringView("gt"),
    QLatin1StringView("lt"),   QLatin1StringView("quot")};

// What numeric references to U+0080..U+009F stand for: HTML reads them as
// windows-1252; 0 where it keeps the code.
constexpr char16_t kWindows1252[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Plain ASCII ranges, because QChar::isLetter also accepts letters such as "é", which must end a
// reference name and cannot be part of a scheme.
bool IsAsciiLetter(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool IsAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Returns -1 for a character that is no hex digit. 0 is a digit's value, so callers test for a
// negative result.
int HexValue(QChar c) {
    if (IsAsciiDigit(c)) {
        return c.unicode() - u'0';
    }
    if (c >= u'a' && c <= u'f') {
        return c.unicode() - u'a' + 10;
    }
    if (c >= u'A' && c <= u'F') {
        return c.unicode() - u'A' + 10;
    }
    return -1;
}

// Zero, surrogates and codes past U+10FFFF become U+FFFD. "&#128;" arrives as 0x80 and takes the
// first table entry, U+20AC; 0x81 has a 0 there and stays U+0081. A code above U+FFFF comes back
// as two UTF-16 units.
QString CodePointText(char32_t code) {
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return QString(QChar(0xFFFD));
    }
    if (code >= 0x80 && code <= 0x9F && kWindows1252[code - 0x80] != 0) {
        return QString(QChar(kWindows1252[code - 0x80]));
    }
    return QString::fromUcs4(&code, 1);
}

// Reads the numeric reference after "&#" at `p`; false when no digit
// follows, and then nothing is read.
bool ReadNumericReference(QStringView text, qsizetype& p, QString& out) {
    // The scan runs on `q`; `p` moves at the very end, so a failed read leaves the caller's
    // position where it was.
    const bool hex = p < text.size() && (text[p] == u'x' || text[p] == u'X');
    qsizetype q = hex ? p + 1 : p;
    const int base = hex ? 16 : 10;
    // Capped at 0x110000 after each digit, so the next step reaches at most 0x110000 * 16 + 15,
    // which fits 32 bits however many digits follow.
    char32_t code = 0;
    const qsizetype digits = q;
    for (; q < text.size(); ++q) {
        const int digit =
            hex ? HexValue(text[q]) : (IsAsciiDigit(text[q]) ? text[q].unicode() - u'0' : -1);
        if (digit < 0) {
            break;
        }
        // Anything beyond the last code point reads as U+FFFD; stop growing.
        code = std::min<char32_t>(code * char32_t(base) + char32_t(digit), 0x110000);
    }
    // "&#;" and "&#xg" end here: a marker without digits is no reference, and the caller keeps it
    // as text.
    if (q == digits) {
        return false;
    }
    // The ";" is swallowed when present, so "&#58;" and "&#58" both give ":" and leave nothing
    // behind.
    if (q < text.size() && text[q] == u';') {
        ++q;
    }
    out += CodePointText(code);
    p = q;
    return true;
}

// Reads the named reference after "&" at `p`; false when it is none HTML
// decodes here.
bool ReadNamedReference(QStringView text, qsizetype& p, QString& out) {
    qsizetype end = p;
    while (end < text.size() && (IsAsciiLetter(text[end]) || IsAsciiDigit(text[end]))) {
        ++end;
    }
    const QStringView name = text.mid(p, end - p);
    // With a ";" the whole run has to be a table name. A name that is not there, as in "&nbsp;",
    // falls through, fails the legacy test too and stays as written.
    if (end < text.size() && text[end] == u';') {
        const auto found = std::find_if(std::begin(kAsciiReferences), std::end(kAsciiReferences),
                                        [&](const CNamedReference& r) { return r.name == name; });
        if (found != std::end(kAsciiReferences)) {
            out += found->text;
            p = end + 1;
            return true;
        }
    }
    // Without ";" only a legacy name that the run of letters is exactly,
    // and that no "=" follows.
    const bool legacy = std::find(std::begin(kLegacyReferences), std::end(kLegacyReferences),
                                  name) != std::end(kLegacyReferences);
    // "&lt" at the end of the text decodes to "<". "&lt=1" stays because of the "=", and "&ltx"
    // stays because the run is then "ltx", which is no legacy name.
    if (legacy && (end == text.size() || text[end] != u'=')) {
        // `found` is used without a check against the end: each legacy name is also in
        // kAsciiReferences. A name added to the legacy list has to be added there as well.
        const auto found = std::find_if(std::begin(kAsciiReferences), std::end(kAsciiReferences),
                                        [&](const CNamedReference& r) { return r.name == name; });
        out += found->text;
        p = end;
        return true;
    }
    return false;
}

bool IsControl(QChar c) {
    const char16_t u = c.unicode();
    return u < 0x20 || (u >= 0x7F && u <= 0x9F);
}

// Works on UTF-8 bytes, so one character can give several escapes: U+0085 becomes "%C2%85". The
// cast to uchar keeps bytes from 0x80 up from turning into large sign-extended numbers.
void AppendPercentEncoded(QString& out, QStringView characters) {
    for (const char byte : characters.toUtf8()) {
        out += QStringLiteral("%%1").arg(uint(uchar(byte)), 2, 16, QLatin1Char('0')).toUpper();
    }
}

}  // namespace

// One pass, and decoded text is not scanned again: "&amp;lt;" gives "&lt;", not "<".
QString DecodeCharacterReferences(QStringView text) {
    if (!text.contains(u'&')) {
        return text.toString();
    }
    QString out;
    out.reserve(text.size());
    for (qsizetype p = 0; p < text.size();) {
        if (text[p] != u'&') {
            out += text[p++];
            continue;
        }
        qsizetype q = p + 1;
        const bool numeric = q < text.size() && text[q] == u'#';
        // `q` steps over the "#" before the numeric reader starts. If either reader fails, the "&"
        // is copied alone and the scan goes on right after it, so the rest comes out unchanged.
        if (numeric ? ReadNumericReference(text, ++q, out) : ReadNamedReference(text, q, out)) {
            p = q;
        } else {
            out += text[p++];
        }
    }
    return out;
}

// Decoding has to come first, since a reference can itself yield a space or a tab: "
// java&Tab;script:x" becomes "javascript:x". Spaces inside the address are kept. The view points
// into `decoded`, which must outlive it.
QString BrowserReading(QStringView address) {
    const QString decoded = DecodeCharacterReferences(address);
    QStringView view(decoded);
    while (!view.isEmpty() && view.front().unicode() <= 0x20) {
        view = view.mid(1);
    }
    while (!view.isEmpty() && view.back().unicode() <= 0x20) {
        view.chop(1);
    }
    QString reading = view.toString();
    reading.removeIf([](QChar c) { return c == u'\t' || c == u'\n' || c == u'\r'; });
    return reading;
}

// Gives up at the first character a scheme cannot hold, so the ":" in "a/b:c" does not count. Text
// that runs out before a ":" has no scheme either.
QString SchemeOf(QStringView reading) {
    if (reading.isEmpty() || !IsAsciiLetter(reading[0])) {
        return {};
    }
    for (qsizetype i = 1; i < reading.size(); ++i) {
        const QChar c = reading[i];
        if (c == u':') {
            return reading.left(i).toString().toLower();
        }
        if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != u'+' && c != u'-' && c != u'.') {
            return {};
        }
    }
    return {};
}

// Pass the address as written, not a reading: a second decoding would turn "&amp;colon;" first
// into "&colon;" and then into ":". The comparison can use lower case because SchemeOf returns it.
bool RunsScript(QStringView address) {
    const QString scheme = SchemeOf(BrowserReading(address));
    return scheme == u"javascript" || scheme == u"vbscript" || scheme == u"data";
}

qsizetype FirstControlCharacter(QStringView text) {
    const auto found = std::find_if(text.begin(), text.end(), IsControl);
    return found == text.end() ? -1 : qsizetype(found - text.begin());
}

QString CodePointName(QChar c) {
    return QStringLiteral("U+") +
           QString::number(c.unicode(), 16).toUpper().rightJustified(4, u'0');
}

// Not to be applied twice: "&amp;" would become "&amp;amp;".
QString AddressOfUrl(const QString& url) {
    QString address = url;
    return address.replace(u'&', QStringLiteral("&amp;"));
}

// The loop runs on after the first fault, so `repaired` is complete, and equals the reading when
// there is no fault. For "a b#c#d" it is "a%20b#c%23d" and the fault is "a space". `reading` must
// not point into `repaired`, which is cleared first.
QString AddressRepair(QStringView reading, QString& repaired) {
    // Not code points of a valid URL anywhere after the host.
    static const QLatin1StringView kEncoded("\"<>`{}|^[]");
    QString fault;
    auto note = [&](const QString& what) {
        if (fault.isEmpty()) {
            fault = what;
        }
    };
    repaired.clear();
    bool inFragment = false;
    for (qsizetype i = 0; i < reading.size(); ++i) {
        const QChar c = reading[i];
        if (c == u' ') {
            note(QStringLiteral("a space"));
            AppendPercentEncoded(repaired, reading.mid(i, 1));
        } else if (IsControl(c)) {
            note(QStringLiteral("the control character ") + CodePointName(c));
            AppendPercentEncoded(repaired, reading.mid(i, 1));
        } else if (kEncoded.contains(c) || (c == u'#' && inFragment)) {
            note(QStringLiteral("\"%1\"").arg(c));
            AppendPercentEncoded(repaired, reading.mid(i, 1));
        } else if (c == u'\\' && !inFragment) {
            note(QStringLiteral("\"\\\", which browsers read as \"/\""));
            // The length test comes first, so the two look-aheads stay inside the text. "50%"
            // becomes "50%25", while "%41" passes through as it is.
            repaired += u'/';
        } else if (c == u'%' && (i + 2 >= reading.size() || HexValue(reading[i + 1]) < 0 ||
                                 HexValue(reading[i + 2]) < 0)) {
            note(QStringLiteral("a \"%\" without two hex digits after it"));
            repaired += QStringLiteral("%25");
        } else {
            // The first "#" gets here and opens the fragment. From then on a "#" is encoded and a
            // "\" is copied unchanged.
            inFragment = inFragment || c == u'#';
            repaired += c;
        }
    }
    return fault;
}

// Text without "%" is returned as it is, with no trip through UTF-8. A "+" stays a "+", since
// fromPercentEncoding does not read it as a space.
QString PercentDecoded(const QString& text) {
    return text.contains(u'%') ? QUrl::fromPercentEncoding(text.toUtf8()) : text;
}
