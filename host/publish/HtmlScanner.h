#pragma once
// The comments and tags of an HTML page, found the way a browser's tokenizer
// finds them, so that text which only looks like a tag (inside a comment, a
// script, a style sheet, a text area or an attribute value) is never taken
// for one. It reads the page's bytes as they are: every piece of syntax it
// looks for is ASCII, so a byte-order mark, any line ends and text in UTF-8
// pass through as plain text.
//
// Not followed: the "escaped" script states (a "<!--" that hides a
// "</script>" from the tokenizer) and CDATA sections in SVG or MathML.

#include <QByteArray>
#include <QList>
#include <utility>

struct CHtmlToken {
    enum class EKind { Comment, StartTag, EndTag };
    EKind kind = EKind::Comment;
    qsizetype begin = 0;  // the offset of its "<"
    qsizetype end = 0;    // the offset just after it
    // A tag's name in lower case, or a comment's text between "<!--" and "-->".
    QByteArray name;
    // A start tag's attributes in order: the name in lower case, the value
    // without its quotes (character references are left as written).
    QList<std::pair<QByteArray, QByteArray>> attributes;

    bool IsStartTag(const char* tag) const { return kind == EKind::StartTag && name == tag; }
    bool IsEndTag(const char* tag) const { return kind == EKind::EndTag && name == tag; }
    // The value of the attribute `attribute` (lower case), or a null array.
    QByteArray Attribute(const char* attribute) const;
};

struct CHtmlScan {
    QList<CHtmlToken> tokens;
    // True when the page ends inside a comment, a tag or a raw-text element,
    // so that markup added at its end would not be markup.
    bool endsOpen = false;
};

// Every comment, start tag and end tag of `page` in order. Doctypes,
// processing instructions and bogus comments ("<!x>", "</1>") are skipped;
// the content of script, style, textarea, title and the other raw-text
// elements is skipped up to their end tag.
CHtmlScan ScanHtml(const QByteArray& page);
