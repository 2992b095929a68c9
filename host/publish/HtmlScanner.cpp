#include "host/publish/HtmlScanner.h"

#include <algorithm>
#include <array>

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

// What ends a tag's name after it.
bool EndsTagName(char c) {
    return IsHtmlSpace(c) || c == '/' || c == '>';
}

// Elements whose content is text up to their own end tag, as a browser with
// scripts enabled reads them. "plaintext" never ends.
bool IsRawTextElement(QByteArrayView name) {
    static constexpr std::array<const char*, 9> kRawText{
        "script", "style", "textarea", "title", "xmp", "iframe", "noembed", "noframes", "noscript"};
    return std::any_of(kRawText.begin(), kRawText.end(),
                       [&](const char* element) { return EqualsIgnoringCase(name, element); });
}

// A tag's attributes from `at` (just after its name): calls `attribute` with
// each name (as written) and value, and returns the offset of the closing
// ">", or -1 when the text ends first.
template <typename Attribute>
qsizetype ReadAttributes(QByteArrayView text, qsizetype at, Attribute&& attribute) {
    const qsizetype size = text.size();
    auto skipSpaces = [&] {
        while (at < size && IsHtmlSpace(text[at])) {
            ++at;
        }
    };
    while (true) {
        while (at < size && (IsHtmlSpace(text[at]) || text[at] == '/')) {
            ++at;
        }
        if (at >= size) {
            return -1;
        }
        if (text[at] == '>') {
            return at;
        }
        // An attribute's name may start with "=".
        const qsizetype nameBegin = at;
        if (text[at] == '=') {
            ++at;
        }
        while (at < size && !EndsTagName(text[at]) && text[at] != '=') {
            ++at;
        }
        const QByteArrayView name = text.sliced(nameBegin, at - nameBegin);
        skipSpaces();
        QByteArrayView value("");
        if (at < size && text[at] == '=') {
            ++at;
            skipSpaces();
            const char quote = at < size ? text[at] : '\0';
            if (quote == '"' || quote == '\'') {
                qsizetype close = text.sliced(at + 1).indexOf(quote);
                close = close < 0 ? size : at + 1 + close;
                value = text.sliced(at + 1, close - at - 1);
                at = std::min(close + 1, size);
            } else {
                const qsizetype start = at;
                while (at < size && !IsHtmlSpace(text[at]) && text[at] != '>') {
                    ++at;
                }
                value = text.sliced(start, at - start);
            }
        }
        attribute(name, value);
    }
}

class CScanner {
public:
    CScanner(const QByteArray& page, const HtmlTokenSink& sink) : m_page(page), m_sink(sink) {}

    bool Run() {
        while (m_at < m_page.size()) {
            m_at = m_page.indexOf('<', m_at);
            if (m_at < 0) {
                break;
            }
            ScanMarkup();
        }
        return m_bEndsOpen;
    }

private:
    // Reading past the end gives NUL, which matches none of the syntax characters, so callers can
    // look ahead without checking the page's size.
    char At(qsizetype offset) const { return offset < m_page.size() ? m_page[offset] : '\0'; }

    QByteArrayView View(qsizetype begin, qsizetype end) const {
        return QByteArrayView(m_page).sliced(begin, end - begin);
    }

    // "name" at `at`, in any case, followed by what ends a tag's name.
    bool NameAt(qsizetype at, QByteArrayView name) const {
        return at + name.size() < m_page.size() &&
               EqualsIgnoringCase(View(at, at + name.size()), name) &&
               EndsTagName(m_page[at + name.size()]);
    }

    bool EndTagAt(qsizetype at, QByteArrayView name) const {
        return At(at) == '<' && At(at + 1) == '/' && NameAt(at + 2, name);
    }

    void ScanMarkup() {
        const qsizetype begin = m_at;
        if (QByteArrayView(m_page).sliced(begin).startsWith("<!--")) {
            ScanComment();
        } else if (At(begin + 1) == '!' || At(begin + 1) == '?') {
            SkipBogusComment();
        } else if (At(begin + 1) == '/' && IsAsciiAlpha(At(begin + 2))) {
            ScanTag(CHtmlToken::EKind::EndTag, begin, begin + 2);
        } else if (At(begin + 1) == '/') {
            // "</>" is dropped, "</1" and the like are bogus comments.
            At(begin + 2) == '>' ? void(m_at = begin + 3) : SkipBogusComment();
        } else if (IsAsciiAlpha(At(begin + 1))) {
            ScanTag(CHtmlToken::EKind::StartTag, begin, begin + 1);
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
            close = m_page.size();
            m_bEndsOpen = true;
        }
        token.name = View(text, std::max(close, text));
        m_at = std::min(close + closeLength, m_page.size());
        token.end = m_at;
        m_sink(token);
    }

    void SkipBogusComment() {
        const qsizetype close = m_page.indexOf('>', m_at);
        m_bEndsOpen = m_bEndsOpen || close < 0;
        m_at = close < 0 ? m_page.size() : close + 1;
    }

    // From just after "<" or "</": the name, the attributes, the closing ">".
    // A tag the page leaves open at its end is no tag.
    void ScanTag(CHtmlToken::EKind kind, qsizetype begin, qsizetype nameBegin) {
        CHtmlToken token;
        token.kind = kind;
        token.begin = begin;
        qsizetype at = nameBegin;
        while (at < m_page.size() && !EndsTagName(m_page[at])) {
            ++at;
        }
        token.name = View(nameBegin, at);
        const qsizetype close = ReadAttributes(m_page, at, [](QByteArrayView, QByteArrayView) {});
        if (close < 0) {
            m_at = m_page.size();
            m_bEndsOpen = true;
            return;
        }
        token.attributes = View(at, close);
        m_at = token.end = close + 1;
        m_sink(token);
        if (kind != CHtmlToken::EKind::StartTag) {
            return;
        }
        if (EqualsIgnoringCase(token.name, "plaintext")) {
            RawText(token.name, m_page.size());
        } else if (EqualsIgnoringCase(token.name, "script")) {
            RawText(token.name, ScriptEnd());
        } else if (IsRawTextElement(token.name)) {
            RawText(token.name, RawTextEnd(token.name));
        }
    }

    // The element's text up to `end`, where its end tag starts (the end of
    // the page when it has none).
    void RawText(QByteArrayView name, qsizetype end) {
        if (end >= m_page.size()) {
            end = m_page.size();
            m_bEndsOpen = true;
        }
        CHtmlToken text;
        text.kind = CHtmlToken::EKind::RawText;
        text.begin = m_at;
        text.end = end;
        text.name = name;
        m_sink(text);
        m_at = end;
    }

    // Where the element `name`'s own end tag starts: "</name" in any case,
    // followed by a space, "/" or ">".
    qsizetype RawTextEnd(QByteArrayView name) const {
        for (qsizetype at = m_page.indexOf("</", m_at); at >= 0;
             at = m_page.indexOf("</", at + 2)) {
            if (NameAt(at + 2, name)) {
                return at;
            }
        }
        return m_page.size();
    }

    // Where a script's end tag starts, through the script data states: a
    // "<!--" escapes the text, in which "<script" followed by what ends a
    // name escapes it twice, so that a "</script>" only ends that; "-->"
    // ends both.
    qsizetype ScriptEnd() const {
        enum class EState { Data, Escaped, DoubleEscaped };
        EState state = EState::Data;
        int dashes = 0;  // dashes just before, up to two, in the escaped states
        qsizetype at = m_at;
        while (at < m_page.size()) {
            const char c = m_page[at];
            if (c == '-') {
                dashes = std::min(dashes + 1, 2);
                ++at;
                continue;
            }
            if (c == '>' && dashes == 2 && state != EState::Data) {
                state = EState::Data;
            }
            dashes = 0;
            if (c != '<') {
                ++at;
                continue;
            }
            switch (state) {
                case EState::Data:
                    if (EndTagAt(at, "script")) {
                        return at;
                    }
                    if (QByteArrayView(m_page).sliced(at).startsWith("<!--")) {
                        state = EState::Escaped;
                        dashes = 2;
                        at += 4;
                        continue;
                    }
                    break;
                case EState::Escaped:
                    if (EndTagAt(at, "script")) {
                        return at;
                    }
                    if (NameAt(at + 1, "script")) {
                        state = EState::DoubleEscaped;
                        at += 8;  // the name's end is part of it
                        continue;
                    }
                    break;
                case EState::DoubleEscaped:
                    if (EndTagAt(at, "script")) {
                        state = EState::Escaped;
                        at += 9;
                        continue;
                    }
                    break;
            }
            ++at;
        }
        return m_page.size();
    }

    const QByteArray& m_page;
    const HtmlTokenSink& m_sink;
    qsizetype m_at = 0;
    bool m_bEndsOpen = false;
};

}  // namespace

bool EqualsIgnoringCase(QByteArrayView text, QByteArrayView lower) {
    if (text.size() != lower.size()) {
        return false;
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (AsciiLower(text[i]) != lower[i]) {
            return false;
        }
    }
    return true;
}

bool CHtmlToken::HasName(const char* tag) const {
    return EqualsIgnoringCase(name, tag);
}

QByteArrayView CHtmlToken::Attribute(const char* attribute) const {
    QByteArrayView found;
    ReadAttributes(attributes, 0, [&](QByteArrayView key, QByteArrayView value) {
        if (found.isNull() && EqualsIgnoringCase(key, attribute)) {
            found = value.isNull() ? QByteArrayView("") : value;
        }
    });
    return found;
}

bool ScanHtml(const QByteArray& page, const HtmlTokenSink& sink) {
    return CScanner(page, sink).Run();
}
