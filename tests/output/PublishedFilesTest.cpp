/*
 * Checks what publishing a menu writes to disk and which script references, script text and
 * resource names the page gets. Most file tests set up links with SetLinks, call CopyFiles through
 * Publish, and compare its answer, its report and the listing that Scratch makes of the folder.
 * Each Scratch is a temporary tree of its own, so tests share no files. The later tests drive
 * CSafePublishFolder directly for failing writes, unchanged files, reads and removals. Hard links,
 * FIFOs and file times are handled through POSIX calls.
 */
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <tuple>

#include "output/SafePublishFolder.h"
#include "tests/FileSizeLimit.h"
#include "tests/output/OutputTestSupport.h"

namespace {

// The scripts of the installed Bootstrap package serve as the reference: what is published must
// equal them byte for byte.
const QString kBootstrap = QStringLiteral(ARBELON_NODE_MODULES "/bootstrap/js/");

QString ScriptLine(const QString& src) {
    return "<script type=\"text/javascript\" src=\"" + src + "\"></script>\r\n";
}

// Replaces any old content. The parent folder must exist already, since opening the file does not
// create it; the answer is then false.
bool WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

// A scratch tree: the publish folder, a folder of linked files and a folder
// that nothing may touch.
struct Scratch {
    // Must stay the first member: the paths below are initialised from it in order of declaration.
    // Its destructor removes the whole tree, whatever a test has put there.
    QTemporaryDir dir;
    QString base = dir.path();
    // The paths end in a slash so that tests can append a file name directly.
    QString pub = base + "/pub/";
    QString src = base + "/src/";
    QString outside = base + "/outside/";

    Scratch() {
        QDir().mkpath(pub);
        QDir().mkpath(src);
        QDir().mkpath(outside);
        // Its content is compared after each hostile case, so a write that gets through a planted
        // link shows up.
        WriteBytes(outside + "victim.txt", "secret");
        WriteBytes(src + "Report.pdf", "report bytes");
    }

    // Every entry below `root` (links not followed): relative path to kind and content.
    static QMap<QString, QString> List(const QString& root) {
        // A QMap is ordered by key, so keys() can be compared with a sorted list without regard to
        // the order in which the disk returns entries.
        QMap<QString, QString> entries;
        // Hidden and System are needed to see dot files, FIFOs and links with no target. Without
        // them a forgotten temporary file could go unnoticed.
        QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo info(it.next());
            const QString name = QDir(root).relativeFilePath(info.filePath());
            // Has to be asked first, because isDir and isFile answer for the target of a link.
            if (info.isSymLink()) {
                entries[name] = "link:" + info.symLinkTarget();
            } else if (info.isDir()) {
                entries[name] = "dir";
            } else if (info.isFile()) {
                // Hex keeps arbitrary bytes intact in a QString and readable in a failure message.
                entries[name] = "file:" + QString::fromLatin1(ReadAll(info.filePath()).toHex());
            } else {
                // A FIFO ends up here and is never opened, since reading one with no writer would
                // block the test.
                entries[name] = "special";
            }
        }
        return entries;
    }
    // Everything outside the publish folder.
    QMap<QString, QString> Outside() const {
        QMap<QString, QString> entries = List(base);
        // Drops what lies below the publish folder but keeps the entry "pub" itself, so replacing
        // that folder with a link would still be noticed.
        entries.removeIf([](const auto& e) { return e.key().startsWith("pub/"); });
        return entries;
    }
};

BOOL Publish(CPagewrightExtension& object, const QString& folder) {
    return object.CopyFiles(ToWide(folder), u"");
}

// Replaces the whole menu with one button of layout 1 and one group that holds a link per URL, in
// the given order. Since m_aButtons is assigned anew, changes to single items must come after this
// call.
void SetLinks(CPagewrightExtension& object, const QStringList& urls) {
    CMenuItem button = MakeButton("B", "1", {int(urls.size())});
    for (qsizetype i = 0; i < urls.size(); ++i) {
        button.m_aItems[0].m_aItems[i].m_strURL = urls[i];
    }
    object.m_aButtons = {button};
    object.MenuChanged();
}

}  // namespace

TEST(HeadScripts, ReferencesFollowTheScriptFolder) {
    CPagewrightExtension object;
    EXPECT_EQ(object.GetHeaderHtml(), ScriptLine("collapse.js") + ScriptLine("dropdown.js"));
    // The entry for js decides, wherever it stands in the list; the css entry has no effect on
    // these references.
    object.m_aPublishFolders = {"css|styles", "js|js"};
    EXPECT_EQ(object.GetHeaderHtml(), ScriptLine("js/collapse.js") + ScriptLine("js/dropdown.js"));
    // The extension is matched without regard to case, and the folder name comes out in lower
    // case. The references must agree with the folder that CopyFiles creates, which
    // ScriptAndStyleSubfoldersAreCreated checks.
    object.m_aPublishFolders = {"JS|Scripts"};
    EXPECT_EQ(object.GetHeaderHtml(),
              ScriptLine("scripts/collapse.js") + ScriptLine("scripts/dropdown.js"));
}

TEST(HeadScripts, DocumentReadyScript) {
    // The script closes the opened menu when an anchor in it is clicked, except for a
    // dropdown-toggle, whose click has to open a panel instead. $ID$ stays unreplaced, and the
    // blank at the end of the if line is part of the expected text.
    const struct {
        int spaces;
        const char* text;
    } lines[] = {
        {3, "$(document).on('click','.$ID$-navbar-collapse.in',function(e)"},
        {3, "{"},
        {6, "if ($(e.target).is('a') && ($(e.target).attr('class') != 'dropdown-toggle')) "},
        {6, "{"},
        {9, "$(this).collapse('hide');"},
        {6, "}"},
        {3, "});"},
    };
    QString expected;
    for (const auto& line : lines) {
        expected += QString(line.spaces, u' ') + line.text + "\r\n";
    }
    CPagewrightExtension object;
    EXPECT_EQ(object.GetDocumentReadyScript(), expected);
}

TEST(HeadScripts, IncludeResourceAddsOnlyMissingNames) {
    const QString jquery = "jquery-1.12.4.min.js";
    const QString font = "fontawesome-webfont.ttf";
    // The cases edit the default menu of four buttons with four groups of four links each. The
    // icon on item [3][3][3] is on the very last link, so a search that ended early would miss it.
    const struct {
        const char* name;
        std::function<void(CMenuItemArray&)> icon;
        QStringList before;
        QStringList after;
    } cases[] = {
        {"no icon", [](CMenuItemArray&) {}, {}, {jquery}},
        {"icon on a link",
         [](CMenuItemArray& b) { b[3].m_aItems[3].m_aItems[3].m_strIcon = "x"; },
         {},
         {jquery, font}},
        {"icon on a group",
         [](CMenuItemArray& b) { b[0].m_aItems[1].m_strIcon = "x"; },
         {},
         {jquery, font}},
        {"icon on a button",
         [](CMenuItemArray& b) { b[2].m_strIcon = "x"; },
         {"a.js"},
         {"a.js", jquery, font}},
        {"already listed",
         [](CMenuItemArray& b) { b[2].m_strIcon = "x"; },
         {font, jquery},
         {font, jquery}},
        {"icon only below the link level",
         [](CMenuItemArray& b) {
             // Icons count on buttons, groups and links. This one is a level deeper, so the font
             // must not be asked for.
             CMenuItem deeper;
             deeper.m_strIcon = "x";
             b[1].m_aItems[2].m_aItems[0].m_aItems = {deeper};
         },
         {},
         {jquery}},
        {"compared with case",
         [](CMenuItemArray&) {},
         {"JQUERY-1.12.4.MIN.JS"},
         {"JQUERY-1.12.4.MIN.JS", jquery}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CPagewrightExtension object;
        c.icon(object.m_aButtons);
        QStringList list = c.before;
        object.IncludeResource(list);
        EXPECT_EQ(list, c.after);
        // The second call must change nothing, which shows that names added by the first are
        // recognised as already listed.
        object.IncludeResource(list);
        EXPECT_EQ(list, c.after);
    }
}

TEST(PublishedFiles, ScriptsGoIntoThePublishFolder) {
    Scratch s;
    CPagewrightExtension object;
    EXPECT_EQ(Publish(object, s.pub), TRUE);
    const QByteArray collapse = ReadAll(kBootstrap + "collapse.js");
    const QByteArray dropdown = ReadAll(kBootstrap + "dropdown.js");
    // These checks guard the reference itself: an unreadable file would give empty bytes, and
    // another Bootstrap version would make the comparison below mean something else.
    ASSERT_TRUE(collapse.startsWith("/* ====="));
    ASSERT_TRUE(collapse.contains("Bootstrap: collapse.js v3.3.6"));
    ASSERT_TRUE(dropdown.contains("Bootstrap: dropdown.js v3.3.6"));
    // The listing is compared as a whole, so any additional file or folder fails the test too.
    EXPECT_EQ(Scratch::List(s.pub), (QMap<QString, QString>{
                                        {"collapse.js", "file:" + collapse.toHex()},
                                        {"dropdown.js", "file:" + dropdown.toHex()},
                                    }));
    // Published again over the existing files: same result.
    WriteBytes(s.pub + "collapse.js", QByteArray(20000, 'x'));
    EXPECT_EQ(Publish(object, s.pub), TRUE);
    EXPECT_EQ(ReadAll(s.pub + "collapse.js"), collapse);
}

TEST(PublishedFiles, ScriptAndStyleSubfoldersAreCreated) {
    Scratch s;
    CPagewrightExtension object;
    // No file goes into the css folder here, yet the listing below expects it to be created, in
    // lower case.
    object.m_aPublishFolders = {"js|js", "css|Styles"};
    const QString folder = s.base + "/Site Root/";  // created, and its case kept
    EXPECT_EQ(Publish(object, folder), TRUE);
    EXPECT_EQ(ReadAll(folder + "js/collapse.js"), ReadAll(kBootstrap + "collapse.js"));
    EXPECT_EQ(ReadAll(folder + "js/dropdown.js"), ReadAll(kBootstrap + "dropdown.js"));
    EXPECT_EQ(Scratch::List(folder).keys(),
              (QStringList{"js", "js/collapse.js", "js/dropdown.js", "styles"}));

    // Below the publish folder everything is lower case.
    object.m_aPublishFolders = {"JS|Scripts"};
    EXPECT_EQ(Publish(object, s.pub), TRUE);
    EXPECT_EQ(Scratch::List(s.pub).keys(),
              (QStringList{"scripts", "scripts/collapse.js", "scripts/dropdown.js"}));
    // The extension is matched without regard to case and the folder name comes back with a
    // closing backslash. An extension without an entry gives an empty string, which stands for the
    // publish folder itself.
    EXPECT_EQ(object.PrepareImagesFolder(ToWide(s.pub), u"y.JS"), "scripts\\");
    EXPECT_EQ(object.PrepareImagesFolder(ToWide(s.pub), u"y.txt"), "");
}

TEST(PublishedFiles, LinkedFilesLandWhereTheirLinksPoint) {
    Scratch s;
    // A Windows-style link: the file name follows the last backslash. Here the
    // whole "C:\Docs\Report.pdf" is one file name inside the source folder.
    WriteBytes(s.src + "C:\\Docs\\Report.pdf", "windows report");
    WriteBytes(s.src + "photo.JPG", "jpeg");
    WriteBytes(s.src + "notes.txt", "notes");
    WriteBytes(s.src + "group.pdf", "group");
    WriteBytes(s.src + "button.pdf", "button");
    CPagewrightExtension object;
    // The jpg entry also has to catch "photo.JPG". The folder name is made lower case, but the
    // file keeps its own spelling in images/photo.JPG.
    object.m_aPublishFolders = {"pdf|files", "jpg|images"};
    const QStringList links{"file://" + s.src + "C:\\Docs\\Report.pdf",
                            "file://" + s.src + "photo.JPG", "file://" + s.src + "notes.txt",
                            "file://" + s.src + "missing.pdf", "http://example.com/x.pdf"};
    SetLinks(object, links);
    // Takes the place of the group marker that MakeGroup set. A group's own file is published as
    // well, ahead of the files of its links.
    object.m_aButtons[0].m_aItems[0].m_strURL = "file://" + s.src + "group.pdf";
    // A button's URL field holds its layout text, so even a file address there must not be copied.
    // That is why button.pdf occurs neither in the report nor in the listing.
    object.m_aButtons[0].m_strURL = "file://" + s.src + "button.pdf";
    // The missing file fails the publish; the others are copied all the same.
    EXPECT_EQ(Publish(object, s.pub), FALSE);
    // Fields are separated by tabs: a copied line gives source and destination, a failed line
    // destination and reason. The http link and the two scripts have no line at all.
    EXPECT_EQ(object.CopyFilesReport().split(u'\n'),
              (QStringList{"copied\t" + s.src + "group.pdf\tfiles/group.pdf",
                           "copied\t" + s.src + "C:\\Docs\\Report.pdf\tfiles/Report.pdf",
                           "copied\t" + s.src + "photo.JPG\timages/photo.JPG",
                           "copied\t" + s.src + "notes.txt\tnotes.txt",
                           "failed\tfiles/missing.pdf\tcannot copy " + s.src +
                               "missing.pdf: no such file"}));
    EXPECT_EQ(Scratch::List(s.pub),
              (QMap<QString, QString>{
                  {"collapse.js", "file:" + ReadAll(kBootstrap + "collapse.js").toHex()},
                  {"dropdown.js", "file:" + ReadAll(kBootstrap + "dropdown.js").toHex()},
                  {"files", "dir"},
                  {"files/Report.pdf", "file:" + QByteArray("windows report").toHex()},
                  {"files/group.pdf", "file:" + QByteArray("group").toHex()},
                  {"images", "dir"},
                  {"images/photo.JPG", "file:" + QByteArray("jpeg").toHex()},
                  {"notes.txt", "file:" + QByteArray("notes").toHex()},
              }));
    // The markup points at the copies.
    const QStringList published{"./files/Report.pdf", "./images/photo.JPG", "./notes.txt"};
    // Goes through the first three links, whose order the list of published addresses follows. It
    // ties the two halves together: GetRealURL must name the very place where CopyFiles put the
    // file.
    for (qsizetype i = 0; i < published.size(); ++i) {
        EXPECT_EQ(object.GetRealURL(ToWide(links[i])), published[i]);
    }
}

// Buttons and whatever lies below links are not published as files.
TEST(PublishedFiles, OnlyGroupsAndLinksAreCopied) {
    Scratch s;
    WriteBytes(s.src + "link.pdf", "link");
    WriteBytes(s.src + "deeper.pdf", "deeper");
    WriteBytes(s.src + "deepest.pdf", "deepest");
    CPagewrightExtension object;
    SetLinks(object, {"file://" + s.src + "link.pdf"});
    CMenuItem deepest;
    deepest.m_strURL = "file://" + s.src + "deepest.pdf";
    CMenuItem deeper;
    deeper.m_strURL = "file://" + s.src + "deeper.pdf";
    deeper.m_aItems = {deepest};
    // Hangs the two extra levels below the only link of the only group. They exist on disk, so
    // their absence from the listing is down to the depth alone.
    object.m_aButtons[0].m_aItems[0].m_aItems[0].m_aItems = {deeper};
    object.MenuChanged();
    EXPECT_EQ(Publish(object, s.pub), TRUE);
    EXPECT_EQ(Scratch::List(s.pub).keys(), (QStringList{"collapse.js", "dropdown.js", "link.pdf"}));
}

TEST(PublishedFiles, MissingLinkedFileLeavesNoTrace) {
    Scratch s;
    CPagewrightExtension object;
    SetLinks(object, {"file://" + s.src + "missing.pdf", "file://C:\\Docs\\Report.pdf"});
    EXPECT_EQ(Publish(object, s.pub), FALSE);
    // A source that can't be read must not leave an empty file under its name.
    EXPECT_EQ(Scratch::List(s.pub).keys(), (QStringList{"collapse.js", "dropdown.js"}));
    EXPECT_EQ(object.CopyFilesReport(),
              "failed\tmissing.pdf\tcannot copy " + s.src +
                  "missing.pdf: no such file\n"
                  "failed\tReport.pdf\tcannot copy C:\\Docs\\Report.pdf: no such file");
    // No folder: nothing is written anywhere, the current directory included.
    const QString previous = QDir::currentPath();
    // The current directory belongs to the whole process and is put back at the end. The checks in
    // between are therefore EXPECTs: an ASSERT would leave the test before that line is reached.
    ASSERT_TRUE(QDir().mkpath(s.base + "/cwd") && QDir::setCurrent(s.base + "/cwd"));
    EXPECT_EQ(Publish(object, ""), FALSE);
    // A null folder has to be handled like an empty one.
    EXPECT_EQ(object.CopyFiles(nullptr, nullptr), FALSE);
    // The report covers the latest call alone; the two failures of the first publish are gone from
    // it.
    EXPECT_EQ(object.CopyFilesReport(), "failed\t\tno publish folder was given");
    EXPECT_TRUE(Scratch::List(s.base + "/cwd").isEmpty());
    QDir::setCurrent(previous);
}

TEST(SafePublishFolder, RelativeLocations) {
    const struct {
        const char* relative;
        // An empty list is a valid answer and means the publish folder itself, whereas nullopt
        // means that the location is refused.
        std::optional<QStringList> components;
    } cases[] = {
        {"", QStringList{}},
        {"js", QStringList{"js"}},
        {"a/b\\c", QStringList{"a", "b", "c"}},
        {"./a//b/", QStringList{"a", "b"}},
        {"a..b", QStringList{"a..b"}},
        {"..", std::nullopt},
        {"a/../b", std::nullopt},
        {"a\\..", std::nullopt},
        {"/etc", std::nullopt},
        {"\\etc", std::nullopt},
        {"c:\\x", std::nullopt},
        {"c:", std::nullopt},
    };
    // Both kinds of slash separate components, and empty ones and "." are dropped, so "./a//b/"
    // gives a and b. A ".." is refused wherever it stands, even in "a/../b", which would end
    // inside the folder, but "a..b" is an ordinary name. A leading slash or a drive letter is
    // refused as well.
    for (const auto& c : cases) {
        EXPECT_EQ(SplitBelowFolder(c.relative), c.components) << c.relative;
    }
    // System calls end a path at the null character, so this name would be checked as a whole but
    // opened as "a".
    EXPECT_FALSE(SplitBelowFolder(QString("a") + QChar(0) + "b").has_value());
    // Three dots are an ordinary file name; only one or two dots have a special meaning.
    for (const char* name : {"a.pdf", "...", ".hidden", "a b"}) {
        EXPECT_TRUE(IsPlainFileName(name)) << name;
    }
    for (const char* name : {"", ".", "..", "a/b", "a\\b", "/"}) {
        EXPECT_FALSE(IsPlainFileName(name)) << name;
    }
}

// Hostile publish-folder entries, link names and planted links: nothing
// outside the publish folder changes, and what is published stays inside.
TEST(SafePublishFolder, NeverWritesOutsideThePublishFolder) {
    struct Case {
        const char* name;
        std::function<void(Scratch&, CPagewrightExtension&)> setup;
        std::function<void(Scratch&)> check;
        BOOL answer = FALSE;  // what CopyFiles answers: FALSE when a file was refused
    };
    // The same bytes that Scratch writes to Report.pdf in the source folder.
    const QByteArray report = "report bytes";
    const std::vector<Case> cases = {
        {"subfolder climbing out",
         [](Scratch& s, CPagewrightExtension& o) {
             // The three entries cover linked files, scripts and the folder made for css. All of
             // them climb out, so the publish folder has to stay empty.
             o.m_aPublishFolders = {"pdf|../outside", "js|../outside", "css|../made"};
             SetLinks(o, {"file://" + s.src + "Report.pdf"});
         },
         [](Scratch& s) {
             EXPECT_TRUE(Scratch::List(s.pub).isEmpty());
             EXPECT_FALSE(QFileInfo::exists(s.base + "/made"));
         }},
        {"subfolder climbing out through backslashes",
         [](Scratch& s, CPagewrightExtension& o) {
             // With backslashes read as separators this is a, .., .., outside, which climbs one
             // level above the publish folder. The scripts have no entry here and are still
             // written.
             o.m_aPublishFolders = {"pdf|a\\..\\..\\outside"};
             SetLinks(o, {"file://" + s.src + "Report.pdf"});
         },
         [](Scratch& s) {
             EXPECT_EQ(Scratch::List(s.pub).keys(), (QStringList{"collapse.js", "dropdown.js"}));
         }},
        {"absolute subfolders",
         [](Scratch& s, CPagewrightExtension& o) {
             // Folder names are made lower case, which can change an absolute path, so one entry
             // gives the outside path as it is and another gives it in lower case already.
             o.m_aPublishFolders = {"pdf|" + s.outside, "js|" + s.outside.toLower(), "css|\\tmp",
                                    "jpg|c:\\x"};
             WriteBytes(s.src + "p.jpg", "jpg");
             SetLinks(o, {"file://" + s.src + "Report.pdf", "file://" + s.src + "p.jpg"});
         },
         [](Scratch& s) { EXPECT_TRUE(Scratch::List(s.pub).isEmpty()); }},
        {"subfolder is a link to outside",
         [](Scratch& s, CPagewrightExtension& o) {
             // The name "files" looks harmless as text, so the refusal has to come from looking at
             // the entry on disk. Scripts and linked file both map to it, hence nothing but the
             // link itself remains.
             QFile::link(s.outside, s.pub + "files");
             o.m_aPublishFolders = {"pdf|files", "js|files"};
             SetLinks(o, {"file://" + s.src + "Report.pdf"});
         },
         [](Scratch& s) {
             EXPECT_EQ(Scratch::List(s.pub).keys(), QStringList{"files"});
             EXPECT_TRUE(QFileInfo(s.pub + "files").isSymLink());
         }},
        {"deeper subfolder is a link to outside",
         [](Scratch& s, CPagewrightExtension& o) {
             QDir().mkpath(s.pub + "docs");
             // The first component is a real folder and the second one is the link, so checking
             // just the first step of the path would not be enough. The comparison of the outside
             // tree in the loop does the checking for this case.
             QFile::link(s.outside, s.pub + "docs/pdf");
             o.m_aPublishFolders = {"pdf|docs/pdf"};
             SetLinks(o, {"file://" + s.src + "Report.pdf"});
         },
         [](Scratch&) {}},
        {"script names planted as links to outside",
         [](Scratch& s, CPagewrightExtension&) {
             QFile::link(s.outside + "victim.txt", s.pub + "collapse.js");
             // This link has no target. Opening it to create a file would make absent.js in the
             // outside folder.
             QFile::link(s.outside + "absent.js", s.pub + "dropdown.js");
         },
         [](Scratch& s) {
             // The planted link is refused and left in place, not replaced by the script.
             EXPECT_TRUE(QFileInfo(s.pub + "collapse.js").isSymLink());
             EXPECT_FALSE(QFileInfo::exists(s.outside + "absent.js"));
         }},
        {"script name hard-linked to a file outside",
         [](Scratch& s, CPagewrightExtension&) {
             // Both names now share one file, so writing into it in place would change victim.txt
             // too. Nothing is refused here: the answer is TRUE because the name can be given a
             // new file.
             ASSERT_EQ(::link(QFile::encodeName(s.outside + "victim.txt").constData(),
                              QFile::encodeName(s.pub + "dropdown.js").constData()),
                       0);
         },
         [](Scratch& s) {
             EXPECT_EQ(ReadAll(s.pub + "collapse.js"), ReadAll(kBootstrap + "collapse.js"));
         },
         TRUE},
        {"linked file name planted as a link to outside",
         [](Scratch& s, CPagewrightExtension& o) {
             QFile::link(s.outside + "victim.txt", s.pub + "Report.pdf");
             SetLinks(o, {"file://" + s.src + "Report.pdf"});
         },
         [](Scratch& s) { EXPECT_TRUE(QFileInfo(s.pub + "Report.pdf").isSymLink()); }},
        {"link names that are no file names",
         [](Scratch& s, CPagewrightExtension& o) {
             // Regular files whose last backslash leaves "..", "." or nothing.
             WriteBytes(s.src + "a\\..", "dots");
             // The name after the last backslash would be "." here, ".." in the file above and
             // empty in the one below. The sources can be read, so it is the destination name that
             // has to be refused.
             WriteBytes(s.src + "b\\.", "dot");
             WriteBytes(s.src + "c\\", "empty");
             SetLinks(o, {"file://" + s.src + "a\\..", "file://" + s.src + "b\\.",
                          "file://" + s.src + "c\\"});
         },
         [](Scratch& s) {
             EXPECT_EQ(Scratch::List(s.pub).keys(), (QStringList{"collapse.js", "dropdown.js"}));
         }},
        {"sources that are no regular files",
         [](Scratch& s, CPagewrightExtension& o) {
             QDir().mkpath(s.src + "folder.pdf");
             // A plain open of a FIFO for reading waits until someone writes to it, so a copy that
             // did not allow for this would hang the test.
             ASSERT_EQ(::mkfifo(QFile::encodeName(s.src + "pipe.pdf").constData(), 0600), 0);
             SetLinks(o, {"file://" + s.src + "folder.pdf", "file://" + s.src + "pipe.pdf",
                          "file://" + s.src});
         },
         [](Scratch& s) {
             EXPECT_EQ(Scratch::List(s.pub).keys(), (QStringList{"collapse.js", "dropdown.js"}));
         }},
        {"nested subfolders stay inside",
         [](Scratch& s, CPagewrightExtension& o) {
             // These come down to docs/pdf and lib/js. They show that the checks refuse locations
             // that leave the folder, not unusual spelling.
             o.m_aPublishFolders = {"pdf|./docs//pdf/", "js|lib\\js"};
             SetLinks(o, {"file://" + s.src + "Report.pdf"});
         },
         [report](Scratch& s) {
             EXPECT_EQ(ReadAll(s.pub + "docs/pdf/Report.pdf"), report);
             EXPECT_EQ(ReadAll(s.pub + "lib/js/dropdown.js"), ReadAll(kBootstrap + "dropdown.js"));
         },
         TRUE},
        {"linked file already in its published place",
         [report](Scratch& s, CPagewrightExtension& o) {
             // Source and destination are the same file. Emptying the destination before reading
             // the source would lose the content.
             WriteBytes(s.pub + "Report.pdf", report);
             SetLinks(o, {"file://" + s.pub + "Report.pdf"});
         },
         [report](Scratch& s) { EXPECT_EQ(ReadAll(s.pub + "Report.pdf"), report); }, TRUE},
        {"linked file reached through a link is copied",
         [](Scratch& s, CPagewrightExtension& o) {
             // Links are refused on the publishing side but followed for a source, and the result
             // must be a regular file with the target's bytes.
             QFile::link(s.src + "Report.pdf", s.src + "alias.pdf");
             SetLinks(o, {"file://" + s.src + "alias.pdf"});
         },
         [report](Scratch& s) {
             EXPECT_FALSE(QFileInfo(s.pub + "alias.pdf").isSymLink());
             EXPECT_EQ(ReadAll(s.pub + "alias.pdf"), report);
         },
         TRUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new tree per case keeps planted links from reaching the next one.
        Scratch s;
        ASSERT_TRUE(s.dir.isValid());
        CPagewrightExtension object;
        c.setup(s, object);
        // Taken after the setup, because some setups add files to the source folder that must not
        // count as changes.
        const auto outside = s.Outside();
        EXPECT_EQ(Publish(object, s.pub), c.answer);
        EXPECT_EQ(s.Outside(), outside);
        EXPECT_EQ(ReadAll(s.outside + "victim.txt"), "secret");
        c.check(s);
    }
}

namespace {

bool HardLink(const QString& existing, const QString& name) {
    return ::link(QFile::encodeName(existing).constData(), QFile::encodeName(name).constData()) ==
           0;
}

// Looks at the name itself without following a link. An existing file has at least one link, so 0
// can stand for a failed lookup.
nlink_t LinkCount(const QString& path) {
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_nlink : 0;
}

}  // namespace

// A publish folder made as a hard-linked snapshot of another: each published
// name gets its new content, and the snapshot's files keep their old bytes.
TEST(PublishedFiles, HardLinkedDestinationsArePublishedWithoutTouchingTheOtherLink) {
    const struct {
        const char* name;
        QStringList folders;
        // Either empty or ending in a slash, so that it can be put directly before a file name.
        QString scripts;  // below the publish folder
        QString files;
    } cases[] = {
        {"publish folder itself", {}, "", ""},
        {"mapped subfolders", {"js|lib", "pdf|files"}, "lib/", "files/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scratch s;
        ASSERT_TRUE(s.dir.isValid());
        const QString snapshot = s.base + "/snapshot/";
        QDir().mkpath(snapshot);
        QDir().mkpath(s.pub + c.scripts);
        QDir().mkpath(s.pub + c.files);
        const QStringList published{c.scripts + "collapse.js", c.scripts + "dropdown.js",
                                    c.files + "Report.pdf"};
        for (const QString& name : published) {
            const QString old = snapshot + QFileInfo(name).fileName();
            // The text contains the name, for example "stale lib/collapse.js", so mixed-up files
            // would be noticed as well.
            ASSERT_TRUE(WriteBytes(old, "stale " + name.toUtf8()));
            ASSERT_TRUE(HardLink(old, s.pub + name)) << name.toStdString();
        }
        CPagewrightExtension object;
        object.m_aPublishFolders = c.folders;
        SetLinks(object, {"file://" + s.src + "Report.pdf"});
        EXPECT_EQ(Publish(object, s.pub), TRUE);

        EXPECT_EQ(ReadAll(s.pub + published[0]), ReadAll(kBootstrap + "collapse.js"));
        EXPECT_EQ(ReadAll(s.pub + published[1]), ReadAll(kBootstrap + "dropdown.js"));
        EXPECT_EQ(ReadAll(s.pub + published[2]), "report bytes");
        for (const QString& name : published) {
            SCOPED_TRACE(name.toStdString());
            EXPECT_EQ(ReadAll(snapshot + QFileInfo(name).fileName()), "stale " + name.toUtf8());
            // Each pair began as one file with two links. A count of 1 on either side shows that
            // the published name got a file of its own instead of being written in place.
            EXPECT_EQ(LinkCount(s.pub + name), 1u);
            EXPECT_EQ(LinkCount(snapshot + QFileInfo(name).fileName()), 1u);
        }
        // Nothing but the published files: no temporary file is left over.
        QStringList expected = published;
        // The listing shows folders as entries without a slash, so "lib/" is expected as "lib".
        // The contains check avoids naming a folder twice should scripts and files share one.
        for (const QString& folder : {c.scripts, c.files}) {
            if (!folder.isEmpty() && !expected.contains(folder.chopped(1))) {
                expected.append(folder.chopped(1));
            }
        }
        expected.sort();
        EXPECT_EQ(Scratch::List(s.pub).keys(), expected);
    }
}

// A write that fails half-way leaves the destination with its old content and
// no partial or temporary file beside it.
TEST(SafePublishFolder, FailedWritesKeepTheOldFileAndLeaveNothingBehind) {
    Scratch s;
    ASSERT_TRUE(s.dir.isValid());
    // Sixteen times the limit of 4096 set below, so the failure comes after part of the data could
    // have been written.
    const QByteArray big(64 * 1024, 'x');
    ASSERT_TRUE(WriteBytes(s.src + "Big.pdf", big));
    ASSERT_TRUE(WriteBytes(s.pub + "script.js", "old script"));
    ASSERT_TRUE(WriteBytes(s.pub + "Big.pdf", "old copy"));
    CSafePublishFolder folder(s.pub);
    ASSERT_TRUE(folder.IsOpen());
    // The starting values are the opposite of what is expected, so a check can't pass just because
    // a call was skipped.
    bool wrote = true;
    bool copied = true;
    bool limited = false;
    QString writeError;
    {
        // The limit ends with this block. Results are stored inside and checked after it, so the
        // checks themselves run without the limit.
        const FileSizeLimit limit(4096);
        limited = limit.IsSet();
        wrote = folder.WriteFile("", "script.js", big);
        // Saved at once, since ErrorString speaks of the latest operation and CopyFile comes next.
        writeError = folder.ErrorString();
        copied = folder.CopyFile(s.src + "Big.pdf", "", "Big.pdf");
    }
    // The system's own words for why, as the host prints them.
    EXPECT_EQ(writeError, QString::fromLocal8Bit(std::strerror(EFBIG)));
    EXPECT_EQ(folder.ErrorString(), QString::fromLocal8Bit(std::strerror(EFBIG)));
    ASSERT_TRUE(limited);
    EXPECT_FALSE(wrote);
    EXPECT_FALSE(copied);
    EXPECT_EQ(ReadAll(s.pub + "script.js"), "old script");
    EXPECT_EQ(ReadAll(s.pub + "Big.pdf"), "old copy");
    EXPECT_EQ(Scratch::List(s.pub).keys(), (QStringList{"Big.pdf", "script.js"}));
    // Without the limit both go through.
    EXPECT_TRUE(folder.WriteFile("", "script.js", big));
    EXPECT_TRUE(folder.CopyFile(s.src + "Big.pdf", "", "Big.pdf"));
    EXPECT_EQ(ReadAll(s.pub + "script.js"), big);
    EXPECT_EQ(ReadAll(s.pub + "Big.pdf"), big);
    EXPECT_EQ(Scratch::List(s.pub).keys(), (QStringList{"Big.pdf", "script.js"}));
}

namespace {

// The two values tell the ways of writing apart: a new file under the old name changes the inode,
// while rewriting in place changes the time.
struct CFileState {
    ino_t inode = 0;
    time_t modified = 0;
};

CFileState StateOf(const QString& path) {
    struct stat info {};
    // EXPECT rather than ASSERT, because a function that returns a value can't use the fatal form.
    // After a failure the zeroed fields are returned.
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &info), 0) << path.toStdString();
    return {info.st_ino, info.st_mtime};
}

void SetOldTime(const QString& path) {
    // The first entry is the access time, the second the modification time. Both are a fixed
    // second long past, so a rewrite would be seen even if it fell in the same second as the
    // setup.
    const struct timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

}  // namespace

// A file that already holds the bytes is left alone, inode and time; any
// other difference, even of the same size, replaces it.
TEST(SafePublishFolder, LeavesAFileThatHoldsItsBytesAlready) {
    Scratch s;
    ASSERT_TRUE(s.dir.isValid());
    ASSERT_TRUE(WriteBytes(s.pub + "same.js", "same"));
    ASSERT_TRUE(WriteBytes(s.pub + "other.js", "abcd"));
    ASSERT_TRUE(WriteBytes(s.pub + "Report.pdf", "report bytes"));
    ASSERT_TRUE(WriteBytes(s.src + "Other.pdf", "other bytes!"));
    // Both texts are 12 bytes long, just as "abcd" and "abce" below have the same size, so
    // comparing sizes alone would wrongly report the files as unchanged.
    ASSERT_TRUE(WriteBytes(s.pub + "Other.pdf", "older bytes!"));
    for (const char* name : {"same.js", "other.js", "Report.pdf", "Other.pdf"}) {
        SetOldTime(s.pub + name);
    }
    // The states are read after the times were set back, or the comparison of times at the end
    // would fail.
    const CFileState same = StateOf(s.pub + "same.js");
    const CFileState other = StateOf(s.pub + "other.js");
    const CFileState report = StateOf(s.pub + "Report.pdf");
    const CFileState older = StateOf(s.pub + "Other.pdf");
    CSafePublishFolder folder(s.pub);

    ASSERT_TRUE(folder.WriteFile("", "same.js", "same"));
    // Tells about the latest call, so it has to be asked right after each one.
    EXPECT_TRUE(folder.LastWasUnchanged());
    ASSERT_TRUE(folder.WriteFile("", "other.js", "abce"));
    EXPECT_FALSE(folder.LastWasUnchanged());
    ASSERT_TRUE(folder.CopyFile(s.src + "Report.pdf", "", "Report.pdf"));
    EXPECT_TRUE(folder.LastWasUnchanged());
    ASSERT_TRUE(folder.CopyFile(s.src + "Other.pdf", "", "Other.pdf"));
    EXPECT_FALSE(folder.LastWasUnchanged());

    EXPECT_EQ(StateOf(s.pub + "same.js").inode, same.inode);
    EXPECT_EQ(StateOf(s.pub + "same.js").modified, same.modified);
    EXPECT_EQ(StateOf(s.pub + "Report.pdf").inode, report.inode);
    EXPECT_EQ(StateOf(s.pub + "Report.pdf").modified, report.modified);
    // A different inode shows replacement by a new file. This fits one that is made while the old
    // still exists and then takes its name, as the old number can't be reused before that.
    EXPECT_NE(StateOf(s.pub + "other.js").inode, other.inode);
    EXPECT_NE(StateOf(s.pub + "Other.pdf").inode, older.inode);
    EXPECT_EQ(ReadAll(s.pub + "other.js"), "abce");
    EXPECT_EQ(ReadAll(s.pub + "Other.pdf"), "other bytes!");
}

// What is in the way is read without following a link, and only a regular
// file is ever removed.
TEST(SafePublishFolder, ReadsAndRemovesOnlyRegularFilesOfItsOwn) {
    Scratch s;
    ASSERT_TRUE(s.dir.isValid());
    ASSERT_TRUE(QDir().mkpath(s.pub + "sub/folder"));
    ASSERT_TRUE(WriteBytes(s.pub + "sub/page.html", "page"));
    ASSERT_TRUE(QFile::link(s.outside + "victim.txt", s.pub + "link.html"));
    ASSERT_TRUE(QFile::link(s.outside, s.pub + "out"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(s.pub + "fifo").constData(), 0600), 0);
    CSafePublishFolder folder(s.pub);
    using EKind = CSafePublishFolder::CExisting::EKind;

    const CSafePublishFolder::CExisting page = folder.ReadFile("sub", "page.html");
    EXPECT_EQ(page.kind, EKind::kFile);
    EXPECT_EQ(page.bytes, "page");
    EXPECT_EQ(page.inode, quint64(StateOf(s.pub + "sub/page.html").inode));
    // An entry that exists but isn't a regular file gives kOther; a FIFO must give it without
    // blocking. kNone stands for nothing there, and also for a folder on the way that is missing
    // or a link. So out/victim.txt counts as absent, although the link leads to a real file.
    for (const auto& [relative, name, kind] :
         {std::tuple{"", "link.html", EKind::kOther}, std::tuple{"sub", "folder", EKind::kOther},
          std::tuple{"", "fifo", EKind::kOther}, std::tuple{"", "absent.html", EKind::kNone},
          std::tuple{"out", "victim.txt", EKind::kNone},
          std::tuple{"missing", "page.html", EKind::kNone}}) {
        SCOPED_TRACE(std::string(relative) + "/" + name);
        const CSafePublishFolder::CExisting existing = folder.ReadFile(relative, name);
        EXPECT_EQ(existing.kind, kind);
        // Bytes come with kFile alone, so the content of a link's target is never handed out.
        EXPECT_TRUE(existing.bytes.isEmpty());
    }

    EXPECT_FALSE(folder.RemoveFile("", "link.html"));
    EXPECT_EQ(folder.ErrorString(), "refused: a symbolic link is in the way");
    // The file would be an ordinary one to remove; it is the linked folder on the way that makes
    // the call fail.
    EXPECT_FALSE(folder.RemoveFile("out", "victim.txt"));
    EXPECT_FALSE(folder.RemoveFile("sub", "folder"));
    EXPECT_FALSE(folder.RemoveFile("", "fifo"));
    // The one entry of these five that is a regular file reached through real folders.
    EXPECT_TRUE(folder.RemoveFile("sub", "page.html"));
    EXPECT_FALSE(QFileInfo::exists(s.pub + "sub/page.html"));
    EXPECT_EQ(ReadAll(s.outside + "victim.txt"), "secret");
    EXPECT_TRUE(QFileInfo(s.pub + "link.html").isSymLink());
}
