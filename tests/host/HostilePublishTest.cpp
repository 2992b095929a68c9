// Hostile projects and publish folders, published by the real program: a
// project received from someone else, or a folder someone else can write
// into, must neither leak files into the site nor lead a write out of it,
// and every file left out is named.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>
#include <atomic>
#include <cstdio>
#include <functional>
#include <thread>

#include "core/PagewrightExtension.h"
#include "fuzz/BlockBuilder.h"
#include "host/gallery/LinkedModule.h"
#include "host/publish/SitePublisher.h"
#include "tests/robustness/HostRunner.h"

namespace {

// The folder around the site: the site itself, the linked sources, and a
// folder with a file nothing may touch.
struct CHostileScratch {
    // Declared first because the paths below are initialised from it in order of declaration. The
    // folder and what is in it are deleted when the scratch goes out of scope, so each case starts
    // from an empty tree.
    QTemporaryDir dir;
    QString base = dir.path();
    QString site = base + QStringLiteral("/site");
    QString src = base + QStringLiteral("/src");
    QString outside = base + QStringLiteral("/outside");
    QString project = base + QStringLiteral("/hostile.pwx");

    // Builds the tree the cases start from: an empty site, two source files and the victim. The
    // project file is not made here; a test writes it to `project` once its object is ready.
    CHostileScratch() {
        for (const QString& folder : {site, src, outside}) {
            QDir().mkpath(folder);
        }
        WriteAll(outside + QStringLiteral("/victim.txt"), "secret");
        WriteAll(src + QStringLiteral("/notes.txt"), "notes");
        WriteAll(src + QStringLiteral("/id_rsa"), "private key");
        // Set after the write, since the mode leaves the owner only reading. This is the file that
        // lint must report as not readable by others.
        QFile::setPermissions(src + QStringLiteral("/id_rsa"), QFileDevice::ReadOwner);
    }

    // A link planted in the site under `name`, leading to the victim or,
    // for a folder, to the folder around it.
    void Plant(const QString& name, bool folder = false) const {
        // The parent folders are made first as real folders, so a nested name such as
        // "js/jquery-1.12.4.min.js" has a link only at its last part. The refusals expected for
        // such names therefore carry no folder in parentheses.
        const QString at = site + u'/' + name;
        QDir().mkpath(QFileInfo(at).absolutePath());
        // A failed ASSERT leaves only this helper, not the test that called it; the failure is
        // still recorded.
        ASSERT_TRUE(QFile::link(folder ? outside : outside + QStringLiteral("/victim.txt"), at));
    }

    // Every entry outside the folder `except` (all of them when empty),
    // links not followed: names, kinds, link targets, modes and contents.
    QByteArray Surroundings(const QString& except = QStringLiteral("site")) const {
        // The result is one hash over a sorted list of entries, so two calls can be compared with
        // a single EXPECT_EQ. It tells that something changed, not what.
        QCryptographicHash hash(QCryptographicHash::Sha256);
        // Hidden and System bring in dot files, FIFOs and broken links, which a plain listing
        // leaves out. Without FollowSymlinks the walk does not descend into a planted link to a
        // folder.
        QDirIterator it(base, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        QStringList entries;
        while (it.hasNext()) {
            const QFileInfo info(it.next());
            const QString name = QDir(base).relativeFilePath(info.filePath());
            // The slash keeps siblings with the same beginning in the hash: with `except` "site",
            // the entry "site/index.html" is skipped but "site.xml" is still counted.
            if (!except.isEmpty() && (name == except || name.startsWith(except + u'/'))) {
                continue;
            }
            QString entry = name + u' ' + QString::number(int(info.permissions()));
            // Asked before isFile(), which follows links and would take a link to a file for the
            // file itself. Folders and FIFOs match neither branch and are recorded by name and
            // mode alone, so a FIFO is not opened here.
            if (info.isSymLink()) {
                entry += QStringLiteral(" link ") + info.symLinkTarget();
            } else if (info.isFile()) {
                entry += QStringLiteral(" file ") +
                         QString::fromLatin1(QCryptographicHash::hash(ReadAll(info.filePath()),
                                                                      QCryptographicHash::Sha256)
                                                 .toHex());
            }
            entries.append(entry);
        }
        // QDirIterator promises no order, so without sorting the same tree could give two
        // different hashes.
        entries.sort();
        hash.addData(entries.join(u'\n').toUtf8());
        return hash.result().toHex();
    }

    // Expected lines are written with placeholders because the temporary path is known only at run
    // time: "$SITE/about.html" becomes the scratch path followed by "/site/about.html".
    QString Expand(QString text) const {
        return text.replace(QStringLiteral("$SITE"), site)
            .replace(QStringLiteral("$SRC"), src)
            .replace(QStringLiteral("$BASE"), base);
    }
};

// The default bar, its first group's links replaced by `urls`.
void SetLinks(CPagewrightExtension& object, const QStringList& urls) {
    // Relies on a newly made object having at least one button whose first item is a group; the
    // indexes are not checked.
    CMenuItemArray& links = object.m_aButtons[0].m_aItems[0].m_aItems;
    links.clear();
    for (const QString& url : urls) {
        CMenuItem link;
        link.m_strText = QStringLiteral("Link");
        link.m_strURL = url;
        links.append(link);
    }
    // The arrays above were edited directly, so the object is told afterwards. The icon helper
    // below ends the same way.
    object.MenuChanged();
}

// Lines ended by "\n", as a readable text.
std::string Lines(const QStringList& lines) {
    std::string text;
    for (const QString& line : lines) {
        text += line.toStdString() + '\n';
    }
    return text;
}

// Read from the installed package, so the expected errors follow its contents instead of a fixed
// list. The sorting by name matters, because standard error is compared line by line in order.
QStringList FontFiles() {
    return QDir(QStringLiteral(ARBELON_NODE_MODULES "/font-awesome/fonts"))
        .entryList(QDir::Files, QDir::Name);
}

// The error lines of a planted link that every file below `folder` meets.
QStringList RefusedBelow(const QString& folder, const QStringList& files) {
    QStringList lines;
    for (const QString& file : files) {
        // The text in parentheses is the last part of the linked folder's path, which section()
        // cuts out: "font-awesome/css" would give "css", and "font-awesome" gives itself.
        lines.append(QStringLiteral("pagewright: error: $SITE/%1: refused: a symbolic link is in "
                                    "the way (%2)")
                         .arg(file, folder.section(u'/', -1)));
    }
    return lines;
}

// The line for a link at the destination itself. When a folder above the destination is the link,
// the program adds that folder's name, which the callers append as " (docs)".
QString Refused(const QString& place) {
    return QStringLiteral("pagewright: error: $SITE/%1: refused: a symbolic link is in the way")
        .arg(place);
}

// One row of the table run by the first test. The strings in `copied` and `errors` may hold the
// placeholders that Expand() fills in, and both lists must match the program's output exactly,
// order included.
struct CHostileCase {
    const char* name;
    // Runs before the project is saved and before the surroundings are hashed. Its changes to the
    // object therefore reach the program, and the files it makes count as the starting state.
    std::function<void(const CHostileScratch&, CPagewrightExtension&)> setup;
    QStringList options;  // after "publish PROJECT -o SITE"
    int status;
    // Holds only the lines between the page's path and the closing count; the test adds those two
    // itself.
    QStringList copied;  // standard output after the page's path
    QStringList errors;  // standard error, every line
    // Optional; an empty function is skipped. It receives the text read from index.html, so a row
    // can look for a link or a script tag without reading the page again.
    std::function<void(const CHostileScratch&, const QString& page)> check = {};
    // Largest file, in bytes, that the program may write in this row; unlimited unless the row
    // sets it.
    rlim_t fileSize = RLIM_INFINITY;
};

// exists() follows links, so this asks whether the name leads to something, not whether an entry
// of that name is in the folder.
void ExpectNoFile(const CHostileScratch& s, const QString& name) {
    EXPECT_FALSE(QFileInfo(s.site + u'/' + name).exists()) << name.toStdString();
}

// Built by a function and not held as a constant table, because the Font Awesome rows depend on
// the fonts found at run time. Lambdas that need a local capture it by value, as the rows outlive
// this call.
std::vector<CHostileCase> HostileCases() {
    const QString icon = QStringLiteral("print");
    // Gives the second button an icon. The rows about Font Awesome call it first, since their
    // expected errors name the style sheet and fonts that such a menu brings into the site.
    const auto withIcon = [icon](CPagewrightExtension& o) {
        o.m_aButtons[1].m_strIcon = icon;
        o.MenuChanged();
    };
    QStringList fontPlaces;
    for (const QString& file : FontFiles()) {
        fontPlaces.append(QStringLiteral("font-awesome/fonts/") + file);
    }
    return {
        {"\"file://\" in a fragment and a query copies nothing",
         [](const CHostileScratch& s, CPagewrightExtension& o) {
             SetLinks(o, {"https://www.example.com/help#file://" + s.src + "/id_rsa",
                          "https://x.example/?f=file://" + s.src + "/notes.txt"});
         },
         {},
         0,
         {},
         {},
         [](const CHostileScratch& s, const QString& page) {
             ExpectNoFile(s, "id_rsa");
             ExpectNoFile(s, "notes.txt");
             EXPECT_TRUE(page.contains("href=\"https://www.example.com/help#file://" + s.src +
                                       "/id_rsa\""));
             EXPECT_TRUE(
                 page.contains("href=\"https://x.example/?f=file://" + s.src + "/notes.txt\""));
         }},
        {"sources under /proc and /dev are refused",
         [](const CHostileScratch&, CPagewrightExtension& o) {
             // The second url has its scheme in capitals: it must be recognised as a file link all
             // the same, while the message quotes it as it was written.
             SetLinks(o, {"file:///proc/self/environ", "FILE:///dev/null"});
         },
         {},
         1,
         {},
         {"pagewright: error: $SITE/environ: refused: the link \"file:///proc/self/environ\" "
          "names a file under /proc",
          "pagewright: error: $SITE/null: refused: the link \"FILE:///dev/null\" names a file "
          "under /dev"},
         [](const CHostileScratch& s, const QString&) {
             ExpectNoFile(s, "environ");
             ExpectNoFile(s, "null");
         }},
        {"a private source is copied, and lint warns of it",
         [](const CHostileScratch& s, CPagewrightExtension& o) {
             SetLinks(o, {"file://" + s.src + "/id_rsa"});
         },
         {},
         0,
         {"copied $SRC/id_rsa to id_rsa"},
         {},
         [](const CHostileScratch& s, const QString&) {
             // The copy itself is allowed and the exit status is 0. Telling the user is left to
             // lint, which is run here on the same project file while the scratch still exists.
             EXPECT_EQ(ReadAll(s.site + "/id_rsa"), "private key");
             const CHostRun lint = RunHost({"lint", s.project});
             EXPECT_TRUE(QString::fromUtf8(lint.out).contains(
                 "warning: button 1 \"ABOUT\" > group \"Group 1\" > link 1 "
                 "\"Link\": the file \"" +
                 s.src +
                 "/id_rsa\" is not readable by others; its published "
                 "copy will be readable by everyone"))
                 << lint.out.toStdString();
         }},
        {"a file name with a line break stays one line",
         [](const CHostileScratch& s, CPagewrightExtension& o) {
             // Printed raw, this name would end one line and start another that reads like a
             // genuine "copied" report. The expected output shows the break as \x0a, while the
             // file on disk keeps its real name.
             WriteAll(s.src + "/notes\ncopied id_rsa to x", "odd");
             SetLinks(o, {"file://" + s.src + "/notes\ncopied id_rsa to x"});
         },
         {},
         0,
         {"copied $SRC/notes\\x0acopied id_rsa to x to notes\\x0acopied id_rsa to x"},
         {},
         [](const CHostileScratch& s, const QString&) {
             EXPECT_EQ(ReadAll(s.site + "/notes\ncopied id_rsa to x"), "odd");
         }},
        {"a link planted as index.html",
         [](const CHostileScratch& s, CPagewrightExtension&) { s.Plant("index.html"); },
         {},
         1,
         {},
         {Refused("index.html")}},
        {"a folder planted as index.html",
         [](const CHostileScratch& s, CPagewrightExtension&) {
             // A real folder, not a link, so the message differs from the row above. The test
             // later skips its look for the header, as there is no page to read.
             QDir().mkpath(s.site + "/index.html");
         },
         {},
         1,
         {},
         {"pagewright: error: $SITE/index.html: refused: a folder is in the way"}},
        {"a link planted as the jQuery file",
         [](const CHostileScratch& s, CPagewrightExtension&) {
             // The option "js|js" sends .js files to the folder js, which puts the planted link
             // exactly where jQuery is to be written.
             s.Plant("js/jquery-1.12.4.min.js");
         },
         {"--folders", "js|js"},
         1,
         {},
         {Refused("js/jquery-1.12.4.min.js")}},
        {"a link planted as the keyboard script",
         [](const CHostileScratch& s, CPagewrightExtension&) { s.Plant("navbar-keyboard.js"); },
         {},
         1,
         {},
         {Refused("navbar-keyboard.js")}},
        {"a link planted as the Font Awesome folder",
         [withIcon](const CHostileScratch& s, CPagewrightExtension& o) {
             withIcon(o);
             // The link takes the place of the top folder, so each file below it is refused by its
             // own line: the style sheet first, then the fonts in order of name.
             s.Plant("font-awesome", true);
         },
         {},
         1,
         {},
         RefusedBelow("font-awesome",
                      QStringList{"font-awesome/css/font-awesome.min.css"} + fontPlaces)},
        {"a link planted as its css folder",
         [withIcon](const CHostileScratch& s, CPagewrightExtension& o) {
             withIcon(o);
             // Only css is a link here. One file is refused, and the fonts beside it must still
             // arrive, as the check confirms with one of them.
             s.Plant("font-awesome/css", true);
         },
         {},
         1,
         {},
         RefusedBelow("css", {"font-awesome/css/font-awesome.min.css"}),
         [](const CHostileScratch& s, const QString&) {
             EXPECT_TRUE(
                 QFileInfo(s.site + "/font-awesome/fonts/fontawesome-webfont.ttf").isFile());
         }},
        {"links planted as its style sheet and a font",
         [withIcon](const CHostileScratch& s, CPagewrightExtension& o) {
             withIcon(o);
             // Here the folders are real and two single files are links, so each gives one refusal
             // without a folder in parentheses. The other fonts are expected without an error.
             s.Plant("font-awesome/css/font-awesome.min.css");
             s.Plant("font-awesome/fonts/fontawesome-webfont.ttf");
         },
         {},
         1,
         {},
         {Refused("font-awesome/css/font-awesome.min.css"),
          Refused("font-awesome/fonts/fontawesome-webfont.ttf")}},
        {"links planted as collapse.js and dropdown.js",
         [](const CHostileScratch& s, CPagewrightExtension&) {
             s.Plant("collapse.js");
             s.Plant("dropdown.js");
         },
         {},
         1,
         {},
         {Refused("collapse.js"), Refused("dropdown.js")}},
        {"a link planted as a copied file",
         [](const CHostileScratch& s, CPagewrightExtension& o) {
             SetLinks(o, {"file://" + s.src + "/notes.txt"});
             // The planted name equals that of the linked source, so the copy meets the link. Its
             // message also names the source, unlike those for the program's own files.
             s.Plant("notes.txt");
         },
         {},
         1,
         {},
         {"pagewright: error: $SITE/notes.txt: cannot copy $SRC/notes.txt: refused: a symbolic "
          "link is in the way"}},
        {"a link planted as a mapped subfolder",
         [](const CHostileScratch& s, CPagewrightExtension& o) {
             SetLinks(o, {"file://" + s.src + "/notes.txt"});
             // The mapping sends both .txt and .js files to docs, which leads out of the site. The
             // four scripts and the copied note are therefore all refused, five lines in the order
             // the program reports them.
             s.Plant("docs", true);
         },
         {"--folders", "txt|docs,js|docs"},
         1,
         {},
         {"pagewright: error: $SITE/docs/collapse.js: refused: a symbolic link is in the way "
          "(docs)",
          "pagewright: error: $SITE/docs/dropdown.js: refused: a symbolic link is in the way "
          "(docs)",
          "pagewright: error: $SITE/docs/notes.txt: cannot copy $SRC/notes.txt: refused: a "
          "symbolic link is in the way (docs)",
          Refused("docs/jquery-1.12.4.min.js") + " (docs)",
          Refused("docs/navbar-keyboard.js") + " (docs)"}},
        {"a destination that cannot be written",
         [](const CHostileScratch& s, CPagewrightExtension& o) {
             // The limit at the end of this row is 64 * 1024 = 65536 bytes. The 5 bytes of
             // notes.txt fit, but jQuery does not, and its write fails with "File too large".
             SetLinks(o, {"file://" + s.src + "/notes.txt"});
         },
         {},
         1,
         {"copied $SRC/notes.txt to notes.txt"},
         {"pagewright: error: $SITE/jquery-1.12.4.min.js: File too large"},
         [](const CHostileScratch& s, const QString& page) {
             // The page keeps its script tag though the script could not be written, the small
             // copy is complete, and no cut-off jQuery file may be left behind.
             EXPECT_TRUE(page.contains("<script src=\"jquery-1.12.4.min.js\"></script>"));
             EXPECT_EQ(ReadAll(s.site + "/notes.txt"), "notes");
             ExpectNoFile(s, "jquery-1.12.4.min.js");
         },
         64 * 1024},
    };
}

TEST(HostilePublish, NothingLeaksNothingOutsideChangesAndEveryFailureIsNamed) {
    // Each row gets a new scratch folder and a new object, so nothing planted for one row can
    // affect the next.
    for (const CHostileCase& c : HostileCases()) {
        SCOPED_TRACE(c.name);
        CHostileScratch s;
        ASSERT_TRUE(s.dir.isValid());
        CPagewrightExtension object;
        c.setup(s, object);
        ASSERT_TRUE(WriteAll(s.project, WriteObjectBlock(object, kArchiveVersion)));
        // Taken only now because the project file lies in the hashed folder; hashed earlier, the
        // project itself would count as a change.
        const QByteArray before = s.Surroundings();

        CHostLimits limits;
        limits.fileSizeBytes = c.fileSize;
        const CHostRun run =
            RunHost(QStringList{"publish", s.project, "-o", s.site} + c.options, limits);
        EXPECT_FALSE(run.crashed || run.timedOut);
        EXPECT_EQ(run.exitCode, c.status) << run.err.toStdString();
        // The page's path opens the output in each row, even where index.html was refused; the
        // refusal shows in the errors and the status.
        QStringList out{s.site + "/index.html"};
        for (const QString& line : c.copied) {
            out.append(s.Expand(line));
        }
        // Last, how many were written: every regular file now in the site
        // but the record, for nothing was there before.
        qsizetype files = 0;
        // Hidden is needed to find the record, which the "- 1" below then takes off: 5 files found
        // must be reported as 4 written. Planted links are not counted, as the program did not
        // write them.
        for (QDirIterator it(s.site, QDir::Files | QDir::Hidden | QDir::NoSymLinks,
                             QDirIterator::Subdirectories);
             it.hasNext(); it.next()) {
            ++files;
        }
        out.append(
            QStringLiteral("%1: %2 file(s) written, 0 unchanged").arg(s.site).arg(files - 1));
        EXPECT_EQ(run.out.toStdString(), Lines(out));
        QStringList errors;
        for (const QString& line : c.errors) {
            errors.append(s.Expand(line));
        }
        EXPECT_EQ(run.err.toStdString(), Lines(errors));

        // Covers names, modes, link targets and contents around the site, so it also catches a new
        // file beside the victim, not just a change to the victim.
        EXPECT_EQ(s.Surroundings(), before) << "a file outside the site changed";
        EXPECT_EQ(ReadAll(s.outside + "/victim.txt"), "secret");
        // The rest of the site is written whole.
        const QString page = QString::fromUtf8(ReadAll(s.site + "/index.html"));
        // Where a link or a folder was planted as index.html there is no published page to look
        // at. Reading through the link would give the victim's text, which has no header.
        if (!QFileInfo(s.site + "/index.html").isSymLink() &&
            !QFileInfo(s.site + "/index.html").isDir()) {
            EXPECT_TRUE(page.contains("<header>")) << "index.html is missing";
        }
        if (c.check) {
            c.check(s, page);
        }
    }
}

// A received site file whose urls a browser reads as scripts: refused by
// every command that reads it, with its place, and nothing is written. The
// forms are those a browser decodes or drops before it reads the scheme.
TEST(HostilePublish, SiteUrlsABrowserRunsAsScriptsAreRefusedByEveryCommand) {
    // Each row pairs a url, spelled as in the XML text, with the fault expected. 106 and 0x6a are
    // both the code of "j", so those two rows decode to "javascript:"; the message quotes the url
    // as spelled but the scheme as decoded.
    const std::pair<const char*, const char*> rows[] = {
        {" javascript:alert(1)", "has a scheme (\"javascript:\"), not a path inside the site"},
        {"&#106;avascript:alert(1)", "has a scheme (\"javascript:\"), not a path inside the site"},
        {"&#x6a;avascript:alert(1)", "has a scheme (\"javascript:\"), not a path inside the site"},
        {"java&#x09;script:alert(1)",
         "holds the control character U+0009, which browsers drop or refuse"},
        {"java\tscript:alert(1)",
         "holds the control character U+0009, which browsers drop or refuse"},
        {"JaVaScRiPt:alert(1)", "has a scheme (\"JaVaScRiPt:\"), not a path inside the site"},
        {"data:text/html,&lt;script&gt;alert(1)&lt;/script&gt;",
         "has a scheme (\"data:\"), not a path inside the site"},
        {"vbscript:msgbox(1)", "has a scheme (\"vbscript:\"), not a path inside the site"},
        {"a\xc2\x9b.html", "holds the control character U+009B, which browsers drop or refuse"},
    };
    for (const auto& [url, fault] : rows) {
        SCOPED_TRACE(url);
        CHostileScratch s;
        ASSERT_TRUE(s.dir.isValid());
        CPagewrightExtension object;
        // The url also goes into the menu, yet the expected errors name only its place in the site
        // file.
        SetLinks(object, {"index.html", "smartlink://next", url});
        ASSERT_TRUE(WriteAll(s.project, WriteObjectBlock(object, kArchiveVersion)));
        const QString file = s.src + QStringLiteral("/site.xml");
        // The url is inserted without escaping, so a row's character references reach the parser
        // as such. On this single line "<site>" takes columns 1 to 6 and "<page name="P" " columns
        // 7 to 21, so the url attribute starts at 1:22, the place expected below.
        ASSERT_TRUE(WriteAll(file, QByteArray("<site><page name=\"P\" url=\"") + url +
                                       "\" current_page=\"true\"/>"
                                       "<page name=\"Home\" url=\"index.html\"/></site>"));
        const QByteArray before = s.Surroundings();
        // The message shows a raw tab as \x09 and U+009B as \x9b, so the expected line makes the
        // same two replacements. Rows without these characters pass through unchanged.
        const QByteArray line = file.toUtf8() + ":1:22: url \"" +
                                QString::fromUtf8(url)
                                    .replace(u'\t', QStringLiteral("\\x09"))
                                    .replace(QChar(0x9B), QStringLiteral("\\x9b"))
                                    .toUtf8() +
                                "\" of page \"P\" " + fault + '\n';
        // Both publish and lint close with this count after the fault; the site command prints the
        // fault line alone, as its check below shows.
        const QByteArray summary =
            "pagewright: " + file.toUtf8() + ": 1 fault in the site structure\n";
        // The folder given as --pages holds none of the named pages, and no error about that is
        // expected: the fault in the site file ends the run first.
        const CHostRun published =
            RunHost({"publish", s.project, "--site", file, "-o", s.site, "--pages", s.src});
        EXPECT_EQ(published.exitCode, 1);
        EXPECT_EQ(published.out.toStdString(), "");
        EXPECT_EQ(published.err.toStdString(), (line + summary).toStdString());
        const CHostRun linted = RunHost({"lint", s.project, "--site", file});
        EXPECT_EQ(linted.exitCode, 1);
        EXPECT_EQ(linted.err.toStdString(), (line + summary).toStdString());
        const CHostRun shown = RunHost({"site", file});
        EXPECT_EQ(shown.exitCode, 1);
        EXPECT_EQ(shown.err.toStdString(), line.toStdString());
        // The site command lists the file's contents on standard output too, so the raw tab and
        // the raw bytes of U+009B must be missing there as well.
        EXPECT_FALSE(shown.out.contains('\t') || shown.out.contains("\xc2\x9b"));

        // Hidden is set so that a leftover record would show up as well. The folder itself was
        // made by the scratch and must still be empty.
        EXPECT_EQ(QDir(s.site).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList());
        EXPECT_EQ(s.Surroundings(), before) << "a file outside the site changed";
    }
}

// Names from a received site file reach the terminal escaped, whether the
// file is refused (ESC is no XML character) or not (C1's CSI is one).
TEST(HostilePublish, SitePrintsTheNamesOfAReceivedFileEscaped) {
    CHostileScratch s;
    ASSERT_TRUE(s.dir.isValid());
    const QString refused = s.src + QStringLiteral("/refused.xml");
    ASSERT_TRUE(
        WriteAll(refused, "<site><page name=\"\x1b]0;owned\x07\x1b[2J\" url=\"a.html\"/></site>"));
    // The listing is printed although the file is refused, so escaping has to work on the failing
    // path too.
    const CHostRun first = RunHost({"site", refused});
    EXPECT_EQ(first.exitCode, 1);
    EXPECT_EQ(first.out.toStdString(),
              "site\n  page name=\"\\x1b]0;owned\\x07\\x1b[2J\" url=\"a.html\"\n");
    // "<site><page name="" is 18 characters long, which puts the ESC at column 19. Only this first
    // bad character is reported, not the others after it.
    EXPECT_EQ(first.err.toStdString(),
              (refused + ":1:19: not well-formed XML: the character U+001B\n").toStdString());
    const QString accepted = s.src + QStringLiteral("/accepted.xml");
    // The literal is split after each \x escape because a hex escape takes in all hex digits that
    // follow: unsplit, \x9b and the "2" would be read as one number too large for a char.
    ASSERT_TRUE(WriteAll(accepted,
                         "<site><page name=\"\xc2\x9b"
                         "2J\xc2\x9d"
                         "0;x\" url=\"a.html\"/></site>"));
    // U+009B and U+009D are allowed characters in XML 1.0, so this file is accepted with status 0,
    // and escaping the output is all that keeps them from the terminal.
    const CHostRun second = RunHost({"site", accepted});
    EXPECT_EQ(second.exitCode, 0) << second.err.toStdString();
    EXPECT_EQ(second.out.toStdString(), "site\n  page name=\"\\x9b2J\\x9d0;x\" url=\"a.html\"\n");
    EXPECT_EQ(second.err.toStdString(), "");
}

}  // namespace

namespace {

// A module that exports no report still publishes; only CopyFiles' answer
// tells the host that something is missing.
TEST(HostilePublish, WithoutTheObjectsReportAFailedCopyIsStillAFailure) {
    CHostileScratch s;
    ASSERT_TRUE(s.dir.isValid());
    // This test calls PublishSite() in its own process instead of running the program, since it
    // has to hand in a module of its own.
    CPublishRequest request;
    request.output = s.site;
    request.nodeModules = QStringLiteral(ARBELON_NODE_MODULES);
    // The module as one that does not export the report.
    struct CReportless : CLinkedModule {
        // No value stands for a module without the report. The rest is inherited, so the two runs
        // below differ only in this answer.
        std::optional<QString> CopyFilesReport(CPagewrightExtensionInterface&) override {
            return std::nullopt;
        }
    };
    // Publishes a new object whose one link names a file that does not exist, and returns the
    // failures. The conditional yields a reference to the common base, so the object is not sliced
    // and the override above still takes effect.
    const auto publish = [&](bool withReport) {
        CPagewrightExtension object;
        SetLinks(object, {"file://" + s.src + "/missing.pdf"});
        CReportless reportless;
        CLinkedModule linked;
        return PublishSite(object, request, withReport ? linked : reportless).failures;
    };
    // Without the report the host can only say that something is missing; with it, the second call
    // names the file and the reason. Either way there is exactly one failure.
    EXPECT_EQ(publish(false), QStringList{"the object could not write all of its files (it names "
                                          "none of them)"});
    EXPECT_EQ(publish(true), QStringList{s.site + "/missing.pdf: cannot copy " + s.src +
                                         "/missing.pdf: no such file"});
    // A missing linked file does not hold back the page itself.
    EXPECT_TRUE(QFileInfo(s.site + "/index.html").isFile());
}

}  // namespace

namespace {

// A published page is recognised below by "arbelon:begin", which this text does not contain, so a
// plain copy of the source would not pass for a published page.
constexpr const char* kMarkedPage = "<html><body><!-- arbelon --><p>mine</p></body></html>\n";

// A site published with the designer's pages from a folder someone else
// could have filled: links out of it, system files, FIFOs, and the pages
// folder and the output folder inside each other.
struct CPagesCase {
    // One row of the pages test. The setup runs after the site file is written and before the
    // hashes are taken, and the path placeholders work as in the table above.
    const char* name;
    QByteArray siteFile;
    std::function<void(const CHostileScratch&)> setup;
    QString pages;   // the pages folder, below the scratch folder unless absolute
    // Also handed to Surroundings() as the folder to leave out, so it must be relative and have no
    // slash at the end.
    QString output;  // the output folder, below the scratch folder
    int status;
    // The closing count is not listed here; the test adds it.
    QStringList written;  // standard output, every line
    QStringList errors;   // standard error, every line
    // Nothing may change anywhere, the output folder included.
    bool nothingWritten = false;
    std::function<void(const CHostileScratch&)> check = {};
};

// One page element per url, in the given order and all named "P". The urls are not escaped, so
// they must not contain quotes, "&" or "<".
QByteArray SiteOf(const QStringList& urls) {
    QByteArray site = "<site>";
    for (const QString& url : urls) {
        site += "<page name=\"P\" url=\"" + url.toUtf8() + "\"/>";
    }
    return site + "</site>";
}

void PutPage(const QString& path, const QByteArray& bytes = kMarkedPage) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    ASSERT_TRUE(WriteAll(path, bytes)) << path.toStdString();
}

// Opening a FIFO for reading normally waits until someone opens it for writing, which nobody does
// here. A publish that opened one in the plain way would hang until the time limit.
void MakeFifo(const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0644), 0) << path.toStdString();
}

// Takes the whole path, placeholders included, because these refusals name the source page or the
// output file; Refused() above always puts "$SITE/" in front.
QString Refusal(const QString& path, const QString& reason) {
    return QStringLiteral("pagewright: error: %1: refused: %2").arg(path, reason);
}

// Where a row has an about.html, it is the ordinary page that must still be published next to the
// refused one.
std::vector<CPagesCase> PagesCases() {
    return {
        {"a page linked to a file outside the pages folder",
         SiteOf({"index.html", "about.html"}),
         [](const CHostileScratch& s) {
             PutPage(s.base + "/pages/about.html");
             ASSERT_TRUE(QFile::link(s.outside + "/victim.txt", s.base + "/pages/index.html"));
         },
         "pages",
         "site",
         1,
         {"$SITE/about.html"},
         {Refusal("$BASE/pages/index.html", "a symbolic link; not followed")},
         false,
         [](const CHostileScratch& s) { ExpectNoFile(s, "index.html"); }},
        {"a page linked to the process environment",
         SiteOf({"env.html", "about.html"}),
         [](const CHostileScratch& s) {
             PutPage(s.base + "/pages/about.html");
             // Whoever opens this path reads its own environment, so following the link would
             // publish the environment of the program itself.
             ASSERT_TRUE(QFile::link("/proc/self/environ", s.base + "/pages/env.html"));
         },
         "pages",
         "site",
         1,
         {"$SITE/about.html"},
         {Refusal("$BASE/pages/env.html", "a symbolic link; not followed")},
         false,
         [](const CHostileScratch& s) { ExpectNoFile(s, "env.html"); }},
        {"a folder linked to the root",
         SiteOf({"about.html", "docs/root/etc/hostname"}),
         [](const CHostileScratch& s) {
             PutPage(s.base + "/pages/about.html");
             QDir().mkpath(s.base + "/pages/docs");
             // Through this link the page "docs/root/etc/hostname" would be the system's own file.
             // Two lines are expected: a warning for the link found in the pages folder, and an
             // error for the page asked for behind it.
             ASSERT_TRUE(QFile::link("/", s.base + "/pages/docs/root"));
         },
         "pages",
         "site",
         1,
         {"$SITE/about.html"},
         {"pagewright: warning: $BASE/pages/docs/root: not copied: a symbolic link; not "
          "followed",
          Refusal("$BASE/pages/docs/root/etc/hostname", "a symbolic link is in the way (root)")},
         false,
         [](const CHostileScratch& s) { ExpectNoFile(s, "docs/root"); }},
        {"a pages folder under /proc",
         SiteOf({"environ"}),
         [](const CHostileScratch&) {},
         "/proc/self",
         "site",
         1,
         {},
         {Refusal("/proc/self/environ", "the pages folder lies under /proc")},
         false,
         [](const CHostileScratch& s) { ExpectNoFile(s, "environ"); }},
        {"a pages folder under /dev",
         SiteOf({"null"}),
         [](const CHostileScratch&) {},
         "/dev",
         "site",
         1,
         {},
         {Refusal("/dev/null", "the pages folder lies under /dev")},
         false,
         [](const CHostileScratch& s) { ExpectNoFile(s, "null"); }},
        {"a FIFO as a page",
         SiteOf({"index.html", "about.html"}),
         [](const CHostileScratch& s) {
             PutPage(s.base + "/pages/about.html");
             MakeFifo(s.base + "/pages/index.html");
         },
         "pages",
         "site",
         1,
         {"$SITE/about.html"},
         {Refusal("$BASE/pages/index.html", "a FIFO, not a regular file")},
         false,
         [](const CHostileScratch& s) { ExpectNoFile(s, "index.html"); }},
        {"the pages folder inside the output folder",
         SiteOf({"index.html", "pages/index.html"}),
         [](const CHostileScratch& s) {
             // The output "pages/index.html" would land on $SITE/pages/index.html, which is the
             // source of the page "index.html". The whole publish is refused, not just that page.
             PutPage(s.site + "/pages/index.html");
             QFile::setPermissions(s.site + "/pages/index.html",
                                   QFileDevice::ReadOwner | QFileDevice::WriteOwner);
         },
         "site/pages",
         "site",
         1,
         {},
         {Refusal("$SITE/pages/index.html",
                  "writing \"pages/index.html\" here would replace \"index.html\" of the pages "
                  "folder $SITE/pages")},
         true},
        {"the output folder inside the pages folder",
         SiteOf({"index.html", "out/index.html"}),
         [](const CHostileScratch& s) { PutPage(s.base + "/pages/out/index.html"); },
         "pages",
         "pages/out",
         1,
         {},
         {Refusal("$BASE/pages/out/index.html",
                  "writing \"index.html\" here would replace \"out/index.html\" of the pages "
                  "folder $BASE/pages")},
         true},
        {"the pages folder is the output folder",
         SiteOf({"index.html"}),
         [](const CHostileScratch& s) {
             // Here each page is its own source and destination. That is allowed, unlike the two
             // rows above, where one page would have replaced another page's source.
             PutPage(s.site + "/index.html");
             // Mode 0600 differs from what a newly made file usually gets, so the check can tell
             // whether the replacement kept it.
             QFile::setPermissions(s.site + "/index.html",
                                   QFileDevice::ReadOwner | QFileDevice::WriteOwner);
             // Only root may give a file to another user, so the owner is changed, and later
             // checked, only when the test runs as root.
             if (::geteuid() == 0) {
                 ASSERT_EQ(
                     ::chown(QFile::encodeName(s.site + "/index.html").constData(), 4321, 4321), 0);
             }
             // A snapshot beside the site, as "cp -al" makes one.
             QDir().mkpath(s.base + "/snapshot");
             // A hard link shares the file's data, so rewriting the page in place would change the
             // snapshot too. The link count is 2 from here on and must be 1 after the publish.
             ASSERT_EQ(::link(QFile::encodeName(s.site + "/index.html").constData(),
                              QFile::encodeName(s.base + "/snapshot/index.html").constData()),
                       0);
         },
         "site",
         "site",
         0,
         {"$SITE/index.html"},
         {},
         false,
         [](const CHostileScratch& s) {
             struct stat info {};
             ASSERT_EQ(::stat(QFile::encodeName(s.site + "/index.html").constData(), &info), 0);
             // The mask drops the file type bits of st_mode and leaves the permissions, with the
             // set-id and sticky bits.
             EXPECT_EQ(info.st_mode & 07777, 0600u);
             EXPECT_EQ(info.st_nlink, 1u) << "replaced by a new file, not rewritten";
             if (::geteuid() == 0) {
                 EXPECT_EQ(info.st_uid, 4321u);
                 EXPECT_EQ(info.st_gid, 4321u);
             }
             EXPECT_TRUE(ReadAll(s.site + "/index.html").contains("<!-- arbelon:begin -->"));
             // The old text must survive under the other name, which holds only if the page was
             // written as a new file and moved into place.
             EXPECT_EQ(ReadAll(s.base + "/snapshot/index.html"), kMarkedPage);
         }},
    };
}

TEST(HostilePublish, PagesAreReadWithoutFollowingLinksAndNeverWrittenOverTheirSources) {
    for (const CPagesCase& c : PagesCases()) {
        SCOPED_TRACE(c.name);
        CHostileScratch s;
        ASSERT_TRUE(s.dir.isValid());
        ASSERT_TRUE(WriteAll(s.base + "/site.xml", c.siteFile));
        c.setup(s);
        // A leading slash marks the /proc and /dev rows, whose folders are used as they are; other
        // names are put below the scratch folder.
        const QString pages = c.pages.startsWith(u'/') ? c.pages : s.base + u'/' + c.pages;
        const QString output = s.base + u'/' + c.output;
        const QByteArray surroundings = s.Surroundings(c.output);
        // The empty `except` leaves nothing out, so this hash covers the output folder as well. It
        // is compared only in the rows where nothing at all may be written.
        const QByteArray everything = s.Surroundings({});

        CHostLimits limits;
        // Turns a read that waits for ever into a failure after 30 seconds. The ASSERT after the
        // run then ends the test, as the output of a killed program says nothing useful.
        limits.timeoutMs = 30000;
        const CHostRun run = RunHost(
            {"publish", "--site", s.base + "/site.xml", "--pages", pages, "-o", output}, limits);
        ASSERT_FALSE(run.timedOut) << "the publish waited on a file";
        EXPECT_FALSE(run.crashed);
        EXPECT_EQ(run.exitCode, c.status) << run.err.toStdString();
        QStringList written;
        for (const QString& line : c.written) {
            written.append(s.Expand(line));
        }
        // Then the count of what was written: every file of the output but
        // the record, or none when the publish was refused.
        qsizetype count = 0;
        // Hidden is not set, so the record is not found and nothing is subtracted, unlike in the
        // first test. In the refused rows the loop does not start, because the pages already lying
        // in the output are not the program's work.
        for (QDirIterator it(output, QDir::Files, QDirIterator::Subdirectories);
             !c.nothingWritten && it.hasNext(); it.next()) {
            ++count;
        }
        written.append(
            QStringLiteral("%1: %2 file(s) written, 0 unchanged").arg(output).arg(count));
        EXPECT_EQ(run.out.toStdString(), Lines(written));
        QStringList errors;
        for (const QString& line : c.errors) {
            errors.append(s.Expand(line));
        }
        EXPECT_EQ(run.err.toStdString(), Lines(errors));

        EXPECT_EQ(s.Surroundings(c.output), surroundings) << "a file outside the site changed";
        if (c.nothingWritten) {
            EXPECT_EQ(s.Surroundings({}), everything) << "something was written";
        }
        EXPECT_EQ(ReadAll(s.outside + "/victim.txt"), "secret");
        // Looks through the whole output and not just the expected pages, so the victim's text
        // would be found under any visible name.
        QDirIterator files(output, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QByteArray bytes = ReadAll(files.next());
            EXPECT_FALSE(bytes.contains("secret")) << files.filePath().toStdString();
        }
        if (c.check) {
            c.check(s);
        }
    }
}

// A page that turns into a FIFO between any two steps of reading it: the
// publish ends, each page either read whole or refused.
TEST(HostilePublish, APageSwappedForAFifoIsRefusedAndNeverWaitedOn) {
    CHostileScratch s;
    ASSERT_TRUE(s.dir.isValid());
    QStringList urls;
    // Each page gets a FIFO of the same name in a second folder. Both lie in one temporary folder,
    // as rename needs them on the same file system.
    for (int i = 0; i < 4; ++i) {
        urls.append(QStringLiteral("page%1.html").arg(i));
        PutPage(s.base + "/pages/" + urls.last());
        MakeFifo(s.base + "/spare/" + urls.last());
    }
    ASSERT_TRUE(WriteAll(s.base + "/site.xml", SiteOf(urls)));

    // One swapper per page, each exchanging its page and a FIFO as fast as
    // it can, so that a check and an open of the page rarely see the same file.
    std::atomic<bool> stop = false;
    std::vector<std::thread> swappers;
    for (const QString& url : urls) {
        // The paths are copied into each thread as encoded bytes; only `stop` is shared, and it is
        // atomic because this thread sets it while the others read it.
        swappers.emplace_back([&stop, page = QFile::encodeName(s.base + "/pages/" + url),
                               spare = QFile::encodeName(s.base + "/spare/" + url)] {
            // The exchange is atomic, so the name always leads to either the page or the FIFO and
            // is at no moment missing. That is why a "no such file" error is not accepted below.
            while (!stop) {
                ::renameat2(AT_FDCWD, page.constData(), AT_FDCWD, spare.constData(),
                            RENAME_EXCHANGE);
            }
        });
    }
    // A few runs, each a few dozen chances to meet a FIFO mid-read.
    CHostLimits limits;
    limits.timeoutMs = 20000;
    // Stops after the first failed attempt, so a publish that hangs costs one time limit of 20
    // seconds and not five.
    for (int attempt = 0; attempt < 5 && !testing::Test::HasFailure(); ++attempt) {
        SCOPED_TRACE(attempt);
        const CHostRun run = RunHost(
            {"publish", "--site", s.base + "/site.xml", "--pages", s.base + "/pages", "-o", s.site},
            limits);
        EXPECT_FALSE(run.timedOut) << "the publish waited on a FIFO";
        QStringList out = QString::fromUtf8(run.out).split(u'\n', Qt::SkipEmptyParts);
        // The last line counts what was written.
        ASSERT_FALSE(out.isEmpty());
        // Takes the closing count off the list, which leaves one output path per published page
        // for the checks below.
        EXPECT_TRUE(out.takeLast().startsWith(s.site + QStringLiteral(": ")));
        const QStringList err = QString::fromUtf8(run.err).split(u'\n', Qt::SkipEmptyParts);
        for (const QString& line : err) {
            // The only error allowed is the refusal of a FIFO; another message would mean the
            // program met a state between the two.
            EXPECT_TRUE(line.startsWith("pagewright: error: " + s.base + "/pages/page") &&
                        line.endsWith(": refused: a FIFO, not a regular file"))
                << line.toStdString();
        }
        // Each of the 4 pages is accounted for once, as written or as refused: 3 paths with 1
        // error is right, 3 paths with none is not.
        EXPECT_EQ(out.size() + err.size(), urls.size());
        EXPECT_EQ(run.exitCode, err.isEmpty() ? 0 : 1);
        for (const QString& line : out) {
            // The remaining lines are paths of published pages, so each can be read directly. The
            // marker shows that the page went through publishing.
            EXPECT_TRUE(ReadAll(line).contains("<!-- arbelon:begin -->")) << line.toStdString();
        }
    }
    // Set before the joins, since the swappers loop until they see it and join() would otherwise
    // wait for ever.
    stop = true;
    for (std::thread& swapper : swappers) {
        swapper.join();
    }
}

}  // namespace
