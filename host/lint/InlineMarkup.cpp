#include "host/lint/InlineMarkup.h"

#include <QList>
#include <QStringList>
#include <algorithm>
#include <utility>

namespace {

// HTML's phrasing elements a designer may use in a link's text: no
// interactive content (a, button, label, input, ...) and no blocks.
constexpr const char* kAllowed[] = {"abbr", "b",    "bdi",  "bdo",   "br",   "cite",   "code",
                                    "data", "dfn",  "em",   "i",     "img",  "kbd",    "mark",
                                    "q",    "s",    "samp", "small", "span", "strong", "sub",
                                    "sup",  "time", "u",    "var",   "wbr"};

// Elements HTML knows that cannot stand inside a link or a list item.
constexpr const char* kDisallowed[] = {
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
constexpr const char* kVoid[] = {"br", "img", "wbr"};

template <std::size_t N>
bool IsOneOf(const QString& name, const char* const (&names)[N]) {
    return std::any_of(std::begin(names), std::end(names),
                       [&name](const char* n) { return name == QLatin1StringView(n); });
}

bool IsNameChar(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

bool IsAsciiLetter(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

struct CTag {
    QString name;                                   // lower case
    QString text;                                   // "<span class=\"x\">" as typed
    QList<std::pair<QString, QString>> attributes;  // names in lower case, values
    bool closing = false;
    bool selfClosing = false;
};

// Reads the tag that begins at `at` (a "<" followed by a letter or "/");
// false when no ">" ends it. Attributes are read tolerantly: a name,
// perhaps "=" and a value, quoted or not.
bool ReadTag(const QString& text, qsizetype& at, CTag& tag) {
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
    tag.name = text.mid(nameStart, i - nameStart).toLower();
    bool valueNext = false;  // after "=": the value of the last attribute
    while (i < text.size() && text[i] != u'>') {
        const QChar c = text[i];
        if (c == u'"' || c == u'\'') {
            const qsizetype end = text.indexOf(c, i + 1);
            if (end < 0) {
                return false;
            }
            if (valueNext && !tag.attributes.isEmpty()) {
                tag.attributes.last().second = text.mid(i + 1, end - i - 1);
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
            const QString word = text.mid(wordStart, i - wordStart);
            if (valueNext && !tag.attributes.isEmpty()) {
                tag.attributes.last().second = word;
            } else {
                tag.attributes.append({word.toLower(), QString()});
            }
            valueNext = false;
        }
    }
    if (i >= text.size()) {
        return false;
    }
    at = i + 1;
    tag.text = text.mid(start, at - start);
    return true;
}

bool BeginsTag(const QString& text, qsizetype at) {
    if (at + 1 >= text.size()) {
        return false;
    }
    const QChar next = text[at + 1];
    return IsAsciiLetter(next) ||
           (next == u'/' && at + 2 < text.size() && IsAsciiLetter(text[at + 2]));
}

const QString* Attribute(const CTag& tag, const char* name) {
    for (const auto& [attribute, value] : tag.attributes) {
        if (attribute == QLatin1StringView(name)) {
            return &value;
        }
    }
    return nullptr;
}

QString Element(const QString& name) {
    return u'<' + name + u'>';
}

// Why one tag cannot stand in the text; empty when it can.
QString TagFault(const CTag& tag, const CInlineMarkupOptions& options) {
    if (options.spacesBecomeNbsp && tag.text.contains(u' ')) {
        return QStringLiteral(
                   "%1 is published with its spaces written \"&nbsp;\", which breaks "
                   "the tag: a group header holds only tags without attributes")
            .arg(tag.text);
    }
    if (IsOneOf(tag.name, kDisallowed)) {
        return QStringLiteral("%1 cannot stand inside a link or a list item")
            .arg(Element(tag.name));
    }
    if (!IsOneOf(tag.name, kAllowed)) {
        return QStringLiteral("%1 is not an element of HTML").arg(Element(tag.name));
    }
    const bool isVoid = IsOneOf(tag.name, kVoid);
    if (tag.selfClosing && !isVoid) {
        return QStringLiteral("%1 does not close itself in HTML: write %2</%3>")
            .arg(tag.text, Element(tag.name), tag.name);
    }
    if (tag.name == u"img" && !tag.closing && !Attribute(tag, "alt")) {
        return QStringLiteral("%1 has no alt text").arg(tag.text);
    }
    return {};
}

}  // namespace

QString InlineMarkupFault(const QString& text, const CInlineMarkupOptions& options) {
    QStringList open;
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
        } else if (!open.contains(tag.name)) {
            return QStringLiteral("%1 closes no element").arg(tag.text);
        } else if (open.last() != tag.name) {
            return QStringLiteral("%1 is not closed before %2").arg(Element(open.last()), tag.text);
        } else {
            open.removeLast();
        }
    }
    if (!open.isEmpty()) {
        return QStringLiteral("%1 is not closed").arg(Element(open.last()));
    }
    return {};
}

QString TextWithoutMarkup(const QString& text) {
    QString plain;
    for (qsizetype i = 0; i < text.size();) {
        CTag tag;
        qsizetype end = i;
        if (text[i] != u'<' || !BeginsTag(text, i) || !ReadTag(text, end, tag)) {
            plain += text[i++];
            continue;
        }
        if (const QString* alt = Attribute(tag, "alt"); alt && tag.name == u"img") {
            // The alt text is what is read for the image.
            plain += u' ' + *alt + u' ';
        }
        i = end;
    }
    return plain;
}
