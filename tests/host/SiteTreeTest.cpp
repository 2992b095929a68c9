/*
 * These tests parse small site documents with CXmlDocument and check what is derived from the
 * tree. FormatSiteTree prints it as indented text, while CSitePages::FromDocument flattens it into
 * a list of pages with one current page. Resolve and ResolveHostLink then answer relations such as
 * next or parent from that list, so parsing comes first and the current page decides the result.
 * DecodeSiteText is checked separately, on raw bytes before any parsing.
 */
#include <gtest/gtest.h>

#include "core/XmlDocument.h"
#include "host/SiteTree.h"

namespace {

// Folders and nested pages; Shoes is the page being edited.
constexpr const char16_t* kSite =
    u"<?xml version=\"1.0\"?><site><page name=\"Home\" url=\"index.html\"/>"
    u"<folder name=\"Products\"><page url=\"shoes.html\" name=\"Shoes\" current_page=\"true\">"
    u"<bookmark name=\"top\"/><page name=\"Boots\" url=\"boots.html\"/>"
    u"<page name=\"Sandals\" url=\"sandals.html\"/></page></folder>"
    u"<page name=\"About\" url=\"about.html\" b=\"1\" a=\"2\" b=\"3\"/></site>";

TEST(SiteTree, PrintsOneElementPerLineWithSortedAttributes) {
    CXmlDocument document;
    document.Parse(QString::fromUtf16(kSite));
    // About writes b twice and only b="3" is expected: the later value replaces the earlier one.
    // Sorting also puts the name of Shoes before its url, although the source has them the other
    // way round.
    EXPECT_EQ(FormatSiteTree(document),
              "site\n"
              "  page name=\"Home\" url=\"index.html\"\n"
              "  folder name=\"Products\"\n"
              "    page current_page=\"true\" name=\"Shoes\" url=\"shoes.html\"\n"
              "      bookmark name=\"top\"\n"
              "      page name=\"Boots\" url=\"boots.html\"\n"
              "      page name=\"Sandals\" url=\"sandals.html\"\n"
              "  page a=\"2\" b=\"3\" name=\"About\" url=\"about.html\"\n");
    // A document that was never parsed prints as an empty string, without even a line break.
    CXmlDocument empty;
    EXPECT_EQ(FormatSiteTree(empty), "");
}

TEST(SiteTree, DeepTreesStayLinearInOutput) {
    QString text;
    const int depth = 3 * kMaxIndentLevel;
    // The inclusive bound opens depth + 1 elements, at levels 0 to depth. None is closed, so the
    // parser must also keep elements still open when the text ends.
    for (int i = 0; i <= depth; ++i) {
        text += "<e>";
    }
    CXmlDocument document;
    document.Parse(text);
    // The output ends in a line break; without SkipEmptyParts the split would yield one extra,
    // empty entry and the count below would fail.
    const QStringList lines = FormatSiteTree(document).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), depth + 1);
    // This level still gets two spaces per level and no marker. At level depth the indent has the
    // same width and the level is written as a number, so line length no longer grows with
    // nesting.
    EXPECT_EQ(lines[kMaxIndentLevel], QString(2 * kMaxIndentLevel, u' ') + "e");
    EXPECT_EQ(lines[depth],
              QString(2 * kMaxIndentLevel, u' ') + QStringLiteral("[level %1] e").arg(depth));
}

TEST(SiteTree, ResolvesSpecialLinksFromThePageOrder) {
    CXmlDocument document;
    document.Parse(QString::fromUtf16(kSite));
    const CSitePages pages = CSitePages::FromDocument(document);
    // Pages are numbered in document order, with folders and bookmarks left out: Home 0, Shoes 1,
    // Boots 2, Sandals 3, About 4.
    ASSERT_EQ(pages.Pages().size(), 5);
    EXPECT_EQ(pages.Current(), 1);
    // From Shoes at 1, next is page 2, Boots, which is also its first child, and previous is page
    // 0, Home, outside the folder. An address that cannot be resolved comes back unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"smartlink://print", "javascript:window.print()"},
        {"smartlink://back", "javascript:history.back()"},
        {"smartlink://reload", "javascript:location.reload()"},
        {"SmartLink://Close", "javascript:window.close()"},
        {"smartlink://next", "boots.html"},
        {"smartlink://previous", "index.html"},
        {"smartlink://child", "boots.html"},
        {"smartlink://parent", "smartlink://parent"},  // Shoes lies in a folder, not a page
        {"smartlink://sideways", "smartlink://sideways"},
        {"mailto:someone", "mailto:someone"},
        {"PARENT", "PARENT"},
        {"./index.html", "./index.html"},
    };
    for (const auto& [url, published] : cases) {
        EXPECT_EQ(ResolveHostLink(url, &pages), published) << url;
    }
    // Without a site only the actions resolve.
    EXPECT_EQ(ResolveHostLink("smartlink://next", nullptr), "smartlink://next");
    EXPECT_EQ(ResolveHostLink("smartlink://print", nullptr), "javascript:window.print()");
}

TEST(SiteTree, RelationsSeenFromOtherPages) {
    const std::tuple<const char16_t*, const char*, const char*> cases[] = {
        // A nested page has its enclosing page as parent.
        {u"<s><page url=\"a\"><page url=\"b\" current_page=\"TRUE\"/></page></s>", "parent", "a"},
        // The last page has no next, the first no previous.
        {u"<s><page url=\"a\"/><page url=\"b\" current_page=\"true\"/></s>", "next", ""},
        {u"<s><page url=\"a\" current_page=\"true\"/><page url=\"b\"/></s>", "previous", ""},
        // A later sibling is no child.
        {u"<s><page url=\"a\" current_page=\"true\"/><page url=\"b\"/></s>", "child", ""},
        // No current page: nothing resolves.
        {u"<s><page url=\"a\"/><page url=\"b\"/></s>", "next", ""},
    };
    for (const auto& [site, relation, url] : cases) {
        CXmlDocument document;
        document.Parse(QString::fromUtf16(site));
        // Resolve takes the bare relation and reports failure as an empty string, whereas
        // ResolveHostLink hands back the original address.
        EXPECT_EQ(CSitePages::FromDocument(document).Resolve(relation), url) << relation;
    }
}

TEST(SiteTree, APageFindsTheNearestPageAboveAnyNumberOfFolders) {
    // At this depth, code that used one stack frame per nested element could exhaust the stack.
    constexpr int kDepth = 500000;
    const QString text =
        QStringLiteral("<site><page url=\"top.html\">") +
        QStringLiteral("<folder>").repeated(kDepth) +
        QStringLiteral(
            "<page url=\"deep.html\" current_page=\"true\"><page url=\"below.html\"/>"
            "</page>") +
        QStringLiteral("</folder>").repeated(kDepth) +
        QStringLiteral("</page><page url=\"after.html\"/></site>");
    CXmlDocument document;
    document.Parse(text);
    const CSitePages pages = CSitePages::FromDocument(document);
    ASSERT_EQ(pages.Pages().size(), 4);
    EXPECT_EQ(pages.Current(), 1);
    // Indexes into the page list, -1 meaning no enclosing page: deep.html skips all the folders to
    // reach top.html at 0, and after.html follows the closed top.html, so it has none.
    const int parents[] = {-1, 0, 1, -1};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(pages.Pages()[i].parent, parents[i]) << pages.Pages()[i].url.toStdString();
    }
    EXPECT_EQ(pages.Resolve(QStringLiteral("parent")), "top.html");
    EXPECT_EQ(pages.Resolve(QStringLiteral("child")), "below.html");
}

// The module keeps "r&amp;d.html" as written; the host's page is the file a
// browser asks for, "r&d.html", and the address it writes for the markup is
// read back as that file.
TEST(SiteTree, PagesAreWhatABrowserReadsOfTheirAttributes) {
    CXmlDocument document;
    document.Parse(QStringLiteral(
        "<s><page name=\"R&amp;D\" url=\"r&amp;d.html\" current_page=\"true\">"
        "<bookmark name=\"a&amp;b\"/></page><page name=\"Caf&#233;\" url=\" caf&#xe9;.html \"/>"
        "<page url=\"&#106;avascript:alert(1)\"/></s>"));
    CSitePages pages = CSitePages::FromDocument(document);
    ASSERT_EQ(pages.Pages().size(), 3);
    EXPECT_EQ(pages.Pages()[0].url, "r&d.html");
    EXPECT_EQ(pages.Pages()[0].name, "R&D");
    EXPECT_EQ(pages.Pages()[0].bookmarks, QStringList{"a&b"});
    // Spaces around the url are dropped, and hexadecimal xe9 and decimal 233 are the same
    // character.
    EXPECT_EQ(pages.Pages()[1].url, QString::fromUtf16(u"caf\u00e9.html"));
    EXPECT_EQ(pages.Pages()[1].name, QString::fromUtf16(u"Caf\u00e9"));
    EXPECT_EQ(ResolveHostLink("smartlink://next", &pages), QString::fromUtf16(u"caf\u00e9.html"));
    // Moving to the middle page makes page 0 the previous one and page 2 the next.
    pages.SetCurrent(1);
    EXPECT_EQ(ResolveHostLink("smartlink://previous", &pages), "r&amp;d.html");
    // A site nobody checked still never turns a smart link into a script.
    EXPECT_EQ(pages.Pages()[2].url, "javascript:alert(1)");
    EXPECT_EQ(ResolveHostLink("smartlink://next", &pages), "smartlink://next");
}

// Names from a received file never drive the terminal: escape sequences,
// line breaks and C1 controls are printed escaped.
TEST(SiteTree, PrintsControlCharactersEscaped) {
    CXmlDocument document;
    document.Parse(
        QString::fromUtf16(u"<s><page name=\"\x1b]0;owned\x07\x1b[2J\" "
                           u"url=\"a\nb\u009b31m.html\"/></s>"));
    // The line break inside the url becomes a backslash and n, the other control characters two
    // hex digits, so each element stays on one line.
    EXPECT_EQ(FormatSiteTree(document),
              "s\n"
              "  page name=\"\\x1b]0;owned\\x07\\x1b[2J\" url=\"a\\nb\\x9b31m.html\"\n");
}

TEST(SiteTree, DecodesUtf8AndUtf16) {
    const QString text = QString::fromUtf16(u"<site name=\"Caf\x00E9\"/>");
    // Each array starts with its byte order mark. The é then gives E9 00 in little-endian order
    // and 00 E9 in big-endian order.
    QByteArray utf16le("\xFF\xFE");
    QByteArray utf16be("\xFE\xFF");
    for (const QChar c : text) {
        utf16le.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
        utf16be.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
    }
    EXPECT_EQ(DecodeSiteText(text.toUtf8()), text);
    // The mark must be consumed: left in, it would be an extra first character and the comparison
    // would fail.
    EXPECT_EQ(DecodeSiteText("\xEF\xBB\xBF" + text.toUtf8()), text);
    EXPECT_EQ(DecodeSiteText(utf16le), text);
    EXPECT_EQ(DecodeSiteText(utf16be), text);
}

}  // namespace
