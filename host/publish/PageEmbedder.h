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
//   are (ids in the bar are unique to one copy), and a warning names the
//   second.
// - A previous run's bar block elsewhere than the first place (the designer
//   put a marker above it) goes back to being a plain marker; previous style
//   and script blocks are dropped and written afresh.
// - A begin mark without its end mark is page text, so an unfinished block
//   is never taken for the rest of the page; an end mark closes the nearest
//   begin mark of its kind, so a stray begin mark above a block is text too.
//   Taking a block out joins the marks on either side of it as if the block
//   had never been there: one pass over the page finds every block, and the
//   page without them has none left.
//
// Pages the bar cannot go into are refused, with the line, and left as they
// are:
// - the first marker inside a <template>, <select> or <datalist> element,
//   where the bar would not show; a page whose only markers are text inside
//   a script, style, textarea, title, noscript or other raw-text element
//   (a browser reads them as that element's text, not as a comment);
// - a page in another encoding than UTF-8 (a byte-order mark of UTF-16 or
//   UTF-32, or a first <meta> declaring another character set) that holds a
//   marker: what the embedder adds is UTF-8;
// - a block of an earlier run right after a "<" of the text that taking the
//   block out would turn into the start of a tag.
// A page without a marker is no marker, whatever its encoding.

#include <QByteArray>
#include <QString>

#include "host/publish/PublishPage.h"

// What embedding made of a page.
struct CEmbedding {
    enum class EOutcome {
        Embedded,  // `page` is the page with the bar
        NoMarker,  // nowhere to put it: the page stays as it is
        Refused,   // the page holds a marker but cannot take the bar
    };
    EOutcome outcome = EOutcome::NoMarker;
    QByteArray page;
    // For Refused, why, from the line of the page it concerns: "line 12: the
    // marker is inside <template>, where the bar cannot show". For Embedded,
    // a warning (another marker), or empty.
    QString message;
};

class CPageEmbedder {
public:
    // The bar's pieces as for a page of our own; the page's title is not used.
    // The references in `parts` are relative to the page's folder.
    explicit CPageEmbedder(const CPageParts& parts);

    // `page` with the bar in it; NoMarker when it has neither a marker nor
    // a bar block of an earlier run.
    CEmbedding Embed(const QByteArray& page) const;

private:
    // What goes into a page, made once: for pages with LF and with CR LF
    // line ends, the blocks of the style sheets, of the bar, and of the
    // scripts with and without the host's jQuery.
    struct CBlocks {
        QByteArray styles;
        QByteArray bar;
        QByteArray scripts;
        QByteArray scriptsWithoutJQuery;
    };
    CBlocks m_lf;
    CBlocks m_crlf;
};

// True when one of the page's <script> elements loads a file whose address
// contains "jquery" (in any case); the embedder's own blocks do not count.
// Host scripts whose address contains "jquery" are left out of such a page.
bool LoadsJQuery(const QByteArray& page);
