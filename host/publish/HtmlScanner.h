#pragma once
// The comments and tags of an HTML page, found the way a browser's tokenizer
// finds them, so that text which only looks like a tag (inside a comment, a
// script, a style sheet, a text area or an attribute value) is never taken
// for one. It reads the page's bytes as they are: every piece of syntax it
// looks for is ASCII, so a byte-order mark, any line ends and text in UTF-8
// pass through as plain text.
//
// The tokens are handed over one at a time and point into the page: nothing
// is copied or kept, so a page dense with tags costs no more than the page.
//
// A script's text ends as a browser ends it, with the "escaped" states: a
// "<!--" in it hides a "<script>...</script>" pair from the end of the
// element, up to the next "-->". Not followed: CDATA sections in SVG or
// MathML.

#include <QByteArray>
#include <QByteArrayView>
#include <functional>

struct CHtmlToken {
    enum class EKind {
        Comment,
        StartTag,
        EndTag,
        RawText,  // the text of a script, style, textarea, title, ... element
    };
    EKind kind = EKind::Comment;
    qsizetype begin = 0;  // the offset of its "<"; of its first byte for RawText
    qsizetype end = 0;    // the offset just after it
    // A tag's name as written, a comment's text between "<!--" and "-->", or
    // for RawText the name of the element it is the text of.
    QByteArrayView name;
    // A start tag's text between its name and its closing ">".
    QByteArrayView attributes;

    // Tag names are compared without regard to case; `tag` is lower case.
    bool IsStartTag(const char* tag) const { return kind == EKind::StartTag && HasName(tag); }
    bool IsEndTag(const char* tag) const { return kind == EKind::EndTag && HasName(tag); }
    bool HasName(const char* tag) const;
    // The value of a start tag's attribute `attribute` (lower case) without
    // its quotes, character references as written; a null view when the tag
    // has none.
    QByteArrayView Attribute(const char* attribute) const;
};

using HtmlTokenSink = std::function<void(const CHtmlToken&)>;

// Hands every comment, start tag, end tag and raw text of `page` to `sink`
// in order. Doctypes, processing instructions and bogus comments ("<!x>",
// "</1>") are skipped. Returns true when the page ends inside a comment, a
// tag or a raw-text element, so that markup added at its end would not be
// markup.
bool ScanHtml(const QByteArray& page, const HtmlTokenSink& sink);

// ASCII letters compared without regard to case.
bool EqualsIgnoringCase(QByteArrayView text, QByteArrayView lower);
