#include "host/publish/PageEmbedder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <algorithm>
#include <array>

#include "host/publish/HtmlScanner.h"
#include "output/SafePublishFolder.h"

namespace {

constexpr const char* kMarker = "arbelon";
constexpr QLatin1StringView kEol("\r\n");
// jQuery under its own name: a page whose own copy calls noConflict() still
// runs the ready script, which sees jQuery as "$".
constexpr QStringView kReadyHandler = u"jQuery(document).ready(function($)";

struct CBlockKind {
    const char* begin;
    const char* end;
    // The style and script blocks are inserted before a tag, with a line end
    // of their own after the end mark; the bar's block takes the marker's
    // place exactly.
    bool endsLine;
};
constexpr CBlockKind kBar{"arbelon:begin", "arbelon:end", false};
constexpr CBlockKind kStyles{"arbelon:styles:begin", "arbelon:styles:end", true};
constexpr CBlockKind kScripts{"arbelon:scripts:begin", "arbelon:scripts:end", true};
constexpr std::array kBlockKinds{&kBar, &kStyles, &kScripts};

QString Comment(const char* mark) {
    return QStringLiteral("<!-- %1 -->").arg(QLatin1StringView(mark));
}

// What a comment says as a mark: its text without the spaces around it, in
// lower case. Empty for tags.
QByteArray MarkOf(const CHtmlToken& token) {
    return token.kind == CHtmlToken::EKind::Comment ? token.name.trimmed().toLower() : QByteArray();
}

bool IsMarker(const CHtmlToken& token) {
    return MarkOf(token) == kMarker;
}

// One piece of the page, [begin, end), replaced by `text`.
struct CSplice {
    qsizetype begin;
    qsizetype end;
    QByteArray text;
};

// `page` with the splices made; they do not overlap, and those at one place
// go in the order given.
QByteArray Spliced(const QByteArray& page, QList<CSplice> splices) {
    std::stable_sort(splices.begin(), splices.end(),
                     [](const CSplice& a, const CSplice& b) { return a.begin < b.begin; });
    QByteArray result;
    qsizetype kept = 0;
    for (const CSplice& splice : splices) {
        Q_ASSERT(splice.begin >= kept && splice.end >= splice.begin);
        result += QByteArrayView(page).sliced(kept, splice.begin - kept);
        result += splice.text;
        kept = splice.end;
    }
    result += QByteArrayView(page).sliced(kept);
    return result;
}

qsizetype LineEndLength(const QByteArray& page, qsizetype at) {
    if (QByteArrayView(page).sliced(at).startsWith("\r\n")) {
        return 2;
    }
    return at < page.size() && page[at] == '\n' ? 1 : 0;
}

// The blocks of earlier runs in `page`: every bar block back to a plain
// marker, every style and script block out with its line end. An end mark
// closes the nearest begin mark of its kind before it, and a block drops
// every other begin mark still open: a stray mark the designer left never
// pairs with one of ours, and blocks never overlap.
QList<CSplice> EarlierBlocks(const QByteArray& page) {
    QList<CSplice> splices;
    std::array<const CHtmlToken*, kBlockKinds.size()> open{};
    const QList<CHtmlToken> tokens = ScanHtml(page).tokens;
    for (const CHtmlToken& token : tokens) {
        const QByteArray mark = MarkOf(token);
        for (std::size_t k = 0; k < kBlockKinds.size(); ++k) {
            const CBlockKind& kind = *kBlockKinds[k];
            if (mark == kind.begin) {
                open[k] = &token;
            } else if (mark == kind.end && open[k]) {
                qsizetype end = token.end;
                if (kind.endsLine) {
                    end += LineEndLength(page, end);
                }
                splices.append({open[k]->begin, end,
                                &kind == &kBar ? Comment(kMarker).toLatin1() : QByteArray()});
                open.fill(nullptr);
            }
        }
    }
    return splices;
}

// The page as it was before any run. Taking a block out can join stray marks
// on either side of it into a block of their own, so this goes on until no
// block is left: a page and its embedded form then lead to the same page.
// Each round makes the page shorter.
QByteArray WithoutBlocks(QByteArray page) {
    for (QList<CSplice> blocks = EarlierBlocks(page); !blocks.isEmpty();
         blocks = EarlierBlocks(page)) {
        page = Spliced(page, std::move(blocks));
    }
    return page;
}

bool LoadsJQuery(const QList<CHtmlToken>& tokens) {
    return std::any_of(tokens.begin(), tokens.end(), [](const CHtmlToken& token) {
        return token.IsStartTag("script") &&
               token.Attribute("src").toLower().contains(QByteArrayView("jquery"));
    });
}

// The line end the page uses on its first line, not counting the marker's
// own text (the block replaces it); CR LF when the page has none.
QByteArray LineEnd(const QByteArray& page, const CHtmlToken& marker) {
    qsizetype at = page.indexOf('\n');
    if (at >= marker.begin && at < marker.end) {
        at = page.indexOf('\n', marker.end);
    }
    if (at < 0 || (at > 0 && page[at - 1] == '\r')) {
        return "\r\n";
    }
    return "\n";
}

QByteArray WithLineEnds(QString text, const QByteArray& eol) {
    text.replace(kEol, QStringLiteral("\n"));
    if (eol != "\n") {
        text.replace(u'\n', kEol);
    }
    return text.toUtf8();
}

QByteArray Block(const CBlockKind& kind, const QString& content, const QByteArray& eol) {
    QString text = Comment(kind.begin) + kEol;
    AppendBlock(text, content);
    text += Comment(kind.end);
    if (kind.endsLine) {
        text += kEol;
    }
    return WithLineEnds(std::move(text), eol);
}

// Before "</head>"; a page without one before its body gets them before
// "<body", and one without either just before the bar.
qsizetype StylesPlace(const QList<CHtmlToken>& tokens, const CHtmlToken& marker) {
    const auto head = std::find_if(tokens.begin(), tokens.end(), [](const CHtmlToken& token) {
        return token.IsEndTag("head") || token.IsStartTag("body");
    });
    return head == tokens.end() ? marker.begin : head->begin;
}

// Before "</body>", else before "</html>", else at the end of the page; but
// right after the bar when the page ends inside a comment or a tag, which
// would swallow them.
qsizetype ScriptsPlace(const CHtmlScan& scan, const CHtmlToken& marker, qsizetype pageSize) {
    for (const char* tag : {"body", "html"}) {
        const auto close =
            std::find_if(scan.tokens.begin(), scan.tokens.end(),
                         [&](const CHtmlToken& token) { return token.IsEndTag(tag); });
        if (close != scan.tokens.end()) {
            return close->begin;
        }
    }
    return scan.endsOpen ? marker.end : pageSize;
}

}  // namespace

std::optional<QByteArray> CPageEmbedder::Embed(const QByteArray& source) const {
    const QByteArray page = WithoutBlocks(source);
    const CHtmlScan scan = ScanHtml(page);
    const QList<CHtmlToken>& tokens = scan.tokens;
    const auto marker = std::find_if(tokens.begin(), tokens.end(), IsMarker);
    if (marker == tokens.end()) {
        return std::nullopt;
    }
    const QByteArray eol = LineEnd(page, *marker);

    QString styles;
    for (const QString& sheet : m_parts.styleSheets) {
        styles += StyleSheetReference(sheet);
    }
    styles += StyleElement(m_parts);

    QString scripts;
    const bool hasJQuery = LoadsJQuery(tokens);
    for (const QString& script : m_parts.scripts) {
        if (!hasJQuery || !script.contains(QStringLiteral("jquery"), Qt::CaseInsensitive)) {
            scripts += ScriptReference(script);
        }
    }
    AppendBlock(scripts, m_parts.headerHtml);
    for (const QString& script : m_parts.lateScripts) {
        scripts += ScriptReference(script);
    }
    scripts += ReadyScriptElement(m_parts.readyScript, kReadyHandler);

    const qsizetype stylesAt = StylesPlace(tokens, *marker);
    const qsizetype scriptsAt = ScriptsPlace(scan, *marker, page.size());
    return Spliced(page, {{stylesAt, stylesAt, Block(kStyles, styles, eol)},
                          {marker->begin, marker->end, Block(kBar, m_parts.markup, eol)},
                          {scriptsAt, scriptsAt, Block(kScripts, scripts, eol)}});
}

bool LoadsJQuery(const QByteArray& page) {
    return LoadsJQuery(ScanHtml(WithoutBlocks(page)).tokens);
}
