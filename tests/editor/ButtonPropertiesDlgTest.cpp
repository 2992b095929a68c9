/*
 * Drives the button properties dialog through its real widgets and checks both what the tree shows
 * and what ends up in the dialog's fields and records. Each test calls Run, which fills a new
 * dialog from the fixture's fields and a list of records, then blocks in DoModal while the
 * scripted steps act on it. The first step gets the dialog itself, and later steps get the dialogs
 * it opens, in order. A step has to close its dialog, by OK, Cancel, done() or a key, or DoModal
 * does not return. The dialog object outlives Run, so a test can read the results afterwards.
 */
#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <memory>

#include "controls/IconComboBox.h"
#include "editor/ButtonItems.h"
#include "editor/ButtonPropertiesDlg.h"
#include "editor/DragImage.h"
#include "editor/LinkDlg.h"
#include "editor/TreeCtrlItems.h"
#include "platform/ModuleResources.h"
#include "platform/TreeCtrl.h"
#include "resources/Resource.h"
#include "tests/editor/DialogTestUtil.h"
#include "tests/editor/PlainItemTree.h"
#include "tests/editor/SiteFixtures.h"

namespace {

using D = CButtonPropertiesDlg;

// Fixture holding the site, the dialog and the dialog's starting values. Its static helpers turn
// labels such as "a1" into tree nodes and pointer positions, so the tests can be written in the
// short record notation.
class ButtonPropertiesDlgTest : public CScratchProfileTest {
protected:
    // The base class sets up first, before the sample site is parsed for the dialogs to point at.
    void SetUp() override {
        CScratchProfileTest::SetUp();
        m_site = ParseSite(kSampleSite);
    }

    // Opens the dialog on a button and runs `step` on it, then `nested` on
    // the dialogs it opens; returns how it ended.
    int Run(const CMenuItemArray& items, const std::function<void(D&)>& step,
            const QList<CModalScript::Step>& nested = {}) {
        // A new dialog for each call, so nothing carries over between the passes of a table-driven
        // test. The previous dialog, with its results, is destroyed here.
        m_dialog = std::make_unique<D>();
        m_dialog->m_pSiteStructure = m_site.get();
        m_dialog->m_strText = m_text;
        m_dialog->m_nLayout = m_layout;
        m_dialog->m_strIcon = m_icon;
        m_dialog->m_bActive = m_bActive;
        m_dialog->m_aItems = items;
        // The script has to be filled before DoModal, which does not return until the dialog has
        // ended.
        CModalScript script;
        script.Then([&](QDialog& d) { step(static_cast<D&>(d)); });
        // Nested steps are queued in the order the dialogs are expected to open, so a test that
        // opens two dialogs would need two steps here.
        for (const CModalScript::Step& s : nested) {
            script.Then(s);
        }
        const int result = m_dialog->DoModal();
        // Fails the test if a step was left over, for example when a button did not open the
        // dialog that the test had a step for.
        ExpectScriptDone(script);
        return result;
    }
    // Takes the records in notation: "A(a1 a2) B()" is a group A with links a1 and a2, followed by
    // an empty group B.
    int Run(const char* items, const std::function<void(D&)>& step,
            const QList<CModalScript::Step>& nested = {}) {
        return Run(Records(QString::fromUtf8(items)), step, nested);
    }

    static CTreeCtrl* Tree(D& d) { return Item<CTreeCtrl>(d, IDC_ITEM_TREE); }
    // Searches all levels for an exact label, so labels must be unique within a test's tree. With
    // no match the expectation fails and the result is null; with several it fails and the first
    // is returned.
    static QTreeWidgetItem* Node(D& d, const char* label) {
        const QList<QTreeWidgetItem*> found =
            Tree(d)->findItems(QString::fromUtf8(label), Qt::MatchExactly | Qt::MatchRecursive);
        EXPECT_EQ(found.size(), 1) << label;
        return found.value(0);
    }
    // Asks the record attached to the node rather than counting children, because a group without
    // links is still a group.
    static bool IsGroupNode(D& d, QTreeWidgetItem* item) {
        const CMenuItem* data = d.GetItems()->GetItemData(CTreeCtrlItems::Handle(item));
        return data && CButtonItems::IsGroup(*data);
    }
    // The tree as the widgets show it, in the notation of the records.
    static QString Shown(D& d, QTreeWidgetItem* parent = nullptr) {
        QStringList parts;
        // A null parent stands for the top level, whose nodes are the children of the tree's
        // invisible root item.
        QTreeWidgetItem* under = parent ? parent : Tree(d)->invisibleRootItem();
        for (int i = 0; i < under->childCount(); ++i) {
            QTreeWidgetItem* c = under->child(i);
            // Brackets mark a group even when it is empty: B without links gives "B()", link x
            // gives "x", and C holding D with d1 gives "C(D(d1))". The child count also brackets a
            // node that has children although its record is not a group. Collapsed nodes are
            // included, since this walks the items and not the visible rows.
            parts << c->text(0) + (IsGroupNode(d, c) || c->childCount() > 0
                                       ? QStringLiteral("(%1)").arg(Shown(d, c))
                                       : QString());
        }
        return parts.join(' ');
    }
    // Qt keeps the current item and the selection apart, so a node that is current but not
    // selected counts as no selection and gives "-".
    static QString Selected(D& d) {
        QTreeWidgetItem* c = Tree(d)->currentItem();
        return c && c->isSelected() ? c->text(0) : QStringLiteral("-");
    }
    // If the button opens a modal dialog, click() returns after that dialog has closed, so the
    // next line of a test already sees its effect.
    static void Click(D& d, int id) {
        auto* button = Item<QAbstractButton>(d, id);
        ASSERT_TRUE(button);
        button->click();
    }
    static void Select(D& d, const char* label) { Tree(d)->setCurrentItem(Node(d, label)); }
    // Converts to std::string, which GoogleTest prints as readable text when a comparison fails.
    static std::string S(const QString& s) { return s.toStdString(); }

    // The pointer in the dialog's coordinates over a node's label.
    static QPoint Over(D& d, QTreeWidgetItem* item) {
        // An item hidden under a collapsed parent has an empty rectangle, so a node must be
        // showing before a test can point at it.
        const QRect r = Tree(d)->visualItemRect(item);
        EXPECT_FALSE(r.isEmpty());
        // Thirty pixels in from the left edge and halfway down the row. The point is then mapped
        // from the viewport through global to dialog coordinates, which DragTo and Release take.
        const QPoint inViewport(r.left() + 30, r.center().y());
        return d.mapFromGlobal(Tree(d)->viewport()->mapToGlobal(inViewport));
    }
    // Press on a node and move the pointer until the tree reports a drag.
    static void BeginDrag(D& d, QTreeWidgetItem* item) {
        QWidget* viewport = Tree(d)->viewport();
        // Mapped back to viewport coordinates, because an item view gets its mouse events on the
        // viewport and not on the dialog.
        const QPoint at = viewport->mapFromGlobal(d.mapToGlobal(Over(d, item)));
        QTest::mousePress(viewport, Qt::LeftButton, {}, at);
        // The pointer moves in two steps. The first is 3 pixels by Qt's way of adding both axes,
        // below its default drag distance of 10; the second, at 34, is well beyond it.
        QTest::mouseMove(viewport, at + QPoint(2, 1));
        QTest::mouseMove(viewport, at + QPoint(4, 30));
    }
    // While dragging the dialog has the mouse: the pointer's moves reach it.
    static void DragTo(D& d, QPoint dialogPos) { QTest::mouseMove(&d, dialogPos); }
    // Sent to the dialog for the same reason as the moves. A press that started no drag has to be
    // released on the tree's viewport instead.
    static void Release(D& d, QPoint dialogPos) {
        QTest::mouseRelease(&d, Qt::LeftButton, {}, dialogPos);
    }

    // Declared before the dialog, which holds a plain pointer to it. Members are destroyed in
    // reverse order, so the dialog goes first while the site still exists.
    std::unique_ptr<CXmlDocument> m_site;
    std::unique_ptr<D> m_dialog;
    // Starting values that Run copies into the next dialog. A test changes them before calling
    // Run; a change made afterwards has no effect on the dialog already run.
    QString m_text = QStringLiteral("About");
    int m_layout = 0;
    QString m_icon;
    int m_bActive = 0;
};

// Starts from no records at all, so the added link has no group to go to and one is made for it.
TEST_F(ButtonPropertiesDlgTest, ANewButtonOpensEmptyAndAddLinkMakesItsGroup) {
    m_text = QStringLiteral("Button");
    const int result = Run(
        "",
        [](D& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Button Properties"));
            EXPECT_EQ(Item<QLineEdit>(d, IDC_BUTTON_TEXT)->text(), QStringLiteral("Button"));
            EXPECT_EQ(Item<QComboBox>(d, IDC_MENU_LAYOUT)->currentText(),
                      QStringLiteral("columns only"));
            EXPECT_EQ(Item<QComboBox>(d, IDC_ICON_LIST)->currentText(), QStringLiteral("(None)"));
            EXPECT_FALSE(Item<QCheckBox>(d, IDC_ACTIVE)->isChecked());
            EXPECT_EQ(Tree(d)->topLevelItemCount(), 0);
            Click(d, IDC_ADD_LINK);
            // One click on Add Link gives two nodes, the new group and the link inside it.
            EXPECT_EQ(S(Shown(d)), "Group(Link)");
            // Neither new node becomes selected.
            EXPECT_EQ(S(Selected(d)), "-");
            EXPECT_TRUE(Node(d, "Group")->isExpanded());
            Click(d, IDOK);
        },
        {[&](QDialog& link) {
            // A new link: its caption, text and this site.
            EXPECT_EQ(link.windowTitle(), QStringLiteral("Link"));
            EXPECT_EQ(Item<QLineEdit>(link, IDC_LINK_TEXT)->text(), QStringLiteral("Link"));
            EXPECT_EQ(static_cast<CLinkDlg&>(link).m_pSiteStructure, m_site.get());
            Click(static_cast<D&>(link), IDOK);
        }});
    EXPECT_EQ(result, IDOK);
    ASSERT_EQ(m_dialog->m_aItems.size(), 1);
    const CMenuItem& group = m_dialog->m_aItems[0];
    EXPECT_EQ(S(group.m_strText), "Group");
    // A group's record carries the text "PARENT" where a link has its address.
    EXPECT_EQ(S(group.m_strURL), "PARENT");
    ASSERT_EQ(group.m_aItems.size(), 1);
    EXPECT_EQ(S(group.m_aItems[0].m_strText), "Link");
    // The link dialog was accepted untouched, so its initial address is what gets stored.
    EXPECT_EQ(S(group.m_aItems[0].m_strURL), "http://");
    EXPECT_EQ(S(m_dialog->m_strText), "Button");
    EXPECT_EQ(m_dialog->m_nLayout, 0);
}

TEST_F(ButtonPropertiesDlgTest, TheTreeShowsGroupsAndLinksWithTheirImages) {
    // Covers the shapes a tree can have: a group with links, an empty group, a link at the top
    // level and a group inside a group.
    Run("A(a1 a2) B() x C(D(d1))", [](D& d) {
        EXPECT_EQ(S(Shown(d)), "A(a1 a2) B() x C(D(d1))");
        const QImage group = QIcon(ModuleIconPath(IDI_FOLDER)).pixmap(16).toImage();
        const QImage link = QIcon(ModuleIconPath(IDI_LINK)).pixmap(16).toImage();
        ASSERT_FALSE(group.isNull());
        // If both icons were the same picture, the comparisons below would pass whatever image a
        // node had.
        ASSERT_NE(group, link);
        for (const char* label : {"A", "B", "C", "D"}) {
            EXPECT_EQ(Node(d, label)->icon(0).pixmap(16).toImage(), group) << label;
            // Selected, the same image.
            EXPECT_EQ(Node(d, label)->icon(0).pixmap(16, QIcon::Selected).toImage(), group);
        }
        for (const char* label : {"a1", "a2", "x", "d1"}) {
            EXPECT_EQ(Node(d, label)->icon(0).pixmap(16).toImage(), link) << label;
            EXPECT_EQ(Node(d, label)->icon(0).pixmap(16, QIcon::Selected).toImage(), link);
        }
        EXPECT_TRUE(Node(d, "A")->isExpanded());
        EXPECT_TRUE(Node(d, "D")->isExpanded());
        EXPECT_EQ(S(Selected(d)), "-");
        d.done(IDCANCEL);
    });
}

TEST_F(ButtonPropertiesDlgTest, AddLinkGoesToTheSelectedGroupOrTheSelectedLinksGroup) {
    const struct {
        const char* selected;
        const char* after;
    } cases[] = {
        // One selection of each kind: which group takes the link is
        // ButtonItemsTest's table.
        {"a1", "A(a1 a2 Link) B(b1)"},
        {"B", "A(a1 a2) B(b1 Link)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selected);
        Run("A(a1 a2) B(b1)",
            [&](D& d) {
                Select(d, c.selected);
                Click(d, IDC_ADD_LINK);
                EXPECT_EQ(S(Shown(d)), c.after);
                // Adding leaves the selection where it was instead of moving it to the new link.
                EXPECT_EQ(S(Selected(d)), c.selected);
                d.done(IDCANCEL);
            },
            {[](QDialog& link) { Click(static_cast<D&>(link), IDOK); }});
    }
    // A cancelled link dialog adds nothing.
    Run("A(a1)",
        [](D& d) {
            Click(d, IDC_ADD_LINK);
            EXPECT_EQ(S(Shown(d)), "A(a1)");
            d.done(IDCANCEL);
        },
        {[](QDialog& link) { link.done(IDCANCEL); }});
}

TEST_F(ButtonPropertiesDlgTest, AddGroupAsksForTheNameGroupAndAppendsIt) {
    const int result = Run("A(a1)",
                           [](D& d) {
                               // The selected link lies inside A, yet the new group is appended at
                               // the top level, so the selection does not decide where a group
                               // goes.
                               Select(d, "a1");
                               Click(d, IDC_ADD_GROUP);
                               EXPECT_EQ(S(Shown(d)), "A(a1) Shoes()");
                               EXPECT_EQ(S(Selected(d)), "a1");
                               Click(d, IDOK);
                           },
                           {[](QDialog& group) {
                               EXPECT_EQ(group.windowTitle(), QStringLiteral("Add Group"));
                               auto* name = Item<QLineEdit>(group, IDC_GROUP_NAME);
                               EXPECT_EQ(name->text(), QStringLiteral("Group"));
                               // The field starts with "Group", so its text is selected for the
                               // typing to replace it; otherwise the name would be a mix of both.
                               name->selectAll();
                               QTest::keyClicks(name, QStringLiteral("Shoes"));
                               Click(static_cast<D&>(group), IDOK);
                           }});
    EXPECT_EQ(result, IDOK);
    ASSERT_EQ(m_dialog->m_aItems.size(), 2);
    EXPECT_EQ(S(m_dialog->m_aItems[1].m_strText), "Shoes");
    EXPECT_EQ(S(m_dialog->m_aItems[1].m_strURL), "PARENT");
}

TEST_F(ButtonPropertiesDlgTest, EditOpensTheGroupDialogAsEditGroup) {
    // B is empty on purpose: the dialog has to recognise it as a group without any links to go by.
    Run("A(a1) B()",
        [](D& d) {
            Select(d, "B");
            Click(d, IDC_EDIT_ITEM);
            EXPECT_EQ(S(Shown(d)), "A(a1) Outlet()");
            Click(d, IDOK);
        },
        {[](QDialog& group) {
            EXPECT_EQ(group.windowTitle(), QStringLiteral("Edit Group"));
            auto* name = Item<QLineEdit>(group, IDC_GROUP_NAME);
            EXPECT_EQ(name->text(), QStringLiteral("B"));
            name->selectAll();
            QTest::keyClicks(name, QStringLiteral("Outlet"));
            Click(static_cast<D&>(group), IDOK);
        }});
    EXPECT_EQ(S(DescribeRecords(m_dialog->m_aItems)), "A(a1) Outlet()");
    // Renaming changes the text and leaves the group's "PARENT" mark alone.
    EXPECT_EQ(S(m_dialog->m_aItems[1].m_strURL), "PARENT");
}

// The same edit is made twice, once by the Edit button and once by a double-click, and must give
// the same result.
TEST_F(ButtonPropertiesDlgTest, EditAndDoubleClickOpenTheLinkDialogOnTheLinksTexts) {
    CMenuItemArray items = Records(QStringLiteral("A(a1 a2)"));
    items[0].m_aItems[1].m_strURL = QStringLiteral("http://example.com/x");
    items[0].m_aItems[1].m_strTarget = QStringLiteral("_blank");
    items[0].m_aItems[1].m_strIcon = QStringLiteral("star");
    // Shared by both passes. It expects the old name "a2" each time, which holds because the first
    // pass changes the dialog's records and not the test's own list.
    const auto edit = [&](QDialog& link) {
        EXPECT_EQ(link.windowTitle(), QStringLiteral("Edit Menu Item"));
        auto* text = Item<QLineEdit>(link, IDC_LINK_TEXT);
        EXPECT_EQ(text->text(), QStringLiteral("a2"));
        EXPECT_EQ(Item<QComboBox>(link, IDC_URL)->currentText(),
                  QStringLiteral("http://example.com/x"));
        EXPECT_EQ(Item<QComboBox>(link, IDC_TARGET_KIND)->currentText(),
                  QStringLiteral("Open in a new browser window"));
        EXPECT_EQ(Item<QComboBox>(link, IDC_ICON_LIST)->currentText(), QStringLiteral("star"));
        EXPECT_EQ(static_cast<CLinkDlg&>(link).m_pSiteStructure, m_site.get());
        text->selectAll();
        QTest::keyClicks(text, QStringLiteral("Renamed"));
        PickText(Item<QComboBox>(link, IDC_ICON_LIST), QStringLiteral("user"));
        Click(static_cast<D&>(link), IDOK);
    };
    for (const bool doubleClick : {false, true}) {
        SCOPED_TRACE(doubleClick ? "double-click" : "Edit");
        const int result = Run(items,
                               [&](D& d) {
                                   if (doubleClick) {
                                       QWidget* viewport = Tree(d)->viewport();
                                       const QPoint at = viewport->mapFromGlobal(
                                           d.mapToGlobal(Over(d, Node(d, "a2"))));
                                       // A plain click comes first, so the node is already current
                                       // when the double-click arrives.
                                       QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
                                       QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
                                   } else {
                                       Select(d, "a2");
                                       Click(d, IDC_EDIT_ITEM);
                                   }
                                   EXPECT_EQ(S(Shown(d)), "A(a1 Renamed)");
                                   Click(d, IDOK);
                               },
                               {edit});
        EXPECT_EQ(result, IDOK);
        const CMenuItem& link = m_dialog->m_aItems[0].m_aItems[1];
        EXPECT_EQ(S(link.m_strText), "Renamed");
        // Address and target were not touched in the link dialog, so they must come through the
        // edit unchanged, while text and icon take their new values.
        EXPECT_EQ(S(link.m_strURL), "http://example.com/x");
        EXPECT_EQ(S(link.m_strTarget), "_blank");
        EXPECT_EQ(S(link.m_strIcon), "user");
    }
}

// Two things follow from one double-click: the group dialog opens, and after it closes the tree
// still does its own expanding or collapsing.
TEST_F(ButtonPropertiesDlgTest, ADoubleClickedGroupIsEditedThenOpensOrClosesAsTheTreeDoes) {
    Run("A(a1) B(b1)",
        [](D& d) {
            QTreeWidgetItem* a = Node(d, "A");
            ASSERT_TRUE(a->isExpanded());
            QWidget* viewport = Tree(d)->viewport();
            const QPoint at = viewport->mapFromGlobal(d.mapToGlobal(Over(d, a)));
            QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
            QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
            // A was expanded before, so the tree's own reaction collapses it, even though the
            // group dialog was cancelled.
            EXPECT_FALSE(a->isExpanded());
            EXPECT_EQ(S(Shown(d)), "A(a1) B(b1)");
            d.done(IDCANCEL);
        },
        {[](QDialog& group) {
            EXPECT_EQ(group.windowTitle(), QStringLiteral("Edit Group"));
            group.done(IDCANCEL);
        }});
}

TEST_F(ButtonPropertiesDlgTest, EditAndRemoveWithNothingSelectedDoNothing) {
    // A tree opens with nothing selected, so these clicks meet that state without any preparation.
    Run("A(a1)", [](D& d) {
        Click(d, IDC_EDIT_ITEM);  // a dialog opening here would fail the script
        Click(d, IDC_REMOVE_ITEM);
        Click(d, IDC_MOVE_UP);
        Click(d, IDC_MOVE_DOWN);
        EXPECT_EQ(S(Shown(d)), "A(a1)");
        d.done(IDCANCEL);
    });
}

TEST_F(ButtonPropertiesDlgTest, RemoveDeletesTheNodeWithItsLinksAndSelectsANeighbour) {
    const int result = Run("A(a1 a2 a3) B(b1 b2) C()", [](D& d) {
        Select(d, "a2");
        Click(d, IDC_REMOVE_ITEM);
        EXPECT_EQ(S(Shown(d)), "A(a1 a3) B(b1 b2) C()");
        const QString after = Selected(d);
        // Either neighbour in the same group is accepted; the test does not fix which of the two
        // gets the selection.
        EXPECT_TRUE(after == QStringLiteral("a1") || after == QStringLiteral("a3")) << S(after);
        Select(d, "B");
        Click(d, IDC_REMOVE_ITEM);
        // Removing B takes b1 and b2 with it; they are not moved to another group.
        EXPECT_EQ(S(Shown(d)), "A(a1 a3) C()");
        Click(d, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(S(DescribeRecords(m_dialog->m_aItems)), "A(a1 a3) C()");
}

TEST_F(ButtonPropertiesDlgTest, MoveButtonsSelectTheMovedNodeCollapsed) {
    // Where a move puts a node is ButtonItemsTest's table; here each button on
    // a group and a link, and a node re-created in its own place.
    const struct {
        const char* node;
        int button;
        const char* after;
    } cases[] = {
        {"B", IDC_MOVE_UP, "B(b1) A(a1 a2) C(c1)"},
        {"a1", IDC_MOVE_DOWN, "A(a2 a1) B(b1) C(c1)"},
        {"C", IDC_MOVE_DOWN, "A(a1 a2) B(b1) C(c1)"},
    };
    // B moves up past A and takes b1 along, and a1 swaps with a2 inside its own group. C is
    // already last, so its move leaves the order as it was.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.node) + (c.button == IDC_MOVE_UP ? " up" : " down"));
        Run("A(a1 a2) B(b1) C(c1)", [&](D& d) {
            Select(d, c.node);
            Click(d, c.button);
            EXPECT_EQ(S(Shown(d)), c.after);
            EXPECT_EQ(S(Selected(d)), c.node);
            // Groups are expanded when the dialog opens, so a collapsed group here shows that the
            // node was made anew by the move.
            EXPECT_FALSE(Node(d, c.node)->isExpanded());
            d.done(IDCANCEL);
        });
    }
    // The last link of a group does not move and stays selected.
    Run("A(a1 a2) B(b1)", [](D& d) {
        Select(d, "a2");
        // The node's address is kept to tell a move that does nothing from one that re-creates the
        // node in place, as happens to group C above.
        QTreeWidgetItem* before = Node(d, "a2");
        Click(d, IDC_MOVE_DOWN);
        EXPECT_EQ(S(Shown(d)), "A(a1 a2) B(b1)");
        EXPECT_EQ(Node(d, "a2"), before);
        EXPECT_EQ(S(Selected(d)), "a2");
        d.done(IDCANCEL);
    });
}

// Calls the dialog's move method directly with tree handles, without buttons or mouse.
TEST_F(ButtonPropertiesDlgTest, MoveTreeItemIsTheDialogsOwn) {
    Run("A(a1) B(b1)", [](D& d) {
        const auto h = [&](const char* label) { return CTreeCtrlItems::Handle(Node(d, label)); };
        // A link may not go to the top level: the call returns null, and a1 is still in A for the
        // next move.
        EXPECT_EQ(d.MoveTreeItem(h("a1"), TVI_ROOT, TVI_LAST, FALSE), nullptr);
        const HTREEITEM moved = d.MoveTreeItem(h("a1"), h("B"), TVI_FIRST, FALSE);
        ASSERT_TRUE(moved);
        EXPECT_EQ(CTreeCtrlItems::Item(moved)->text(0), QStringLiteral("a1"));
        // TVI_FIRST puts a1 before b1. A has lost its last link but stays in the tree as an empty
        // group.
        EXPECT_EQ(S(Shown(d)), "A() B(a1 b1)");
        d.done(IDCANCEL);
    });
}

TEST_F(ButtonPropertiesDlgTest, DraggingALinkOntoAnotherGroupMovesItToItsEnd) {
    const int result = Run("A(a1 a2) B(b1) C(c1)", [](D& d) {
        BeginDrag(d, Node(d, "a1"));
        ASSERT_TRUE(d.IsDragging());
        // The dialog grabs the mouse for the length of the drag, which is why the moves and the
        // release below are sent to it in its own coordinates.
        EXPECT_EQ(QWidget::mouseGrabber(), &d);
        ASSERT_TRUE(d.GetDragImage());
        EXPECT_TRUE(d.GetDragImage()->IsVisible());
        EXPECT_EQ(d.GetDragImage()->HotSpot(), QPoint(8, 8));

        DragTo(d, Over(d, Node(d, "B")));
        EXPECT_EQ(d.GetDropTarget(), Node(d, "B"));
        EXPECT_EQ(d.cursor().shape(), Qt::ArrowCursor);
        // The drop target is highlighted through its background colour, so valid background data
        // means highlighted.
        EXPECT_TRUE(Node(d, "B")->data(0, Qt::BackgroundRole).isValid());
        // Outside the tree: no target, the not-allowed cursor.
        DragTo(d, QPoint(d.width() - 4, d.height() - 4));
        EXPECT_EQ(d.GetDropTarget(), nullptr);
        EXPECT_EQ(d.cursor().shape(), Qt::ForbiddenCursor);
        EXPECT_FALSE(Node(d, "B")->data(0, Qt::BackgroundRole).isValid());
        // Going from C straight to B must take the highlight off C; at any moment just the current
        // target may have it.
        DragTo(d, Over(d, Node(d, "C")));
        DragTo(d, Over(d, Node(d, "B")));
        EXPECT_FALSE(Node(d, "C")->data(0, Qt::BackgroundRole).isValid());
        Release(d, Over(d, Node(d, "B")));

        EXPECT_FALSE(d.IsDragging());
        EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
        // The image object still exists after the drop and is just hidden.
        EXPECT_FALSE(d.GetDragImage()->IsVisible());
        // Dropped on a group other than its own, a1 is placed last, behind b1.
        EXPECT_EQ(S(Shown(d)), "A(a2) B(b1 a1) C(c1)");
        EXPECT_EQ(S(Selected(d)), "a1");
        EXPECT_FALSE(Node(d, "B")->data(0, Qt::BackgroundRole).isValid());
        Click(d, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(S(DescribeRecords(m_dialog->m_aItems)), "A(a2) B(b1 a1) C(c1)");
    // The address shows that the whole record moved with the node, not its label alone.
    EXPECT_EQ(S(m_dialog->m_aItems[1].m_aItems[1].m_strURL), "http://a1");
}

TEST_F(ButtonPropertiesDlgTest, DropsFollowTheRules) {
    // In the second case the target b1 is a link. It refuses the drop even though its group B
    // would accept a1, so the tree stays as it was.
    const struct {
        const char* dragged;
        const char* target;  // "" to release outside the tree
        const char* after;
    } cases[] = {
        // Which drops move what is ButtonItemsTest's table; here one that
        // moves, one onto a node that refuses it, and one outside the tree.
        {"a3", "A", "A(a3 a1 a2) B(b1)"},  // onto its own group: first
        {"a1", "b1", "A(a1 a2 a3) B(b1)"},
        {"a1", "", "A(a1 a2 a3) B(b1)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.dragged) + " on " + c.target);
        Run("A(a1 a2 a3) B(b1)", [&](D& d) {
            BeginDrag(d, Node(d, c.dragged));
            ASSERT_TRUE(d.IsDragging());
            // Four pixels from the right and top edges of the dialog the pointer is clear of the
            // tree, so there is no node to drop on.
            const QPoint to = *c.target ? Over(d, Node(d, c.target)) : QPoint(d.width() - 4, 4);
            DragTo(d, to);
            Release(d, to);
            EXPECT_FALSE(d.IsDragging());
            EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
            EXPECT_EQ(S(Shown(d)), c.after);
            d.done(IDCANCEL);
        });
    }
}

// A is both a group and the first node of the tree. The same press and moves that start a drag on
// a1 elsewhere must start none here.
TEST_F(ButtonPropertiesDlgTest, TheFirstTopLevelNodeDoesNotDrag) {
    Run("A(a1) B(b1)", [](D& d) {
        BeginDrag(d, Node(d, "A"));
        EXPECT_FALSE(d.IsDragging());
        // Null, and not merely hidden: no image was created, so the drag was refused before it got
        // that far.
        EXPECT_EQ(d.GetDragImage(), nullptr);
        EXPECT_NE(QWidget::mouseGrabber(), &d);
        // With no drag under way the tree still has the pressed button, so the release goes to its
        // viewport.
        QTest::mouseRelease(Tree(d)->viewport(), Qt::LeftButton);
        EXPECT_EQ(S(Shown(d)), "A(a1) B(b1)");
        d.done(IDCANCEL);
    });
}

// If the grab outlived the dialog, a window that is gone from the screen would go on taking the
// mouse.
TEST_F(ButtonPropertiesDlgTest, EndingTheDialogMidDragReleasesTheMouse) {
    Run("A(a1) B(b1)", [](D& d) {
        BeginDrag(d, Node(d, "a1"));
        ASSERT_TRUE(d.IsDragging());
        // Escape ends the dialog by itself, so this step needs no call to done().
        QTest::keyClick(&d, Qt::Key_Escape);
        EXPECT_FALSE(d.IsDragging());
        EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    });
}

// The tree works on its own copy of the records. Cancel drops that copy, while OK builds new
// records from it and clears the active mark at every level.
TEST_F(ButtonPropertiesDlgTest, OkRebuildsRecordsWithActiveClearAndCancelKeepsThem) {
    CMenuItemArray items = Records(QStringLiteral("A(a1 a2) B(b1)"));
    items[0].m_bActive = 1;
    items[0].m_aItems[0].m_bActive = 1;
    items[0].m_aItems[0].m_strIcon = QStringLiteral("home");
    m_bActive = 1;
    const CMenuItemArray original = items;
    EXPECT_EQ(Run(items,
                  [](D& d) {
                      // These edits would give "B() A(a1 a2)" if they reached the records, so the
                      // comparison after Cancel would notice either one.
                      Select(d, "b1");
                      Click(d, IDC_REMOVE_ITEM);
                      Select(d, "B");
                      Click(d, IDC_MOVE_UP);
                      d.done(IDCANCEL);
                  }),
              IDCANCEL);
    EXPECT_EQ(m_dialog->m_aItems, original);

    EXPECT_EQ(Run(items, [](D& d) { Click(d, IDOK); }), IDOK);
    CMenuItemArray expected = original;
    // Apart from the active marks, which are cleared on the group and on its link, the records
    // must come back equal.
    expected[0].m_bActive = 0;
    expected[0].m_aItems[0].m_bActive = 0;
    EXPECT_EQ(m_dialog->m_aItems, expected);
    EXPECT_EQ(S(m_dialog->m_aItems[0].m_aItems[0].m_strIcon), "home");
    // The button's own mark is the check box's.
    EXPECT_EQ(m_dialog->m_bActive, 1);
}

TEST_F(ButtonPropertiesDlgTest, TheGeneralFieldsGoOutOnOk) {
    m_text = QStringLiteral("Old");
    // Starts from a layout other than the one picked, so the 3 checked below can come from the
    // list alone.
    m_layout = 1;
    const int result = Run("", [](D& d) {
        auto* text = Item<QLineEdit>(d, IDC_BUTTON_TEXT);
        text->selectAll();
        QTest::keyClicks(text, QStringLiteral("Shop"));
        PickText(Item<QComboBox>(d, IDC_MENU_LAYOUT), QStringLiteral("3 columns"));
        // The layout list only reads the fields back.
        EXPECT_EQ(d.m_nLayout, 3);
        EXPECT_EQ(S(d.m_strText), "Shop");
        QTest::mouseClick(Item(d, IDC_ACTIVE), Qt::LeftButton);
        Click(d, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(S(m_dialog->m_strText), "Shop");
    EXPECT_EQ(m_dialog->m_nLayout, 3);
    EXPECT_EQ(m_dialog->m_bActive, 1);
}

TEST_F(ButtonPropertiesDlgTest, TheLayoutListShowsTheFiveLayoutsAndNoneOutsideThem) {
    // A stored layout is a position in the list, so the valid ones are 0 to 4. With 5, the first
    // value past the end, nothing is selected, the list shows no text, and OK stores -1 in its
    // place.
    const struct {
        int stored;
        const char* shown;
        int after;
    } cases[] = {
        {0, "columns only", 0}, {1, "rows only", 1}, {2, "2 columns", 2}, {3, "3 columns", 3},
        {4, "4 columns", 4},    {5, "", -1},         {9, "", -1},         {-1, "", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        m_layout = c.stored;
        Run("", [&](D& d) {
            auto* layout = Item<QComboBox>(d, IDC_MENU_LAYOUT);
            EXPECT_EQ(Entries(layout), (QStringList{"columns only", "rows only", "2 columns",
                                                    "3 columns", "4 columns"}));
            EXPECT_EQ(S(layout->currentText()), c.shown);
            Click(d, IDOK);
        });
        EXPECT_EQ(m_dialog->m_nLayout, c.after);
    }
}

TEST_F(ButtonPropertiesDlgTest, TheIconListFindsTheNameByPrefixAndOnlyAChoiceChangesIt) {
    // Case is ignored and the start of a name is enough: "STAR-H" finds "star-half". An unknown
    // name shows "(None)" but is not cleared from the record.
    const struct {
        const char* icon;
        const char* shown;
    } cases[] = {
        {"", "(None)"},
        {"star", "star"},
        {"STAR-H", "star-half"},
        {"Pagelines", "pagelines"},
        {"no-such-icon", "(None)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.icon);
        m_icon = QString::fromUtf8(c.icon);
        Run("", [&](D& d) {
            auto* icon = Item<CIconComboBox>(d, IDC_ICON_LIST);
            ASSERT_TRUE(icon);
            EXPECT_EQ(S(icon->currentText()), c.shown);
            EXPECT_EQ(icon->itemText(0), QStringLiteral("(None)"));
            // The count includes "(None)", which leaves 636 icon names.
            EXPECT_EQ(icon->count(), 637);
            Click(d, IDOK);
        });
        // What was stored stays, found or not.
        EXPECT_EQ(S(m_dialog->m_strIcon), c.icon);
    }
    m_icon = QStringLiteral("star");
    Run("", [](D& d) {
        PickText(Item<QComboBox>(d, IDC_ICON_LIST), QStringLiteral("pagelines"));
        // A choice reaches the field at once, without waiting for OK.
        EXPECT_EQ(S(d.m_strIcon), "pagelines");
        // Picking the first entry, "(None)", clears the stored name, unlike an unknown name that
        // merely shows as "(None)".
        Pick(Item<QComboBox>(d, IDC_ICON_LIST), 0);
        Click(d, IDOK);
    });
    EXPECT_EQ(S(m_dialog->m_strIcon), "");
}

TEST_F(ButtonPropertiesDlgTest, TextsOfAHundredThousandCharactersComeBackWhole) {
    // Well past the 32767 characters a QLineEdit takes by default. The letter needs two bytes in
    // UTF-8, so a limit counted in bytes would show up as well.
    const QString longText(100000, QChar(u'\u00e9'));
    // The different endings make a cut at the end visible, and show which text ended up in which
    // field.
    m_text = longText + QStringLiteral("end");
    CMenuItemArray items = Records(QStringLiteral("A(a1)"));
    items[0].m_strText = longText + QStringLiteral("group");
    items[0].m_aItems[0].m_strURL = longText + QStringLiteral("url");
    EXPECT_EQ(Run(items,
                  [&](D& d) {
                      EXPECT_EQ(Tree(d)->topLevelItem(0)->text(0), items[0].m_strText);
                      Click(d, IDOK);
                  }),
              IDOK);
    EXPECT_EQ(m_dialog->m_strText, m_text);
    EXPECT_EQ(m_dialog->m_aItems, items);
}

TEST_F(ButtonPropertiesDlgTest, RecordsNestedFarDeeperThanTheEditorMakesOpenAndComeBack) {
    // Deep enough to expose code that uses a lot of stack for each level when it fills, moves,
    // saves or deletes the tree.
    static constexpr int kDepth = 3000;
    CMenuItemArray items = Records(QStringLiteral("A(a1)"));
    CMenuItem chain;
    chain.m_strText = QStringLiteral("Deep");
    chain.m_strURL = QStringLiteral("PARENT");
    CMenuItem* end = &chain;
    // Grows the chain downwards in place. "Deep" is the first level and the loop adds "1" to
    // "2999", which makes 3000 nodes in all. Just the top one carries "PARENT"; the others are
    // recognisable by their children alone.
    for (int level = 1; level < kDepth; ++level) {
        end->m_aItems.resize(1);
        end = &end->m_aItems[0];
        end->m_strText = QString::number(level);
    }
    items.append(chain);
    EXPECT_EQ(Run(items,
                  [](D& d) {
                      QTreeWidgetItem* deepest = Tree(d)->topLevelItem(1);
                      int depth = 1;
                      // Walks down in a loop, since Shown would call itself once for each of the
                      // 3000 levels.
                      while (deepest->childCount() > 0) {
                          deepest = deepest->child(0);
                          ++depth;
                      }
                      EXPECT_EQ(depth, kDepth);
                      Select(d, "Deep");
                      // Moving "Deep" above A has to carry the whole chain along, and the records
                      // compared below show that no level was lost.
                      Click(d, IDC_MOVE_UP);
                      EXPECT_EQ(Selected(d), QStringLiteral("Deep"));
                      Click(d, IDOK);
                  }),
              IDOK);
    ASSERT_EQ(m_dialog->m_aItems.size(), 2);
    EXPECT_EQ(m_dialog->m_aItems[0], chain);
    EXPECT_EQ(m_dialog->m_aItems[1], items[0]);
    // And once more, removed.
    Run(items, [](D& d) {
        Select(d, "Deep");
        Click(d, IDC_REMOVE_ITEM);
        // Here Shown can be used again, because the deep chain is gone.
        EXPECT_EQ(S(Shown(d)), "A(a1)");
        d.done(IDCANCEL);
    });
}

TEST_F(ButtonPropertiesDlgTest, EveryControlIsNamedAndReachedByTabInTemplateOrder) {
    Run("A(a1)", [](D& d) {
        // Listed in tab order, with the menu layout list last, after OK and Cancel. The names are
        // what assistive software reads out for the controls.
        const struct {
            int id;
            const char* name;
        } order[] = {
            {IDC_BUTTON_TEXT, "Text:"},
            {IDC_ICON_LIST, "Icon:"},
            {IDC_ACTIVE, "Active"},
            {IDC_ITEM_TREE, "Items"},
            {IDC_ADD_GROUP, "Add Group..."},
            {IDC_ADD_LINK, "Add Link..."},
            {IDC_EDIT_ITEM, "Edit..."},
            {IDC_REMOVE_ITEM, "Remove"},
            {IDC_MOVE_UP, "Move Up"},
            {IDC_MOVE_DOWN, "Move Down"},
            {IDOK, "OK"},
            {IDCANCEL, "Cancel"},
            {IDC_MENU_LAYOUT, "Menu Layout:"},
        };
        for (const auto& c : order) {
            EXPECT_EQ(S(Item(d, c.id)->accessibleName()), c.name) << c.id;
        }
        // The window has to be active, or there is no focus widget to send the Tab key to.
        Activate(d);
        QWidget* first = Item(d, IDC_BUTTON_TEXT);
        first->setFocus(Qt::TabFocusReason);
        // Runs one step past the end to check the wrap-around: with 13 controls, step 12 reaches
        // the layout list, and step 13 gives 13 % 13 = 0, the text field again.
        for (size_t i = 1; i <= std::size(order); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            const int expected = order[i % std::size(order)].id;
            EXPECT_EQ(GetDlgCtrlID(QApplication::focusWidget()), expected) << i;
        }
        d.done(IDCANCEL);
    });
}

// Uses no mouse and no direct button clicks: arrow keys select, Alt with a letter presses a
// button, and Enter accepts.
TEST_F(ButtonPropertiesDlgTest, TheKeyboardAloneSelectsMovesAndAdds) {
    const int result = Run("A(a1 a2) B(b1)",
                           [](D& d) {
                               Activate(d);
                               Tree(d)->setFocus(Qt::TabFocusReason);
                               // Home selects "A", Down then "a1".
                               QTest::keyClick(Tree(d), Qt::Key_Home);
                               QTest::keyClick(Tree(d), Qt::Key_Down);
                               EXPECT_EQ(S(Selected(d)), "a1");
                               QTest::keyClick(&d, Qt::Key_D, Qt::AltModifier);  // Move Down
                               EXPECT_EQ(S(Shown(d)), "A(a2 a1) B(b1)");
                               EXPECT_EQ(S(Selected(d)), "a1");
                               // Opens the group dialog, which the nested step accepts with Enter,
                               // so the group keeps the suggested name.
                               QTest::keyClick(&d, Qt::Key_G, Qt::AltModifier);  // Add Group...
                               EXPECT_EQ(S(Shown(d)), "A(a2 a1) B(b1) Group()");
                               // Enter in the tree is OK.
                               Activate(d);
                               // Focus is put back on the tree, so that Enter is tested from there
                               // and not from a button.
                               Tree(d)->setFocus(Qt::TabFocusReason);
                               QTest::keyClick(Tree(d), Qt::Key_Return);
                           },
                           {[](QDialog& group) {
                               // The new dialog is activated first, so that it is the one to take
                               // the Enter key.
                               Activate(group);
                               QTest::keyClick(&group, Qt::Key_Return);
                           }});
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(S(DescribeRecords(m_dialog->m_aItems)), "A(a2 a1) B(b1) Group()");
}

}  // namespace
