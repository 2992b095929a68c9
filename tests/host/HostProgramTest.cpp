// The host program, run as users run it (a process) and, where many runs
// are needed, in this process through the same command table.

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>

#include "host/publish/PublishPage.h"
#include "tests/robustness/HostRunner.h"

namespace {

// Uses EXPECT, not ASSERT, because a function that returns a value cannot hold an ASSERT. When the
// file does not open, the failure is recorded and the read yields an empty array, so the caller's
// comparison goes on with no bytes.
QByteArray ReadFile(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// Truncate lets a shorter text replace a longer one at the same path, as when a test overwrites
// the project with half of it. The ASSERT leaves this helper alone, not the test that called it.
// The file is closed when the helper returns, so the bytes are there for the run that reads them
// next.
void WriteFile(const QString& path, const QByteArray& data) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(data);
}

// One line on standard error, naming what is wrong.
void ExpectOneErrorLine(const CHostRun& r, int status, const QString& mentions) {
    // This run type has exitCode, where the struct in tests/host/HostRun.h has status, so the two
    // headers cannot be swapped without changing the tests.
    EXPECT_EQ(r.exitCode, status);
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_TRUE(r.err.startsWith("pagewright")) << r.err.toStdString();
    // One line feed here, together with the text ending in one below, means exactly one complete
    // line: no second message, no blank line and no unterminated tail.
    EXPECT_EQ(r.err.count('\n'), 1) << r.err.toStdString();
    EXPECT_TRUE(r.err.endsWith('\n'));
    EXPECT_TRUE(QString::fromUtf8(r.err).contains(mentions)) << r.err.toStdString();
}

// Changes the menu record at `path` (button, then group, then link index)
// of a dumped object.
void EditRecord(QJsonObject& root, std::initializer_list<int> path,
                const std::function<void(QJsonObject&)>& edit) {
    // Qt's JSON arrays and objects are values, so each level works on a copy of its record and
    // must store it back on the way out. The lambda is held in a std::function so that it can call
    // itself. For the path {0, 0, 2} it opens m_aButtons[0], then m_aItems[0] in that, and hands
    // m_aItems[2] to the edit.
    std::function<void(QJsonObject&, const int*)> descend = [&](QJsonObject& parent,
                                                                const int* index) {
        // The address tells the root from the records below it: buttons sit under another key than
        // groups and links. Callers must therefore pass the root object itself.
        const char* key = &parent == &root ? "m_aButtons" : "m_aItems";
        QJsonArray items = parent[key].toArray();
        QJsonObject item = items[*index].toObject();
        // The index has been read by this point, so the path needs at least one entry, and each
        // entry must name a record that exists.
        if (index + 1 == path.end()) {
            edit(item);
        } else {
            descend(item, index + 1);
        }
        // Without these two assignments the edit would change a local copy and be lost. They run
        // after the recursion, so the innermost change travels outwards level by level.
        items[*index] = item;
        parent[key] = items;
    };
    descend(root, path.begin());
}

// googletest builds a new fixture for each test, so a test starts with its own empty folder plus
// bar.pwx, a default project, and cannot see what another test wrote. The tests run the program on
// files in that folder and compare its output, or the files it wrote, with the bytes kept here.
class HostProgram : public testing::Test {
protected:
    // A failed ASSERT in SetUp keeps the test body from running, so the tests may rely on m_block
    // and m_project being filled.
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        const CHostRun fresh = RunHost({"new"});
        ASSERT_EQ(fresh.exitCode, 0) << fresh.err.toStdString();
        m_block = fresh.out;
        m_project = Path("bar.pwx");
        WriteFile(m_project, m_block);
    }
    // Gives a path inside the test's folder; it creates nothing, so it also serves for files that
    // are meant to be missing.
    QString Path(const QString& name) const { return m_dir.filePath(name); }

    // The default object dumped as JSON, changed by `edit`, and loaded back
    // into NAME.pwx, whose path is returned.
    QString EditedProject(const QString& name, const std::function<void(QJsonObject&)>& edit) {
        // With no project named, dump writes the default object, so edits start from the defaults
        // and not from whatever m_project holds by then.
        QJsonObject root = QJsonDocument::fromJson(RunHost({"dump"}).out).object();
        edit(root);
        WriteFile(Path(name + ".json"), QJsonDocument(root).toJson());
        const QString project = Path(name + ".pwx");
        // The project is written by load-json itself, so a test can change a field by its key
        // without knowing the stored layout. A failed load is recorded, but the path is still
        // returned, and the runs that follow would then fail as well.
        const CHostRun loaded = RunHost({"load-json", Path(name + ".json"), "-o", project});
        EXPECT_EQ(loaded.exitCode, 0) << loaded.err.toStdString();
        return project;
    }

    // Deletes the folder and its contents when the fixture is destroyed, so tests need no cleanup
    // of their own.
    QTemporaryDir m_dir;
    // What `new` wrote to standard output in SetUp: the reference that saved, resaved and reloaded
    // projects are compared with byte for byte.
    QByteArray m_block;
    QString m_project;
};

TEST_F(HostProgram, NewStoresTheDefaultBlockAndResaveKeepsItsBytes) {
    // Pins the start of the stored block as literal bytes. The comparisons further down set one
    // run against another, so they would not notice a change in the format that affected both;
    // this one would.
    const QByteArray head = QByteArray::fromHex(
        "65000000"
        "00000000"
        "0400"
        "fffeff05"
        "410042004f0055005400"
        "fffeff01"
        "3000"
        "fffeff00"
        "fffeff00"
        "00000000"
        "0400");
    EXPECT_TRUE(m_block.startsWith(head)) << m_block.left(head.size()).toHex().toStdString();

    // With -o the block goes to the file and standard output stays empty, yet the bytes must equal
    // those printed without it.
    const CHostRun saved = RunHost({"new", "-o", Path("new.pwx")});
    EXPECT_EQ(saved.exitCode, 0);
    EXPECT_TRUE(saved.out.isEmpty());
    EXPECT_EQ(ReadFile(Path("new.pwx")), m_block);

    const CHostRun resaved = RunHost({"resave", m_project, "-o", Path("again.pwx")});
    EXPECT_EQ(resaved.exitCode, 0) << resaved.err.toStdString();
    EXPECT_EQ(ReadFile(Path("again.pwx")), m_block);
}

// Each row is a full command line with its exact output. Some answers end in a line feed and
// others, such as the description, do not, so the literals must keep that difference.
TEST_F(HostProgram, EmitPrintsWhatTheModuleReturns) {
    struct Case {
        QStringList args;
        QByteArray out;
    };
    // The folder list pairs an extension with a folder: with pdf|files, Report 2.pdf becomes
    // ./files/Report 2.pdf. The photo.JPG row shows that the extension matches without regard to
    // case and that the option also takes its value after an equals sign. No site is given to the
    // smartlink row, so that link comes back unchanged.
    const Case cases[] = {
        {{"emit", "url-count"}, "84\n"},
        {{"emit", "url-count", m_project}, "84\n"},
        {{"emit", "version"}, "10\n"},
        {{"emit", "display-mode"}, "1\n"},
        {{"emit", "description"}, "Responsive Arbelon"},
        {{"emit", "toolbar-text"}, "Arbelon"},
        {{"emit", "real-url=file://C:\\Docs\\Report 2.pdf", "--folders", "pdf|files,jpg|images"},
         "./files/Report 2.pdf"},
        {{"emit", "real-url=file://C:\\Docs\\photo.JPG", "--folders=pdf|files,jpg|images"},
         "./images/photo.JPG"},
        {{"emit", "real-url=smartlink://next"}, "smartlink://next"},
        {{"emit", "resources"}, "jquery-1.12.4.min.js\n"},
        {{"emit", "fonts"}, "Arial\n"},
        {{"emit", "header", "--folders", "js|js"},
         "<script type=\"text/javascript\" src=\"js/collapse.js\"></script>\r\n"
         "<script type=\"text/javascript\" src=\"js/dropdown.js\"></script>\r\n"},
        {{"emit", "ready"},
         "   $(document).on('click','.$ID$-navbar-collapse.in',function(e)\r\n   {\r\n"
         "      if ($(e.target).is('a') && ($(e.target).attr('class') != 'dropdown-toggle')) "
         "\r\n      {\r\n         $(this).collapse('hide');\r\n      }\r\n   });\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const CHostRun r = RunHost(c.args);
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_EQ(r.out, c.out);
        EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    }
}

TEST_F(HostProgram, EmitUrlsNumbersTheMenuDepthFirst) {
    // Three edges of --set-url: number 3 is replaced, 84 is one past the last number (83) and is
    // passed over without an error, and "4=x=y" is split at the first equals sign, leaving x=y as
    // the url.
    const CHostRun r = RunHost({"emit", "urls", m_project, "--set-url", "3=changed", "--set-url",
                                "84=ignored", "--set-url", "4=x=y"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QList<QByteArray> lines = r.out.split('\n');
    ASSERT_EQ(lines.size(), 85);  // 84 lines and the empty piece after the last LF
    EXPECT_TRUE(lines.last().isEmpty());
    // A button is followed by its first group, that group's links, then the next group. Group 1
    // has links 2 to 5, so the next group is 6. Four such groups take 20 numbers, which puts the
    // second button at 21 and its first group at 22. Buttons answer with their own index, groups
    // with PARENT.
    const std::pair<int, QByteArray> expected[] = {
        {0, "0"},       {1, "PARENT"},  {2, "https://www.pagewright.example/"},
        {3, "changed"}, {4, "x=y"},     {6, "PARENT"},
        {21, "1"},      {22, "PARENT"}, {83, "https://www.pagewright.example/"},
    };
    for (const auto& [number, url] : expected) {
        EXPECT_EQ(lines[number], QByteArray::number(number) + '\t' + url) << number;
    }
}

// Builds the expected sheet from two pixel sizes. The first fills %1 wherever it occurs, for the
// menu text, the mega menu and the icon's size and width; the second fills %2, for the dropdown
// header alone. $ID$ stays as it is, because emit does not replace it.
QByteArray BreakpointSheet(const char* fontPx, const char* headerPx) {
    return QStringLiteral(
               ".$ID$ .nav, .$ID$ .navbar-text\r\n{\r\n   font-size: %1px;\r\n}\r\n"
               ".$ID$ .dropdown-megamenu \r\n{\r\n   font-size: %1px;\r\n}\r\n"
               ".$ID$ .dropdown-header \r\n{\r\n   font-size: %2px;\r\n}\r\n"
               "#$ID$ .menu-icon\r\n{\r\n   font-size: %1px;\r\n   width: %1px;\r\n}\r\n")
        .arg(QLatin1StringView(fontPx), QLatin1StringView(headerPx))
        .toUtf8();
}

TEST_F(HostProgram, EmitAsksAfterTheBreakpointIsLoaded) {
    // Each entry pairs a breakpoint with "font size|header size" in points, and the one under -1
    // holds the sizes used when no breakpoint applies. Pixels are points times 96/72, rounded: 14
    // gives 18.67, so 19, and 10 gives 13.33, so 13.
    const QString sizes = EditedProject("sizes", [](QJsonObject& root) {
        root["m_mapBreakpointData"] =
            QJsonArray{QJsonArray{"-1", "10|12"}, QJsonArray{"768", "14|9"}};
    });
    // 14 points are 19 px and 9 points 12 px; without an entry for 480 the
    // stored 10 and 12 points stay, 13 and 16 px.
    EXPECT_EQ(RunHost({"emit", "breakpoint-css=768", sizes}).out, BreakpointSheet("19", "12"));
    EXPECT_EQ(RunHost({"emit", "breakpoint-css=480", sizes}).out, BreakpointSheet("13", "16"));

    const QByteArray normal = RunHost({"emit", "css", sizes}).out;
    const QByteArray at768 = RunHost({"emit", "css", sizes, "--breakpoint", "768"}).out;
    const QByteArray icon10 =
        "#$ID$ .menu-icon\r\n{\r\n   font-size: 13px;\r\n   margin-right: 4px;\r\n"
        "   width: 13px;\r\n}\r\n";
    const QByteArray icon14 =
        "#$ID$ .menu-icon\r\n{\r\n   font-size: 19px;\r\n   margin-right: 4px;\r\n"
        "   width: 19px;\r\n}\r\n";
    EXPECT_TRUE(normal.contains(icon10)) << normal.toStdString();
    EXPECT_TRUE(at768.contains(icon14)) << at768.toStdString();
    EXPECT_TRUE(
        at768.contains("   line-height: 1.428571429;\r\n   color: #428BCA;\r\n"
                       "   font-size: 12px;\r\n}\r\n"))
        << at768.toStdString();
    // Deriving the expected sheet from the normal one proves that loading the breakpoint changes
    // these sizes and nothing else in the sheet. The replacements do not disturb each other, as
    // none of them produces text that a later one looks for.
    QByteArray expected768 = normal;
    expected768.replace("font-size: 13px;", "font-size: 19px;")
        .replace("width: 13px;", "width: 19px;")
        .replace("   font-size: 16px;\r\n", "   font-size: 12px;\r\n");
    EXPECT_EQ(at768, expected768);
    // 1024 has no entry in the project, so the sheet must equal the one emitted with no
    // breakpoint.
    EXPECT_EQ(RunHost({"emit", "css", sizes, "--breakpoint", "1024"}).out, normal);
    // The breakpoint loaded first is the one asked for.
    EXPECT_EQ(RunHost({"emit", "breakpoint-css=480", sizes, "--breakpoint", "768"}).out,
              BreakpointSheet("19", "12"));
}

TEST_F(HostProgram, ErrorsAreOneLineWithTheirExitStatus) {
    // Damaged blocks, folders and missing files have their own tables in
    // tests/robustness/HostProgramTest.cpp.
    struct Case {
        QStringList args;
        int status;
        QString mentions;
    };
    // Status 2 marks a command line that is itself wrong, such as an unknown option or a missing
    // argument. Status 1 marks a well-formed command that failed on a file, a folder or the
    // module. In the third row a project file stands in for the module: it exists, so the failure
    // comes from loading it and not from looking for it.
    const Case cases[] = {
        {{"new", "-o", Path("no/such/folder/x.pwx")}, 1, "cannot write"},
        {{"emit", "urls", "--module", Path("missing.upgx")}, 1, "no such module file"},
        {{"--module", m_project, "emit", "urls"}, 1, "cannot load the module"},
        {{"emit", "urls", "--bogus"}, 2, "unknown option --bogus"},
        {{"emit", "nonsense"}, 2, "unknown answer"},
        {{"emit", "breakpoint-css=wide"}, 2, "expected an integer"},
        {{"emit", "real-url"}, 2, "real-url needs a value"},
        {{"emit"}, 2, "missing argument"},
        {{"emit", "urls", m_project, "extra"}, 2, "unexpected argument \"extra\""},
        {{"resave", m_project}, 2, "-o FILE is required"},
        {{"preview", "--width", "0", "-o", Path("x.png")}, 2, "--width: expected an integer"},
        {{"publish", "-o", Path("site"), "--id", "a b"}, 2, "--id"},
        {{"publish", "-o", Path("site"), "--folders", "js|../up"}, 2, "--folders"},
        {{"publish", "-o", m_project}, 1, "is a file, not a folder"},
        {{"frobnicate"}, 2, "unknown command \"frobnicate\""},
        {{}, 2, "no command given"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        ExpectOneErrorLine(RunHost(c.args), c.status, c.mentions);
    }
}

TEST_F(HostProgram, AFailedWriteToStandardOutputIsNoSuccess) {
    // Linux's /dev/full refuses every write as if the disk were full, which makes the failure
    // repeatable. Systems without it skip the test.
    if (!QFile::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full";
    }
    QProcess process;
    // The redirection has to be set before start, since it has no effect on a process already
    // running. This is why the test drives QProcess itself.
    process.setStandardOutputFile("/dev/full");
    process.start(QStringLiteral(ARBELON_HOST_PATH), {"new"});
    // The exit code means something only once the process has ended, so the test stops here if it
    // has not.
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 1);
    // The expected text stops after the colon: the reason that follows is left open.
    EXPECT_TRUE(
        process.readAllStandardError().startsWith("pagewright: cannot write to standard output: "));
}

TEST_F(HostProgram, EveryCommandHasHelp) {
    const CHostRun list = RunHost({"--help"});
    ASSERT_EQ(list.exitCode, 0);
    // Written out by hand, so a new command is covered only after it is added here.
    const QStringList commands{"new",     "resave",  "dump",  "load-json", "emit",
                               "publish", "preview", "icons", "site",      "colors",
                               "gallery", "lint",    "paths"};
    for (const QString& command : commands) {
        SCOPED_TRACE(command.toStdString());
        // The line feed, the two spaces and the space after the name make this match a whole entry
        // of the list, not the same word inside a description.
        EXPECT_TRUE(list.out.contains("\n  " + command.toUtf8() + ' '));
        const CHostRun help = RunHost({command, "--help"});
        EXPECT_EQ(help.exitCode, 0);
        EXPECT_TRUE(help.out.startsWith("Usage: pagewright " + command.toUtf8()));
        EXPECT_TRUE(help.err.isEmpty());
    }
}

TEST_F(HostProgram, DumpAndLoadJsonRoundTripTheBytes) {
    const CHostRun dumped = RunHost({"dump", m_project, "-o", Path("bar.json")});
    ASSERT_EQ(dumped.exitCode, 0) << dumped.err.toStdString();
    EXPECT_EQ(RunHost({"dump"}).out, ReadFile(Path("bar.json")));  // the default object
    const CHostRun loaded = RunHost({"load-json", Path("bar.json"), "-o", Path("back.pwx")});
    ASSERT_EQ(loaded.exitCode, 0) << loaded.err.toStdString();
    EXPECT_EQ(ReadFile(Path("back.pwx")), m_block);

    // A menu edited as JSON loads into the module.
    const QString edited = EditedProject("edited", [](QJsonObject& root) {
        EditRecord(root, {0}, [](QJsonObject& home) {
            home["m_strText"] = QStringLiteral("HOME \u00E9");
            home["m_aItems"] = QJsonArray();
        });
    });
    // Emptying the first button removes its four groups and their sixteen links, so 84 urls become
    // 64. The button itself still counts.
    const CHostRun urls = RunHost({"emit", "url-count", edited});
    EXPECT_EQ(urls.out, "64\n") << urls.err.toStdString();

    // Errors name the file and the key.
    QJsonObject root = QJsonDocument::fromJson(ReadFile(Path("bar.json"))).object();
    // The key is right but the value has the wrong type, so the message must name the key and the
    // type expected.
    root["m_nFontSize"] = "large";
    WriteFile(Path("wrong.json"), QJsonDocument(root).toJson());
    ExpectOneErrorLine(RunHost({"load-json", Path("wrong.json"), "-o", Path("w.pwx")}), 1,
                       Path("wrong.json") + ": m_nFontSize: expected an integer");
    // Puts a valid size back, so that the misspelt key on the next line is the one fault left in
    // the second file.
    root["m_nFontSize"] = 10;
    root["m_nFontSze"] = 10;
    WriteFile(Path("unknown.json"), QJsonDocument(root).toJson());
    ExpectOneErrorLine(RunHost({"load-json", Path("unknown.json"), "-o", Path("w.pwx")}), 1,
                       Path("unknown.json") + ": m_nFontSze: unknown key");
    // Both failed loads named this file as their output, and neither may have created it.
    EXPECT_FALSE(QFile::exists(Path("w.pwx")));
}

TEST_F(HostProgram, AFailedLoadNeverOverwritesTheProject) {
    // Half a block cannot be loaded, and it differs from what a successful run would write, so an
    // overwrite would show in the comparison below.
    const QByteArray damaged = m_block.left(m_block.size() / 2);
    WriteFile(m_project, damaged);
    WriteFile(Path("bad.json"), "{");
    // Each run would write to m_project if it got that far: resave and load-json through -o,
    // preview through --save, which stores the measured height back into the project it read.
    const QStringList runs[] = {
        {"resave", m_project, "-o", m_project},
        {"preview", m_project, "--save", "-o", Path("p.png")},
        {"load-json", Path("bad.json"), "-o", m_project},
    };
    for (const QStringList& args : runs) {
        SCOPED_TRACE(args.join(u' ').toStdString());
        EXPECT_EQ(RunHost(args).exitCode, 1);
        EXPECT_EQ(ReadFile(m_project), damaged);
    }
    EXPECT_FALSE(QFile::exists(Path("p.png")));
    // Nothing but the files written before remains: no temporary files.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), (QStringList{"bad.json", "bar.pwx"}));
}

TEST_F(HostProgram, PreviewPaintsTheBarAndSavesTheButtonHeight) {
    const CHostRun r = RunHost({"preview", m_project, "-o", Path("bar.png"), "--save"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The pattern is anchored at both ends, so any extra line in the report fails the test. The
    // captured heights are used below in place of fixed numbers, because they are measured when
    // the bar is painted.
    const QRegularExpression report("^minimum size: 10 (\\d+)\nbutton height: (\\d+)\n$");
    const QRegularExpressionMatch match = report.match(QString::fromUtf8(r.out));
    ASSERT_TRUE(match.hasMatch()) << r.out.toStdString();
    const int minHeight = match.captured(1).toInt();
    const int buttonHeight = match.captured(2).toInt();
    // The minimum height counts the border twice, the button height once.
    EXPECT_EQ(minHeight, buttonHeight + 1);
    EXPECT_GT(buttonHeight, 21);
    // Asks the same question through emit, without a preview first; both ways must give the same
    // minimum size.
    EXPECT_EQ(RunHost({"emit", "min-size"}).out, "10 " + match.captured(1).toUtf8() + '\n');

    const QImage image(Path("bar.png"));
    // The size of the picture when neither --width nor --height is given.
    ASSERT_EQ(image.size(), QSize(960, 120));
    EXPECT_EQ(image.pixelColor(959, 119), QColor(Qt::white));
    // The sample points follow the measured height: halfway down the button must be blue, and two
    // pixels below its bottom edge the white page must show again.
    EXPECT_EQ(image.pixelColor(5, buttonHeight / 2), QColor(0x3E, 0x7D, 0xBD));  // first pill
    EXPECT_EQ(image.pixelColor(5, buttonHeight + 2), QColor(Qt::white));

    // The dump reads the project file again, so finding the height there proves that --save
    // reached the disk.
    const CHostRun json = RunHost({"dump", m_project});
    EXPECT_TRUE(json.out.contains("\"m_nButtonHeight\": " + QByteArray::number(buttonHeight)));

    // 479 is the widest picture still below the breakpoint. The sample at x = 470 lies near the
    // right edge, which the bar reaches only when collapsed to full width.
    ASSERT_EQ(
        RunHost({"preview", "--width", "479", "--height", "60", "-o", Path("m.png")}).exitCode, 0);
    const QImage mobile(Path("m.png"));
    ASSERT_EQ(mobile.size(), QSize(479, 60));
    // Below the breakpoint (480) the collapsed bar spans the whole width.
    EXPECT_EQ(mobile.pixelColor(470, buttonHeight / 2), QColor(0x3E, 0x7D, 0xBD));
}

TEST_F(HostProgram, PublishWritesACompleteSite) {
    const QString site = Path("site");
    const CHostRun r = RunHost({"publish", "-o", site, "--breakpoints", "480,768"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, site.toUtf8() + "/index.html\n" + site.toUtf8() +
                         ": 5 file(s) written, 0 unchanged\n");
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    EXPECT_EQ(QDir(site).entryList(QDir::Files, QDir::Name),
              (QStringList{"collapse.js", "dropdown.js", "index.html", "jquery-1.12.4.min.js",
                           "navbar-keyboard.js"}));
    // The scripts must be exact copies of the packages' files, so a changed package alters both
    // sides of the comparison together.
    const QString modules = QStringLiteral(ARBELON_NODE_MODULES);
    EXPECT_EQ(ReadFile(site + "/jquery-1.12.4.min.js"),
              ReadFile(modules + "/jquery/dist/jquery.min.js"));
    EXPECT_EQ(ReadFile(site + "/collapse.js"), ReadFile(modules + "/bootstrap/js/collapse.js"));
    EXPECT_EQ(ReadFile(site + "/dropdown.js"), ReadFile(modules + "/bootstrap/js/dropdown.js"));

    const QString page = QString::fromUtf8(ReadFile(site + "/index.html"));
    EXPECT_TRUE(page.startsWith("<!DOCTYPE html>\r\n<html lang=\"en\">\r\n"));
    // emit leaves the placeholder in its output; a page must have the real id in every place, here
    // the default arbelon1.
    EXPECT_FALSE(page.contains("$ID$"));
    EXPECT_TRUE(page.contains("<nav id=\"arbelon1\" class=\"arbelon1\""));
    // The breakpoints were given as 480,768 but must come out widest first. Both queries match a
    // window 400 pixels wide, and between rules of equal weight the later one wins in CSS, so the
    // narrow sheet has to follow the wide one.
    const QStringList inOrder{
        "<title>Arbelon</title>",
        "<script src=\"jquery-1.12.4.min.js\"></script>",
        "src=\"collapse.js\"></script>",
        "<style>",
        "@media (max-width: 768px)\r\n{\r\n.arbelon1 .nav, .arbelon1 .navbar-text\r\n",
        "@media (max-width: 480px)",
        "</style>",
        "<header>\r\n<nav id=\"arbelon1\"",
        "<main>",
        "$(document).ready(function()\r\n{\r\n   $(document).on('click','.arbelon1-navbar-collapse",
    };
    // Each search starts where the previous piece was found, which checks order as well as
    // presence. A missing piece gives -1 and fails, and the max keeps the last good position so
    // that the remaining pieces are still checked from there.
    qsizetype at = 0;
    for (const QString& piece : inOrder) {
        const qsizetype found = page.indexOf(piece, at);
        EXPECT_GE(found, at) << piece.toStdString();
        at = std::max(at, found);
    }
}

// Without --breakpoints the page has the breakpoints the project stores
// sizes for, as lint and the design window's publishing use them.
TEST_F(HostProgram, PublishTakesTheStoredBreakpointsUnlessTheyAreGiven) {
    const QString project = EditedProject("sized", [](QJsonObject& root) {
        root["m_mapBreakpointData"] =
            QJsonArray{QJsonArray{"-1", "10|12"}, QJsonArray{"600", "16|12"}};
    });
    const QString media = QStringLiteral("@media (max-width: %1px)");
    ASSERT_EQ(RunHost({"publish", project, "-o", Path("stored")}).exitCode, 0);
    const QString stored = QString::fromUtf8(ReadFile(Path("stored/index.html")));
    const qsizetype at = stored.indexOf(media.arg(600));
    ASSERT_GE(at, 0) << stored.toStdString();
    // 16 points are 21.33 px, so 21. Looking at just the 120 characters from the media query on
    // ties the size to this breakpoint and not to a rule elsewhere in the page.
    EXPECT_TRUE(stored.mid(at, 120).contains(QStringLiteral("font-size: 21px;")))
        << stored.mid(at, 120).toStdString();
    EXPECT_EQ(stored.count(QStringLiteral("@media (max-width: ")), 2);  // and the fold's own

    ASSERT_EQ(RunHost({"publish", project, "-o", Path("given"), "--breakpoints", "480"}).exitCode,
              0);
    const QString given = QString::fromUtf8(ReadFile(Path("given/index.html")));
    // The breakpoints given on the command line replace the stored ones and are not added to them.
    EXPECT_FALSE(given.contains(media.arg(600)));
    EXPECT_TRUE(given.contains(media.arg(480)));
}

TEST_F(HostProgram, PublishUsesTheMeasuredButtonHeight) {
    // The style sheet of a published page is the one the module gives after
    // the design view painted the bar, at the design width.
    ASSERT_EQ(RunHost({"preview", m_project, "--save", "-o", Path("p.png")}).exitCode, 0);
    const CHostRun css = RunHost({"emit", "css", m_project});
    // With no project named this is the sheet of a default object that was never painted, for
    // contrast with the one saved after a preview.
    const CHostRun unpainted = RunHost({"emit", "css"});
    ASSERT_EQ(css.exitCode, 0);
    ASSERT_NE(css.out, unpainted.out);  // the toggle padding follows the button height
    // No project is passed, so publish starts from the unpainted default, yet its page must hold
    // the painted sheet: publishing has to measure the bar itself before it asks for the styles.
    ASSERT_EQ(RunHost({"publish", "-o", Path("site"), "--id", "nav7"}).exitCode, 0);
    const QString page = QString::fromUtf8(ReadFile(Path("site/index.html")));
    // The emitted sheet still has the placeholder, so the page's id is put into it before the two
    // are compared.
    EXPECT_TRUE(
        page.contains("<style>\r\n" + ReplaceId(QString::fromUtf8(css.out), "nav7") + "</style>"));
}

TEST_F(HostProgram, PublishResolvesLinksAndPublishesIconsAndFolders) {
    const char* urls[] = {"smartlink://print", "smartlink://next", "smartlink://parent",
                          "mailto:someone@example.test"};
    const QString links = EditedProject("links", [&](QJsonObject& root) {
        // Rewrites the four links of the first button's first group. Only the first gets an icon
        // and the others are cleared, and that one icon must be enough to bring the icon font into
        // the site.
        for (int i = 0; i < 4; ++i) {
            EditRecord(root, {0, 0, i}, [&](QJsonObject& link) {
                link["m_strURL"] = urls[i];
                link["m_strIcon"] = i == 0 ? "print" : "";
            });
        }
    });
    WriteFile(Path("site.xml"),
              "<site><page name=\"Home\" url=\"index.html\" current_page=\"true\"/>"
              "<page name=\"Contact\" url=\"contact.html\"/></site>");

    const QString site = Path("out");
    const CHostRun r = RunHost(
        {"publish", links, "-o", site, "--folders", "js|js,css|css", "--site", Path("site.xml")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    for (const char* file :
         {"index.html", "js/collapse.js", "js/dropdown.js", "js/jquery-1.12.4.min.js",
          "font-awesome/css/font-awesome.min.css", "font-awesome/fonts/fontawesome-webfont.ttf",
          "font-awesome/fonts/fontawesome-webfont.woff2"}) {
        EXPECT_TRUE(QFile::exists(site + '/' + file)) << file;
    }
    // The folder named for css files must exist even though the icon font's style sheet goes to
    // its own font-awesome folder.
    EXPECT_TRUE(QDir(site + "/css").exists());
    const QString page = QString::fromUtf8(ReadFile(site + "/index.html"));
    EXPECT_TRUE(page.contains("<title>Home</title>"));  // the page's name, not the project's
    EXPECT_TRUE(page.contains("<script src=\"js/jquery-1.12.4.min.js\"></script>"));
    EXPECT_TRUE(page.contains("src=\"js/collapse.js\""));
    EXPECT_TRUE(
        page.contains("<link rel=\"stylesheet\" href=\"font-awesome/css/font-awesome.min.css\">"));
    // The print link becomes a script call and the next link the file name of the following page.
    // A smart link with no target and an ordinary mailto address pass through unchanged.
    EXPECT_TRUE(page.contains("href=\"javascript:window.print()\""));
    EXPECT_TRUE(page.contains("href=\"contact.html\""));
    EXPECT_TRUE(page.contains("href=\"smartlink://parent\""));  // the site has no parent page
    EXPECT_TRUE(page.contains("href=\"mailto:someone@example.test\""));
    EXPECT_FALSE(page.contains("smartlink://print"));
}

TEST_F(HostProgram, PublishCopiesLinkedFilesIntoTheirFolder) {
    WriteFile(Path("notes.txt"), "linked file\n");
    // Points the first link of the second button's first group at a file on disk. Its txt
    // extension then selects the docs folder, both for the copy and for the relative address
    // written into the page.
    const QString project = EditedProject("file", [&](QJsonObject& root) {
        EditRecord(root, {1, 0, 0},
                   [&](QJsonObject& link) { link["m_strURL"] = "file://" + Path("notes.txt"); });
    });
    const QString site = Path("files-site");
    const CHostRun r = RunHost({"publish", project, "-o", site, "--folders", "txt|docs"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(ReadFile(site + "/docs/notes.txt"), "linked file\n");
    EXPECT_TRUE(ReadFile(site + "/index.html").contains("\"./docs/notes.txt\""));
}

TEST_F(HostProgram, SitePrintsTheParsedTree) {
    WriteFile(Path("site.xml"),
              "<?xml version=\"1.0\"?><site><folder name=\"Products\"><page name=\"Shoes\" "
              "url=\"shoes.html\" current_page=\"true\"><bookmark name=\"top\"/></page></folder>"
              "<page name=\"Home\" url=\"index.html\"/></site>");
    const CHostRun r = RunHost({"site", Path("site.xml")});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "");
    // The printed tree indents two spaces a level and sorts attributes by name: current_page comes
    // first here although the file has it last. The XML declaration is not shown.
    EXPECT_EQ(r.out,
              "site\n"
              "  folder name=\"Products\"\n"
              "    page current_page=\"true\" name=\"Shoes\" url=\"shoes.html\"\n"
              "      bookmark name=\"top\"\n"
              "  page name=\"Home\" url=\"index.html\"\n");
    ExpectOneErrorLine(RunHost({"site", Path("none.xml")}), 1, "none.xml: no such file");
}

// A site file with faults: site prints the tree and names each fault on
// standard error; publish and lint refuse the file with the same lines and
// write nothing.
TEST_F(HostProgram, SiteFilesWithFaultsAreNamedAndRefused) {
    struct Case {
        const char* name;
        QByteArray text;
        QByteArray faults;  // "@" stands for the file's path
        int count;
    };
    // Positions are line and column, both counted from 1, and point at the attribute at fault, or
    // at the element when the attribute is missing. In quotes.xml, `<site>` takes columns 1 to 6
    // and `<page ` 7 to 12, so name stands at 13. The last row shows that ./index.html and
    // index.html count as the same file.
    const Case cases[] = {
        {"open.xml", "<site>\n  <page name=\"A\" url=\"a.html\">\n</site>\n",
         "@:3:1: </site> does not close <page>, opened at 2:3\n", 1},
        {"after.xml", "<site/>\n<page name=\"A\" url=\"a.html\"/>\n",
         "@:2:1: content after the end of the root element\n", 1},
        {"quotes.xml", "<site><page name='A' url=\"a.html\"/></site>",
         "@:1:13: the value of \"name\" is in single quotes; the module reads only double-quoted "
         "values\n",
         1},
        {"leave.xml",
         "<site>\n<page name=\"Up\" url=\"../x.html\"/>\n<page name=\"Abs\" url=\"/x.html\"/>\n"
         "<page name=\"Web\" url=\"http://example.test/\"/>\n</site>",
         "@:2:17: url \"../x.html\" of page \"Up\" leads out of the site's folder\n"
         "@:3:18: url \"/x.html\" of page \"Abs\" is an absolute path, not one inside the site\n"
         "@:4:18: url \"http://example.test/\" of page \"Web\" has a scheme (\"http:\"), not a "
         "path inside the site\n",
         3},
        {"twice.xml",
         "<site>\n  <page name=\"Home\" url=\"index.html\"/>\n  <page name=\"Again\"/>\n"
         "  <folder name=\"F\"><page name=\"Copy\" url=\"./index.html\"/></folder>\n</site>",
         "@:3:3: page \"Again\" has no url\n"
         "@:4:38: url \"./index.html\" of page \"Copy\" names the same file as page \"Home\" at "
         "2:21\n",
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = Path(QString::fromLatin1(c.name));
        WriteFile(file, c.text);
        const QByteArray faults = QByteArray(c.faults).replace('@', file.toUtf8());

        const CHostRun site = RunHost({"site", file});
        EXPECT_EQ(site.exitCode, 1);
        // The faults do not stop the tree from being printed; they show in the exit status and on
        // standard error.
        EXPECT_TRUE(site.out.startsWith("site\n")) << site.out.toStdString();
        EXPECT_EQ(site.err.toStdString(), faults.toStdString());

        // publish and lint give the same fault lines as site and then one line with the count, in
        // the singular for a single fault.
        const QByteArray refused =
            faults + "pagewright: " + file.toUtf8() + ": " + QByteArray::number(c.count) +
            (c.count == 1 ? " fault" : " faults") + " in the site structure\n";
        const QString out = file + QStringLiteral("-site");
        const CHostRun publish = RunHost({"publish", "-o", out, "--site", file});
        EXPECT_EQ(publish.exitCode, 1);
        EXPECT_EQ(publish.out, "");
        EXPECT_EQ(publish.err.toStdString(), refused.toStdString());
        // The refusal must come before any output is made: not even the empty folder may be there.
        EXPECT_FALSE(QFileInfo::exists(out));

        const CHostRun lint = RunHost({"lint", "--site", file});
        EXPECT_EQ(lint.exitCode, 1);
        EXPECT_EQ(lint.out, "");
        EXPECT_EQ(lint.err.toStdString(), refused.toStdString());
    }
}

TEST_F(HostProgram, IconsListsTheTable) {
    const CHostRun r = RunHost({"icons"});
    ASSERT_EQ(r.exitCode, 0);
    const QStringList lines = QString::fromUtf8(r.out).split(u'\n', Qt::SkipEmptyParts);
    // Pins the number of icons, so a change to the table has to be made here too.
    ASSERT_EQ(lines.size(), 636);
    const QRegularExpression row("^(\\d+)\t([a-z0-9-]+)\tU\\+F[0-9A-F]{3}$");
    for (int i = 0; i < lines.size(); ++i) {
        const QRegularExpressionMatch match = row.match(lines[i]);
        ASSERT_TRUE(match.hasMatch()) << lines[i].toStdString();
        // The first column is the icon's position counted from 0, so a row that is missing,
        // repeated or out of order fails here.
        EXPECT_EQ(match.captured(1).toInt(), i);
    }
}

}  // namespace
