/*
 * Makes one forward pass over the page, jumping from one "<" to the next and letting the
 * characters after it decide between comment, tag, bogus comment and plain text. Each of these
 * branches starts with m_at on the "<" and must leave it further on, or the loop would not end.
 * Comments and completed tags become tokens in page order. After the start tag of a raw-text
 * element m_at moves to the matching end tag, which the loop then scans like any other. A step
 * that runs off the page sets m_bEndsOpen.
 */
#include "host/publish/HtmlScanner.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

bool IsAsciiAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsHtmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r';
}

char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// Elements whose content is text up to their own end tag, as a browser with
// scripts enabled reads them. "plaintext" never ends.
bool IsRawTextElement(const QByteArray& name) {
    static constexpr std::array<std::string_view, 9> kRawText{
        "script", "style", "textarea", "title", "xmp", "iframe", "noembed", "noframes", "noscript"};
    // The comparison is exact, so `name` must already be in lower case, as ReadName leaves it.
    return std::find(kRawText.begin(), kRawText.end(), name.toStdString()) != kRawText.end();
}

class CScanner {
public:
    explicit CScanner(const QByteArray& page) : m_page(page) {}

    CHtmlScan Run() {
        while (m_at < m_page.size()) {
            m_at = m_page.indexOf('<', m_at);
            if (m_at < 0) {
                break;
            }
            ScanMarkup();
        }
        return {std::move(m_tokens), m_bEndsOpen};
    }

private:
    // Reading past the end gives NUL, which matches none of the syntax characters, so callers can
    // look ahead without checking the page's size.
    char At(qsizetype offset) const { return offset < m_page.size() ? m_page[offset] : '\0'; }

    void ScanMarkup() {
        const qsizetype begin = m_at;
        // This test comes before the one for "<!", which would otherwise skip real comments as
        // bogus ones.
        if (QByteArrayView(m_page).sliced(begin).startsWith("<!--")) {
            ScanComment();
        } else if (At(begin + 1) == '!' || At(begin + 1) == '?') {
            SkipBogusComment();
        } else if (At(begin + 1) == '/' && IsAsciiAlpha(At(begin + 2))) {
            m_at = begin + 2;
            ScanTag(CHtmlToken::EKind::EndTag, begin);
        } else if (At(begin + 1) == '/') {
            // "</>" is dropped, "</1" and the like are bogus comments.
            At(begin + 2) == '>' ? void(m_at = begin + 3) : SkipBogusComment();
        } else if (IsAsciiAlpha(At(begin + 1))) {
            m_at = begin + 1;
            ScanTag(CHtmlToken::EKind::StartTag, begin);
        } else {
            m_at = begin + 1;  // a "<" in the text
        }
    }

    void ScanComment() {
        CHtmlToken token;
        token.begin = m_at;
        const qsizetype text = m_at + 4;
        qsizetype close = -1;
        qsizetype closeLength = 0;
        if (At(text) == '>') {  // "<!-->"
            close = text;
            closeLength = 1;
        } else if (At(text) == '-' && At(text + 1) == '>') {  // "<!--->"
            close = text;
            closeLength = 2;
        } else {
            // "-->" ends it, and so does "--!>".
            for (qsizetype dashes = m_page.indexOf("--", text); dashes >= 0 && close < 0;
                 dashes = m_page.indexOf("--", dashes + 1)) {
                if (At(dashes + 2) == '>') {
                    close = dashes;
                    closeLength = 3;
                } else if (At(dashes + 2) == '!' && At(dashes + 3) == '>') {
                    close = dashes;
                    closeLength = 4;
                }
            }
        }
        if (close < 0) {  // open to the end of the page
            // An unclosed comment still becomes a token, with the rest of the page as its text,
            // whereas an unclosed tag yields none.
            close = m_page.size();
            m_bEndsOpen = true;
        }
        token.name = m_page.sliced(text, std::max<qsizetype>(close - text, 0));
        m_at = std::min(close + closeLength, m_page.size());
        token.end = m_at;
        m_tokens.append(std::move(token));
    }

    void SkipBogusComment() {
        const qsizetype close = m_page.indexOf('>', m_at);
        // Assigning cannot clear an earlier true: the steps that set it also leave m_at at the end
        // of the page, where Run stops.
        m_bEndsOpen = close < 0;
        m_at = close < 0 ? m_page.size() : close + 1;
    }

    QByteArray ReadName(bool attribute) {
        QByteArray name;
        // An attribute's name may start with "="; a tag's never reaches here
        // with one.
        if (attribute && At(m_at) == '=') {
            name += '=';
            ++m_at;
        }
        while (m_at < m_page.size()) {
            const char c = m_page[m_at];
            if (IsHtmlSpace(c) || c == '/' || c == '>' || (attribute && c == '=')) {
                break;
            }
            name += AsciiLower(c);
            ++m_at;
        }
        return name;
    }

    void SkipSpaces() {
        while (m_at < m_page.size() && IsHtmlSpace(m_page[m_at])) {
            ++m_at;
        }
    }

    QByteArray ReadValue() {
        SkipSpaces();
        const char quote = At(m_at);
        if (quote == '"' || quote == '\'') {
            // Only the same quote ends the value, so a ">" inside it does not close the tag.
            // Without a closing quote the value takes the rest of the page, and ScanTag then drops
            // the tag.
            const qsizetype close = m_page.indexOf(quote, m_at + 1);
            const qsizetype end = close < 0 ? m_page.size() : close;
            QByteArray value = m_page.sliced(m_at + 1, end - m_at - 1);
            m_at = std::min(end + 1, m_page.size());
            return value;
        }
        const qsizetype start = m_at;
        // A "/" belongs to an unquoted value: "<a href=/x/>" gives "/x/".
        while (m_at < m_page.size() && !IsHtmlSpace(m_page[m_at]) && m_page[m_at] != '>') {
            ++m_at;
        }
        return m_page.sliced(start, m_at - start);
    }

    // From just after "<" or "</": the name, the attributes, the closing ">".
    // A tag the page leaves open at its end is no tag.
    void ScanTag(CHtmlToken::EKind kind, qsizetype begin) {
        CHtmlToken token;
        token.kind = kind;
        token.begin = begin;
        token.name = ReadName(false);
        while (true) {
            // Slashes count as spaces here, so "<script/>" is an ordinary start tag and its raw
            // text still follows.
            while (m_at < m_page.size() && (IsHtmlSpace(m_page[m_at]) || m_page[m_at] == '/')) {
                ++m_at;
            }
            if (m_at >= m_page.size()) {
                m_bEndsOpen = true;
                return;
            }
            if (m_page[m_at] == '>') {
                break;
            }
            QByteArray attribute = ReadName(true);
            SkipSpaces();
            // Empty but not null, so that Attribute can tell an attribute written without a value
            // from one that is absent.
            QByteArray value("");
            if (At(m_at) == '=') {
                ++m_at;
                value = ReadValue();
            }
            token.attributes.append({std::move(attribute), std::move(value)});
        }
        // The token ends at its ">", before m_at skips any raw text. In "<title>Hi</title>" the
        // start tag covers 0 to 7, and scanning resumes at 9.
        m_at = token.end = m_at + 1;
        if (kind == CHtmlToken::EKind::StartTag && token.name == "plaintext") {
            m_at = m_page.size();
            m_bEndsOpen = true;
        } else if (kind == CHtmlToken::EKind::StartTag && IsRawTextElement(token.name)) {
            m_at = RawTextEnd(token.name);
        }
        m_tokens.append(std::move(token));
    }

    // Where the element `name`'s own end tag starts: "</name" in any case,
    // followed by a space, "/" or ">". The end of the page when there is none.
    qsizetype RawTextEnd(const QByteArray& name) {
        for (qsizetype at = m_page.indexOf("</", m_at); at >= 0;
             at = m_page.indexOf("</", at + 2)) {
            const qsizetype after = at + 2 + name.size();
            const bool named = m_page.mid(at + 2, name.size()).toLower() == name;
            // The character after the name must end it, so "</scripty>" does not close a script,
            // nor does "</script" cut off by the end of the page.
            const char next = At(after);
            if (named && (IsHtmlSpace(next) || next == '/' || next == '>')) {
                return at;
            }
        }
        m_bEndsOpen = true;
        return m_page.size();
    }

    const QByteArray& m_page;
    qsizetype m_at = 0;
    QList<CHtmlToken> m_tokens;
    bool m_bEndsOpen = false;
};

}  // namespace

QByteArray CHtmlToken::Attribute(const char* attribute) const {
    for (const auto& [key, value] : attributes) {
        // Repeated attributes are all kept in the list; the first one wins here, as in a browser.
        if (key == attribute) {
            return value;
        }
    }
    return {};
}

CHtmlScan ScanHtml(const QByteArray& page) {
    return CScanner(page).Run();
}
