#include "host/SiteCheck.h"

#include <QHash>
#include <QXmlStreamReader>
#include <algorithm>
#include <vector>

#include "host/AddressReading.h"
#include "host/HostError.h"

namespace {

// A fault found at an offset into the text. A message that names a second
// place ("opened at 2:5") ends with it.
struct CPendingFault {
    // Offsets count UTF-16 units from the start of the text, as QString indexes do; Located turns
    // them into lines and columns.
    qsizetype offset;
    QString message;
    // -1 means there is no second place. Otherwise Located appends its "line:column", which is why
    // such messages are built to end in "at ".
    qsizetype other = -1;
};

// One attribute of a start tag as the module reads it: the raw text between
// the quotes, no entity decoded.
struct CRawAttribute {
    // The views point into the checked text, so an attribute must not outlive that text.
    QStringView name;
    qsizetype nameOffset;
    QStringView value;
    qsizetype valueOffset;
    QChar quote;
};

bool NameIs(QStringView name, QLatin1StringView expected) {
    return name.compare(expected, Qt::CaseInsensitive) == 0;
}

// Exactly the four characters XML treats as white space. QChar::isSpace would accept more, such as
// the no-break space, which separates nothing in a tag.
bool IsXmlSpace(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

QString PageLabel(QStringView name) {
    return name.isEmpty() ? QStringLiteral("a page without a name")
                          : QStringLiteral("page \"%1\"").arg(name);
}

// Why `url` cannot be the address of a file of the site, or empty text when
// it can; then `path` is that file's path inside the site, with "." and ".."
// resolved, so that "a.html", "./a.html" and "b/../a.html" are one file.
// Browsers read "\" as "/" and "%2e" as ".", and so does this. Letter case
// does not count: the link dialog finds a page by its url regardless of
// case, and so do the file systems of many designers.
QString UrlFault(const QString& url, QString& path) {
    // "C:", "C:/a.html" and "C:\a.html" count as absolute. "c:a.html" does not pass this test and
    // is reported by the loop below as having the scheme "c:".
    const bool drive =
        url.size() >= 2 && url[0].isLetter() && url[0].unicode() < 128 && url[1] == u':';
    if (url.startsWith(u'/') || url.startsWith(u'\\') ||
        (drive && (url.size() == 2 || url[2] == u'/' || url[2] == u'\\'))) {
        return QStringLiteral("is an absolute path, not one inside the site");
    }
    for (qsizetype i = 0; i < url.size(); ++i) {
        const char16_t c = url[i].unicode();
        const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
        const bool digit = c >= u'0' && c <= u'9';
        if (c == u':' && i > 0) {
            return QStringLiteral("has a scheme (\"%1\"), not a path inside the site")
                .arg(url.left(i + 1));
        }
        if (!letter && (i == 0 || !(digit || c == u'+' || c == u'-' || c == u'.'))) {
            break;
        }
    }
    // The path ends at the first "?" or "#", whichever comes sooner: "a.html?x#y" is cut to
    // "a.html", since a query or fragment names no other file.
    const qsizetype cut = std::min(url.indexOf(u'?') < 0 ? url.size() : url.indexOf(u'?'),
                                   url.indexOf(u'#') < 0 ? url.size() : url.indexOf(u'#'));
    QStringList kept;
    QString segment;
    bool lastIsFile = false;
    // Closes the segment collected so far and returns false when ".." climbs above the site's
    // folder. For "b/../a.html" `kept` goes from [b] to empty to [a.html]. Only an ordinary
    // segment sets lastIsFile, so it tells how the url ended.
    auto finish = [&]() -> bool {
        // Works on a copy, because replace changes its string in place and the segment is kept as
        // written.
        const QString dots = QString(segment).replace(QStringLiteral("%2e"), QStringLiteral("."),
                                                      Qt::CaseInsensitive);
        lastIsFile = false;
        if (dots == u"..") {
            if (kept.isEmpty()) {
                return false;
            }
            kept.removeLast();
        } else if (!segment.isEmpty() && dots != u".") {
            kept.append(segment);
            lastIsFile = true;
        }
        segment.clear();
        return true;
    };
    for (qsizetype i = 0; i < cut; ++i) {
        if (url[i] == u'/' || url[i] == u'\\') {
            if (!finish()) {
                return QStringLiteral("leads out of the site's folder");
            }
        } else {
            segment += url[i];
        }
    }
    // No separator follows the last segment, so the loop leaves it open; a url such as "a/../.."
    // is only caught here.
    if (!finish()) {
        return QStringLiteral("leads out of the site's folder");
    }
    // True for "", "b/", "b/.." and "?x", which end in a folder or in nothing.
    if (!lastIsFile) {
        return QStringLiteral("does not name a file");
    }
    // Folding the case gives "A.html" and "a.html" one key. `path` is set only here, so callers
    // must not use it when a fault is returned.
    path = kept.join(u'/').toCaseFolded();
    return {};
}

class CSiteChecker {
public:
    explicit CSiteChecker(const QString& text) : m_text(text), m_reader(text) {
        // Prefixes are part of the names the module compares; namespaces
        // mean nothing to it.
        m_reader.setNamespaceProcessing(false);
    }

    QList<CSiteFault> Run() {
        // The reader lets some characters XML forbids pass; the file is not
        // well-formed from the first of them on.
        const qsizetype forbidden = FirstForbiddenCharacter();
        // Where the last good token ended. It is not moved on when the loop breaks on an error,
        // and NotWellFormed starts from it to find content after the root.
        qsizetype lastEnd = 0;
        while (!m_reader.atEnd()) {
            const QXmlStreamReader::TokenType token = m_reader.readNext();
            const qsizetype end = qsizetype(m_reader.characterOffset());
            // Comes before the error test so that the forbidden character is named even when the
            // reader stumbles over it too. With no such character `forbidden` is the text's size,
            // which an offset into the text does not exceed. Faults found in earlier tokens are
            // still returned.
            if (end > forbidden) {
                // Padded to the usual four digits: the character 1 is shown as U+0001.
                const QString code = QString::number(m_text[forbidden].unicode(), 16)
                                         .toUpper()
                                         .rightJustified(4, u'0');
                Add(forbidden, QStringLiteral("not well-formed XML: the character U+") + code);
                return Located();
            }
            if (m_reader.hasError()) {
                break;
            }
            switch (token) {
                case QXmlStreamReader::StartElement:
                    OpenElement(end);
                    break;
                case QXmlStreamReader::EndElement:
                    // The reader reports an end only for an element it has opened, and a tag like
                    // "<page/>" gives a start and an end, so there is always an entry to remove.
                    m_open.pop_back();
                    m_rootClosed = m_open.empty();
                    break;
                case QXmlStreamReader::Comment:
                    EndsEarly(m_reader.text(), end, u"<!--", "a comment");
                    break;
                case QXmlStreamReader::ProcessingInstruction:
                    EndsEarly(m_reader.processingInstructionData(), end, u"<?",
                              "a processing instruction");
                    break;
                case QXmlStreamReader::DTD: {
                    // Its text is the whole declaration, closing ">" included.
                    const QStringView declaration = m_reader.text();
                    // The closing ">" is cut off because EndsEarly would otherwise take it for an
                    // early end followed by more content.
                    EndsEarly(declaration.left(declaration.size() - 1), end, u"<!DOCTYPE",
                              "a document type declaration");
                    break;
                }
                case QXmlStreamReader::Characters:
                    // Ordinary text needs no test: a ">" there ends no markup, and a raw "<"
                    // cannot stand in it.
                    if (m_reader.isCDATA()) {
                        EndsEarly(m_reader.text(), end, u"<![CDATA[", "a CDATA section");
                    }
                    break;
                default:
                    break;
            }
            lastEnd = end;
        }
        if (m_reader.hasError()) {
            NotWellFormed(lastEnd);
        }
        return Located();
    }

private:
    // The offset of the first character XML does not allow (control
    // characters but tab and line breaks, lone surrogates, U+FFFE and
    // U+FFFF), or the text's size.
    qsizetype FirstForbiddenCharacter() const {
        for (qsizetype i = 0; i < m_text.size(); ++i) {
            const char16_t c = m_text[i].unicode();
            if (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') {
                return i;
            }
            // Complete pairs are skipped below, so a low surrogate met here has no partner before
            // it.
            if (c == 0xFFFE || c == 0xFFFF || QChar::isLowSurrogate(c)) {
                return i;
            }
            if (QChar::isHighSurrogate(c)) {
                if (i + 1 == m_text.size() || !QChar::isLowSurrogate(m_text[i + 1].unicode())) {
                    return i;
                }
                // Steps over the second half of a valid pair.
                ++i;
            }
        }
        return m_text.size();
    }

    void Add(qsizetype offset, QString message) {
        m_faults.push_back({offset, std::move(message)});
    }

    // Markup the module ends at its first ">": a "<" after that, other than
    // one of "<!" or "<?" (which it skips in turn), starts a tag it reads.
    void EndsEarly(QStringView content, qsizetype end, QStringView opener, const char* what) {
        // Alternates between the next ">" and the next "<" after it. In the comment text "a > b
        // <c" the "<" is followed by "c", so it is a fault; in "a > <!b" the "<" is passed over
        // and the search goes on from there.
        for (qsizetype p = content.indexOf(u'>'); p >= 0; p = content.indexOf(u'>', p + 1)) {
            p = content.indexOf(u'<', p + 1);
            if (p < 0) {
                return;
            }
            // When "<" is the last character of a comment, the "-" of "-->" follows it in the
            // file, so it counts as the start of a tag as well.
            if (p + 1 == content.size() || (content[p + 1] != u'!' && content[p + 1] != u'?')) {
                // The reader does not tell where a token began, so its opener is searched
                // backwards from its end. One fault for the whole piece of markup is enough.
                Add(m_text.lastIndexOf(opener, end - 1),
                    QStringLiteral("\">\" inside %1 ends it there for the module, which reads "
                                   "the \"<\" after it as a tag")
                        .arg(QLatin1StringView(what)));
                return;
            }
        }
    }

    // The element name written right after "<" at `offset`.
    QStringView NameAt(qsizetype offset) const {
        // Stops at white space, "/", ">" or the end of the text, so it serves start tags, end tags
        // and names cut off by the end of the file.
        qsizetype end = offset;
        while (end < m_text.size() && !IsXmlSpace(m_text[end]) && m_text[end] != u'/' &&
               m_text[end] != u'>') {
            ++end;
        }
        return QStringView(m_text).mid(offset, end - offset);
    }

    void OpenElement(qsizetype end) {
        // The reader may have looked past the tag; values hold no "<".
        const qsizetype close = m_text.lastIndexOf(u'>', end - 1);
        const qsizetype open = m_text.lastIndexOf(u'<', close);
        const bool isRoot = m_open.empty();
        m_open.push_back(open);
        const QStringView name = NameAt(open + 1);
        const qsizetype afterName = open + 1 + name.size();
        if (afterName < close && IsXmlSpace(m_text[afterName]) && m_text[afterName] != u' ') {
            Add(afterName, QStringLiteral("a tab or line break follows the element name \"%1\"; "
                                          "the module needs a space there")
                               .arg(name));
        }
        const std::vector<CRawAttribute> attributes = ReadAttributes(afterName, close);
        for (const CRawAttribute& attribute : attributes) {
            if (attribute.quote == u'\'') {
                Add(attribute.nameOffset,
                    QStringLiteral("the value of \"%1\" is in single quotes; the module reads "
                                   "only double-quoted values")
                        .arg(attribute.name));
            } else if (const qsizetype at = attribute.value.indexOf(u'>'); at >= 0) {
                Add(attribute.valueOffset + at,
                    QStringLiteral("\">\" in the value of \"%1\" ends the tag there for the "
                                   "module; write \"&gt;\"")
                        .arg(attribute.name));
            }
        }
        if (!isRoot && NameIs(name, QLatin1StringView("page"))) {
            CheckPage(open, attributes,
                      m_reader.attributes().value(QStringLiteral("url")).toString());
        }
    }

    // The attributes of a well-formed start tag between its name and its ">".
    std::vector<CRawAttribute> ReadAttributes(qsizetype p, qsizetype close) const {
        std::vector<CRawAttribute> attributes;
        auto skipSpace = [&] {
            while (p < close && IsXmlSpace(m_text[p])) {
                ++p;
            }
        };
        for (;;) {
            skipSpace();
            // A "/" met here belongs to "/>", because those inside values are skipped together
            // with the value.
            if (p >= close || m_text[p] == u'/') {
                return attributes;
            }
            const qsizetype nameOffset = p;
            while (p < close && m_text[p] != u'=' && !IsXmlSpace(m_text[p])) {
                ++p;
            }
            const QStringView name = QStringView(m_text).mid(nameOffset, p - nameOffset);
            skipSpace();
            // The reader has accepted the tag, so after optional space this character is the "=".
            ++p;  // "="
            skipSpace();
            // A null character stands for a tag that ran out; it matches neither quote and ends
            // the list below.
            const QChar quote = p < close ? m_text[p] : QChar();
            const qsizetype valueOffset = p + 1;
            const qsizetype valueEnd =
                quote == u'"' || quote == u'\'' ? m_text.indexOf(quote, valueOffset) : -1;
            if (valueEnd < 0 || valueEnd > close) {
                return attributes;  // the reader accepted the tag: never so
            }
            attributes.push_back({name, nameOffset,
                                  QStringView(m_text).mid(valueOffset, valueEnd - valueOffset),
                                  valueOffset, quote});
            // Continues behind the closing quote, so the next round starts at space, "/" or the
            // end of the tag.
            p = valueEnd + 1;
        }
    }

    // `decoded` is the url as XML reads it, entities declared in the file
    // included; the module keeps the raw text, which browsers decode.
    void CheckPage(qsizetype open, const std::vector<CRawAttribute>& attributes,
                   const QString& decoded) {
        const CRawAttribute* url = nullptr;
        QStringView name;
        for (const CRawAttribute& attribute : attributes) {
            if (attribute.name == u"url") {
                url = &attribute;
            } else if (attribute.name == u"name" && attribute.quote == u'"') {
                name = attribute.value;
            }
        }
        if (url != nullptr && url->quote != u'"') {
            return;  // named above: the module reads another url
        }
        const QString label = PageLabel(name);
        if (url == nullptr || url->value.isEmpty()) {
            Add(open, label + QStringLiteral(" has no url"));
            return;
        }
        const QString value = url->value.toString();
        const QString what = QStringLiteral("url \"%1\" of %2 ").arg(value, label);
        // A browser drops tabs and line breaks anywhere in an address and
        // control characters around it: "java&#9;script:" is a script.
        for (const QString& text : {value, DecodeCharacterReferences(value), decoded}) {
            if (const qsizetype at = FirstControlCharacter(text); at >= 0) {
                Add(url->nameOffset, what + QStringLiteral("holds the control character %1, "
                                                           "which browsers drop or refuse")
                                                .arg(CodePointName(text[at])));
                return;
            }
        }
        // The url the host uses and links to is the one browsers read.
        QString path;
        QString fault = UrlFault(BrowserReading(value), path);
        if (fault.isEmpty()) {
            const QString declared = BrowserReading(decoded);
            if (const QString scheme = SchemeOf(declared); !scheme.isEmpty()) {
                fault = QStringLiteral("has a scheme (\"%1\"), not a path inside the site")
                            .arg(declared.left(scheme.size() + 1));
            }
        }
        if (!fault.isEmpty()) {
            Add(url->nameOffset, what + fault);
            return;
        }
        const auto first = m_pages.constFind(path);
        if (first == m_pages.constEnd()) {
            m_pages.insert(path, {url->nameOffset, label});
        } else {
            m_faults.push_back(
                {url->nameOffset,
                 what + QStringLiteral("names the same file as %1 at ").arg(first->label),
                 first->offset});
        }
    }

    // Adds exactly one fault for the error that stopped the reader. The cases run from special to
    // general, and the reader's own words are used only when none of them fits.
    void NotWellFormed(qsizetype lastEnd) {
        // The last character the reader took in, held at 0 for an error before the first one.
        const qsizetype at = std::max<qsizetype>(0, qsizetype(m_reader.characterOffset()) - 1);
        if (m_reader.error() == QXmlStreamReader::PrematureEndOfDocumentError) {
            if (m_open.empty()) {
                Add(m_text.size(), QStringLiteral("the file holds no element"));
            } else {
                // A start tag that is itself cut off has not been added to m_open, so the message
                // names the element around it.
                const qsizetype open = m_open.back();
                m_faults.push_back(
                    {m_text.size(),
                     QStringLiteral("the file ends inside <%1>, opened at ").arg(NameAt(open + 1)),
                     open});
            }
            return;
        }
        if (m_rootClosed) {
            // The reader may have read the whole intruder, or looked one
            // character into it.
            qsizetype start = lastEnd > 0 && m_text[lastEnd - 1] == u'<' ? lastEnd - 1 : lastEnd;
            while (start < m_text.size() && IsXmlSpace(m_text[start])) {
                ++start;
            }
            Add(start, QStringLiteral("content after the end of the root element"));
            return;
        }
        // The reader notices a wrong end tag at its ">". In "<a><b></a>" that is offset 9; the end
        // tag starts at 6 and the innermost open element at 3, giving "</a> does not close <b>,
        // opened at 1:4", reported at 1:7.
        if (!m_open.empty() && at < m_text.size() && m_text[at] == u'>') {
            const qsizetype endTag = m_text.lastIndexOf(QStringLiteral("</"), at);
            const qsizetype open = m_open.back();
            const QStringView closes = NameAt(endTag + 2);
            // The end tag must lie after the innermost open tag, or it belongs to an element
            // already closed. When no "</" is found endTag is -1 and the test fails. Equal names
            // mean the error is a different one.
            if (endTag > open && closes != NameAt(open + 1)) {
                m_faults.push_back({endTag,
                                    QStringLiteral("</%1> does not close <%2>, opened at ")
                                        .arg(closes, NameAt(open + 1)),
                                    open});
                return;
            }
        }
        if (const QStringView attribute = AttributeBefore(at); !attribute.isEmpty()) {
            Add(at, QStringLiteral("the value of \"%1\" is not in quotes").arg(attribute));
            return;
        }
        QString reason = m_reader.errorString();
        // The final full stop is dropped to match the other messages, which have none.
        if (reason.endsWith(u'.')) {
            reason.chop(1);
        }
        Add(at, QStringLiteral("not well-formed XML: ") + reason);
    }

    // The attribute whose "=" comes right before `offset`, when a value
    // should start there and no quote does.
    QStringView AttributeBefore(qsizetype offset) const {
        // A quote here means the value did start properly, so the error has another cause.
        if (offset >= m_text.size() || m_text[offset] == u'"' || m_text[offset] == u'\'') {
            return {};
        }
        qsizetype p = offset;
        // Walks backwards over the space before the value. In "<a b = c>" with the offset at "c"
        // this reaches the "=", the next loop steps over it and the space before it, and the last
        // one collects the name "b".
        while (p > 0 && IsXmlSpace(m_text[p - 1])) {
            --p;
        }
        if (p == 0 || m_text[p - 1] != u'=') {
            return {};
        }
        for (--p; p > 0 && IsXmlSpace(m_text[p - 1]);) {
            --p;
        }
        const qsizetype nameEnd = p;
        while (p > 0 && !IsXmlSpace(m_text[p - 1]) && m_text[p - 1] != u'<') {
            --p;
        }
        return QStringView(m_text).mid(p, nameEnd - p);
    }

    // The faults with lines and columns, in the order of the file. One pass
    // over the text serves them all, however many there are.
    QList<CSiteFault> Located() {
        // Stable, so faults at the same offset stay in the order they were found.
        std::stable_sort(
            m_faults.begin(), m_faults.end(),
            [](const CPendingFault& a, const CPendingFault& b) { return a.offset < b.offset; });
        std::vector<qsizetype> offsets;
        for (const CPendingFault& fault : m_faults) {
            offsets.push_back(fault.offset);
            if (fault.other >= 0) {
                offsets.push_back(fault.other);
            }
        }
        std::sort(offsets.begin(), offsets.end());
        // Each offset is kept once, so that `places` can run parallel to `offsets`, entry for
        // entry.
        offsets.erase(std::unique(offsets.begin(), offsets.end()), offsets.end());
        std::vector<std::pair<int, int>> places;
        int line = 1;
        int column = 1;
        qsizetype p = 0;
        for (const qsizetype offset : offsets) {
            // `p` is never set back, which works because the offsets are sorted. The second
            // condition lets a fault sit at the very end of the text.
            for (; p < offset && p < m_text.size(); ++p) {
                const QChar c = m_text[p];
                // The "\r" of a "\r\n" pair adds neither a line nor a column; its "\n" makes the
                // new line. A "\r" alone is a line break of its own.
                const bool crlf = c == u'\r' && p + 1 < m_text.size() && m_text[p + 1] == u'\n';
                if (c == u'\n' || (c == u'\r' && !crlf)) {
                    ++line;
                    column = 1;
                } else if (!crlf && !c.isLowSurrogate()) {
                    ++column;
                }
            }
            places.emplace_back(line, column);
        }
        auto placeOf = [&](qsizetype offset) {
            // Each offset asked for was put into `offsets` above, so lower_bound hits it exactly.
            return places[size_t(std::lower_bound(offsets.begin(), offsets.end(), offset) -
                                 offsets.begin())];
        };
        QList<CSiteFault> located;
        for (const CPendingFault& fault : m_faults) {
            const auto [faultLine, faultColumn] = placeOf(fault.offset);
            QString message = fault.message;
            if (fault.other >= 0) {
                const auto [otherLine, otherColumn] = placeOf(fault.other);
                message += QStringLiteral("%1:%2").arg(otherLine).arg(otherColumn);
            }
            located.append({faultLine, faultColumn, message});
        }
        return located;
    }

    // The offset is that of the url attribute, the place a later page with the same file is told
    // about.
    struct SeenPage {
        qsizetype offset;
        QString label;
    };

    // A reference: the caller's string must live as long as the checker, also for the views taken
    // from it.
    const QString& m_text;
    QXmlStreamReader m_reader;
    // The "<" of each element still open, outermost first.
    std::vector<qsizetype> m_open;
    // Set when the outermost element ends; NotWellFormed then knows that an error means content
    // after the root.
    bool m_rootClosed = false;
    // Each page's file, with the first page that has it.
    QHash<QString, SeenPage> m_pages;
    std::vector<CPendingFault> m_faults;
};

}  // namespace

// The returned messages are strings of their own, so the result does not depend on `text`
// afterwards.
QList<CSiteFault> CheckSiteText(const QString& text) {
    return CSiteChecker(text).Run();
}

QByteArray FormatSiteFaults(const QString& file, const QList<CSiteFault>& faults) {
    QByteArray lines;
    for (const CSiteFault& fault : faults) {
        const QString line = file + u':' + QString::number(fault.line) + u':' +
                             QString::number(fault.column) + QStringLiteral(": ") + fault.message;
        // Messages quote names and urls from the file, and a quoted value may contain a line
        // break; OneLine is applied to the whole line, file name included, to keep one fault on
        // one line. Without faults the result is empty.
        lines += OneLine(line).toUtf8() + '\n';
    }
    return lines;
}
