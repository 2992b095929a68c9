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
#include "tests/platform/DialogTestSupport.h"

namespace {

// The group dialog with its name bound, as the editor uses it.
class NameDialog : public CDialog {
public:
    NameDialog() : CDialog(31157) {}
    void DoDataExchange(CDataExchange& dx) override { DDX_Text(dx, 142, m_strName); }
    CString m_strName = QStringLiteral("Group");
};

void ExpectNoFailures(const CModalScript& script) {
    EXPECT_TRUE(script.Failures().isEmpty()) << script.Failures().join('\n').toStdString();
    EXPECT_EQ(script.Pending(), 0);
}

TEST(Dialog, TabWalksTheVisibleControlsInTemplateOrder) {
    CModalScript script;
    QList<int> visited;
    script.Then([&](QDialog& dlg) {
        Activate(dlg);
        for (int i = 0; i < 11; ++i) {
            visited << FocusedId();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        dlg.done(IDCANCEL);
    });
    CDialog dialog(31814);
    dialog.DoModal();
    // Link dialog: hidden 434, 192, 128 and 692 and the labels are skipped;
    // the file box 127 is visible in the template. Then round again.
    EXPECT_EQ(visited, (QList<int>{142, 5065, 148, 5040, 689, 5018, 1, 2, 127, 265, 142}));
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
        {"Enter in the edit box", 142, Qt::Key_Return, IDOK},
        {"keypad Enter in the edit box", 142, Qt::Key_Enter, IDOK},
        {"Enter on Cancel", 2, Qt::Key_Return, IDCANCEL},
        {"Escape in the edit box", 142, Qt::Key_Escape, IDCANCEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CModalScript script;
        script.Then([&](QDialog& dlg) {
            Activate(dlg);
            auto& d = static_cast<NameDialog&>(dlg);
            TypeInto(d.GetDlgItem(142), QStringLiteral("Typed"));
            d.GetDlgItem(c.focus)->setFocus();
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
        QTest::keyClick(d.GetDlgItem(142), Qt::Key_Return);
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
        EXPECT_EQ(GetDlgCtrlID(dlg.focusWidget()), 142);
        EXPECT_EQ(d.GetDlgItemText(142), QStringLiteral("Group"));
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
    const Case cases[] = {{Qt::Key_X, 142}, {Qt::Key_I, 5065}, {Qt::Key_L, 148},
                          {Qt::Key_T, 689}, {Qt::Key_V, 5018}, {Qt::Key_M, 265}};
    CModalScript script;
    script.Then([&](QDialog& dlg) {
        Activate(dlg);
        for (const Case& c : cases) {
            static_cast<CDialog&>(dlg).GetDlgItem(1)->setFocus();
            QTest::keyClick(&dlg, c.key, Qt::AltModifier);
            EXPECT_EQ(FocusedId(), c.expectedFocus) << "Alt+" << char(c.key);
        }
        // "&URL:" is followed by the URL list; hidden, the label goes on to
        // the next control that can take the focus.
        auto& d = static_cast<CDialog&>(dlg);
        d.ShowDlgItem(5040, false);
        d.GetDlgItem(1)->setFocus();
        QTest::keyClick(&dlg, Qt::Key_U, Qt::AltModifier);
        EXPECT_EQ(FocusedId(), 689);
        dlg.done(IDCANCEL);
    });
    CDialog dialog(31814);
    dialog.DoModal();
    ExpectNoFailures(script);
}

TEST(Dialog, ButtonMnemonicClicksAndReachesTheMappedHandler) {
    CModalScript script;
    CDialog dialog(31536);
    QList<int> clicked;
    for (int id : {751, 750, 5028, 1347, 5037, 5038}) {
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
    EXPECT_EQ(clicked, (QList<int>{1347, 751, 5038}));
    ExpectNoFailures(script);
}

TEST(Dialog, EveryControlHasAnAccessibleName) {
    struct Case {
        int templateId;
        int id;
        const char* name;
    };
    const Case cases[] = {
        {31157, 142, "Name:"},        {31157, 1, "OK"},
        {31536, 5048, "Text:"},       {31536, 5065, "Icon:"},
        {31536, 346, "Items"},        {31536, 5049, "Menu Layout:"},
        {31536, 751, "Add Group..."}, {31536, 5060, "Active"},
        {31537, 5043, "Font:"},       {31537, 5080, "Icon offset:"},
        {31537, 5063, "Breakpoint:"}, {31537, 153, "Background"},
        {31537, 5088, "No wrap"},     {31734, 1006, "Select Page"},
        {31812, 5026, "Buttons"},     {31814, 5040, "URL:"},
        {31814, 265, "Bookmark:"},    {31814, 5018, "Value:"},
    };
    for (const Case& c : cases) {
        CDialog dialog(c.templateId);
        ASSERT_TRUE(dialog.Create());
        EXPECT_EQ(dialog.GetDlgItem(c.id)->accessibleName(), QString::fromLatin1(c.name))
            << c.templateId << "/" << c.id;
    }
    for (int id : {31157, 31536, 31537, 31734, 31812, 31814}) {
        CDialog dialog(id);
        ASSERT_TRUE(dialog.Create());
        for (QWidget* control : dialog.GetControls()) {
            EXPECT_FALSE(control->accessibleName().isEmpty()) << id << "/" << GetDlgCtrlID(control);
        }
    }
}

TEST(Dialog, ALabelsNewTextRenamesTheControlsItNames) {
    CDialog dialog(31814);
    ASSERT_TRUE(dialog.Create());
    dialog.SetDlgItemText(5051, QStringLiteral("T&o:"));
    EXPECT_EQ(dialog.GetDlgItem(5040)->accessibleName(), QStringLiteral("To:"));
    // And the label itself reads its new text.
    EXPECT_EQ(dialog.GetDlgItem(5051)->accessibleName(), QStringLiteral("To:"));
}

TEST(Dialog, SpinButtonsStepTheirBuddyWithinTheRange) {
    CDialog dialog(31537);
    ASSERT_TRUE(dialog.Create());
    auto* edit = dialog.GetDlgItem<QLineEdit>(5080);
    ASSERT_TRUE(edit);
    // Sits on the box's right edge, inside the box's template rectangle.
    const QRect box = dialog.MapDialogRect(QRect(65, 50, 40, 12));
    const QWidget* spin = dialog.GetDlgItem(5081);
    EXPECT_EQ(spin->geometry().right(), box.right());
    EXPECT_EQ(edit->geometry().right() + 1, spin->geometry().left());
    auto* spinCtrl = dynamic_cast<CSpinButtonCtrl*>(dialog.GetDlgItem(5081));
    ASSERT_TRUE(spinCtrl);
    spinCtrl->SetRange(0, 99);
    edit->setText(QStringLiteral("98"));
    QTest::keyClick(edit, Qt::Key_Up);
    EXPECT_EQ(edit->text(), QStringLiteral("99"));
    QTest::keyClick(edit, Qt::Key_Up);
    EXPECT_EQ(edit->text(), QStringLiteral("99"));
    QTest::mouseClick(dialog.GetDlgItem(5081), Qt::LeftButton, {},
                      QPoint(spin->width() / 2, spin->height() - 2));
    EXPECT_EQ(edit->text(), QStringLiteral("98"));
}

// A custom button as the editor's colour picker would be.
class DummyPicker : public QPushButton {
public:
    using QPushButton::QPushButton;
};

TEST(Dialog, ReplaceDlgItemTakesOverIdPlaceStateAndNotifications) {
    CDialog dialog(31537);
    ASSERT_TRUE(dialog.Create());
    QPointer<QWidget> old = dialog.GetDlgItem(153);
    const QRect geometry = old->geometry();
    old->setEnabled(false);
    auto* picker = new DummyPicker;
    ASSERT_TRUE(dialog.ReplaceDlgItem(153, picker));
    EXPECT_TRUE(old.isNull());
    EXPECT_EQ(dialog.GetDlgItem(153), picker);
    EXPECT_EQ(GetDlgCtrlID(picker), 153);
    EXPECT_EQ(picker->parentWidget(), &dialog);
    EXPECT_EQ(picker->geometry(), geometry);
    EXPECT_EQ(picker->text(), QStringLiteral("Background"));
    EXPECT_EQ(picker->accessibleName(), QStringLiteral("Background"));
    EXPECT_FALSE(picker->isEnabled());
    picker->setEnabled(true);
    // In the tab order after the Max-height box (its spin takes no focus)
    // and before the next picker.
    EXPECT_EQ(dialog.GetNextDlgTabItem(dialog.GetDlgItem(5067)), picker);
    EXPECT_EQ(dialog.GetNextDlgTabItem(picker), dialog.GetDlgItem(150));
    QWidget* chained = dialog.GetDlgItem(5067)->nextInFocusChain();
    while (chained && !(chained->focusPolicy() & Qt::TabFocus)) {
        chained = chained->nextInFocusChain();
    }
    EXPECT_EQ(chained, picker);
    int clicks = 0;
    dialog.MapNotification(153, BN_CLICKED, [&] { ++clicks; });
    picker->click();
    EXPECT_EQ(clicks, 1);

    // A hidden control's replacement stays hidden.
    CDialog link(31814);
    ASSERT_TRUE(link.Create());
    auto* select = new DummyPicker;
    ASSERT_TRUE(link.ReplaceDlgItem(192, select));
    EXPECT_TRUE(select->isHidden());
    EXPECT_EQ(select->text(), QStringLiteral("&Select..."));
    EXPECT_FALSE(link.ReplaceDlgItem(4711, new DummyPicker(&link)));
}

TEST(Dialog, ReplacedComboBoxesReportTheUsersChoice) {
    CDialog dialog(31537);
    ASSERT_TRUE(dialog.Create());
    auto* combo = new QComboBox;
    combo->addItems({QStringLiteral("Arial"), QStringLiteral("Verdana")});
    ASSERT_TRUE(dialog.ReplaceDlgItem(5043, combo));
    EXPECT_EQ(combo->accessibleName(), QStringLiteral("Font:"));
    QList<int> codes;
    dialog.MapNotification(5043, CBN_SELCHANGE, [&] { codes << CBN_SELCHANGE; });
    combo->setCurrentIndex(1);  // by code: no notification
    EXPECT_TRUE(codes.isEmpty());
    PickIndex(combo, 0);
    EXPECT_EQ(codes, QList<int>{CBN_SELCHANGE});
}

TEST(Dialog, StandardControlsNotifyByIdAndCustomMessagesReachTheMap) {
    CDialog dialog(31812);
    ASSERT_TRUE(dialog.Create());
    auto* list = dialog.GetDlgItem<QListWidget>(5026);
    ASSERT_TRUE(list);
    list->addItems({QStringLiteral("Home"), QStringLiteral("About")});
    QList<int> seen;
    dialog.MapNotification(5026, LBN_DBLCLK, [&](const CNotification& n) {
        seen << n.m_nCode;
        EXPECT_EQ(n.m_pControl, list);
    });
    dialog.MapNotification(5026, LBN_SELCHANGE, [&] { seen << LBN_SELCHANGE; });
    list->setCurrentRow(1);  // by code: no notification
    const QRect row0 = list->visualItemRect(list->item(0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row0.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row0.center());
    EXPECT_EQ(seen, (QList<int>{LBN_SELCHANGE, LBN_DBLCLK}));

    dialog.MapMessage(WM_USER + 1001, [](WPARAM w, LPARAM l) { return LRESULT(w + l); });
    EXPECT_EQ(SendMessageToParent(list, WM_USER + 1001, 40, 2), 42);
    EXPECT_EQ(SendMessageToParent(list, WM_USER + 1002, 40, 2), 0);
}

TEST(Dialog, EditChangesAreReportedWhenTheUserTypes) {
    CDialog dialog(31157);
    ASSERT_TRUE(dialog.Create());
    int changes = 0;
    dialog.MapNotification(142, EN_CHANGE, [&] { ++changes; });
    dialog.SetDlgItemText(142, QStringLiteral("by code"));
    EXPECT_EQ(changes, 0);
    QTest::keyClicks(dialog.GetDlgItem(142), QStringLiteral("ab"));
    EXPECT_EQ(changes, 2);
}

TEST(Dialog, SortedCombosKeepTheirEntriesInOrder) {
    CDialog dialog(31814);
    ASSERT_TRUE(dialog.Create());
    auto* bookmarks = dialog.GetDlgItem<QComboBox>(265);
    for (const char* name : {"team", "", "About", "contact"}) {
        ComboAddString(bookmarks, QString::fromLatin1(name));
    }
    QStringList entries;
    for (int i = 0; i < bookmarks->count(); ++i) {
        entries << bookmarks->itemText(i);
    }
    EXPECT_EQ(entries, (QStringList{"", "About", "contact", "team"}));
    EXPECT_EQ(ComboFindStringExact(bookmarks, 0, QStringLiteral("TEAM")), 3);
    EXPECT_EQ(ComboFindString(bookmarks, 0, QStringLiteral("co")), 2);
    EXPECT_EQ(ComboFindString(bookmarks, 0, QString()), -1);
}

}  // namespace
