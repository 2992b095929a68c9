/*
 * Runs dialogs made from the program's templates and checks their keyboard handling, data
 * exchange, notifications and accessible names. A test of modal behaviour queues a step on a
 * CModalScript and then calls DoModal; the step gets the live dialog, acts on it and brings it to
 * an end, and checks after DoModal read what it left in local variables. The script must exist
 * before DoModal is called, and since steps capture locals by reference, those locals must outlive
 * the modal run. The remaining tests call Create and work on the dialog without a modal run.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

#include "platform/DataExchange.h"
#include "platform/Dialog.h"
#include "platform/ModalRunner.h"
#include "platform/SpinButtonCtrl.h"
#include "platform/TemplateControls.h"
#include "resources/Resource.h"
#include "tests/platform/DialogTestSupport.h"

namespace {

// The group dialog with its name bound, as the editor uses it.
class NameDialog : public CDialog {
public:
    NameDialog() : CDialog(IDD_GROUP) {}
    // One binding serves both directions: it puts "Group" into the box when the dialog opens and
    // copies the box back into m_strName on OK.
    void DoDataExchange(CDataExchange& dx) override { DDX_Text(dx, IDC_GROUP_NAME, m_strName); }
    CString m_strName = QStringLiteral("Group");
};

// A script collects problems rather than failing the test itself, so a scripted test has to ask
// for them. Failures are joined to show them all in one message; a Pending count above zero means
// that fewer dialogs opened than steps were queued.
void ExpectNoFailures(const CModalScript& script) {
    EXPECT_TRUE(script.Failures().isEmpty()) << script.Failures().join('\n').toStdString();
    EXPECT_EQ(script.Pending(), 0);
}

TEST(Dialog, TabWalksTheVisibleControlsInTemplateOrder) {
    CModalScript script;
    QList<int> visited;
    script.Then([&](QDialog& dlg) {
        Activate(dlg);
        // Ten controls take part in the tab order, so the eleventh round shows the walk returning
        // to its start. The id is noted before Tab is pressed, which makes the first entry the
        // control that had the focus on opening.
        for (int i = 0; i < 11; ++i) {
            visited << FocusedId();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        // Ends the modal run; a dialog still open when its step returns is reported as a failure.
        dlg.done(IDCANCEL);
    });
    CDialog dialog(IDD_LINK);
    dialog.DoModal();
    // Link dialog: the hidden IDC_PAGE, IDC_SELECT, IDC_BROWSE and
    // IDC_SMART_LINK and the labels are skipped; the file box IDC_FILE is
    // visible in the template. Then round again.
    EXPECT_EQ(visited,
              (QList<int>{IDC_LINK_TEXT, IDC_ICON_LIST, IDC_LINK_TO, IDC_URL, IDC_TARGET_KIND,
                          IDC_TARGET, IDOK, IDCANCEL, IDC_FILE, IDC_BOOKMARK, IDC_LINK_TEXT}));
    ExpectNoFailures(script);
}

TEST(Dialog, EnterPressesTheDefaultButtonOrTheFocusedOneAndEscapeCancels) {
    struct Case {
        const char* what;
        int focus;  // control to focus first
        Qt::Key key;
        int expected;
    };
    const Case cases[] = {
        {"Enter in the edit box", IDC_GROUP_NAME, Qt::Key_Return, IDOK},
        {"keypad Enter in the edit box", IDC_GROUP_NAME, Qt::Key_Enter, IDOK},
        {"Enter on Cancel", IDCANCEL, Qt::Key_Return, IDCANCEL},
        {"Escape in the edit box", IDC_GROUP_NAME, Qt::Key_Escape, IDCANCEL},
    };
    // A new script and dialog per case, so neither the typed text nor the result of one case
    // reaches the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CModalScript script;
        script.Then([&](QDialog& dlg) {
            Activate(dlg);
            // The cast is unchecked and holds because the one dialog run under this script is the
            // NameDialog declared below.
            auto& d = static_cast<NameDialog&>(dlg);
            // Typed in all four cases, also when Cancel gets the focus afterwards: the member and
            // the box must differ, or a wrong read-back on Cancel would go unnoticed.
            TypeInto(d.GetDlgItem(IDC_GROUP_NAME), QStringLiteral("Typed"));
            d.GetDlgItem(c.focus)->setFocus();
            // No done() follows, because the key itself has to close the dialog. If it did not,
            // the script would report the dialog as left open.
            QTest::keyClick(QApplication::focusWidget(), c.key);
        });
        NameDialog dialog;
        EXPECT_EQ(dialog.DoModal(), c.expected);
        // Only OK reads the box back.
        EXPECT_EQ(dialog.m_strName,
                  c.expected == IDOK ? QStringLiteral("Typed") : QStringLiteral("Group"));
        ExpectNoFailures(script);
    }
}

TEST(Dialog, EnterDoesNothingWhileTheDefaultButtonIsDisabled) {
    CModalScript script;
    bool stillOpen = false;
    script.Then([&](QDialog& dlg) {
        Activate(dlg);
        auto& d = static_cast<NameDialog&>(dlg);
        d.EnableDlgItem(IDOK, false);
        QTest::keyClick(d.GetDlgItem(IDC_GROUP_NAME), Qt::Key_Return);
        // Sampled before done() below, which hides the dialog and sets its result. A QDialog that
        // nobody has finished still has result 0, a value that neither IDOK nor IDCANCEL shares.
        stillOpen = dlg.isVisible() && dlg.result() == 0;
        dlg.done(IDCANCEL);
    });
    NameDialog dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(stillOpen);
    ExpectNoFailures(script);
}

TEST(Dialog, FirstControlTakesTheFocusAndTheFieldsAreShown) {
    CModalScript script;
    script.Then([&](QDialog& dlg) {
        auto& d = static_cast<NameDialog&>(dlg);
        // Asks the dialog for its own focus widget rather than the application's, so the window
        // need not be active and the step can do without Activate.
        EXPECT_EQ(GetDlgCtrlID(dlg.focusWidget()), IDC_GROUP_NAME);
        EXPECT_EQ(d.GetDlgItemText(IDC_GROUP_NAME), QStringLiteral("Group"));
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Add Group"));
        dlg.done(IDCANCEL);
    });
    NameDialog dialog;
    dialog.DoModal();
    ExpectNoFailures(script);
}

TEST(Dialog, MnemonicsOfLabelsMoveTheFocusToTheNextControlAndButtonsClick) {
    struct Case {
        Qt::Key key;
        int expectedFocus;
    };
    // Link dialog labels: "Te&xt:", "&Icon:", "&Link To:", "&Target:",
    // "&Value:", "Book&mark:".
    const Case cases[] = {{Qt::Key_X, IDC_LINK_TEXT}, {Qt::Key_I, IDC_ICON_LIST},
                          {Qt::Key_L, IDC_LINK_TO},   {Qt::Key_T, IDC_TARGET_KIND},
                          {Qt::Key_V, IDC_TARGET},    {Qt::Key_M, IDC_BOOKMARK}};
    CModalScript script;
    script.Then([&](QDialog& dlg) {
        Activate(dlg);
        for (const Case& c : cases) {
            // Parks the focus on OK before each key. A mnemonic that does nothing then shows up as
            // IDOK instead of passing on the focus left by the previous case.
            static_cast<CDialog&>(dlg).GetDlgItem(IDOK)->setFocus();
            // The key goes to the dialog and not to the focused control, so the dialog has to find
            // the label that owns the mnemonic.
            QTest::keyClick(&dlg, c.key, Qt::AltModifier);
            EXPECT_EQ(FocusedId(), c.expectedFocus) << "Alt+" << char(c.key);
        }
        // "&URL:" is followed by the URL list; hidden, the label goes on to
        // the next control that can take the focus.
        auto& d = static_cast<CDialog&>(dlg);
        d.ShowDlgItem(IDC_URL, false);
        // The last case left the focus on the bookmark box; starting from OK again shows that
        // Alt+U itself moved it.
        d.GetDlgItem(IDOK)->setFocus();
        QTest::keyClick(&dlg, Qt::Key_U, Qt::AltModifier);
        EXPECT_EQ(FocusedId(), IDC_TARGET_KIND);
        dlg.done(IDCANCEL);
    });
    CDialog dialog(IDD_LINK);
    dialog.DoModal();
    ExpectNoFailures(script);
}

TEST(Dialog, ButtonMnemonicClicksAndReachesTheMappedHandler) {
    CModalScript script;
    CDialog dialog(IDD_BUTTON_PROPERTIES);
    QList<int> clicked;
    for (int id : {IDC_ADD_GROUP, IDC_ADD_LINK, IDC_EDIT_ITEM, IDC_REMOVE_ITEM, IDC_MOVE_UP,
                   IDC_MOVE_DOWN}) {
        // The id is captured by value because the loop variable is gone by the time a click
        // arrives, while the list is shared by reference. Mapping before DoModal is enough:
        // handlers are kept by id and need no live control yet.
        dialog.MapNotification(id, BN_CLICKED, [&clicked, id] { clicked << id; });
    }
    script.Then([&](QDialog& dlg) {
        Activate(dlg);
        // "&Remove", "Add &Group...", "Move &Down".
        QTest::keyClick(&dlg, Qt::Key_R, Qt::AltModifier);
        QTest::keyClick(&dlg, Qt::Key_G, Qt::AltModifier);
        QTest::keyClick(&dlg, Qt::Key_D, Qt::AltModifier);
        dlg.done(IDCANCEL);
    });
    dialog.DoModal();
    EXPECT_EQ(clicked, (QList<int>{IDC_REMOVE_ITEM, IDC_ADD_GROUP, IDC_MOVE_DOWN}));
    ExpectNoFailures(script);
}

TEST(Dialog, EveryControlHasAnAccessibleName) {
    // The expected name is plain text without the mnemonic's ampersand. A label's colon and a
    // button's dots stay, as in "Name:" and "Add Group...".
    struct Case {
        int templateId;
        int id;
        const char* name;
    };
    const Case cases[] = {
        {IDD_GROUP, IDC_GROUP_NAME, "Name:"},
        {IDD_GROUP, IDOK, "OK"},
        {IDD_BUTTON_PROPERTIES, IDC_BUTTON_TEXT, "Text:"},
        {IDD_BUTTON_PROPERTIES, IDC_ICON_LIST, "Icon:"},
        {IDD_BUTTON_PROPERTIES, IDC_ITEM_TREE, "Items"},
        {IDD_BUTTON_PROPERTIES, IDC_MENU_LAYOUT, "Menu Layout:"},
        {IDD_BUTTON_PROPERTIES, IDC_ADD_GROUP, "Add Group..."},
        {IDD_BUTTON_PROPERTIES, IDC_ACTIVE, "Active"},
        {IDD_STYLE_PAGE, IDC_FONT_NAME, "Font:"},
        {IDD_STYLE_PAGE, IDC_ICON_OFFSET, "Icon offset:"},
        {IDD_STYLE_PAGE, IDC_BREAKPOINT, "Breakpoint:"},
        {IDD_STYLE_PAGE, IDC_BACKGROUND_COLOR, "Background"},
        {IDD_STYLE_PAGE, IDC_NO_WRAP, "No wrap"},
        {IDD_SELECT_PAGE, IDC_PAGE_TREE, "Select Page"},
        {IDD_GENERAL_PAGE, IDC_BUTTON_LIST, "Buttons"},
        {IDD_LINK, IDC_URL, "URL:"},
        {IDD_LINK, IDC_BOOKMARK, "Bookmark:"},
        {IDD_LINK, IDC_TARGET, "Value:"},
    };
    for (const Case& c : cases) {
        CDialog dialog(c.templateId);
        // Create makes the controls without a modal run, so no script is needed. ASSERT stops the
        // test here, since the lookups below would have no control to return.
        ASSERT_TRUE(dialog.Create());
        EXPECT_EQ(dialog.GetDlgItem(c.id)->accessibleName(), QString::fromLatin1(c.name))
            << c.templateId << "/" << c.id;
    }
    // The table above checks the wording for chosen controls; this sweep over the same six
    // templates asks only that no control is left without a name. On failure the message gives
    // template id and control id, as in "template/control".
    for (int id : {IDD_GROUP, IDD_BUTTON_PROPERTIES, IDD_STYLE_PAGE, IDD_SELECT_PAGE,
                   IDD_GENERAL_PAGE, IDD_LINK}) {
        CDialog dialog(id);
        ASSERT_TRUE(dialog.Create());
        for (QWidget* control : dialog.GetControls()) {
            EXPECT_FALSE(control->accessibleName().isEmpty()) << id << "/" << GetDlgCtrlID(control);
        }
    }
}

TEST(Dialog, ALabelsNewTextRenamesTheControlsItNames) {
    CDialog dialog(IDD_LINK);
    ASSERT_TRUE(dialog.Create());
    // The ampersand marks the mnemonic and is dropped from the names, so "T&o:" is read as "To:"
    // by both the URL list and the label.
    dialog.SetDlgItemText(IDC_URL_LABEL, QStringLiteral("T&o:"));
    EXPECT_EQ(dialog.GetDlgItem(IDC_URL)->accessibleName(), QStringLiteral("To:"));
    // And the label itself reads its new text.
    EXPECT_EQ(dialog.GetDlgItem(IDC_URL_LABEL)->accessibleName(), QStringLiteral("To:"));
}

TEST(Dialog, SpinButtonsStepTheirBuddyWithinTheRange) {
    CDialog dialog(IDD_STYLE_PAGE);
    ASSERT_TRUE(dialog.Create());
    auto* edit = dialog.GetDlgItem<QLineEdit>(IDC_ICON_OFFSET);
    ASSERT_TRUE(edit);
    // Sits on the box's right edge, inside the box's template rectangle.
    const QRect box = dialog.MapDialogRect(QRect(65, 50, 40, 12));
    const QWidget* spin = dialog.GetDlgItem(IDC_ICON_OFFSET_SPIN);
    // The rectangle is in dialog units, and MapDialogRect turns it into the pixels that geometry()
    // uses. QRect::right() is the last pixel inside, hence equal right edges here and the + 1 on
    // the next line for two neighbours that touch without overlapping.
    EXPECT_EQ(spin->geometry().right(), box.right());
    EXPECT_EQ(edit->geometry().right() + 1, spin->geometry().left());
    auto* spinCtrl = dynamic_cast<CSpinButtonCtrl*>(dialog.GetDlgItem(IDC_ICON_OFFSET_SPIN));
    ASSERT_TRUE(spinCtrl);
    // With a range of 0 to 99 the text goes from 98 to 99 on the first Up, stays at 99 on the
    // second, and the click further down takes it back to 98.
    spinCtrl->SetRange(0, 99);
    edit->setText(QStringLiteral("98"));
    QTest::keyClick(edit, Qt::Key_Up);
    EXPECT_EQ(edit->text(), QStringLiteral("99"));
    QTest::keyClick(edit, Qt::Key_Up);
    EXPECT_EQ(edit->text(), QStringLiteral("99"));
    // Two pixels above the bottom edge lies in the lower half of the control, the arrow that steps
    // down.
    QTest::mouseClick(dialog.GetDlgItem(IDC_ICON_OFFSET_SPIN), Qt::LeftButton, {},
                      QPoint(spin->width() / 2, spin->height() - 2));
    EXPECT_EQ(edit->text(), QStringLiteral("98"));
}

// A custom button as the editor's colour picker would be.
class DummyPicker : public QPushButton {
public:
    using QPushButton::QPushButton;
};

TEST(Dialog, ReplaceDlgItemTakesOverIdPlaceStateAndNotifications) {
    CDialog dialog(IDD_STYLE_PAGE);
    ASSERT_TRUE(dialog.Create());
    // A QPointer turns null when its widget is destroyed, so the isNull check below proves that
    // the replaced control is deleted within the call and not merely hidden.
    QPointer<QWidget> old = dialog.GetDlgItem(IDC_BACKGROUND_COLOR);
    const QRect geometry = old->geometry();
    // Set to something other than the default, so that the disabled picker further down can only
    // have got its state from the old control.
    old->setEnabled(false);
    auto* picker = new DummyPicker;
    // The picker is created without a parent; on success the dialog becomes its parent and with
    // that its owner, so the test never deletes it.
    ASSERT_TRUE(dialog.ReplaceDlgItem(IDC_BACKGROUND_COLOR, picker));
    EXPECT_TRUE(old.isNull());
    EXPECT_EQ(dialog.GetDlgItem(IDC_BACKGROUND_COLOR), picker);
    EXPECT_EQ(GetDlgCtrlID(picker), IDC_BACKGROUND_COLOR);
    EXPECT_EQ(picker->parentWidget(), &dialog);
    EXPECT_EQ(picker->geometry(), geometry);
    EXPECT_EQ(picker->text(), QStringLiteral("Background"));
    EXPECT_EQ(picker->accessibleName(), QStringLiteral("Background"));
    EXPECT_FALSE(picker->isEnabled());
    // Needed for the rest of the test: a disabled control is no tab stop, and click() on a
    // disabled button does nothing.
    picker->setEnabled(true);
    // In the tab order after the Max-height box (its spin takes no focus)
    // and before the next picker.
    EXPECT_EQ(dialog.GetNextDlgTabItem(dialog.GetDlgItem(IDC_MAX_HEIGHT)), picker);
    EXPECT_EQ(dialog.GetNextDlgTabItem(picker), dialog.GetDlgItem(IDC_BACKGROUND_HOVER_COLOR));
    // GetNextDlgTabItem and Qt's focus chain are two separate orders, and the replacement has to
    // sit in the right place in both. The loop steps over widgets that Tab does not stop at, such
    // as the spin button.
    QWidget* chained = dialog.GetDlgItem(IDC_MAX_HEIGHT)->nextInFocusChain();
    while (chained && !(chained->focusPolicy() & Qt::TabFocus)) {
        chained = chained->nextInFocusChain();
    }
    EXPECT_EQ(chained, picker);
    int clicks = 0;
    // Mapped after the replacement, by id alone: the click must arrive although the button is not
    // the one the template made.
    dialog.MapNotification(IDC_BACKGROUND_COLOR, BN_CLICKED, [&] { ++clicks; });
    picker->click();
    EXPECT_EQ(clicks, 1);

    // A hidden control's replacement stays hidden.
    CDialog link(IDD_LINK);
    ASSERT_TRUE(link.Create());
    auto* select = new DummyPicker;
    ASSERT_TRUE(link.ReplaceDlgItem(IDC_SELECT, select));
    EXPECT_TRUE(select->isHidden());
    EXPECT_EQ(select->text(), QStringLiteral("&Select..."));
    // No control has this id, so the call is refused. The button is given the dialog as parent
    // from the start and is therefore deleted with it, although it replaced nothing.
    EXPECT_FALSE(link.ReplaceDlgItem(4711, new DummyPicker(&link)));
}

TEST(Dialog, ReplacedComboBoxesReportTheUsersChoice) {
    CDialog dialog(IDD_STYLE_PAGE);
    ASSERT_TRUE(dialog.Create());
    auto* combo = new QComboBox;
    combo->addItems({QStringLiteral("Arial"), QStringLiteral("Verdana")});
    ASSERT_TRUE(dialog.ReplaceDlgItem(IDC_FONT_NAME, combo));
    EXPECT_EQ(combo->accessibleName(), QStringLiteral("Font:"));
    QList<int> codes;
    dialog.MapNotification(IDC_FONT_NAME, CBN_SELCHANGE, [&] { codes << CBN_SELCHANGE; });
    combo->setCurrentIndex(1);  // by code: no notification
    EXPECT_TRUE(codes.isEmpty());
    // PickIndex sets the index and then emits activated, the signal Qt sends for a user's choice.
    // Only this second part may lead to a notification, as the silent setCurrentIndex above shows.
    PickIndex(combo, 0);
    EXPECT_EQ(codes, QList<int>{CBN_SELCHANGE});
}

TEST(Dialog, StandardControlsNotifyByIdAndCustomMessagesReachTheMap) {
    CDialog dialog(IDD_GENERAL_PAGE);
    ASSERT_TRUE(dialog.Create());
    auto* list = dialog.GetDlgItem<QListWidget>(IDC_BUTTON_LIST);
    ASSERT_TRUE(list);
    list->addItems({QStringLiteral("Home"), QStringLiteral("About")});
    QList<int> seen;
    dialog.MapNotification(IDC_BUTTON_LIST, LBN_DBLCLK, [&](const CNotification& n) {
        // The code comes from the notification itself, while the LBN_SELCHANGE handler below adds
        // a constant; one list for both therefore keeps their order of arrival.
        seen << n.m_nCode;
        EXPECT_EQ(n.m_pControl, list);
    });
    dialog.MapNotification(IDC_BUTTON_LIST, LBN_SELCHANGE, [&] { seen << LBN_SELCHANGE; });
    list->setCurrentRow(1);  // by code: no notification
    // Item rectangles are in the viewport's coordinates, and the viewport is also the widget that
    // takes an item view's mouse events, so both clicks go there.
    const QRect row0 = list->visualItemRect(list->item(0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row0.center());
    // Row 0 is selected already by the single click, so the double click adds LBN_DBLCLK without a
    // second LBN_SELCHANGE.
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row0.center());
    EXPECT_EQ(seen, (QList<int>{LBN_SELCHANGE, LBN_DBLCLK}));

    // The handler's return value travels back to the sender: 40 + 2 gives 42. The next number up
    // has no handler and yields 0.
    dialog.MapMessage(WM_USER + 1001, [](WPARAM w, LPARAM l) { return LRESULT(w + l); });
    EXPECT_EQ(SendMessageToParent(list, WM_USER + 1001, 40, 2), 42);
    EXPECT_EQ(SendMessageToParent(list, WM_USER + 1002, 40, 2), 0);
}

TEST(Dialog, EditChangesAreReportedWhenTheUserTypes) {
    CDialog dialog(IDD_GROUP);
    ASSERT_TRUE(dialog.Create());
    int changes = 0;
    dialog.MapNotification(IDC_GROUP_NAME, EN_CHANGE, [&] { ++changes; });
    dialog.SetDlgItemText(IDC_GROUP_NAME, QStringLiteral("by code"));
    EXPECT_EQ(changes, 0);
    // One notification per typed character, so "ab" counts 2, while the text set by code above
    // counted none.
    QTest::keyClicks(dialog.GetDlgItem(IDC_GROUP_NAME), QStringLiteral("ab"));
    EXPECT_EQ(changes, 2);
}

TEST(Dialog, SortedCombosKeepTheirEntriesInOrder) {
    CDialog dialog(IDD_LINK);
    ASSERT_TRUE(dialog.Create());
    auto* bookmarks = dialog.GetDlgItem<QComboBox>(IDC_BOOKMARK);
    // Added out of order on purpose; the insertion must place each entry, with the empty one
    // first.
    for (const char* name : {"team", "", "About", "contact"}) {
        ComboAddString(bookmarks, QString::fromLatin1(name));
    }
    QStringList entries;
    for (int i = 0; i < bookmarks->count(); ++i) {
        entries << bookmarks->itemText(i);
    }
    EXPECT_EQ(entries, (QStringList{"", "About", "contact", "team"}));
    // The exact search ignores case, so "TEAM" finds "team" at index 3. The other search goes by
    // the beginning of an entry: "co" finds "contact" at index 2. A null string finds nothing and
    // gives -1, even though the list has an empty entry.
    EXPECT_EQ(ComboFindStringExact(bookmarks, 0, QStringLiteral("TEAM")), 3);
    EXPECT_EQ(ComboFindString(bookmarks, 0, QStringLiteral("co")), 2);
    EXPECT_EQ(ComboFindString(bookmarks, 0, QString()), -1);
}

}  // namespace
