/*
 * Runs the dialog that asks for a group's name, with one script step acting as the user, and
 * checks what it shows, what DoModal returns and which name is left afterwards. Run fills in the
 * fields before DoModal and keeps the dialog in m_dialog, so a test can read m_strGroupName once
 * it has closed. The step has to close the dialog by a key or by done, or Run would not come back.
 */
#include <QLineEdit>
#include <QTest>
#include <memory>

#include "editor/GroupDlg.h"
#include "tests/editor/DialogTestUtil.h"

namespace {

class GroupDlgTest : public testing::Test {
protected:
    int Run(const QString& name, const QString& title, const CModalScript::Step& step) {
        m_dialog = std::make_unique<CGroupDlg>();
        m_dialog->m_strGroupName = name;
        m_dialog->m_strTitle = title;
        CModalScript script;
        script.Then(step);
        const int result = m_dialog->DoModal();
        EXPECT_TRUE(script.Failures().isEmpty());
        return result;
    }
    std::unique_ptr<CGroupDlg> m_dialog;
};

TEST_F(GroupDlgTest, ShowsTheNameUnderTheTemplatesCaptionOrTheTitle) {
    // With an empty m_strTitle the caption stays "Add Group"; the second run shows that any title
    // given replaces it.
    Run(QStringLiteral("Furniture"), QString(), [](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Add Group"));
        EXPECT_EQ(Item<QLineEdit>(d, IDC_GROUP_NAME)->text(), QStringLiteral("Furniture"));
        EXPECT_EQ(Item(d, IDC_GROUP_NAME)->accessibleName(), QStringLiteral("Name:"));
        d.done(IDCANCEL);
    });
    Run(QString(), QStringLiteral("Edit Group"), [](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Edit Group"));
        d.done(IDCANCEL);
    });
}

TEST_F(GroupDlgTest, OkTakesTheTypedNameUnvalidatedAndCancelKeepsTheOld) {
    EXPECT_EQ(Run(QStringLiteral("Old"), QString(),
                  [](QDialog& d) {
                      auto* name = Item<QLineEdit>(d, IDC_GROUP_NAME);
                      // Emptying the field first makes Return confirm an empty name, which must be
                      // accepted and stored.
                      name->selectAll();
                      QTest::keyClick(name, Qt::Key_Backspace);
                      QTest::keyClick(name, Qt::Key_Return);
                  }),
              IDOK);
    EXPECT_EQ(m_dialog->m_strGroupName, QString());
    EXPECT_EQ(Run(QStringLiteral("Old"), QString(),
                  [](QDialog& d) {
                      QTest::keyClicks(Item(d, IDC_GROUP_NAME), QStringLiteral("New"));
                      QTest::keyClick(Item(d, IDC_GROUP_NAME), Qt::Key_Escape);
                  }),
              IDCANCEL);
    EXPECT_EQ(m_dialog->m_strGroupName, QStringLiteral("Old"));
    // Alt+N reaches the name rather than the button after it.
    EXPECT_EQ(Run(QString(), QString(),
                  [](QDialog& d) {
                      Activate(d);
                      // The key goes to the dialog and not to the field, so the focus can only get
                      // there through the mnemonic. The dialog still being visible shows that no
                      // closing button was triggered.
                      QTest::keyClick(&d, Qt::Key_N, Qt::AltModifier);
                      EXPECT_TRUE(d.isVisible());
                      EXPECT_EQ(d.focusWidget(), Item(d, IDC_GROUP_NAME));
                      d.done(IDCANCEL);
                  }),
              IDCANCEL);
}

}  // namespace
