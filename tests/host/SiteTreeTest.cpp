/*
 * Parses site texts and checks what is made of them: an indented listing of the elements, a flat
 * list of pages, and addresses worked out from that list. The page list follows the order of the
 * file, marks at most one page as current and gives each page the index of its parent. The
 * relations next, previous, child and parent are answered from the current page. Decoding of UTF-8
 * and UTF-16 input is tested on its own at the end.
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
    // About carries b twice: the later value 3 wins and takes one place in the sorted row.
    EXPECT_EQ(FormatSiteTree(document),
              "site\n"
              "  page name=\"Home\" url=\"index.html\"\n"
              "  folder name=\"Products\"\n"
              "    page current_page=\"true\" name=\"Shoes\" url=\"shoes.html\"\n"
              "      bookmark name=\"top\"\n"
              "      page name=\"Boots\" url=\"boots.html\"\n"
              "      page name=\"Sandals\" url=\"sandals.html\"\n"
              "  page a=\"2\" b=\"3\" name=\"About\" url=\"about.html\"\n");
    CXmlDocument empty;
    EXPECT_EQ(FormatSiteTree(empty), "");
}

TEST(SiteTree, DeepTreesStayLinearInOutput) {
    QString text;
    const int depth = 3 * kMaxIndentLevel;
    // None of these elements is closed, yet each must nest in the one before, which gives depth +
    // 1 levels counted from 0.
    for (int i = 0; i <= depth; ++i) {
        text += "<e>";
    }
    CXmlDocument document;
    document.Parse(text);
    const QStringList lines = FormatSiteTree(document).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), depth + 1);
    EXPECT_EQ(lines[kMaxIndentLevel], QString(2 * kMaxIndentLevel, u' ') + "e");
    // Past kMaxIndentLevel the indentation stops growing and a written level number takes over.
    // Without that cap, two spaces more per level would make the output grow with the square of
    // the depth.
    EXPECT_EQ(lines[depth],
              QString(2 * kMaxIndentLevel, u' ') + QStringLiteral("[level %1] e").arg(depth));
}

TEST(SiteTree, ResolvesSpecialLinksFromThePageOrder) {
    CXmlDocument document;
    document.Parse(QString::fromUtf16(kSite));
    const CSitePages pages = CSitePages::FromDocument(document);
    ASSERT_EQ(pages.Pages().size(), 5);
    // In file order the pages are Home 0, Shoes 1, Boots 2, Sandals 3 and About 4. From Shoes,
    // next is therefore Boots, which is also its first child, and previous is Home.
    EXPECT_EQ(pages.Current(), 1);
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
        // An address that does not resolve comes back unchanged, which is why some rows hold the
        // same text twice.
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
        // Where there is no such page, Resolve gives an empty string, while ResolveHostLink hands
        // back the address.
        EXPECT_EQ(CSitePages::FromDocument(document).Resolve(relation), url) << relation;
    }
}

TEST(SiteTree, APageFindsTheNearestPageAboveAnyNumberOfFolders) {
    // Deep enough that a function calling itself once per level could run out of stack.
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
    // Indexes into the page list: deep.html has top.html (0) above all the folders, below.html has
    // deep.html (1), and -1 means no page above.
    const int parents[] = {-1, 0, 1, -1};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(pages.Pages()[i].parent, parents[i]) << pages.Pages()[i].url.toStdString();
    }
    EXPECT_EQ(pages.Resolve(QStringLiteral("parent")), "top.html");
    EXPECT_EQ(pages.Resolve(QStringLiteral("child")), "below.html");
}

TEST(SiteTree, DecodesUtf8AndUtf16) {
    const QString text = QString::fromUtf16(u"<site name=\"Caf\x00E9\"/>");
    QByteArray utf16le("\xFF\xFE");
    QByteArray utf16be("\xFE\xFF");
    for (const QChar c : text) {
        // The accented letter is U+00E9, so it goes in as E9 00 with the low byte first and as 00
        // E9 with the high byte first. The byte order mark must be gone from the decoded text.
        utf16le.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
        utf16be.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
    }
    EXPECT_EQ(DecodeSiteText(text.toUtf8()), text);
    EXPECT_EQ(DecodeSiteText("\xEF\xBB\xBF" + text.toUtf8()), text);
    EXPECT_EQ(DecodeSiteText(utf16le), text);
    EXPECT_EQ(DecodeSiteText(utf16be), text);
}

}  // namespace
