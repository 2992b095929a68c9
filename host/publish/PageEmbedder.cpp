#include "host/publish/PageEmbedder.h"

#include <QList>
#include <QStringDecoder>
#include <algorithm>
#include <array>

#include "host/publish/HtmlScanner.h"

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
constexpr std::size_t kNoKind = kBlockKinds.size();

QString Comment(const char* mark) {
    return QStringLiteral("<!-- %1 -->").arg(QLatin1StringView(mark));
}

const QByteArray& MarkerComment() {
    static const QByteArray marker = Comment(kMarker).toLatin1();
    return marker;
}

// Spaces as QByteArray::trimmed() takes them.
bool IsSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

QByteArrayView Trimmed(QByteArrayView text) {
    while (!text.isEmpty() && IsSpace(text.front())) {
        text = text.sliced(1);
    }
    while (!text.isEmpty() && IsSpace(text.back())) {
        text.chop(1);
    }
    return text;
}

// Whether a comment's text, without the spaces around it, says `mark`, in
// any case.
bool Says(const CHtmlToken& token, const char* mark) {
    return token.kind == CHtmlToken::EKind::Comment &&
           EqualsIgnoringCase(Trimmed(token.name), mark);
}

// The kind of block whose begin (or end) mark `token` is, or kNoKind.
std::size_t BlockMark(const CHtmlToken& token, bool begin) {
    for (std::size_t k = 0; k < kBlockKinds.size(); ++k) {
        if (Says(token, begin ? kBlockKinds[k]->begin : kBlockKinds[k]->end)) {
            return k;
        }
    }
    return kNoKind;
}

bool ContainsIgnoringCase(QByteArrayView text, QByteArrayView lower) {
    for (qsizetype at = 0; at + lower.size() <= text.size(); ++at) {
        if (EqualsIgnoringCase(text.sliced(at, lower.size()), lower)) {
            return true;
        }
    }
    return false;
}

// The first text in `text` that would be a marker if it were a comment:
// "<!--", the word with any spacing and case, "-->" or "--!>". -1 if none.
qsizetype MarkerLookAlike(QByteArrayView text) {
    for (qsizetype open = text.indexOf("<!--"); open >= 0; open = text.indexOf("<!--", open + 1)) {
        qsizetype at = open + 4;
        while (at < text.size() && IsSpace(text[at])) {
            ++at;
        }
        const QByteArrayView word(kMarker);
        if (!EqualsIgnoringCase(text.sliced(at, std::min(word.size(), text.size() - at)), word)) {
            continue;
        }
        at += word.size();
        while (at < text.size() && IsSpace(text[at])) {
            ++at;
        }
        const QByteArrayView rest = text.sliced(at);
        if (rest.startsWith("-->") || rest.startsWith("--!>")) {
            return open;
        }
    }
    return -1;
}

// The character set a <meta> start tag declares, as written, or a null view:
// its charset attribute, or the "charset=" in the content of one with
// http-equiv="content-type".
QByteArrayView DeclaredCharset(const CHtmlToken& meta) {
    if (const QByteArrayView charset = Trimmed(meta.Attribute("charset")); !charset.isEmpty()) {
        return charset;
    }
    if (!EqualsIgnoringCase(Trimmed(meta.Attribute("http-equiv")), "content-type")) {
        return {};
    }
    const QByteArrayView content = meta.Attribute("content");
    for (qsizetype at = 0; at + 7 <= content.size(); ++at) {
        if (!EqualsIgnoringCase(content.sliced(at, 7), "charset")) {
            continue;
        }
        qsizetype value = at + 7;
        while (value < content.size() && IsSpace(content[value])) {
            ++value;
        }
        if (value >= content.size() || content[value] != '=') {
            continue;
        }
        ++value;
        while (value < content.size() && IsSpace(content[value])) {
            ++value;
        }
        const char quote = value < content.size() ? content[value] : '\0';
        qsizetype end = value;
        if (quote == '"' || quote == '\'') {
            end = content.sliced(value + 1).indexOf(quote);
            return end < 0 ? QByteArrayView() : content.sliced(value + 1, end);
        }
        while (end < content.size() && !IsSpace(content[end]) && content[end] != ';') {
            ++end;
        }
        return end > value ? content.sliced(value, end - value) : QByteArrayView();
    }
    return {};
}

// True for the names of UTF-8, and of UTF-16, which a browser takes as UTF-8
// when a page declares it (a page it reads as ASCII cannot be UTF-16).
bool MeansUtf8(QByteArrayView charset) {
    static constexpr std::array<const char*, 15> kUtf8{
        "utf-8",         "utf8",          "unicode-1-1-utf-8",
        "unicode11utf8", "unicode20utf8", "x-unicode20utf8",
        "utf-16",        "utf-16le",      "utf-16be",
        "unicode",       "unicodefeff",   "unicodefffe",
        "ucs-2",         "csunicode",     "iso-10646-ucs-2"};
    return std::any_of(kUtf8.begin(), kUtf8.end(),
                       [&](const char* name) { return EqualsIgnoringCase(charset, name); });
}

// Where the bar would not show: the innermost element among these the page
// has open.
struct CHiding {
    int templates = 0;
    int datalists = 0;
    bool select = false;

    void Take(const CHtmlToken& token) {
        if (token.IsStartTag("template")) {
            ++templates;
        } else if (token.IsEndTag("template") && templates > 0) {
            --templates;
        } else if (token.IsStartTag("datalist")) {
            ++datalists;
        } else if (token.IsEndTag("datalist") && datalists > 0) {
            --datalists;
        } else if (token.IsStartTag("select")) {
            select = true;
        } else if (token.IsEndTag("select") || token.IsStartTag("input") ||
                   token.IsStartTag("keygen") || token.IsStartTag("textarea")) {
            select = false;  // each of these ends a select element
        }
    }
    const char* Element() const {
        return templates > 0   ? "template"
               : select        ? "select"
               : datalists > 0 ? "datalist"
                               : nullptr;
    }
};

// One piece of the page, [begin, end), replaced by `text`.
struct CSplice {
    qsizetype begin;
    qsizetype end;
    QByteArray text;
};

// `page` with the splices made; they do not overlap, and those at one place
// go in the order given, insertions before a replacement.
QByteArray Spliced(const QByteArray& page, QList<CSplice> splices) {
    if (splices.isEmpty()) {
        return page;
    }
    std::stable_sort(splices.begin(), splices.end(), [](const CSplice& a, const CSplice& b) {
        return a.begin < b.begin || (a.begin == b.begin && a.end == a.begin && b.end > b.begin);
    });
    QByteArray result;
    qsizetype size = page.size();
    for (const CSplice& splice : splices) {
        size += splice.text.size() - (splice.end - splice.begin);
    }
    result.reserve(size);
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

// The line of the page `at` is on, counting LF, CR LF and lone CR.
int LineOf(const QByteArray& page, qsizetype at) {
    int line = 1;
    for (qsizetype i = 0; i < at && i < page.size(); ++i) {
        if (page[i] == '\n' || (page[i] == '\r' && (i + 1 >= page.size() || page[i + 1] != '\n'))) {
            ++line;
        }
    }
    return line;
}

// What one pass over a page finds: the blocks of earlier runs, and in the
// page without them the markers and the places the blocks go.
//
// Marks are matched with a stack: an end mark closes the nearest begin mark
// of its kind still open and drops those opened after it; the block is taken
// out (a bar block leaves a marker) and what the scan found inside it, and
// the elements it opened, are forgotten. That is what taking the blocks out
// one by one until none is left would give, in time and memory linear in the
// page: nothing is kept for the page's other tags.
class CPageSurvey {
public:
    // Things kept from the scan at their offset, each as long as no block
    // swallows it; of each kind only the first (two markers, for the
    // warning).
    enum EFound { Marker, HeadEnd, BodyEnd, HtmlEnd, JQuery, Charset, LookAlike, kFoundKinds };
    struct CFound {
        EFound what;
        qsizetype begin;
        // begin plus its length in the page without blocks: a bar block's
        // is the marker's it leaves.
        qsizetype end;
        QByteArrayView detail;  // the charset, or the raw-text element
        const char* hiding;     // the element the bar would be hidden in
    };

    explicit CPageSurvey(const QByteArray& page) : m_page(page) {
        m_bEndsOpen = ScanHtml(page, [this](const CHtmlToken& token) { Take(token); });
    }

    const QList<CSplice>& Blocks() const { return m_blocks; }
    // Whether the page without the blocks ends inside a comment, a tag or a
    // raw-text element: not when what is left open is a block's end mark.
    bool EndsOpen() const {
        return m_bEndsOpen && (m_blocks.isEmpty() || m_blocks.last().end < m_page.size());
    }

    // The `index`th thing of its kind, or nullptr.
    const CFound* Find(EFound what, int index = 0) const {
        for (const CFound& found : m_found) {
            if (found.what == what && index-- == 0) {
                return &found;
            }
        }
        return nullptr;
    }

    // `at`, an offset of the page outside the blocks (or where a block
    // begins), in the page without them.
    qsizetype WithoutBlocks(qsizetype at) const {
        qsizetype shift = 0;
        for (const CSplice& block : m_blocks) {
            if (block.begin >= at) {
                break;
            }
            shift += block.end - block.begin - block.text.size();
        }
        return at - shift;
    }

    // The first block taken out right after a "<" of the text whose removal
    // would join that "<" with what follows into a tag or a comment; -1 when
    // none. Blocks next to each other are one removal; a bar block leaves a
    // marker, which begins with "<" itself.
    qsizetype JoiningBlock() const {
        for (qsizetype i = 0; i < m_blocks.size(); ++i) {
            const qsizetype begin = m_blocks[i].begin;
            qsizetype end = m_blocks[i].end;
            while (m_blocks[i].text.isEmpty() && i + 1 < m_blocks.size() &&
                   m_blocks[i + 1].begin == end && m_blocks[i + 1].text.isEmpty()) {
                end = m_blocks[++i].end;
            }
            if (!m_blocks[i].text.isEmpty() || begin == 0 || m_page[begin - 1] != '<' ||
                end >= m_page.size()) {
                continue;
            }
            const char next = m_page[end];
            if ((next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z') || next == '!' ||
                next == '/' || next == '?') {
                return begin;
            }
        }
        return -1;
    }

private:
    struct COpen {
        std::size_t kind;
        qsizetype begin;
        CHiding hiding;
    };

    void Take(const CHtmlToken& token) {
        if (const std::size_t kind = BlockMark(token, true); kind != kNoKind) {
            m_byKind[kind].append(m_open.size());
            m_open.append({kind, token.begin, m_hiding});
            return;
        }
        if (const std::size_t kind = BlockMark(token, false); kind != kNoKind) {
            if (!m_byKind[kind].isEmpty()) {
                Close(kind, token.end);
            }
            return;
        }
        m_hiding.Take(token);
        if (Says(token, kMarker)) {
            Keep({Marker, token.begin, token.end, {}, m_hiding.Element()});
        } else if (token.IsEndTag("head") || token.IsStartTag("body")) {
            Keep({HeadEnd, token.begin, token.end, {}, nullptr});
        } else if (token.IsEndTag("body")) {
            Keep({BodyEnd, token.begin, token.end, {}, nullptr});
        } else if (token.IsEndTag("html")) {
            Keep({HtmlEnd, token.begin, token.end, {}, nullptr});
        } else if (token.IsStartTag("script") &&
                   ContainsIgnoringCase(token.Attribute("src"), "jquery")) {
            Keep({JQuery, token.begin, token.end, {}, nullptr});
        } else if (token.IsStartTag("meta")) {
            if (const QByteArrayView charset = DeclaredCharset(token); !charset.isNull()) {
                Keep({Charset, token.begin, token.end, charset, nullptr});
            }
        } else if (token.kind == CHtmlToken::EKind::RawText && !m_counts[LookAlike]) {
            const qsizetype at = MarkerLookAlike(
                QByteArrayView(m_page).sliced(token.begin, token.end - token.begin));
            if (at >= 0) {
                Keep({LookAlike, token.begin + at, token.begin + at, token.name, nullptr});
            }
        }
    }

    void Keep(CFound found) {
        if (m_counts[found.what] < (found.what == Marker ? 2 : 1)) {
            ++m_counts[found.what];
            m_found.append(found);
        }
    }

    // The block of `kind` open nearest before an end mark ending at `end`.
    void Close(std::size_t kindIndex, qsizetype end) {
        const CBlockKind& kind = *kBlockKinds[kindIndex];
        const qsizetype opened = m_byKind[kindIndex].last();
        const COpen open = m_open[opened];
        while (m_open.size() > opened) {
            m_byKind[m_open.takeLast().kind].removeLast();
        }
        if (kind.endsLine) {
            end += LineEndLength(m_page, end);
        }
        while (!m_blocks.isEmpty() && m_blocks.last().begin >= open.begin) {
            m_blocks.removeLast();
        }
        while (!m_found.isEmpty() && m_found.last().begin > open.begin) {
            --m_counts[m_found.takeLast().what];
        }
        m_hiding = open.hiding;
        const bool bar = &kind == &kBar;
        m_blocks.append({open.begin, end, bar ? MarkerComment() : QByteArray()});
        if (bar) {
            Keep({Marker,
                  open.begin,
                  open.begin + MarkerComment().size(),
                  {},
                  open.hiding.Element()});
        }
    }

    const QByteArray& m_page;
    bool m_bEndsOpen = false;
    QList<CSplice> m_blocks;
    QList<COpen> m_open;
    std::array<QList<qsizetype>, kBlockKinds.size()> m_byKind;
    QList<CFound> m_found;
    std::array<int, kFoundKinds> m_counts{};
    CHiding m_hiding;
};

// The line end the page uses on its first line, not counting the marker's
// own text (the block replaces it); CR LF when the page has none.
QByteArray LineEnd(const QByteArray& page, qsizetype markerBegin, qsizetype markerEnd) {
    qsizetype at = page.indexOf('\n');
    if (at >= markerBegin && at < markerEnd) {
        at = page.indexOf('\n', markerEnd);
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

// A name the page declares, for a message: letters, digits and the
// punctuation of encoding names only (the page is untrusted), and short.
QString Printable(QByteArrayView name) {
    QString text;
    for (const char c : name.first(std::min<qsizetype>(name.size(), 40))) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' || c == ':';
        text += plain ? QChar::fromLatin1(c) : QChar(u'?');
    }
    return name.size() > 40 ? text + QStringLiteral("...") : text;
}

CEmbedding Refused(QString reason) {
    return {CEmbedding::EOutcome::Refused, {}, std::move(reason)};
}

QString InAnotherEncoding(int line, const QString& encoding, const QString& evidence) {
    return QStringLiteral(
               "line %1: the marker is in a page encoded in %2 (%3), and the bar is "
               "UTF-8; the page is left as it is")
        .arg(line)
        .arg(encoding, evidence);
}

// A page that begins with the byte-order mark of UTF-16 or UTF-32 holds its
// marker, if any, in that encoding: it is refused when its text, decoded,
// holds one.
std::optional<CEmbedding> ForeignByteOrder(const QByteArray& page) {
    struct CByteOrder {
        QByteArrayView mark;
        QStringConverter::Encoding encoding;
        const char* name;
    };
    // UTF-32's little-endian mark begins with UTF-16's.
    static const std::array<CByteOrder, 4> kMarks{{
        {QByteArrayView("\xFF\xFE\x00\x00", 4), QStringConverter::Utf32LE, "UTF-32LE"},
        {QByteArrayView("\x00\x00\xFE\xFF", 4), QStringConverter::Utf32BE, "UTF-32BE"},
        {QByteArrayView("\xFF\xFE", 2), QStringConverter::Utf16LE, "UTF-16LE"},
        {QByteArrayView("\xFE\xFF", 2), QStringConverter::Utf16BE, "UTF-16BE"},
    }};
    for (const CByteOrder& order : kMarks) {
        if (!page.startsWith(order.mark)) {
            continue;
        }
        QStringDecoder decode(order.encoding);
        const QByteArray text = QString(decode(page)).toUtf8();
        const CPageSurvey survey(text);
        const CPageSurvey::CFound* marker = survey.Find(CPageSurvey::Marker);
        if (!marker) {
            return CEmbedding{};
        }
        return Refused(InAnotherEncoding(LineOf(text, marker->begin),
                                         QString::fromLatin1(order.name),
                                         QStringLiteral("by its byte-order mark")));
    }
    return std::nullopt;
}

}  // namespace

CPageEmbedder::CPageEmbedder(const CPageParts& parts) {
    QString styles;
    for (const QString& sheet : parts.styleSheets) {
        styles += StyleSheetReference(sheet);
    }
    styles += StyleElement(parts);

    // Host scripts whose address names jQuery are left out of a page that
    // loads its own.
    auto scripts = [&](bool withJQuery) {
        QString text;
        for (const QString& script : parts.scripts) {
            if (withJQuery || !script.contains(QStringLiteral("jquery"), Qt::CaseInsensitive)) {
                text += ScriptReference(script);
            }
        }
        AppendBlock(text, parts.headerHtml);
        for (const QString& script : parts.lateScripts) {
            text += ScriptReference(script);
        }
        return text + ReadyScriptElement(parts.readyScript, kReadyHandler);
    };
    for (const auto& [blocks, eol] :
         {std::pair{&m_lf, QByteArray("\n")}, {&m_crlf, QByteArray("\r\n")}}) {
        blocks->styles = Block(kStyles, styles, eol);
        blocks->bar = Block(kBar, parts.markup, eol);
        blocks->scripts = Block(kScripts, scripts(true), eol);
        blocks->scriptsWithoutJQuery = Block(kScripts, scripts(false), eol);
    }
}

CEmbedding CPageEmbedder::Embed(const QByteArray& source) const {
    if (std::optional<CEmbedding> foreign = ForeignByteOrder(source)) {
        return std::move(*foreign);
    }
    const CPageSurvey survey(source);
    const CPageSurvey::CFound* marker = survey.Find(CPageSurvey::Marker);
    if (!marker) {
        if (const CPageSurvey::CFound* text = survey.Find(CPageSurvey::LookAlike)) {
            return Refused(QStringLiteral("line %1: the marker is inside <%2>, where the bar "
                                          "cannot show")
                               .arg(LineOf(source, text->begin))
                               .arg(QString::fromLatin1(text->detail).toLower()));
        }
        return {};
    }
    const int line = LineOf(source, marker->begin);
    if (const CPageSurvey::CFound* charset = survey.Find(CPageSurvey::Charset);
        charset && !MeansUtf8(charset->detail)) {
        return Refused(InAnotherEncoding(
            line, Printable(charset->detail),
            QStringLiteral("by its <meta> on line %1").arg(LineOf(source, charset->begin))));
    }
    if (marker->hiding) {
        return Refused(QStringLiteral("line %1: the marker is inside <%2>, where the bar cannot "
                                      "show")
                           .arg(line)
                           .arg(QLatin1StringView(marker->hiding)));
    }
    if (const qsizetype joining = survey.JoiningBlock(); joining >= 0) {
        return Refused(QStringLiteral("line %1: a block of an earlier run follows a \"<\" that "
                                      "would begin a tag without it; the page is left as it is")
                           .arg(LineOf(source, joining)));
    }

    // From here on, the page as it was before any run.
    const QByteArray page = Spliced(source, survey.Blocks());
    auto place = [&](CPageSurvey::EFound what) -> qsizetype {
        const CPageSurvey::CFound* found = survey.Find(what);
        return found ? survey.WithoutBlocks(found->begin) : -1;
    };
    const qsizetype markerBegin = survey.WithoutBlocks(marker->begin);
    const qsizetype markerEnd = markerBegin + (marker->end - marker->begin);
    const CBlocks& blocks = LineEnd(page, markerBegin, markerEnd) == "\n" ? m_lf : m_crlf;
    const bool hasJQuery = survey.Find(CPageSurvey::JQuery) != nullptr;

    // Styles before "</head>", else before "<body", else just before the bar.
    // Scripts before "</body>", else before "</html>", else at the end of the
    // page; but right after the bar when the page ends inside a comment or a
    // tag, which would swallow them.
    qsizetype stylesAt = place(CPageSurvey::HeadEnd);
    if (stylesAt < 0) {
        stylesAt = markerBegin;
    }
    qsizetype scriptsAt = place(CPageSurvey::BodyEnd);
    if (scriptsAt < 0) {
        scriptsAt = place(CPageSurvey::HtmlEnd);
    }
    if (scriptsAt < 0) {
        scriptsAt = survey.EndsOpen() ? markerEnd : page.size();
    }
    CEmbedding embedded{CEmbedding::EOutcome::Embedded,
                        Spliced(page, {{stylesAt, stylesAt, blocks.styles},
                                       {markerBegin, markerEnd, blocks.bar},
                                       {scriptsAt, scriptsAt,
                                        hasJQuery ? blocks.scriptsWithoutJQuery : blocks.scripts}}),
                        {}};
    if (const CPageSurvey::CFound* other = survey.Find(CPageSurvey::Marker, 1)) {
        embedded.message = QStringLiteral(
                               "line %1: another <!-- arbelon --> marker, left as it "
                               "is; the bar is at the first, line %2")
                               .arg(LineOf(source, other->begin))
                               .arg(line);
    }
    return embedded;
}

bool LoadsJQuery(const QByteArray& page) {
    return CPageSurvey(page).Find(CPageSurvey::JQuery) != nullptr;
}
