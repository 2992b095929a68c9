/*
 * Checks how a published web page is put together and how the pages of a site link to one another.
 * One group of tests feeds a filled parts structure to the page assembler and looks for the
 * expected pieces in the finished HTML. The others call small text functions directly: id and
 * folder rules, relative addresses between site files, matching of links to pages, and edits to
 * links and script sources in markup. No test touches the disk or shares state with another; the
 * sample parts are built afresh on each call.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "core/XmlDocument.h"
#include "host/AddressReading.h"
#include "host/SiteTree.h"
#include "host/publish/PublishPage.h"
#include "host/publish/SiteAddresses.h"

namespace {

// Holds values that need work on the way into a page: a title with HTML special characters, and
// text blocks that end with or without a line break.
CPageParts SampleParts() {
    CPageParts parts;
    parts.title = "Shoes & <More>";
    parts.scripts = {"js/jquery-1.12.4.min.js"};
    parts.styleSheets = {"font-awesome/css/font-awesome.min.css"};
    parts.headerHtml = "<script type=\"text/javascript\" src=\"js/collapse.js\"></script>\r\n";
    parts.css = ".nav\r\n{\r\n   color: red;\r\n}\r\n";
    // The first block ends in a line break and the second does not. The page must show one break
    // before the closing brace in both cases, so a missing break is added and an existing one is
    // not doubled.
    parts.breakpointCss = {{768, ".a { }\r\n"}, {480, ".b { }"}};
    parts.markup = "<div id=\"nav\">\r\n</div>\r\n";
    // An HTML parser ends a script element at the first closing script tag, even inside a
    // JavaScript string. The page must therefore carry it as <\/script>, which JavaScript reads as
    // the same string.
    parts.readyScript = "   var s = '</script>';\r\n";
    return parts;
}

TEST(PublishPage, AssemblesACompletePageInOrder) {
    const QString page = AssemblePage(SampleParts());
    // Each piece, in this order.
    const QStringList pieces{
        "<!DOCTYPE html>\r\n<html lang=\"en\">\r\n<head>\r\n<meta charset=\"utf-8\">\r\n",
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\r\n",
        "<title>Shoes &amp; &lt;More&gt;</title>\r\n",
        "<script src=\"js/jquery-1.12.4.min.js\"></script>\r\n",
        "<link rel=\"stylesheet\" href=\"font-awesome/css/font-awesome.min.css\">\r\n",
        "<script type=\"text/javascript\" src=\"js/collapse.js\"></script>\r\n",
        "<style>\r\n.nav\r\n{\r\n   color: red;\r\n}\r\n",
        "@media (max-width: 768px)\r\n{\r\n.a { }\r\n}\r\n",
        "@media (max-width: 480px)\r\n{\r\n.b { }\r\n}\r\n</style>\r\n</head>\r\n",
        "<body>\r\n<header>\r\n<div id=\"nav\">\r\n</div>\r\n</header>\r\n<main>\r\n",
        "<h1>Shoes &amp; &lt;More&gt;</h1>\r\n<p>",
        "</main>\r\n<script>\r\n$(document).ready(function()\r\n{\r\n",
        "   var s = '<\\/script>';\r\n});\r\n</script>\r\n</body>\r\n</html>\r\n",
    };
    // Each search starts where the previous piece ended, so a piece that is present but too early
    // counts as missing. Text between pieces is allowed, such as the paragraph after the heading,
    // whose wording is not checked.
    qsizetype at = 0;
    for (const QString& piece : pieces) {
        const qsizetype found = page.indexOf(piece, at);
        // A missing piece gives -1, which is below any position. The test must stop here, since
        // going on would move the position back and blur later results.
        ASSERT_GE(found, at) << piece.toStdString();
        at = found + piece.size();
    }
    // The last piece must end the page, so nothing may follow the closing html tag.
    EXPECT_EQ(at, page.size());
    EXPECT_FALSE(page.contains(QRegularExpression("[^\r]\n")));
}

TEST(PublishPage, IdsAndFolders) {
    // Only the full mark with both dollar signs is replaced, at every place it occurs; the
    // trailing $ID stays as it is.
    EXPECT_EQ(ReplaceId("#$ID$ .x, .$ID$-navbar $ID", "nav7"), "#nav7 .x, .nav7-navbar $ID");
    for (const char* id : {"arbelon1", "a", "Nav_2-b"}) {
        EXPECT_TRUE(IsValidId(id)) << id;
    }
    // An id starts with a letter and goes on with letters, digits, underscores or hyphens in these
    // samples. An unreplaced $ID$ is refused too.
    for (const char* id : {"", "1nav", "a b", "a\"b", "a.b", "$ID$"}) {
        EXPECT_FALSE(IsValidId(id)) << id;
    }
    const QStringList folders{"JS|Scripts", "css|styles", "js|js"};
    EXPECT_EQ(PublishSubFolder(folders, "js"), "js");  // the last entry wins
    // Extensions match without regard to case, so "CSS" finds the "css" entry. One with no entry
    // gives an empty folder name.
    EXPECT_EQ(PublishSubFolder(folders, "CSS"), "styles");
    EXPECT_EQ(PublishSubFolder(folders, "pdf"), "");
    for (const char* entry : {"js|js", "pdf|", "jpg|my images"}) {
        EXPECT_TRUE(IsValidFolderEntry(entry)) << entry;
    }
    // An entry needs exactly one bar, an extension before it, and after it a single folder name or
    // nothing. Separators and dot names are refused, so an entry cannot lead out of its parent
    // folder.
    for (const char* entry :
         {"js", "|js", "js|..", "js|.", "js|/tmp", "js|a/b", "js|a\\b", "a|b|c"}) {
        EXPECT_FALSE(IsValidFolderEntry(entry)) << entry;
    }
}

}  // namespace

TEST(PublishPage, SitePagesReferToOneAnotherFromTheirFolders) {
    struct Case {
        const char* from;
        const char* to;
        const char* address;
    };
    // Shared leading folders are dropped, then each folder left on the source side becomes one
    // "../". From a/b/c/deep.html to a/x.html, "a" is shared and b and c remain, giving
    // ../../x.html. Whole folder names are compared, so "a" and "ab" share nothing.
    for (const Case& c : std::initializer_list<Case>{
             {"breads/rye.html", "about.html", "../about.html"},
             {"about.html", "breads/rye.html", "breads/rye.html"},
             {"a/b/c/deep.html", "a/x.html", "../../x.html"},
             {"a/b.html", "a/b.html", "b.html"},
             {"a/b.html", "ab/c.html", "../ab/c.html"},
             {"x/index.html", "y/index.html", "../y/index.html"},
         }) {
        EXPECT_EQ(RelativeAddress(c.from, c.to), c.address) << c.from << " -> " << c.to;
    }
    EXPECT_EQ(UpToSiteFolder("a/b/c.html"), "../../");
    EXPECT_EQ(UpToSiteFolder("c.html"), "");
    EXPECT_EQ(SitePlaceOf("./a\\b/./c.html"), "a/b/c.html");
    // In a/../../x.html the first ".." cancels "a" and the second climbs above the site folder, so
    // there is no place to return.
    for (const char* outside : {"", "../x.html", "/etc/x.html", "a/../../x.html", "C:x.html"}) {
        EXPECT_EQ(SitePlaceOf(outside), std::nullopt) << outside;
    }
}

// The link dialog stores a page's url as the site file writes it; the host
// finds the page by what a browser reads, and writes an address a browser
// reads back as the page's file.
TEST(PublishPage, SiteAddressesAreMatchedAndWrittenAsBrowsersReadThem) {
    CXmlDocument document;
    document.Parse(
        QString::fromUtf16(u"<s><page url=\"index.html\"/><page url=\"r&amp;d.html\"/>"
                           u"<page url=\"docs/my page.html\"/>"
                           u"<page url=\"javascript:alert(1)\"/>"
                           u"<page url=\"a\u0085b.html\"/></s>"));
    const CSitePages pages = CSitePages::FromDocument(document);
    const CSiteAddresses addresses(pages);
    // The number is the page's position in the document, counted from 0, or -1 for no match.
    // Character references, percent escapes, outer spaces and a bookmark do not hinder a match. A
    // script url finds nothing even though page 3 holds that very text.
    const std::pair<const char*, int> found[] = {
        {"r&amp;d.html", 1},
        {"r&d.html", 1},
        {"./r&#38;d.html#top", 1},
        {" r&amp;d.html ", 1},
        {"docs/my page.html", 2},
        {"docs/my%20page.html", 2},
        {"docs/my&#32;page.html", 2},
        {"javascript:alert(1)", -1},
        {"ab.html", -1},
    };
    for (const auto& [address, page] : found) {
        EXPECT_EQ(addresses.PageOf(address), page) << address;
    }
    EXPECT_EQ(addresses.FromPage("docs/x.html", "r&amp;d.html#a&amp;b"), "../r&amp;d.html#a&amp;b");
    EXPECT_EQ(addresses.FromPage("index.html", "r&d.html"), "r&amp;d.html");
    // The "#" inside &#38; must not be taken for the start of the bookmark, or the address would
    // be cut after "r&". The first real "#" starts it, and the one decoded from &#35; stays part
    // of it.
    EXPECT_EQ(addresses.FromPage("index.html", "r&#38;d.html#x&#35;y"), "r&amp;d.html#x#y");
    // Neither the script nor the url with a control character is a place.
    EXPECT_EQ(addresses.PlaceOf(3), "");
    EXPECT_EQ(addresses.PlaceOf(4), "");
    // An address that leads to no page comes back unchanged.
    EXPECT_EQ(addresses.FromPage("index.html", "javascript:alert(1)"), "javascript:alert(1)");
    EXPECT_EQ(SitePlaceOf("JaVaScRiPt:x"), std::nullopt);
    EXPECT_EQ(SitePlaceOf("a\u0085b.html"), std::nullopt);
    EXPECT_EQ(MarkCurrentPage("<a href=\"r&amp;d.html\">", AddressOfUrl("r&d.html")),
              "<a href=\"r&amp;d.html\" aria-current=\"page\">");
}

TEST(PublishPage, MarksTheFirstLinkToThePageItself) {
    // Near misses placed ahead of the real link: same name in another folder, a longer name, and a
    // bare bookmark. A loose comparison would mark one of these first.
    const QString other =
        "<li><a href=\"../rye.html\">Other</a></li>\r\n"
        "<li><a href=\"rye.htmlx\">Longer</a></li>\r\n"
        "<li><a href=\"#top\">Here</a></li>\r\n";
    // The mark goes directly after the closing quote of the href, ahead of later attributes, and
    // only on the first match. Without a closing quote there is nowhere to put it, so the markup
    // stays as it was.
    const struct {
        const char* name;
        QString markup;
        QString expected;
    } cases[] = {
        {"a plain link, then a second one and one with a target",
         other + "<li class=\"\"><a href=\"rye.html\">Rye</a></li>\r\n"
                 "<li><a href=\"rye.html\" target=\"_blank\">Rye</a></li>\r\n",
         other + "<li class=\"\"><a href=\"rye.html\" aria-current=\"page\">Rye</a></li>\r\n"
                 "<li><a href=\"rye.html\" target=\"_blank\">Rye</a></li>\r\n"},
        {"a bookmark of the page first",
         other + "<li><a href=\"rye.html#top\">Top</a></li>\r\n"
                 "<li><a href=\"rye.html\">Rye</a></li>\r\n",
         other + "<li><a href=\"rye.html#top\" aria-current=\"page\">Top</a></li>\r\n"
                 "<li><a href=\"rye.html\">Rye</a></li>\r\n"},
        {"a target after the bookmark", "<a href=\"rye.html#a-b\" target=\"x\">",
         "<a href=\"rye.html#a-b\" aria-current=\"page\" target=\"x\">"},
        {"no link to the page", other, other},
        {"an href cut off at the end", "<a href=\"rye.html", "<a href=\"rye.html"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MarkCurrentPage(c.markup, "rye.html"), c.expected) << c.name;
    }
    // The href is decoded for the comparison only; the markup keeps its &quot;.
    EXPECT_EQ(MarkCurrentPage("<a href=\"a&quot;b.html\">", "a\"b.html"),
              "<a href=\"a&quot;b.html\" aria-current=\"page\">");
}

TEST(PublishPage, PrefixesRelativeSources) {
    const QString head =
        "<script type=\"text/javascript\" src=\"js/collapse.js\"></script>\r\n"
        "<script src=\"https://cdn.example/x.js\"></script><script src=\"/abs.js\"></script>\r\n";
    EXPECT_EQ(PrefixSources(head, "../../"),
              "<script type=\"text/javascript\" src=\"../../js/collapse.js\"></script>\r\n"
              "<script src=\"https://cdn.example/x.js\"></script><script src=\"/abs.js\"></script>"
              "\r\n");
    // An empty prefix is what UpToSiteFolder gives for a page at the top of the site, and it must
    // leave the markup untouched.
    EXPECT_EQ(PrefixSources(head, ""), head);
    EXPECT_EQ(RelativeSources(head), QStringList{"js/collapse.js"});
}

TEST(PublishPage, WritesAnAnchorForEachBookmarkOfThePage) {
    CPageParts parts = SampleParts();
    // The quotes in the second name would end the id attribute early, so they must be escaped.
    // Anchors stand between the heading and the text, in list order.
    parts.anchors = {"team", "a \"b\""};
    const QString page = AssemblePage(parts);
    EXPECT_TRUE(
        page.contains("<h1>Shoes &amp; &lt;More&gt;</h1>\r\n<a id=\"team\"></a>\r\n"
                      "<a id=\"a &quot;b&quot;\"></a>\r\n<p>"));
}
