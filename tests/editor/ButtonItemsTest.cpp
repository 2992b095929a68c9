/*
 * Exercises the rules that add, move, drop and rebuild the nodes of a menu tree, with CButtonItems
 * working on a CPlainItemTree. The trees are written as short texts: a name with brackets stands
 * for a group with its children, a bare name for a link. Records turns such a text into records,
 * InsertRecords fills the tree with them, and Describe gives the edited tree back in the same
 * notation. A move makes new nodes and frees the old ones, so a handle taken before it must not be
 * followed afterwards.
 */
#include <gtest/gtest.h>

#include <functional>

#include "editor/ButtonItems.h"
#include "tests/editor/PlainItemTree.h"

namespace {

class ButtonItemsTest : public testing::Test {
protected:
    void Load(const char* records) { m_rules.InsertRecords(Records(QString::fromUtf8(records))); }
    HTREEITEM Find(const char* label) const {
        const HTREEITEM h = m_tree.Find(QString::fromUtf8(label));
        EXPECT_TRUE(h) << label;
        return h;
    }
    QString Tree() const { return m_tree.Describe(); }
    static std::string S(const QString& s) { return s.toStdString(); }

    // Declared before m_rules, which works on it: members are built in this order and destroyed in
    // reverse, so the tree exists as long as the rules do.
    CPlainItemTree m_tree;
    CButtonItems m_rules{m_tree};
};

TEST_F(ButtonItemsTest, RecordsAreShownByKindWithTheirTextsAndExpanded) {
    Load("A(a1 a2) B() x C(D(d1))");
    EXPECT_EQ(S(Tree()), "A(a1 a2) B() x C(D(d1))");
    const struct {
        const char* label;
        int image;
        bool expanded;
    } cases[] = {
        {"A", 0, true}, {"a1", 1, false}, {"B", 0, false},  {"x", 1, false},
        {"C", 0, true}, {"D", 0, true},   {"d1", 1, false},
    };
    // Image 0 marks a group and 1 a link. B is a group without children and stays unexpanded,
    // while the nodes that have children are open after loading.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const HTREEITEM h = Find(c.label);
        EXPECT_EQ(m_tree.GetItemImage(h), c.image);
        EXPECT_EQ(CPlainItemTree::Node(h)->expanded, c.expanded);
    }
    const CMenuItem* a1 = m_tree.GetItemData(Find("a1"));
    ASSERT_TRUE(a1);
    EXPECT_EQ(S(a1->m_strURL), "http://a1");
    EXPECT_EQ(S(a1->m_strTarget), "_blank");
    // A node's record holds texts only: its children are the child nodes.
    const CMenuItem* group = m_tree.GetItemData(Find("A"));
    EXPECT_TRUE(group->m_aItems.isEmpty());
    EXPECT_EQ(m_tree.GetSelectedItem(), nullptr);
}

// A link of -1 asks for the group itself. An index past the end gives null, as does a negative
// group, even together with a link index of 0.
TEST_F(ButtonItemsTest, NodeAtCountsGroupsAndTheirLinksFromZero) {
    Load("A(a1 a2) B() C(c1 c2 c3)");
    const struct {
        int group;
        int link;
        const char* label;  // null: no such node
    } cases[] = {
        {0, -1, "A"},    {0, 0, "a1"},    {0, 1, "a2"},     {1, -1, "B"},      {2, 2, "c3"},
        {0, 2, nullptr}, {1, 0, nullptr}, {3, -1, nullptr}, {-1, -1, nullptr}, {-1, 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.group << "," << c.link);
        const HTREEITEM node = m_rules.NodeAt(c.group, c.link);
        if (c.label == nullptr) {
            EXPECT_EQ(node, nullptr);
        } else {
            EXPECT_EQ(node, Find(c.label));
        }
    }
}

TEST_F(ButtonItemsTest, TheGroupMarkerIsExactAndCaseSensitive) {
    CMenuItem record;
    for (const char* url : {"PARENT", "parent", "PARENT ", "", "http://x"}) {
        record.m_strURL = QString::fromUtf8(url);
        EXPECT_EQ(CButtonItems::IsGroup(record), std::string(url) == "PARENT") << url;
    }
}

TEST_F(ButtonItemsTest, AddGroupAppendsAnUnselectedGroup) {
    Load("A(a1)");
    // A link is selected first to show that the selection neither decides where the group goes,
    // which is last at the top level, nor changes through the call.
    m_tree.SelectItem(Find("a1"));
    const HTREEITEM g = m_rules.AddGroup(QStringLiteral("Shop"));
    EXPECT_EQ(S(Tree()), "A(a1) Shop()");
    EXPECT_EQ(m_tree.GetItemImage(g), 0);
    EXPECT_EQ(S(m_tree.GetItemData(g)->m_strURL), "PARENT");
    EXPECT_EQ(S(m_tree.GetItemData(g)->m_strText), "Shop");
    EXPECT_EQ(m_tree.GetSelectedItem(), Find("a1"));
}

// A selected group takes the link itself, a selected link passes it to its parent, and with
// nothing selected it goes to the first top-level node. It is added last among the children. On an
// empty tree a group is made first, so that the link has a parent.
TEST_F(ButtonItemsTest, AddLinkGoesToTheGroupOfTheSelection) {
    const struct {
        const char* tree;
        const char* selected;  // "" for none
        const char* after;
    } cases[] = {
        {"A(a1 a2) B(b1)", "", "A(a1 a2 new) B(b1)"},
        {"A(a1 a2) B(b1)", "B", "A(a1 a2) B(b1 new)"},
        {"A(a1 a2) B(b1)", "a1", "A(a1 a2 new) B(b1)"},
        {"A(a1 a2) B(b1)", "b1", "A(a1 a2) B(b1 new)"},
        {"A() B()", "", "A(new) B()"},
        {"", "", "Group(new)"},
        // A node the editor does not make takes the link as the rule says.
        {"x A()", "", "x(new) A()"},
        {"A(B(b1))", "b1", "A(B(b1 new))"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tree + std::string(" / ") + c.selected);
        CPlainItemTree tree;
        CButtonItems rules(tree);
        rules.InsertRecords(Records(QString::fromUtf8(c.tree)));
        if (*c.selected) {
            tree.SelectItem(tree.Find(QString::fromUtf8(c.selected)));
        }
        CMenuItem link;
        link.m_strText = QStringLiteral("new");
        link.m_strURL = QStringLiteral("./shop.html");
        link.m_strTarget = QStringLiteral("frame2");
        link.m_strIcon = QStringLiteral("star");
        // Set to show that AddLink clears it, while the text, URL, target and icon are taken over
        // as given.
        link.m_bActive = 1;
        const HTREEITEM added = rules.AddLink(link);
        EXPECT_EQ(S(tree.Describe()), c.after);
        EXPECT_EQ(tree.GetItemImage(added), 1);
        const CMenuItem* data = tree.GetItemData(added);
        EXPECT_EQ(S(data->m_strURL), "./shop.html");
        EXPECT_EQ(S(data->m_strTarget), "frame2");
        EXPECT_EQ(S(data->m_strIcon), "star");
        EXPECT_EQ(data->m_bActive, 0);
        EXPECT_TRUE(CPlainItemTree::Node(tree.GetParentItem(added))->expanded);
        EXPECT_NE(tree.GetSelectedItem(), added);
    }
}

TEST_F(ButtonItemsTest, AddLinkOnAnEmptyTreeMakesTheGroupGroup) {
    const HTREEITEM added = m_rules.AddLink(CMenuItem());
    const HTREEITEM group = m_tree.GetParentItem(added);
    ASSERT_TRUE(group);
    EXPECT_EQ(m_tree.GetParentItem(group), nullptr);
    EXPECT_EQ(S(m_tree.GetItemText(group)), "Group");
    EXPECT_EQ(m_tree.GetItemImage(group), 0);
    EXPECT_EQ(S(m_tree.GetItemData(group)->m_strText), "Group");
    EXPECT_EQ(S(m_tree.GetItemData(group)->m_strURL), "PARENT");
}

struct MoveCase {
    const char* tree;
    const char* node;
    bool up;
    const char* after;
    // Tells whether a node is returned, which is not the same as a change of order: a first group
    // moved up is made anew in the same place and still returned.
    bool moved;
};

// A step up puts the node before its previous sibling and a step down after the next one, whatever
// kind the sibling is: C in A() B() C() goes between A and B. The ends differ: the first node
// moved up and the last group moved down are re-created in place, but the last link moved down is
// refused with null.
TEST_F(ButtonItemsTest, MoveUpAndDownStayWithinTheLevel) {
    const MoveCase cases[] = {
        // Groups along the top level.
        {"A() B() C()", "C", true, "A() C() B()", true},
        {"A() B() C()", "B", true, "B() A() C()", true},
        {"A(a1) B() C()", "A", true, "A(a1) B() C()", true},  // re-created first
        {"A() B() C()", "A", false, "B() A() C()", true},
        {"A() B(b1 b2) C()", "B", false, "A() C() B(b1 b2)", true},
        {"A() B() C(c1)", "C", false, "A() B() C(c1)", true},  // re-created last
        // Links within their group, never out of it.
        {"A(a1 a2 a3) B(b1)", "a3", true, "A(a1 a3 a2) B(b1)", true},
        {"A(a1 a2 a3) B(b1)", "a2", true, "A(a2 a1 a3) B(b1)", true},
        {"A(a1 a2) B(b1)", "a1", true, "A(a1 a2) B(b1)", true},
        {"A(a1) B(b1)", "b1", true, "A(a1) B(b1)", true},
        {"A(a1 a2 a3) B(b1)", "a1", false, "A(a2 a1 a3) B(b1)", true},
        {"A(a1 a2 a3) B(b1)", "a2", false, "A(a1 a3 a2) B(b1)", true},
        {"A(a1 a2) B(b1)", "a2", false, "A(a1 a2) B(b1)", false},
        // Records the editor does not make move among their siblings only.
        {"x A() y", "y", true, "x y A()", true},
        {"x A() y", "x", false, "A() x y", true},
        {"A() y", "y", false, "A() y", false},
        {"A(B() a1 C())", "C", true, "A(B() C() a1)", true},
        {"A(B() a1)", "B", false, "A(a1 B())", true},
        {"A(B(b1 b2))", "b2", true, "A(B(b2 b1))", true},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.tree + std::string(c.up ? " up " : " down ") + c.node);
        CPlainItemTree tree;
        CButtonItems rules(tree);
        rules.InsertRecords(Records(QString::fromUtf8(c.tree)));
        const HTREEITEM node = tree.Find(QString::fromUtf8(c.node));
        // The same count after the move shows that the copy replaces the old subtree and leaves
        // nothing behind.
        const size_t nodes = tree.NodeCount();
        const HTREEITEM moved = c.up ? rules.MoveUp(node) : rules.MoveDown(node);
        EXPECT_EQ(S(tree.Describe()), c.after);
        EXPECT_EQ(tree.NodeCount(), nodes);
        EXPECT_EQ(moved != nullptr, c.moved);
        if (moved) {
            // From here on node may only be compared: the move has freed what it points to.
            EXPECT_EQ(S(tree.GetItemText(moved)), c.node);
            // A new node, collapsed.
            EXPECT_NE(moved, node);
            EXPECT_FALSE(CPlainItemTree::Node(moved)->expanded);
        }
    }
}

TEST_F(ButtonItemsTest, NothingSelectedMovesNothing) {
    Load("A(a1) B()");
    EXPECT_EQ(m_rules.MoveUp(nullptr), nullptr);
    EXPECT_EQ(m_rules.MoveDown(nullptr), nullptr);
    EXPECT_EQ(S(Tree()), "A(a1) B()");
}

TEST_F(ButtonItemsTest, AMovedGroupTakesItsLinksAndRecordsAlong) {
    Load("A(a1) B(b1 b2 b3) C()");
    const HTREEITEM b2 = Find("b2");
    m_tree.GetItemData(b2)->m_strIcon = QStringLiteral("star");
    // Taken after loading, which inserts nodes too; m_nDeleted needs no such start value because
    // nothing has been deleted yet.
    const size_t inserted = m_tree.m_nInserted;
    const HTREEITEM moved = m_rules.MoveDown(Find("B"));
    EXPECT_EQ(S(Tree()), "A(a1) C() B(b1 b2 b3)");
    // Four nodes made, four freed.
    EXPECT_EQ(m_tree.m_nInserted - inserted, 4u);
    EXPECT_EQ(m_tree.m_nDeleted, 4u);
    const HTREEITEM newB2 = m_tree.GetNextSiblingItem(m_tree.GetChildItem(moved));
    EXPECT_EQ(S(m_tree.GetItemData(newB2)->m_strIcon), "star");
    EXPECT_EQ(S(m_tree.GetItemData(newB2)->m_strURL), "http://b2");
    EXPECT_EQ(m_tree.GetItemImage(newB2), 1);
    EXPECT_FALSE(CPlainItemTree::Node(moved)->expanded);
}

TEST_F(ButtonItemsTest, AGroupHoldingRecordsOfEveryDepthLosesNoneWhenMoved) {
    // The nodes reach three levels below B, so a copy that took only the direct children would
    // lose c1, d1 and y.
    Load("A(a1) B(C(c1 D(d1)) b1 x(y))");
    m_rules.MoveUp(Find("B"));
    EXPECT_EQ(S(Tree()), "B(C(c1 D(d1)) b1 x(y)) A(a1)");
}

struct TreeMoveCase {
    const char* tree;
    const char* node;    // "" for none
    const char* parent;  // "" for none, "^" for the top level
    const char* after;   // a label, "<" first, ">" last
    // In this mode a node whose parent stays the same goes first, even though the row asks for the
    // last place.
    bool drop;
    const char* result;
    const char* returned;  // label of the node returned, "" for none
};

// Two placements are allowed: a group at the top level, and a link under a top-level group. That
// rules out a link at the top, a group inside a group and a link under a nested group. A refusal
// leaves the tree as it was and returns null.
TEST_F(ButtonItemsTest, MoveTreeItemPlacesOrRefuses) {
    const TreeMoveCase cases[] = {
        {"A(a1) B(b1)", "a1", "B", ">", false, "A() B(b1 a1)", "a1"},
        {"A(a1) B(b1)", "a1", "B", "<", false, "A() B(a1 b1)", "a1"},
        {"A(a1) B(b1 b2)", "a1", "B", "b1", false, "A() B(b1 a1 b2)", "a1"},
        {"A() B() C()", "A", "^", "B", false, "B() A() C()", "A"},
        // An insertion point that is not a child of the parent counts as last.
        {"A(a1) B(b1 b2)", "a1", "B", "A", false, "A() B(b1 b2 a1)", "a1"},
        // Drop mode under the node's own parent: first position.
        {"A(a1 a2 a3) B()", "a3", "A", ">", true, "A(a3 a1 a2) B()", "a3"},
        {"A(a1 a2 a3) B()", "a3", "A", ">", false, "A(a1 a2 a3) B()", "a3"},
        {"A() B() C()", "C", "^", ">", true, "C() A() B()", "C"},
        // Its own new parent: unchanged, itself returned.
        {"A(a1) B()", "A", "A", ">", false, "A(a1) B()", "A"},
        // Refused.
        {"A(a1) B()", "", "B", ">", false, "A(a1) B()", ""},
        {"A(a1) B()", "a1", "", ">", false, "A(a1) B()", ""},
        {"A(a1) B()", "a1", "^", ">", false, "A(a1) B()", ""},
        {"A(a1 a2) B()", "a1", "a2", ">", false, "A(a1 a2) B()", ""},
        {"A(a1) B()", "B", "A", ">", false, "A(a1) B()", ""},
        {"A(a1) B(C())", "a1", "C", ">", false, "A(a1) B(C())", ""},
        {"A(B(b1)) C()", "A", "B", ">", false, "A(B(b1)) C()", ""},
        {"A(a1(x)) B()", "a1", "x", ">", false, "A(a1(x)) B()", ""},
        {"A(B()) C()", "B", "C", ">", false, "A(B()) C()", ""},
        // Records the editor does not make: into a sound place, or among
        // their siblings.
        {"x A()", "x", "A", ">", false, "A(x)", "x"},
        {"A(B(b1)) C()", "B", "^", ">", false, "A() C() B(b1)", "B"},
        {"A(B() a1)", "a1", "A", "<", false, "A(a1 B())", "a1"},
    };
    for (const TreeMoveCase& c : cases) {
        SCOPED_TRACE(std::string(c.tree) + ": " + c.node + " under " + c.parent + " after " +
                     c.after + (c.drop ? " (drop)" : ""));
        CPlainItemTree tree;
        CButtonItems rules(tree);
        rules.InsertRecords(Records(QString::fromUtf8(c.tree)));
        // Handles exist only once the tree of the row is filled, so the rows hold labels and this
        // turns them into handles or the special tree values. An empty label becomes null, for a
        // missing node or parent.
        const auto place = [&](const char* label) -> HTREEITEM {
            const std::string l = label;
            if (l.empty()) {
                return nullptr;
            }
            if (l == "^") {
                return TVI_ROOT;
            }
            if (l == "<") {
                return TVI_FIRST;
            }
            if (l == ">") {
                return TVI_LAST;
            }
            return tree.Find(QString::fromUtf8(label));
        };
        const HTREEITEM node = place(c.node);
        const HTREEITEM moved = rules.MoveTreeItem(node, place(c.parent), place(c.after), c.drop);
        EXPECT_EQ(S(tree.Describe()), c.result);
        EXPECT_EQ(S(tree.GetItemText(moved)), c.returned);
        if (std::string(c.node) == c.parent) {
            // A node that is given as its own parent comes back as it is, not as a new copy.
            EXPECT_EQ(moved, node);
        }
    }
}

// A drop counts only on a top-level group, and only for a node that is not a group. In another
// group the link goes last, in its own group first: a3 dropped on A gives A(a3 a1 a2). A drop on a
// link, on a nested group or on no node changes nothing and returns null.
TEST_F(ButtonItemsTest, DropsMoveLinksBetweenGroupsOnly) {
    const struct {
        const char* tree;
        const char* dragged;
        const char* target;  // "" for no node
        const char* result;
        bool moved;
    } cases[] = {
        {"A(a1 a2) B(b1)", "a1", "B", "A(a2) B(b1 a1)", true},
        {"A(a1 a2 a3) B(b1)", "a3", "A", "A(a3 a1 a2) B(b1)", true},
        {"A(a1 a2) B(b1)", "a1", "b1", "A(a1 a2) B(b1)", false},
        {"A(a1 a2) B(b1)", "a1", "a2", "A(a1 a2) B(b1)", false},
        {"A(a1 a2) B(b1)", "a1", "", "A(a1 a2) B(b1)", false},
        {"A(a1 a2) B(b1)", "a1", "a1", "A(a1 a2) B(b1)", false},
        {"A(a1) B(b1) C()", "B", "A", "A(a1) B(b1) C()", false},
        {"A(a1) B(b1) C()", "C", "b1", "A(a1) B(b1) C()", false},
        {"A(a1) B(b1) C()", "B", "B", "A(a1) B(b1) C()", false},
        {"x A(a1)", "a1", "x", "x A(a1)", false},
        {"A(a1) x", "x", "A", "A(a1 x)", true},
        {"A(a1) B(C() b1)", "a1", "C", "A(a1) B(C() b1)", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tree) + ": " + c.dragged + " on " + c.target);
        CPlainItemTree tree;
        CButtonItems rules(tree);
        rules.InsertRecords(Records(QString::fromUtf8(c.tree)));
        const HTREEITEM target = *c.target ? tree.Find(QString::fromUtf8(c.target)) : nullptr;
        const HTREEITEM moved = rules.Drop(tree.Find(QString::fromUtf8(c.dragged)), target);
        EXPECT_EQ(S(tree.Describe()), c.result);
        EXPECT_EQ(moved != nullptr, c.moved);
    }
}

// A yes from CanDrag does not promise that the drop succeeds: B may be dragged although it is a
// group, and the rows above show Drop refusing groups.
TEST_F(ButtonItemsTest, TheFirstTopLevelNodeIsNeverDragged) {
    Load("A(a1) B(b1)");
    EXPECT_FALSE(m_rules.CanDrag(Find("A")));
    EXPECT_TRUE(m_rules.CanDrag(Find("a1")));
    EXPECT_TRUE(m_rules.CanDrag(Find("B")));
    EXPECT_FALSE(m_rules.CanDrag(nullptr));
}

TEST_F(ButtonItemsTest, OkRebuildsEveryRecordFromItsNodeWithActiveClear) {
    CMenuItemArray records = Records(QStringLiteral("A(a1 a2) B() x C(D(d1))"));
    // The flag is set in the first, second and third level, so a rebuild that cleared only the
    // upper records would fail.
    records[0].m_bActive = 1;
    records[0].m_aItems[1].m_bActive = 1;
    records[0].m_aItems[1].m_strIcon = QStringLiteral("star");
    records[3].m_aItems[0].m_aItems[0].m_bActive = 1;
    m_rules.InsertRecords(records);
    const CMenuItemArray built = m_rules.BuildItems();
    CMenuItemArray expected = records;
    expected[0].m_bActive = 0;
    expected[0].m_aItems[1].m_bActive = 0;
    expected[3].m_aItems[0].m_aItems[0].m_bActive = 0;
    EXPECT_EQ(built, expected);
    EXPECT_EQ(S(DescribeRecords(built)), "A(a1 a2) B() x C(D(d1))");
}

TEST_F(ButtonItemsTest, OkRebuildsTheTreeAsEdited) {
    Load("A(a1 a2) B(b1)");
    // After the drop the tree is A(a2) B(b1 a1), and after the move B(b1 a1) A(a2). Each step
    // looks its nodes up anew, since a move replaces them.
    m_rules.Drop(Find("a1"), Find("B"));
    m_rules.MoveUp(Find("B"));
    m_tree.SetItemText(Find("b1"), QStringLiteral("renamed"));
    // The label and the record are separate, so a rename has to set both. The lookup uses the new
    // name, as the label has changed by now.
    m_tree.GetItemData(Find("renamed"))->m_strText = QStringLiteral("renamed");
    const CMenuItemArray built = m_rules.BuildItems();
    EXPECT_EQ(S(DescribeRecords(built)), "B(renamed a1) A(a2)");
    EXPECT_EQ(S(built[0].m_aItems[1].m_strURL), "http://a1");
    EXPECT_EQ(S(built[0].m_strURL), "PARENT");
    CPlainItemTree empty;
    EXPECT_TRUE(CButtonItems(empty).BuildItems().isEmpty());
}

TEST_F(ButtonItemsTest, ARecordNestedTenThousandDeepIsShownMovedAndRebuilt) {
    // At this depth a function that calls itself once per level could exhaust the stack, so the
    // test guards loading, moving and rebuilding against such recursion.
    constexpr int kDepth = 10000;
    CMenuItemArray records = Records(QStringLiteral("A(a1)"));
    CMenuItem chain;
    chain.m_strText = QStringLiteral("Deep");
    chain.m_strURL = QStringLiteral("PARENT");
    // Points to the innermost record. Each round gives it one child and steps into that child; the
    // array just left is not resized again, so the pointer stays valid. With Deep as the first
    // level, the loop adds 9999 more.
    CMenuItem* end = &chain;
    for (int level = 1; level < kDepth; ++level) {
        end->m_aItems.resize(1);
        end = &end->m_aItems[0];
        end->m_strText = QString::number(level);
    }
    records.append(chain);
    m_rules.InsertRecords(records);
    // The chain has kDepth nodes, Deep included, and A and a1 make the two more.
    EXPECT_EQ(m_tree.NodeCount(), size_t(kDepth + 2));
    const HTREEITEM moved = m_rules.MoveUp(Find("Deep"));
    ASSERT_TRUE(moved);
    EXPECT_EQ(m_tree.GetRootItem(), moved);
    EXPECT_EQ(m_tree.NodeCount(), size_t(kDepth + 2));
    const CMenuItemArray built = m_rules.BuildItems();
    ASSERT_EQ(built.size(), 2);
    EXPECT_EQ(built[0], chain);
    EXPECT_EQ(built[1], records[0]);
}

}  // namespace
