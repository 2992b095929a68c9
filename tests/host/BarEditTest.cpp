// The bar's buttons edited directly: each edit on the stored block, and
// each as one named undo step of the design document.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMenu>
#include <QStatusBar>
#include <QTest>
#include <QTreeWidget>
#include <functional>

#include "host/BlockJson.h"
#include "host/ProjectFiles.h"
#include "host/designer/document/BarButtons.h"
#include "host/designer/document/DesignDocument.h"
#include "host/designer/findings/LintPanel.h"
#include "host/designer/view/DesignView.h"
#include "host/designer/window/DesignWindow.h"
#include "host/gallery/LinkedModule.h"
#include "platform/Archive.h"
#include "platform/ModalRunner.h"
#include "resources/Resource.h"
#include "tests/editor/DialogTestUtil.h"

namespace {

// The captions of a default-constructed object's bar, in order. The indices used throughout the
// tests refer to this list, so 0 is ABOUT and 3 is SOCIAL MEDIA, the last.
const QStringList kDefault{"ABOUT", "SERVICES", "PROJECTS", "SOCIAL MEDIA"};

QByteArray DefaultBlock() {
    CPagewrightExtension object;
    return StoreBlock(object);
}

// Turns a stored block into JSON, so that tests can compare it field by field under the members'
// names instead of by byte position.
QJsonObject Json(const QByteArray& block) {
    return QJsonDocument::fromJson(BlockToJson(block)).object();
}

QJsonArray Buttons(const QByteArray& block) {
    return Json(block).value(QStringLiteral("m_aButtons")).toArray();
}

// One edit of the default bar and its expected result. `captions` and `from` run in parallel, one
// entry for each button of the result: moving button 0 to place 3 gives from = {1, 2, 3, 0}, since
// the old buttons 1 to 3 close up before it.
struct CButtonEditCase {
    const char* name;
    std::function<void(CBarButtons&)> edit;
    QStringList captions;
    // Where each button of the result came from in the default bar (-1: new).
    QList<int> from;
};

TEST(BarButtons, EachEditChangesOnlyTheButtonsAndKeepsTheirMenus) {
    const QByteArray before = DefaultBlock();
    const QJsonArray old = Buttons(before);
    // The target of Move is the place the button ends up in, whichever direction it goes: Move(0,
    // 3) makes it the last of four and Move(3, 0) the first. Duplicate puts the copy right after
    // its source, and Append adds at the end.
    const QList<CButtonEditCase> cases{
        {"remove the first",
         [](CBarButtons& b) { b.Remove(0); },
         {"SERVICES", "PROJECTS", "SOCIAL MEDIA"},
         {1, 2, 3}},
        {"remove the last",
         [](CBarButtons& b) { b.Remove(3); },
         {"ABOUT", "SERVICES", "PROJECTS"},
         {0, 1, 2}},
        {"move the first to the end",
         [](CBarButtons& b) { b.Move(0, 3); },
         {"SERVICES", "PROJECTS", "SOCIAL MEDIA", "ABOUT"},
         {1, 2, 3, 0}},
        {"move the last to the front",
         [](CBarButtons& b) { b.Move(3, 0); },
         {"SOCIAL MEDIA", "ABOUT", "SERVICES", "PROJECTS"},
         {3, 0, 1, 2}},
        {"move one place right",
         [](CBarButtons& b) { b.Move(1, 2); },
         {"ABOUT", "PROJECTS", "SERVICES", "SOCIAL MEDIA"},
         {0, 2, 1, 3}},
        {"duplicate inside",
         [](CBarButtons& b) { b.Duplicate(1); },
         {"ABOUT", "SERVICES", "SERVICES", "PROJECTS", "SOCIAL MEDIA"},
         {0, 1, 1, 2, 3}},
        {"duplicate the last",
         [](CBarButtons& b) { b.Duplicate(3); },
         {"ABOUT", "SERVICES", "PROJECTS", "SOCIAL MEDIA", "SOCIAL MEDIA"},
         {0, 1, 2, 3, 3}},
        {"append",
         [](CBarButtons& b) { b.Append(); },
         {"ABOUT", "SERVICES", "PROJECTS", "SOCIAL MEDIA", "Button"},
         {0, 1, 2, 3, -1}},
    };
    for (const CButtonEditCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts again from the same untouched block, so no case depends on the one
        // before.
        CBarButtons buttons(before);
        ASSERT_EQ(buttons.Captions(), kDefault);
        c.edit(buttons);
        EXPECT_EQ(buttons.Captions(), c.captions);
        const QByteArray after = buttons.Block();

        // The object reads the result back, and holds the same menus.
        CPagewrightExtension object;
        LoadBlock(object, after, QStringLiteral("edited"));
        // This has to stop the test on a mismatch, because the loop below indexes the object's
        // buttons by the expected count.
        ASSERT_EQ(object.m_aButtons.size(), c.captions.size());
        const QJsonArray now = Buttons(after);
        for (int i = 0; i < c.from.size(); ++i) {
            EXPECT_EQ(object.m_aButtons[i].m_strText, c.captions[i]);
            if (c.from[i] >= 0) {
                // Compares the button's whole JSON value, nested items included, with the one it
                // came from. An appended button has -1 and no counterpart, so only its caption is
                // checked here.
                EXPECT_EQ(now[i], old[c.from[i]]) << "button " << i << " whole, menu and all";
            }
        }
        // With the button list taken out of both sides, what remains of the two blocks must be
        // equal, which catches an edit that disturbs some other setting.
        QJsonObject rest = Json(after);
        QJsonObject was = Json(before);
        rest.remove(QStringLiteral("m_aButtons"));
        was.remove(QStringLiteral("m_aButtons"));
        EXPECT_EQ(rest, was) << "nothing but the buttons changes";
    }
}

TEST(BarButtons, ARenameChangesTheCaptionAlone) {
    CBarButtons buttons(DefaultBlock());
    // The caption has an ampersand and curly quotes, so it also shows that characters outside
    // ASCII survive being stored and loaded. Menu size and address are then compared with those of
    // a fresh default object.
    buttons.Rename(2, QStringLiteral("WORK & PLAY \u201Cnew\u201D"));
    CPagewrightExtension object;
    LoadBlock(object, buttons.Block(), QStringLiteral("renamed"));
    EXPECT_EQ(object.m_aButtons[2].m_strText, QStringLiteral("WORK & PLAY \u201Cnew\u201D"));
    CPagewrightExtension original;
    EXPECT_EQ(object.m_aButtons[2].m_aItems.size(), original.m_aButtons[2].m_aItems.size());
    EXPECT_EQ(object.m_aButtons[2].m_strURL, original.m_aButtons[2].m_strURL);
}

TEST(BarButtons, AnAppendedButtonIsTheSheetsNewButton) {
    CBarButtons buttons(DefaultBlock());
    buttons.Append();
    CPagewrightExtension object;
    LoadBlock(object, buttons.Block(), QStringLiteral("appended"));
    // The values are read from an object loaded from the edited block, so they are what was really
    // stored. A new button has the address "0", no icon and no menu.
    const CMenuItem& added = object.m_aButtons.last();
    EXPECT_EQ(added.m_strText, QStringLiteral("Button"));
    EXPECT_EQ(added.m_strURL, QStringLiteral("0"));
    EXPECT_TRUE(added.m_strIcon.isEmpty());
    EXPECT_EQ(added.m_bActive, 0);
    EXPECT_TRUE(added.m_aItems.isEmpty());
}

TEST(BarButtons, ADamagedBlockIsRefused) {
    QByteArray block = DefaultBlock();
    block.chop(block.size() / 2);
    // A block cut in half must make the constructor throw, so no half-read bar can be edited and
    // stored again. The braces matter: with parentheses the statement would declare a variable
    // named `block` instead of building a CBarButtons from the existing one.
    EXPECT_THROW(CBarButtons{block}, CArchiveException);
}

// Gives each test a new document with the default bar, in a scratch profile. Tests look at the bar
// from two sides, the live object through Shown() and the stored block through the document,
// because an edit has to reach both.
class BarEditDocumentTest : public CScratchProfileTest {
protected:
    void SetUp() override {
        // The base class's SetUp must be called by hand, as this override replaces it. The
        // properties sheet is registered before any test can open it.
        CScratchProfileTest::SetUp();
        RegisterPropertiesSheet();
        m_document = std::make_unique<CDesignDocument>(m_factory);
    }
    CPagewrightExtension& Object() const {
        // The cast isn't checked at run time. It holds only as long as the factory makes
        // CPagewrightExtension objects.
        return static_cast<CPagewrightExtension&>(m_document->Object());
    }
    QStringList Shown() const {
        QStringList captions;
        for (const CMenuItem& button : Object().m_aButtons) {
            captions.append(button.m_strText);
        }
        return captions;
    }
    // Runs `act` while Button Properties (over the sheet) gets `text` and
    // ends with `buttonEnd`, then the sheet ends with `sheetEnd`.
    template <typename Act>
    void InButtonProperties(const QString& text, int buttonEnd, int sheetEnd, Act act) {
        // Steps are used up in order, and Button Properties is answered before the sheet it lies
        // over, so its step comes first. Capturing by reference works because Script runs `act`
        // and checks the script before this function returns.
        Script({[&](QDialog& button) {
                    EXPECT_EQ(button.windowTitle(), QStringLiteral("Button Properties"));
                    auto* edit = Item<QLineEdit>(button, IDC_BUTTON_TEXT);
                    ASSERT_NE(edit, nullptr);
                    edit->setText(text);
                    auto* end = Item<QAbstractButton>(button, buttonEnd);
                    ASSERT_NE(end, nullptr);
                    end->click();
                },
                [&](QDialog& sheet) {
                    EXPECT_EQ(sheet.windowTitle(),
                              QStringLiteral("Arbelon - Sizes for: All widths"));
                    auto* end = Item<QAbstractButton>(sheet, sheetEnd);
                    ASSERT_NE(end, nullptr);
                    end->click();
                }},
               act);
    }

    // Filled in by a lambda that runs at once, so the settings are in place before SetUp hands the
    // factory to the document. It is declared ahead of m_document and is therefore destroyed after
    // it.
    CLinkedModule m_factory = [] {
        CLinkedModule objects;
        objects.opensPropertiesAt = true;
        objects.modulePath = QStringLiteral(ARBELON_MODULE_PATH);
        return objects;
    }();
    std::unique_ptr<CDesignDocument> m_document;
};

// One edit through the document. `edit` returns whether anything changed, and `step` is the undo
// name, which quotes the button's caption from before the edit: renaming PROJECTS to WORK is still
// a step about PROJECTS.
struct CDocumentEditCase {
    const char* name;
    std::function<bool(CDesignDocument&)> edit;
    QStringList captions;
    QString step;
};

TEST_F(BarEditDocumentTest, EachEditIsOneNamedStepThatUndoesAndRedoes) {
    const QList<CDocumentEditCase> cases{
        {"delete",
         [](CDesignDocument& d) { return d.DeleteButton(0); },
         {"SERVICES", "PROJECTS", "SOCIAL MEDIA"},
         "Delete Button \u201CABOUT\u201D"},
        {"move right",
         [](CDesignDocument& d) { return d.MoveButton(1, 2); },
         {"ABOUT", "PROJECTS", "SERVICES", "SOCIAL MEDIA"},
         "Move Button \u201CSERVICES\u201D"},
        {"drag to the front",
         [](CDesignDocument& d) { return d.MoveButton(3, 0); },
         {"SOCIAL MEDIA", "ABOUT", "SERVICES", "PROJECTS"},
         "Move Button \u201CSOCIAL MEDIA\u201D"},
        {"rename",
         [](CDesignDocument& d) { return d.RenameButton(2, QStringLiteral("WORK")); },
         {"ABOUT", "SERVICES", "WORK", "SOCIAL MEDIA"},
         "Rename Button \u201CPROJECTS\u201D"},
        {"duplicate",
         [](CDesignDocument& d) { return d.DuplicateButton(0); },
         {"ABOUT", "ABOUT", "SERVICES", "PROJECTS", "SOCIAL MEDIA"},
         "Duplicate Button \u201CABOUT\u201D"},
    };
    for (const CDocumentEditCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts a new document for each case, with the default bar and no undo steps left over.
        // The check below that nothing more can be undone after one Undo() relies on this.
        m_document->New();
        const QByteArray before = m_document->StoredBlock();
        ASSERT_TRUE(c.edit(*m_document));
        EXPECT_EQ(Shown(), c.captions) << "the object holds the edit";
        EXPECT_EQ(m_document->ButtonCaptions(), c.captions) << "and so does its stored block";
        EXPECT_TRUE(m_document->IsDirty());
        EXPECT_EQ(m_document->UndoName(), c.step);
        EXPECT_TRUE(m_document->RedoName().isEmpty());
        // Kept so that Redo() can be held to the very bytes the edit produced, just as Undo() is
        // held to `before`.
        const QByteArray edited = m_document->StoredBlock();

        m_document->Undo();
        EXPECT_EQ(m_document->StoredBlock(), before);
        EXPECT_EQ(Shown(), kDefault);
        EXPECT_FALSE(m_document->CanUndo()) << "one step";
        EXPECT_EQ(m_document->RedoName(), c.step);
        m_document->Redo();
        EXPECT_EQ(m_document->StoredBlock(), edited);
        EXPECT_EQ(Shown(), c.captions);
    }
}

TEST_F(BarEditDocumentTest, EditsThatChangeNothingAreNoStep) {
    // The four buttons have the indices 0 to 3, so 4 is the first one past the end, both as a
    // button and as a target. Moving a button onto its own place or giving it the caption it
    // already has is refused in the same way, and must not mark the document as changed.
    EXPECT_FALSE(m_document->DeleteButton(4));
    EXPECT_FALSE(m_document->DeleteButton(-1));
    EXPECT_FALSE(m_document->MoveButton(0, 0));
    EXPECT_FALSE(m_document->MoveButton(0, 4));
    EXPECT_FALSE(m_document->RenameButton(1, QStringLiteral("SERVICES")));
    EXPECT_FALSE(m_document->DuplicateButton(7));
    EXPECT_FALSE(m_document->CanUndo());
    EXPECT_FALSE(m_document->IsDirty());
    EXPECT_EQ(Shown(), kDefault);
}

TEST_F(BarEditDocumentTest, SuccessiveEditsUndoOneAtATimeInReverse) {
    // Each index counts in the bar the previous edit left. After the delete, button 0 becomes
    // HOME, and moving it to place 2 gives SERVICES, PROJECTS, HOME.
    ASSERT_TRUE(m_document->DeleteButton(3));
    ASSERT_TRUE(m_document->RenameButton(0, QStringLiteral("HOME")));
    ASSERT_TRUE(m_document->MoveButton(0, 2));
    EXPECT_EQ(Shown(), (QStringList{"SERVICES", "PROJECTS", "HOME"}));
    const QStringList steps{"Move Button \u201CHOME\u201D", "Rename Button \u201CABOUT\u201D",
                            "Delete Button \u201CSOCIAL MEDIA\u201D"};
    for (const QString& step : steps) {
        EXPECT_EQ(m_document->UndoName(), step);
        m_document->Undo();
    }
    EXPECT_EQ(Shown(), kDefault);
    // Undoing every step makes the document unmodified again: the flag tells whether it differs
    // from its starting state, not whether it was ever edited.
    EXPECT_FALSE(m_document->IsDirty());
}

TEST_F(BarEditDocumentTest, AddButtonOpensButtonPropertiesForANewButtonAtTheEnd) {
    // Starts at -2, which is neither an index nor the -1 of a cancelled call, so a call that never
    // ran can't pass for a result.
    int added = -2;
    InButtonProperties(QStringLiteral("SHOP"), IDOK, IDOK,
                       [&] { added = m_document->AddButton(nullptr); });
    EXPECT_EQ(added, 4);
    EXPECT_EQ(Shown(), (QStringList{"ABOUT", "SERVICES", "PROJECTS", "SOCIAL MEDIA", "SHOP"}));
    // Adding the button and typing its text form a single step, named with the caption the button
    // ended up with. That is why one Undo() brings back the default bar.
    EXPECT_EQ(m_document->UndoName(), QStringLiteral("Add Button \u201CSHOP\u201D"));
    m_document->Undo();
    EXPECT_EQ(Shown(), kDefault);
    EXPECT_FALSE(m_document->CanUndo());
}

TEST_F(BarEditDocumentTest, AddButtonCancelledOnTheSheetAddsNothing) {
    const QByteArray before = m_document->StoredBlock();
    int added = -2;
    // OK in Button Properties isn't final: the sheet's Cancel discards the button as well.
    // AddButton then returns -1, and the stored block must match the earlier one byte for byte.
    InButtonProperties(QStringLiteral("SHOP"), IDOK, IDCANCEL,
                       [&] { added = m_document->AddButton(nullptr); });
    EXPECT_EQ(added, -1);
    EXPECT_EQ(m_document->StoredBlock(), before);
    EXPECT_EQ(Shown(), kDefault) << "the object is back as it was";
    EXPECT_FALSE(m_document->CanUndo());
}

TEST_F(BarEditDocumentTest, EditButtonOpensThatButtonAndOkIsOneStep) {
    InButtonProperties(QStringLiteral("OUR SERVICES"), IDOK, IDOK,
                       [&] { EXPECT_TRUE(m_document->EditButton(nullptr, 1)); });
    EXPECT_EQ(Shown(), (QStringList{"ABOUT", "OUR SERVICES", "PROJECTS", "SOCIAL MEDIA"}));
    // The step is named after the old caption, although the new one is already on the bar. In the
    // second run the sheet is cancelled, so "DROPPED" is lost and the first edit stays.
    EXPECT_EQ(m_document->UndoName(), QStringLiteral("Edit Button \u201CSERVICES\u201D"));
    InButtonProperties(QStringLiteral("DROPPED"), IDOK, IDCANCEL,
                       [&] { EXPECT_FALSE(m_document->EditButton(nullptr, 1)); });
    EXPECT_EQ(Shown()[1], QStringLiteral("OUR SERVICES"));
}

// The window's keys and menus over the same edits.
class BarEditWindowTest : public BarEditDocumentTest {
protected:
    void SetUp() override {
        // The document has to exist before the window is made on it. The window is then shown and
        // activated before the view gets the focus, since shortcuts reach the active window only.
        BarEditDocumentTest::SetUp();
        m_window = std::make_unique<CDesignWindow>(
            *m_document, CBreakpointChoices::Parse(QStringLiteral("768,480")));
        m_window->show();
        Activate(*m_window);
        View().setFocus();
    }
    // Takes the window down while the document it was made on still exists.
    void TearDown() override { m_window.reset(); }

    CDesignView& View() const { return m_window->View(); }
    // Takes a pointer to a member of CDesignActions, so one helper serves each action a test
    // names. The text is read at the time of the call and so shows the state after the latest
    // edit.
    QString Text(QAction* CDesignActions::*action) const {
        return (m_window->Actions().*action)->text();
    }
    bool Enabled(QAction* CDesignActions::*action) const {
        return (m_window->Actions().*action)->isEnabled();
    }
    void Click(int button) const {
        // The button's rectangle is asked for at each click, because edits change how many buttons
        // there are and where they lie.
        QTest::mouseClick(&View(), Qt::LeftButton, {}, View().ButtonRect(button).center());
    }
    void Key(int key, Qt::KeyboardModifiers modifiers = {}) const {
        QTest::keyClick(&View(), Qt::Key(key), modifiers);
    }

    std::unique_ptr<CDesignWindow> m_window;
};

TEST_F(BarEditWindowTest, KeysOnTheBarEditItAndTheEditMenuNamesEachStep) {
    EXPECT_EQ(Text(&CDesignActions::undo), QStringLiteral("&Undo"));
    Click(0);
    ASSERT_EQ(View().Selection(), 0);
    Key(Qt::Key_Delete);
    EXPECT_EQ(Shown(), (QStringList{"SERVICES", "PROJECTS", "SOCIAL MEDIA"}));
    EXPECT_EQ(Text(&CDesignActions::undo), QStringLiteral("&Undo Delete Button \u201CABOUT\u201D"));
    EXPECT_EQ(m_window->statusBar()->currentMessage(),
              QStringLiteral("Deleted button \u201CABOUT\u201D"));
    EXPECT_EQ(View().Selection(), 0) << "the button now in its place";

    m_window->Actions().undo->trigger();
    EXPECT_EQ(Shown(), kDefault);
    EXPECT_EQ(Text(&CDesignActions::redo), QStringLiteral("&Redo Delete Button \u201CABOUT\u201D"));
    EXPECT_EQ(Text(&CDesignActions::undo), QStringLiteral("&Undo"));

    // The undo left button 0 selected, so this moves ABOUT. Being a new edit, it also replaces the
    // delete that could still have been redone.
    Key(Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(Shown(), (QStringList{"SERVICES", "ABOUT", "PROJECTS", "SOCIAL MEDIA"}));
    EXPECT_EQ(View().Selection(), 1) << "the selection goes with the button";
    EXPECT_EQ(Text(&CDesignActions::undo), QStringLiteral("&Undo Move Button \u201CABOUT\u201D"));
    Key(Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(Shown(), kDefault);
    EXPECT_EQ(View().Selection(), 0);

    Key(Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(Shown(), (QStringList{"ABOUT", "ABOUT", "SERVICES", "PROJECTS", "SOCIAL MEDIA"}));
    EXPECT_EQ(View().Selection(), 1) << "the copy is selected";

    Key(Qt::Key_F2);
    auto* box = View().findChild<QLineEdit*>();
    ASSERT_TRUE(box != nullptr && box->isVisible());
    // Typing replaces the selected text, so the old caption has to be selected in full first. The
    // second rename uses the same edit box again.
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("R&D"));
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(Shown()[1], QStringLiteral("R&D"));
    EXPECT_EQ(Text(&CDesignActions::undo), QStringLiteral("&Undo Rename Button \u201CABOUT\u201D"));
    Key(Qt::Key_F2);
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("LAB"));
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(Text(&CDesignActions::undo), QStringLiteral("&Undo Rename Button \u201CR&&D\u201D"))
        << "an ampersand of the caption is no mnemonic";

    // The two moves cancel each other on the bar but still count as two steps, because each key
    // press is undone on its own.
    int steps = 0;
    while (m_document->CanUndo()) {
        m_window->Undo();
        ++steps;
    }
    EXPECT_EQ(steps, 5) << "two moves, a copy, two renames: the undone delete was replaced";
    EXPECT_EQ(Shown(), kDefault);
    EXPECT_FALSE(m_window->isWindowModified());
}

TEST_F(BarEditWindowTest, ButtonActionsNeedASelectionAndAPlaceToGo) {
    // Runs before anything is clicked, so there is no selection yet. Adding needs none and stays
    // enabled, while the Delete key must then do nothing.
    for (QAction* action : m_window->Actions().ButtonActions()) {
        EXPECT_FALSE(action->isEnabled())
            << action->objectName().toStdString() << " with nothing selected";
    }
    EXPECT_TRUE(Enabled(&CDesignActions::addButton));
    Key(Qt::Key_Delete);
    EXPECT_EQ(Shown(), kDefault);

    Click(0);
    EXPECT_FALSE(Enabled(&CDesignActions::moveButtonLeft));
    EXPECT_TRUE(Enabled(&CDesignActions::moveButtonRight));
    // End selects the last button, which turns the two move actions round compared with the first
    // one.
    Key(Qt::Key_End);
    EXPECT_TRUE(Enabled(&CDesignActions::moveButtonLeft));
    EXPECT_FALSE(Enabled(&CDesignActions::moveButtonRight));
    Key(Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(Shown(), kDefault) << "the last button goes no further";
    EXPECT_FALSE(m_document->CanUndo());
}

// Deleting the selected button, at each boundary: what is selected after
// and which button actions that leaves enabled.
TEST_F(BarEditWindowTest, TheSelectionAndTheActionsAfterDeletingTheLastTheOnlyAndAMiddleButton) {
    // Puts the selection, the button count and the state of each action into one string, with 1
    // for enabled and 0 for disabled, so a failed comparison shows the whole picture at once.
    const auto state = [&] {
        const CDesignActions& a = m_window->Actions();
        return QStringLiteral(
                   "selected %1 of %2; edit %3 rename %4 duplicate %5 delete %6 "
                   "left %7 right %8 add %9")
            .arg(View().Selection())
            .arg(View().ButtonCount())
            .arg(a.editButton->isEnabled())
            .arg(a.renameButton->isEnabled())
            .arg(a.duplicateButton->isEnabled())
            .arg(a.deleteButton->isEnabled())
            .arg(a.moveButtonLeft->isEnabled())
            .arg(a.moveButtonRight->isEnabled())
            .arg(a.addButton->isEnabled())
            .toStdString();
    };
    Click(3);
    Key(Qt::Key_Delete);
    EXPECT_EQ(Shown(), QStringList({"ABOUT", "SERVICES", "PROJECTS"}));
    // The new last one is selected, and can only go left.
    EXPECT_EQ(state(),
              "selected 2 of 3; edit 1 rename 1 duplicate 1 delete 1 left 1 right 0 add 1");
    Click(1);
    Key(Qt::Key_Delete);
    EXPECT_EQ(Shown(), QStringList({"ABOUT", "PROJECTS"}));
    // The one after it takes its place.
    EXPECT_EQ(state(),
              "selected 1 of 2; edit 1 rename 1 duplicate 1 delete 1 left 1 right 0 add 1");
    EXPECT_EQ(View().Caption(View().Selection()), QStringLiteral("PROJECTS"));
    // Empties the bar from the right: PROJECTS first, then ABOUT. With no button left the
    // selection is -1, and adding is the one action of those listed that stays enabled.
    Click(1);
    Key(Qt::Key_Delete);
    Click(0);
    Key(Qt::Key_Delete);
    EXPECT_TRUE(Shown().isEmpty());
    // Nothing to act on but the bar.
    EXPECT_EQ(state(),
              "selected -1 of 0; edit 0 rename 0 duplicate 0 delete 0 left 0 right 0 add 1");
    // Each delete was its own step, so a single undo brings back only ABOUT, the last one removed.
    m_window->Undo();
    EXPECT_EQ(Shown(), QStringList({"ABOUT"}));
    // The button back is the one selected, alone: no moves.
    EXPECT_EQ(state(),
              "selected 0 of 1; edit 1 rename 1 duplicate 1 delete 1 left 0 right 0 add 1");
}

TEST_F(BarEditWindowTest, DeleteInTheFindingsListLeavesTheBarAlone) {
    // A button is selected on the bar first, so the Delete key would have something to remove if
    // the list let it through to the view.
    Click(1);
    QTreeWidget& list = *m_window->Findings().FindingsList();
    list.setFocus();
    QTest::keyClick(&list, Qt::Key_Delete);
    EXPECT_EQ(Shown(), kDefault);
    EXPECT_FALSE(m_document->CanUndo());
}

TEST_F(BarEditWindowTest, InsertAddsAButtonThroughButtonPropertiesAndSelectsIt) {
    // The key is pressed inside `act`, after the steps are queued, because it opens the dialogs
    // they answer.
    InButtonProperties(QStringLiteral("SHOP"), IDOK, IDOK, [&] { Key(Qt::Key_Insert); });
    // value() gives an empty string when the list is too short, so a missing button fails the
    // comparison instead of ending in an index out of range.
    EXPECT_EQ(Shown().value(4), QStringLiteral("SHOP"));
    EXPECT_EQ(View().Selection(), 4);
    EXPECT_EQ(Text(&CDesignActions::undo), QStringLiteral("&Undo Add Button \u201CSHOP\u201D"));
}

TEST_F(BarEditWindowTest, ReturnOnAButtonEditsItAlone) {
    Click(2);
    InButtonProperties(QStringLiteral("WORK"), IDOK, IDOK, [&] { Key(Qt::Key_Return); });
    EXPECT_EQ(Shown(), (QStringList{"ABOUT", "SERVICES", "WORK", "SOCIAL MEDIA"}));
    EXPECT_EQ(Text(&CDesignActions::undo),
              QStringLiteral("&Undo Edit Button \u201CPROJECTS\u201D"));
}

TEST_F(BarEditWindowTest, TheContextMenusHoldTheButtonsActionsAndTheBars) {
    Click(1);
    // The index says whose menu is wanted: a button's own, or the bar's for -1. The call returns
    // while the menu is open, so its actions can be read at once.
    ASSERT_TRUE(View().ShowMenu(1, View().ButtonRect(1).center()));
    auto* menu = View().findChild<QMenu*>();
    ASSERT_NE(menu, nullptr);
    QStringList names;
    for (QAction* action : menu->actions()) {
        if (!action->isSeparator()) {
            names << action->objectName();
        }
    }
    EXPECT_EQ(names,
              (QStringList{"actionEditButton", "actionRenameButton", "actionDuplicateButton",
                           "actionMoveButtonLeft", "actionMoveButtonRight", "actionDeleteButton"}));
    menu->hide();
    // The same QMenu object is filled anew for the bar, so the pointer found earlier still serves.
    // The point lies near the view's right edge.
    ASSERT_TRUE(View().ShowMenu(-1, QPoint(View().width() - 5, 5)));
    names.clear();
    for (QAction* action : menu->actions()) {
        if (!action->isSeparator()) {
            names << action->objectName();
        }
    }
    EXPECT_EQ(names, (QStringList{"actionProperties", "actionAddButton"}));
    menu->hide();
}

}  // namespace
