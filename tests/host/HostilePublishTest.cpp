// Hostile projects and publish folders, published by the real program: a
// project received from someone else, or a folder someone else can write
// into, must neither leak files into the site nor lead a write out of it,
// and every file left out is named.

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>

#include "core/PagewrightExtension.h"
#include "fuzz/BlockBuilder.h"
#include "host/publish/SitePublisher.h"
#include "tests/robustness/HostRunner.h"

namespace {

// The folder around the site: the site itself, the linked sources, and a
// folder with a file nothing may touch.
struct CHostileScratch {
    QTemporaryDir dir;
    QString base = dir.path();
    QString site = base + QStringLiteral("/site");
    QString src = base + QStringLiteral("/src");
    QString outside = base + QStringLiteral("/outside");
    QString project = base + QStringLiteral("/hostile.pwx");

    CHostileScratch() {
        for (const QString& folder : {site, src, outside}) {
            QDir().mkpath(folder);
        }
        WriteAll(outside + QStringLiteral("/victim.txt"), "secret");
        WriteAll(src + QStringLiteral("/notes.txt"), "notes");
        WriteAll(src + QStringLiteral("/id_rsa"), "private key");
        QFile::setPermissions(src + QStringLiteral("/id_rsa"), QFileDevice::ReadOwner);
    }

    // A link planted in the site under `name`, leading to the victim or,
    // for a folder, to the folder around it.
    void Plant(const QString& name, bool folder = false) const {
        const QString at = site + u'/' + name;
        QDir().mkpath(QFileInfo(at).absolutePath());
        ASSERT_TRUE(QFile::link(folder ? outside : outside + QStringLiteral("/victim.txt"), at));
    }

    // Every entry outside the site, links not followed: names, kinds, link
    // targets, modes and contents.
    QByteArray Surroundings() const {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        QDirIterator it(base, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        QStringList entries;
        while (it.hasNext()) {
            const QFileInfo info(it.next());
            const QString name = QDir(base).relativeFilePath(info.filePath());
            if (name == u"site" || name.startsWith(QStringLiteral("site/"))) {
                continue;
            }
            QString entry = name + u' ' + QString::number(int(info.permissions()));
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
        entries.sort();
        hash.addData(entries.join(u'\n').toUtf8());
        return hash.result().toHex();
    }

    QString Expand(QString text) const {
        return text.replace(QStringLiteral("$SITE"), site).replace(QStringLiteral("$SRC"), src);
    }
};

// The default bar, its first group's links replaced by `urls`.
void SetLinks(CPagewrightExtension& object, const QStringList& urls) {
    CMenuItemArray& links = object.m_aButtons[0].m_aItems[0].m_aItems;
    links.clear();
    for (const QString& url : urls) {
        CMenuItem link;
        link.m_strText = QStringLiteral("Link");
        link.m_strURL = url;
        links.append(link);
    }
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

QStringList FontFiles() {
    return QDir(QStringLiteral(ARBELON_NODE_MODULES "/font-awesome/fonts"))
        .entryList(QDir::Files, QDir::Name);
}

// The error lines of a planted link that every file below `folder` meets.
QStringList RefusedBelow(const QString& folder, const QStringList& files) {
    QStringList lines;
    for (const QString& file : files) {
        lines.append(QStringLiteral("pagewright: error: $SITE/%1: refused: a symbolic link is in "
                                    "the way (%2)")
                         .arg(file, folder.section(u'/', -1)));
    }
    return lines;
}

QString Refused(const QString& place) {
    return QStringLiteral("pagewright: error: $SITE/%1: refused: a symbolic link is in the way")
        .arg(place);
}

struct CHostileCase {
    const char* name;
    std::function<void(const CHostileScratch&, CPagewrightExtension&)> setup;
    QStringList options;  // after "publish PROJECT -o SITE"
    int status;
    QStringList copied;  // standard output after the page's path
    QStringList errors;  // standard error, every line
    std::function<void(const CHostileScratch&, const QString& page)> check = {};
    rlim_t fileSize = RLIM_INFINITY;
};

void ExpectNoFile(const CHostileScratch& s, const QString& name) {
    EXPECT_FALSE(QFileInfo(s.site + u'/' + name).exists()) << name.toStdString();
}

std::vector<CHostileCase> HostileCases() {
    const QString icon = QStringLiteral("print");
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
             QDir().mkpath(s.site + "/index.html");
         },
         {},
         1,
         {},
         {"pagewright: error: $SITE/index.html: refused: a folder is in the way"}},
        {"a link planted as the jQuery file",
         [](const CHostileScratch& s, CPagewrightExtension&) {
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
             SetLinks(o, {"file://" + s.src + "/notes.txt"});
         },
         {},
         1,
         {"copied $SRC/notes.txt to notes.txt"},
         {"pagewright: error: $SITE/jquery-1.12.4.min.js: File too large"},
         [](const CHostileScratch& s, const QString& page) {
             EXPECT_TRUE(page.contains("<script src=\"jquery-1.12.4.min.js\"></script>"));
             EXPECT_EQ(ReadAll(s.site + "/notes.txt"), "notes");
             ExpectNoFile(s, "jquery-1.12.4.min.js");
         },
         64 * 1024},
    };
}

TEST(HostilePublish, NothingLeaksNothingOutsideChangesAndEveryFailureIsNamed) {
    for (const CHostileCase& c : HostileCases()) {
        SCOPED_TRACE(c.name);
        CHostileScratch s;
        ASSERT_TRUE(s.dir.isValid());
        CPagewrightExtension object;
        c.setup(s, object);
        ASSERT_TRUE(WriteAll(s.project, WriteObjectBlock(object, kArchiveVersion)));
        const QByteArray before = s.Surroundings();

        CHostLimits limits;
        limits.fileSizeBytes = c.fileSize;
        const CHostRun run =
            RunHost(QStringList{"publish", s.project, "-o", s.site} + c.options, limits);
        EXPECT_FALSE(run.crashed || run.timedOut);
        EXPECT_EQ(run.exitCode, c.status) << run.err.toStdString();
        QStringList out{s.site + "/index.html"};
        for (const QString& line : c.copied) {
            out.append(s.Expand(line));
        }
        // Last, how many were written: every regular file now in the site
        // but the record, for nothing was there before.
        qsizetype files = 0;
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

        EXPECT_EQ(s.Surroundings(), before) << "a file outside the site changed";
        EXPECT_EQ(ReadAll(s.outside + "/victim.txt"), "secret");
        // The rest of the site is written whole.
        const QString page = QString::fromUtf8(ReadAll(s.site + "/index.html"));
        if (!QFileInfo(s.site + "/index.html").isSymLink() &&
            !QFileInfo(s.site + "/index.html").isDir()) {
            EXPECT_TRUE(page.contains("<header>")) << "index.html is missing";
        }
        if (c.check) {
            c.check(s, page);
        }
    }
}

}  // namespace

namespace {

// A module that exports no report still publishes; only CopyFiles' answer
// tells the host that something is missing.
TEST(HostilePublish, WithoutTheObjectsReportAFailedCopyIsStillAFailure) {
    CHostileScratch s;
    ASSERT_TRUE(s.dir.isValid());
    CPublishRequest request;
    request.output = s.site;
    request.nodeModules = QStringLiteral(ARBELON_NODE_MODULES);
    const auto publish = [&](bool withReport) {
        CPagewrightExtension object;
        SetLinks(object, {"file://" + s.src + "/missing.pdf"});
        if (withReport) {
            request.copyFilesReport = [](CPagewrightExtensionInterface& published) {
                return std::optional<QString>(
                    static_cast<CPagewrightExtension&>(published).CopyFilesReport());
            };
        }
        return PublishSite(object, request).failures;
    };
    EXPECT_EQ(publish(false), QStringList{"the object could not write all of its files (it names "
                                          "none of them)"});
    EXPECT_EQ(publish(true), QStringList{s.site + "/missing.pdf: cannot copy " + s.src +
                                         "/missing.pdf: no such file"});
    EXPECT_TRUE(QFileInfo(s.site + "/index.html").isFile());
}

}  // namespace
