// The audit over small projects: each must produce its findings and no other.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <functional>

#include "core/PagewrightExtension.h"
#include "core/XmlDocument.h"
#include "host/lint/InlineMarkup.h"
#include "host/lint/LintSite.h"
#include "host/lint/ProjectLinter.h"
#include "platform/Archive.h"
#include "platform/TextMeasurer.h"
#include "tests/host/LintFixtures.h"

// Readable failures.
void PrintTo(const CLintFinding& f, std::ostream* out) {
    *out << (f.severity == ELintSeverity::kError ? "error: " : "warning: ") << f.where.toStdString()
         << ": " << f.message.toStdString() << " [" << f.kind.toStdString() << " "
         << int(f.place.page) << " " << f.place.button << " " << f.place.group << " "
         << f.place.link << "]";
}

namespace {

// Short names that keep the tables readable. In the contrast cases W goes with a ratio from 3:1 up
// to 4.5:1 and E with one below 3:1.
constexpr auto W = ELintSeverity::kWarning;
constexpr auto E = ELintSeverity::kError;

// One row of a table: a name for failure messages, an edit made to a copy of the base project, the
// findings that must come out, and a change to the options. An empty list of findings means that
// the edit must bring none at all, which is how the cases just inside a limit are written.
struct CLintCase {
    const char* name;
    std::function<void(CStoredBlock&)> edit;
    QList<CLintFinding> expected;
    // Defaults to a function that does nothing, so RunCases() can call it for each row without a
    // test; calling an empty std::function would throw.
    std::function<void(CLintOptions&)> options = [](CLintOptions&) {};
};

// Writes a whole list as text, one finding to a line, in the form PrintTo() uses for a single one.
// The bracket at the end holds the kind and then page, button, group and link as numbers, so two
// findings with the same message but another place can be told apart.
std::string Describe(const QList<CLintFinding>& findings) {
    std::string text;
    for (const CLintFinding& f : findings) {
        text += (f.severity == E ? "error: " : "warning: ") + f.where.toStdString() + ": " +
                f.message.toStdString() + " [" + f.kind.toStdString() + " " +
                std::to_string(int(f.place.page)) + " " + std::to_string(f.place.button) + " " +
                std::to_string(f.place.group) + " " + std::to_string(f.place.link) + "]\n";
    }
    return text;
}

// Widths from the stand-in measurer: every character half the pixel height.
QList<CLintFinding> Lint(const CStoredBlock& project, const CLintOptions& options) {
    // Gives the same widths on each machine whatever fonts are installed, so the pixel counts in
    // the expected messages can be worked out by hand. At 13 px a character is 6.5 px wide and
    // "HOME" 26 px.
    CFixedTextMeasurer measurer;
    return CProjectLinter(project, options, measurer).Run().Findings();
}

// Findings about the style belong to a page of settings and not to a button, so only the page is
// set.
constexpr CLintPlace kStylePage{CLintPlace::EPage::kStyle};

// A place in the menu, with indexes from 0, while the texts of the findings count from 1:
// General(1, 0, 0) is "button 2 > group 1 > link 1". The default -1 says that the finding is about
// the button or the group itself.
CLintPlace General(int button, int group = -1, int link = -1) {
    return {CLintPlace::EPage::kGeneral, button, group, link};
}

// A table of one family: findings written without a kind or a place are of
// the table's (every finding of the audit has both).
void RunCases(const CStoredBlock& base, const QList<CLintCase>& cases, const QString& kind = {},
              const CLintPlace& place = {}) {
    // Runs each row by itself: copy the base, edit it, set the options, lint, fill in the expected
    // findings and compare.
    for (const CLintCase& c : cases) {
        // Adds the name of the case to failures inside the loop, since the line number is the same
        // for each row.
        SCOPED_TRACE(c.name);
        // A fresh copy for each case, so that one edit cannot leak into the next row.
        CStoredBlock project = base;
        c.edit(project);
        // Starts from the default options, so a case without an options function runs without a
        // site, as several cases rely on.
        CLintOptions options;
        c.options(options);
        const QList<CLintFinding> found = Lint(project, options);
        // Copied because the gaps are filled in below and the table is const.
        QList<CLintFinding> expected = c.expected;
        for (CLintFinding& f : expected) {
            // A kind written in the row wins over the table's. So a contrast table can also expect
            // the "name" finding that the same edit causes.
            if (f.kind.isEmpty()) {
                f.kind = kind;
            }
            // The same for the place: kNone means "not written". A finding that really had no
            // place could therefore not be expected in a table with a default place.
            if (f.place.page == CLintPlace::EPage::kNone) {
                f.place = place;
            }
        }
        // Compares the lists element by element, so the order of the findings counts as well as
        // their number. A new check that reports between two others needs its finding at the same
        // position in the tables.
        EXPECT_EQ(found, expected) << "found:\n"
                                   << Describe(found) << "expected:\n"
                                   << Describe(expected);
    }
}

// The paths that findings use to name an element. kDesign is built from kMore while the program
// starts, so it has to stand after it; constants of one file are set up in the order they are
// written.
const QString kMore = QStringLiteral("button 2 \"MORE\"");
const QString kDesign = kMore + QStringLiteral(" > group \"Services\" > link 1 \"Design\"");
// The same link as kDesign, counted from 0. The two belong together and have to be changed
// together.
const CLintPlace kDesignPlace = General(1, 0, 0);

// Sets the address of the link "Design", the first link of the first group of the second button.
// The address cases change this one link, so their findings can share kDesign and kDesignPlace.
void SetDesignUrl(CStoredBlock& p, const QString& url) {
    p.m_aButtons[1].m_aItems[0].m_aItems[0].m_strURL = url;
}

// The ground for the tables below: if the base project had a finding of its own, it would turn up
// in each case built on it.
TEST(ProjectLinter, TheCleanProjectHasNoFindings) {
    const QList<CLintFinding> found = Lint(CleanProject(), {});
    EXPECT_TRUE(found.isEmpty()) << Describe(found);
}

TEST(ProjectLinter, ANewObjectFailsTextContrastThreeTimes) {
    // White on #3E7DBD is 1.05 / 0.2437 = 4.31; #428BCA on white 1.05 /
    // 0.2889 = 3.63. The title of the collapsed bar is the button text on
    // the button background again. The toggle's bars, graphics, pass 3:1;
    // hover (5.16), active (no button is active), the drop-down text
    // (9.59) and its hover (8.79) pass 4.5:1.
    const QList<CLintFinding> expected = {
        {W, "style: main menu",
         "text #FFFFFF on background #3E7DBD: contrast 4.31:1, below 4.5:1; use background #3C79B7 "
         "for 4.55:1",
         kStylePage, "contrast"},
        {W, "style: drop down menu",
         "header #428BCA on background #FFFFFF: contrast 3.63:1, below 4.5:1; use header #337AB8 "
         "for 4.55:1",
         kStylePage, "contrast"},
        {W, "style: mobile menu",
         "title (main menu text #FFFFFF) on the bar (main menu background #3E7DBD): contrast "
         "4.31:1, below 4.5:1; use main menu background #3C79B7 for 4.55:1",
         kStylePage, "contrast"},
    };
    // The list of findings is complete, so the link address a new object starts with must bring no
    // finding of its own.
    const QList<CLintFinding> found =
        Lint(DefaultProject(QString::fromLatin1(kDefaultLinkURL)), {});
    EXPECT_EQ(found, expected) << Describe(found);
}

// Each case changes a colour or a text size of the clean project and expects the findings for the
// pairs that change. Below 3:1 is an error and from there up to the limit a warning. The limit is
// 4.5:1 for normal text and 3:1 for large text and for graphics.
TEST(ProjectLinter, ContrastOfEveryPairThePublishedBarShows) {
    // Just misses the limit: its luminance is 0.1845, and 1.05 / 0.2345 is 4.48. One step darker,
    // #767676 gives 4.54, which is why that colour is suggested so often below.
    const QString weak = QStringLiteral("#777777");  // 4.48 on white
    RunCases(
        CleanProject(),
        {
            {"grey text on white panels, below 4.5",
             [](CStoredBlock& p) { p.m_crDropdownText = RGB(0x77, 0x77, 0x77); },
             {{W, "style: drop down menu",
               "text #777777 on background #FFFFFF: contrast 4.48:1, below 4.5:1; use text #767676 "
               "for "
               "4.54:1"}}},
            {"light grey hover text, below 3: an error",
             [](CStoredBlock& p) { p.m_crDropdownTextHover = RGB(0xAA, 0xAA, 0xAA); },
             // #AAAAAA (0.4020) on #F5F5F5 (0.9131): 0.9631 / 0.4520.
             {{E, "style: drop down menu",
               "text hover #AAAAAA on background hover #F5F5F5: contrast 2.13:1, below 3:1; use "
               "text "
               "hover #707070 for 4.54:1"}}},
            {"18 points is 24 px: large text passes at 3:1",
             [](CStoredBlock& p) {
                 // This background gives 4.31:1 with white text, between the two limits. So the
                 // result of the case depends only on whether the text counts as large: 18 x 96 /
                 // 72 = 24 px does.
                 p.m_crBackground = RGB(0x3E, 0x7D, 0xBD);
                 p.m_nFontSize = 18;
                 // The map holds the sizes by breakpoint, as "text|header" in points; "-1" stands
                 // for the page outside the breakpoints. This entry is the one that counts, so it
                 // is set along with m_nFontSize.
                 p.m_mapBreakpointData = {{"-1", "18|12"}};
             },
             {}},
            {"14 points bold is 19 px: large text",
             [](CStoredBlock& p) {
                 // Again 4.31:1. 14 points are 18.67 px, rounded to 19, which is large only when
                 // the text is bold.
                 p.m_crBackground = RGB(0x3E, 0x7D, 0xBD);
                 p.m_nFontStyle = 2;
                 p.m_mapBreakpointData = {{"-1", "14|12"}};
             },
             {}},
            {"14 points italic is 19 px but not bold: normal text",
             [](CStoredBlock& p) {
                 // The same size and colours as in the case before, with italic in place of bold.
                 // Both findings come back, which shows that the style and not just the size
                 // decides.
                 p.m_crBackground = RGB(0x3E, 0x7D, 0xBD);
                 p.m_nFontStyle = 1;
                 p.m_mapBreakpointData = {{"-1", "14|12"}};
             },
             {{W, "style: main menu",
               "text #FFFFFF on background #3E7DBD: contrast 4.31:1, below 4.5:1; use background "
               "#3C79B7 for 4.55:1"},
              {W, "style: mobile menu",
               "title (main menu text #FFFFFF) on the bar (main menu background #3E7DBD): "
               "contrast 4.31:1, below 4.5:1; use main menu background #3C79B7 for 4.55:1"}}},
            {"a breakpoint with smaller text judges by the smaller size",
             [](CStoredBlock& p) {
                 // At 18 points the text is large and 4.31:1 would pass. At the breakpoint 600 it
                 // is 10 points, or 13 px, and needs 4.5:1; since the same colours serve both, the
                 // smaller size has to decide.
                 p.m_crBackground = RGB(0x3E, 0x7D, 0xBD);
                 p.m_mapBreakpointData = {{"-1", "18|12"}, {"600", "10|12"}};
             },
             {{W, "style: main menu",
               "text #FFFFFF on background #3E7DBD: contrast 4.31:1, below 4.5:1; use background "
               "#3C79B7 for 4.55:1"},
              {W, "style: mobile menu",
               "title (main menu text #FFFFFF) on the bar (main menu background #3E7DBD): "
               "contrast 4.31:1, below 4.5:1; use main menu background #3C79B7 for 4.55:1"}}},
            {"large headers: 24 points is 32 px",
             [](CStoredBlock& p) {
                 // #428BCA on white is 3.63:1, which fails for normal text. The second number of
                 // the entry, 24 points or 32 px, makes the headers large, so 3:1 is enough; the
                 // first number leaves the other texts at 10 points.
                 p.m_crHeader = RGB(0x42, 0x8B, 0xCA);
                 p.m_mapBreakpointData = {{"-1", "10|24"}};
             },
             {}},
            {"transparent panels show the page background",
             [](CStoredBlock& p) { p.m_crDropdownBackground = COLOR_TRANSPARENT; },
             // #333333 (0.0331) and #2A6496 (0.1181) on black: 1.66 and 3.36.
             {{E, "style: drop down menu",
               "text #333333 on background transparent, over #000000: contrast 1.66:1, below "
               "3:1; use text #757575 for 4.56:1"},
              {W, "style: drop down menu",
               "header #2A6496 on background transparent, over #000000: contrast 3.36:1, below "
               "4.5:1; use header #3379B5 for 4.54:1"}},
             [](CLintOptions& o) { o.pageBackground = RGB(0, 0, 0); }},
            {"transparent pills show the page",
             [](CStoredBlock& p) { p.m_crBackgroundHover = COLOR_TRANSPARENT; },
             {{E, "style: main menu",
               "text hover #FFFFFF on background hover transparent, over #FFFFFF: contrast "
               "1.00:1, below 3:1; use text hover #767676 for 4.54:1"}}},
            {"in the default appearance the bar shows through",
             [](CStoredBlock& p) {
                 // With appearance 0 a transparent hover background lets the bar's colour through
                 // and not the page's. The same edit in the case before, without this line, puts
                 // white text on the white page and is an error at 1.00:1.
                 p.m_nAppearance = 0;
                 p.m_crBackgroundHover = COLOR_TRANSPARENT;
             },
             {}},
            {"active colours count only with an active button",
             [](CStoredBlock& p) { p.m_crBackgroundActive = RGB(0xEE, 0xEE, 0xEE); },
             {}},
            {"an active button shows them",
             [](CStoredBlock& p) {
                 // White on white, the worst ratio there is. The case before changes the same
                 // colour without an active button and expects nothing, because the colour is then
                 // never shown.
                 p.m_crBackgroundActive = RGB(0xFF, 0xFF, 0xFF);
                 p.m_aButtons[0].m_bActive = 1;
             },
             {{E, "style: main menu",
               "text active #FFFFFF on background active #FFFFFF: contrast 1.00:1, below 3:1; use "
               "text active #767676 for 4.54:1"}}},
            {"no header is published: none to judge",
             [](CStoredBlock& p) {
                 // White headers on the white panels would be an error at 1.00:1. Both groups of
                 // the button lose their header text, so nothing is drawn in that colour.
                 p.m_crHeader = RGB(0xFF, 0xFF, 0xFF);
                 p.m_aButtons[1].m_aItems[0].m_strText.clear();
                 p.m_aButtons[1].m_aItems[1].m_strText.clear();
             },
             {}},
            {"the toggle's bars need 3:1",
             [](CStoredBlock& p) {
                 // White on #AAAAAA is 2.32:1, too little even for graphics. The two suggestions
                 // differ because the limits do: #767676 for text at 4.5:1 and #949494 for the
                 // bars of the toggle at 3:1.
                 p.m_crBackground = RGB(0xAA, 0xAA, 0xAA);
                 // Without a title no title text is judged, which leaves the toggle's bars as the
                 // only pair of the collapsed bar. It also takes away the toggle's name, hence the
                 // extra finding of kind "name".
                 p.m_strMobileTitle.clear();
             },
             // White (1.0) on #AAAAAA (0.4020): 1.05 / 0.4520.
             {{E, "style: main menu",
               "text #FFFFFF on background #AAAAAA: contrast 2.32:1, below 3:1; use background "
               "#767676 for 4.54:1"},
              {E, "style: mobile menu",
               "toggle bars (main menu text #FFFFFF) on the bar (main menu background #AAAAAA): "
               "contrast 2.32:1, below 3:1 for graphics; use main menu background #949494 for "
               "3.03:1"},
              // the toggle is named by the title alone
              {E, "style: mobile menu",
               "the title is empty: the toggle button it names has no accessible name", kStylePage,
               "name"}}},
            {"a collapsed bar with a transparent header line shows the list's background",
             [](CStoredBlock& p) {
                 // The bar itself has no colour here, so its text is judged against the white
                 // page, both in the main menu and in the collapsed bar.
                 p.m_crBackground = COLOR_TRANSPARENT;
                 // The grey is 4.48:1 on white, a near miss that shows the page's colour is the
                 // one used. As the background is transparent, the suggestion changes the text.
                 p.m_crText = RGB(0x77, 0x77, 0x77);
                 // Hover and active text are set to white, so the grey stands only in the pair
                 // under test; no finding is expected for them.
                 p.m_crTextHover = RGB(0xFF, 0xFF, 0xFF);
                 p.m_crTextActive = RGB(0xFF, 0xFF, 0xFF);
                 p.m_nMobileIconPos = 2;  // no toggle
             },
             {{W, "style: main menu",
               "text " + weak +
                   " on background transparent, over #FFFFFF: contrast 4.48:1, "
                   "below 4.5:1; use text #767676 for 4.54:1"},
              {W, "style: mobile menu",
               "title (main menu text #777777) on the bar (main menu background transparent, "
               "over #FFFFFF): contrast 4.48:1, below 4.5:1; use main menu text #767676 for "
               "4.54:1"}}},
        },
        "contrast", kStylePage);
}

const char kSiteText[] =
    "<site><folder name=\"Products\"><page name=\"Shoes\" url=\"shoes.html\" "
    "current_page=\"true\"><bookmark name=\"top\"/></page></folder>"
    "<page name=\"About\" url=\"./about.html\"><bookmark name=\"team\"/></page>"
    "<folder name=\"Breads\"><page name=\"Rye\" url=\"breads/rye.html\">"
    "<bookmark name=\"crust\"/></page></folder></site>";

// The site above, for the options of a case.
const CLintSite& Site() {
    // Both objects are static and are set up on the first call: options hold only a pointer to the
    // site, which has to stay valid while the linter runs. The document stands first because the
    // site is read from it.
    static CXmlDocument document;
    static const CLintSite site = [] {
        document.Parse(QString::fromLatin1(kSiteText));
        return CLintSite::FromDocument(document);
    }();
    return site;
}

void WithSite(CLintOptions& options) {
    // The options point at the shared site and do not own it. Cases without this function check
    // what the audit says when no site was given.
    options.site = &Site();
}

TEST(ProjectLinter, LinksThatPublishBroken) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString existing = dir.filePath(QStringLiteral("report.pdf"));
    // Opening the file for writing creates it; it stays empty, since only its presence matters
    // here.
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // Only a name in an existing folder. The file is never made, so the address fails for the file
    // alone.
    const QString missing = dir.filePath(QStringLiteral("gone.pdf"));
    // Makes the edit of a row. The address is captured by value, because the edit runs later, when
    // the argument of this function is gone.
    const auto url = [](const QString& address) {
        return [address](CStoredBlock& p) { SetDesignUrl(p, address); };
    };
    // The usual outcome of this table: one error of kind "address" at the link "Design".
    const auto fails = [](const QString& message) {
        return QList<CLintFinding>{{E, kDesign, message, kDesignPlace, "address"}};
    };
    // The warning for a backslash in the address of "Rye". The address is still read as the page
    // "breads/rye.html" with its bookmarks, so this warning can stand alone or in front of an
    // error about the bookmark.
    const auto backslash = [](const QString& bookmark) {
        return CLintFinding{W, kDesign,
                            "\"breads\\rye.html#" + bookmark +
                                "\" holds \"\\\", which browsers read as \"/\", which an address "
                                "cannot hold as written and browsers repair each in their way: "
                                "write \"breads/rye.html#" +
                                bookmark + "\"",
                            kDesignPlace, "address"};
    };
    // Goes through the forms an address can take: empty or just the beginning the dialog fills in,
    // mail, file, special link, page of the site and bookmark. Pages and bookmarks can only be
    // looked up with a site; without one they give a warning and not an error, because nothing
    // shows that they are wrong.
    RunCases(
        CleanProject(),
        {
            {"empty", url(""), fails("the address is empty")},
            {"blank", url("  "), fails("the address is empty")},
            {"web placeholder", url("http://"),
             fails("the address is only \"http://\", as the link dialog fills it in")},
            {"mail placeholder in capitals", url("MAILTO:"),
             fails("the address is only \"MAILTO:\", as the link dialog fills it in")},
            {"file placeholder", url("file://"),
             fails("the address is only \"file://\", as the link dialog fills it in")},
            {"a mail address", url("mailto:a@example.com"), {}},
            {"an existing file in the project's folder",
             url("file://" + existing),
             {},
             [&dir](CLintOptions& o) { o.projectFolder = dir.path(); }},
            {"a missing file", url("file://" + missing),
             fails("the file \"" + missing + "\" does not exist")},
            {"a Windows path that is not here", url("file://C:\\Docs\\Report.pdf"),
             fails("the file \"C:\\Docs\\Report.pdf\" does not exist")},
            {"a folder", url("file://" + dir.path()),
             fails("\"" + dir.path() + "\" is a folder, not a file")},
            {"a divider has no address to check",
             [](CStoredBlock& p) {
                 // A link whose text is "---" is a divider. It has no address by its nature, so
                 // the error for an empty address must not be raised.
                 p.m_aButtons[1].m_aItems[0].m_aItems[0] = Link(QStringLiteral("---"), {});
             },
             {}},
            {"special links the host always resolves", url("smartlink://print"), {}},
            {"an unknown special link", url("smartlink://home"),
             fails("\"smartlink://home\" is not a special link publishing knows (parent, child, "
                   "next, previous, back, close, print, reload)")},
            {"a page relation without a site", url("smartlink://next"),
             fails("\"smartlink://next\" is resolved from the site structure, which was not "
                   "given")},
            {"a page relation the site resolves", url("smartlink://next"), {}, WithSite},
            {"a page relation the site cannot resolve", url("smartlink://child"),
             fails("\"smartlink://child\" cannot be resolved: the current page has no child "
                   "page"),
             WithSite},
            {"page links cannot be checked without a site",
             url("missing.html"),
             {{W, kDesign,
               "\"missing.html\" is a page of the site or a bookmark, which cannot be checked "
               "without the site structure",
               kDesignPlace, "address"}}},
            {"a page of the site", url("shoes.html"), {}, WithSite},
            {"\"./\" names the same page", url("./shoes.html"), {}, WithSite},
            {"and the other way round", url("about.html#team"), {}, WithSite},
            // A page's address as publishing reads it: "\\" as "/", empty and
            // "." folders dropped.
            {"a page in a folder", url("breads/rye.html#crust"), {}, WithSite},
            {"\"\\\" separates folders, as browsers repair it",
             url("breads\\rye.html#crust"),
             {backslash("crust")},
             WithSite},
            {"\"//\" is one separator", url("breads//rye.html#crust"), {}, WithSite},
            {"an inner \"./\" names the same folder", url("breads/./rye.html#crust"), {}, WithSite},
            {"\"./\" before a folder", url("./breads/rye.html#crust"), {}, WithSite},
            {"a folded address keeps its bookmarks",
             url("breads\\rye.html#top"),
             {backslash("top"),
              {E, kDesign, "the page \"breads\\rye.html\" has no bookmark \"top\"", kDesignPlace,
               "address"}},
             WithSite},
            {"\"..\" leaves the site", url("breads/../about.html"),
             fails("no page of the site has the address \"breads/../about.html\""), WithSite},
            {"a page the site does not have", url("contact.html"),
             fails("no page of the site has the address \"contact.html\""), WithSite},
            {"a bookmark the page does not have", url("shoes.html#team"),
             fails("the page \"shoes.html\" has no bookmark \"team\""), WithSite},
            {"a bookmark in the wrong case", url("about.html#Team"),
             fails("the page \"about.html\" has no bookmark \"Team\" (it has \"team\": bookmarks "
                   "match with their letter case)"),
             WithSite},
            {"a bookmark of the current page", url("#top"), {}, WithSite},
            {"the current page lacks it", url("#team"),
             fails("the current page has no bookmark \"team\""), WithSite},
            {"an empty bookmark", url("shoes.html#"), {}, WithSite},
            {"an e-mail address typed without its scheme",
             url("info@example.com"),
             {{E, kDesign,
               "\"info@example.com\" is an e-mail address without \"mailto:\", published as a "
               "page of the site: write it as \"mailto:info@example.com\"",
               kDesignPlace, "email-scheme"}}},
            {"and with a site it is still no page",
             url("info@example.com"),
             {{E, kDesign,
               "\"info@example.com\" is an e-mail address without \"mailto:\", published as a "
               "page of the site: write it as \"mailto:info@example.com\"",
               kDesignPlace, "email-scheme"}},
             WithSite},
            {"an \"@\" in a path is a page", url("people/ann@home.html"),
             fails("no page of the site has the address \"people/ann@home.html\""), WithSite},
            {"a bookmark cannot be checked without a site",
             url("#top"),
             {{W, kDesign,
               "\"#top\" is a page of the site or a bookmark, which cannot be checked without "
               "the site structure",
               kDesignPlace, "address"}}},
            {"\"#\" alone is the page itself", url("#"), {}},
        });
}

// A site whose urls hold entities, as the link dialog stores them.
const CLintSite& EntitySite() {
    // Static for the same reason as in Site(): the options keep a pointer to it.
    static CXmlDocument document;
    static const CLintSite site = [] {
        // "R&D" is written with a named entity, "Café" with a character reference and "my page"
        // with a plain space. The cases reach these pages by stored, typed and percent-escaped
        // addresses, so "r&amp;d.html" and "r&d.html" have to lead to one page.
        document.Parse(QStringLiteral(
            "<site><page name=\"R&amp;D\" url=\"r&amp;d.html\" current_page=\"true\">"
            "<bookmark name=\"a&amp;b\"/></page><page name=\"Caf&#233;\" url=\"caf&#233;.html\"/>"
            "<page name=\"Mine\" url=\"my page.html\"><bookmark name=\"my part\"/></page></site>"));
        return CLintSite::FromDocument(document);
    }();
    return site;
}

void WithEntitySite(CLintOptions& options) {
    // Used only by the cases about entities and spaces; the others run without a site and so also
    // expect the warning that a page cannot be checked.
    options.site = &EntitySite();
}

// Typed addresses are published as typed; those a browser runs as script
// are errors, those it has to repair warnings naming the form to write.
TEST(ProjectLinter, AddressesThatRunScriptOrThatABrowserRepairs) {
    const auto url = [](const QString& address) {
        return [address](CStoredBlock& p) { SetDesignUrl(p, address); };
    };
    // The error for an address that runs script. `quoted` is the address as typed, with its
    // quotes, while `scheme` is the plain name the audit must find behind capitals, leading
    // spaces, tabs and character references. "&#106;avascript:" for example has to be reported as
    // "javascript".
    const auto script = [](const QString& quoted, const QString& scheme) {
        return QList<CLintFinding>{
            {E, kDesign,
             quoted + " is a \"" + scheme +
                 ":\" address: following it runs script on the published page (the page's own "
                 "actions are the special links print, back, reload and close)",
             kDesignPlace, "address"}};
    };
    // The warning for an address a browser has to repair. `what` names the first such character
    // only, but `form` has all of them put right: "a b/100%" is reported for its space, and the
    // form to write is "a%20b/100%25".
    const auto repair = [](const QString& reading, const QString& what, const QString& form) {
        return CLintFinding{W, kDesign,
                            "\"" + reading + "\" holds " + what +
                                ", which an address cannot hold as written and browsers repair "
                                "each in their way: write \"" +
                                form + "\"",
                            kDesignPlace, "address"};
    };
    // A relative address without a site cannot be looked up. It brings this warning as well, after
    // the one about its spelling, so some rows expect two findings.
    const auto unchecked = [](const QString& address) {
        return CLintFinding{W, kDesign,
                            "\"" + address +
                                "\" is a page of the site or a bookmark, which cannot be checked "
                                "without the site structure",
                            kDesignPlace, "address"};
    };
    // The rows for script vary how the scheme is hidden; the others check that ordinary addresses
    // are left alone. "javascript.html" has no colon and is a page, "%20" is already escaped, and
    // a space in the subject of a mail address is no fault of a path.
    RunCases(
        CleanProject(),
        {
            {"javascript:", url("javascript:alert(1)"),
             script("\"javascript:alert(1)\"", "javascript")},
            {"a leading space", url(" javascript:alert(1)"),
             script("\" javascript:alert(1)\"", "javascript")},
            {"a decimal reference", url("&#106;avascript:alert(1)"),
             script("\"&#106;avascript:alert(1)\"", "javascript")},
            {"a hex reference and a named colon", url("&#x6A;avascript&colon;alert(1)"),
             script("\"&#x6A;avascript&colon;alert(1)\"", "javascript")},
            {"a tab inside", url("java\tscript:alert(1)"),
             script("\"java\tscript:alert(1)\"", "javascript")},
            {"a referred tab inside", url("java&#x09;script:alert(1)"),
             script("\"java&#x09;script:alert(1)\"", "javascript")},
            {"mixed case", url("JaVaScRiPt:alert(1)"),
             script("\"JaVaScRiPt:alert(1)\"", "javascript")},
            {"data:", url("data:text/html,<b>x</b>"),
             script("\"data:text/html,<b>x</b>\"", "data")},
            {"vbscript:", url("vbscript:msgbox(1)"), script("\"vbscript:msgbox(1)\"", "vbscript")},
            {"a page named javascript is a page",
             url("javascript.html"),
             {unchecked("javascript.html")}},
            {"a space in a file's address",
             url("./Report 2.pdf"),
             {repair("./Report 2.pdf", "a space", "./Report%202.pdf"),
              unchecked("./Report 2.pdf")}},
            {"a web address with a space and a bare percent sign",
             url("https://example.test/a b/100%"),
             {repair("https://example.test/a b/100%", "a space",
                     "https://example.test/a%20b/100%25")}},
            {"a backslash",
             url("https://example.test/docs\\a.pdf"),
             {repair("https://example.test/docs\\a.pdf", "\"\\\", which browsers read as \"/\"",
                     "https://example.test/docs/a.pdf")}},
            {"\"<\" and \">\"",
             url("https://example.test/<x>"),
             {repair("https://example.test/<x>", "\"<\"", "https://example.test/%3Cx%3E")}},
            {"an escaped address is written right", url("https://example.test/a%20b"), {}},
            {"a mail address is no path", url("mailto:a@example.test?subject=Hi there"), {}},
            {"a page url with an entity, as the link dialog stores it",
             url("r&amp;d.html#a&amp;b"),
             {},
             WithEntitySite},
            {"the same page as typed", url("r&d.html#a&b"), {}, WithEntitySite},
            {"a page url with a character reference", url("caf&#233;.html"), {}, WithEntitySite},
            {"the same page in its letters", url("caf\u00e9.html"), {}, WithEntitySite},
            {"a page whose url holds a space, written as the warning says",
             url("my%20page.html#my%20part"),
             {},
             WithEntitySite},
            {"and as the site writes it",
             url("my page.html#my part"),
             {repair("my page.html#my part", "a space", "my%20page.html#my%20part")},
             WithEntitySite},
        });
}

// A page that several buttons lead to shows only the first of them active;
// the audit names the page at the second. Special links are seen from the
// page itself, as publishing sees them.
TEST(ProjectLinter, PagesThatSeveralButtonsLeadTo) {
    // Sets the address of the last link in the last group of each button named. For a button with
    // a drop-down this is a link deep in its panel, so the cases also show that such links count.
    // The list is only a view of its pairs, which live until the end of the calling statement, so
    // the edit has to run within that statement, as it does here.
    const auto leads = [](std::initializer_list<std::pair<int, const char*>> links) {
        return [links](CStoredBlock& p) {
            for (const auto& [button, url] : links) {
                p.m_aButtons[button].m_aItems.last().m_aItems.last().m_strURL =
                    QString::fromLatin1(url);
            }
        };
    };
    // Adds a third button as a copy of the first. It gets a text of its own, since two buttons
    // with the same text would bring another finding of the same kind.
    const auto third = [](CStoredBlock& p) {
        p.m_aButtons.append(p.m_aButtons[0]);
        p.m_aButtons[2].m_strText = QStringLiteral("AGAIN");
    };
    // Addresses are compared as pages: "./shoes.html" and "shoes.html#top" both lead to "Shoes".
    // However many buttons share a page there is one finding, placed at the second of them, the
    // first that is not shown active.
    RunCases(CleanProject(),
             {
                 {"each button to a page of its own",
                  leads({{0, "shoes.html"}, {1, "about.html"}}),
                  {},
                  WithSite},
                 {"two buttons to one page, one of them to a bookmark of it",
                  leads({{0, "./shoes.html"}, {1, "shoes.html#top"}}),
                  {{W, "button 2 \"MORE\"",
                    "buttons 1 \"HOME\" and 2 \"MORE\" lead to the page \"Shoes\" "
                    "(shoes.html); only the first is shown active on it",
                    General(1)}},
                  WithSite},
                 {"three buttons to one page",
                  [&](CStoredBlock& p) {
                      // Has to come first: the edit after it sets the address of button index 2,
                      // which exists only now.
                      third(p);
                      leads({{0, "about.html"}, {1, "about.html#team"}, {2, "./about.html"}})(p);
                  },
                  {{W, "button 2 \"MORE\"",
                    "buttons 1 \"HOME\", 2 \"MORE\" and 3 \"AGAIN\" lead to the page "
                    "\"About\" (./about.html); only the first is shown active on it",
                    General(1)}},
                  WithSite},
                 {"a special link leads to a page seen from another",
                  leads({{0, "about.html"}, {1, "smartlink://next"}}),
                  {},
                  WithSite},
             },
             "structure");
}

// Files a link would publish that the designer may not mean to publish, and
// addresses that only look like file links.
TEST(ProjectLinter, LinkedFilesThatLeakOrAreRefused) {
    // Three separate folders stand for the project, the user's home and any other place, so a
    // file's folder alone decides whether it lies outside.
    QTemporaryDir project;
    QTemporaryDir home;
    QTemporaryDir elsewhere;
    ASSERT_TRUE(project.isValid() && home.isValid() && elsewhere.isValid());
    // Creates an empty file with the given permissions and returns its path, so each file below is
    // made and named in one line.
    const auto make = [](const QString& path, QFileDevice::Permissions permissions) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.setPermissions(permissions));
        return path;
    };
    // Mode 0644: others may read the file, so the warning about private files stays away and a
    // case shows only what it is about.
    const auto everyone = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                          QFileDevice::ReadGroup | QFileDevice::ReadOther;
    const QString shared = make(project.filePath("shared.pdf"), everyone);
    const QString kept = make(project.filePath("kept.pdf"), everyone);
    // Only its owner may read this file, while the published copy would be open to everyone. The
    // name ends in an underscore because "private" is a keyword.
    const QString private_ = make(project.filePath("id_rsa"), QFileDevice::ReadOwner);
    const QString mine = make(home.filePath("mine.pdf"), everyone);
    // Readable by others and outside both folders, so the place of the file is the only thing to
    // report.
    const QString foreign = make(elsewhere.filePath("foreign.pdf"), everyone);
    // The link lies in the project's folder but its target does not. The target has to decide, or
    // a link would hide that a file from outside gets published; the message still names the path
    // as it was typed.
    const QString alias = project.filePath("alias.pdf");
    ASSERT_TRUE(QFile::link(foreign, alias));
    // A link from the project's folder into /proc, where the check of the typed path alone would
    // see nothing wrong.
    const QString environ = project.filePath("environ");
    ASSERT_TRUE(QFile::link("/proc/self/environ", environ));

    const auto url = [](const QString& address) {
        return [address](CStoredBlock& p) { SetDesignUrl(p, address); };
    };
    // Sets both folders for each case of the table. It refers to the local folders, which live
    // until the end of the test.
    const auto in = [&](CLintOptions& o) {
        o.projectFolder = project.path();
        o.homeFolder = home.path();
    };
    // A warning: the file is published, but the designer should look at it first. The errors of
    // `fails` are for addresses that do not publish as written.
    const auto warns = [](const QString& message) {
        return QList<CLintFinding>{{W, kDesign, message, kDesignPlace, "address"}};
    };
    const auto fails = [](const QString& message) {
        return QList<CLintFinding>{{E, kDesign, message, kDesignPlace, "address"}};
    };
    const QString outside =
        "lies outside your home folder and the project's folder: check "
        "that it is meant to be published";
    RunCases(
        CleanProject(),
        {
            {"in the project's folder", url("file://" + shared), {}, in},
            {"\"FILE://\" in capitals is a file link too", url("FILE://" + kept), {}, in},
            {"in the home folder", url("file://" + mine), {}, in},
            {"outside both", url("file://" + foreign),
             warns("the file \"" + foreign + "\" " + outside), in},
            {"a link in the project's folder to a file outside it", url("file://" + alias),
             warns("the file \"" + alias + "\" " + outside), in},
            {"readable by its owner only", url("file://" + private_),
             warns("the file \"" + private_ +
                   "\" is not readable by others; its published copy will be readable by "
                   "everyone"),
             in},
            {"the system's process files", url("file:///proc/self/environ"),
             fails("\"/proc/self/environ\" lies under /proc: publishing refuses the system's own "
                   "files"),
             in},
            {"a device", url("file:///dev/../dev/null"),
             fails("\"/dev/../dev/null\" lies under /dev: publishing refuses the system's own "
                   "files"),
             in},
            {"a link that leads into /proc", url("file://" + environ),
             fails("\"" + environ +
                   "\" lies under /proc: publishing refuses the system's own files"),
             in},
            {"kernel settings", url("file:///sys/kernel/hostname"),
             fails("\"/sys/kernel/hostname\" lies under /sys: publishing refuses the system's "
                   "own files"),
             in},
            {"\"file://\" in a web address's fragment",
             url("https://www.example.com/help#file://" + private_),
             warns("\"https://www.example.com/help#file://" + private_ +
                   "\" holds \"file://\" after its start: it is published as it is and no "
                   "file is copied"),
             in},
            {"and in its query", url("https://x.example/?f=FILE:///etc/shadow"),
             warns("\"https://x.example/?f=FILE:///etc/shadow\" holds \"file://\" after its "
                   "start: it is published as it is and no file is copied"),
             in},
            {"a \"file:\" address without \"//\"", url("file:" + shared),
             fails("\"file:" + shared +
                   "\" is no file link publishing copies: those begin with \"file://\""),
             in},
        });
}

TEST(ProjectLinter, TheShapeOfTheMenu) {
    // The first button. Its path is needed only in this test, so it is not among the shared
    // constants.
    const QString kHome = QStringLiteral("button 1 \"HOME\"");
    // Faults in the structure itself. The text of the first case is a single space, which counts
    // as no text but is still quoted in the path. Texts are compared with their letter case, and
    // the finding for a repeated text goes to the later button.
    RunCases(
        CleanProject(),
        {
            {"a button without text",
             [](CStoredBlock& p) { p.m_aButtons[0].m_strText = QStringLiteral(" "); },
             {{E, "button 1 \" \"",
               "the button has no text and no icon: a screen reader announces \"link\" "
               "and nothing else",
               General(0), "name"}}},
            {"two buttons with one text",
             [](CStoredBlock& p) { p.m_aButtons[1].m_strText = QStringLiteral("HOME"); },
             {{W, "button 2 \"HOME\"", "the same text as button 1", General(1), "structure"}}},
            {"texts differing in case are different",
             [](CStoredBlock& p) { p.m_aButtons[1].m_strText = QStringLiteral("Home"); },
             {}},
            {"a group without links",
             [](CStoredBlock& p) { p.m_aButtons[1].m_aItems[1].m_aItems.clear(); },
             {{W, kMore + " > group \"Contact\"", "the group has no links", General(1, 1),
               "structure"}}},
            {"a group without header or links is known by its number",
             [](CStoredBlock& p) { p.m_aButtons[1].m_aItems[1] = Group(QString(), {}); },
             {{W, kMore + " > group 2", "the group has no links", General(1, 1), "structure"}}},
            {"layout 5",
             [](CStoredBlock& p) { p.m_aButtons[0].m_strURL = QStringLiteral("5"); },
             {{W, kHome, "the stored layout \"5\" is not one of 0 to 4", General(0), "structure"}}},
            {"layout -1",
             [](CStoredBlock& p) { p.m_aButtons[0].m_strURL = QStringLiteral("-1"); },
             {{W, kHome, "the stored layout \"-1\" is not one of 0 to 4", General(0),
               "structure"}}},
            {"layout 4 and an empty layout are fine",
             [](CStoredBlock& p) {
                 // For a button this field holds the number of its layout and not an address. The
                 // highest valid number and an empty field are both accepted; the cases before it
                 // are one step outside the range on either side.
                 p.m_aButtons[0].m_strURL = QStringLiteral("4");
                 p.m_aButtons[1].m_strURL.clear();
             },
             {}},
            {"an icon name not in the table",
             [](CStoredBlock& p) {
                 // The look-up minds the letter case: "home" is in the table, as the next case
                 // shows, but "Home" is not.
                 p.m_aButtons[0].m_strIcon = QStringLiteral("Home");  // names are lower case
                 // A misspelled name on a link in a drop-down, so that both buttons and links are
                 // seen to be checked, each with its own place.
                 p.m_aButtons[1].m_aItems[0].m_aItems[0].m_strIcon = QStringLiteral("facebok");
             },
             {{W, kHome, "the icon \"Home\" is not in the icon table", General(0), "structure"},
              {W, kDesign, "the icon \"facebok\" is not in the icon table", kDesignPlace,
               "structure"}}},
            {"icons of the table",
             [](CStoredBlock& p) {
                 p.m_aButtons[0].m_strIcon = QStringLiteral("home");
                 p.m_aButtons[1].m_aItems[0].m_aItems[0].m_strIcon = QStringLiteral("genderless");
             },
             {}},
        });
}

// Ten buttons "ITEM00" to "ITEM09", each with one group (no caret). With the stand-in
// measurer 10 points is 13 px (MulDiv(10, 96, 72)), six characters 39 px:
// each button 15 + 39 + 15 + 2 = 71, the row 710 plus 9 gaps of 2.
CStoredBlock TenButtons() {
    CStoredBlock p = CleanProject();
    // Only the settings of the clean project are kept, such as the padding, the gaps and the fold
    // at 480 px that the expected widths rest on.
    p.m_aButtons.clear();
    for (int i = 0; i < 10; ++i) {
        // The number is padded to two digits so that the ten texts all have six characters and the
        // same width. They differ from each other, and "#" is a valid address, so no other finding
        // gets in the way.
        p.m_aButtons.append(
            Button(QStringLiteral("ITEM%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("0"),
                   {Group(QStringLiteral("G"), {Link(QStringLiteral("L"), QStringLiteral("#"))})}));
    }
    return p;
}

TEST(ProjectLinter, RowsOfButtonsWiderThanThePage) {
    // 10 x 71 + 9 x 2 = 728. The row still fits at exactly 728 px, so wrapping ends at 727. It
    // begins at 480, the width up to which the bar can be folded.
    const QString row728 = QStringLiteral(
        "the row of buttons is 728 px wide at 10 pt; from 480 px to 727 px of page width the "
        "buttons wrap onto a second row");
    // A finding names the range of page widths in which the row is shown side by side but does not
    // fit. The lower end is the fold breakpoint or the next smaller breakpoint plus 1, the upper
    // end is one less than the row's width or the breakpoint itself. Appearances without gaps come
    // to 710 px instead of 728.
    RunCases(
        TenButtons(),
        {
            {"pills", [](CStoredBlock&) {}, {{W, "width: default sizes", row728}}},
            {"the default appearance has no gaps",
             [](CStoredBlock& p) { p.m_nAppearance = 0; },
             {{W, "width: default sizes",
               "the row of buttons is 710 px wide at 10 pt; from 480 px to 709 px of page width "
               "the buttons wrap onto a second row"}}},
            {"an appearance outside the six floats its buttons edge to edge",
             [](CStoredBlock& p) { p.m_nAppearance = 9; },
             {{W, "width: default sizes",
               "the row of buttons is 710 px wide at 10 pt; from 480 px to 709 px of page width "
               "the buttons wrap onto a second row"}}},
            {"tabs",
             [](CStoredBlock& p) { p.m_nAppearance = 4; },
             {{W, "width: default sizes", row728}}},
            {"justified buttons share the row", [](CStoredBlock& p) { p.m_nAppearance = 2; }, {}},
            {"stacked buttons stand in a column", [](CStoredBlock& p) { p.m_nAppearance = 3; }, {}},
            {"a breakpoint at the row's width: it collapses first",
             [](CStoredBlock& p) { p.m_nBreakpoint = 728; },
             {}},
            {"the bar is horizontal at the breakpoint itself: one pixel of page width wraps",
             [](CStoredBlock& p) { p.m_nBreakpoint = 727; },
             {{W, "width: default sizes",
               "the row of buttons is 728 px wide at 10 pt; from 727 px to 727 px of page width "
               "the buttons wrap onto a second row"}}},
            {"a second group of one link is no drop-down: no caret",
             [](CStoredBlock& p) {
                 // The button now has two groups with one link each, and the row must stay at 728
                 // px: the caret depends on the links of the first group and not on the number of
                 // groups.
                 p.m_aButtons[0].m_aItems.append(p.m_aButtons[0].m_aItems.first());
             },
             {{W, "width: default sizes", row728}}},
            {"carets and icons widen the buttons",
             [](CStoredBlock& p) {
                 // Two links in the first group: the caret's 4 + 8; an icon: "XYxy" is 13
                 // high, plus 4.
                 CMenuItem& group = p.m_aButtons[0].m_aItems.first();
                 // Two links in one group make a drop-down with a caret, which adds 4 + 8 = 12 px:
                 // 728 + 12 = 740.
                 group.m_aItems.append(group.m_aItems.first());
                 // The icon adds 13 + 4 = 17 px, so the row comes to 740 + 17 = 757.
                 p.m_aButtons[1].m_strIcon = QStringLiteral("home");
                 // Moves the fold to the width of the row without the icon. Wrapping from 740 to
                 // 756 px remains, so the range shows that caret and icon were both counted.
                 p.m_nBreakpoint = 740;
             },
             {{W, "width: default sizes",
               "the row of buttons is 757 px wide at 10 pt; from 740 px to 756 px of page width "
               "the buttons wrap onto a second row"}}},
            {"per breakpoint, with its own font size",
             [](CStoredBlock& p) {
                 // 8 points: 11 px high, six characters 33 wide: 10 x 65 + 18 = 668.
                 p.m_mapBreakpointData = {{"-1", "10|12"}, {"600", "8|12"}};
             },
             {{W, "width: default sizes",
               "the row of buttons is 728 px wide at 10 pt; from 601 px to 727 px of page width "
               "the buttons wrap onto a second row"},
              {W, "width: breakpoint 600",
               "the row of buttons is 668 px wide at 8 pt; from 480 px to 600 px of page width "
               "the buttons wrap onto a second row"}}},
            {"breakpoints given replace the project's",
             [](CStoredBlock& p) {
                 // The project has sizes for 600, but the options below name other breakpoints, so
                 // no finding for 600 may appear.
                 p.m_mapBreakpointData = {{"-1", "10|12"}, {"600", "8|12"}};
             },
             // 700 has no sizes of its own: the page's. Below 480 it is collapsed.
             {{W, "width: default sizes",
               "the row of buttons is 728 px wide at 10 pt; from 701 px to 727 px of page width "
               "the buttons wrap onto a second row"},
              {W, "width: breakpoint 700",
               "the row of buttons is 728 px wide at 10 pt; from 480 px to 700 px of page width "
               "the buttons wrap onto a second row"}},
             [](CLintOptions& o) {
                 // 300 lies below the fold at 480, where no row is shown, and so gives no finding.
                 // 700 splits the range into 480 to 700 and 701 to 727. Having no sizes of its
                 // own, it is measured with the 10 points of the page.
                 o.breakpoints = QList<int>{300, 700};
             }},
            {"a size of 0 falls back to the page's",
             [](CStoredBlock& p) {
                 // The 0 at the breakpoint 600 does not mean text without a height: the 8 points
                 // of the page hold there too. Both ranges therefore come from the same row of 668
                 // px.
                 p.m_mapBreakpointData = {{"-1", "8|12"}, {"600", "0|12"}};
             },
             {{W, "width: default sizes",
               "the row of buttons is 668 px wide at 8 pt; from 601 px to 667 px of page width "
               "the buttons wrap onto a second row"},
              {W, "width: breakpoint 600",
               "the row of buttons is 668 px wide at 8 pt; from 480 px to 600 px of page width "
               "the buttons wrap onto a second row"}}},
            {"without a map entry for -1 the stored size holds",
             [](CStoredBlock& p) {
                 // Without an entry for "-1" the size comes from m_nFontSize. At 8 points a button
                 // is 65 px wide and the row 10 x 65 + 18 = 668, which would be 728 if 10 points
                 // were still used.
                 p.m_mapBreakpointData.clear();
                 p.m_nFontSize = 8;
             },
             {{W, "width: default sizes",
               "the row of buttons is 668 px wide at 8 pt; from 480 px to 667 px of page width "
               "the buttons wrap onto a second row"}}},
        },
        "width", kStylePage);
}

// The function takes the field at an index from 0 out of a text such as "10|12". A number is read
// up to the first character that does not belong to it.
TEST(ProjectLinter, BreakpointSizeFieldsReadAsTheObjectReadsThem) {
    EXPECT_EQ(BreakpointSizeField("10|12", 0), 10);
    EXPECT_EQ(BreakpointSizeField("10|12", 1), 12);
    // There is no second field, which reads as 0 and not as an error. For a text size, 0 then
    // falls back to the page's, as the width cases show.
    EXPECT_EQ(BreakpointSizeField("14", 1), 0);
    // Leading spaces are skipped, the sign is kept and the "x" ends the number. Negative sizes
    // come through, so the audit is able to report them.
    EXPECT_EQ(BreakpointSizeField(" -3x|z", 0), -3);
    EXPECT_EQ(BreakpointSizeField("x|12", 0), 0);
    // A number too large for an int stops at the largest int instead of wrapping round to some
    // other size.
    EXPECT_EQ(BreakpointSizeField("99999999999|1", 0), 2147483647);
}

// Lets one macro compare fields of any type. Plain values use their own ==; for menu items the
// overload below is the better match.
template <typename T>
bool Same(const T& a, const T& b) {
    return a == b;
}

// Compares two menus item by item and through all levels, with text, address, target, icon and
// active flag. A member added to the stored items has to be added here too, or a difference in it
// would go unseen.
bool Same(const CMenuItemArray& a, const CMenuItemArray& b) {
    // Comes first because the loop uses the indexes of `a` for both lists.
    if (a.size() != b.size()) {
        return false;
    }
    for (qsizetype i = 0; i < a.size(); ++i) {
        // The last part calls this overload again for the items below; an item without any ends
        // the descent, since two empty lists are equal.
        if (a[i].m_strText != b[i].m_strText || a[i].m_strURL != b[i].m_strURL ||
            a[i].m_strTarget != b[i].m_strTarget || a[i].m_strIcon != b[i].m_strIcon ||
            a[i].m_bActive != b[i].m_bActive || !Same(a[i].m_aItems, b[i].m_aItems)) {
            return false;
        }
    }
    return true;
}

TEST(StoredBlock, ReadsANewObjectsBlock) {
    // The block is written by the object's own Serialize() and read by ReadStoredBlock(). The test
    // so ties the two together: a change of the stored form in only one of them fails here.
    CPagewrightExtension object;
    QByteArray block;
    CArchive ar(&block, CArchive::store);
    object.Serialize(ar);
    const CStoredBlock read = ReadStoredBlock(block);
    const CStoredBlock expected = DefaultProject(QString::fromLatin1(kDefaultLinkURL));
    // The version the object writes at present. A new version has to be entered here, and
    // ReadStoredBlock() has to know it.
    EXPECT_EQ(read.version, 101);
// Makes one check for a persisted field and adds the field's name to a failure. `kind` is part of
// what the list passes and is not needed here.
#define ARBELON_EXPECT_FIELD(kind, field) EXPECT_TRUE(Same(read.field, expected.field)) << #field;
    // Runs the check for each field the list names, so a field added to the list is compared
    // without a change to this test. The breakpoint map is compared by itself afterwards.
    ARBELON_PERSISTED_FIELDS(ARBELON_EXPECT_FIELD)
#undef ARBELON_EXPECT_FIELD
    EXPECT_EQ(read.m_mapBreakpointData, expected.m_mapBreakpointData);
}

TEST(StoredBlock, RefusesDamagedBlocks) {
    CPagewrightExtension object;
    QByteArray block;
    CArchive ar(&block, CArchive::store);
    object.Serialize(ar);
    // One byte short. The reader has to throw rather than return a project whose last values are
    // made up.
    EXPECT_THROW(ReadStoredBlock(block.left(block.size() - 1)), CArchiveException);
    // One byte too many, written as a char so that the zero byte really is appended. Bytes left
    // over mean that the block was not read as it was written, so this has to throw as well.
    EXPECT_THROW(ReadStoredBlock(block + '\0'), CArchiveException);
}

// As deep as the object itself reads, and no deeper.
TEST(StoredBlock, ReadsMenusAsDeepAsTheObjectDoes) {
    // The last depth that is read and the first that is refused.
    for (const int levels : {256, 257}) {
        SCOPED_TRACE(levels);
        CMenuItem chain;
        // Starts from a single item and puts it into a new parent each time. The loop runs levels
        // - 1 times, so the chain has exactly `levels` items from top to bottom.
        for (int level = 1; level < levels; ++level) {
            CMenuItem parent;
            parent.m_aItems.append(chain);
            chain = parent;
        }
        CPagewrightExtension object;
        // The chain goes in as the only button, so the depth counts the button itself as the first
        // level.
        object.m_aButtons = {chain};
        QByteArray block;
        CArchive ar(&block, CArchive::store);
        object.Serialize(ar);
        if (levels == 256) {
            // One button at the top is all that is checked: the point is that reading goes through
            // to the end without throwing.
            EXPECT_EQ(ReadStoredBlock(block).m_aButtons.size(), 1);
        } else {
            // The object still writes 257 levels here; the limit shows when the block is read.
            EXPECT_THROW(ReadStoredBlock(block), CArchiveException);
        }
    }
}

}  // namespace

TEST(InlineMarkup, FaultsOfMarkupTypedIntoATextThatIsPublishedVerbatim) {
    // Pairs of a text and the fault it must give, where an empty fault means that the text may be
    // published as it is. `header` picks the stricter rules for group headers, in which a tag with
    // attributes is a fault although it is fine in a link. Only one fault is named for a text, and
    // one that runs script goes first: "<div><svg onload=alert(1)>" is reported for its onload and
    // not for the div.
    const struct {
        const char* text;
        const char* fault;
        bool header = false;
    } cases[] = {
        {"plain text", ""},
        {"<b>New</b> offers", ""},
        {"<span class=\"hot\">Sale</span>", ""},
        {"<B>Bold</b> in mixed case", ""},
        {"Line<br>two<br/>three<wbr>", ""},
        {"<img src=\"home.png\" alt=\"Home\">", ""},
        {"<i>a <em title='x > y'>b</em></i>", ""},
        {"Fish &amp; chips &nbsp;", ""},
        {"<b>New", "<b> is not closed"},
        {"New</b>", "</b> closes no element"},
        {"<b><i>x</b></i>", "<i> is not closed before </b>"},
        {"<div>x</div>", "<div> cannot stand inside a link or a list item"},
        {"<a href=\"#\">x</a>", "<a> cannot stand inside a link or a list item"},
        {"<h2>x</h2>", "<h2> cannot stand inside a link or a list item"},
        {"<blink>x</blink>", "<blink> is not an element of HTML"},
        {"<img src=\"home.png\">", "<img src=\"home.png\"> has no alt text"},
        {"a < b", "a \"<\" begins no tag: write it \"&lt;\""},
        {"<b class=\"x", "the tag <b class=\"x has no closing \">\""},
        {"<span/>", "<span/> does not close itself in HTML: write <span></span>"},
        {"</br>", "</br> has no closing tag: write <br> alone"},
        {"<b>Sale</b> now", "", true},
        {"<span class=\"x\">Sale</span>",
         "<span class=\"x\"> is published with its spaces written \"&nbsp;\", which breaks the "
         "tag: a group header holds only tags without attributes",
         true},
        // Markup that runs script is named before anything else wrong with it.
        {"<img alt=\"p\" src=\"x\" onerror=\"fetch('/')\">",
         "<img alt=\"p\" src=\"x\" onerror=\"fetch('/')\"> runs script on the published page: "
         "its \"onerror\" attribute is a script"},
        {"<script>alert(1)</script>", "<script> runs script on the published page"},
        {"<SCRIPT src=x.js></SCRIPT>", "<SCRIPT src=x.js> runs script on the published page"},
        {"<b ONMOUSEOVER=alert(1)>x</b>",
         "<b ONMOUSEOVER=alert(1)> runs script on the published page: its \"onmouseover\" "
         "attribute is a script"},
        {"<b/onmouseover=alert(1)>Sale</b>",
         "<b/onmouseover=alert(1)> runs script on the published page: its \"onmouseover\" "
         "attribute is a script",
         true},
        {"<img alt=it's src=x onerror=alert(1)>",
         "<img alt=it's src=x onerror=alert(1)> runs script on the published page: its "
         "\"onerror\" attribute is a script"},
        {"<img src=x alt=y onerror=alert(1)",
         "<img src=x alt=y onerror=alert(1) runs script on the published page: its \"onerror\" "
         "attribute is a script"},
        {"<div><svg onload=alert(1)>",
         "<svg onload=alert(1)> runs script on the published page: its \"onload\" attribute is "
         "a script"},
        {"<img alt=\"x\" src=\"&#106;avascript:alert(1)\">",
         "<img alt=\"x\" src=\"&#106;avascript:alert(1)\"> runs script on the published page: its "
         "\"src\" is a \"javascript:\" address"},
        {"<span title=\"a onclick=b\">x</span>", ""},
        {"<!-- <b onclick=x> --><b>x</b>", "a \"<\" begins no tag: write it \"&lt;\""},
        {"onclick=alert(1) &lt;b onclick&gt;", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The fault comes without the name of the text it is in; the audit puts "the text is
        // published as markup, and" or the like in front of it.
        EXPECT_EQ(InlineMarkupFault(QString::fromUtf8(c.text), {c.header}),
                  QString::fromUtf8(c.fault));
    }
}

TEST(InlineMarkup, TheTextAScreenReaderReads) {
    // The tags go and the text between them stays with its spaces, so words do not run together.
    EXPECT_EQ(TextWithoutMarkup("<b>New</b> offers"), "New offers");
    // What is left is blank once trimmed, which is how a link made of empty markup can be told
    // from one with a name.
    EXPECT_EQ(TextWithoutMarkup("<b> </b><br>").trimmed(), "");
    // An image counts with its alt text. The attribute src has no quotes, so both ways of writing
    // a value have to be read.
    EXPECT_EQ(TextWithoutMarkup("<img src=home.png alt=\"Home page\">").trimmed(), "Home page");
    // The "alt" in "salt" belongs to the value of another attribute. A plain search for the
    // letters would find a name where there is none.
    EXPECT_EQ(TextWithoutMarkup("<img class=\"salt\" src=x.png>").trimmed(), "");
    // A "<" that begins no tag is part of the text and must not swallow the rest.
    EXPECT_EQ(TextWithoutMarkup("a < b"), "a < b");
}

// The path of the group without its link. The text of a link is part of the link's path, so cases
// that change the text have to build the last part themselves.
const QString kServices = kMore + QStringLiteral(" > group \"Services\"");

// Changes the text of the same link that SetDesignUrl() changes, so kDesignPlace is its place too.
void SetDesignText(CStoredBlock& p, const QString& text) {
    p.m_aButtons[1].m_aItems[0].m_aItems[0].m_strText = text;
}

TEST(ProjectLinter, MarkupInTheTextsPublishedVerbatim) {
    // The texts of links, the group headers and the mobile title go into the page as markup, so a
    // fault in them breaks the page around them. The findings repeat the fault that
    // InlineMarkupFault() gives and put the part it was found in before it.
    RunCases(
        CleanProject(),
        {
            {"a link's unclosed element",
             [](CStoredBlock& p) { SetDesignText(p, "<b>Design"); },
             {{E, kServices + " > link 1 \"<b>Design\"",
               "the text is published as markup, and <b> is not closed", kDesignPlace}}},
            {"a block in a group header",
             [](CStoredBlock& p) { p.m_aButtons[1].m_aItems[0].m_strText = "<div>Services</div>"; },
             {{E, kMore + " > group \"<div>Services</div>\"",
               "the header is published as markup, and <div> cannot stand inside a link or a "
               "list item",
               General(1, 0)}}},
            {"a header's attributes are broken by its spaces",
             [](CStoredBlock& p) {
                 // The tag is correct HTML, but a header is published with its spaces as "&nbsp;",
                 // which would become part of the tag. In the path of the finding the quotes of
                 // the text are written with a backslash, so the end of the name stays clear.
                 p.m_aButtons[1].m_aItems[0].m_strText = "<span class=\"x\">Services</span>";
             },
             {{E, kMore + " > group \"<span class=\\\"x\\\">Services</span>\"",
               "the header is published as markup, and <span class=\"x\"> is published with its "
               "spaces written \"&nbsp;\", which breaks the tag: a group header holds only tags "
               "without attributes",
               General(1, 0)}}},
            {"a drop-down link's image that runs script",
             [](CStoredBlock& p) {
                 // The "file:" in the script is no link of the project. Only the fault of the
                 // markup is expected, with no finding about the file.
                 SetDesignText(p,
                               "<img alt=\"p\" src=\"x\" onerror=\"fetch('file:///etc/passwd')\">");
             },
             {{E,
               kServices + " > link 1 \"<img alt=\\\"p\\\" src=\\\"x\\\" "
                           "onerror=\\\"fetch('file:///etc/passwd')\\\">\"",
               "the text is published as markup, and <img alt=\"p\" src=\"x\" "
               "onerror=\"fetch('file:///etc/passwd')\"> runs script on the published page: its "
               "\"onerror\" attribute is a script",
               kDesignPlace}}},
            {"a group header's script element",
             [](CStoredBlock& p) {
                 // The script element is closed properly and still an error: here the trouble is
                 // what the markup does and not how it is written.
                 p.m_aButtons[1].m_aItems[0].m_strText = "<script>alert(1)</script>Services";
             },
             {{E, kMore + " > group \"<script>alert(1)</script>Services\"",
               "the header is published as markup, and <script> runs script on the published "
               "page",
               General(1, 0)}}},
            {"a stray closing tag in the mobile title",
             [](CStoredBlock& p) { p.m_strMobileTitle = "Menu</i>"; },
             {{E, "style: mobile menu",
               "the title is published as markup, and </i> closes no "
               "element",
               kStylePage}}},
            {"well-formed inline markup passes",
             [](CStoredBlock& p) {
                 // Attributes are allowed in the text of a link, and the image has an alt text, so
                 // nothing is wrong with it.
                 SetDesignText(p,
                               "<span class=\"new\">Design</span> <img src=\"n.png\" alt=\"new\">");
                 // Tags without attributes are fine in a header, and "<br>" needs no closing tag.
                 p.m_aButtons[1].m_aItems[1].m_strText = "<b>Contact</b><br>";
                 p.m_strMobileTitle = "<strong>Menu</strong>";
             },
             {}},
            {"a button's text is published encoded: its markup is text",
             [](CStoredBlock& p) { p.m_aButtons[0].m_strText = "<div>HOME"; },
             {}},
            {"a direct link publishes the button's text, not the link's",
             [](CStoredBlock& p) {
                 // The first button has a single link and is published as a direct link under its
                 // own text. The open "<p>" never gets into the page, so there is nothing to
                 // report.
                 p.m_aButtons[0].m_aItems[0].m_aItems[0].m_strText = "<p>Start";
             },
             {}},
        },
        "markup");
}

TEST(ProjectLinter, NamesAScreenReaderAnnounces) {
    // An error: the link has nothing to show or to announce. Markup that holds no text, such as
    // "<b> </b>", comes to the same.
    const QString noName = QStringLiteral(
        "the link has no text and no icon: a screen reader announces \"link\" and nothing else");
    // Only a warning, as the link can still be seen and used by its icon; it just has no name that
    // could be read out.
    const QString onlyIcon = QStringLiteral(
        "the link shows only its icon, which has no accessible name: give it a text");
    // The names are taken after the markup has been removed, so the alt text of an image is enough
    // to name a link. A link without any text is named by its number alone, as "link 1".
    RunCases(
        CleanProject(),
        {
            {"a link without text",
             [](CStoredBlock& p) { SetDesignText(p, ""); },
             {{E, kServices + " > link 1", noName, kDesignPlace}}},
            {"a link whose markup holds no text",
             [](CStoredBlock& p) { SetDesignText(p, "<b> </b>"); },
             {{E, kServices + " > link 1 \"<b> </b>\"", noName, kDesignPlace}}},
            {"a link with only an icon",
             [](CStoredBlock& p) {
                 SetDesignText(p, "");
                 // The icon turns the error of the first case into the milder finding; the text
                 // stays empty.
                 p.m_aButtons[1].m_aItems[0].m_aItems[0].m_strIcon = "home";
             },
             {{W, kServices + " > link 1", onlyIcon, kDesignPlace}}},
            {"an image's alt text names the link",
             [](CStoredBlock& p) { SetDesignText(p, "<img src=\"d.png\" alt=\"Design\">"); },
             {}},
            {"a button with only an icon",
             [](CStoredBlock& p) {
                 // The same rule for a button. Without a text its path is just "button 1", with no
                 // quotes after it.
                 p.m_aButtons[0].m_strText.clear();
                 p.m_aButtons[0].m_strIcon = "home";
             },
             {{W, "button 1",
               "the button shows only its icon, which has no accessible name: give it a text",
               General(0)}}},
            {"the link of a direct link publishes no text of its own",
             [](CStoredBlock& p) { p.m_aButtons[0].m_aItems[0].m_aItems[0].m_strText.clear(); },
             {}},
        },
        "name");
}

TEST(ProjectLinter, ButtonsAndGroupsThatLeadNowhere) {
    // A button takes its own address from its first group. With no group, or with an empty first
    // one, it is published as "#". In the second case the empty group is reported too, under the
    // kind "structure", since both the button and the group need attention.
    RunCases(CleanProject(),
             {
                 {"a button without groups",
                  [](CStoredBlock& p) { p.m_aButtons.append(Button("EMPTY", "0", {})); },
                  {{W, "button 3 \"EMPTY\"",
                    "the button has no groups: it is published as a link to \"#\", which leads "
                    "nowhere",
                    General(2)}}},
                 {"a button whose first group is empty",
                  [](CStoredBlock& p) { p.m_aButtons[1].m_aItems[0].m_aItems.clear(); },
                  {{W, kMore,
                    "the button's first group has no links: it is published as a link to \"#\", "
                    "which leads nowhere",
                    General(1)},
                   {W, kServices, "the group has no links", General(1, 0), "structure"}}},
                 {"a group whose links all have empty addresses",
                  [](CStoredBlock& p) {
                      // All addresses of the group are emptied. The group gets one warning,
                      // followed by an error for each link. In the case after this one a single
                      // address is left, and the warning for the group goes away while the error
                      // for the other link stays.
                      for (CMenuItem& link : p.m_aButtons[1].m_aItems[1].m_aItems) {
                          link.m_strURL.clear();
                      }
                  },
                  {{W, kMore + " > group \"Contact\"",
                    "every link of the group has an empty address", General(1, 1)},
                   {E, kMore + " > group \"Contact\" > link 1 \"Mail\"", "the address is empty",
                    General(1, 1, 0), "address"},
                   {E, kMore + " > group \"Contact\" > link 2 \"Map\"", "the address is empty",
                    General(1, 1, 1), "address"}}},
                 {"one address is enough",
                  [](CStoredBlock& p) { p.m_aButtons[1].m_aItems[1].m_aItems[0].m_strURL.clear(); },
                  {{E, kMore + " > group \"Contact\" > link 1 \"Mail\"", "the address is empty",
                    General(1, 1, 0), "address"}}},
             },
             "empty-link");
}

TEST(ProjectLinter, ValuesThePageCannotUse) {
    // Builds the message from the name of the setting, its value and its unit. The names are those
    // of the settings on the style page and not those of the members.
    const auto negative = [](const QString& setting) {
        return setting + QStringLiteral(
                             ": a negative value makes the published style sheet invalid or "
                             "clips the bar");
    };
    // Each finding is placed under the heading where the setting is found, so "Padding left" can
    // belong to the main menu as well as to the drop-down menu.
    RunCases(
        CleanProject(),
        {
            {"a negative padding of the buttons",
             [](CStoredBlock& p) { p.m_nPaddingLeft = -4; },
             {{W, "style: main menu", negative("Padding left is -4 px")}}},
            {"of the panels, named as the drop-down menu's",
             [](CStoredBlock& p) { p.m_nDropdownPaddingBottom = -1; },
             {{W, "style: drop down menu", negative("Padding bottom is -1 px")}}},
            {"margin, radius, spacing and max-height",
             [](CStoredBlock& p) {
                 // The settings are changed in another order than the one in which the findings
                 // are expected: general, mobile menu, main menu, drop-down menu. The audit goes
                 // by its own order of the settings.
                 p.m_nDropdownMargin = -2;
                 p.m_nBorderRadius = -3;
                 p.m_nSpacing = -1;
                 p.m_nMaxHeight = -100;
             },
             {{W, "style: general", negative("Spacing is -1 px")},
              {W, "style: mobile menu", negative("Max-height is -100 px")},
              {W, "style: main menu", negative("Border radius is -3 px")},
              {W, "style: drop down menu", negative("Margin is -2 px")}}},
            {"offsets",
             [](CStoredBlock& p) {
                 // Two more offsets that belong to different headings: the icon's to the general
                 // settings and the arrow's to the main menu.
                 p.m_nIconOffset = -5;
                 p.m_nArrowOffset = -6;
             },
             {{W, "style: general", negative("Icon offset is -5 px")},
              {W, "style: main menu", negative("Arrow offset is -6 px")}}},
            {"zero is a value",
             [](CStoredBlock& p) {
                 // The lowest value that is allowed; only numbers below 0 are reported.
                 p.m_nSpacing = 0;
                 p.m_nMaxHeight = 0;
             },
             {}},
            {"a negative font size of the page",
             [](CStoredBlock& p) {
                 // Font sizes come from the map, where the sign is kept when the field is read.
                 // This size is given in points, so the unit in the message changes as well.
                 p.m_mapBreakpointData = {{"-1", "-2|12"}};
             },
             {{W, "style: general", negative("Size (pt) is -2 pt")}}},
            {"and of one breakpoint only",
             [](CStoredBlock& p) {
                 // The sizes of the page are fine and only those for 600 are negative. The heading
                 // names the breakpoint, and both numbers of the entry are reported, the text size
                 // and the header size.
                 p.m_mapBreakpointData = {{"-1", "10|12"}, {"600", "-3|-1"}};
             },
             {{W, "style: general, breakpoint 600", negative("Size (pt) is -3 pt")},
              {W, "style: drop down menu, breakpoint 600", negative("Header size (pt) is -1 pt")}}},
        },
        "value", kStylePage);
}

TEST(ProjectLinter, TheFoldBreakpoint) {
    // Makes the options function that gives the page's breakpoints. The list is captured by value,
    // as the function runs only after this call has returned.
    const auto page = [](QList<int> widths) {
        return [widths](CLintOptions& o) { o.breakpoints = widths; };
    };
    // With the fold at 0 the row is never replaced by the mobile menu, so it also wraps on very
    // narrow pages. Its width is 15 + 26 + 15 + 2 = 58 for HOME, 12 more for MORE with its caret,
    // and one gap of 2, which makes 130 and a range from 0 to 129.
    RunCases(
        CleanProject(),
        {
            {"0 never folds",
             [](CStoredBlock& p) { p.m_nBreakpoint = 0; },
             {{W, "style: mobile menu",
               "Breakpoint is 0 px: the bar never folds into the mobile menu"},
              // and the desktop row then wraps at the narrowest widths too
              {W, "width: default sizes",
               "the row of buttons is 130 px wide at 10 pt; from 0 px to 129 px of page width the "
               "buttons wrap onto a second row",
               kStylePage, "width"}}},
            {"wider than the page's breakpoints",
             [](CStoredBlock& p) { p.m_nBreakpoint = 1400; },
             {{W, "style: mobile menu",
               "Breakpoint is 1400 px, wider than the page's widest breakpoint, 1200 px: the bar "
               "stays folded in the page's widest layout"}},
             page({600, 1200})},
            {"within them", [](CStoredBlock& p) { p.m_nBreakpoint = 1000; }, {}, page({600, 1200})},
            {"the widths the project has sizes for, without the page's",
             [](CStoredBlock& p) {
                 // No breakpoints are given in the options here, so the widths the project has
                 // sizes for are compared instead. 900 is the widest of them and the fold at 1000
                 // lies above it; "-1" is not a width and does not count.
                 p.m_nBreakpoint = 1000;
                 p.m_mapBreakpointData = {{"-1", "10|12"}, {"900", "10|12"}};
             },
             {{W, "style: mobile menu",
               "Breakpoint is 1000 px, wider than the page's widest breakpoint, 900 px: the bar "
               "stays folded in the page's widest layout"}}},
            {"no breakpoints to compare with", [](CStoredBlock& p) { p.m_nBreakpoint = 5000; }, {}},
        },
        "breakpoint", kStylePage);
}

TEST(LintReport, JsonCarriesEachFindingsKindAndPlace) {
    // Fills a report by hand, without a project, so that just the JSON form is tested. The four
    // findings go from a full place to none at all.
    CLintReport report;
    report.Add(E, "button 2 \"MORE\" > group 1 > link 3", "the address is empty", General(1, 0, 2),
               "address");
    // Only the button is set. The -1 for group and link must not get into the output: the expected
    // place has no such keys.
    report.Add(W, "button 1", "the button has no groups", General(0), "empty-link");
    report.Add(W, "style: main menu", "contrast", kStylePage, "contrast");
    // Has neither kind nor place. The kind is written as an empty text, while "place" is left out
    // completely, so a reader of the JSON has to allow for its absence.
    report.Add(W, "somewhere", "no place");
    // Parsed again before the comparison, so the order of the keys and the white space do not
    // matter, while the order of the findings does.
    const QJsonArray json = QJsonDocument::fromJson(report.ToJson()).array();
    // Severity and page are written as words and the indexes as numbers counted from 0, unlike the
    // numbers in "where": "button 2" goes with "button": 1.
    const QJsonArray expected{
        QJsonObject{
            {"severity", "error"},
            {"kind", "address"},
            {"where", "button 2 \"MORE\" > group 1 > link 3"},
            {"message", "the address is empty"},
            {"place", QJsonObject{{"page", "general"}, {"button", 1}, {"group", 0}, {"link", 2}}}},
        QJsonObject{{"severity", "warning"},
                    {"kind", "empty-link"},
                    {"where", "button 1"},
                    {"message", "the button has no groups"},
                    {"place", QJsonObject{{"page", "general"}, {"button", 0}}}},
        QJsonObject{{"severity", "warning"},
                    {"kind", "contrast"},
                    {"where", "style: main menu"},
                    {"message", "contrast"},
                    {"place", QJsonObject{{"page", "style"}}}},
        QJsonObject{
            {"severity", "warning"}, {"kind", ""}, {"where", "somewhere"}, {"message", "no place"}},
    };
    EXPECT_EQ(json, expected);
}
