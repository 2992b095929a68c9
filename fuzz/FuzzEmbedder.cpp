// Page bytes of any content through the embedder. A page it embeds keeps
// every byte outside the marks (checked exactly for pages without marks of
// an earlier run: the output is the page with its first marker replaced by
// the bar and the two blocks put in), embeds into its own output to the same
// bytes, and holds the bar as markup: its start tag is a tag of the page, in
// no raw-text, template or select element. Refusals name a line.

#include <cstdint>

#include "fuzz/FuzzCheck.h"
#include "host/publish/HtmlScanner.h"
#include "host/publish/PageEmbedder.h"

namespace {

constexpr QByteArrayView kBarId = "fuzz-bar-5e1d";

CPageEmbedder Embedder() {
    CPageParts parts;
    parts.scripts = {"js/plugin.js"};
    parts.styleSheets = {"css/bar.css"};
    parts.css = "#bar { color: red; }\r\n";
    parts.breakpointCss = {{480, ".a { }\r\n"}};
    parts.markup = "<nav id=\"fuzz-bar-5e1d\"><a href=\"a.html\">A</a></nav>\r\n";
    parts.readyScript = "   go('</script>');\r\n";
    return CPageEmbedder(parts);
}

// What the embedder adds with one kind of line end: the style block, the
// bar's and the script block.
struct CAdded {
    QByteArray styles;
    QByteArray bar;
    QByteArray scripts;
};

CAdded Added(const CPageEmbedder& embedder, const QByteArray& eol) {
    const QByteArray page = embedder.Embed(eol + "<!-- arbelon -->").page.mid(eol.size());
    const QByteArray stylesEnd = "<!-- arbelon:styles:end -->" + eol;
    const QByteArray barEnd = "<!-- arbelon:end -->";
    const qsizetype bar = page.indexOf(stylesEnd) + stylesEnd.size();
    const qsizetype scripts = page.indexOf(barEnd) + barEnd.size();
    FUZZ_CHECK(bar > stylesEnd.size() && scripts > bar);
    return {page.left(bar), page.mid(bar, scripts - bar), page.mid(scripts)};
}

// A comment that says the marker; `atEnd` for one the page leaves open.
bool IsMarker(QByteArrayView comment, bool atEnd) {
    if (!comment.startsWith("<!--")) {
        return false;
    }
    QByteArrayView text = comment.sliced(4);
    if (text.endsWith("--!>")) {
        text.chop(4);
    } else if (text.endsWith("-->")) {
        text.chop(3);
    } else if (!atEnd) {
        return false;
    }
    return QByteArray(text.data(), text.size()).trimmed().toLower() == "arbelon";
}

// The output without what was added is the page with a marker where the bar
// is.
void CheckOnlyAdded(const QByteArray& page, const QByteArray& output, const CAdded& added) {
    FUZZ_CHECK(output.count(added.styles) == 1 && output.count(added.bar) == 1 &&
               output.count(added.scripts) == 1);
    QByteArray rest = output;
    rest.remove(rest.indexOf(added.styles), added.styles.size());
    rest.remove(rest.indexOf(added.scripts), added.scripts.size());
    const qsizetype bar = rest.indexOf(added.bar);
    FUZZ_CHECK(bar >= 0);
    const QByteArray before = rest.left(bar);
    const QByteArray after = rest.mid(bar + added.bar.size());
    FUZZ_CHECK(page.startsWith(before) && page.endsWith(after) &&
               before.size() + after.size() < page.size());
    FUZZ_CHECK(IsMarker(
        QByteArrayView(page).sliced(before.size(), page.size() - before.size() - after.size()),
        after.isEmpty()));
}

// The bar's start tag is a tag of the output, once, outside the elements
// that hide their content.
void CheckBarIsMarkup(const QByteArray& output) {
    int bars = 0;
    int templates = 0;
    bool select = false;
    ScanHtml(output, [&](const CHtmlToken& token) {
        if (token.IsStartTag("template")) {
            ++templates;
        } else if (token.IsEndTag("template") && templates > 0) {
            --templates;
        } else if (token.IsStartTag("select")) {
            select = true;
        } else if (token.IsEndTag("select") || token.IsStartTag("input") ||
                   token.IsStartTag("keygen") || token.IsStartTag("textarea")) {
            select = false;  // as a browser's "in select" mode ends it
        } else if (token.IsStartTag("nav") && token.Attribute("id") == kBarId) {
            ++bars;
            FUZZ_CHECK(templates == 0 && !select);
        }
    });
    FUZZ_CHECK(bars == 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const QByteArray page = FuzzBytes(data, size);
    if (page.contains(kBarId)) {
        return 0;  // the bar must be told apart from the page
    }
    static const CPageEmbedder embedder = Embedder();
    const CEmbedding embedding = embedder.Embed(page);
    switch (embedding.outcome) {
        case CEmbedding::EOutcome::NoMarker:
            FUZZ_CHECK(embedding.page.isEmpty() && embedding.message.isEmpty());
            return 0;
        case CEmbedding::EOutcome::Refused:
            FUZZ_CHECK(embedding.page.isEmpty() && embedding.message.startsWith(u"line "));
            return 0;
        case CEmbedding::EOutcome::Embedded:
            break;
    }
    const QByteArray& output = embedding.page;
    const CEmbedding again = embedder.Embed(output);
    FUZZ_CHECK(again.outcome == CEmbedding::EOutcome::Embedded && again.page == output);
    CheckBarIsMarkup(output);
    if (!page.toLower().contains("arbelon:")) {
        static const CAdded lf = Added(embedder, "\n");
        static const CAdded crlf = Added(embedder, "\r\n");
        CheckOnlyAdded(page, output, output.contains(lf.bar) ? lf : crlf);
    }
    return 0;
}
