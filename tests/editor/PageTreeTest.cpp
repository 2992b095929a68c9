/*
 * Fills a page tree from small parsed sites and checks which nodes it holds, how they are looked
 * up, where a picker opens and what OK and expansions do. The tree keeps its nodes in one list
 * with the root at index 0, so an index serves as the handle passed between lookups, parents,
 * selection and expansion, and -1 stands for none. Nodes refer back to elements of the document
 * they were filled from, so that document is kept alive while the tree is in use. A second Fill
 * replaces both the nodes and the record of what was expanded.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "editor/PageTree.h"
#include "tests/editor/SiteFixtures.h"

namespace {

// Each node as "label:image<parent", in the tree's order.
QStringList Describe(const CPageTree& tree) {
    QStringList lines;
    for (const CPageTree::Node& node : tree.Nodes()) {
        // Each arg() call fills the lowest marker still left in the string, so a label must not
        // itself contain a marker such as "%2".
        lines << QStringLiteral("%1:%2<%3").arg(node.strLabel).arg(node.nImage).arg(node.nParent);
    }
    return lines;
}

// Every test gets its own fixture object, so refilling the tree or noting expansions in one test
// does not reach the next.
class PageTreeTest : public ::testing::Test {
protected:
    void SetUp() override {
        site = ParseSite(kSampleSite);
        tree.Fill(*site);
    }

    // A label that is missing gives -1, which then goes straight into the call under test as "no
    // node".
    int Node(const char* label) const { return tree.Find(QString::fromUtf8(label)); }

    // Declared before the tree and therefore destroyed after it: the nodes point at elements this
    // document owns.
    std::unique_ptr<CXmlDocument> site;
    CPageTree tree;
};

TEST_F(PageTreeTest, HoldsFoldersAndPagesAndSkipsOtherTagsWithTheirSubtree) {
    // The root has image 0, pages 1 and folders 2. The last number is the parent's index:
    // "Old:1<6" is a page below node 6, "2015", which is itself a folder below node 5, "Archive".
    // A parent comes before its children.
    EXPECT_EQ(Describe(tree),
              QStringList({"Web Site:0<-1", "Products:2<0", "Shoes:1<1", "About:1<0", "Home:1<0",
                           "Archive:2<0", "2015:2<5", "Old:1<6"}));
    EXPECT_EQ(tree.Nodes()[0].pElement, nullptr);
    // Starts at 1 because the root stands for no element. The pointer is asserted, not just
    // expected, since the next check dereferences it.
    for (int i = 1; i < tree.Count(); ++i) {
        ASSERT_NE(tree.Nodes()[size_t(i)].pElement, nullptr);
        EXPECT_EQ(tree.Nodes()[size_t(i)].pElement->GetAttribute(QStringLiteral("name")),
                  tree.Nodes()[size_t(i)].strLabel);
    }
}

TEST_F(PageTreeTest, FindsTheFirstLabelRegardlessOfCaseRootIncluded) {
    // The root answers to its label like any other node, which lets a dialog open with the root
    // selected.
    EXPECT_EQ(Node("web site"), CPageTree::kRoot);
    EXPECT_EQ(Node("SHOES"), 2);
    EXPECT_EQ(Node("old"), 7);
    EXPECT_EQ(Node("Inside"), -1);  // below a skipped element
    EXPECT_EQ(Node("top"), -1);     // a bookmark is no node
    EXPECT_EQ(Node(""), -1);
}

TEST_F(PageTreeTest, OpensAtTheNamedPageElseAtTheFolderExpandedLast) {
    const QString prompt = QStringLiteral("Click 'Select' to choose a page");
    // At most one of the two results is set. A page name that is found selects its node; the
    // prompt text counts as no name, and then the folder expanded last is expanded instead. A real
    // name that is not found, such as "Gone", does not fall back to the folder: both stay -1.
    struct Case {
        QString page;
        QString lastExpanded;
        int select;
        int expand;
    } const cases[] = {
        {"about", "Archive", 3, -1}, {"", "archive", -1, 5}, {prompt, "2015", -1, 6},
        {"Gone", "Archive", -1, -1}, {"", "", -1, -1},       {"", "Gone", -1, -1},
        {"web site", "", 0, -1},     {prompt, "", -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.page + u'|' + c.lastExpanded).toStdString());
        const CPageTree::Opening opening = tree.Open(c.page, c.lastExpanded);
        EXPECT_EQ(opening.nSelect, c.select);
        EXPECT_EQ(opening.nExpand, c.expand);
    }
}

TEST_F(PageTreeTest, OpensAtTheLinkedPageWhereOthersShareItsName) {
    auto shared = ParseSite(QStringLiteral(
        "<site><folder name=\"Lamps\"><page name=\"Overview\" url=\"lamps/index.html\"/>"
        "</folder><folder name=\"Chairs\"><page name=\"Overview\" url=\"chairs/index.html\"/>"
        "</folder></site>"));
    tree.Fill(*shared);
    // The nodes are the root 0, Lamps 1, its Overview 2, Chairs 3 and its Overview 4, so a search
    // by name alone stops at 2.
    const int second = 4;
    ASSERT_EQ(tree.Nodes()[size_t(second)].strLabel, u"Overview");
    CXmlElement* chairs = tree.Nodes()[size_t(second)].pElement;
    EXPECT_EQ(tree.FindElement(chairs), second);
    EXPECT_EQ(tree.Open(QStringLiteral("Overview"), QString(), chairs).nSelect, second);
    EXPECT_EQ(tree.Open(QStringLiteral("Overview"), QString()).nSelect, 2);
    // An element not in the tree, or none: by name.
    EXPECT_EQ(tree.FindElement(nullptr), -1);
    // The fixture's first document is still alive here, so its root is a valid element that simply
    // belongs to no node of the refilled tree.
    EXPECT_EQ(tree.Open(QStringLiteral("Overview"), QString(), site->GetRoot()).nSelect, 2);
    // No name to look for: the folder expanded last, whatever element is given.
    EXPECT_EQ(tree.Open(QString(), QStringLiteral("Chairs"), chairs).nSelect, -1);
}

TEST_F(PageTreeTest, OkRefusesFoldersAndTheRoot) {
    EXPECT_EQ(tree.OkEnabledOnSelect(Node("Products")), std::optional<bool>(false));
    EXPECT_EQ(tree.OkEnabledOnSelect(Node("2015")), std::optional<bool>(false));
    EXPECT_EQ(tree.OkEnabledOnSelect(Node("Shoes")), std::optional<bool>(true));
    // The root gives no answer at all, which callers must tell apart from the "disable" a folder
    // gives.
    EXPECT_EQ(tree.OkEnabledOnSelect(CPageTree::kRoot), std::nullopt);

    // Confirming a folder does set the selection to its element but leaves the dialog open; only a
    // page does both.
    const CPageTree::Confirmation folder = tree.Confirm(Node("Archive"));
    EXPECT_TRUE(folder.bSetSelected);
    EXPECT_EQ(folder.pSelected, tree.Nodes()[size_t(Node("Archive"))].pElement);
    EXPECT_FALSE(folder.bEndDialog);

    const CPageTree::Confirmation page = tree.Confirm(Node("old"));
    EXPECT_TRUE(page.bEndDialog);
    ASSERT_NE(page.pSelected, nullptr);
    EXPECT_EQ(page.pSelected->GetAttribute(QStringLiteral("url")), u"old.html");

    // 99 lies past the eight nodes of the sample, so an index out of range is treated like no
    // node.
    for (int none : {CPageTree::kRoot, -1, 99}) {
        const CPageTree::Confirmation c = tree.Confirm(none);
        EXPECT_FALSE(c.bSetSelected);
        EXPECT_FALSE(c.bEndDialog);
    }
}

TEST_F(PageTreeTest, RemembersOnlyTheFirstExpansionOfAnUnselectedNodeOtherThanTheRoot) {
    const int products = Node("Products");
    const int archive = Node("Archive");
    const int older = Node("2015");
    const int about = Node("About");
    // The arguments are the node expanded and the node selected. The calls build on each other, so
    // their order matters.
    EXPECT_TRUE(tree.OnExpanded(products, about));
    EXPECT_FALSE(tree.OnExpanded(products, about));   // expanded before in this tree
    EXPECT_FALSE(tree.OnExpanded(archive, archive));  // the selected node
    // The call before already marked Archive as expanded, so this one is refused even though
    // nothing is selected any more.
    EXPECT_FALSE(tree.OnExpanded(archive, -1));       // counted although not remembered
    EXPECT_FALSE(tree.OnExpanded(CPageTree::kRoot, -1));
    tree.NoteExpanded(older);  // opened by the dialog itself
    EXPECT_FALSE(tree.OnExpanded(older, -1));
    EXPECT_TRUE(tree.OnExpanded(Node("Shoes"), -1));
    EXPECT_FALSE(tree.OnExpanded(-1, -1));

    // A new fill is a new tree.
    tree.Fill(*site);
    // The old index still names Products, because the same document gives the same order of nodes.
    EXPECT_FALSE(tree.WasExpanded(products));
    EXPECT_TRUE(tree.OnExpanded(products, -1));
}

TEST_F(PageTreeTest, TheRememberedFolderIsWhereTheNextPickerOpens) {
    // Expanding Archive while Home is selected names it for the profile...
    const int archive = Node("Archive");
    ASSERT_TRUE(tree.OnExpanded(archive, Node("Home")));
    const QString lastExpanded = tree.Nodes()[size_t(archive)].strLabel;
    EXPECT_EQ(lastExpanded, u"Archive");
    // ...and a picker opened without a page name scrolls to it and expands it.
    CPageTree next;
    next.Fill(*site);
    EXPECT_EQ(next.Open(QString(), lastExpanded).nExpand, archive);
    EXPECT_EQ(next.Open(QString(), lastExpanded).nSelect, -1);
}

TEST(PageTree, EmptyDocumentGivesTheRootAloneAndOkDoesNothing) {
    // No text, a root element without children, and one holding only tags that make no node.
    for (const QString& text : {QString(), QStringLiteral("<site/>"),
                                QStringLiteral("<site><bookmark name=\"a\"/><x/></site>")}) {
        auto site = ParseSite(text);
        CPageTree tree;
        tree.Fill(*site);
        EXPECT_EQ(Describe(tree), QStringList({"Web Site:0<-1"}));
        EXPECT_FALSE(tree.Confirm(CPageTree::kRoot).bEndDialog);
        EXPECT_EQ(tree.Open(QStringLiteral("Home"), QString()).nSelect, -1);
    }
}

TEST(PageTree, HostileSitesKeepTheRules) {
    // 10^4 levels deep, each folder the parent of the next.
    const int depth = 10000;
    auto deep = ParseSite(NestedSite(depth));
    CPageTree tree;
    tree.Fill(*deep);
    // One more than the depth, for the root. A folder's number in its label equals its index,
    // which the lookup of the deepest one below uses.
    ASSERT_EQ(tree.Count(), depth + 1);
    for (int i = 1; i <= depth; ++i) {
        ASSERT_EQ(tree.Nodes()[size_t(i)].nParent, i - 1);
    }
    EXPECT_EQ(tree.Open(QString(), QStringLiteral("F%1").arg(depth)).nExpand, depth);
    EXPECT_FALSE(tree.Confirm(depth).bEndDialog);

    // Huge and control-character names, pages without name or url, many
    // pages of one name.
    const QString huge(100000, u'h');
    // Gives node 1 the huge name, node 2 the control characters, node 3 neither attribute and node
    // 4 only an address; the 500 equal names follow from node 5.
    QString text = QStringLiteral(
                       "<s><page name=\"%1\"/><page name=\"a\x01\x7f\tb\" url=\"c\"/>"
                       "<page/><page url=\"nameless.html\"/>")
                       .arg(huge);
    for (int i = 0; i < 500; ++i) {
        text += QStringLiteral("<page name=\"Same\" url=\"%1.html\"/>").arg(i);
    }
    auto hostile = ParseSite(text + QStringLiteral("</s>"));
    tree.Fill(*hostile);
    ASSERT_EQ(tree.Count(), 1 + 4 + 500);
    EXPECT_EQ(tree.Nodes()[1].strLabel, huge);
    EXPECT_EQ(tree.Find(huge.toUpper()), 1);
    EXPECT_EQ(tree.Find(QStringLiteral("A\x01\x7f\tB")), 2);
    EXPECT_EQ(tree.Nodes()[3].strLabel, QString());
    EXPECT_TRUE(tree.Confirm(4).bEndDialog);  // a page without a name is still a page
    EXPECT_EQ(tree.Open(QStringLiteral("same"), QString()).nSelect, 5);
    // Nodes 3 and 4 have empty labels, yet an empty name must not be taken as a match for them.
    EXPECT_EQ(tree.Open(QString(), QString()).nExpand, -1);
}

}  // namespace
