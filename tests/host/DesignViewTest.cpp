// The design view as a designer touches it, offscreen: selecting, dragging,
// renaming and the menus on the painted bar, and what a screen reader finds.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include "core/Appearance.h"
#include "core/PagewrightExtension.h"
#include "host/designer/view/DesignView.h"
#include "host/loader/ExtensionModule.h"

namespace {

// The view over an object of its own: four pills 10 px apart, their places
// and captions read from the object as the window reads them from the module.
class DesignViewTest : public testing::Test {
protected:
    // Wires the view to the object through callbacks, then shows and activates it. The callbacks
    // for move, edit and rename only record what the view asked for and leave m_object alone, so
    // after a drop the same four buttons stand at their old places and later steps of a test count
    // from that bar.
    void SetUp() override {
        m_object.m_nAppearance = kPills;
        m_object.m_nSpacing = 10;
        // Off the view's corner, where a test's click means its middle.
        m_object.m_nCollapsePaddingLeft = 10;
        // The view holds no copy of the geometry. It asks here for the places the object last
        // drew, so they follow the object when its spacing, appearance or buttons change.
        m_view.buttonRects = [this] { return ToQRects(m_object.DrawnButtons()); };
        m_view.captions = [this] {
            QStringList captions;
            for (const CMenuItem& button : m_object.m_aButtons) {
                captions.append(button.m_strText);
            }
            return captions;
        };
        m_view.onSelectionChanged = [this](int index) { told.append(index); };
        m_view.onMoveButton = [this](int from, int to) { moves.append({from, to}); };
        m_view.onEditButton = [this](int index) { edited.append(index); };
        m_view.onRenameButton = [this](int index, const QString& text) {
            renamed.append({index, text});
        };
        m_view.onPropertiesRequested = [this] { ++properties; };
        m_view.resize(1200, 120);
        m_view.SetObject(&m_object);
        m_view.show();
        // Both waits are needed before any key is sent: Key() goes to the application's focus
        // widget, and there is none until a window of the program is active.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_view));
        m_view.activateWindow();
        m_view.setFocus();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_view));
        ASSERT_EQ(m_view.ButtonCount(), 4);
    }

    // The object changed, as an edit in the window changes it.
    void Changed() { m_view.SetObject(&m_object); }
    QRect Button(int index) { return m_view.ButtonRect(index); }
    QPoint Middle(int index) { return Button(index).center(); }
    void Press(QPoint at) { QTest::mousePress(&m_view, Qt::LeftButton, {}, at); }
    // The event is built by hand so that it says the left button is held, with no button as its
    // cause, which is how Qt describes a move in the middle of a drag.
    void MoveTo(QPoint at) {
        QMouseEvent move(QEvent::MouseMove, at, m_view.mapToGlobal(at), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&m_view, &move);
    }
    void Release(QPoint at) { QTest::mouseRelease(&m_view, Qt::LeftButton, {}, at); }
    // Sent to whatever has the focus, not to the view, so the same helper types into the rename
    // box while it is open and steers the bar once it is closed.
    void Key(int key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
    }
    // A menu that was hidden may still be found as a child of the view, so only a visible one
    // counts as shown.
    QMenu* ShownMenu() {
        auto* menu = m_view.findChild<QMenu*>(QStringLiteral("designViewMenu"));
        return menu != nullptr && menu->isVisible() ? menu : nullptr;
    }
    // Finds the box by its object name whether it is visible or not. Tests that care whether it is
    // open ask isVisible() as well.
    QLineEdit* Editor() { return m_view.findChild<QLineEdit*>(QStringLiteral("renameEditor")); }

    CPagewrightExtension m_object;
    CDesignView m_view;
    QList<int> told;
    QList<std::pair<int, int>> moves;
    QList<int> edited;
    QList<std::pair<int, QString>> renamed;
    int properties = 0;
};

// Clicks the two extreme corners of each button. QRect's bottomRight() is the last pixel inside
// the rectangle, so a hit test that is one pixel short on the right or below fails here.
TEST_F(DesignViewTest, AClickSelectsTheButtonUnderItEdgesIncluded) {
    for (int i = 0; i < 4; ++i) {
        const QRect button = Button(i);
        for (const QPoint at : {button.topLeft(), button.bottomRight()}) {
            QTest::mouseClick(&m_view, Qt::LeftButton, {}, at);
            EXPECT_EQ(m_view.Selection(), i) << at.x() << "," << at.y();
        }
    }
    // Between two buttons, and past the last, nothing is selected.
    QTest::mouseClick(&m_view, Qt::LeftButton, {}, {Button(1).right() + 5, Button(1).center().y()});
    // The buttons are 10 px apart, so 5 px past the right edge of one is the middle of the gap and
    // belongs to neither.
    EXPECT_EQ(m_view.Selection(), -1);
    QTest::mouseClick(&m_view, Qt::LeftButton, {}, Middle(2));
    QTest::mouseClick(&m_view, Qt::LeftButton, {}, {Button(3).right() + 40, Middle(3).y()});
    EXPECT_EQ(m_view.Selection(), -1);
    // The window heard of each change once.
    EXPECT_EQ(told, (QList<int>{0, 1, 2, 3, -1, 2, -1}));
}

// The steps run on from one another. Nothing is selected at first, so the first Right lands on 0;
// Right at 3 and Left at 0 stay where they are instead of wrapping round.
TEST_F(DesignViewTest, ArrowsHomeAndEndMoveTheSelectionAndStopAtTheEnds) {
    const struct {
        int key;
        int selection;
    } steps[] = {{Qt::Key_Right, 0}, {Qt::Key_Right, 1}, {Qt::Key_End, 3}, {Qt::Key_Right, 3},
                 {Qt::Key_Left, 2},  {Qt::Key_Home, 0},  {Qt::Key_Left, 0}};
    for (const auto& step : steps) {
        Key(step.key);
        EXPECT_EQ(m_view.Selection(), step.selection)
            << QKeySequence(step.key).toString().toStdString();
    }
}

// Folding hides the buttons and the view reports -1, yet it remembers the choice: back at 1200 px
// button 3 is selected again without another Select().
TEST_F(DesignViewTest, TheSelectionSurvivesRepaintsWidthsAndAShorterBar) {
    m_view.Select(3);
    m_view.repaint();
    EXPECT_EQ(m_view.Selection(), 3);
    m_view.resize(768, 120);
    EXPECT_EQ(m_view.Selection(), 3) << "the Tablet width";
    EXPECT_EQ(m_view.ButtonCount(), 4);
    m_view.resize(400, 120);
    EXPECT_EQ(m_view.ButtonCount(), 0) << "the Phone width folds the bar";
    EXPECT_EQ(m_view.Selection(), -1);
    m_view.resize(1200, 120);
    EXPECT_EQ(m_view.Selection(), 3);
    // Drops buttons 2 and 3, which leaves two. The remembered index 3 no longer exists, so the
    // selection comes down to the last one, 1, and the window is told of it.
    m_object.m_aButtons.remove(2, 2);
    m_object.MenuChanged();
    Changed();
    EXPECT_EQ(m_view.Selection(), 1) << "the last button of the shorter bar";
    EXPECT_EQ(told.last(), 1);
}

// A button in the view's corner, as a new bar's first one is: its ring lies
// on the view's focus frame, which must not break its outline into dots.
TEST_F(DesignViewTest, TheRingShowsWholeOnTheFocusFrame) {
    m_object.m_nCollapsePaddingLeft = 0;
    Changed();
    m_view.Select(0);
    const QRect button = Button(0);
    ASSERT_EQ(button.left(), 0);
    ASSERT_TRUE(m_view.hasFocus());
    const QImage picture = m_view.grab().toImage();
    // Gathers the distinct colours down the view's leftmost pixel column beside the button. An
    // unbroken outline gives one colour; a focus frame drawn through it would add a second.
    QList<QColor> leftEdge;
    for (int y = button.top(); y <= button.bottom(); ++y) {
        if (!leftEdge.contains(picture.pixelColor(0, y))) {
            leftEdge.append(picture.pixelColor(0, y));
        }
    }
    EXPECT_EQ(leftEdge, QList<QColor>{m_view.palette().color(QPalette::Text)});
}

// DropGap() counts gaps, not buttons: gap 3 lies between the third and the fourth. Taking button 0
// out first shifts the rest down by one, so a drop in gap 3 is reported as a move from 0 to 2. In
// the same way the last gap, 4, turns button 1 into a move to 3.
TEST_F(DesignViewTest, DraggingAButtonAsksToMoveItWhereItIsDropped) {
    // Past the middle of the third button: it lands after it.
    Press(Middle(0));
    MoveTo(Middle(0) + QPoint(20, 0));
    MoveTo({Middle(2).x() + 5, Middle(2).y()});
    EXPECT_EQ(m_view.DropGap(), 3);
    Release({Middle(2).x() + 5, Middle(2).y()});
    EXPECT_EQ(m_view.DropGap(), -1);
    EXPECT_EQ(moves, (QList<std::pair<int, int>>{{0, 2}}));
    EXPECT_EQ(m_view.Selection(), 2) << "the selection follows the button";

    // Back to the front, then past the end.
    Press(Middle(2));
    MoveTo({Button(0).left() + 2, Middle(0).y()});
    Release({Button(0).left() + 2, Middle(0).y()});
    Press(Middle(1));
    MoveTo({m_view.width() - 1, Middle(1).y()});
    Release({m_view.width() - 1, Middle(1).y()});
    EXPECT_EQ(moves, (QList<std::pair<int, int>>{{0, 2}, {2, 0}, {1, 3}}));
}

// Stacked pills are dragged up and down, and the mark lies across the gap.
TEST_F(DesignViewTest, StackedButtonsAreDraggedAlongTheStack) {
    m_object.m_nAppearance = kPillsStacked;
    m_view.resize(600, 240);
    Changed();
    ASSERT_EQ(m_view.ButtonCount(), 4);
    ASSERT_GT(Button(1).top(), Button(0).bottom());
    // 100 px left of the middle and 4 px below it: in a stack only the height decides the gap, and
    // 4 px past the middle of the third button puts the drop after it.
    const QPoint below(Middle(2).x() - 100, Middle(2).y() + 4);
    Press(Middle(0));
    MoveTo(below);
    EXPECT_EQ(m_view.DropGap(), 3);
    const QImage picture = m_view.grab().toImage();
    // Halfway between the third and fourth buttons, where the drop mark must be painted in the
    // highlight colour.
    const int gap = (Button(2).bottom() + Button(3).top()) / 2;
    EXPECT_EQ(picture.pixelColor(Middle(2).x(), gap), m_view.palette().color(QPalette::Highlight));
    Release(below);
    EXPECT_EQ(moves, (QList<std::pair<int, int>>{{0, 2}}));
    // Up and Down step through the stack.
    Key(Qt::Key_Down);
    EXPECT_EQ(m_view.Selection(), 3);
    Key(Qt::Key_Up);
    EXPECT_EQ(m_view.Selection(), 2);
}

TEST_F(DesignViewTest, ADragCancelledOrDroppedWhereItStartedMovesNothing) {
    // Within the drag distance it is a click.
    Press(Middle(1));
    // One pixel is less than Qt's drag distance, so no gap is shown and the release ends as a
    // plain click.
    MoveTo(Middle(1) + QPoint(1, 0));
    EXPECT_EQ(m_view.DropGap(), -1);
    Release(Middle(1) + QPoint(1, 0));
    // Beside itself, on either side.
    for (const int x : {Button(1).left() - 3, Button(1).right() + 3}) {
        // For button 1 the gaps on its two sides are 1 and 2. Both leave it where it is, so the
        // mark shows while dragging but the drop must ask for no move.
        Press(Middle(1));
        MoveTo({x, Middle(1).y()});
        EXPECT_NE(m_view.DropGap(), -1);
        Release({x, Middle(1).y()});
    }
    // Escape while dragging.
    Press(Middle(1));
    MoveTo(Middle(3));
    Key(Qt::Key_Escape);
    EXPECT_EQ(m_view.DropGap(), -1);
    // The mouse button is still down after Escape. Without a memory of the cancel this next move
    // would look like the start of a new drag.
    MoveTo(Middle(3) + QPoint(5, 0));
    EXPECT_EQ(m_view.DropGap(), -1) << "the drag does not start again";
    Release(Middle(3));
    EXPECT_TRUE(moves.isEmpty());
}

// Walks the three ways out of the box: Escape drops the text, Return with a new text reports it
// once, and Return with the old text reports nothing. The editor pointer is used again after the
// box was closed, so the view must keep one box and not make a new one for each rename.
TEST_F(DesignViewTest, F2RenamesInABoxOverTheButton) {
    EXPECT_FALSE(m_view.StartRename()) << "nothing selected";
    m_view.Select(1);
    ASSERT_TRUE(m_view.StartRename());
    QLineEdit* editor = Editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_TRUE(editor->hasFocus());
    EXPECT_EQ(editor->text(), QStringLiteral("SERVICES"));
    EXPECT_TRUE(editor->geometry().contains(Button(1).center()));
    // Typed over the selected caption; Escape keeps nothing.
    QTest::keyClicks(editor, QStringLiteral("WORK"));
    Key(Qt::Key_Escape);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_TRUE(m_view.hasFocus());
    EXPECT_TRUE(renamed.isEmpty());
    // Return keeps it.
    ASSERT_TRUE(m_view.StartRename());
    QTest::keyClicks(editor, QStringLiteral("WORK"));
    Key(Qt::Key_Return);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(renamed, (QList<std::pair<int, QString>>{{1, QStringLiteral("WORK")}}));
    EXPECT_TRUE(edited.isEmpty()) << "Return in the box opens nothing";
    // An unchanged caption is no rename.
    ASSERT_TRUE(m_view.StartRename());
    Key(Qt::Key_Return);
    EXPECT_EQ(renamed.size(), 1);
}

// Keys typed into the box edit the caption, not the bar: not even those the
// box itself has no use for.
TEST_F(DesignViewTest, TheWindowsPlainShortcutsWaitWhileTheBoxIsOpen) {
    int triggered = 0;
    QList<QAction*> actions;
    // Delete is a key the line edit uses itself, Insert one it does not. The second would slip
    // through to the window's shortcut if the box held back only the keys it understands.
    for (const int key : {Qt::Key_Delete, Qt::Key_Insert}) {
        auto* action = new QAction(QKeySequence(key).toString(), &m_view);
        action->setShortcut(QKeySequence(key));
        m_view.addAction(action);
        QObject::connect(action, &QAction::triggered, [&triggered] { ++triggered; });
    }
    m_view.Select(0);
    Key(Qt::Key_Delete);
    Key(Qt::Key_Insert);
    ASSERT_EQ(triggered, 2) << "the shortcuts work on the bar";
    ASSERT_TRUE(m_view.StartRename());
    Key(Qt::Key_Home);
    Key(Qt::Key_Delete);
    Key(Qt::Key_Insert);
    EXPECT_EQ(triggered, 2);
    // Home put the cursor in front of ABOUT and Delete took its first letter, so the key reached
    // the text and the action's count stayed at 2.
    EXPECT_EQ(Editor()->text(), QStringLiteral("BOUT"));
}

// A change elsewhere on the bar leaves the box open; one that takes its
// button away closes it without renaming.
TEST_F(DesignViewTest, TheBoxClosesWhenItsButtonChangesUnderIt) {
    m_view.Select(1);
    ASSERT_TRUE(m_view.StartRename());
    QTest::keyClicks(Editor(), QStringLiteral("WORK"));
    // A copy added at the end leaves button 1 as it was, so the rename goes on. Swapping buttons 1
    // and 2 afterwards puts another button at the index being renamed, and keeping the typed text
    // would rename the wrong one.
    m_object.m_aButtons.append(m_object.m_aButtons.first());
    m_object.MenuChanged();
    Changed();
    EXPECT_TRUE(m_view.IsRenaming());
    m_object.m_aButtons.move(1, 2);
    m_object.MenuChanged();
    Changed();
    EXPECT_FALSE(m_view.IsRenaming());
    EXPECT_FALSE(Editor()->isVisible());
    EXPECT_TRUE(renamed.isEmpty());
}

// Losing the focus counts as Return, not as Escape: the typed caption is reported for button 2
// once another field takes the focus.
TEST_F(DesignViewTest, F2KeepsWhatWasTypedWhenTheFocusMovesOn) {
    QLineEdit elsewhere(&m_view);
    elsewhere.move(0, 90);
    elsewhere.show();
    m_view.Select(2);
    ASSERT_TRUE(m_view.StartRename());
    QTest::keyClicks(Editor(), QStringLiteral("WORK"));
    elsewhere.setFocus(Qt::MouseFocusReason);
    EXPECT_FALSE(Editor()->isVisible());
    EXPECT_EQ(renamed, (QList<std::pair<int, QString>>{{2, QStringLiteral("WORK")}}));
}

TEST_F(DesignViewTest, DoubleClickAndReturnEditTheButtonOrTheWholeBar) {
    QTest::mouseDClick(&m_view, Qt::LeftButton, {}, Middle(2));
    EXPECT_EQ(edited, QList<int>{2});
    EXPECT_EQ(m_view.Selection(), 2);
    // 5 px past the button is inside the gap, where a double-click means the whole bar and asks
    // for the properties instead of one button's editor.
    QTest::mouseDClick(&m_view, Qt::LeftButton, {}, {Button(2).right() + 5, Middle(2).y()});
    EXPECT_EQ(properties, 1);
    m_view.Select(0);
    Key(Qt::Key_Return);
    EXPECT_EQ(edited, (QList<int>{2, 0}));
    m_view.Select(-1);
    Key(Qt::Key_Return);
    EXPECT_EQ(properties, 2);
}

TEST_F(DesignViewTest, TheContextMenuOffersTheButtonsActionsOrTheBars) {
    QAction remove(QStringLiteral("Delete"));
    QAction rename(QStringLiteral("Rename"));
    QAction add(QStringLiteral("Add Button"));
    m_view.SetButtonMenuActions({&remove, &rename});
    m_view.SetBarMenuActions({&add});
    // Sends a context menu event, reads the actions of the menu that came up and hides it again,
    // so each call starts without an open menu. An empty list means none was shown.
    const auto menuAt = [this](QContextMenuEvent::Reason reason, QPoint at) {
        QContextMenuEvent event(reason, at, m_view.mapToGlobal(at));
        QApplication::sendEvent(&m_view, &event);
        QMenu* menu = ShownMenu();
        QList<QAction*> actions = menu != nullptr ? menu->actions() : QList<QAction*>{};
        if (menu != nullptr) {
            menu->hide();
        }
        return actions;
    };
    EXPECT_EQ(menuAt(QContextMenuEvent::Mouse, Middle(3)), (QList<QAction*>{&remove, &rename}));
    EXPECT_EQ(m_view.Selection(), 3) << "the click selected the button first";
    // The right click on bare ground offers the bar's actions but leaves button 3 selected, which
    // the keyboard case below builds on.
    EXPECT_EQ(menuAt(QContextMenuEvent::Mouse, {Button(3).right() + 20, 5}), QList<QAction*>{&add});
    EXPECT_EQ(m_view.Selection(), 3);
    // The Menu key opens the selected button's, or the bar's with none.
    EXPECT_EQ(menuAt(QContextMenuEvent::Keyboard, {}), (QList<QAction*>{&remove, &rename}));
    m_view.Select(-1);
    EXPECT_EQ(menuAt(QContextMenuEvent::Keyboard, {}), QList<QAction*>{&add});
    // Shift+F10 as the Menu key.
    m_view.Select(1);
    Key(Qt::Key_F10, Qt::ShiftModifier);
    ASSERT_NE(ShownMenu(), nullptr);
    EXPECT_EQ(ShownMenu()->actions(), (QList<QAction*>{&remove, &rename}));
    ShownMenu()->hide();
}

TEST_F(DesignViewTest, AScreenReaderFindsEachButtonByItsCaption) {
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&m_view);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->role(), QAccessible::List);
    ASSERT_EQ(list->childCount(), 4);
    const QStringList captions = {QStringLiteral("ABOUT"), QStringLiteral("SERVICES"),
                                  QStringLiteral("PROJECTS"), QStringLiteral("SOCIAL MEDIA")};
    m_view.Select(1);
    for (int i = 0; i < 4; ++i) {
        QAccessibleInterface* button = list->child(i);
        ASSERT_NE(button, nullptr);
        // The pointers are compared, not the contents: an interface made anew on each call would
        // lose a screen reader its place, and indexOfChild() and childAt() could not be matched
        // against it.
        EXPECT_EQ(button, list->child(i)) << "the same interface each time";
        EXPECT_EQ(list->indexOfChild(button), i);
        EXPECT_EQ(button->parent(), list);
        EXPECT_EQ(button->text(QAccessible::Name), captions.at(i));
        EXPECT_EQ(button->role(), QAccessible::ListItem);
        // Accessible rectangles are in screen coordinates, hence the mapping from the view's own.
        EXPECT_EQ(button->rect(), QRect(m_view.mapToGlobal(Button(i).topLeft()), Button(i).size()));
        EXPECT_EQ(list->childAt(button->rect().center().x(), button->rect().center().y()), button);
        const QAccessible::State state = button->state();
        EXPECT_TRUE(state.selectable && state.focusable);
        EXPECT_EQ(bool(state.selected), i == 1) << i;
        EXPECT_EQ(bool(state.focused), i == 1) << i;
    }
    EXPECT_EQ(list->focusChild(), list->child(1));
    // Its actions select it, edit it and open its menu.
    QAccessibleActionInterface* actions = list->child(3)->actionInterface();
    ASSERT_NE(actions, nullptr);
    actions->doAction(QAccessibleActionInterface::setFocusAction());
    EXPECT_EQ(m_view.Selection(), 3);
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(edited, QList<int>{3});

    // The children follow the bar: renamed, shorter, folded.
    m_object.m_aButtons[0].m_strText = QStringLiteral("HOME");
    m_object.m_aButtons.removeLast();
    m_object.MenuChanged();
    Changed();
    ASSERT_EQ(list->childCount(), 3);
    EXPECT_EQ(list->child(0)->text(QAccessible::Name), QStringLiteral("HOME"));
    m_view.resize(400, 120);
    EXPECT_EQ(list->childCount(), 0);
}

}  // namespace
