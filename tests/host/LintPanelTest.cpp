// The design window's findings panel: what it lists after each change, and
// that it says what the lint command says.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "core/PagewrightExtension.h"
#include "host/commands/Commands.h"
#include "host/designer/findings/LintPanel.h"
#include "host/gallery/GalleryViews.h"
#include "platform/Archive.h"

namespace {

// Feeds the findings panel and checks its rows, its count line and what it reports back. Most
// tests edit an object, serialize it to the bytes of a project and pass them to Refresh, which
// audits them. Others hand a ready report to Show, to test rows and callbacks without the audit.
// An edit to the object reaches the panel only with the next Refresh, since the panel sees bytes
// and not the object. One test runs the lint command on the same bytes and expects the same lines.
QByteArray Block(CPagewrightExtension& object) {
    QByteArray block;
    CArchive ar(&block, CArchive::store);
    object.Serialize(ar);
    return block;
}

// Each row as the command prints a finding: "SEVERITY: WHERE: MESSAGE".
QStringList Rows(const CLintPanel& panel) {
    // The three columns are joined with the separators of the command's text output, so the result
    // can be compared with its lines directly.
    QStringList rows;
    const QTreeWidget& list = *panel.FindingsList();
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        const QTreeWidgetItem& row = *list.topLevelItem(i);
        rows.append(row.text(CLintPanel::kSeverityColumn) + QStringLiteral(": ") +
                    row.text(CLintPanel::kWhereColumn) + QStringLiteral(": ") +
                    row.text(CLintPanel::kMessageColumn));
    }
    return rows;
}

// Returns a reference into the object, so an assignment through it edits the object itself. All
// indices count from 0 and must exist.
CMenuItem& Link(CPagewrightExtension& object, int b, int g, int l) {
    return object.m_aButtons[b].m_aItems[g].m_aItems[l];
}

TEST(LintPanel, ANewObjectShowsItsThreeContrastWarnings) {
    CPagewrightExtension object;
    CLintPanel panel;
    QStringList summaries;
    // The callback is set before the first Refresh, so the list below shows that one Refresh
    // reports exactly once.
    panel.SetSummaryCallback([&](const QString& summary) { summaries.append(summary); });
    // Before any project is shown the summary is empty, which is different from a count of zero
    // findings.
    EXPECT_TRUE(panel.Summary().isEmpty());
    EXPECT_EQ(panel.FindingsList()->topLevelItemCount(), 0);

    panel.Refresh(Block(object));

    EXPECT_EQ(panel.Summary(), "0 errors, 3 warnings");
    EXPECT_EQ(summaries, QStringList{"0 errors, 3 warnings"});
    // The label, the summary and the callback must agree on the count line.
    EXPECT_EQ(panel.findChild<QLabel*>()->text(), "0 errors, 3 warnings");
    // White on #3E7DBD is 4.31:1, #428BCA on white 3.63:1; the collapsed
    // bar's title shows the main menu's pair again.
    const struct {
        const char* where;
        const char* ratio;
    } expected[] = {{"style: main menu", "4.31:1"},
                    {"style: drop down menu", "3.63:1"},
                    {"style: mobile menu", "4.31:1"}};
    const QTreeWidget& list = *panel.FindingsList();
    // Fatal, because topLevelItem() returns null past the end and the loop dereferences it.
    ASSERT_EQ(list.topLevelItemCount(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const QTreeWidgetItem& row = *list.topLevelItem(i);
        EXPECT_EQ(row.text(CLintPanel::kSeverityColumn), "warning");
        EXPECT_FALSE(row.icon(CLintPanel::kSeverityColumn).isNull());
        EXPECT_EQ(row.text(CLintPanel::kWhereColumn), expected[i].where);
        EXPECT_TRUE(row.text(CLintPanel::kMessageColumn).contains(expected[i].ratio))
            << row.text(CLintPanel::kMessageColumn).toStdString();
    }
}

TEST(LintPanel, AnEmptyLinkIsListedAsAnError) {
    CPagewrightExtension object;
    // Only this link is emptied, so the three contrast warnings stay and one error joins them.
    Link(object, 1, 2, 3).m_strURL.clear();
    CLintPanel panel;
    panel.Refresh(Block(object));

    EXPECT_EQ(panel.Summary(), "1 error, 3 warnings");
    const QTreeWidget& list = *panel.FindingsList();
    QList<const QTreeWidgetItem*> errors;
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        // The error is searched for by its severity, so this test does not depend on the row it is
        // listed in.
        if (list.topLevelItem(i)->text(CLintPanel::kSeverityColumn) == "error") {
            errors.append(list.topLevelItem(i));
        }
    }
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0]->text(CLintPanel::kWhereColumn),
              "button 2 \"SERVICES\" > group \"Group 3\" > link 4 \"Pagewright\"");
    EXPECT_TRUE(errors[0]->text(CLintPanel::kMessageColumn).contains("empty"))
        << errors[0]->text(CLintPanel::kMessageColumn).toStdString();
    // Row 0 is a contrast warning. Different cache keys show that errors and warnings do not share
    // one icon.
    EXPECT_NE(errors[0]->icon(CLintPanel::kSeverityColumn).cacheKey(),
              list.topLevelItem(0)->icon(CLintPanel::kSeverityColumn).cacheKey());
}

TEST(LintPanel, EachRefreshReplacesTheList) {
    CPagewrightExtension object;
    Link(object, 0, 0, 0).m_strURL = QStringLiteral("http://");
    Link(object, 3, 3, 3).m_strURL = QStringLiteral("mailto:");
    CLintPanel panel;
    QStringList summaries;
    panel.SetSummaryCallback([&](const QString& summary) { summaries.append(summary); });
    panel.Refresh(Block(object));
    // Three contrast warnings and the two faulty addresses make five rows.
    ASSERT_EQ(panel.FindingsList()->topLevelItemCount(), 5);
    EXPECT_EQ(panel.Summary(), "2 errors, 3 warnings");
    // The keyboard user is on the last row when the edit fixes both links.
    panel.FindingsList()->setCurrentItem(panel.FindingsList()->topLevelItem(4));

    Link(object, 0, 0, 0).m_strURL = QStringLiteral("https://example.com/");
    Link(object, 3, 3, 3).m_strURL = QStringLiteral("mailto:info@example.com");
    panel.Refresh(Block(object));

    // Both addresses are now complete, so only the style warnings may be left. Rows from the first
    // Refresh would show up here as a wrong size or prefix.
    const QStringList rows = Rows(panel);
    ASSERT_EQ(rows.size(), 3);
    for (const QString& row : rows) {
        EXPECT_TRUE(row.startsWith("warning: style: ")) << row.toStdString();
    }
    EXPECT_EQ(panel.Report().Findings().size(), 3);
    EXPECT_EQ(panel.Summary(), "0 errors, 3 warnings");
    EXPECT_EQ(summaries, (QStringList{"2 errors, 3 warnings", "0 errors, 3 warnings"}));
    // Row 4 no longer exists, so the selection moves to the new last row, 2, and the keyboard user
    // keeps a place in the list.
    EXPECT_EQ(panel.FindingsList()->currentItem(), panel.FindingsList()->topLevelItem(2));

    // Same project again: still three rows, not six.
    panel.Refresh(Block(object));
    EXPECT_EQ(Rows(panel), rows);
}

TEST(LintPanel, ADamagedBlockLeavesTheListAsItWas) {
    CPagewrightExtension object;
    CLintPanel panel;
    panel.Refresh(Block(object));
    const QStringList before = Rows(panel);
    bool called = false;
    // Set after the first Refresh, so `called` can only become true through the damaged block.
    panel.SetSummaryCallback([&](const QString&) { called = true; });
    const QByteArray block = Block(object);
    // A single missing byte at the end must be enough to throw. The rows, the summary and the
    // callback then show that nothing was changed or announced before the block had been read
    // completely.
    EXPECT_THROW(panel.Refresh(block.left(block.size() - 1)), CArchiveException);
    EXPECT_EQ(Rows(panel), before);
    EXPECT_EQ(panel.Summary(), "0 errors, 3 warnings");
    EXPECT_FALSE(called);
}

// The panel and `pagewright lint` over the same project file: the same
// findings in the same order, and the same count line.
TEST(LintPanel, SaysWhatTheCommandSays) {
    CPagewrightExtension object;
    // The edits cover different kinds of finding: two faulty addresses, a text with a line break,
    // a button text used twice and an unknown icon.
    Link(object, 0, 1, 2).m_strURL = QStringLiteral("http://");
    Link(object, 2, 0, 0).m_strURL.clear();
    // The line break must not reach the output as it is. It would split one finding over two
    // lines, and the comparison with the rows would fail.
    object.m_aButtons[1].m_strText = QStringLiteral("TWO\nLINES");
    object.m_aButtons[3].m_strText = QStringLiteral("ABOUT");
    object.m_aButtons[3].m_strIcon = QStringLiteral("no-such-icon");
    const QByteArray block = Block(object);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("project.pwx"));
    {
        // The inner block destroys the file object, which flushes and closes it before the command
        // opens the same path.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(block);
    }
    // RunPagewright is called directly, and the context collects what the command would print in
    // `out` and `err`.
    CCommandContext context;
    context.moduleOverride = QStringLiteral(ARBELON_MODULE_PATH);
    // Errors among the findings: status 1, and nothing on standard error.
    ASSERT_EQ(RunPagewright({QStringLiteral("lint"), path}, context), 1);
    ASSERT_TRUE(context.err.isEmpty()) << context.err.toStdString();
    QStringList lines = QString::fromUtf8(context.out).split(u'\n', Qt::SkipEmptyParts);
    // Three contrast warnings, two addresses, the icon and the count line make seven. The repeated
    // text or the line break may add more, so this is a lower limit.
    ASSERT_GE(lines.size(), 7) << context.out.toStdString();

    CLintPanel panel;
    panel.Refresh(block);
    // takeLast() has to come first: it removes the count line, and only then do the remaining
    // lines match the rows one to one.
    EXPECT_EQ(panel.Summary(), lines.takeLast());
    EXPECT_EQ(Rows(panel), lines);
}

TEST(LintPanel, IsNamedAndWorksByKeyboard) {
    CPagewrightExtension object;
    Link(object, 0, 0, 0).m_strURL.clear();
    CLintPanel panel;
    panel.Refresh(Block(object));
    EXPECT_FALSE(panel.accessibleName().isEmpty());
    EXPECT_FALSE(panel.FindingsList()->accessibleName().isEmpty());
    EXPECT_FALSE(panel.findChild<QLabel*>()->accessibleName().isEmpty());

    // Tabbing into the dock lands on the list.
    QTreeWidget& list = *panel.FindingsList();
    // The panel passes its focus on to the list, so moving to the panel puts the arrow keys to
    // work at once.
    EXPECT_EQ(panel.focusProxy(), &list);
    EXPECT_TRUE(list.focusPolicy() & Qt::TabFocus);
    // The panel is shown first, so that the key events go to a visible list.
    panel.show();
    QTest::keyClick(&list, Qt::Key_Down);
    QTest::keyClick(&list, Qt::Key_Down);
    // End and Home go to fixed rows, so the two checks hold whichever row was current at the
    // start. Down after Home then gives row 1.
    QTest::keyClick(&list, Qt::Key_End);
    EXPECT_EQ(list.currentItem(), list.topLevelItem(list.topLevelItemCount() - 1));
    QTest::keyClick(&list, Qt::Key_Home);
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(list.currentItem(), list.topLevelItem(1));
}

// A new object's warnings and one error, as a picture in the build folder
// to look at.
TEST(LintPanel, RendersTheNewObjectsFindings) {
    CPagewrightExtension object;
    Link(object, 1, 2, 3).m_strURL.clear();
    CLintPanel panel;
    panel.resize(1100, 180);
    panel.Refresh(Block(object));
    const QImage image = GrabWidget(panel);
    // The grabbed image is measured in device pixels. With a ratio of 2, the panel of 1100 x 180
    // gives 2200 x 360.
    ASSERT_EQ(image.size(), QSize(1100, 180) * image.devicePixelRatio());
    EXPECT_TRUE(
        image.save(QDir(QCoreApplication::applicationDirPath()).filePath("lint_panel.png")));
}

// Findings made here, one per kind of place; the audit's own checks are
// not what these tests are about.
CLintReport PlacedReport() {
    // The three findings have a link, a whole page and no place at all. The first place counts
    // from 0, so 1, 2, 3 belongs to button 2, \"Group 3\", link 4 in its text.
    CLintReport report;
    report.Add(ELintSeverity::kError,
               QStringLiteral("button 2 \"SERVICES\" > group \"Group 3\" > link 4 \"Pagewright\""),
               QStringLiteral("The address is empty."), {CLintPlace::EPage::kGeneral, 1, 2, 3},
               QStringLiteral("address"));
    report.Add(ELintSeverity::kWarning, QStringLiteral("style: main menu"),
               QStringLiteral("White on #3E7DBD is 4.31:1."), {CLintPlace::EPage::kStyle},
               QStringLiteral("contrast"));
    // Place and kind are left to their defaults, so the tests also cover a finding that points to
    // no page.
    report.Add(ELintSeverity::kWarning, QStringLiteral("site"),
               QStringLiteral("The site has no home page."));
    return report;
}

TEST(LintPanel, EachRowIsReadAsItsSeverityPlaceAndMessage) {
    CLintPanel panel;
    // Show takes the report as it is, so the rows do not depend on what the audit finds.
    panel.Show(PlacedReport());
    const char* expected[] = {
        "Error, General page, button 2 \"SERVICES\" > group \"Group 3\" > link 4 "
        "\"Pagewright\": The address is empty.",
        "Warning, Style page, style: main menu: White on #3E7DBD is 4.31:1.",
        "Warning, site: The site has no home page.",
    };
    QTreeWidget& list = *panel.FindingsList();
    panel.show();
    QAccessibleInterface* tree = QAccessible::queryAccessibleInterface(&list);
    // The cells are reached through the table interface, so the test stops here if the list does
    // not offer one.
    ASSERT_TRUE(tree && tree->tableInterface());
    ASSERT_EQ(tree->tableInterface()->rowCount(), 3);
    for (int row = 0; row < 3; ++row) {
        // Each cell carries the sentence of its whole row, so a screen reader says the same in
        // whichever column it stands. The finding without a place has no page name in its
        // sentence.
        for (int column = 0; column < CLintPanel::kColumnCount; ++column) {
            SCOPED_TRACE(testing::Message() << row << "," << column);
            QAccessibleInterface* cell = tree->tableInterface()->cellAt(row, column);
            ASSERT_TRUE(cell);
            EXPECT_EQ(cell->text(QAccessible::Name).toStdString(), expected[row]);
        }
    }
    EXPECT_EQ(panel.Summary(), "1 error, 2 warnings");
}

TEST(LintPanel, DoubleClickAndReturnOpenTheFindingOfTheRow) {
    CLintPanel panel;
    QList<CLintFinding> opened;
    panel.SetOpenCallback([&](const CLintFinding& finding) { opened.append(finding); });
    panel.Show(PlacedReport());
    panel.resize(800, 300);
    panel.show();
    QTreeWidget& list = *panel.FindingsList();
    const auto rowCentre = [&](int row) {
        return list.visualItemRect(list.topLevelItem(row)).center();
    };
    // The click positions come from the laid out rows, so the window has to be on screen before
    // the mouse events are sent.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    // The press before the double-click's, as from a mouse.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, rowCentre(1));
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, rowCentre(1));
    list.setCurrentItem(list.topLevelItem(0));
    // Return and the keypad's Enter are separate keys in Qt, and both must open the current row.
    QTest::keyClick(&list, Qt::Key_Return);
    // This finding has no place, yet it is handed on too. What to do with it is left to the
    // receiver of the callback.
    list.setCurrentItem(list.topLevelItem(2));
    QTest::keyClick(&list, Qt::Key_Enter);
    // A single click only selects.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, rowCentre(0));

    const CLintReport report = PlacedReport();
    const QList<CLintFinding>& made = report.Findings();
    // The order is that of the actions: double-click on row 1, Return on row 0, Enter on row 2. A
    // fourth entry would mean that the single click had opened something.
    EXPECT_EQ(opened, (QList<CLintFinding>{made[1], made[0], made[2]}));
}

// Fix is pressable on a row whose finding one colour settles, and hands
// that fix on; on other rows it is off.
TEST(LintPanel, FixHandsOnTheColourOfTheCurrentRow) {
    CPagewrightExtension object;
    object.m_aButtons[0].m_aItems[0].m_aItems[0].m_strURL.clear();  // an error without a fix
    CLintPanel panel;
    QList<CLintColorFix> fixed;
    panel.SetFixCallback([&](const CLintColorFix& fix) { fixed.append(fix); });
    panel.Refresh(Block(object));
    QTreeWidget& list = *panel.FindingsList();
    QPushButton& fix = *panel.FixButton();
    QAccessibleInterface* named = QAccessible::queryAccessibleInterface(&fix);
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->text(QAccessible::Name), "Fix");
    QStringList states;
    // Each row is made current in turn, and the button's state is noted before it is pressed.
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        list.setCurrentItem(list.topLevelItem(i));
        // Findings()[i] has to belong to row i, so this also relies on the list keeping the
        // report's order.
        states.append(panel.Report().Findings()[i].kind + (fix.isEnabled() ? " on" : " off"));
        // click() does nothing on a disabled button, so the address row adds no entry to `fixed`.
        fix.click();
    }
    EXPECT_EQ(states, (QStringList{"contrast on", "contrast on", "contrast on", "address off"}));
    // Rows 0 and 2 give the same field and colour, because the mobile bar uses the main menu's
    // background. Only the name of the colour differs.
    EXPECT_EQ(fixed, (QList<CLintColorFix>{
                         {"m_crBackground", RGB(0x3C, 0x79, 0xB7), "background"},
                         {"m_crHeader", RGB(0x33, 0x7A, 0xB8), "header"},
                         {"m_crBackground", RGB(0x3C, 0x79, 0xB7), "main menu background"}}));
    // Without a current row there is no finding to fix, so the button has to go off again.
    list.setCurrentItem(nullptr);
    EXPECT_FALSE(fix.isEnabled());
}

TEST(LintPanel, AFindingGoesToThePageWhereItIsFixed) {
    // General leads to page 0 with its indices kept, and style to page 1 with them dropped to -1,
    // even when the finding carries some. -1 marks a level that is not named. No page, which is
    // also the default, gives no destination.
    const struct {
        CLintPlace place;
        std::optional<CPropertiesPlace> expected;
    } cases[] = {
        {{CLintPlace::EPage::kGeneral, 1, 2, 3}, CPropertiesPlace{0, 1, 2, 3}},
        {{CLintPlace::EPage::kGeneral, 4, -1, -1}, CPropertiesPlace{0, 4, -1, -1}},
        {{CLintPlace::EPage::kStyle, 1, 2, 3}, CPropertiesPlace{1, -1, -1, -1}},
        {{CLintPlace::EPage::kNone, 1, 2, 3}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.place.page) << " " << c.place.button);
        const std::optional<CPropertiesPlace> place = PropertiesPlaceOf(c.place);
        // Both sides must agree on whether there is a destination before the fields are compared,
        // since reading an empty optional is undefined.
        ASSERT_EQ(place.has_value(), c.expected.has_value());
        if (place) {
            EXPECT_EQ(place->page, c.expected->page);
            EXPECT_EQ(place->button, c.expected->button);
            EXPECT_EQ(place->group, c.expected->group);
            EXPECT_EQ(place->link, c.expected->link);
        }
    }
}

}  // namespace
