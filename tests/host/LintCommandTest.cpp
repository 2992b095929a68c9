// pagewright lint, run as designers run it.

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "tests/robustness/HostRunner.h"

namespace {

// Runs the host's commands and checks what they print and the status they end with. The fixture
// gives each test its own temporary folder. Its helpers turn a new object into an edited project
// file: dump writes the JSON, the test's lambda changes it, and load-json stores it as a .pwx. The
// tests lint that file, or a new object when no file is named, and compare standard output,
// standard error and exit status. Some then dump, publish or preview the same project, so that the
// audit is held against what those commands make of it.
class LintCommand : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    // The path is only composed, so the file need not exist. The missing-file cases and the -o
    // targets rely on that.
    QString Path(const QString& name) const { return m_dir.filePath(name); }

    // A new object's JSON, changed by `edit`, stored as a project.
    QString Project(const QString& name, const std::function<void(QJsonObject&)>& edit) {
        // Without a file name, dump writes a new object, so an edit lambda needs to set only what
        // its test is about.
        const CHostRun dump = RunHost({QStringLiteral("dump")});
        // EXPECT is used here because the fatal ASSERT macros return without a value and do not
        // compile in a function that returns a QString. After a failed dump the helper therefore
        // carries on, and the failure stays recorded.
        EXPECT_EQ(dump.exitCode, 0) << dump.err.toStdString();
        QJsonObject root = QJsonDocument::fromJson(dump.out).object();
        edit(root);
        // Both files take their base name from `name`, so two projects in one test need different
        // names or the second overwrites the first.
        const QString json = Path(name + QStringLiteral(".json"));
        Write(json, QJsonDocument(root).toJson());
        const QString project = Path(name + QStringLiteral(".pwx"));
        const CHostRun load =
            RunHost({QStringLiteral("load-json"), json, QStringLiteral("-o"), project});
        EXPECT_EQ(load.exitCode, 0) << load.err.toStdString();
        return project;
    }

    void Write(const QString& path, const QByteArray& data) {
        QFile file(path);
        // ASSERT returns from Write alone. The caller goes on, with the failure recorded against
        // the test.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The bytes are flushed when `file` is destroyed at the end of Write, so the host can read
        // the whole file as soon as Write returns.
        file.write(data);
    }

    // The folder and its files are removed when the fixture is destroyed. GoogleTest builds a new
    // fixture for each test, so equal file names in two tests do not meet.
    QTemporaryDir m_dir;
};

// Sets `field` of link `l` of group `g` of button `b` (all from 0).
void SetLinkField(QJsonObject& root, int b, int g, int l, const char* field, const QString& value) {
    // Qt's JSON arrays and objects are values, and toArray() and toObject() return copies. The
    // function therefore unpacks one copy per level down to the link. The indices must exist,
    // since a new object's arrays are not extended here.
    QJsonArray buttons = root["m_aButtons"].toArray();
    QJsonObject button = buttons[b].toObject();
    QJsonArray groups = button["m_aItems"].toArray();
    QJsonObject group = groups[g].toObject();
    QJsonArray links = group["m_aItems"].toArray();
    QJsonObject link = links[l].toObject();
    // Assigning through operator[] adds the field when the link does not have it yet, so a
    // misspelt name makes a new field and leaves the intended one unchanged.
    link[QLatin1StringView(field)] = value;
    // The copies go back from the innermost to the outermost. Leaving out one of these assignments
    // would lose the edit, because the level above would still hold its old copy.
    links[l] = link;
    group["m_aItems"] = links;
    groups[g] = group;
    button["m_aItems"] = groups;
    buttons[b] = button;
    root["m_aButtons"] = buttons;
}

void SetLinkUrl(QJsonObject& root, int b, int g, int l, const QString& url) {
    SetLinkField(root, b, g, l, "m_strURL", url);
}

// A ratio below 4.5:1 but not below 3:1 is a warning, so 4.31 and 3.63 leave the exit status at 0.
// The third finding is the first colour pair again, because the collapsed bar takes its colours
// from the main menu.
TEST_F(LintCommand, ANewObjectGetsItsThreeContrastWarnings) {
    const CHostRun run = RunHost({QStringLiteral("lint")});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    // The whole output is compared, so the order of the findings, their wording and the closing
    // count line are all fixed by this test.
    EXPECT_EQ(run.out.toStdString(),
              "warning: style: main menu: text #FFFFFF on background #3E7DBD: contrast 4.31:1, "
              "below 4.5:1; use background #3C79B7 for 4.55:1\n"
              "warning: style: drop down menu: header #428BCA on background #FFFFFF: contrast "
              "3.63:1, below 4.5:1; use header #337AB8 for 4.55:1\n"
              "warning: style: mobile menu: title (main menu text #FFFFFF) on the bar (main menu "
              "background #3E7DBD): contrast 4.31:1, below 4.5:1; use main menu background "
              "#3C79B7 for 4.55:1\n"
              "0 errors, 3 warnings\n");
}

TEST_F(LintCommand, JsonHoldsTheSameFindingsAsTheLines) {
    const QString project = Project(QStringLiteral("broken"), [](QJsonObject& root) {
        // An address with a scheme and no host, and below it an empty one, give the two errors.
        // The unknown icon on the third button adds a fourth warning to the three about contrast.
        SetLinkUrl(root, 0, 0, 0, QStringLiteral("http://"));
        SetLinkUrl(root, 1, 2, 3, QString());
        QJsonArray buttons = root["m_aButtons"].toArray();
        QJsonObject button = buttons[2].toObject();
        button["m_strText"] = QStringLiteral("Say \"hi\"");
        button["m_strIcon"] = QStringLiteral("no-such-icon");
        buttons[2] = button;
        root["m_aButtons"] = buttons;
    });
    const CHostRun text = RunHost({QStringLiteral("lint"), project});
    // The same project is linted twice, so the two outputs can differ in form only.
    const CHostRun json = RunHost({QStringLiteral("lint"), project, QStringLiteral("--json")});
    EXPECT_EQ(text.exitCode, 1);
    EXPECT_EQ(json.exitCode, 1);

    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json.out, &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << json.out.toStdString();
    ASSERT_TRUE(document.isArray());
    // The text ends in a line break, and SkipEmptyParts keeps that from adding an empty last
    // entry.
    QStringList lines = QString::fromUtf8(text.out).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty());
    // takeLast() also removes the count line, which has no counterpart in the JSON. What remains
    // should pair one to one with the findings.
    EXPECT_EQ(lines.takeLast(), "2 errors, 4 warnings");
    const QJsonArray findings = document.array();
    // This has to be fatal, because the loop reads lines[i] for each finding.
    ASSERT_EQ(findings.size(), lines.size());
    for (qsizetype i = 0; i < findings.size(); ++i) {
        // The five keys are severity, where, message, kind and place. A contrast finding adds fix
        // as the sixth.
        const QJsonObject f = findings[i].toObject();
        // Every finding here has a place; the contrast ones have a fix.
        EXPECT_EQ(f.size(), f["kind"] == "contrast" ? 6 : 5);
        EXPECT_EQ(f["severity"].toString() + ": " + f["where"].toString() + ": " +
                      f["message"].toString(),
                  lines[i]);
    }
    // The style findings take indices 0 to 2, so the first address finding is number 3. The text
    // counts from 1 while the place object counts from 0: button 0, group 0, link 0 reads as
    // button 1, link 1.
    EXPECT_EQ(findings[3].toObject()["where"].toString(),
              "button 1 \"ABOUT\" > group \"Group 1\" > link 1 \"Pagewright\"");
    EXPECT_EQ(findings[3].toObject()["severity"].toString(), "error");
    EXPECT_EQ(findings[3].toObject()["kind"].toString(), "address");
    // The extra parentheses keep the commas inside the braces from being taken as separators
    // between the macro's arguments.
    EXPECT_EQ(findings[3].toObject()["place"].toObject(),
              (QJsonObject{{"page", "general"}, {"button", 0}, {"group", 0}, {"link", 0}}));
    EXPECT_EQ(findings[0].toObject()["kind"].toString(), "contrast");
    EXPECT_EQ(findings[0].toObject()["place"].toObject(), (QJsonObject{{"page", "style"}}));
    EXPECT_EQ(findings[0].toObject()["fix"].toObject(),
              (QJsonObject{{"field", "m_crBackground"}, {"color", "#3C79B7"}}));
    // Set through indices 1, 2 and 3, this link is named button 2, \"Group 3\", link 4.
    EXPECT_EQ(findings[4].toObject()["where"].toString(),
              "button 2 \"SERVICES\" > group \"Group 3\" > link 4 \"Pagewright\"");
    // Quotes inside a button's text are escaped in the where string, so the quotes around the name
    // stay recognisable.
    EXPECT_EQ(findings[5].toObject()["where"].toString(), "button 3 \"Say \\\"hi\\\"\"");
    EXPECT_EQ(findings[5].toObject()["message"].toString(),
              "the icon \"no-such-icon\" is not in the icon table");
    // A finding about a button as a whole has no group or link key in its place.
    EXPECT_EQ(findings[5].toObject()["place"].toObject(),
              (QJsonObject{{"page", "general"}, {"button", 2}}));
}

// The audit reads a page address by publishing's rule: each form it accepts
// is published as a link to the page, and none is reported missing.
TEST_F(LintCommand, AcceptsEveryFormOfAPageAddressThatPublishingLinks) {
    // Rye lies in a folder, so its address has a directory part for the four spellings to vary.
    Write(Path("site.xml"),
          "<site><page name=\"Home\" url=\"index.html\" current_page=\"true\"/>"
          "<folder name=\"Breads\"><page name=\"Rye\" url=\"breads/rye.html\"/></folder></site>");
    const QStringList forms{"breads\\rye.html", "breads//rye.html", "breads/./rye.html",
                            "./breads/rye.html"};
    // Each form goes into its own link of the first button's first group, so a link's index is
    // also the index of its form.
    const QString project = Project(QStringLiteral("forms"), [&](QJsonObject& root) {
        for (int l = 0; l < int(forms.size()); ++l) {
            SetLinkUrl(root, 0, 0, l, forms[l]);
        }
    });

    // The JSON is read because its place object gives the link's index as a number, with no need
    // to parse the text.
    const CHostRun lint = RunHost({"lint", project, "--site", Path("site.xml"), "--json"});
    QStringList findings;  // on the four links
    for (const QJsonValue& finding : QJsonDocument::fromJson(lint.out).array()) {
        const QJsonObject place = finding["place"].toObject();
        // The values are compared without toInt(), which would turn a missing key into 0. A style
        // finding has no button key, so its undefined value does not equal 0 and the finding is
        // skipped.
        if (place["button"] == 0 && place["group"] == 0) {
            findings.append(QStringLiteral("%1 %2")
                                .arg(place["link"].toInt())
                                .arg(finding["message"].toString()));
        }
    }
    // One line is expected from four links. The backslash form is known as the page but named for
    // its spelling, and the other three forms give no finding.
    EXPECT_EQ(findings.join(u'\n').toStdString(),
              "0 \"breads\\rye.html\" holds \"\\\", which browsers read as \"/\", which an "
              "address cannot hold as written and browsers repair each in their way: write "
              "\"breads/rye.html\"");

    const CHostRun published =
        RunHost({"publish", project, "--site", Path("site.xml"), "-o", Path("out")});
    ASSERT_EQ(published.exitCode, 0) << published.err.toStdString();
    QFile index(Path("out/index.html"));
    ASSERT_TRUE(index.open(QIODevice::ReadOnly));
    // Publishing writes each of the four spellings as the same address, so the one anchor text has
    // to occur four times.
    EXPECT_EQ(index.readAll().count("<a href=\"breads/rye.html\">"), forms.size());
}

// Status 0 means no errors, or with --strict no warnings either. Status 1 means findings that
// count or a file that is not there, and 2 means a command line that cannot be used.
TEST_F(LintCommand, ExitStatusFollowsTheWorstFinding) {
    const QString errors = Project(QStringLiteral("errors"), [](QJsonObject& root) {
        // The last link of the last button is used, so the error is found only if the audit goes
        // through the whole menu.
        SetLinkUrl(root, 3, 3, 3, QStringLiteral("mailto:"));
    });
    const QString clean = Project(QStringLiteral("clean"), [](QJsonObject& root) {
        // White on #2A6496 and #2A6496 on white both come to 6.25:1. These two fields settle all
        // three warnings of a new object, since the mobile bar shares m_crBackground.
        root["m_crBackground"] = QStringLiteral("#2A6496");
        root["m_crHeader"] = QStringLiteral("#2A6496");
    });
    struct Case {
        QStringList args;
        int status;
        const char* err;  // what standard error mentions, or nothing
    } cases[] = {
        {{"lint"}, 0, nullptr},
        {{"lint", "--strict"}, 1, nullptr},
        {{"lint", clean, "--strict"}, 0, nullptr},
        {{"lint", errors}, 1, nullptr},
        {{"lint", errors, "--json"}, 1, nullptr},
        {{"lint", "--bogus"}, 2, "--bogus"},
        {{"lint", "--breakpoints", "wide"}, 2, "--breakpoints"},
        {{"lint", "--breakpoints", "0"}, 2, "--breakpoints"},
        {{"lint", "--page-background", "#12345"}, 2, "--page-background"},
        {{"lint", "--page-background", "transparent"}, 2, "--page-background"},
        {{"lint", clean, errors}, 2, "unexpected argument"},
        {{"lint", "--site"}, 2, "--site"},
        {{"lint", Path("none.pwx")}, 1, "no such file"},
        {{"lint", "--site", Path("none.xml")}, 1, "no such file"},
    };
    for (const Case& c : cases) {
        // The trace adds the arguments to a failure message, which would otherwise point at the
        // same line for each row of the table.
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const CHostRun run = RunHost(c.args);
        EXPECT_EQ(run.exitCode, c.status) << run.err.toStdString();
        // A refused run leaves standard output empty and explains itself in exactly one line on
        // standard error. That also tells a missing file from an error finding, as both end with
        // status 1.
        if (c.err != nullptr) {
            EXPECT_TRUE(run.out.isEmpty());
            EXPECT_TRUE(run.err.contains(c.err)) << run.err.toStdString();
            EXPECT_EQ(run.err.count('\n'), 1);
        } else {
            // Findings are results, so even a run with status 1 leaves standard error empty. The
            // text ending is \"warnings\" because these projects have 0 or 3 of them, and only a
            // count of one is printed in the singular.
            EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
            EXPECT_TRUE(run.out.endsWith(c.args.contains("--json") ? "]\n" : "warnings\n"))
                << run.out.toStdString();
        }
    }
}

// lint --fix writes the project with each contrast finding's colour, which
// then has no contrast finding; the input is never written unless asked.
TEST_F(LintCommand, FixWritesTheProjectWithTheNearestPassingColours) {
    // No project is named, so the fix is applied to a new object and -o gives the only file
    // written.
    const QString fixed = Path(QStringLiteral("fixed.pwx"));
    const CHostRun run =
        RunHost({QStringLiteral("lint"), QStringLiteral("--fix"), QStringLiteral("-o"), fixed});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Two changes clear three findings, because the main menu and the mobile bar both use
    // m_crBackground. The count line is the state after the fix, not before it.
    EXPECT_EQ(run.out.toStdString(),
              "fixed m_crBackground: #3C79B7\n"
              "fixed m_crHeader: #337AB8\n"
              "0 errors, 0 warnings\n");
    // The stored file is linted again, so the zero counts above are confirmed from what was
    // written.
    EXPECT_EQ(RunHost({QStringLiteral("lint"), fixed}).out, "0 errors, 0 warnings\n");
    const QJsonObject json =
        QJsonDocument::fromJson(RunHost({QStringLiteral("dump"), fixed}).out).object();
    EXPECT_EQ(json["m_crBackground"].toString(), "#3C79B7");
    EXPECT_EQ(json["m_crHeader"].toString(), "#337AB8");
    EXPECT_EQ(json["m_crText"].toString(), "#FFFFFF");  // the rest as it was
}

TEST_F(LintCommand, FixNeverWritesOverTheProjectUnlessAsked) {
    // The empty edit keeps the contrast warnings of a new object, which gives --fix something to
    // change in each run below.
    const QString project = Project(QStringLiteral("mine"), [](QJsonObject&) {});
    QFile file(project);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    // The file is read anew on each call, so every comparison sees what is on disk after the
    // latest run.
    const auto contents = [&] {
        QFile f(project);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    // -o naming the project itself, and --fix with nowhere to write.
    for (const QStringList& args :
         {QStringList{QStringLiteral("lint"), project, QStringLiteral("--fix"),
                      QStringLiteral("-o"), project},
          QStringList{QStringLiteral("lint"), project, QStringLiteral("--fix")},
          QStringList{QStringLiteral("lint"), project, QStringLiteral("-o"), Path("x.pwx")}}) {
        // The third run gives -o without --fix. It is refused with status 2 like the other two,
        // and the project's bytes stay the same.
        const CHostRun run = RunHost(args);
        EXPECT_EQ(run.exitCode, 2) << args.join(' ').toStdString();
        EXPECT_EQ(contents(), before);
    }
    // Only --in-place allows the project itself to be rewritten. The bytes must then differ, and a
    // second lint finds nothing left.
    const CHostRun inPlace = RunHost(
        {QStringLiteral("lint"), project, QStringLiteral("--fix"), QStringLiteral("--in-place")});
    EXPECT_EQ(inPlace.exitCode, 0) << inPlace.err.toStdString();
    EXPECT_NE(contents(), before);
    EXPECT_EQ(RunHost({QStringLiteral("lint"), project}).out, "0 errors, 0 warnings\n");
}

TEST_F(LintCommand, FixWithJsonKeepsTheChangesOffTheJson) {
    // With --json, standard output is for the array alone, so the \"fixed\" lines move to standard
    // error. Without --json they come before the count line on standard output.
    const CHostRun run =
        RunHost({QStringLiteral("lint"), QStringLiteral("--fix"), QStringLiteral("-o"),
                 Path("fixed.pwx"), QStringLiteral("--json")});
    EXPECT_EQ(run.exitCode, 0);
    // The array holds what is left after the fix, and two changed colours leave no finding.
    EXPECT_EQ(QJsonDocument::fromJson(run.out).array(), QJsonArray());
    EXPECT_EQ(run.err.toStdString(), "fixed m_crBackground: #3C79B7\nfixed m_crHeader: #337AB8\n");
}

TEST_F(LintCommand, ThePageBackgroundShowsThroughTransparentPanels) {
    const QString project = Project(QStringLiteral("glass"), [](QJsonObject& root) {
        root["m_crBackground"] = QStringLiteral("#2A6496");
        root["m_crHeader"] = QStringLiteral("#2A6496");
        // A transparent panel has no colour of its own to measure against, so the result depends
        // on the colour of the page behind it.
        root["m_crDropdownBackground"] = QStringLiteral("transparent");
    });
    EXPECT_EQ(RunHost({QStringLiteral("lint"), project}).out, "0 errors, 0 warnings\n");
    // #454545 (0.0595) on #202020 (0.0144): 0.1095 / 0.0644.
    const CHostRun dark =
        RunHost({QStringLiteral("lint"), project, QStringLiteral("--page-background"), "#202020"});
    // 1.70 lies below 3:1, which makes this an error and not a warning, and so the status is 1.
    EXPECT_EQ(dark.exitCode, 1);
    // Only the beginning is compared, so other findings caused by the dark page may follow.
    EXPECT_TRUE(dark.out.startsWith(
        "error: style: drop down menu: text #454545 on background transparent, over #202020: "
        "contrast 1.70:1, below 3:1; use text #878787 for 4.54:1\n"))
        << dark.out.toStdString();
}

TEST_F(LintCommand, LinksAreCheckedAgainstTheSite) {
    // Home is the current page and the first one, so no page comes before it. About has a single
    // bookmark, \"team\".
    Write(Path("site.xml"),
          "<site><page name=\"Home\" url=\"index.html\" current_page=\"true\"/>"
          "<page name=\"About\" url=\"about.html\"><bookmark name=\"team\"/></page></site>");
    const QString project = Project(QStringLiteral("pages"), [](QJsonObject& root) {
        root["m_crBackground"] = QStringLiteral("#2A6496");
        root["m_crHeader"] = QStringLiteral("#2A6496");
        // The first link names a page and a bookmark that exist and must give no finding. The
        // second has the right page with an unknown bookmark, and the third asks for a page before
        // the first.
        SetLinkUrl(root, 0, 1, 0, QStringLiteral("about.html#team"));
        SetLinkUrl(root, 0, 1, 1, QStringLiteral("about.html#staff"));
        SetLinkUrl(root, 0, 1, 2, QStringLiteral("smartlink://previous"));
    });
    const CHostRun run =
        RunHost({QStringLiteral("lint"), project, QStringLiteral("--site"), Path("site.xml")});
    EXPECT_EQ(run.exitCode, 1);
    // Group index 1 is \"Group 2\", and the links at index 1 and 2 are links 2 and 3.
    const QByteArray where = "error: button 1 \"ABOUT\" > group \"Group 2\" > ";
    EXPECT_EQ(
        run.out.toStdString(),
        (where + "link 2 \"Pagewright\": the page \"about.html\" has no bookmark \"staff\"\n" +
         where +
         "link 3 \"Pagewright\": \"smartlink://previous\" cannot be resolved: the current "
         "page has no previous page\n"
         "2 errors, 0 warnings\n")
            .toStdString());
}

// A received project's texts and addresses are published as typed; what
// would run script in the visitor's page, or what a browser has to repair,
// is named.
TEST_F(LintCommand, ScriptsInTextsAndAddressesAreNamed) {
    const QString project = Project(QStringLiteral("hostile"), [](QJsonObject& root) {
        root["m_crBackground"] = QStringLiteral("#2A6496");
        root["m_crHeader"] = QStringLiteral("#2A6496");
        // The text goes through JSON unchanged, with its quotes. In the expected output they are
        // escaped where the link is named and left as typed in the message.
        SetLinkField(
            root, 0, 0, 1, "m_strText",
            QStringLiteral("<img alt=\"p\" src=\"x\" onerror=\"fetch('file:///etc/passwd')\">"));
        // &#106; is the character reference for \"j\", so a browser reads this address as starting
        // with javascript:. The audit must decode it before it looks at the scheme.
        SetLinkUrl(root, 0, 0, 2, QStringLiteral("&#106;avascript:alert(1)"));
        // A space is repairable and gives only a warning. It adds to the count but is not what
        // sets the status to 1.
        SetLinkUrl(root, 0, 0, 3, QStringLiteral("https://example.test/Report 2.pdf"));
    });
    const CHostRun run = RunHost({QStringLiteral("lint"), project});
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    const QByteArray where = "button 1 \"ABOUT\" > group \"Group 1\" > ";
    EXPECT_EQ(run.out.toStdString(),
              ("error: " + where +
               "link 2 \"<img alt=\\\"p\\\" src=\\\"x\\\" "
               "onerror=\\\"fetch('file:///etc/passwd')\\\">\": "
               "the text is published as markup, and <img alt=\"p\" src=\"x\" "
               "onerror=\"fetch('file:///etc/passwd')\"> runs script on the published page: its "
               "\"onerror\" attribute is a script\n"
               "error: " +
               where +
               "link 3 \"Pagewright\": \"&#106;avascript:alert(1)\" is a \"javascript:\" address: "
               "following it runs script on the published page (the page's own actions are the "
               "special links print, back, reload and close)\n"
               "warning: " +
               where +
               "link 4 \"Pagewright\": \"https://example.test/Report 2.pdf\" holds a space, which "
               "an address cannot hold as written and browsers repair each in their way: write "
               "\"https://example.test/Report%202.pdf\"\n"
               "2 errors, 1 warning\n")
                  .toStdString());
}

// The width the audit reports is the width the preview draws: the last
// pill's outline ends in the column before it.
TEST_F(LintCommand, TheRowWidthIsTheOneThePreviewDraws) {
    const QString project = Project(QStringLiteral("wide"), [](QJsonObject& root) {
        root["m_crBackground"] = QStringLiteral("#2A6496");
        root["m_crHeader"] = QStringLiteral("#2A6496");
        QJsonArray buttons = root["m_aButtons"].toArray();
        for (const char* text : {"PORTFOLIO", "CONTACT US", "NEWS & EVENTS", "SHOP"}) {
            // The second button is copied four times with new texts, giving eight buttons.
            // Appending leaves index 1 in place, so each round copies the same original.
            QJsonObject button = buttons[1].toObject();
            button["m_strText"] = QString::fromLatin1(text);
            buttons.append(button);
        }
        root["m_aButtons"] = buttons;
    });
    const CHostRun lint = RunHost({QStringLiteral("lint"), project});
    // The first group captures the row's width and the second the widest page on which the buttons
    // still wrap. The anchors require the finding to fill the whole line.
    const QRegularExpression finding(QStringLiteral(
        "^warning: width: default sizes: the row of buttons is (\\d+) px wide at 10 pt; from 480 "
        "px to (\\d+) px of page width the buttons wrap onto a second row$"));
    // value(0) gives an empty string when nothing was printed, so the match below fails cleanly
    // instead of reading past the list.
    const QString last = QString::fromUtf8(lint.out).split(u'\n', Qt::SkipEmptyParts).value(0);
    const QRegularExpressionMatch match = finding.match(last);
    ASSERT_TRUE(match.hasMatch()) << lint.out.toStdString();
    const int row = match.captured(1).toInt();
    // A page exactly as wide as the row still fits it. For a row of 900 px, the last width that
    // wraps is 899.
    EXPECT_EQ(match.captured(2).toInt(), row - 1);

    const QString png = Path("wide.png");
    const CHostRun preview = RunHost({QStringLiteral("preview"), project, QStringLiteral("--width"),
                                      QStringLiteral("2000"), QStringLiteral("-o"), png});
    ASSERT_EQ(preview.exitCode, 0) << preview.err.toStdString();
    const QImage image(png);
    ASSERT_FALSE(image.isNull());
    // The height is the third field of the second line printed by preview. toInt() gives 0 for
    // text that is not a number, and the check below then stops the test.
    const int buttonHeight =
        QString::fromUtf8(preview.out).section(u'\n', 1, 1).section(u' ', 2).toInt();
    ASSERT_GT(buttonHeight, 10);
    // Halfway down a button the outline is at its full width, while rows near the top or bottom
    // could cut through rounded corners.
    const int y = buttonHeight / 2;
    // -1 stands for a row without any drawn pixel and cannot equal a width less one.
    int rightmost = -1;
    for (int x = 0; x < image.width(); ++x) {
        // The comparison includes alpha, so only opaque white counts as empty page.
        if (image.pixel(x, y) != qRgb(255, 255, 255)) {
            rightmost = x;
        }
    }
    // Columns count from 0, so a row of N pixels ends in column N - 1.
    EXPECT_EQ(rightmost, row - 1);
}

}  // namespace
