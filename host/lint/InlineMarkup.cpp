/*
 * Checks short texts as HTML fragments and strips their tags. Both public functions walk the text,
 * ask BeginsTag whether a "<" starts a tag and let ReadTag take it apart and move past it.
 * InlineMarkupFault then puts each tag to TagFault and keeps a stack of open elements, stopping at
 * the first fault. TextWithoutMarkup is lenient instead: what cannot be read as a tag stays in the
 * text, so it works on faulty texts too.
 */
#include "host/lint/InlineMarkup.h"

#include <QVarLengthArray>
#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

namespace {

// HTML's phrasing elements a designer may use in a link's text: no
// interactive content (a, button, label, input, ...) and no blocks.
constexpr std::string_view kAllowed[] = {"abbr", "b",    "bdi",  "bdo",   "br",   "cite",   "code",
                                         "data", "dfn",  "em",   "i",     "img",  "kbd",    "mark",
                                         "q",    "s",    "samp", "small", "span", "strong", "sub",
                                         "sup",  "time", "u",    "var",   "wbr"};

// Elements HTML knows that cannot stand inside a link or a list item.
constexpr std::string_view kDisallowed[] = {
    "a",      "address", "article", "aside",    "audio",    "blockquote", "body",     "button",
    "canvas", "caption", "center",  "col",      "dd",       "details",    "dialog",   "div",
    "dl",     "dt",      "embed",   "fieldset", "figure",   "font",       "footer",   "form",
    "h1",     "h2",      "h3",      "h4",       "h5",       "h6",         "head",     "header",
    "hr",     "html",    "iframe",  "input",    "label",    "li",         "link",     "main",
    "map",    "menu",    "meta",    "meter",    "nav",      "object",     "ol",       "option",
    "output", "p",       "picture", "pre",      "progress", "script",     "section",  "select",
    "style",  "summary", "svg",     "table",    "tbody",    "td",         "template", "textarea",
    "tfoot",  "th",      "thead",   "title",    "tr",       "ul",         "video"};

// Elements that have no content and so no closing tag.
constexpr std::string_view kVoid[] = {"br", "img", "wbr"};

template <std::size_t N>
bool IsOneOf(const std::string& key, const std::string_view (&names)[N]) {
    return std::find(std::begin(names), std::end(names), key) != std::end(names);
}

// Digits belong to a name, as in h1, but BeginsTag wants a letter first, so "<3" is no tag.
bool IsNameChar(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

bool IsAsciiLetter(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// A tag read from a text; its text and attributes are views into it, as the
// audit reads every text of a large menu.
struct CTag {
    std::string name;  // in lower case: element names match in any case
    // The views stay valid only while the text passed to ReadTag lives unchanged.
    QStringView text;  // "<span class=\"x\">" as typed
    QVarLengthArray<std::pair<QStringView, QStringView>, 4> attributes;  // names, values
    bool closing = false;
    bool selfClosing = false;
};

// Reads the tag that begins at `at` (a "<" followed by a letter or "/");
// false when no ">" ends it. Attributes are read tolerantly: a name,
// perhaps "=" and a value, quoted or not.
bool ReadTag(const QString& text, qsizetype& at, CTag& tag) {
    // The position in at moves only on success, so after a failure the caller can still quote the
    // text from the "<".
    const qsizetype start = at;
    qsizetype i = at + 1;
    tag.closing = i < text.size() && text[i] == u'/';
    if (tag.closing) {
        ++i;
    }
    const qsizetype nameStart = i;
    while (i < text.size() && IsNameChar(text[i])) {
        ++i;
    }
    // Names are ASCII letters and digits (IsNameChar).
    tag.name.reserve(std::size_t(i - nameStart));
    for (qsizetype n = nameStart; n < i; ++n) {
        const char c = char(text[n].unicode());
        tag.name += c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
    }
    // Spaces do not reset it, so alt = "Logo" is read like alt="Logo".
    bool valueNext = false;  // after "=": the value of the last attribute
    while (i < text.size() && text[i] != u'>') {
        const QChar c = text[i];
        if (c == u'"' || c == u'\'') {
            // Jumping to the matching quote keeps a ">" inside a value, as in title="a > b", from
            // ending the tag; a quote without its partner makes the tag unreadable.
            const qsizetype end = text.indexOf(c, i + 1);
            if (end < 0) {
                return false;
            }
            if (valueNext && !tag.attributes.isEmpty()) {
                tag.attributes.last().second = QStringView(text).mid(i + 1, end - i - 1);
            }
            valueNext = false;
            i = end + 1;
        } else if (c == u'=') {
            valueNext = true;
            ++i;
        } else if (c == u'/') {
            tag.selfClosing = i + 1 < text.size() && text[i + 1] == u'>';
            ++i;
        } else if (c.isSpace()) {
            ++i;
        } else {
            const qsizetype wordStart = i;
            while (i < text.size() && !text[i].isSpace() && text[i] != u'=' && text[i] != u'>' &&
                   text[i] != u'"' && text[i] != u'\'') {
                ++i;
            }
            const QStringView word = QStringView(text).mid(wordStart, i - wordStart);
            if (valueNext && !tag.attributes.isEmpty()) {
                tag.attributes.last().second = word;
            } else {
                // The value stays a null view until one follows, so a bare alt still counts as an
                // attribute that is there.
                tag.attributes.append({word, QStringView()});
            }
            valueNext = false;
        }
    }
    if (i >= text.size()) {
        return false;
    }
    at = i + 1;
    tag.text = QStringView(text).mid(start, at - start);
    return true;
}

// Expects a "<" at the given position. In "a < b" a space follows it and in an HTML comment a "!",
// so neither begins a tag.
bool BeginsTag(const QString& text, qsizetype at) {
    if (at + 1 >= text.size()) {
        return false;
    }
    const QChar next = text[at + 1];
    return IsAsciiLetter(next) ||
           (next == u'/' && at + 2 < text.size() && IsAsciiLetter(text[at + 2]));
}

bool SameName(QStringView a, QStringView b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Null means the attribute is missing; an empty view means it has no value. The loop binds by
// reference, so the pointer leads into the tag and is good only as long as the tag is. Of two
// attributes with the same name the first counts.
const QStringView* Attribute(const CTag& tag, QStringView name) {
    for (const auto& [attribute, value] : tag.attributes) {
        if (SameName(attribute, name)) {
            return &value;
        }
    }
    return nullptr;
}

QString Name(const std::string& name) {
    return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

QString Element(const std::string& name) {
    return u'<' + Name(name) + u'>';
}

// Why one tag cannot stand in the text; empty when it can.
QString TagFault(const CTag& tag, const CInlineMarkupOptions& options) {
    if (options.spacesBecomeNbsp && tag.text.contains(u' ')) {
        return QStringLiteral(
                   "%1 is published with its spaces written \"&nbsp;\", which breaks "
                   "the tag: a group header holds only tags without attributes")
            .arg(tag.text);
    }
    // Asked before kAllowed so that a known element such as div is told why it cannot stand here,
    // not that HTML lacks it.
    if (IsOneOf(tag.name, kDisallowed)) {
        return QStringLiteral("%1 cannot stand inside a link or a list item")
            .arg(Element(tag.name));
    }
    if (!IsOneOf(tag.name, kAllowed)) {
        return QStringLiteral("%1 is not an element of HTML").arg(Element(tag.name));
    }
    const bool isVoid = IsOneOf(tag.name, kVoid);
    // HTML ignores the slash on such an element, so a span written this way would stay open over
    // the text that follows.
    if (tag.selfClosing && !isVoid) {
        return QStringLiteral("%1 does not close itself in HTML: write %2</%3>")
            .arg(tag.text, Element(tag.name), Name(tag.name));
    }
    // An empty alt passes, as it marks an image that says nothing; a closing img tag is left to
    // InlineMarkupFault, which has its own message for it.
    if (tag.name == "img" && !tag.closing && !Attribute(tag, u"alt")) {
        return QStringLiteral("%1 has no alt text").arg(tag.text);
    }
    return {};
}

}  // namespace

QString InlineMarkupFault(const QString& text, const CInlineMarkupOptions& options) {
    if (!text.contains(u'<')) {
        return {};
    }
    // Names of the elements still open, innermost last; void elements never go in, since nothing
    // would take them out.
    QVarLengthArray<std::string, 8> open;
    for (qsizetype i = 0; i < text.size();) {
        if (text[i] != u'<') {
            ++i;
            continue;
        }
        if (!BeginsTag(text, i)) {
            return QStringLiteral("a \"<\" begins no tag: write it \"&lt;\"");
        }
        CTag tag;
        if (!ReadTag(text, i, tag)) {
            return QStringLiteral("the tag %1 has no closing \">\"").arg(text.mid(i));
        }
        if (const QString fault = TagFault(tag, options); !fault.isEmpty()) {
            return fault;
        }
        if (IsOneOf(tag.name, kVoid)) {
            if (tag.closing) {
                return QStringLiteral("%1 has no closing tag: write %2 alone")
                    .arg(tag.text, Element(tag.name));
            }
            continue;
        }
        if (!tag.closing) {
            open.append(tag.name);
        } else if (std::find(open.begin(), open.end(), tag.name) == open.end()) {
            // This test has to precede the next one: it also catches an empty stack, on which
            // back() must not be called.
            return QStringLiteral("%1 closes no element").arg(tag.text);
        } else if (open.back() != tag.name) {
            // With b and then i open, a closing b finds i on top, and i is the one reported.
            return QStringLiteral("%1 is not closed before %2").arg(Element(open.back()), tag.text);
        } else {
            open.pop_back();
        }
    }
    if (!open.isEmpty()) {
        return QStringLiteral("%1 is not closed").arg(Element(open.back()));
    }
    return {};
}

QString TextWithoutMarkup(const QString& text) {
    if (!text.contains(u'<')) {
        return text;
    }
    QString plain;
    // Enough for any result: an alt text with its two spaces is shorter than the img tag it
    // replaces.
    plain.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        if (text[i] != u'<' || !BeginsTag(text, i)) {
            plain += text[i++];
            continue;
        }
        CTag tag;
        qsizetype end = i;
        if (!ReadTag(text, end, tag)) {
            // Only the "<" is kept as text here; the next round goes on behind it, so tags further
            // on can still be removed.
            plain += text[i++];
            continue;
        }
        // "Home" followed by an img with alt="new" becomes "Home new "; the spaces keep words from
        // running together.
        if (const QStringView* alt = Attribute(tag, u"alt"); alt && tag.name == "img") {
            // The alt text is what is read for the image.
            plain += u' ';
            plain += *alt;
            plain += u' ';
        }
        i = end;
    }
    return plain;
}
