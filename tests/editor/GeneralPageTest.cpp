/*
 * Drives the page that lists a menu's buttons through clicks, keys and scripted dialogs, then
 * compares the list box lines with the records in m_aButtons. Each fixture test calls Open before
 * it touches a control, because the helpers reach the controls through the page that Open builds.
 * Add and Edit run their dialog inside the click, so a CModalScript with its steps must be in
 * place before that click. Lines carries the central check, that line i and record i are the same
 * button down to the nested link. The last test needs no page and checks how LayoutIndexOf reads
 * numbers.
 */
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <vector>

#include "editor/ButtonPropertiesDlg.h"
#include "editor/GeneralPage.h"
#include "platform/ListBox.h"
#include "platform/PropertySheet.h"
#include "tests/editor/DialogTestUtil.h"

namespace {

// A button whose layout text tags the record, so a test sees records and
// lines move together.
CMenuItem Button(const QString& text, const QString& layout = QStringLiteral("1")) {
    CMenuItem button;
    button.m_strText = text;
    button.m_strURL = layout;
    // The button's text is repeated here and in the link two levels down, so Button("A") holds
    // "A-target" and "A-link". A move that carried only the text would leave these behind, and
    // Lines would report it.
    button.m_strTarget = text + QStringLiteral("-target");
    CMenuItem link;
    link.m_strText = text + QStringLiteral("-link");
    CMenuItem group;
    group.m_strText = QStringLiteral("G");
    group.m_strURL = QStringLiteral("PARENT");
    group.m_aItems.append(link);
    button.m_aItems.append(group);
    return button;
}

// Keeps one page on one sheet. A test may call Open again for another menu, which destroys the old
// controls, so List() is asked for anew each time instead of being stored.
class GeneralPageTest : public CScratchProfileTest {
protected:
    // The page on a sheet of its own, shown as on opening.
    void Open(const QStringList& texts) {
        // The old sheet goes first, because it was handed a plain pointer to the page that the
        // next line replaces. On the first call there is no sheet and nothing happens.
        m_sheet.reset();
        m_page = std::make_unique<CGeneralPage>();
        // The records are in place before the page joins a sheet and is activated, as the tests
        // expect the list to show them without a further call.
        for (const QString& text : texts) {
            m_page->m_aButtons.append(Button(text));
        }
        m_sheet = std::make_unique<CPropertySheet>(QStringLiteral("Arbelon"));
        m_sheet->AddPage(m_page.get());
        // A failing ASSERT leaves Open only, not the test that called it.
        ASSERT_TRUE(m_sheet->SetActivePage(0));
        m_sheet->show();
        // Delivers what showing the sheet has posted, so a test starts from a settled page.
        QCoreApplication::sendPostedEvents();
    }
    CListBox& List() { return *Item<CListBox>(*m_page, IDC_BUTTON_LIST); }
    // Insists that the button is enabled and then triggers it without mouse events. Where a grey
    // button is part of the case, Press is the one to use.
    void Click(int id) {
        auto* button = Item<QPushButton>(*m_page, id);
        ASSERT_TRUE(button && button->isEnabled());
        button->click();
    }
    // A click as the user makes it: a greyed button takes none.
    void Press(int id) {
        // The enabled state is not asserted, since the cases without a selection press grey
        // buttons and expect no effect.
        auto* button = Item<QPushButton>(*m_page, id);
        ASSERT_TRUE(button);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // Which of Add, Edit, Remove, Move Up and Move Down are enabled.
    std::vector<bool> Enabled() {
        std::vector<bool> enabled;
        for (const int id :
             {IDC_ADD_BUTTON, IDC_EDIT_ITEM, IDC_REMOVE_BUTTON, IDC_MOVE_UP, IDC_MOVE_DOWN}) {
            enabled.push_back(Item(*m_page, id)->isEnabled());
        }
        return enabled;
    }
    // The lines, which must name the records in order, one each.
    QStringList Lines() {
        // For a line "C" the record must hold the text "C", the target "C-target" and a nested
        // link "C-link". This fits only buttons made by Button() and not renamed since; an added
        // or edited one would fail here.
        QStringList lines;
        for (int i = 0; i < List().GetCount(); ++i) {
            lines << List().GetText(i);
        }
        EXPECT_EQ(lines.size(), m_page->m_aButtons.size());
        // Both sizes bound the loop, so a difference in count is reported by the check above and
        // not by an index past the end.
        for (int i = 0; i < m_page->m_aButtons.size() && i < lines.size(); ++i) {
            const CMenuItem& record = m_page->m_aButtons[i];
            EXPECT_EQ(record.m_strText, lines[i]);
            EXPECT_EQ(record.m_strTarget, lines[i] + QStringLiteral("-target"));
            // value(0) gives an empty item where a list is too short, so a lost group shows up as
            // a wrong text.
            EXPECT_EQ(record.m_aItems.value(0).m_aItems.value(0).m_strText,
                      lines[i] + QStringLiteral("-link"));
        }
        return lines;
    }

    // Declared before the sheet, so that on destruction the sheet goes first, while the page it
    // points to still exists.
    std::unique_ptr<CGeneralPage> m_page;
    std::unique_ptr<CPropertySheet> m_sheet;
};

// One row: the menu to open, the line selected beforehand and the buttons pressed in turn, then
// the lines and the selection expected after the last press.
struct MoveCase {
    const char* name;
    QStringList menu;
    int selected;  // -1: none
    std::vector<int> clicks;
    QStringList lines;
    int selectedAfter;
};

TEST_F(GeneralPageTest, MovesAndRemovalsFollowTheSelection) {
    const QStringList abcd{"A", "B", "C", "D"};
    constexpr int kUp = IDC_MOVE_UP;
    constexpr int kDown = IDC_MOVE_DOWN;
    constexpr int kRemove = IDC_REMOVE_BUTTON;
    constexpr int kEdit = IDC_EDIT_ITEM;
    const MoveCase cases[] = {
        {"up on the first line", abcd, 0, {kUp}, abcd, 0},
        {"down on the last line", abcd, 3, {kDown}, abcd, 3},
        {"up without a selection", abcd, -1, {kUp}, abcd, -1},
        {"down without a selection", abcd, -1, {kDown}, abcd, -1},
        {"up from the third line", abcd, 2, {kUp}, {"A", "C", "B", "D"}, 1},
        {"down from the second line", abcd, 1, {kDown}, {"A", "C", "B", "D"}, 2},
        {"down walks to the end", abcd, 0, {kDown, kDown, kDown, kDown}, {"B", "C", "D", "A"}, 3},
        {"up walks to the top", abcd, 3, {kUp, kUp, kUp, kUp}, {"D", "A", "B", "C"}, 0},
        {"remove leaves nothing selected", abcd, 1, {kRemove, kRemove}, {"A", "C", "D"}, -1},
        {"remove the last line", abcd, 3, {kRemove, kUp}, {"A", "B", "C"}, -1},
        {"remove the only line", {"A"}, 0, {kRemove, kRemove}, {}, -1},
        {"empty menu", {}, -1, {kUp, kDown, kRemove, kEdit}, {}, -1},
        {"edit without a selection", abcd, -1, {kEdit}, abcd, -1},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.menu);
        // Set in each row, -1 included, because Open leaves the first line of a filled menu
        // selected.
        List().SetCurSel(c.selected);
        CModalScript script;  // none of these may open a dialog
        for (int id : c.clicks) {
            Press(id);
        }
        ExpectScriptDone(script);
        EXPECT_EQ(Lines(), c.lines);
        EXPECT_EQ(List().GetCurSel(), c.selectedAfter);
    }
}

// Edit, Remove, Move Up and Move Down are grey while no button is selected,
// however the selection went; Add always works.
TEST_F(GeneralPageTest, TheSelectionButtonsAreGreyWithoutASelection) {
    const std::vector<bool> all(5, true);
    const std::vector<bool> addOnly{true, false, false, false, false};
    Open({"A", "B", "C"});
    EXPECT_EQ(Enabled(), all);
    // The buttons must follow a selection cleared by code as well as one changed by the user.
    List().SetCurSel(-1);
    EXPECT_EQ(Enabled(), addOnly);
    // Mouse events of an item view arrive at its viewport, and visualItemRect is given in the
    // viewport's coordinates.
    QTest::mouseClick(List().viewport(), Qt::LeftButton, {},
                      List().visualItemRect(List().item(1)).center());
    EXPECT_EQ(List().GetCurSel(), 1);
    EXPECT_EQ(Enabled(), all);
    // Remove leaves nothing selected; the focus stays on the page's list
    // rather than wandering to the next grey button.
    Activate(*m_sheet);
    // The focus starts on the very button that is about to turn grey, because Qt moves the focus
    // away from a widget that gets disabled.
    Item(*m_page, IDC_REMOVE_BUTTON)->setFocus();
    Click(IDC_REMOVE_BUTTON);
    EXPECT_EQ(Enabled(), addOnly);
    EXPECT_TRUE(List().hasFocus());
    Open({});
    EXPECT_EQ(Enabled(), addOnly);
}

// Delete on the list removes the selected button, as Remove does.
TEST_F(GeneralPageTest, DeleteOnTheListRemovesTheSelectedButton) {
    Open({"A", "B", "C"});
    Activate(*m_sheet);
    List().setFocus();
    List().SetCurSel(1);
    QTest::keyClick(&List(), Qt::Key_Delete);
    EXPECT_EQ(Lines(), QStringList({"A", "C"}));
    // The selection does not pass on to C, so pressing Delete again cannot take a second button by
    // accident.
    EXPECT_EQ(List().GetCurSel(), -1);
    QTest::keyClick(&List(), Qt::Key_Delete);  // nothing selected: nothing goes
    EXPECT_EQ(Lines(), QStringList({"A", "C"}));
}

TEST_F(GeneralPageTest, OpensOnTheFirstLineOrOnNothing) {
    Open({"ABOUT", "SERVICES"});
    EXPECT_EQ(Lines(), QStringList({"ABOUT", "SERVICES"}));
    // No test code has selected anything here; the page itself chose the first line.
    EXPECT_EQ(List().GetCurSel(), 0);
    EXPECT_EQ(List().accessibleName(), QStringLiteral("Buttons"));
    Open({});
    EXPECT_EQ(List().GetCount(), 0);
    EXPECT_EQ(List().GetCurSel(), -1);
}

TEST_F(GeneralPageTest, AddOpensANewButtonAndAppendsItSelected) {
    Open({"A", "B"});
    List().SetCurSel(0);
    CModalScript script;
    script.Then([](QDialog& d) {
        // The cast to a reference throws std::bad_cast if another kind of dialog has opened.
        auto& dialog = dynamic_cast<CButtonPropertiesDlg&>(d);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Button Properties"));
        EXPECT_EQ(Item<QLineEdit>(d, IDC_BUTTON_TEXT)->text(), QStringLiteral("Button"));
        EXPECT_EQ(Item<QComboBox>(d, IDC_MENU_LAYOUT)->currentText(),
                  QStringLiteral("columns only"));
        EXPECT_TRUE(dialog.m_strIcon.isEmpty());
        EXPECT_EQ(dialog.m_bActive, 0);
        EXPECT_TRUE(dialog.m_aItems.isEmpty());
        Item<QLineEdit>(d, IDC_BUTTON_TEXT)->setText(QStringLiteral("NEW"));
        // Pick also emits activated, which setCurrentIndex alone does not. The index 3 comes back
        // below as the text "3" in m_strURL, where a button keeps its layout.
        Pick(Item<QComboBox>(d, IDC_MENU_LAYOUT), 3);
        Item<QPushButton>(d, IDOK)->click();
    });
    // Cancel adds nothing.
    script.Then([](QDialog& d) {
        Item<QLineEdit>(d, IDC_BUTTON_TEXT)->setText(QStringLiteral("DROPPED"));
        Item<QPushButton>(d, IDCANCEL)->click();
    });
    Click(IDC_ADD_BUTTON);
    Click(IDC_ADD_BUTTON);
    ExpectScriptDone(script);
    ASSERT_EQ(m_page->m_aButtons.size(), 3);
    // The record is checked by hand, as Lines() would look for a "NEW-target" and a nested link
    // that a new button does not have.
    const CMenuItem& added = m_page->m_aButtons[2];
    EXPECT_EQ(added.m_strText, QStringLiteral("NEW"));
    EXPECT_EQ(added.m_strURL, QStringLiteral("3"));
    EXPECT_TRUE(added.m_strTarget.isEmpty());
    EXPECT_EQ(List().GetText(2), QStringLiteral("NEW"));
    EXPECT_EQ(List().GetCount(), 3);
    EXPECT_EQ(List().GetCurSel(), 2);
}

struct LayoutCase {
    const char* stored;
    int shown;  // index of "Menu Layout:", -1 none
    const char* storedAfterOk;
};

TEST_F(GeneralPageTest, EditReadsTheLayoutTextAndKeepsTheTarget) {
    // The number is read up to the first character that does not fit: " 3x" gives 3, "0x3" gives
    // 0, and a text without a leading number gives 0. "9" and "-2" are numbers without an entry in
    // the list, so nothing is selected and OK writes "-1".
    const LayoutCase cases[] = {
        {"2", 2, "2"},   {" 3x", 3, "3"},  {"abc", 0, "0"}, {"", 0, "0"},    {"+1", 1, "1"},
        {"9", -1, "-1"}, {"-2", -1, "-1"}, {"\t4", 4, "4"}, {"0x3", 0, "0"},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.stored);
        Open({"A", "B"});
        // Changed after Open, so Edit has to read the record at the click and cannot rely on what
        // the page saw on opening.
        m_page->m_aButtons[1].m_strURL = QString::fromLatin1(c.stored);
        m_page->m_aButtons[1].m_strIcon = QStringLiteral("star");
        m_page->m_aButtons[1].m_bActive = 1;
        List().SetCurSel(1);
        CModalScript script;
        script.Then([&](QDialog& d) {
            auto& dialog = dynamic_cast<CButtonPropertiesDlg&>(d);
            EXPECT_EQ(Item<QLineEdit>(d, IDC_BUTTON_TEXT)->text(), QStringLiteral("B"));
            EXPECT_EQ(Item<QComboBox>(d, IDC_MENU_LAYOUT)->currentIndex(), c.shown);
            EXPECT_EQ(dialog.m_strIcon, QStringLiteral("star"));
            EXPECT_EQ(dialog.m_bActive, 1);
            ASSERT_EQ(dialog.m_aItems.size(), 1);
            EXPECT_EQ(dialog.m_aItems[0].m_aItems.value(0).m_strText, QStringLiteral("B-link"));
            Item<QLineEdit>(d, IDC_BUTTON_TEXT)->setText(QStringLiteral("B2"));
            Item<QPushButton>(d, IDOK)->click();
        });
        Click(IDC_EDIT_ITEM);
        ExpectScriptDone(script);
        const CMenuItem& edited = m_page->m_aButtons[1];
        EXPECT_EQ(edited.m_strText, QStringLiteral("B2"));
        EXPECT_EQ(edited.m_strURL, QString::fromLatin1(c.storedAfterOk));
        // OK leaves the target alone, so the button now called "B2" still has the target of "B".
        EXPECT_EQ(edited.m_strTarget, QStringLiteral("B-target"));
        EXPECT_EQ(List().GetText(1), QStringLiteral("B2"));
        EXPECT_EQ(List().GetCount(), 2);
        // A confirmed edit clears the selection, whereas Add selects its new line and a cancelled
        // edit keeps the old one.
        EXPECT_EQ(List().GetCurSel(), -1);
    }
}

TEST_F(GeneralPageTest, DoubleClickEditsAndCancelChangesNothing) {
    Open({"A", "B", "C"});
    List().SetCurSel(2);
    CModalScript script;
    script.Then([](QDialog& d) {
        EXPECT_EQ(Item<QLineEdit>(d, IDC_BUTTON_TEXT)->text(), QStringLiteral("C"));
        Item<QLineEdit>(d, IDC_BUTTON_TEXT)->setText(QStringLiteral("changed"));
        Item<QPushButton>(d, IDCANCEL)->click();
    });
    const QRect line = List().visualItemRect(List().item(2));
    QTest::mouseClick(List().viewport(), Qt::LeftButton, {}, line.center());
    QTest::mouseDClick(List().viewport(), Qt::LeftButton, {}, line.center());
    // The script's step has to be used up, which proves that the double click did open the dialog.
    ExpectScriptDone(script);
    EXPECT_EQ(Lines(), QStringList({"A", "B", "C"}));
    // Lines() does not look at the layout, so it is compared here.
    EXPECT_EQ(m_page->m_aButtons[2].m_strURL, QStringLiteral("1"));
    EXPECT_EQ(List().GetCurSel(), 2);
}

TEST_F(GeneralPageTest, ButtonsAnswerTheirMnemonics) {
    Open({"A", "B", "C"});
    Activate(*m_sheet);
    List().SetCurSel(0);
    QTest::keyClick(m_page.get(), Qt::Key_D, Qt::AltModifier);
    EXPECT_EQ(Lines(), QStringList({"B", "A", "C"}));
    QTest::keyClick(m_page.get(), Qt::Key_R, Qt::AltModifier);
    EXPECT_EQ(Lines(), QStringList({"B", "C"}));
    for (int id : {IDC_ADD_BUTTON, IDC_EDIT_ITEM, IDC_REMOVE_BUTTON, IDC_MOVE_UP, IDC_MOVE_DOWN}) {
        EXPECT_FALSE(Item(*m_page, id)->accessibleName().isEmpty()) << id;
    }
}

TEST_F(GeneralPageTest, TenThousandButtonsAndLongTextsStayWhole) {
    QStringList texts;
    for (int i = 0; i < 10000; ++i) {
        texts << QStringLiteral("b%1").arg(i);
    }
    texts[5000] = QString(100000, u'x');
    Open(texts);
    EXPECT_EQ(List().GetCount(), 10000);
    List().SetCurSel(9998);
    Click(IDC_MOVE_DOWN);
    Click(IDC_MOVE_DOWN);
    // The long text moves from 5000 to 4999 and b4999 takes its place.
    List().SetCurSel(5000);
    Click(IDC_MOVE_UP);
    const QStringList lines = Lines();
    ASSERT_EQ(lines.size(), 10000);
    EXPECT_EQ(lines[9999], QStringLiteral("b9998"));
    EXPECT_EQ(lines[9998], QStringLiteral("b9999"));
    EXPECT_EQ(lines[4999].size(), 100000);
    EXPECT_EQ(lines[5000], QStringLiteral("b4999"));
    EXPECT_EQ(List().GetCurSel(), 4999);
}

TEST(LayoutIndexOf, ReadsAsTheCLibraryDoes) {
    // White space, one sign and the digits after it are read and the rest is ignored. A blank
    // behind the sign ends the number before it has begun, so "- 1" is 0. Values too large for an
    // int stop at INT_MAX or INT_MIN.
    EXPECT_EQ(LayoutIndexOf(QStringLiteral("  -12ab")), -12);
    EXPECT_EQ(LayoutIndexOf(QStringLiteral("99999999999")), INT_MAX);
    EXPECT_EQ(LayoutIndexOf(QStringLiteral("-99999999999")), INT_MIN);
    EXPECT_EQ(LayoutIndexOf(QStringLiteral("- 1")), 0);
    EXPECT_EQ(LayoutIndexOf(QStringLiteral("\n\v\f\r 7")), 7);
}

}  // namespace
