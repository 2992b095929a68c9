// Writes the fuzz targets' seed corpora: blocks the object and the block
// writer make (the default object, the archive format's edge cases, hostile
// blocks), site-structure texts, link lines and designers' pages. Usage:
// fuzz_seeds OUTDIR; creates OUTDIR/archive, OUTDIR/site_structure,
// OUTDIR/links, OUTDIR/block_json, OUTDIR/preview and OUTDIR/embedder.

#include <QDir>
#include <QFile>
#include <climits>
#include <cstdio>

#include "core/PagewrightExtension.h"
#include "core/PersistedFields.h"
#include "fuzz/BlockBuilder.h"
#include "host/BlockJson.h"
#include "platform/Archive.h"
#include "tests/core/ArchiveTestUtil.h"

namespace {

// Larger seeds would raise libFuzzer's input length for every mutation.
constexpr qsizetype kMaxSeedBytes = 140000;

// Puts one seed in the corpus folder. A seed above the size limit is skipped and still returns
// true, so leaving it out does not fail the run; one of exactly kMaxSeedBytes is written. An
// existing file of the same name is replaced, so a second run refreshes the corpus, and two seeds
// of one name in a folder would leave just the later one.
bool Write(const QString& dir, const QString& name, const QByteArray& bytes) {
    if (bytes.size() > kMaxSeedBytes) {
        return true;
    }
    QFile file(QDir(dir).filePath(name));
    // The write is tried only once the file is open, and a short write counts as a failure too, so
    // a truncated seed is reported.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "fuzz_seeds: cannot write %s\n", qPrintable(file.fileName()));
        return false;
    }
    return true;
}

QString Text(qsizetype length, char16_t unit) {
    return QString(length, QChar(unit));
}

// Writes one set of block seeds to `dir`; main calls it for three folders. A failure is recorded
// in `ok`, which main relies on as it drops the return value. Write stands before `&& ok`
// throughout, so one failure does not keep the later seeds from being tried. The name prefixes
// keep the groups from replacing each other's files.
bool ArchiveSeeds(const QString& dir, bool& ok) {
    CPagewrightExtension fresh;
    ok = Write(dir, "default", StoreBlock(fresh)) && ok;
    for (const CValidVariant& v : ValidVariants()) {
        ok = Write(dir, QString::fromStdString("valid-" + v.name), v.bytes) && ok;
    }
    for (const CNamedBlock& h : HostileBlocks()) {
        ok = Write(dir, QString::fromStdString("hostile-" + h.name), h.bytes) && ok;
    }
    // One long string per seed, at each length-form boundary, both forms.
    for (const qsizetype length : {254, 255, 0xFFFD, 0xFFFE, 0xFFFF}) {
        // A new object for each length, so the title is the one field that changes between these
        // seeds. The longest title takes 0xFFFF * 2 = 131070 bytes in the wide form, which leaves
        // 8930 bytes under the size limit for the rest of the block; a seed that went over would
        // be skipped without a message.
        CPagewrightExtension object;
        object.m_strMobileTitle = Text(length, u'M');
        for (const EStringForm form : {EStringForm::Wide, EStringForm::Narrow}) {
            const bool wide = form == EStringForm::Wide;
            ok =
                Write(dir, QStringLiteral("length-%1-%2").arg(length).arg(wide ? "wide" : "narrow"),
                      WriteObjectBlock(object, kArchiveVersion, form)) &&
                ok;
        }
    }
    for (const CNamedBlock& extreme : ExtremeBlocks()) {
        ok = Write(dir, QString::fromStdString("extremes-" + extreme.name), extreme.bytes) && ok;
    }
    // Every kind of link, icons, active buttons, and a busy breakpoint map.
    {
        CPagewrightExtension object;
        const char16_t* urls[] = {u"https://example.com/a?b=c&d=e",
                                  u"index.html#top",
                                  u"mailto:someone@example.com",
                                  u"file://C:\\Docs\\Report 2.pdf",
                                  u"file://C:\\Docs\\photo.JPG",
                                  u"file:///home/me/notes.txt",
                                  u"file://C:/Docs/a.pdf",
                                  u"smartlink://next",
                                  u"",
                                  u"---"};
        int n = 0;
        for (CMenuItem& button : object.m_aButtons) {
            button.m_strIcon = QStringLiteral("home");
            // `n` counts links, not buttons: the flag follows the parity of the links visited so
            // far, and is off for the first button.
            button.m_bActive = n % 2;
            for (CMenuItem& group : button.m_aItems) {
                for (CMenuItem& link : group.m_aItems) {
                    // The divisor must stay the number of entries in `urls`. The other fields use
                    // divisors 7, 3 and 4, so the combinations shift from link to link: link 3
                    // gets the "Report 2.pdf" address, keeps its text, opens in "_blank" and has
                    // no icon.
                    link.m_strURL = QString::fromUtf16(urls[n % 10]);
                    link.m_strText = n % 7 == 0 ? QStringLiteral("---") : link.m_strText;
                    link.m_strTarget = n % 3 == 0 ? QStringLiteral("_blank") : QString();
                    link.m_strIcon = n % 4 == 0 ? QStringLiteral("star") : QString();
                    ++n;
                }
            }
        }
        for (int i = 0; i < 40; ++i) {
            // Keys run from "-500" to "3283" and values from "-20|0" to "19|117", so negative
            // numbers occur on both sides.
            object.m_mapBreakpointData.insert(QString::number(i * 97 - 500),
                                              QStringLiteral("%1|%2").arg(i - 20).arg(i * 3));
        }
        // Entries that are not clean numbers: a key of letters with both halves of the value
        // empty, then a key with a leading space and a number too large for 32 bits.
        object.m_mapBreakpointData.insert(QStringLiteral("x"), QStringLiteral("|"));
        object.m_mapBreakpointData.insert(QStringLiteral(" 7"), QStringLiteral("99999999999|-5"));
        object.MenuChanged();
        ok = Write(dir, "links-and-map", StoreBlock(object)) && ok;
        // The buttons filled above stay in front and default-constructed ones make up the 600.
        object.m_aButtons.resize(600);
        object.MenuChanged();
        ok = Write(dir, "wide-menu", StoreBlock(object)) && ok;
    }
    for (const int depth : {4, 16, 64}) {
        ok = Write(dir, QStringLiteral("deep-%1").arg(depth), DeepMenuBlock(depth)) && ok;
    }
    return ok;
}

bool SiteSeeds(const QString& dir) {
    const char* texts[] = {
        ("<site><folder name=\"Products\"><page name=\"Shoes\" url=\"shoes.html\" "
         "current_page=\"true\"><bookmark name=\"top\"/></page></folder><page name=\"Home\" "
         "url=\"index.html\"/></site>"),
        "<?xml version=\"1.0\"?>\n<!-- a comment -->text<site><page name=\"A\" /></site>",
        "<site></folder></page><page name=A><page name=\"x>y\">",
        "<site><page a = \"1\" b=\"2\" a=\"3\" name=\"\" url=\"sub/p.html#b\"></site>",
        "<root attr=\"unterminated",
        "<<<>>></><//>/></>",
        "<!DOCTYPE site><site><![CDATA[<page>]]></site>",
        ("<site><folder name=\"\xC3\xA9t\xC3\xA9\"><page name=\"\xF0\x9F\x98\x80\" "
         "url=\"&amp;.html\"/></folder></site>"),
        "",
    };
    bool ok = true;
    int n = 0;
    for (const char* text : texts) {
        // The site targets take the first byte as the choice of encoding, and zero selects UTF-8.
        // The count constructor is needed because a "\0" literal would convert to an empty array.
        // The empty text becomes a seed of one byte, which still takes the UTF-8 path.
        ok = Write(dir, QStringLiteral("text-%1").arg(n++), QByteArray(1, '\0') + text) && ok;
    }
    QByteArray deep(1, '\0');
    // No folder is closed, so the text ends 300 start tags deep.
    for (int i = 0; i < 300; ++i) {
        deep += "<folder name=\"f\">";
    }
    ok = Write(dir, "deep-300", deep) && ok;
    QByteArray many(1, '\0');
    many += "<site>";
    for (int i = 0; i < 500; ++i) {
        many += "<page name=\"p\" url=\"p.html\"/>";
    }
    ok = Write(dir, "many-500", many) && ok;
    QByteArray attributes(1, '\0');
    attributes += "<page";
    // The same attribute name 500 times in one tag, which is left open as an element.
    for (int i = 0; i < 500; ++i) {
        attributes += " a=\"v\"";
    }
    attributes += ">";
    ok = Write(dir, "attributes-500", attributes) && ok;
    // Raw UTF-16 (the first byte's low nibble all ones), with a lone surrogate.
    const QString utf16 =
        QString::fromUtf16(u"<site><page name=\"\xD800x\" url=\"a.html\"/></site>");
    // The size is passed explicitly since Latin letters in UTF-16 contain zero bytes, at which a
    // plain C string would end. The units are in the machine's byte order, as the targets copy
    // them straight back into a QString.
    ok = Write(dir, "utf16",
               QByteArray(1, '\x0F') +
                   QByteArray(reinterpret_cast<const char*>(utf16.utf16()), utf16.size() * 2)) &&
         ok;
    return ok;
}

bool LinkSeeds(const QString& dir) {
    const struct {
        // Becomes the first byte of the seed: how many of the leading lines are publish-folder
        // entries. With 1, "JS|Scripts" is an entry and the four lines after it are addresses. The
        // target takes the value modulo 16, so 16 would mean none.
        char folders;
        const char* lines;
    } seeds[] = {
        {2,
         "pdf|files\njpg|images\nfile://C:\\Docs\\Report 2.pdf\nfile://C:\\Docs\\photo.JPG\n"
         "file://C:\\Docs\\notes.txt\nfile://C:/Docs/a.pdf\nmailto:someone\nsmartlink://next\n"
         "./index.html"},
        {1, "JS|Scripts\nx.js\nX.JS\n.js\njs"},
        {2, "pdf|a\npdf|b|c\nfile://C:\\x\\y.pdf"},
        {3,
         "pdf|..\npdf|/etc\ntxt|C:\\Windows\nfile://C:\\a\\..\\b.pdf\nfile://"
         "\\\\server\\share\\.."},
        {1, "|\n||\na.b.c\nfile://file://C:\\d\\e.f\n\\\\\nfile:///home/me/a.pdf"},
        {0, "file://C:\\Docs\\\nfile://\nfile:///\n..\n.\n/"},
    };
    bool ok = true;
    int n = 0;
    for (const auto& seed : seeds) {
        ok = Write(dir, QStringLiteral("links-%1").arg(n++),
                   QByteArray(1, seed.folders) + seed.lines) &&
             ok;
    }
    return ok;
}

bool PageSeeds(const QString& dir) {
    const char* pages[] = {
        ("<!DOCTYPE html>\r\n<html><head><title>T</title>\r\n<script src=\"app.js\"></script>"
         "</head>\r\n<body class=\"x\"><!-- arbelon -->\r\n<p>text</p></body></html>\r\n"),
        "<head></head><body>\n<!--ARBELON--><!-- arbelon --></body>",
        ("<head><!-- arbelon:styles:begin -->old<!-- arbelon:styles:end -->\n</head><body>"
         "<!-- arbelon:begin -->old<!-- arbelon:end --><!-- arbelon:scripts:begin -->old"
         "<!-- arbelon:scripts:end -->\n</body>"),
        "<!-- arbelon:begin --><!-- arbelon:begin --><!-- arbelon:end --><!-- arbelon:end -->",
        "<script><!--<script></script><!-- arbelon -->--></script><!-- arbelon -->",
        "<template><!-- arbelon --></template><select><!-- arbelon --></select>",
        "<textarea><!-- arbelon --></textarea><title></title><!-- arbelon -->",
        "<meta charset=\"windows-1252\"><!-- arbelon -->",
        "<body><!-- arbelon --><!-- open </body>",
        "<p title=\"<!-- arbelon -->\"><<!-- arbelon:styles:begin --><!-- arbelon:styles:end -->b>",
    };
    bool ok = true;
    int n = 0;
    for (const char* page : pages) {
        // No leading byte here: the embedder's target takes the whole input as the page.
        ok = Write(dir, QStringLiteral("page-%1").arg(n++), page) && ok;
    }
    // UTF-16 with its byte-order mark.
    const QString wide = QStringLiteral("<body><!-- arbelon --></body>");
    // The units are written in the machine's byte order, which matches this mark on a
    // little-endian machine.
    ok = Write(dir, "utf16le",
               QByteArray("\xFF\xFE") +
                   QByteArray(reinterpret_cast<const char*>(wide.utf16()), wide.size() * 2)) &&
         ok;
    return ok;
}

}  // namespace

// Exits with 2 for wrong usage, 1 if a folder or seed could not be written, and 0 otherwise.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds OUTDIR\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    bool ok = true;
    for (const char* sub :
         {"archive", "site_structure", "links", "block_json", "preview", "embedder"}) {
        // The folders must exist before the seeds are written, as opening a file does not create
        // them. mkpath also succeeds for a folder that is already there.
        ok = out.mkpath(QString::fromLatin1(sub)) && ok;
    }
    ArchiveSeeds(out.filePath("archive"), ok);
    // The preview paints what the archive target loads.
    ArchiveSeeds(out.filePath("preview"), ok);
    // The JSON converter reads the same blocks, and JSON that dump wrote.
    ArchiveSeeds(out.filePath("block_json"), ok);
    for (const CValidVariant& v : ValidVariants()) {
        // The limit is on the block, before conversion: blocks of 17500 bytes or more are left
        // out, and Write still checks the size of the JSON itself. BlockToJson can throw
        // CArchiveException and nothing here catches it, so only the valid variants are converted.
        if (v.bytes.size() < kMaxSeedBytes / 8) {
            ok = Write(out.filePath("block_json"), QString::fromStdString("json-" + v.name),
                       BlockToJson(v.bytes)) &&
                 ok;
        }
    }
    ok = SiteSeeds(out.filePath("site_structure")) && ok;
    ok = LinkSeeds(out.filePath("links")) && ok;
    ok = PageSeeds(out.filePath("embedder")) && ok;
    return ok ? 0 : 1;
}
