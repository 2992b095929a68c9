#pragma once
// The markup designers type into texts that are published verbatim: inside
// a link, a list item or the mobile title's paragraph only phrasing content
// may stand, so the audit checks each text as a fragment of it.

#include <QString>

struct CInlineMarkupOptions {
    // Group headers are published with every space written "&nbsp;", which
    // turns a tag with attributes into text and breaks the page.
    bool spacesBecomeNbsp = false;
};

// Why the text is not well-formed inline markup, as the end of a sentence
// ("<div> cannot stand inside a link or a list item"); empty when it is.
// Markup that runs script (a script element, an "on..." handler, a
// "javascript:" address in an attribute) is named first, with "runs script
// on the published page".
QString InlineMarkupFault(const QString& text, const CInlineMarkupOptions& options = {});

// What a screen reader reads of the text: the text between the tags and
// the alt texts of its images. Entities are left as they are.
QString TextWithoutMarkup(const QString& text);
