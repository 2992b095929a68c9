/*
 * Builds the HTML and CSS text of a published page and adjusts markup that is handed in. The small
 * builders each return finished lines, and AssemblePage strings them together into a whole page;
 * StyleRules serves both the <style> element and the separate style sheet, which differ in
 * escaping. Titles, addresses and anchors are escaped here, while markup, header HTML, style rules
 * and scripts are taken as code and not HTML-escaped. No function keeps state between calls apart
 * from compiled patterns.
 */
#include "host/publish/PublishPage.h"

#include <QRegularExpression>

namespace {

constexpr QLatin1StringView kEol("\r\n");

// Raw text inside <style> or <script> ends at the first "</"; escaping the
// slash keeps the meaning in CSS and JavaScript alike.
QString RawText(const QString& text) {
    QString safe = text;
    return safe.replace(QStringLiteral("</"), QStringLiteral("<\\/"));
}

}  // namespace

// Lets the next piece start on a line of its own: "a" becomes "a" with CR LF, text that already
// ends in LF or CR LF stays as it is, and empty text adds no blank line.
void AppendBlock(QString& page, const QString& text) {
    page += text;
    if (!text.isEmpty() && !text.endsWith(u'\n')) {
        page += kEol;
    }
}

// Qt escapes <, >, & and the double quote but not the single quote, so attributes filled with this
// text must be written in double quotes, as they are below.
QString EscapeHtml(const QString& text) {
    return text.toHtmlEscaped();
}

QString MarkCurrentPage(const QString& markup, const QString& ownAddress) {
    // The markup writes an href with its quotes as "&quot;" and nothing else
    // escaped.
    QString value = ownAddress;
    value.replace(u'"', QStringLiteral("&quot;"));
    const QString link = QStringLiteral("<a href=\"") + value;
    // The link text has no closing quote, so it also matches longer addresses: looking for
    // "shop.html" finds "shop.html5" as well. The character after the match decides, and the
    // search goes on past a false match.
    for (qsizetype at = markup.indexOf(link); at >= 0; at = markup.indexOf(link, at + 1)) {
        const qsizetype end = at + link.size();
        const QChar next = end < markup.size() ? markup.at(end) : QChar();
        // A bookmark on the page counts as the page itself: in <a href="shop.html#top"> the
        // attribute goes in after the quote that follows "top". Without a closing quote this is -1
        // and the link is passed over.
        const qsizetype close =
            next == u'"' ? end : (next == u'#' ? markup.indexOf(u'"', end) : -1);
        if (close >= 0) {
            QString result = markup;
            return result.insert(close + 1, QStringLiteral(" aria-current=\"page\""));
        }
    }
    return markup;
}

namespace {

// The start of a relative src="..." address: no scheme, not from the root,
// not a bookmark.
const QRegularExpression& RelativeSource() {
    static const QRegularExpression source(QStringLiteral("\\bsrc=\"(?![^\"/]*:|/|#)"));
    return source;
}

}  // namespace

QStringList RelativeSources(const QString& html) {
    QStringList sources;
    QRegularExpressionMatchIterator matches = RelativeSource().globalMatch(html);
    while (matches.hasNext()) {
        const qsizetype start = matches.next().capturedEnd();
        const qsizetype end = html.indexOf(u'"', start);
        // False for an empty address and for a missing closing quote, where end is -1.
        if (end > start) {
            sources.append(html.mid(start, end - start));
        }
    }
    return sources;
}

QString PrefixSources(const QString& html, const QString& prefix) {
    if (prefix.isEmpty()) {
        return html;
    }
    const QRegularExpression& source = RelativeSource();
    QString result = html;
    // The matches give positions in html, but the insertions go into result, which grows. With the
    // prefix "../" and matches ending at 13 and 40, the insertions are made at 13 and 43.
    qsizetype offset = 0;
    QRegularExpressionMatchIterator matches = source.globalMatch(html);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        result.insert(match.capturedEnd() + offset, prefix);
        offset += prefix.size();
    }
    return result;
}

QString ReplaceId(const QString& text, const QString& id) {
    QString result = text;
    return result.replace(QStringLiteral("$ID$"), id);
}

bool IsValidId(const QString& id) {
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z][A-Za-z0-9_-]*$"));
    return pattern.match(id).hasMatch();
}

// The extension is compared without regard to case and the last matching entry wins: "css|a" and
// "CSS|b" give "b" for css. Empty text means no subfolder.
QString PublishSubFolder(const QStringList& folders, const QString& extension) {
    QString result;
    for (const QString& entry : folders) {
        const QStringList parts = entry.split(u'|');
        if (parts.size() >= 2 && parts[0].compare(extension, Qt::CaseInsensitive) == 0) {
            result = parts[1];
        }
    }
    return result;
}

// An empty folder name is accepted: "css|" gives the same result in PublishSubFolder as having no
// entry. "|styles" and "a|b|c" are refused.
bool IsValidFolderEntry(const QString& entry) {
    const QStringList parts = entry.split(u'|');
    if (parts.size() != 2 || parts[0].isEmpty()) {
        return false;
    }
    const QString& folder = parts[1];
    return folder != u"." && folder != u".." && !folder.contains(u'/') && !folder.contains(u'\\') &&
           !folder.contains(QChar(0));
}

QString ScriptReference(const QString& src) {
    return QStringLiteral("<script src=\"%1\"></script>").arg(EscapeHtml(src)) + kEol;
}

QString StyleSheetReference(const QString& href) {
    return QStringLiteral("<link rel=\"stylesheet\" href=\"%1\">").arg(EscapeHtml(href)) + kEol;
}

// The style sheet, then one max-width media query per breakpoint, each piece
// passed through `text`.
QString StyleRules(const CPageParts& parts, QString (*text)(const QString&)) {
    // Order decides between rules of equal weight: a window 400 pixels wide meets both a 900 and a
    // 600 query, and the later one wins. The queries therefore follow the basic rules and keep the
    // order of breakpointCss, which has to run from the widest to the narrowest.
    QString style;
    AppendBlock(style, text(parts.css));
    for (const auto& [width, css] : parts.breakpointCss) {
        style += QStringLiteral("@media (max-width: %1px)").arg(width) + kEol;
        style += QStringLiteral("{") + kEol;
        AppendBlock(style, text(css));
        style += QStringLiteral("}") + kEol;
    }
    return style;
}

QString StyleElement(const CPageParts& parts) {
    if (!parts.sheet.isEmpty()) {
        return StyleSheetReference(parts.sheet);
    }
    return QStringLiteral("<style>") + kEol + StyleRules(parts, RawText) +
           QStringLiteral("</style>") + kEol;
}

// The @charset rule counts only as the very first thing in the file, so nothing may be put before
// it. The rules go in unchanged, because a file of its own has no closing tag that "</" could end.
QString StyleSheetFile(const CPageParts& parts) {
    // Said, so that a page in another encoding reads it right all the same.
    return QStringLiteral("@charset \"UTF-8\";") + kEol +
           StyleRules(parts, [](const QString& css) { return css; });
}

// The handler must leave one parenthesis open and bring no brace, as
// "$(document).ready(function()" does: the "{" is added here, and "});" closes the function body
// and the call.
QString ReadyScriptElement(const QString& readyScript, QStringView handler) {
    QString script = QStringLiteral("<script>") + kEol + handler.toString() + kEol + u'{' + kEol;
    AppendBlock(script, RawText(readyScript));
    return script + QStringLiteral("});") + kEol + QStringLiteral("</script>") + kEol;
}

QString AssemblePage(const CPageParts& parts) {
    const QString title = EscapeHtml(parts.title);
    QString page;
    auto line = [&](const QString& text) { page += text + kEol; };
    line(QStringLiteral("<!DOCTYPE html>"));
    line(QStringLiteral("<html lang=\"en\">"));
    line(QStringLiteral("<head>"));
    line(QStringLiteral("<meta charset=\"utf-8\">"));
    line(
        QStringLiteral("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"));
    line(QStringLiteral("<title>%1</title>").arg(title));
    // Scripts loaded this way run in page order, so whatever others build on belongs in scripts;
    // headerHtml comes after it and lateScripts after that.
    for (const QString& script : parts.scripts) {
        page += ScriptReference(script);
    }
    for (const QString& sheet : parts.styleSheets) {
        page += StyleSheetReference(sheet);
    }
    AppendBlock(page, parts.headerHtml);
    for (const QString& script : parts.lateScripts) {
        page += ScriptReference(script);
    }
    // Placed after the other style sheets, so that the bar's rules win over theirs at equal
    // weight.
    page += StyleElement(parts);
    line(QStringLiteral("</head>"));
    line(QStringLiteral("<body>"));
    line(QStringLiteral("<header>"));
    AppendBlock(page, parts.markup);
    line(QStringLiteral("</header>"));
    line(QStringLiteral("<main>"));
    line(QStringLiteral("<h1>%1</h1>").arg(title));
    // Empty targets, so that a link to one of these bookmarks has a place on the page to go to.
    for (const QString& anchor : parts.anchors) {
        line(QStringLiteral("<a id=\"%1\"></a>").arg(EscapeHtml(anchor)));
    }
    line(
        QStringLiteral("<p>The navigation bar above was published by pagewright. Make the "
                       "window narrower than the bar's breakpoint to see it collapse into "
                       "its mobile menu.</p>"));
    line(
        QStringLiteral("<p>Drop-down panels open over this text and close again with a "
                       "second click or a click elsewhere on the page.</p>"));
    line(QStringLiteral("</main>"));
    // Comes after the markup and calls $, so one of the scripts in the head must have defined it
    // by now.
    page += ReadyScriptElement(parts.readyScript, u"$(document).ready(function()");
    line(QStringLiteral("</body>"));
    line(QStringLiteral("</html>"));
    return page;
}
