// Whole sites published through the program and walked by a link checker:
// every address inside the site must lead to a file that exists, and every
// "#bookmark" to an element id on its page, from whatever folder it is read.

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QRegularExpression>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <functional>

#include "tests/robustness/HostRunner.h"

namespace {

// An unreadable file gives an empty string, the same as an empty one, so a page that was not
// written shows up as lacking its expected text.
QString ReadText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Undecoded and without newline translation, for the checks where CRLF and each other byte must
// survive.
QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The assertion leaves only this function, not the test that called it, so the caller goes on
// without the file. On return the file is flushed and closed, before a later run of the program
// reads it.
void WriteBytes(const QString& path, const QByteArray& data) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(data);
}

QString AttributeValue(QString value) {
    // The ampersand comes last: "&amp;quot;" must become the text "&quot;", and the other order
    // would turn it into a bare quote. The parameter is a copy, since replace changes the string
    // in place.
    return value.replace(QStringLiteral("&quot;"), QStringLiteral("\""))
        .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}

// Every href and src of the site's pages that points into the site and does
// not resolve, as "page: address" lines.
QStringList BrokenLinks(const QString& root) {
    static const QRegularExpression reference(QStringLiteral("\\b(?:href|src)=\"([^\"]*)\""));
    // A letter first, then a colon before any slash: this matches http:, file: and smartlink:, but
    // not a/b:c.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
    // Canonical, because the paths resolved below are canonical too and the folder may lie behind
    // a symbolic link. The final slash keeps a neighbour such as out2 from passing as part of out.
    const QString rootPath = QDir(root).canonicalPath() + u'/';
    QStringList broken;
    // With no pages the result is an empty list, which reads as success, so a caller must check
    // separately that its pages were written.
    QDirIterator pages(root, {QStringLiteral("*.html")}, QDir::Files, QDirIterator::Subdirectories);
    while (pages.hasNext()) {
        const QString page = pages.next();
        const QString text = ReadText(page);
        QRegularExpressionMatchIterator matches = reference.globalMatch(text);
        while (matches.hasNext()) {
            const QString address = AttributeValue(matches.next().captured(1));
            // Not checked: empty and bare # addresses, those with a scheme and those that start
            // with a host. A smart link left unresolved falls here too.
            if (address.isEmpty() || address == u"#" || scheme.match(address).hasMatch() ||
                address.startsWith(QStringLiteral("//"))) {
                continue;
            }
            // Without a # the index is -1, and left(-1) keeps the whole address. For
            // "c/deep.html#end" the index is 11, the path "c/deep.html" and the id "end".
            const qsizetype hash = address.indexOf(u'#');
            const QString path = address.left(hash);
            // Relative to the page's own folder, as in a browser: c/deep.html on a/b/index.html is
            // a/b/c/deep.html. An address that is only "#name" stays on the page. The canonical
            // path of a missing file is empty, which the next line counts as not inside.
            const QString target =
                path.isEmpty()
                    ? page
                    : QFileInfo(QFileInfo(page).dir().filePath(path)).canonicalFilePath();
            const bool inside = !target.isEmpty() && target.startsWith(rootPath);
            bool found = inside && QFileInfo(target).isFile();
            if (found && hash >= 0) {
                // The address was unescaped above, so the name is escaped again to match the
                // page's source text.
                found = ReadText(target).contains(
                    QStringLiteral("id=\"%1\"").arg(address.mid(hash + 1).toHtmlEscaped()));
            }
            if (!found) {
                broken.append(QDir(root).relativeFilePath(page) + QStringLiteral(": ") + address);
            }
        }
    }
    return broken;
}

// Every file under `root` by its place there, the hidden record included.
QMap<QString, QByteArray> FilesUnder(const QString& root) {
    QMap<QString, QByteArray> files;
    for (QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString path = it.next();
        files.insert(QDir(root).relativeFilePath(path), ReadBytes(path));
    }
    return files;
}

// The program run with its pages built one after another.
CHostRun RunHostSerially(const QStringList& args) {
    qputenv("PAGEWRIGHT_PUBLISH_THREADS", "1");
    CHostRun run = RunHost(args);
    qunsetenv("PAGEWRIGHT_PUBLISH_THREADS");
    return run;
}

// A site published on every core is the site published one page after
// another, byte for byte, with the same lines in the same order.
CHostRun ExpectSameAsSerial(const QStringList& args, const QString& out) {
    const CHostRun parallel = RunHost(args);
    const QMap<QString, QByteArray> files = FilesUnder(out);
    QDir(out).removeRecursively();
    const CHostRun serial = RunHostSerially(args);
    EXPECT_EQ(parallel.exitCode, serial.exitCode);
    EXPECT_EQ(parallel.out.toStdString(), serial.out.toStdString());
    EXPECT_EQ(parallel.err.toStdString(), serial.err.toStdString());
    const QMap<QString, QByteArray> serialFiles = FilesUnder(out);
    EXPECT_EQ(QStringList(files.keys()).join(u' ').toStdString(),
              QStringList(serialFiles.keys()).join(u' ').toStdString());
    for (auto it = serialFiles.cbegin(); it != serialFiles.cend(); ++it) {
        EXPECT_TRUE(files.value(it.key()) == it.value()) << it.key().toStdString();
    }
    return parallel;
}

struct CSiteRow {
    // Becomes the end of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    QByteArray site;  // the site structure file
    // Per button, the addresses of its links (one group each).
    QList<QStringList> buttons;
    // (page, text) pairs that must appear in the published page.
    QList<std::pair<QString, QString>> expected;
};

void PrintTo(const CSiteRow& row, std::ostream* os) {
    *os << row.name;
}

const QList<CSiteRow>& SiteRows() {
    static const QList<CSiteRow> rows = {
        {"Flat",
         "<site><page name=\"Home\" url=\"index.html\"/><page name=\"About\" url=\"about.html\"/>"
         "<page name=\"Contact\" url=\"contact.html\"/></site>",
         {{"index.html"}, {"./about.html", "contact.html"}},
         {{"index.html", "<a href=\"index.html\" aria-current=\"page\">"},
          {"index.html", "<li class=\"active \">"},
          {"about.html", "<li><a href=\"about.html\" aria-current=\"page\">"},
          {"contact.html", "<li class=\"active dropdown\">"},
          {"about.html", "<title>About</title>"},
          {"about.html", "<h1>About</h1>"}}},
        // Each page is named as the site file names it, references read as
        // XML reads them; a page without a name takes the project's.
        {"PagesNamedAsTheSiteFileNamesThem",
         "<site><page name=\"Q&amp;A &#233;t&#xE9;\" url=\"index.html\"/>"
         "<page name=\"a&lt;/title&gt;b\" url=\"b.html\"/><page url=\"c.html\"/></site>",
         {{"index.html", "b.html", "c.html"}},
         {{"index.html", QString::fromUtf8("<title>Q&amp;A \u00e9t\u00e9</title>")},
          {"index.html", QString::fromUtf8("<h1>Q&amp;A \u00e9t\u00e9</h1>")},
          {"b.html", "<title>a&lt;/title&gt;b</title>"},
          {"b.html", "<h1>a&lt;/title&gt;b</h1>"},
          {"c.html", "<title>p</title>"},
          {"c.html", "<h1>p</h1>"}}},
        {"NestedThreeDeep",
         "<site><page name=\"Home\" url=\"index.html\"><folder name=\"A\">"
         "<page name=\"A\" url=\"a/index.html\"><page name=\"B\" url=\"a/b/index.html\">"
         "<page name=\"C\" url=\"a/b/c/deep.html\"><bookmark name=\"end\"/></page></page></page>"
         "</folder></page></site>",
         {{"index.html"}, {"a/index.html", "a/b/index.html", "a/b/c/deep.html#end"}},
         {{"a/b/c/deep.html", "<a href=\"../../../index.html\">"},
          {"a/b/c/deep.html", "src=\"../../../collapse.js\""},
          {"a/b/index.html", "<a href=\"c/deep.html#end\">"},
          {"a/b/index.html", "<a href=\"index.html\" aria-current=\"page\">"},
          {"a/b/c/deep.html", "<a id=\"end\"></a>"}}},
        {"SpacesAndNonAscii",
         "<site><page name=\"Home\" url=\"index.html\"/>"
         "<folder name=\"Caf\xc3\xa9\"><page name=\"Cr\xc3\xa8me br\xc3\xbbl\xc3\xa9\x65\" "
         "url=\"caf\xc3\xa9/cr\xc3\xa8me br\xc3\xbbl\xc3\xa9\x65.html\"/></folder>"
         "<page name=\"My page\" url=\"my page.html\"/></site>",
         {{"index.html", QString::fromUtf8("café/crème brûlée.html"), "my page.html"}},
         {{QString::fromUtf8("café/crème brûlée.html"), "<a href=\"../my page.html\">"},
          {"my page.html", QString::fromUtf8("<a href=\"café/crème brûlée.html\">")}}},
        {"PageLinkedOnlyByBookmark",
         "<site><page name=\"Home\" url=\"index.html\"/><folder name=\"Docs\">"
         "<page name=\"Team\" url=\"docs/team.html\"><bookmark name=\"people\"/>"
         "<bookmark name=\"jobs\"/></page></folder></site>",
         {{"index.html"}, {"./docs/team.html#people", "docs/team.html#jobs"}},
         {{"index.html", "<a href=\"docs/team.html#people\">"},
          {"docs/team.html", "<a href=\"team.html#jobs\">"},
          {"docs/team.html", "<li class=\"active dropdown\">"}}},
        // The files and links are the urls as read ("r&amp;d.html" is the file
        // "r&d.html"); the link dialog stores the url as the file writes it.
        {"EntitiesInUrls",
         "<site><page name=\"R&amp;D\" url=\"r&amp;d.html\" current_page=\"true\">"
         "<bookmark name=\"a&amp;b\"/></page><page name=\"Caf&#233;\" url=\"caf&#233;.html\"/>"
         "<page name=\"Deep\" url=\"sub/x&amp;y.html\"/></site>",
         {{"r&amp;d.html#a&amp;b", "caf&#233;.html"}, {"sub/x&amp;y.html", "smartlink://previous"}},
         {{"r&d.html", "<a id=\"a&amp;b\"></a>"},
          {"r&d.html", "<a href=\"r&amp;d.html#a&amp;b\" aria-current=\"page\">"},
          {QString::fromUtf8("caf\xc3\xa9.html"), "<a href=\"r&amp;d.html#a&amp;b\">"},
          {QString::fromUtf8("caf\xc3\xa9.html"), "<a href=\"r&amp;d.html\">"},
          {"sub/x&y.html", "<a href=\"../r&amp;d.html#a&amp;b\">"},
          {"sub/x&y.html", QString::fromUtf8("<a href=\"../caf\xc3\xa9.html\">")},
          {"sub/x&y.html", "<a href=\"x&amp;y.html\" aria-current=\"page\">"}}},
        // A page's address as the audit reads it too: "\\" as "/", empty and
        // "." folders dropped; each form leads to the page from every folder.
        {"PageAddressesFoldedToTheirPlace",
         "<site><page name=\"Home\" url=\"index.html\"/><folder name=\"Breads\">"
         "<page name=\"Rye\" url=\"breads/rye.html\"><bookmark name=\"a\"/><bookmark name=\"b\"/>"
         "<bookmark name=\"c\"/><bookmark name=\"d\"/></page></folder></site>",
         {{"index.html"},
          {"breads\\rye.html#a", "breads//rye.html#b", "breads/./rye.html#c",
           "./breads/rye.html#d"}},
         {{"index.html", "<a href=\"breads/rye.html#a\">"},
          {"index.html", "<a href=\"breads/rye.html#b\">"},
          {"index.html", "<a href=\"breads/rye.html#c\">"},
          {"index.html", "<a href=\"breads/rye.html#d\">"},
          {"breads/rye.html", "<a href=\"rye.html#a\""},
          {"breads/rye.html", "<a href=\"rye.html#d\""},
          {"breads/rye.html", "<li class=\"active dropdown\">"}}},
        {"SmartLinksAtFirstAndLastPage",
         "<site><page name=\"One\" url=\"one.html\"><page name=\"Two\" url=\"sub/two.html\"/>"
         "</page><page name=\"Three\" url=\"three.html\"/></site>",
         {{"smartlink://previous", "smartlink://next", "smartlink://parent", "smartlink://child"}},
         {{"one.html", "<a href=\"smartlink://previous\">"},
          {"one.html", "<a href=\"sub/two.html\">"},
          {"sub/two.html", "<a href=\"../one.html\">"},
          {"sub/two.html", "<a href=\"../three.html\">"},
          {"three.html", "<a href=\"sub/two.html\">"},
          {"three.html", "<a href=\"smartlink://next\">"}}},
    };
    return rows;
}

class SiteFixture {
protected:
    QString Path(const QString& name) const { return m_dir.filePath(name); }

    // The default object with its buttons replaced by `buttons`, then changed
    // by `edit`.
    QString Project(const QList<QStringList>& buttons,
                    const std::function<void(QJsonObject&)>& edit = {}) {
        QJsonObject root = QJsonDocument::fromJson(RunHost({"dump"}).out).object();
        QJsonArray menu;
        const QJsonObject first = root["m_aButtons"].toArray()[0].toObject();
        for (qsizetype b = 0; b < buttons.size(); ++b) {
            QJsonArray links;
            for (const QString& url : buttons[b]) {
                links.append(QJsonObject{{"m_strText", QFileInfo(url).baseName() + u'_'},
                                         {"m_strURL", url},
                                         {"m_strTarget", ""},
                                         {"m_strIcon", ""},
                                         {"m_bActive", 0},
                                         {"m_aItems", QJsonArray()}});
            }
            QJsonObject group = first["m_aItems"].toArray()[0].toObject();
            group["m_aItems"] = links;
            QJsonObject button = first;
            button["m_strText"] = QStringLiteral("B%1").arg(b);
            button["m_aItems"] = QJsonArray{group};
            menu.append(button);
        }
        root["m_aButtons"] = menu;
        if (edit) {
            edit(root);
        }
        WriteBytes(Path("p.json"), QJsonDocument(root).toJson());
        const CHostRun loaded = RunHost({"load-json", Path("p.json"), "-o", Path("p.pwx")});
        EXPECT_EQ(loaded.exitCode, 0) << loaded.err.toStdString();
        return Path("p.pwx");
    }

    QTemporaryDir m_dir;
};

class SitePublish : public SiteFixture, public testing::TestWithParam<CSiteRow> {};
class SitePublishEveryPage : public SiteFixture, public testing::Test {};

TEST_P(SitePublish, EveryPageIsWrittenAndEveryLinkInsideTheSiteResolves) {
    const CSiteRow& row = GetParam();
    WriteBytes(Path("site.xml"), row.site);
    const QString out = Path("out");
    const CHostRun r =
        RunHost({"publish", Project(row.buttons), "--site", Path("site.xml"), "-o", out});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();

    // One line per page of the site, in its order, each a file that exists
    // at its url as XML reads it.
    QStringList expectedLines;
    QXmlStreamReader site(row.site);
    while (!site.atEnd()) {
        if (site.readNext() == QXmlStreamReader::StartElement && site.name() == u"page") {
            const QString page = QDir(out).absoluteFilePath(
                site.attributes().value(QStringLiteral("url")).toString());
            expectedLines.append(page);
            EXPECT_TRUE(QFileInfo(page).isFile()) << page.toStdString();
        }
    }
    ASSERT_FALSE(site.hasError());
    // Then how many files were written: every file of the new site but the record.
    qsizetype files = 0;
    for (QDirIterator it(out, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
         it.hasNext(); it.next()) {
        ++files;
    }
    expectedLines.append(
        QStringLiteral("%1: %2 file(s) written, 0 unchanged").arg(out).arg(files - 1));
    EXPECT_EQ(QString::fromUtf8(r.out).split(u'\n', Qt::SkipEmptyParts), expectedLines);

    EXPECT_EQ(BrokenLinks(out), QStringList());
    for (const auto& [page, text] : row.expected) {
        EXPECT_TRUE(ReadText(QDir(out).filePath(page)).contains(text))
            << page.toStdString() << " lacks " << text.toStdString();
    }
    // The shared scripts are written once, beside the site's top pages.
    QDirIterator scripts(out, {QStringLiteral("collapse.js")}, QDir::Files,
                         QDirIterator::Subdirectories);
    QStringList copies;
    while (scripts.hasNext()) {
        copies.append(QDir(out).relativeFilePath(scripts.next()));
    }
    EXPECT_EQ(copies, QStringList{QStringLiteral("collapse.js")});

    EXPECT_EQ(ExpectSameAsSerial({"publish", Project(row.buttons), "--site", Path("site.xml"), "-o",
                                  Path("again")},
                                 Path("again"))
                  .exitCode,
              0);

    // The bar's style sheet is written once and linked from every page; with
    // --inline-css each page holds the same rules in its head instead.
    const QString inlined = Path("inline");
    const CHostRun i = RunHost({"publish", Project(row.buttons), "--site", Path("site.xml"), "-o",
                                inlined, "--inline-css"});
    ASSERT_EQ(i.exitCode, 0) << i.err.toStdString();
    EXPECT_EQ(BrokenLinks(inlined), QStringList());
    const QString sheet = ReadText(QDir(out).filePath("arbelon1.css"));
    ASSERT_TRUE(sheet.startsWith(QStringLiteral("@charset \"UTF-8\";\r\n")));
    for (QDirIterator it(out, {QStringLiteral("*.html")}, QDir::Files,
                         QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString page = it.next();
        const QString place = QDir(out).relativeFilePath(page);
        SCOPED_TRACE(place.toStdString());
        const QString up = QString(QStringLiteral("../")).repeated(place.count(u'/'));
        const QString link = QStringLiteral("<link rel=\"stylesheet\" href=\"%1arbelon1.css\">")
                                 .arg(up.toHtmlEscaped());
        const QString shared = ReadText(page);
        EXPECT_EQ(shared.count(link), 1);
        EXPECT_FALSE(shared.contains(QStringLiteral("<style>")));
        // The page inline is the page linked with the link put back as the
        // element holding the sheet's rules.
        const QString inlinePage = ReadText(QDir(inlined).filePath(place));
        const QString rules = sheet.mid(sheet.indexOf(u'\n') + 1);
        EXPECT_EQ(inlinePage, QString(shared).replace(link + QStringLiteral("\r\n"),
                                                      QStringLiteral("<style>\r\n") + rules +
                                                          QStringLiteral("</style>\r\n")));
    }
}

// The style sheet goes where --folders puts css files, and every page finds
// it from its own folder, in generated pages and in the designer's own.
TEST_F(SitePublishEveryPage, TheSharedStyleSheetGoesToTheCssFolder) {
    WriteBytes(Path("site.xml"),
               "<site><page name=\"Home\" url=\"index.html\"/><page name=\"Deep\" "
               "url=\"a/b/deep.html\"/><page name=\"Own\" url=\"a/own.html\"/></site>");
    ASSERT_TRUE(QDir().mkpath(Path("src/a")));
    WriteBytes(Path("src/a/own.html"),
               "<html><head><title>Own</title></head><body><!-- arbelon --></body></html>\n");
    const QString out = Path("out");
    const CHostRun r = RunHost({"publish", Project({{"index.html", "a/b/deep.html"}}), "--site",
                                Path("site.xml"), "--pages", Path("src"), "-o", out, "--folders",
                                "css|styles,js|scripts", "--id", "nav"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(QFileInfo(QDir(out).filePath("styles/nav.css")).isFile());
    EXPECT_EQ(BrokenLinks(out), QStringList());
    EXPECT_TRUE(ReadText(QDir(out).filePath("a/b/deep.html"))
                    .contains("<link rel=\"stylesheet\" href=\"../../styles/nav.css\">"));
    // In the designer's page, at the end of its head with the other styles.
    const QString own = ReadText(QDir(out).filePath("a/own.html"));
    EXPECT_TRUE(
        own.contains("<link rel=\"stylesheet\" href=\"../styles/nav.css\">\n"
                     "<!-- arbelon:styles:end -->\n</head>"))
        << own.toStdString();
}

// A site of a thousand pages in ten folders under a bar of 50 buttons with
// 140 links, and a page that cannot be read: built on every core, it is the
// site built one page after another.
TEST_F(SitePublishEveryPage, AThousandPagesOnEveryCoreAreThePagesOneByOne) {
    QByteArray site = "<site>";
    QStringList urls;
    for (int folder = 0; folder < 10; ++folder) {
        site += "<folder name=\"F" + QByteArray::number(folder) + "\">";
        for (int page = 0; page < 100; ++page) {
            const QString url = QStringLiteral("f%1/p%2.html").arg(folder).arg(page);
            urls.append(url);
            site +=
                "<page name=\"P" + QByteArray::number(page) + "\" url=\"" + url.toUtf8() + "\"/>";
        }
        site += "</folder>";
    }
    // A page the designer's folder holds as a link, which is never followed.
    site += "<page name=\"Held\" url=\"held.html\"/>";
    site += "</site>";
    WriteBytes(Path("big.xml"), site);
    ASSERT_TRUE(QDir().mkpath(Path("src")));
    ASSERT_TRUE(QFile::link(Path("big.xml"), Path("src/held.html")));
    QList<QStringList> buttons(50);
    for (int link = 0; link < 140; ++link) {
        buttons[link % 50].append(urls[(link * 7) % urls.size()]);
    }
    const QString out = Path("big");
    const CHostRun run = ExpectSameAsSerial(
        {"publish", Project(buttons), "--site", Path("big.xml"), "--pages", Path("src"), "-o", out},
        out);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out.count(".html\n"), 1000);
    EXPECT_TRUE(run.err.contains("held.html")) << run.err.toStdString();
}

// Without a site the page keeps the style sheet in its head: one file, as
// it is copied and opened.
TEST_F(SitePublishEveryPage, APageAloneKeepsItsStyleSheetInside) {
    const QString out = Path("out");
    const CHostRun r = RunHost({"publish", "-o", out});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(ReadText(QDir(out).filePath("index.html")).contains("<style>"));
    EXPECT_FALSE(QFileInfo::exists(QDir(out).filePath("arbelon1.css")));
}

TEST_F(SitePublishEveryPage, KeepsStoredBreakpointsActiveMarksAndLinkedFiles) {
    WriteBytes(Path("notes.txt"), "linked file\n");
    const QString project = Project(
        {{"index.html"}, {"a/b/page.html", "file://" + Path("notes.txt")}}, [](QJsonObject& root) {
            root["m_mapBreakpointData"] =
                QJsonDocument::fromJson(R"([["-1","10|12"],["600","14|16"]])").array();
            QJsonArray menu = root["m_aButtons"].toArray();
            QJsonObject home = menu[0].toObject();
            home["m_bActive"] = 1;  // the designer's own mark
            menu[0] = home;
            QJsonObject rows = menu[1].toObject();
            rows["m_strURL"] = "1";  // the layout "rows only", not a page's url
            menu[1] = rows;
            root["m_aButtons"] = menu;
        });
    WriteBytes(Path("site.xml"),
               "<site><page name=\"Home\" url=\"index.html\"/>"
               "<page name=\"Deep\" url=\"a/b/page.html\"/><page name=\"One\" url=\"1\"/>"
               "</site>");
    const QString out = Path("out");
    // The style sheet inside the pages, as a page alone holds it.
    const CHostRun r = RunHost({"publish", project, "--site", Path("site.xml"), "-o", out,
                                "--folders", "txt|docs", "--inline-css"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.endsWith("copied " + Path("notes.txt").toUtf8() + " to docs/notes.txt\n" +
                               out.toUtf8() + ": 8 file(s) written, 0 unchanged\n"))
        << r.out.toStdString();

    EXPECT_EQ(BrokenLinks(out), QStringList());
    const QString index = ReadText(out + "/index.html");
    const QString deep = ReadText(out + "/a/b/page.html");
    for (const QString& page : {index, deep}) {
        EXPECT_TRUE(page.contains("@media (max-width: 600px)"));
    }
    EXPECT_TRUE(index.contains("<li><a href=\"./docs/notes.txt\">"));
    EXPECT_TRUE(deep.contains("<li><a href=\"../../docs/notes.txt\">"));
    // Home keeps the designer's mark on the deep page, where the second
    // button is active too.
    EXPECT_EQ(index.count("<li class=\"active "), 1);
    EXPECT_EQ(deep.count("<li class=\"active "), 2);
    EXPECT_TRUE(deep.contains("<li class=\"col-100\">"));

    // A page published from its own copy of the object is the page the object
    // itself gives, apart from the mark on the link to itself
    const CHostRun single =
        RunHost({"publish", project, "-o", Path("single"), "--folders", "txt|docs"});
    ASSERT_EQ(single.exitCode, 0) << single.err.toStdString();
    // and of its name, which is the page's where the single page has the
    // project's.
    QString unmarked = index;
    unmarked.remove(QStringLiteral(" aria-current=\"page\""));
    for (const char* name : {"<title>%1</title>", "<h1>%1</h1>"}) {
        EXPECT_EQ(unmarked.count(QString::fromLatin1(name).arg("Home")), 1);
        unmarked.replace(QString::fromLatin1(name).arg("Home"), QString::fromLatin1(name).arg("p"));
    }
    EXPECT_EQ(unmarked, ReadText(Path("single/index.html")));
}

// Where the visitor is, once per page: one active button, the first in
// reading order whose links lead to the page, and one link marked
// aria-current, the first that leads there, a bookmark of the page included.
TEST_F(SitePublishEveryPage, MarksWhereTheVisitorIsOncePerPage) {
    WriteBytes(Path("site.xml"),
               "<site><page name=\"Home\" url=\"index.html\"/>"
               "<page name=\"Sourdough\" url=\"breads/sourdough.html\">"
               "<bookmark name=\"recipe\"/></page>"
               "<page name=\"About\" url=\"about.html\"/></site>");
    const QString out = Path("out");
    const CHostRun r = RunHost({"publish",
                                Project({{"index.html"},
                                         {"breads/sourdough.html#recipe", "about.html"},
                                         {"about.html"},
                                         {"breads/sourdough.html"}}),
                                "--site", Path("site.xml"), "-o", out});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(BrokenLinks(out), QStringList());

    static const QRegularExpression active(
        QStringLiteral("<li class=\"active[^\"]*\">\\s*<a [^>]*>\\s*([^<]*?)\\s*<"));
    static const QRegularExpression current(
        QStringLiteral("<a href=\"([^\"]*)\" aria-current=\"page\">([^<]*)<"));
    const struct {
        const char* page;
        const char* activeButton;
        const char* currentLink;  // href and text
    } rows[] = {
        {"index.html", "B0", "index.html B0"},  // a button of one link is that link
        {"breads/sourdough.html", "B1", "sourdough.html#recipe sourdough_"},
        {"about.html", "B1", "about.html about_"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.page);
        const QString page = ReadText(out + u'/' + QString::fromLatin1(row.page));
        QStringList actives;
        for (QRegularExpressionMatchIterator m = active.globalMatch(page); m.hasNext();) {
            actives.append(m.next().captured(1));
        }
        EXPECT_EQ(actives.join(u'|').toStdString(), row.activeButton);
        QStringList currents;
        for (QRegularExpressionMatchIterator m = current.globalMatch(page); m.hasNext();) {
            const QRegularExpressionMatch match = m.next();
            currents.append(match.captured(1) + u' ' + match.captured(2));
        }
        EXPECT_EQ(currents.join(u'|').toStdString(), row.currentLink);
    }
}

TEST_F(SitePublishEveryPage, NamesEachPageItCannotWriteAndWritesTheRest) {
    WriteBytes(Path("site.xml"),
               "<site><page name=\"Home\" url=\"index.html\"/>"
               "<page name=\"Held\" url=\"a/held.html\"/></site>");
    const QString out = Path("out");
    ASSERT_TRUE(QDir().mkpath(out + "/a"));
    WriteBytes(Path("elsewhere.html"), "kept\n");
    ASSERT_TRUE(QFile::link(Path("elsewhere.html"), out + "/a/held.html"));

    const CHostRun r = RunHost({"publish", Project({{"index.html", "a/held.html"}}), "--site",
                                Path("site.xml"), "-o", out});
    EXPECT_EQ(r.exitCode, 1);
    // Each page named once: written on standard output, or refused on
    // standard error. The files: the page, the style sheet, the scripts, the
    // record.
    EXPECT_EQ(r.out,
              out.toUtf8() + "/index.html\n" + out.toUtf8() + ": 6 file(s) written, 0 unchanged\n");
    EXPECT_TRUE(r.err.contains(out.toUtf8() + "/a/held.html: refused")) << r.err.toStdString();
    EXPECT_EQ(ReadText(Path("elsewhere.html")), "kept\n");
}

TEST_F(SitePublishEveryPage, RefusesAPageOutsideTheSite) {
    WriteBytes(Path("site.xml"),
               "<site><page name=\"Home\" url=\"index.html\"/>"
               "<page name=\"Out\" url=\"../out.html\"/></site>");
    const CHostRun r = RunHost({"publish", "--site", Path("site.xml"), "-o", Path("out")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("../out.html")) << r.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(Path("out.html")));
}

// The designer's own pages: the bar goes in at the marker and nothing else
// of the page changes, a second run gives the same bytes, a page without a
// marker is copied as it is and a missing one is published as our own.
TEST_F(SitePublishEveryPage, PutsTheBarIntoTheDesignersOwnPages) {
    WriteBytes(Path("site.xml"),
               "<site><page name=\"Home\" url=\"index.html\"/>"
               "<page name=\"Plain\" url=\"a/plain.html\"/>"
               "<page name=\"New\" url=\"new.html\"/></site>");
    const QByteArray home =
        "<!DOCTYPE html>\r\n<HTML><head><title>Mine</title></head>\r\n"
        "<BODY class=\"x\"><!-- arbelon -->\r\n<p>My text</p>\r\n</BODY></HTML>\r\n";
    const QByteArray plain = "<html><body><p>no marker here</p></body></html>\n";
    ASSERT_TRUE(QDir().mkpath(Path("src/a")));
    WriteBytes(Path("src/index.html"), home);
    WriteBytes(Path("src/a/plain.html"), plain);
    const QString out = Path("out");
    const QStringList args{"publish", Project({{"index.html", "a/plain.html"}}),
                           "--site",  Path("site.xml"),
                           "--pages", Path("src"),
                           "-o",      out};

    const CHostRun first = RunHost(args);
    ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
    EXPECT_EQ(first.err, "pagewright: warning: " + Path("src/a/plain.html").toUtf8() +
                             ": no <!-- arbelon --> marker; copied unchanged\n"
                             "pagewright: warning: " +
                             Path("src/new.html").toUtf8() +
                             ": no such page; published as a page of its own\n");
    const QByteArray page = ReadBytes(out + "/index.html");
    EXPECT_TRUE(page.startsWith("<!DOCTYPE html>\r\n<HTML><head><title>Mine</title>"));
    EXPECT_TRUE(page.contains("<BODY class=\"x\"><!-- arbelon:begin -->"));
    EXPECT_TRUE(page.contains("navbar-keyboard.js"));
    EXPECT_TRUE(page.contains("<p>My text</p>\r\n<!-- arbelon:scripts:begin -->"));
    EXPECT_TRUE(page.endsWith("<!-- arbelon:scripts:end -->\r\n</BODY></HTML>\r\n"));
    EXPECT_EQ(ReadBytes(out + "/a/plain.html"), plain);
    EXPECT_TRUE(ReadBytes(out + "/new.html").contains("<!DOCTYPE html>"));

    // Published again from its own output: the same bytes.
    WriteBytes(Path("src/index.html"), page);
    ASSERT_EQ(RunHost(args).exitCode, 0);
    EXPECT_EQ(ReadBytes(out + "/index.html"), page);
}

// The rest of the designer's site comes along: style sheets, images in
// subfolders, fonts and other pages, each at its own place, so that every
// link of every page resolves in the output folder as in the pages folder.
// A link out of the pages folder is named and not followed, and the output
// folder inside the pages folder is not copied into itself.
TEST_F(SitePublishEveryPage, BringsTheRestOfTheDesignersSiteAlong) {
    WriteBytes(Path("site.xml"),
               "<site><page name=\"Home\" url=\"index.html\"/>"
               "<page name=\"Rye\" url=\"breads/rye.html\"/></site>");
    const QList<std::pair<QString, QByteArray>> files = {
        {"css/site.css", "body { font-family: Mine; }\n"},
        {"drafts/old.html",
         "<html><head><link rel=\"stylesheet\" href=\"../css/site.css\">"
         "</head><body><a href=\"../index.html\">home</a></body></html>\n"},
        {"fonts/site.woff2", QByteArray("wOF2\0\1\2\3", 8)},
        {"img/breads/rye.jpg", QByteArray("\xff\xd8\xff\xe0 rye", 9)},
        {"img/logo.png", QByteArray("\x89PNG\r\n\x1a\n", 8)},
    };
    ASSERT_TRUE(QDir().mkpath(Path("src/breads")));
    WriteBytes(Path("src/index.html"),
               "<html><head><link rel=\"stylesheet\" href=\"css/site.css\"></head><body>"
               "<!-- arbelon --><img src=\"img/logo.png\"><a href=\"breads/rye.html\">rye</a>"
               "<a href=\"drafts/old.html\">old</a></body></html>\n");
    WriteBytes(Path("src/breads/rye.html"),
               "<html><head><link rel=\"stylesheet\" href=\"../css/site.css\">"
               "<link rel=\"preload\" href=\"../fonts/site.woff2\" as=\"font\"></head><body>"
               "<!-- arbelon --><img src=\"../img/breads/rye.jpg\"></body></html>\n");
    for (const auto& [place, bytes] : files) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(Path("src/" + place)).path()));
        WriteBytes(Path("src/" + place), bytes);
    }
    WriteBytes(Path("secret.txt"), "secret\n");
    ASSERT_TRUE(QFile::link(Path("secret.txt"), Path("src/img/secret.png")));
    // An older copy of a script the site carries in its own version.
    WriteBytes(Path("src/collapse.js"), "// an older collapse.js\n");

    const QString out = Path("src/out");
    const QStringList args{"publish", Project({{"index.html", "breads/rye.html"}}),
                           "--site",  Path("site.xml"),
                           "--pages", Path("src"),
                           "-o",      out};
    QByteArray expectedOut = out.toUtf8() + "/index.html\n" + out.toUtf8() + "/breads/rye.html\n";
    for (const auto& [place, bytes] : files) {
        expectedOut += "copied " + Path("src/" + place).toUtf8() + " to " + place.toUtf8() + '\n';
    }
    // Twice: the second run finds its own output inside the pages folder.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        const CHostRun r = RunHost(args);
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        // The second run finds every file holding its bytes already.
        const QByteArray summary =
            out.toUtf8() + (run == 0 ? ": 12 file(s) written, 0 unchanged\n"
                                     : ": 0 file(s) written, 12 unchanged\n");
        EXPECT_EQ(r.out.toStdString(), (expectedOut + summary).toStdString());
        EXPECT_EQ(r.err, "pagewright: warning: " + Path("src/img/secret.png").toUtf8() +
                             ": not copied: a symbolic link; not followed\n"
                             "pagewright: warning: " +
                             Path("src/collapse.js").toUtf8() +
                             ": not copied: the site's own copy is published there\n");
        EXPECT_TRUE(ReadText(out + "/collapse.js").contains("collapse.js v3"));
        for (const auto& [place, bytes] : files) {
            EXPECT_EQ(ReadBytes(out + u'/' + place), bytes) << place.toStdString();
        }
        EXPECT_EQ(BrokenLinks(out), QStringList());
        EXPECT_FALSE(QFileInfo(out + "/img/secret.png").exists() ||
                     QFileInfo(out + "/img/secret.png").isSymLink());
        EXPECT_FALSE(QFileInfo::exists(out + "/out"));
    }
}

// What the pages folder holds besides the site stays behind: its hidden
// files and folders, each named once, and the record of a publish into it,
// so that a folder published into in place can be published elsewhere.
TEST_F(SitePublishEveryPage, LeavesTheHiddenFilesAndTheRecordOfThePagesFolderBehind) {
    WriteBytes(Path("site.xml"), "<site><page name=\"Home\" url=\"index.html\"/></site>");
    ASSERT_TRUE(QDir().mkpath(Path("src/.git/objects")));
    WriteBytes(Path("src/index.html"), "<html><body><!-- arbelon --></body></html>\n");
    WriteBytes(Path("src/.git/config"), "[core]\n");
    WriteBytes(Path("src/.git/objects/ab"), "blob");
    WriteBytes(Path("src/.env"), "TOKEN=secret\n");
    WriteBytes(Path("src/site.css"), "body {}\n");
    const QStringList inPlace{"publish", Project({{"index.html"}}),
                              "--site",  Path("site.xml"),
                              "--pages", Path("src"),
                              "-o",      Path("src")};
    ASSERT_EQ(RunHost(inPlace).exitCode, 0);
    ASSERT_TRUE(QFileInfo::exists(Path("src/.pagewright-published")));

    const CHostRun r = RunHost({"publish", Project({{"index.html"}}), "--site", Path("site.xml"),
                                "--pages", Path("src"), "-o", Path("out")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("copied " + Path("src/site.css").toUtf8() + " to site.css\n"))
        << r.out.toStdString();
    for (const char* hidden : {".env", ".git"}) {
        const QByteArray line =
            "pagewright: warning: " + Path(QStringLiteral("src/") + hidden).toUtf8() +
            ": not copied: hidden (its name begins with \".\")\n";
        EXPECT_EQ(r.err.count(line), 1) << r.err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("out/") + hidden))) << hidden;
    }
    EXPECT_FALSE(r.err.contains(".pagewright-published")) << r.err.toStdString();
    EXPECT_NE(ReadBytes(Path("out/.pagewright-published")),
              ReadBytes(Path("src/.pagewright-published")));
}

// Pages the bar cannot go into are failures, each named with its line, and
// not written; a page with two markers is published with the bar at the
// first and named in a warning.
TEST_F(SitePublishEveryPage, RefusesPagesTheBarCannotGoInto) {
    WriteBytes(Path("site.xml"),
               "<site><page name=\"Home\" url=\"index.html\"/>"
               "<page name=\"Wide\" url=\"wide.html\"/>"
               "<page name=\"Two\" url=\"two.html\"/></site>");
    ASSERT_TRUE(QDir().mkpath(Path("src")));
    WriteBytes(Path("src/index.html"), "<body>\n<template><!-- arbelon --></template></body>");
    QStringEncoder utf16(QStringConverter::Utf16LE, QStringEncoder::Flag::WriteBom);
    WriteBytes(Path("src/wide.html"), utf16(u"<body>\n<!-- arbelon -->\n</body>"));
    WriteBytes(Path("src/two.html"), "<body><!-- arbelon -->\n<!-- arbelon --></body>");
    const QString out = Path("out");
    const CHostRun r = RunHost({"publish", Project({{"index.html"}}), "--site", Path("site.xml"),
                                "--pages", Path("src"), "-o", out});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "pagewright: warning: " + Path("src/two.html").toUtf8() +
                         ": line 2: another <!-- arbelon --> marker, left as it is; the bar is at "
                         "the first, line 1\n"
                         "pagewright: error: " +
                         Path("src/index.html").toUtf8() +
                         ": line 2: the marker is inside <template>, where the bar cannot show\n"
                         "pagewright: error: " +
                         Path("src/wide.html").toUtf8() +
                         ": line 2: the marker is in a page encoded in UTF-16LE (by its "
                         "byte-order mark), and the bar is UTF-8; the page is left as it is\n");
    EXPECT_FALSE(QFileInfo::exists(out + "/index.html"));
    EXPECT_FALSE(QFileInfo::exists(out + "/wide.html"));
    const QByteArray two = ReadBytes(out + "/two.html");
    EXPECT_TRUE(two.startsWith("<!-- arbelon:styles:begin -->")) << two.toStdString();
    EXPECT_TRUE(two.contains("<body><!-- arbelon:begin -->")) << two.toStdString();
    EXPECT_TRUE(two.contains("<!-- arbelon:end -->\n<!-- arbelon --><!-- arbelon:scripts:begin"))
        << two.toStdString();
}

TEST_F(SitePublishEveryPage, PagesNeedTheSite) {
    const CHostRun r = RunHost({"publish", "--pages", Path("src"), "-o", Path("out")});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains("--pages needs --site")) << r.err.toStdString();
}

// The generator puts the row's name into the test name, so a failing test ends in Flat or
// NestedThreeDeep rather than in a number.
INSTANTIATE_TEST_SUITE_P(Sites, SitePublish, testing::ValuesIn(SiteRows()),
                         [](const testing::TestParamInfo<CSiteRow>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
