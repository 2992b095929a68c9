#pragma once
// Putting the bar into a page the designer wrote. The page says where with
// the comment "<!-- arbelon -->"; everything the embedder adds sits between
// marks of its own, so that embedding into its own output again replaces
// exactly what it added and nothing else:
//
//   "<!-- arbelon:begin -->" ... "<!-- arbelon:end -->"
//       the bar's markup, in place of the marker;
//   "<!-- arbelon:styles:begin -->" ... "<!-- arbelon:styles:end -->"
//       the style sheet references and the <style> element with the
//       breakpoints' media queries, just before "</head>";
//   "<!-- arbelon:scripts:begin -->" ... "<!-- arbelon:scripts:end -->"
//       jQuery (unless the page loads it already), the bar's plug-in scripts
//       and the ready script, just before "</body>": the page's own scripts
//       and its jQuery come first, and the bar's run last.
//
// The marks are matched as real comments only (a look-alike inside a script,
// an attribute value or another comment is page text), with any spacing and
// in any case, as are tag names. Every byte of the page outside the marks is
// kept: a byte-order mark, line ends, formatting and text the embedder does
// not understand. What it adds uses the page's own line ends (those of its
// first line; CR LF for a page of one line) and is UTF-8, as the page is
// taken to be.
//
// Rules for pages that leave something out:
// - No "</head>" before the body: the styles go before the "<body" tag, and
//   without one just before the bar's markup (style elements in the body
//   apply all the same).
// - No "</body>": the scripts go before "</html>", and without one at the
//   end; a page that ends inside a comment, a tag or a script gets them
//   right after the bar instead.
// - More than one marker: the bar goes to the first, the others stay as they
//   are (ids in the bar are unique to one copy).
// - A previous run's bar block elsewhere than the first place (the designer
//   put a marker above it) goes back to being a plain marker; previous style
//   and script blocks are dropped and written afresh.
// - A begin mark without its end mark is page text, so an unfinished block
//   is never taken for the rest of the page; an end mark closes the nearest
//   begin mark of its kind, so a stray begin mark above a block is text too.

#include <QByteArray>
#include <QString>
#include <optional>

#include "host/publish/PublishPage.h"

class CPageEmbedder {
public:
    // The bar's pieces as for a page of our own; the page's title is not used.
    // The references in `parts` are relative to the page's folder.
    explicit CPageEmbedder(CPageParts parts) : m_parts(std::move(parts)) {}

    // `page` with the bar in it, or no value when the page has neither a
    // marker nor a bar block of an earlier run.
    std::optional<QByteArray> Embed(const QByteArray& page) const;

private:
    CPageParts m_parts;
};

// True when one of the page's <script> elements loads a file whose address
// contains "jquery" (in any case); the embedder's own blocks do not count.
// Host scripts whose address contains "jquery" are left out of such a page.
bool LoadsJQuery(const QByteArray& page);
