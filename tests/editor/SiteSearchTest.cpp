/*
 * Checks the order in which CSiteWalk visits a parsed site, and the CSiteSearch lookups for the
 * current page, a name, a URL and a page's bookmarks. Small inline documents pin down one rule
 * each, while the shared sample and generated deep sites cover mixed tags and scale. Where several
 * elements qualify, the first in document order has to win. Tests hold the document in a local
 * variable for as long as they read elements found in it.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "editor/SiteSearch.h"
#include "editor/SiteWalk.h"
#include "tests/editor/SiteFixtures.h"

namespace {

// Collects the names until Next returns null. The walk starts with the root's children and never
// returns the root itself, which is why no entry for it appears in the expected lists.
QStringList WalkNames(CXmlDocument& document) {
    QStringList names;
    CSiteWalk walk(document);
    while (CXmlElement* element = walk.Next()) {
        names << element->GetAttribute(QStringLiteral("name"));
    }
    return names;
}

// The nesting tells depth-first order from level order: going level by level would give 1, 5, 2,
// 4, 3.
TEST(SiteSearch, WalkVisitsEachElementBeforeItsSubtreeAndTheSubtreeBeforeTheSibling) {
    auto site =
        ParseSite(QStringLiteral("<r><a name=\"1\"><b name=\"2\"><c name=\"3\"/></b><d "
                                 "name=\"4\"/></a><e name=\"5\"/></r>"));
    EXPECT_EQ(WalkNames(*site), QStringList({"1", "2", "3", "4", "5"}));
}

TEST(SiteSearch, WalkIsNotThrownOffByReadingTheSameChildrenInBetween) {
    // The document keeps one reading position per element: reading a
    // parent's children while the walk is below it must not cut the walk.
    auto site = ParseSite(kSampleSite);
    QStringList names;
    CSiteWalk walk(*site);
    while (CXmlElement* element = walk.Next()) {
        names << element->GetAttribute(QStringLiteral("name"));
        // Rereads the list the walk is partway through, and the next call rereads the one it is
        // about to enter. For a top-level element the parent is the root.
        CSiteSearch::GetBookmarkNames(*site, element->m_pParent);
        CSiteSearch::GetBookmarkNames(*site, element);
    }
    // The walk filters nothing by tag: bookmarks, the "extra" element and the page inside it are
    // all visited.
    EXPECT_EQ(names, QStringList({"Products", "Shoes", "top", "Sizes", "About", "team", "history",
                                  "Home", "Hidden", "Inside", "Archive", "2015", "Old"}));
}

TEST(SiteSearch, WalkSkipsTheSubtreeWhenAsked) {
    auto site = ParseSite(kSampleSite);
    QStringList names;
    CSiteWalk walk(*site);
    while (CXmlElement* element = walk.Next()) {
        names << element->GetAttribute(QStringLiteral("name"));
        if (element->m_strName != u"site") {
            // Applies to the element Next has just returned, so it must come before the following
            // Next. "Shoes", "Inside" and "2015" drop out with their parents, while the walk still
            // goes on to the next sibling.
            walk.SkipChildren();
        }
    }
    EXPECT_EQ(names, QStringList({"Products", "About", "Home", "Hidden", "Archive"}));
}

// "A" carries the attribute but with the value "false", so it is passed over. "B", nested inside
// it, comes before "C" in document order and wins with "TRUE".
TEST(SiteSearch, CurrentPageIsTheFirstMarkedTrueInAnyCase) {
    auto site = ParseSite(QStringLiteral(
        "<s><page name=\"A\" current_page=\"false\"><page name=\"B\" current_page=\"TRUE\"/>"
        "</page><page name=\"C\" current_page=\"true\"/></s>"));
    CXmlElement* page = CSiteSearch::FindCurrentPage(*site);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetAttribute(QStringLiteral("name")), u"B");

    auto sample = ParseSite(kSampleSite);
    ASSERT_NE(CSiteSearch::FindCurrentPage(*sample), nullptr);
    EXPECT_EQ(CSiteSearch::FindCurrentPage(*sample)->GetAttribute(QStringLiteral("name")),
              u"Shoes");
    // The attribute name itself is matched exactly.
    EXPECT_EQ(CSiteSearch::FindCurrentPage(
                  *ParseSite(QStringLiteral("<s><page Current_Page=\"true\"/></s>"))),
              nullptr);
}

// Despite the method's name, a folder or a bookmark is found as readily as a page, so callers that
// need a page must check the tag.
TEST(SiteSearch, PageByNameTakesTheFirstElementOfAnyTagRegardlessOfCase) {
    auto site = ParseSite(kSampleSite);
    struct Case {
        const char* name;
        const char* expectedTag;  // nullptr: nothing found
        // Empty where the element has no url, and not looked at in rows that expect nothing.
        const char* expectedUrl;
    } const cases[] = {
        {"about", "page", "about.html"},
        {"PRODUCTS", "folder", ""},
        {"Top", "bookmark", ""},
        {"inside", "page", "inside.html"},
        {"old", "PAGE", "old.html"},
        {"missing", nullptr, ""},
        {"", nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CXmlElement* found = CSiteSearch::FindPageByName(*site, QString::fromUtf8(c.name));
        if (!c.expectedTag) {
            EXPECT_EQ(found, nullptr);
            continue;
        }
        ASSERT_NE(found, nullptr);
        // The element keeps its tag as written in the source, hence "PAGE" for "Old" in the table.
        EXPECT_EQ(found->m_strName, QString::fromUtf8(c.expectedTag));
        EXPECT_EQ(found->GetAttribute(QStringLiteral("url")), QString::fromUtf8(c.expectedUrl));
    }
}

// A missing attribute reads as an empty string, so a plain comparison would match the first
// element here. An empty name has to be ruled out before comparing.
TEST(SiteSearch, EmptyNameDoesNotMatchElementsWithoutAName) {
    auto site = ParseSite(QStringLiteral("<s><page url=\"a.html\"/><folder name=\"\"/></s>"));
    EXPECT_EQ(CSiteSearch::FindPageByName(*site, QString()), nullptr);
}

// "DUP" matches all 1001 pages. A lookup table in which later entries overwrite earlier ones would
// return "later999.html" instead of "first.html".
TEST(SiteSearch, DuplicateNamesFindTheFirstInDocumentOrder) {
    QString text = QStringLiteral("<s><folder name=\"x\"><page name=\"Dup\" url=\"first.html\"/>");
    for (int i = 0; i < 1000; ++i) {
        text += QStringLiteral("<page name=\"dup\" url=\"later%1.html\"/>").arg(i);
    }
    text += QStringLiteral("</folder></s>");
    auto site = ParseSite(text);
    CXmlElement* found = CSiteSearch::FindPageByName(*site, QStringLiteral("DUP"));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->GetAttribute(QStringLiteral("url")), u"first.html");
}

// Addresses are compared without regard to case and without a leading "./" on either side, so
// "./B/Index.html" finds "B", the first of two pages with that url. No index file is assumed, so
// "b/" finds nothing. "./" leaves an empty address, which must not match the page that has no url.
TEST(SiteSearch, PageByUrlTakesTheFirstPageWhoseUrlIsTheAddress) {
    auto site = ParseSite(QStringLiteral(
        "<site><folder name=\"F\" url=\"f.html\"/><PAGE name=\"A\" url=\"./a.html\"/>"
        "<page name=\"B\" url=\"b/index.html\"/><page name=\"B2\" url=\"b/index.html\"/>"
        "<page name=\"Nameless\"/></site>"));
    const struct {
        const char* address;
        const char* page;  // "" for none
    } rows[] = {
        {"a.html", "A"},
        {"./a.html", "A"},
        {"A.HTML", "A"},
        {"b/index.html", "B"},
        {"./B/Index.html", "B"},
        {"f.html", ""},  // a folder is no page
        {"b/", ""},
        {"", ""},
        {"./", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.address);
        CXmlElement* found = CSiteSearch::FindPageByUrl(*site, QString::fromUtf8(row.address));
        // No match becomes an empty string, so one comparison covers both kinds of row.
        EXPECT_EQ(found ? found->GetAttribute(QStringLiteral("name")) : QString(),
                  QString::fromUtf8(row.page));
    }
}

// The tag is matched in any case. "deep" belongs to the nested page "Q" and is left out, while a
// bookmark without a name still takes its place in the list as an empty string.
TEST(SiteSearch, BookmarksAreTheDirectChildrenTaggedBookmark) {
    auto site = ParseSite(QStringLiteral(
        "<s><page name=\"P\"><BookMark name=\"one\"/><page name=\"Q\"><bookmark name=\"deep\"/>"
        "</page><anchor name=\"no\"/><bookmark/><bookmark name=\"two\"/></page></s>"));
    CXmlElement* page = CSiteSearch::FindPageByName(*site, QStringLiteral("P"));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(CSiteSearch::GetBookmarkNames(*site, page), QStringList({"one", "", "two"}));
    EXPECT_TRUE(CSiteSearch::GetBookmarkNames(*site, nullptr).isEmpty());
}

TEST(SiteSearch, EmptyDocumentFindsNothing) {
    // No text, a lone root and text without markup all count as empty, since the root is not
    // searched.
    for (const QString& text : {QString(), QStringLiteral("<site/>"), QStringLiteral("no tags")}) {
        auto site = ParseSite(text);
        EXPECT_EQ(CSiteSearch::FindCurrentPage(*site), nullptr);
        EXPECT_EQ(CSiteSearch::FindPageByName(*site, QStringLiteral("Home")), nullptr);
        EXPECT_TRUE(WalkNames(*site).isEmpty());
    }
}

TEST(SiteSearch, DeepSitesAreSearchedWithoutRecursion) {
    // Deep enough that a walk recursing per level would exhaust the stack.
    const int depth = 200000;
    auto site = ParseSite(NestedSite(depth) + QStringLiteral("<x/>"));
    CXmlElement* deepest = CSiteSearch::FindPageByName(*site, QStringLiteral("f%1").arg(depth));
    ASSERT_NE(deepest, nullptr);
    // No element is marked current, so this search has to go through the whole depth before giving
    // up.
    EXPECT_EQ(CSiteSearch::FindCurrentPage(*site), nullptr);
    int levels = 0;
    // The chain from the deepest folder has 199999 folders above it plus the root, which has no
    // parent and ends the loop: 200000 steps.
    for (CXmlElement* e = deepest; e->m_pParent; e = e->m_pParent) {
        ++levels;
    }
    EXPECT_EQ(levels, depth);
}

// Neither length nor control characters may alter a comparison. The 100000-character name is still
// found in capitals, and "ab" must not match the name that has control characters between its two
// letters, as it would if they were stripped.
TEST(SiteSearch, HostileNamesAreComparedAsTheyAre) {
    const QString huge(100000, u'n');
    const QString control = QStringLiteral("a\x01\x1f\tb");
    auto site = ParseSite(QStringLiteral("<s><page name=\"%1\" url=\"huge\"/><page name=\"%2\" "
                                         "url=\"control\"/></s>")
                              .arg(huge, control));
    ASSERT_NE(CSiteSearch::FindPageByName(*site, huge.toUpper()), nullptr);
    EXPECT_EQ(CSiteSearch::FindPageByName(*site, huge.toUpper())->GetAttribute("url"), u"huge");
    ASSERT_NE(CSiteSearch::FindPageByName(*site, control), nullptr);
    EXPECT_EQ(CSiteSearch::FindPageByName(*site, control)->GetAttribute("url"), u"control");
    EXPECT_EQ(CSiteSearch::FindPageByName(*site, QStringLiteral("ab")), nullptr);
}

}  // namespace
