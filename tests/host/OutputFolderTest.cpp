// Publishing into a folder that already holds files, through the real
// program: what is the designer's is never replaced unasked, what did not
// change is not rewritten, and the folder's record says what the program
// wrote. Every row checks the exit status, both outputs line for line, the
// checksum of every file in the folder afterwards and which files were
// rewritten (all times are set back before the run).

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QTemporaryDir>
#include <functional>

#include "tests/robustness/HostRunner.h"

namespace {

// The nested url breads/rye.html makes a publish create a subfolder, so the place handling, the
// record and the listing are all exercised below the top level too.
constexpr const char* kThreePages =
    "<site><page name=\"Home\" url=\"index.html\"/><page name=\"About\" url=\"about.html\"/>"
    "<page name=\"Rye\" url=\"breads/rye.html\"/></site>";
// The same site with a fourth page, published before the page was dropped.
constexpr const char* kFourPages =
    "<site><page name=\"Home\" url=\"index.html\"/><page name=\"About\" url=\"about.html\"/>"
    "<page name=\"Rye\" url=\"breads/rye.html\"/><page name=\"Old\" url=\"old.html\"/></site>";
// The leading dot makes this a hidden file on Unix, which is why the folder listing has to ask for
// hidden files to see it.
constexpr const char* kRecord = ".pagewright-published";
// A time no run of the program writes: a file that keeps it was left alone.
constexpr time_t kOldTime = 1000000000;

QByteArray Sha256(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// A file that cannot be opened reads as empty bytes, so callers cannot tell a missing file from an
// empty one. The parameterized test relies on this: empty bytes for the record mean there was none
// before the run.
QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Returns void because ASSERT_TRUE can only be used in a void function; on failure it leaves this
// helper, not the test that called it.
void WriteBytes(const QString& path, const QByteArray& bytes) {
    // Creates the missing parent folders first, so a row can write out/breads/rye.html into an
    // empty folder.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
}

// Every file below `root` (hidden ones too, links not followed), by place.
QStringList Places(const QString& root) {
    QStringList places;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        places.append(QDir(root).relativeFilePath(it.next()));
    }
    // The iterator promises no order, so the list is sorted to make it comparable with an expected
    // list.
    places.sort();
    return places;
}

// Keys are places relative to the root, so a folder in one temporary directory can be compared
// with hashes worked out from another.
QMap<QString, QByteArray> Checksums(const QString& root) {
    QMap<QString, QByteArray> sums;
    for (const QString& place : Places(root)) {
        sums.insert(place, Sha256(ReadBytes(root + u'/' + place)));
    }
    return sums;
}

// The record as the README documents it, built here from the file hashes.
QByteArray RecordText(const QMap<QString, QByteArray>& hashes) {
    // QMap iterates in key order, so the lines come out sorted by place whatever order the entries
    // were inserted in. For the three-page site that is this header and seven lines, about.html
    // first, each a hash, two spaces and the place.
    QByteArray text = "# pagewright-published 1\n";
    for (auto it = hashes.cbegin(); it != hashes.cend(); ++it) {
        text += it.value() + "  " + it.key().toUtf8() + '\n';
    }
    return text;
}

// Where a file's expected bytes come from.
struct CBytes {
    // With the default origin, a value-initialized CBytes means "as the three-page reference
    // publish wrote it"; the text member counts only for kText.
    enum class EOrigin { kThreePages, kFourPages, kText } origin = EOrigin::kThreePages;
    QByteArray text;
};
const CBytes kPublished{};
const CBytes kPublishedWithOld{CBytes::EOrigin::kFourPages, {}};
CBytes Text(const QByteArray& text) {
    return {CBytes::EOrigin::kText, text};
}

// Holds two site files and a reference publish of each, ref3 and ref4. Expected page contents are
// read from these instead of being spelled out, so the rows test what happens to files in a
// folder, not what the pages contain.
class CFolders {
public:
    CFolders() {
        WriteBytes(Path("three.xml"), kThreePages);
        WriteBytes(Path("four.xml"), kFourPages);
        // The site files must be on disk before these runs, and both go through the same Publish
        // as the rows. A reference made with other options could differ in its bytes from what the
        // rows publish.
        Publish("three.xml", Path("ref3"));
        Publish("four.xml", Path("ref4"));
    }

    QString Path(const QString& name) const { return m_dir.filePath(name); }

    // The three-page site (or another site file) published into `out`, its
    // style sheet inside the pages so that the rows count pages and scripts.
    CHostRun Publish(const QString& site, const QString& out, const QStringList& options = {}) {
        // The site name is resolved inside this object's own directory, while the output folder is
        // taken as given, so a row can publish into its own scratch folder. The row's options go
        // last on the command line.
        return RunHost(QStringList{"publish", "--site", Path(site), "-o", out, "--inline-css"} +
                       options);
    }

    // The place is looked up under the reference folder named by the origin: old.html with
    // kFourPages is read from ref4/old.html. For kText the place is ignored and the literal bytes
    // are returned.
    QByteArray Bytes(const QString& place, const CBytes& bytes) const {
        switch (bytes.origin) {
            case CBytes::EOrigin::kThreePages:
                return ReadBytes(Path("ref3/") + place);
            case CBytes::EOrigin::kFourPages:
                return ReadBytes(Path("ref4/") + place);
            case CBytes::EOrigin::kText:
                break;
        }
        return bytes.text;
    }

private:
    QTemporaryDir m_dir;
};

// The seven files a publish of the three-page site writes.
const QStringList kSiteFiles{"about.html",        "breads/rye.html", "collapse.js",
                             "dropdown.js",       "index.html",      "jquery-1.12.4.min.js",
                             "navbar-keyboard.js"};

// Starts from the seven files of the three-page site and lays the changes over them. A change for
// about.html replaces that entry and leaves seven, while one for old.html adds an eighth.
QMap<QString, CBytes> Published(const QMap<QString, CBytes>& changes = {}) {
    QMap<QString, CBytes> files;
    for (const QString& place : kSiteFiles) {
        files.insert(place, kPublished);
    }
    for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
        files.insert(it.key(), it.value());
    }
    return files;
}

// Rows are filled in by position, so the order of these members is part of the table's format:
// moving one means changing each row. A row that leaves out the last member expects a record in
// the folder.
struct CFolderRow {
    const char* name;
    // Makes the folder `out` before the run.
    std::function<void(CFolders&, const QString& out)> setup;
    QStringList options;  // after "publish --site three.xml -o OUT"
    int status;
    QStringList out;  // every line, "$OUT" for the folder
    QStringList err;
    // Every file but the record afterwards, and what the record holds (no
    // record at all when `record` is empty and `noRecord` is set).
    QMap<QString, CBytes> files;
    // The record is listed apart from the files because the two can disagree: after a hand edit
    // the folder holds the edited page while the record still holds the hash of the published one.
    QMap<QString, CBytes> record;
    QStringList rewritten;  // the files whose time changed
    bool noRecord = false;
};

// GoogleTest finds this overload by the type's namespace and uses it to show the row's name
// instead of dumping the bytes of the struct.
void PrintTo(const CFolderRow& row, std::ostream* os) {
    *os << row.name;
}

const QByteArray kMine = "<html><body><p>mine</p></body></html>\n";
const QByteArray kMyRye = "<html><body><p>my rye</p></body></html>\n";
const QByteArray kEdited = "<html><body><p>edited by hand</p></body></html>\n";

// Pages are listed in the order of the site file, not sorted, and scripts are not named; they
// appear only in the counts of the summary.
QStringList PageLines(const QString& summary) {
    return {"$OUT/index.html", "$OUT/about.html", "$OUT/breads/rye.html", "$OUT: " + summary};
}

// Runs a plain publish that must succeed, leaving both the files and their record in the folder.
// Passing four.xml leaves old.html behind for a later three-page run to deal with.
void PublishedBefore(CFolders& f, const QString& out, const char* site = "three.xml") {
    const CHostRun first = f.Publish(site, out);
    ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
}

const QList<CFolderRow>& FolderRows() {
    // The %1 in these messages is filled in by arg() in the rows, whereas $OUT stays until the
    // test knows the scratch folder's path.
    const QString nothingWritten =
        "pagewright: nothing was written: %1 file(s) in the way "
        "(--site FILE --pages SRC puts the bar into pages of your own; "
        "--overwrite replaces them)";
    const QString changed =
        "pagewright: error: $OUT/%1: changed since pagewright wrote it; "
        "not replaced";
    const QString notOurs = "pagewright: error: $OUT/%1: not written by pagewright; not replaced";
    // Built once on the first call and kept for the whole run, so returning a reference is valid.
    static const QList<CFolderRow> rows = {
        {"AnEmptyFolder",
         [](CFolders&, const QString&) {},
         {},
         0,
         PageLines("7 file(s) written, 0 unchanged"),
         {},
         Published(),
         Published(),
         kSiteFiles + QStringList{kRecord}},
        {"HandWrittenPagesAtSiteUrls",
         [](CFolders&, const QString& out) {
             WriteBytes(out + "/index.html", kMine);
             WriteBytes(out + "/breads/rye.html", kMyRye);
             // Three files are in the folder but only two are in the way, so the count is 2 and
             // contact.html gets no error. The run is all or nothing: about.html is free to be
             // written, yet the expected files do not contain it.
             WriteBytes(out + "/contact.html", kMine);  // not a page of the site
         },
         {},
         1,
         {},
         {notOurs.arg("index.html"), notOurs.arg("breads/rye.html"), nothingWritten.arg(2)},
         {{"index.html", Text(kMine)},
          {"breads/rye.html", Text(kMyRye)},
          {"contact.html", Text(kMine)}},
         {},
         {},
         true},
        {"HandWrittenPagesWithOverwrite",
         [](CFolders&, const QString& out) {
             // The replaced pages count as written like the new ones, so the summary says 7 and no
             // error is printed.
             WriteBytes(out + "/index.html", kMine);
             WriteBytes(out + "/breads/rye.html", kMyRye);
         },
         {"--overwrite"},
         0,
         PageLines("7 file(s) written, 0 unchanged"),
         {},
         Published(),
         Published(),
         kSiteFiles + QStringList{kRecord}},
        {"APageChangedByHandAfterAPublish",
         [](CFolders& f, const QString& out) {
             PublishedBefore(f, out);
             // The page now differs from its hash in the record, which is what gives "changed
             // since" instead of "not written by". The record is expected to keep the hash of the
             // published page, not that of the edit.
             WriteBytes(out + "/about.html", kEdited);
         },
         {},
         1,
         {},
         {changed.arg("about.html"), nothingWritten.arg(1)},
         Published({{"about.html", Text(kEdited)}}),
         Published(),
         {}},
        {"AChangedPageWithOverwrite",
         [](CFolders& f, const QString& out) {
             PublishedBefore(f, out);
             // Only the edited page differs from what would be published, hence 1 written and 6
             // unchanged. The record already holds the right hash for it, so the record itself is
             // not rewritten.
             WriteBytes(out + "/about.html", kEdited);
         },
         {"--overwrite"},
         0,
         PageLines("1 file(s) written, 6 unchanged"),
         {},
         Published(),
         Published(),
         {"about.html"}},
        {"ASecondRunRewritesNothing",
         [](CFolders& f, const QString& out) { PublishedBefore(f, out); },
         {},
         0,
         PageLines("0 file(s) written, 7 unchanged"),
         {},
         Published(),
         Published(),
         {}},
        {"AFolderPublishedBeforeTheRecordWasKept",
         [](CFolders& f, const QString& out) {
             PublishedBefore(f, out);
             // Without a record the files could be anyone's, but their bytes equal what would be
             // published, so none is in the way. Only the record is written anew, and it does not
             // count in the summary.
             ASSERT_TRUE(QFile::remove(out + u'/' + kRecord));
         },
         {},
         0,
         PageLines("0 file(s) written, 7 unchanged"),
         {},
         Published(),
         Published(),
         {kRecord}},
        {"ADamagedRecordIsNoRecord",
         [](CFolders& f, const QString& out) {
             PublishedBefore(f, out);
             WriteBytes(out + u'/' + kRecord, "# pagewright-published 1\nnot a hash  index.html\n");
         },
         {},
         0,
         PageLines("0 file(s) written, 7 unchanged"),
         {"pagewright: warning: $OUT/.pagewright-published: the record of published files is "
          "damaged (line 2: not a hash and a place); every file in the way is taken as not "
          "written by pagewright"},
         Published(),
         Published(),
         {kRecord}},
        {"ADamagedRecordReplacesNothingUnasked",
         [](CFolders& f, const QString& out) {
             PublishedBefore(f, out);
             WriteBytes(out + "/about.html", kEdited);
             QByteArray record = ReadBytes(out + u'/' + kRecord);
             WriteBytes(out + u'/' + kRecord, record.chopped(1));  // its last line cut short
         },
         {},
         1,
         {},
         {"pagewright: warning: $OUT/.pagewright-published: the record of published files is "
          "damaged (line 8: the last line is not ended); every file in the way is taken as "
          "not written by pagewright",
          notOurs.arg("about.html"), nothingWritten.arg(1)},
         Published({{"about.html", Text(kEdited)}}),
         {},  // the damaged record is left as it was
         {},
         true},
        {"APageNoLongerInTheSiteIsNamedAndKept",
         [](CFolders& f, const QString& out) { PublishedBefore(f, out, "four.xml"); },
         {},
         0,
         {"$OUT/index.html", "$OUT/about.html", "$OUT/breads/rye.html",
          "no longer published: $OUT/old.html (kept; --prune removes it)",
          "$OUT: 0 file(s) written, 7 unchanged"},
         {},
         Published({{"old.html", kPublishedWithOld}}),
         Published({{"old.html", kPublishedWithOld}}),
         {}},
        {"PruneRemovesIt",
         [](CFolders& f, const QString& out) { PublishedBefore(f, out, "four.xml"); },
         {"--prune"},
         0,
         {"$OUT/index.html", "$OUT/about.html", "$OUT/breads/rye.html",
          "removed $OUT/old.html: no longer published", "$OUT: 0 file(s) written, 7 unchanged"},
         {},
         Published(),
         Published(),
         {kRecord}},
        {"PruneKeepsAnOldPageChangedByHand",
         [](CFolders& f, const QString& out) {
             PublishedBefore(f, out, "four.xml");
             // The edited bytes no longer match the recorded hash, so --prune keeps the page and
             // the run still exits with 0. The record goes on holding the entry for old.html as
             // first published.
             WriteBytes(out + "/old.html", kEdited);
         },
         {"--prune"},
         0,
         {"$OUT/index.html", "$OUT/about.html", "$OUT/breads/rye.html",
          "no longer published: $OUT/old.html (kept: changed since it was written)",
          "$OUT: 0 file(s) written, 7 unchanged"},
         {},
         Published({{"old.html", Text(kEdited)}}),
         Published({{"old.html", kPublishedWithOld}}),
         {}},
    };
    return rows;
}

// A failed stat gives 0, which differs from kOldTime, so such a file would show up as rewritten
// instead of passing unnoticed.
time_t ModifiedAt(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mtime : 0;
}

// The reference folders cost two program runs, so they are made once and shared by all rows. Rows
// must only read them: a row that wrote there would change what later rows expect.
class OutputFolder : public testing::TestWithParam<CFolderRow> {
protected:
    static void SetUpTestSuite() { s_folders = new CFolders; }
    static void TearDownTestSuite() {
        delete s_folders;
        s_folders = nullptr;
    }
    static CFolders* s_folders;
};

CFolders* OutputFolder::s_folders = nullptr;

TEST_P(OutputFolder, ReplacesNothingUnaskedAndRewritesNothingUnchanged) {
    const CFolderRow& row = GetParam();
    CFolders& f = *s_folders;
    QTemporaryDir scratch;
    const QString out = scratch.filePath("out");
    ASSERT_TRUE(QDir().mkpath(out));
    row.setup(f, out);
    // This has to come after the setup and before the run. The setup's own writes would otherwise
    // look like rewrites by the program.
    for (const QString& place : Places(out)) {
        const utimbuf times{kOldTime, kOldTime};
        ASSERT_EQ(::utime(QFile::encodeName(out + u'/' + place).constData(), &times), 0);
    }
    // Read before the run so that a record expected to stay as it is can be compared with its
    // earlier bytes.
    const QByteArray recordBefore = ReadBytes(out + u'/' + kRecord);

    const CHostRun r = f.Publish("three.xml", out, row.options);
    EXPECT_EQ(r.exitCode, row.status);
    // The list is taken by value because replace() changes each line in place. Each line gets its
    // newline, so the comparison is exact to the last byte, and an empty list demands no output at
    // all.
    const auto lines = [&out](QStringList expected) {
        QByteArray text;
        for (QString& line : expected) {
            text += line.replace(QStringLiteral("$OUT"), out).toUtf8() + '\n';
        }
        return text.toStdString();
    };
    EXPECT_EQ(r.out.toStdString(), lines(row.out));
    EXPECT_EQ(r.err.toStdString(), lines(row.err));

    QMap<QString, QByteArray> expected;
    for (auto it = row.files.cbegin(); it != row.files.cend(); ++it) {
        expected.insert(it.key(), Sha256(f.Bytes(it.key(), it.value())));
    }
    // Three cases. A listed record is built from its hashes. With none listed, a record that
    // existed before must keep its bytes, as in ADamagedRecordReplacesNothingUnasked. With none
    // listed, noRecord set and none before, no entry is added, so the comparison fails if the run
    // left a record behind.
    if (!row.record.isEmpty()) {
        QMap<QString, QByteArray> recorded;
        for (auto it = row.record.cbegin(); it != row.record.cend(); ++it) {
            recorded.insert(it.key(), Sha256(f.Bytes(it.key(), it.value())));
        }
        expected.insert(kRecord, Sha256(RecordText(recorded)));
    } else if (!row.noRecord || !recordBefore.isEmpty()) {
        expected.insert(kRecord, Sha256(recordBefore));
    }
    // Comparing the whole maps also catches files that should not be there, such as a pruned page
    // still present or a page written by a refused run.
    EXPECT_EQ(Checksums(out), expected);

    QStringList rewritten;
    for (const QString& place : Places(out)) {
        if (ModifiedAt(out + u'/' + place) != kOldTime) {
            rewritten.append(place);
        }
    }
    QStringList expectedRewritten = row.rewritten;
    // Places() returns a sorted list, but the rows append the record after the site files. The dot
    // sorts before the letters, so the record has to move to the front for the lists to match.
    expectedRewritten.sort();
    EXPECT_EQ(rewritten, expectedRewritten);
}

INSTANTIATE_TEST_SUITE_P(Folders, OutputFolder, testing::ValuesIn(FolderRows()),
                         [](const testing::TestParamInfo<CFolderRow>& info) {
                             // GoogleTest builds the test's name from this, so row names must be
                             // unique and hold only letters, digits and underscores.
                             return std::string(info.param.name);
                         });

// The designer's pages in the folder published into: the bar goes in at
// their markers, and a second run changes nothing.
TEST(OutputFolderPages, PagesPublishedInPlaceAreNoConflict) {
    QTemporaryDir scratch;
    const QString out = scratch.filePath("site");
    WriteBytes(scratch.filePath("site.xml"), kThreePages);
    const QByteArray home = "<html><body><!-- arbelon -->\n<p>mine</p></body></html>\n";
    WriteBytes(out + "/index.html", home);
    WriteBytes(out + "/about.html", kMine);  // no marker: copied as it is
    // Source and output are the same folder, so each run reads the pages that the run before it
    // left there.
    const QStringList args{"publish", "--site",      scratch.filePath("site.xml"),
                           "-o",      out,           "--pages",
                           out,       "--inline-css"};
    const CHostRun first = RunHost(args);
    ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
    // Only index.html and about.html existed beforehand, and index.html gets the bar, so the one
    // unchanged file is about.html.
    EXPECT_TRUE(first.out.endsWith(out.toUtf8() + ": 6 file(s) written, 1 unchanged\n"))
        << first.out.toStdString();
    const QByteArray page = ReadBytes(out + "/index.html");
    EXPECT_TRUE(page.contains("<!-- arbelon:begin -->")) << page.toStdString();
    EXPECT_TRUE(page.contains("<p>mine</p>"));
    EXPECT_EQ(ReadBytes(out + "/about.html"), kMine);

    const CHostRun second = RunHost(args);
    ASSERT_EQ(second.exitCode, 0) << second.err.toStdString();
    EXPECT_TRUE(second.out.endsWith(out.toUtf8() + ": 0 file(s) written, 7 unchanged\n"))
        << second.out.toStdString();
    // The bar of the first run must be recognized by its markers and not be put in twice, so the
    // bytes have to stay the same.
    EXPECT_EQ(ReadBytes(out + "/index.html"), page);

    // The designer edits the page where it is published, and the bar
    // changes: the page is the one read, not one changed behind the
    // program's back, so it gets the new bar and keeps the edit.
    QByteArray edited = page;
    edited.replace("<p>mine</p>", "<p>mine, edited</p>");
    WriteBytes(out + "/index.html", edited);
    const CHostRun third = RunHost(args + QStringList{"--id", "nav2"});
    ASSERT_EQ(third.exitCode, 0) << third.err.toStdString();
    // The new id changes the bar in index.html, which is the one file written.
    EXPECT_TRUE(third.out.endsWith(out.toUtf8() + ": 1 file(s) written, 6 unchanged\n"))
        << third.out.toStdString();
    const QByteArray republished = ReadBytes(out + "/index.html");
    EXPECT_TRUE(republished.contains("<p>mine, edited</p>"));
    EXPECT_TRUE(republished.contains("id=\"nav2\""));
}

// A page of the site refused on a later run is still a page of the site:
// its earlier output is neither called no longer published nor pruned.
TEST(OutputFolderPages, APageRefusedOnALaterRunKeepsItsEarlierOutput) {
    QTemporaryDir scratch;
    const QString src = scratch.filePath("src");
    const QString out = scratch.filePath("site");
    WriteBytes(scratch.filePath("site.xml"), kThreePages);
    WriteBytes(src + "/index.html", "<html><body><!-- arbelon --></body></html>\n");
    const QStringList args{"publish", "--site", scratch.filePath("site.xml"), "-o", out, "--pages",
                           src,       "--prune"};
    ASSERT_EQ(RunHost(args).exitCode, 0);
    const QByteArray published = ReadBytes(out + "/index.html");
    // Makes sure the first run really put the bar in; otherwise the final comparison would say
    // nothing about keeping a published page.
    ASSERT_TRUE(published.contains("<!-- arbelon:begin -->"));

    ASSERT_TRUE(QFile::remove(src + "/index.html"));
    // The page's source becomes a symbolic link to a file outside the source folder, and the
    // program refuses to read it. The site file still lists the page.
    ASSERT_TRUE(QFile::link(scratch.filePath("site.xml"), src + "/index.html"));
    const CHostRun again = RunHost(args);
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_TRUE(again.err.contains(src.toUtf8() + "/index.html: refused"))
        << again.err.toStdString();
    // Since --prune is among the arguments, a page taken as dropped would show here as removed or
    // as no longer published.
    EXPECT_FALSE(again.out.contains("no longer published")) << again.out.toStdString();
    EXPECT_FALSE(again.out.contains("removed")) << again.out.toStdString();
    EXPECT_EQ(ReadBytes(out + "/index.html"), published);
}

// The object copies a linked file itself; its copy is checked and recorded
// as every other file is, before the object writes anything.
TEST(OutputFolderLinkedFiles, ACopyIsCheckedAndRecordedAsEveryFileIs) {
    QTemporaryDir scratch;
    const QString notes = scratch.filePath("notes.txt");
    const QString out = scratch.filePath("out");
    WriteBytes(notes, "linked\n");
    // Starts from the program's own dump, so the project is valid and only one link needs
    // changing.
    QJsonObject root = QJsonDocument::fromJson(RunHost({"dump"}).out).object();
    QJsonArray buttons = root["m_aButtons"].toArray();
    QJsonObject button = buttons[0].toObject();
    QJsonArray groups = button["m_aItems"].toArray();
    QJsonObject group = groups[0].toObject();
    QJsonArray links = group["m_aItems"].toArray();
    QJsonObject link = links[0].toObject();
    link["m_strURL"] = "file://" + notes;
    // Qt's JSON values are copies, so changing the link alone would not reach the root. Each level
    // is put back into the one above, from the innermost outwards.
    links[0] = link;
    group["m_aItems"] = links;
    groups[0] = group;
    button["m_aItems"] = groups;
    buttons[0] = button;
    root["m_aButtons"] = buttons;
    WriteBytes(scratch.filePath("p.json"), QJsonDocument(root).toJson());
    const QString project = scratch.filePath("p.pwx");
    ASSERT_EQ(RunHost({"load-json", scratch.filePath("p.json"), "-o", project}).exitCode, 0);
    const QStringList publish{"publish", project, "-o", out};

    // A file of the designer's where the copy goes: nothing written at all.
    WriteBytes(out + "/notes.txt", kMine);
    const CHostRun refused = RunHost(publish);
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.out, "");
    // Only the first line is compared, because it names the file in the way.
    EXPECT_TRUE(refused.err.startsWith("pagewright: error: " + out.toUtf8() +
                                       "/notes.txt: not written by pagewright; not replaced\n"))
        << refused.err.toStdString();
    // The listing includes hidden files, so this also shows that a refused run leaves no record.
    EXPECT_EQ(Places(out), QStringList{"notes.txt"});
    EXPECT_EQ(ReadBytes(out + "/notes.txt"), kMine);

    const CHostRun replaced = RunHost(publish + QStringList{"--overwrite"});
    ASSERT_EQ(replaced.exitCode, 0) << replaced.err.toStdString();
    EXPECT_TRUE(replaced.out.endsWith(out.toUtf8() + ": 6 file(s) written, 0 unchanged\n"))
        << replaced.out.toStdString();
    EXPECT_EQ(ReadBytes(out + "/notes.txt"), "linked\n");
    // The newline in front ties the hash to the start of a line; the record's header guarantees
    // that each entry has one before it.
    EXPECT_TRUE(
        ReadBytes(out + u'/' + kRecord).contains("\n" + Sha256("linked\n") + "  notes.txt\n"));

    // The source changed: the copy is the program's own, so it is replaced.
    WriteBytes(notes, "linked again\n");
    // No --overwrite is needed: the copy still matches the recorded hash, so replacing it loses
    // nothing of the designer's. The other five files stay as they were.
    const CHostRun again = RunHost(publish);
    ASSERT_EQ(again.exitCode, 0) << again.err.toStdString();
    EXPECT_TRUE(again.out.endsWith(out.toUtf8() + ": 1 file(s) written, 5 unchanged\n"))
        << again.out.toStdString();
    EXPECT_EQ(ReadBytes(out + "/notes.txt"), "linked again\n");

    // Changed by hand since: kept, and named.
    WriteBytes(out + "/notes.txt", kEdited);
    // The source changes as well, so the program has a new copy to write and must still leave the
    // edited one alone.
    WriteBytes(notes, "linked a third time\n");
    const CHostRun changed = RunHost(publish);
    EXPECT_EQ(changed.exitCode, 1);
    EXPECT_TRUE(changed.err.startsWith("pagewright: error: " + out.toUtf8() +
                                       "/notes.txt: changed since pagewright wrote it; not "
                                       "replaced\n"))
        << changed.err.toStdString();
    EXPECT_EQ(ReadBytes(out + "/notes.txt"), kEdited);
}

}  // namespace
