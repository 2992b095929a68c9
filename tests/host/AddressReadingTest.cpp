// Addresses as a browser reads them out of an attribute: the reading every
// check of an address, and every address the host makes, is judged by.

#include <gtest/gtest.h>

#include "host/AddressReading.h"

namespace {

TEST(AddressReading, DecodesReferencesAsAnAttributeValueIs) {
    // Each text is decoded once, from left to right. Zero, a surrogate, a number past U+10FFFF and
    // one too long for 32 bits each give U+FFFD. 150 maps to the en dash, but 129 has no
    // windows-1252 character and stays U+0081. The last row pins what is left exactly as written,
    // down to a lone "&" at the end.
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"r&amp;d.html", u"r&d.html"},
        {u"caf&#233;.html", u"caf\u00e9.html"},
        {u"caf&#xE9;.html", u"caf\u00e9.html"},
        {u"&#106;avascript:", u"javascript:"},
        {u"&#106avascript:", u"javascript:"},  // ";" is optional after digits
        {u"&#x6A&#X61;va", u"java"},
        {u"a&colon;b&Tab;c&NewLine;d", u"a:b\tc\nd"},
        {u"&#0;&#xD800;&#x110000;&#99999999999;", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {u"&#150;&#129;", u"\u2013\u0081"},  // windows-1252, but for its gaps
        {u"&#x1F600;", u"\U0001F600"},
        {u"&amp &lt,&QUOT", u"& <,\""},                // the legacy names need no ";"
        {u"?a=1&ampx=2&amp=3", u"?a=1&ampx=2&amp=3"},  // ... but not before a letter or "="
        {u"&nbsp;&eacute;&unknown;&#;&#x;&", u"&nbsp;&eacute;&unknown;&#;&#x;&"},
    };
    for (const auto& [text, decoded] : cases) {
        EXPECT_EQ(DecodeCharacterReferences(QString::fromUtf16(text)), QString::fromUtf16(decoded))
            << QString::fromUtf16(text).toStdString();
    }
}

TEST(AddressReading, SchemesThatRunScriptWhateverTheirDisguise) {
    // To catch all of these, references must be decoded before the scheme is read, leading spaces
    // and control characters skipped, tabs and line breaks dropped from inside the word, and case
    // ignored.
    const char* const scripts[] = {
        "javascript:alert(1)",
        " javascript:alert(1)",
        "\x01\x1f javascript:alert(1) \x7f",
        "&#106;avascript:alert(1)",
        "&#x6A;avascript&colon;alert(1)",
        "java\tscript:alert(1)",
        "java&#x09;script:alert(1)",
        "java&Tab;scr&NewLine;ipt:alert(1)",
        "JaVaScRiPt:alert(1)",
        "data:text/html,<script>alert(1)</script>",
        "vbscript:msgbox(1)",
        "&#32;DATA:x",
    };
    for (const char* address : scripts) {
        EXPECT_TRUE(RunsScript(QString::fromUtf8(address))) << address;
    }
    // These must stay false: a "/", "." or "#" before the colon means there is no scheme, an inner
    // space isn't dropped, and a no-break space isn't skipped. "&amp;#106;" decodes once to the
    // text "&#106;", not on to "j".
    const char* const harmless[] = {
        "javascript.html",       "./javascript:alert(1)",
        "a/javascript:x",        "&amp;#106;avascript:x",
        "java script:alert(1)",  "\xc2\xa0javascript:x",
        "https://example.test/", "mailto:a@b.c",
        "#javascript:x",         "",
    };
    for (const char* address : harmless) {
        EXPECT_FALSE(RunsScript(QString::fromUtf8(address))) << address;
    }
    EXPECT_EQ(BrowserReading(u"\t r&amp;d\n.html\r "), "r&d.html");
    EXPECT_EQ(SchemeOf(u"JaVaScRiPt:x"), "javascript");
    EXPECT_EQ(SchemeOf(u"c++:x"), "c++");
    EXPECT_EQ(SchemeOf(u"1a:x"), "");
}

TEST(AddressReading, WritesAUrlSoTheBrowserReadsItBack) {
    // Each string is a finished URL that happens to look like it holds a reference. Written
    // unescaped, "&#106;avascript:x" would be read back as a script address and "a&lt" as "a<".
    for (const QString& url :
         {QStringLiteral("r&d.html"), QStringLiteral("a&amp;b.html"),
          QStringLiteral("&#106;avascript:x"), QStringLiteral("x.html?a&lt")}) {
        EXPECT_EQ(DecodeCharacterReferences(AddressOfUrl(url)), url) << url.toStdString();
        EXPECT_FALSE(RunsScript(AddressOfUrl(url))) << url.toStdString();
    }
}

TEST(AddressReading, AddressesABrowserHasToRepair) {
    // The fault names only the first problem, while the repair covers them all: "a<b>.html"
    // reports "<" but also encodes ">". A backslash becomes "/" in the path and is kept after "#".
    // An address without a fault must come back unchanged, so "%20" isn't encoded again.
    const struct {
        const char16_t* reading;
        const char16_t* fault;
        const char16_t* repaired;
    } cases[] = {
        {u"./Report 2.pdf", u"a space", u"./Report%202.pdf"},
        {u"docs\\Report.pdf", u"\"\\\", which browsers read as \"/\"", u"docs/Report.pdf"},
        {u"a<b>.html", u"\"<\"", u"a%3Cb%3E.html"},
        {u"100%.html", u"a \"%\" without two hex digits after it", u"100%25.html"},
        {u"caf\u00e9 menu.html", u"a space", u"caf\u00e9%20menu.html"},
        {u"a.html#one#two", u"\"#\"", u"a.html#one%23two"},
        {u"a\u0085.html", u"the control character U+0085", u"a%C2%85.html"},
        {u"x.html?q={a|b}^[c]`", u"\"{\"", u"x.html?q=%7Ba%7Cb%7D%5E%5Bc%5D%60"},
        {u"Report%202.pdf", u"", u"Report%202.pdf"},
        {u"caf\u00e9.html#top", u"", u"caf\u00e9.html#top"},
        {u"a.html#x\\y", u"", u"a.html#x\\y"},
    };
    for (const auto& c : cases) {
        QString repaired;
        EXPECT_EQ(AddressRepair(QString::fromUtf16(c.reading), repaired),
                  QString::fromUtf16(c.fault))
            << QString::fromUtf16(c.reading).toStdString();
        EXPECT_EQ(repaired, QString::fromUtf16(c.repaired));
    }
}

}  // namespace
