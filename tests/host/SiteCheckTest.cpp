/*
 * Runs the site check over short XML texts and compares every fault it reports, with line, column
 * and wording, against what is expected. Faulty texts sit in a table that drives one parameterized
 * test, while good texts go through a plain loop that expects no fault. Both paths turn the faults
 * into lines of text and join them, so a missing, extra or reordered fault fails the comparison.
 * The expected messages tell two readers apart: XML proper, and the module, which ends tags and
 * comments sooner and takes fewer forms of quoting. A last test covers the printed form, with
 * faults made by hand.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "host/SiteCheck.h"
#include "host/designer/document/SampleSite.h"

namespace {

// "LINE:COLUMN: message" for each fault.
QStringList Faults(const QString& text) {
    QStringList lines;
    for (const CSiteFault& fault : CheckSiteText(text)) {
        // The message is appended, not filled in through arg(), because it can quote a url such as
        // "a/%2E%2e/x.html", in which a later arg() would take "%2" for a placeholder.
        lines.append(QStringLiteral("%1:%2: ").arg(fault.line).arg(fault.column) + fault.message);
    }
    return lines;
}

// One row of the table: a site text and the complete list of faults it must give. A fault that is
// not listed fails the row just as a missing one does, so a text should hold nothing faulty beyond
// what its row is about.
struct CBadSite {
    const char* what;
    // UTF-8, decoded by the test before the check. As a C string it ends at the first NUL, so a
    // row cannot hold that character.
    const char* text;
    // In the order reported, each as "LINE:COLUMN: message" counted from 1. A page without a url
    // is placed at its "<", and a fault in a url at the attribute's name, not at its value: in
    // <page name="Up" url="../x.html"/> the name "url" starts at column 17. A file that ends too
    // soon is placed one past its last character: <folder name="F"> is 17 characters long, which
    // gives column 18.
    QStringList faults;
};

// Messages quote a url as written, but the verdict rests on its decoded form.
// "&amp;#106;avascript:" becomes "&#106;avascript:" and then "javascript:", so its scheme is
// found. "a/%2E%2e/%2e%2E/x.html" is "a/../../x.html": one folder down, two up, hence outside the
// site. "x/../Index.HTML?a=1" loses its query and its "x/..", and matches "index.html" because
// case is ignored. An emoji counts as one column although QString stores it as two units, and
// "\r\n" counts as one line break, as a lone "\r" does.
const CBadSite kBadSites[] = {
    {"an element left open",
     "<site>\n  <page name=\"A\" url=\"a.html\">\n</site>\n",
     {"3:1: </site> does not close <page>, opened at 2:3"}},
    {"the file ends inside an element",
     "<site>\n<folder name=\"F\">",
     {"2:18: the file ends inside <folder>, opened at 2:1"}},
    {"an empty file", "", {"1:1: the file holds no element"}},
    {"content after the root",
     "<site/>\n<page url=\"a.html\"/>",
     {"2:1: content after the end of the root element"}},
    {"text after the root",
     "<site></site> trailing",
     {"1:15: content after the end of the root element"}},
    {"a value without quotes",
     "<site><page name=Home url=\"a.html\"/></site>",
     {"1:18: the value of \"name\" is not in quotes"}},
    {"an undeclared entity",
     "<site><page name=\"A&nbsp;B\" url=\"a.html\"/></site>",
     {"1:25: not well-formed XML: Entity 'nbsp' not declared"}},
    {"a character XML forbids, which the reader would let pass",
     "<site>\n<page name=\"A\" url=\"a.html\" x\f=\"1\"/></site>",
     {"2:30: not well-formed XML: the character U+000C"}},
    {"a value in single quotes",
     "<site><page name='Home' url=\"a.html\"/></site>",
     {"1:13: the value of \"name\" is in single quotes; the module reads only double-quoted "
      "values"}},
    {"a url in single quotes is not checked further",
     "<site><page url='../a.html'/></site>",
     {"1:13: the value of \"url\" is in single quotes; the module reads only double-quoted "
      "values"}},
    {"\">\" in a value",
     "<site><page name=\"a>b\" url=\"a.html\"/></site>",
     {"1:20: \">\" in the value of \"name\" ends the tag there for the module; write \"&gt;\""}},
    {"a line break after the name",
     "<site>\n  <page\n    name=\"A\" url=\"a.html\"/>\n  <folder\tname=\"F\"/>\n</site>",
     {"2:8: a tab or line break follows the element name \"page\"; the module needs a space "
      "there",
      "4:10: a tab or line break follows the element name \"folder\"; the module needs a space "
      "there"}},
    {"a comment the module ends early",
     "<site><!-- moved -> <page url=\"old.html\"/> --><page url=\"a.html\"/></site>",
     {"1:7: \">\" inside a comment ends it there for the module, which reads the \"<\" after it "
      "as a tag"}},
    {"a processing instruction the module ends early",
     "<site><?note a>b<c?></site>",
     {"1:7: \">\" inside a processing instruction ends it there for the module, which reads the "
      "\"<\" after it as a tag"}},
    {"pages without url",
     "<site>\n<page name=\"Home\"/>\n<page name=\"Empty\" url=\"\"/>\n<page URL=\"a.html\"/>\n"
     "</site>",
     {"2:1: page \"Home\" has no url", "3:1: page \"Empty\" has no url",
      "4:1: a page without a name has no url"}},
    {"urls that leave the site",
     "<site>\n"
     "<page name=\"Up\" url=\"../x.html\"/>\n"
     "<page name=\"Root\" url=\"/x.html\"/>\n"
     "<page name=\"Back\" url=\"\\x.html\"/>\n"
     "<page name=\"Drive\" url=\"C:\\x.html\"/>\n"
     "<page name=\"Slash\" url=\"c:/x.html\"/>\n"
     "<page name=\"Web\" url=\"http://example.test/x.html\"/>\n"
     "<page name=\"Mail\" url=\"mailto:a@example.test\"/>\n"
     "<page name=\"Climb\" url=\"a/../../x.html\"/>\n"
     "<page name=\"Encoded\" url=\"a/%2E%2e/%2e%2E/x.html\"/>\n"
     "<page name=\"Windows\" url=\"a\\..\\..\\x.html\"/>\n"
     "</site>",
     {"2:17: url \"../x.html\" of page \"Up\" leads out of the site's folder",
      "3:19: url \"/x.html\" of page \"Root\" is an absolute path, not one inside the site",
      "4:19: url \"\\x.html\" of page \"Back\" is an absolute path, not one inside the site",
      "5:20: url \"C:\\x.html\" of page \"Drive\" is an absolute path, not one inside the site",
      "6:20: url \"c:/x.html\" of page \"Slash\" is an absolute path, not one inside the site",
      "7:18: url \"http://example.test/x.html\" of page \"Web\" has a scheme (\"http:\"), not a "
      "path inside the site",
      "8:19: url \"mailto:a@example.test\" of page \"Mail\" has a scheme (\"mailto:\"), not a "
      "path inside the site",
      "9:20: url \"a/../../x.html\" of page \"Climb\" leads out of the site's folder",
      "10:22: url \"a/%2E%2e/%2e%2E/x.html\" of page \"Encoded\" leads out of the site's folder",
      "11:22: url \"a\\..\\..\\x.html\" of page \"Windows\" leads out of the site's folder"}},
    {"urls a browser reads as scripts, entities decoded and what it drops dropped",
     "<!DOCTYPE site [<!ENTITY j \"javascript\">]><site>\n"
     "<page name=\"Space\" url=\" javascript:alert(1)\"/>\n"
     "<page name=\"Decimal\" url=\"&#106;avascript:alert(1)\"/>\n"
     "<page name=\"Hex\" url=\"&#x6A;avascript:alert(1)\"/>\n"
     "<page name=\"Case\" url=\"JaVaScRiPt:alert(1)\"/>\n"
     "<page name=\"Data\" url=\"data:text/html,x\"/>\n"
     "<page name=\"VB\" url=\"vbscript:msgbox(1)\"/>\n"
     "<page name=\"Twice\" url=\"&amp;#106;avascript:alert(1)\"/>\n"
     "<page name=\"Declared\" url=\"&j;:alert(1)\"/>\n"
     "</site>",
     {"2:20: url \" javascript:alert(1)\" of page \"Space\" has a scheme (\"javascript:\"), not a "
      "path inside the site",
      "3:22: url \"&#106;avascript:alert(1)\" of page \"Decimal\" has a scheme (\"javascript:\"), "
      "not a path inside the site",
      "4:18: url \"&#x6A;avascript:alert(1)\" of page \"Hex\" has a scheme (\"javascript:\"), not "
      "a path inside the site",
      "5:19: url \"JaVaScRiPt:alert(1)\" of page \"Case\" has a scheme (\"JaVaScRiPt:\"), not a "
      "path inside the site",
      "6:19: url \"data:text/html,x\" of page \"Data\" has a scheme (\"data:\"), not a path "
      "inside the site",
      "7:17: url \"vbscript:msgbox(1)\" of page \"VB\" has a scheme (\"vbscript:\"), not a path "
      "inside the site",
      "8:20: url \"&amp;#106;avascript:alert(1)\" of page \"Twice\" has a scheme "
      "(\"javascript:\"), not a path inside the site",
      "9:23: url \"&j;:alert(1)\" of page \"Declared\" has a scheme (\"javascript:\"), not a "
      "path inside the site"}},
    {"urls with control characters, written or referred to",
     "<site>\n"
     "<page name=\"Tab\" url=\"java\tscript:alert(1)\"/>\n"
     "<page name=\"TabRef\" url=\"java&#x09;script:alert(1)\"/>\n"
     "<page name=\"Break\" url=\"a&#10;.html\"/>\n"
     "<page name=\"C1\" url=\"a\u0085.html\"/>\n"
     "<page name=\"Csi\" url=\"a&#x9b;.html\"/>\n"
     "</site>",
     {"2:18: url \"java\tscript:alert(1)\" of page \"Tab\" holds the control character U+0009, "
      "which browsers drop or refuse",
      "3:21: url \"java&#x09;script:alert(1)\" of page \"TabRef\" holds the control character "
      "U+0009, which browsers drop or refuse",
      "4:20: url \"a&#10;.html\" of page \"Break\" holds the control character U+000A, which "
      "browsers drop or refuse",
      "5:17: url \"a\u0085.html\" of page \"C1\" holds the control character U+0085, which "
      "browsers drop or refuse",
      "6:18: url \"a&#x9b;.html\" of page \"Csi\" holds the control character U+009B, which "
      "browsers drop or refuse"}},
    {"one file written with and without entities",
     "<site><page name=\"A\" url=\"caf\u00e9.html\"/><page name=\"B\" url=\"caf&#233;.html\"/>"
     "<page name=\"C\" url=\"r&amp;d.html\"/><page name=\"D\" url=\" r&#38;d.html \"/></site>",
     {"1:54: url \"caf&#233;.html\" of page \"B\" names the same file as page \"A\" at 1:22",
      "1:126: url \" r&#38;d.html \" of page \"D\" names the same file as page \"C\" at 1:91"}},
    {"urls that name no file",
     "<site><page name=\"Folder\" url=\"breads/\"/><page name=\"Top\" url=\"a/..\"/>"
     "<page name=\"Anchor\" url=\"#top\"/></site>",
     {"1:27: url \"breads/\" of page \"Folder\" does not name a file",
      "1:59: url \"a/..\" of page \"Top\" does not name a file",
      "1:91: url \"#top\" of page \"Anchor\" does not name a file"}},
    {"pages with the same file, each named with the first",
     "<site>\n"
     "  <page name=\"Home\" url=\"index.html\"/>\n"
     "  <folder name=\"F\"><page name=\"Again\" url=\"./index.html#top\"/></folder>\n"
     "  <page name=\"Case\" url=\"x/../Index.HTML?a=1\"/>\n"
     "</site>",
     {"3:39: url \"./index.html#top\" of page \"Again\" names the same file as page \"Home\" at "
      "2:21",
      "4:21: url \"x/../Index.HTML?a=1\" of page \"Case\" names the same file as page \"Home\" at "
      "2:21"}},
    {"columns count characters, lines every kind of line break",
     "<site>\r\n<page name=\"\u00e9\U0001F600\" url=\"a.html\"/>\r"
     "<page name=\"b\" url=\"a.html\"/>\n</site>",
     {"3:16: url \"a.html\" of page \"b\" names the same file as page \"\u00e9\U0001F600\" at "
      "2:17"}},
    {"faults before a fault of form, in the order of the file",
     "<site><page url=\"../a.html\"/><page name=\"x\"/><page>",
     {"1:13: url \"../a.html\" of a page without a name leads out of the site's folder",
      "1:30: page \"x\" has no url", "1:46: a page without a name has no url",
      "1:52: the file ends inside <page>, opened at 1:46"}},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CBadSite. Without it a failing row would be shown as the raw bytes of the struct instead of its
// description.
void PrintTo(const CBadSite& site, std::ostream* out) {
    *out << site.what;
}

// Joined into one std::string because GoogleTest prints that readably and can show a line-by-line
// difference when long lists disagree. An empty list becomes "", which is what the test of good
// sites compares with.
std::string Lines(const QStringList& lines) {
    return lines.join(u'\n').toStdString();
}

// Holds no state of its own; it ties the test below to the row type, and GetParam() hands over the
// row being run.
class SiteCheckBad : public testing::TestWithParam<CBadSite> {};

TEST_P(SiteCheckBad, NamesEachFaultWithItsPlace) {
    const CBadSite& site = GetParam();
    // Comparing the joined text checks the number, order, places and wording of the faults at
    // once.
    EXPECT_EQ(Lines(Faults(QString::fromUtf8(site.text))), Lines(site.faults));
}

// Runs the test once per row. By default the row's index ends the test's name, starting with
// Table/SiteCheckBad.NamesEachFaultWithItsPlace/0, so a row inserted in the middle renumbers those
// after it.
INSTANTIATE_TEST_SUITE_P(Table, SiteCheckBad, testing::ValuesIn(kBadSites));

// What the module reads as XML reads it, with every page's file its own.
TEST(SiteCheck, GoodSitesHaveNoFaults) {
    // These sit close to the faulty rows and guard against a check that is too strict.
    // "a/./b/../c.html?x=1" stays inside as "a/c.html", and "a/b.html" and "a/b.htm" are two
    // files. "a/javascript:x.html" has its colon after a slash, so it has no scheme. The page
    // inside a comment does hold a ">", which ends the comment early for the module, but no "<"
    // follows before the comment's real end, so nothing is misread as a tag.
    const QString good[] = {
        SampleSiteText(),
        QStringLiteral("<site><folder name=\"Products\"><page name=\"Shoes\" url=\"shoes.html\" "
                       "current_page=\"true\"><bookmark name=\"top\"/></page></folder>"
                       "<page name=\"Home\" url=\"index.html\"/></site>"),
        // Declarations, comments (one that holds a page the module skips
        // whole) and a document type with one declaration.
        QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE site [<!ENTITY x \"y\">]>\n"
                       "<!-- the site -->\n<site>\n  <!-- <page name=\"Old\" url=\"old.html\"/> "
                       "-->\n  <page name=\"A\" url=\"a.html\" />\n</site>\n"),
        // Paths that stay inside, a query, spaces and other scripts in names.
        QStringLiteral("<site><page name=\"A\" url=\"a/./b/../c.html?x=1&amp;y=2\"/>"
                       "<page name=\"Caf\u00e9 menu\" url=\"caf\u00e9/menu 1.html\"/>"
                       "<page name=\"B\" url=\"a/b.html\"/><page name=\"C\" url=\"a/b.htm\"/>"
                       "</site>"),
        // Entities the host decodes: the files "r&d.html" and "café.html".
        QStringLiteral("<site><page name=\"R&amp;D\" url=\"r&amp;d.html\"/>"
                       "<page name=\"Caf&#233;\" url=\"caf&#233;.html\"/>"
                       "<page name=\"J\" url=\"a/javascript:x.html\"/></site>"),
        // The root is no page, whatever its name; bookmarks and folders need
        // no url.
        QStringLiteral("<page><folder name=\"F\"/><page name=\"P\" url=\"p.html\">"
                       "<bookmark name=\"b\"/></page></page>"),
    };
    for (const QString& text : good) {
        // The expectation does not stop the loop, so one run shows every good text that fails; the
        // text itself is printed to tell which.
        EXPECT_EQ(Lines(Faults(text)), "") << text.toStdString();
    }
}

TEST(SiteCheck, FormatsOneLinePerFault) {
    // Built by hand as line, column and message, so this test depends on the formatting alone. The
    // first message holds a real line feed, as a page's name might.
    const QList<CSiteFault> faults{{2, 3, QStringLiteral("page \"a\nb\" has no url")},
                                   {4, 1, QStringLiteral("second")}};
    // The line feed must come out as a backslash and an "n", or one fault would spread over two
    // lines. The path is put in front as given, and the last line is ended too.
    EXPECT_EQ(FormatSiteFaults(QStringLiteral("dir/site.xml"), faults),
              "dir/site.xml:2:3: page \"a\\nb\" has no url\n"
              "dir/site.xml:4:1: second\n");
}

}  // namespace
