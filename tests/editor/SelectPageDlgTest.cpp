/*
 * Drives the page picker through real modal sessions and checks what its tree shows, which nodes
 * it accepts and which expanded folder it stores in the profile. Run builds a new dialog over the
 * fixture's parsed site, and a scripted step acts on it while DoModal is blocking. The step ends
 * the session itself, through done, OK, a key or a double-click. The dialog object stays in the
 * fixture afterwards, so m_pSelected is read once Run has returned. Profile values carry over from
 * one Run to the next within a test, which is how the remembered folder is followed across
 * pickers.
 */
#include <QAbstractButton>
#include <QSizeGrip>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <memory>

#include "core/XmlDocument.h"
#include "editor/SelectPageDlg.h"
#include "platform/ModuleResources.h"
#include "resources/Resource.h"
#include "tests/editor/DialogTestUtil.h"
#include "tests/editor/SiteFixtures.h"

namespace {

const QString kSettings = QStringLiteral("Settings");
const QString kLastExpanded = QStringLiteral("LastExpanded");

QTreeWidget* Tree(QWidget& d) {
    return Item<QTreeWidget>(d, IDC_PAGE_TREE);
}

// Qt::MatchFixedString compares the whole label without regard to case, and the recursive flag
// also reaches nodes under collapsed folders. Callers use the result unchecked, so they must ask
// for labels the tree holds.
QTreeWidgetItem* Node(QWidget& d, const QString& label) {
    const QList<QTreeWidgetItem*> found =
        Tree(d)->findItems(label, Qt::MatchFixedString | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.front();
}

// Labels of the visible nodes, indented by depth.
QStringList Shown(QTreeWidget* tree) {
    QStringList lines;
    // A std::function, because the lambda has to call itself by name. Children of a collapsed item
    // are not entered, so the list also tells which folders are open: "Shoes" at depth 2 appears,
    // after four spaces, only while "Products" is expanded.
    std::function<void(QTreeWidgetItem*, int)> walk = [&](QTreeWidgetItem* item, int depth) {
        lines << QString(depth * 2, u' ') + item->text(0);
        if (item->isExpanded()) {
            for (int i = 0; i < item->childCount(); ++i) {
                walk(item->child(i), depth + 1);
            }
        }
    };
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        walk(tree->topLevelItem(i), 0);
    }
    return lines;
}

// As the mouse does it: a click, then the second press as a double-click.
void DoubleClick(QTreeWidget* tree, QTreeWidgetItem* item) {
    // The rectangle is in viewport coordinates, so the events go to the viewport and not to the
    // tree. The item's folders must already be open, since an item that is not laid out has no
    // rectangle to click in.
    const QPoint at = tree->visualItemRect(item).center();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
}

class SelectPageDlgTest : public CScratchProfileTest {
protected:
    void SetUp() override {
        CScratchProfileTest::SetUp();
        m_site = ParseSite(kSampleSite);
    }

    // Runs one picker session and returns the DoModal result. The inputs and the script must be in
    // place before DoModal, which returns only when the dialog has closed; that also keeps the
    // captured reference to step valid. Each call replaces the previous dialog, so anything needed
    // from it must be read first.
    int Run(const QString& pageName, const std::function<void(CSelectPageDlg&)>& step) {
        m_dialog = std::make_unique<CSelectPageDlg>();
        // The dialog only borrows the document. A test that wants another site must replace m_site
        // before calling Run.
        m_dialog->m_pSiteStructure = m_site.get();
        m_dialog->m_strPageName = pageName;
        CModalScript script;
        script.Then([&](QDialog& d) { step(static_cast<CSelectPageDlg&>(d)); });
        const int result = m_dialog->DoModal();
        ExpectScriptDone(script);
        return result;
    }

    static QString LastExpanded() { return Profile(kSettings, kLastExpanded).toString(); }

    // Declared before the dialog so that it is destroyed after it: the dialog never outlives the
    // document it points to.
    std::unique_ptr<CXmlDocument> m_site;
    std::unique_ptr<CSelectPageDlg> m_dialog;
};

TEST_F(SelectPageDlgTest, ShowsFoldersAndPagesUnderWebSiteWithTheirImages) {
    Run(QString(), [](CSelectPageDlg& d) {
        QTreeWidget* tree = Tree(d);
        // Shown lists only what is expanded, so everything is opened first to compare the complete
        // tree.
        tree->expandAll();
        // "extra" and the page inside it are left out.
        EXPECT_EQ(Shown(tree), (QStringList{
                                   QStringLiteral("Web Site"),
                                   QStringLiteral("  Products"),
                                   QStringLiteral("    Shoes"),
                                   QStringLiteral("  About"),
                                   QStringLiteral("  Home"),
                                   QStringLiteral("  Archive"),
                                   QStringLiteral("    2015"),
                                   QStringLiteral("      Old"),
                               }));
        const QIcon site(ModuleIconPath(IDI_SITE));
        const QIcon page(ModuleIconPath(IDI_PAGE));
        const QIcon folder(ModuleIconPath(IDI_FOLDER));
        // QIcon has no equality operator, so the icons are compared by the pixels they render at
        // 16 by 16.
        const auto same = [](const QIcon& a, const QIcon& b) {
            return a.pixmap(16, 16).toImage() == b.pixmap(16, 16).toImage();
        };
        // Two null icons render equal null images, so the comparisons below would pass without
        // proving anything if the resource failed to load.
        ASSERT_FALSE(site.isNull());
        EXPECT_TRUE(same(Node(d, QStringLiteral("Web Site"))->icon(0), site));
        EXPECT_TRUE(same(Node(d, QStringLiteral("Shoes"))->icon(0), page));
        EXPECT_TRUE(same(Node(d, QStringLiteral("2015"))->icon(0), folder));
        EXPECT_FALSE(same(site, page));
        EXPECT_TRUE(same(d.windowIcon(), site));
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Select Page"));
        d.done(IDCANCEL);
    });
}

TEST_F(SelectPageDlgTest, OpensWithTheRootExpandedAndTheNamedPageSelected) {
    // The capitals show that the page name is matched without regard to case: "OLD" selects the
    // node "Old".
    Run(QStringLiteral("OLD"), [](CSelectPageDlg& d) {
        EXPECT_EQ(Tree(d)->currentItem(), Node(d, QStringLiteral("Old")));
        // Its folders are opened to show it; nothing else is.
        EXPECT_EQ(Shown(Tree(d)), (QStringList{
                                      QStringLiteral("Web Site"),
                                      QStringLiteral("  Products"),
                                      QStringLiteral("  About"),
                                      QStringLiteral("  Home"),
                                      QStringLiteral("  Archive"),
                                      QStringLiteral("    2015"),
                                      QStringLiteral("      Old"),
                                  }));
        EXPECT_TRUE(Item(d, IDOK)->isEnabled());
        d.done(IDCANCEL);
    });
    // Opening the way to a page is not the user's expansion.
    EXPECT_EQ(Profile(kSettings, kLastExpanded), QVariant());
}

// OK follows the last page or folder selected, because the root does not change it. The root is
// therefore visited twice, once after a folder and once after a page, to see both states survive.
TEST_F(SelectPageDlgTest, ConfirmsPagesAndRefusesFoldersAndTheRoot) {
    const int result = Run(QString(), [](CSelectPageDlg& d) {
        auto* ok = Item<QAbstractButton>(d, IDOK);
        QTreeWidget* tree = Tree(d);
        tree->setCurrentItem(Node(d, QStringLiteral("Products")));
        EXPECT_FALSE(ok->isEnabled());
        ok->click();
        // The root leaves OK as it was.
        tree->setCurrentItem(Node(d, QStringLiteral("Web Site")));
        EXPECT_FALSE(ok->isEnabled());
        tree->setCurrentItem(Node(d, QStringLiteral("About")));
        EXPECT_TRUE(ok->isEnabled());
        tree->setCurrentItem(Node(d, QStringLiteral("Web Site")));
        EXPECT_TRUE(ok->isEnabled());
        // OK is still enabled from "About" while the root is current, so this click does reach the
        // dialog, which has to refuse it and stay open.
        ok->click();
        EXPECT_TRUE(d.isVisible());
        tree->setCurrentItem(Node(d, QStringLiteral("Home")));
        ok->click();
    });
    EXPECT_EQ(result, IDOK);
    ASSERT_TRUE(m_dialog->m_pSelected);
    EXPECT_EQ(m_dialog->m_pSelected->GetAttribute(QStringLiteral("url")),
              QStringLiteral("index.html"));
}

TEST_F(SelectPageDlgTest, DoubleClickConfirmsAPageButNotAFolder) {
    const int result = Run(QString(), [](CSelectPageDlg& d) {
        QTreeWidget* tree = Tree(d);
        QTreeWidgetItem* products = Node(d, QStringLiteral("Products"));
        DoubleClick(tree, products);
        EXPECT_TRUE(d.isVisible());
        // The tree still handles the double-click: the folder opens.
        EXPECT_TRUE(products->isExpanded());
        // "Shoes" can be clicked only now: until the double-click above opened "Products", it had
        // no place in the viewport.
        QTreeWidgetItem* shoes = Node(d, QStringLiteral("Shoes"));
        DoubleClick(tree, shoes);
    });
    EXPECT_EQ(result, IDOK);
    ASSERT_TRUE(m_dialog->m_pSelected);
    EXPECT_EQ(m_dialog->m_pSelected->GetAttribute(QStringLiteral("name")), QStringLiteral("Shoes"));
}

TEST_F(SelectPageDlgTest, EnterConfirmsTheSelectedPageAndEscapeCancels) {
    // The key goes to the tree, not to the dialog, so this also shows that the tree does not keep
    // Return and Escape to itself.
    EXPECT_EQ(Run(QStringLiteral("about"),
                  [](CSelectPageDlg& d) { QTest::keyClick(Tree(d), Qt::Key_Return); }),
              IDOK);
    ASSERT_TRUE(m_dialog->m_pSelected);
    EXPECT_EQ(m_dialog->m_pSelected->GetAttribute(QStringLiteral("name")), QStringLiteral("About"));
    EXPECT_EQ(Run(QStringLiteral("about"),
                  [](CSelectPageDlg& d) { QTest::keyClick(Tree(d), Qt::Key_Escape); }),
              IDCANCEL);
    // "About" was preselected in this session too, yet cancelling reports no page: a preselection
    // counts only once it is confirmed.
    EXPECT_EQ(m_dialog->m_pSelected, nullptr);
}

// A folder's name is stored when it is expanded for the first time while it is not the current
// item. "Archive" meets both conditions. "2015" is first expanded while current and then again
// while "Home" is current, so it fails one condition each time and "Archive" stays stored.
TEST_F(SelectPageDlgTest, TheFirstExpansionOfAnUnselectedFolderIsRememberedForTheNextPicker) {
    Run(QStringLiteral("Home"), [](CSelectPageDlg& d) {
        QTreeWidgetItem* archive = Node(d, QStringLiteral("Archive"));
        archive->setExpanded(true);
        EXPECT_EQ(LastExpanded(), QStringLiteral("Archive"));
        // Selected, or expanded before: nothing is stored.
        QTreeWidgetItem* folder2015 = Node(d, QStringLiteral("2015"));
        Tree(d)->setCurrentItem(folder2015);
        folder2015->setExpanded(true);
        EXPECT_EQ(LastExpanded(), QStringLiteral("Archive"));
        Tree(d)->setCurrentItem(Node(d, QStringLiteral("Home")));
        folder2015->setExpanded(false);
        folder2015->setExpanded(true);
        EXPECT_EQ(LastExpanded(), QStringLiteral("Archive"));
        d.done(IDCANCEL);
    });
    // The next picker without a page opens that folder.
    Run(QStringLiteral("Click 'Select' to choose a page"), [](CSelectPageDlg& d) {
        EXPECT_TRUE(Node(d, QStringLiteral("Archive"))->isExpanded());
        EXPECT_FALSE(Node(d, QStringLiteral("Products"))->isExpanded());
        // Opened, not selected.
        EXPECT_NE(Tree(d)->currentItem(), Node(d, QStringLiteral("Archive")));
        d.done(IDCANCEL);
    });
}

// The stored name may belong to a nested folder: to open "2015" the picker has to open its parent
// "Archive" as well.
TEST_F(SelectPageDlgTest, ARememberedFolderDeepDownIsOpenedAndStaysRemembered) {
    SetProfile(kSettings, kLastExpanded, QStringLiteral("2015"));
    Run(QString(), [](CSelectPageDlg& d) {
        EXPECT_TRUE(Node(d, QStringLiteral("Archive"))->isExpanded());
        EXPECT_TRUE(Node(d, QStringLiteral("2015"))->isExpanded());
        // Opened by the picker, so the user's later expansion of it is not a first.
        QTreeWidgetItem* folder2015 = Node(d, QStringLiteral("2015"));
        folder2015->setExpanded(false);
        folder2015->setExpanded(true);
        // A first expansion of an unselected folder, so it replaces the stored "2015".
        Node(d, QStringLiteral("Products"))->setExpanded(true);
        EXPECT_EQ(LastExpanded(), QStringLiteral("Products"));
        d.done(IDCANCEL);
    });
    // The first session left "Products" behind, so the value is set again. If the picker's own
    // opening of "Archive" on the way to "2015" counted as an expansion, the stored name would
    // change here.
    SetProfile(kSettings, kLastExpanded, QStringLiteral("2015"));
    Run(QString(), [](CSelectPageDlg& d) { d.done(IDCANCEL); });
    EXPECT_EQ(LastExpanded(), QStringLiteral("2015"));
}

TEST_F(SelectPageDlgTest, AnEmptySiteShowsTheRootAloneAndOkDoesNothing) {
    m_site = ParseSite(QString());
    Run(QString(), [](CSelectPageDlg& d) {
        EXPECT_EQ(Shown(Tree(d)), QStringList{QStringLiteral("Web Site")});
        Tree(d)->setCurrentItem(Node(d, QStringLiteral("Web Site")));
        Item<QAbstractButton>(d, IDOK)->click();
        EXPECT_TRUE(d.isVisible());
        d.done(IDCANCEL);
    });
    EXPECT_EQ(m_dialog->m_pSelected, nullptr);
}

TEST_F(SelectPageDlgTest, GrowsTheTreeAndKeepsTheButtonsInTheCornerButNeverShrinks) {
    Run(QString(), [](CSelectPageDlg& d) {
        const QSize opening = d.size();
        // The opening geometry is the baseline. Growing by 120 by 80 must move only the tree's
        // right and bottom edges, while the buttons shift by the full amount and keep their size.
        const QRect tree = Tree(d)->geometry();
        const QRect ok = Item(d, IDOK)->geometry();
        const QRect cancel = Item(d, IDCANCEL)->geometry();
        ASSERT_TRUE(d.GetResizer().GripPresent());
        d.resize(opening + QSize(120, 80));
        EXPECT_EQ(Tree(d)->geometry(), tree.adjusted(0, 0, 120, 80));
        EXPECT_EQ(Item(d, IDOK)->geometry(), ok.translated(120, 80));
        EXPECT_EQ(Item(d, IDCANCEL)->geometry(), cancel.translated(120, 80));
        // The opening size is also the minimum, which is what keeps the dialog from shrinking
        // below its layout.
        EXPECT_EQ(d.minimumSize(), opening);
        d.done(IDCANCEL);
    });
}

TEST_F(SelectPageDlgTest, EveryControlIsNamedAndReachedByTab) {
    Run(QString(), [](CSelectPageDlg& d) {
        QList<QWidget*> reached;
        // Each pass records the focused control before pressing Tab, so three passes list the
        // three controls and the third Tab must wrap round to the tree.
        for (int i = 0; i < 3; ++i) {
            reached << d.focusWidget();
            EXPECT_FALSE(d.focusWidget()->accessibleName().isEmpty());
            QTest::keyClick(d.focusWidget(), Qt::Key_Tab);
        }
        // The tree first, then in tab order.
        EXPECT_EQ(reached, (QList<QWidget*>{Tree(d), Item(d, IDOK), Item(d, IDCANCEL)}));
        EXPECT_EQ(d.focusWidget(), Tree(d));
        d.done(IDCANCEL);
    });
}

TEST_F(SelectPageDlgTest, OpensWithTheFocusOnThePreselectedPageSoTheArrowsMoveFromIt) {
    const int result = Run(QStringLiteral("about"), [](CSelectPageDlg& d) {
        EXPECT_EQ(d.focusWidget(), Tree(d));
        EXPECT_EQ(Tree(d)->currentItem(), Node(d, QStringLiteral("About")));
        // "About" has no child nodes, as its bookmarks are not shown, so Down goes straight to its
        // sibling "Home". Starting from the root it would have reached "Products" instead.
        QTest::keyClick(d.focusWidget(), Qt::Key_Down);
        EXPECT_EQ(Tree(d)->currentItem(), Node(d, QStringLiteral("Home")));
        QTest::keyClick(d.focusWidget(), Qt::Key_Return);
    });
    EXPECT_EQ(result, IDOK);
    ASSERT_TRUE(m_dialog->m_pSelected);
    EXPECT_EQ(m_dialog->m_pSelected->GetAttribute(QStringLiteral("name")), QStringLiteral("Home"));
}

}  // namespace

namespace {

// The picker must find, open and select a node at a depth where work done once per level adds up.
// The name given is a folder's, so preselection is not limited to pages.
TEST_F(SelectPageDlgTest, ASiteNestedTenThousandDeepOpensAtItsDeepestFolder) {
    m_site = ParseSite(NestedSite(10000));
    Run(QStringLiteral("F10000"), [](CSelectPageDlg& d) {
        QTreeWidgetItem* deepest = Tree(d)->currentItem();
        ASSERT_TRUE(deepest);
        EXPECT_EQ(deepest->text(0), QStringLiteral("f10000"));
        int depth = 0;
        // Climbs by parent links instead of using Shown, which recurses once per open level. The
        // count is the 9999 folders "f9999" to "f1" plus the "Web Site" root, 10000 in all.
        for (QTreeWidgetItem* up = deepest->parent(); up; up = up->parent()) {
            EXPECT_TRUE(up->isExpanded());
            ++depth;
        }
        EXPECT_EQ(depth, 10000);
        // A folder: OK is disabled and refuses.
        EXPECT_FALSE(Item(d, IDOK)->isEnabled());
        d.done(IDCANCEL);
    });
}

}  // namespace
