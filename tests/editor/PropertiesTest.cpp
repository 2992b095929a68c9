// The property editor as the host opens it: Properties on an extension
// object, the sheet and its pages driven through the modal-run seam.

#include <QColorDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLibrary>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <functional>

#include "controls/ColorPaletteLayout.h"
#include "controls/ColorPicker.h"
#include "core/PagewrightExtension.h"
#include "editor/ArbelonSheet.h"
#include "editor/HelpFile.h"
#include "platform/Archive.h"
#include "platform/ListBox.h"
#include "platform/TreeCtrl.h"
#include "tests/controls/ColorPickerTestSupport.h"
#include "tests/editor/DialogTestUtil.h"

namespace {

// The object in its stored form, which lets a test compare the saved settings in one step instead
// of field by field.
QByteArray StoredBlock(CPagewrightExtension& object) {
    QByteArray bytes;
    CArchive ar(&bytes, CArchive::store);
    object.Serialize(ar);
    return bytes;
}

// Casting to a reference throws when the dialog is something else, so a step that meets the wrong
// dialog does not run on with a bad pointer.
CPropertySheet& Sheet(QDialog& d) {
    return dynamic_cast<CPropertySheet&>(d);
}
// Pages are found by position: General is 0 and Style is 1, the order the first test checks on the
// tabs.
CGeneralPage& General(QDialog& d) {
    return dynamic_cast<CGeneralPage&>(*Sheet(d).GetPage(0));
}
CStylePage& Style(QDialog& d) {
    return dynamic_cast<CStylePage&>(*Sheet(d).GetPage(1));
}
void Click(QWidget& parent, int id) {
    auto* button = Item<QPushButton>(parent, id);
    // A failed assertion returns only from this helper; the step that called it goes on. A
    // disabled button counts as a failure, as a user could not press it either.
    ASSERT_TRUE(button && button->isEnabled()) << id;
    button->click();
}

// The user opens a colour picker and goes to "More colours"; the system
// colour dialog it opens is answered by ColourDialog's step.
void PickColour(CStylePage& page, int id) {
    auto* picker = Item<CColorPicker>(page, id);
    ASSERT_TRUE(picker);
    picker->click();
    // The popup exists only once the picker has been clicked, so it is fetched afterwards.
    CColorPalettePopup* popup = picker->GetPopup();
    ASSERT_TRUE(popup);
    // Walks by key until "More colours" is the hot entry. The limit of 300 ends the walk if that
    // entry never comes up, and the assertion after the loop then reports it.
    for (int i = 0; i < 300 && popup->GetHotEntry() != kPaletteMoreColors; ++i) {
        SendKey(popup, Qt::Key_Right);
    }
    ASSERT_EQ(popup->GetHotEntry(), kPaletteMoreColors);
    SendKey(popup, Qt::Key_Return);
    FlushPopups();
}

// Splits the colour into its parts because a COLORREF keeps red in the lowest byte: RGB(0x12,
// 0x34, 0x56) is the number 0x563412, while QColor takes red first.
CModalScript::Step ColourDialog(COLORREF colour) {
    return [colour](QDialog& d) {
        auto* colors = qobject_cast<QColorDialog*>(&d);
        ASSERT_TRUE(colors);
        colors->setCurrentColor(
            QColor(int(GetRValue(colour)), int(GetGValue(colour)), int(GetBValue(colour))));
        d.done(IDOK);
    };
}

class PropertiesTest : public CScratchProfileTest {
protected:
    void SetUp() override {
        CScratchProfileTest::SetUp();
        // The sheet has to be registered before a test calls Properties, which is how the object
        // in core reaches the editor.
        RegisterPropertiesSheet();
    }

    // Runs Properties with `steps` for the sheet and the dialogs it opens.
    void Run(const QList<CModalScript::Step>& steps, QWidget* owner = nullptr) {
        // All answers are queued before Properties is called, because that call runs the sheet
        // modally and returns only when it has ended.
        CModalScript script;
        for (const CModalScript::Step& step : steps) {
            script.Then(step);
        }
        m_object.Properties(owner);
        ExpectScriptDone(script);
    }

    // A new object for each test. It starts with the default menu of four buttons, which the tests
    // below change and count.
    CPagewrightExtension m_object;
};

TEST_F(PropertiesTest, SheetHasTheTwoPagesAndNoApply) {
    QWidget owner;
    Run({[&](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Arbelon - Sizes for: All widths"));
            EXPECT_EQ(d.parentWidget(), &owner);
            auto* tabs = d.findChild<QTabWidget*>();
            ASSERT_TRUE(tabs);
            ASSERT_EQ(tabs->count(), 2);
            EXPECT_EQ(tabs->tabText(0), QStringLiteral("General"));
            EXPECT_EQ(tabs->tabText(1), QStringLiteral("Style"));
            EXPECT_EQ(Sheet(d).GetActiveIndex(), 0);
            QStringList buttons;
            // Only direct children, so that the buttons inside the two pages stay out of the list
            // and just the sheet's own row is compared.
            for (QPushButton* button : d.findChildren<QPushButton*>(Qt::FindDirectChildrenOnly)) {
                buttons << button->text();
            }
            EXPECT_EQ(buttons, QStringList({"OK", "Cancel", "Help"}));
            // The page works on the object's own site structure and not on a copy of it.
            EXPECT_EQ(General(d).m_pSiteStructure, &m_object.m_siteStructure);
            Click(d, IDCANCEL);
        }},
        &owner);
}

// How a sheet can end without OK.
const std::pair<const char*, std::function<void(QDialog&)>> kEndings[] = {
    {"Cancel", [](QDialog& d) { Click(d, IDCANCEL); }},
    {"Escape", [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
    {"close box", [](QDialog& d) { d.reject(); }},
};

TEST_F(PropertiesTest, EndingWithoutOkLeavesTheStoredBlockByteForByte) {
    // Makes 768 the current breakpoint, so that OK would file sizes under it; the last check of
    // the loop shows that the other endings do not.
    m_object.LoadBreakpointData(768, 0);
    m_object.m_aButtons[1].m_strTarget = QStringLiteral("_blank");
    const QByteArray before = StoredBlock(m_object);
    // One object and one snapshot serve all the endings: each round must leave the object as it
    // found it, or the next comparison fails too.
    for (const auto& ending : kEndings) {
        // A plain reference: lambdas may not capture a structured binding in
        // every compiler this code builds with.
        const auto& end = ending.second;
        SCOPED_TRACE(ending.first);
        // Answers Button Properties. It is queued twice, for the button being added and for the
        // first button being edited.
        const auto edit = [](QDialog& d) {
            auto& text = *Item<QLineEdit>(d, IDC_BUTTON_TEXT);
            text.setText(text.text() + QStringLiteral(" edited"));
            Click(d, IDOK);
        };
        // The sheet's step is still running while the dialogs it opens are answered, so the steps
        // queued behind it must stand in the order of the clicks: the two edits, then the header
        // colour, then the background colour.
        Run({[&](QDialog& d) {
                 CGeneralPage& page = General(d);
                 auto& list = *Item<CListBox>(page, IDC_BUTTON_LIST);
                 // One button is added here and one removed further down, so the page ends with
                 // the four it began with although their texts and order have changed.
                 Click(page, IDC_ADD_BUTTON);
                 list.SetCurSel(0);
                 Click(page, IDC_EDIT_ITEM);
                 list.SetCurSel(1);
                 Click(page, IDC_MOVE_DOWN);
                 Click(page, IDC_MOVE_DOWN);
                 list.SetCurSel(2);
                 Click(page, IDC_REMOVE_BUTTON);
                 ASSERT_TRUE(Sheet(d).SetActivePage(1));
                 CStylePage& style = Style(d);
                 PickText(Item<QComboBox>(style, IDC_FONT_SIZE), QStringLiteral("14"));
                 PickText(Item<QComboBox>(style, IDC_HEADER_SIZE), QStringLiteral("96"));
                 Pick(Item<QComboBox>(style, IDC_FONT_NAME), 0);
                 Pick(Item<QComboBox>(style, IDC_APPEARANCE), 5);
                 Item<QLineEdit>(style, IDC_PADDING_LEFT)->setText(QStringLiteral("50"));
                 Item<QLineEdit>(style, IDC_MOBILE_TITLE)->setText(QStringLiteral("Navigation"));
                 PickColour(style, IDC_HEADER_COLOR);
                 PickColour(style, IDC_BACKGROUND_COLOR);
                 // The Style page is left before its members are read, since a property page takes
                 // over the values of its controls when it stops being the active one.
                 ASSERT_TRUE(Sheet(d).SetActivePage(0));
                 EXPECT_EQ(style.m_nFontSize, 14);
                 EXPECT_EQ(style.m_nHeaderSize, 96);
                 EXPECT_EQ(style.m_nPaddingLeft, 50);
                 EXPECT_EQ(style.m_nAppearance, 5);
                 EXPECT_EQ(style.m_crHeader, RGB(0x12, 0x34, 0x56));
                 EXPECT_EQ(style.m_crBackground, RGB(1, 2, 3));
                 EXPECT_EQ(page.m_aButtons.size(), 4);
                 // Ends the sheet only after the checks have shown that the pages really held the
                 // edits. Otherwise an unchanged object would prove nothing.
                 end(d);
             },
             edit, edit, ColourDialog(RGB(0x12, 0x34, 0x56)), ColourDialog(RGB(1, 2, 3))});
        EXPECT_EQ(StoredBlock(m_object), before);
        // The block was compared above; this makes sure that no sizes were filed for the current
        // breakpoint either.
        EXPECT_FALSE(m_object.m_mapBreakpointData.contains(QStringLiteral("768")));
    }
}

TEST_F(PropertiesTest, OkWritesBackAndFilesTheSizesUnderTheCurrentBreakpoint) {
    m_object.LoadBreakpointData(768, 0);
    // The font size measured with and the border width are not shown in the sheet, so odd values
    // here reveal whether OK resets what it does not edit.
    m_object.m_nMeasureFontSize = 23;
    m_object.m_nBorderWidth = 3;
    // Marks the first button, so that it can be recognised after the move.
    m_object.m_aButtons[0].m_strTarget = QStringLiteral("_top");
    Run({[](QDialog& d) {
        // Nothing is selected by hand: the sheet opens with the first button current, so this
        // swaps ABOUT and SERVICES.
        Click(General(d), IDC_MOVE_DOWN);
        ASSERT_TRUE(Sheet(d).SetActivePage(1));
        PickText(Item<QComboBox>(Style(d), IDC_FONT_SIZE), QStringLiteral("14"));
        Item<QLineEdit>(Style(d), IDC_PADDING_TOP)->setText(QStringLiteral("-7"));
        Click(d, IDOK);
    }});
    ASSERT_EQ(m_object.m_aButtons.size(), 4);
    EXPECT_EQ(m_object.m_aButtons[0].m_strText, QStringLiteral("SERVICES"));
    EXPECT_EQ(m_object.m_aButtons[1].m_strText, QStringLiteral("ABOUT"));
    // The target and the four groups travel with the button, so the move carries the whole record
    // and not just its text.
    EXPECT_EQ(m_object.m_aButtons[1].m_strTarget, QStringLiteral("_top"));
    EXPECT_EQ(m_object.m_aButtons[1].m_aItems.size(), 4);
    EXPECT_EQ(m_object.m_nFontSize, 14);
    // A negative padding is kept as typed and not raised to zero.
    EXPECT_EQ(m_object.m_nPaddingTop, -7);
    // The first number is the font size chosen in the sheet. The entry for -1, all widths, keeps
    // its 10, so the edit touched only the breakpoint that was current.
    EXPECT_EQ(m_object.m_mapBreakpointData.value(QStringLiteral("768")), QStringLiteral("14|12"));
    EXPECT_EQ(m_object.m_mapBreakpointData.value(QStringLiteral("-1")), QStringLiteral("10|12"));
    EXPECT_EQ(m_object.m_mapBreakpointData.size(), 2);
    // Settings the editor does not show stay as they were.
    EXPECT_EQ(m_object.m_nMeasureFontSize, 23);
    EXPECT_EQ(m_object.m_nBorderWidth, 3);
    // The link enumeration follows the new order.
    EXPECT_EQ(m_object.GetURL(0), QStringLiteral("1"));
}

TEST_F(PropertiesTest, OkWithoutChangesKeepsEveryValueEvenOddOnes) {
    // Values the sheet's lists may not offer. A page that wrote back whatever its controls could
    // show would replace them, so an untouched control must leave its setting alone.
    m_object.m_strFontName = QStringLiteral("No Such Font Anywhere");
    m_object.m_nFontSize = 17;
    m_object.m_nHeaderSize = 1000;
    m_object.m_nAppearance = 9;
    // A colour uses the low three bytes only. The top byte set here and in the border colour would
    // be lost if an untouched colour were rebuilt from red, green and blue.
    m_object.m_crText = 0x12345678;
    m_object.m_crBorder = 0xFF000000;
    // Other buttons have a number as their address, so this text would not survive a conversion to
    // a number and back.
    m_object.m_aButtons[2].m_strURL = QStringLiteral("two");
    m_object.m_aButtons[3].m_strIcon = QStringLiteral("no-such-icon");
    m_object.m_aButtons[3].m_bActive = 1;
    // OK files the current sizes under the current breakpoint. Filing 17 and 1000 beforehand keeps
    // that entry from showing up as a difference in the comparison.
    m_object.StoreBreakpointData();
    const QByteArray before = StoredBlock(m_object);
    Run({[](QDialog& d) { Click(d, IDOK); }});
    EXPECT_EQ(StoredBlock(m_object), before);
}

TEST_F(PropertiesTest, TenThousandButtonsAndLongTextsComeBackWhole) {
    // A copy and not a reference, because the array it comes from is cleared next.
    const CMenuItem button = m_object.m_aButtons[0];
    m_object.m_aButtons.clear();
    for (int i = 0; i < 10000; ++i) {
        m_object.m_aButtons.append(button);
        m_object.m_aButtons.back().m_strText = QStringLiteral("B%1").arg(i);
        // The addresses run through 0 to 4 again and again, so many buttons share one and only the
        // texts tell them apart.
        m_object.m_aButtons.back().m_strURL = QString::number(i % 5);
    }
    CMenuItem& last = m_object.m_aButtons.back();
    last.m_strText = QString(100000, u'w');
    // Puts the long address at the deepest level, in the first link of the last button's first
    // group.
    last.m_aItems[0].m_aItems[0].m_strURL =
        QStringLiteral("https://example.com/") + QString(100000, u'p');
    m_object.m_strMobileTitle = QString(100000, u't');
    const QByteArray before = StoredBlock(m_object);
    Run({[](QDialog& d) {
        auto& list = *Item<CListBox>(General(d), IDC_BUTTON_LIST);
        EXPECT_EQ(list.GetCount(), 10000);
        // The last button but one still has its numbered text, the last one the long text given
        // above; together they show that the list keeps the order and cuts nothing off.
        EXPECT_EQ(list.GetText(9998), QStringLiteral("B9998"));
        EXPECT_EQ(list.GetText(9999).size(), 100000);
        Click(d, IDOK);
    }});
    EXPECT_EQ(StoredBlock(m_object), before);
}

// The sizes the Style page shows are those of the breakpoint the host
// loaded last; the caption says which, in the words of the host's selector.
TEST_F(PropertiesTest, TheCaptionNamesTheBreakpointWhoseSizesAreEdited) {
    // The last case goes back to -1 after two widths, so the caption must follow each load and not
    // keep an earlier width.
    const std::pair<int, const char*> cases[] = {
        {768, "Arbelon - Sizes for: \u2264 768 px"},
        {480, "Arbelon - Sizes for: \u2264 480 px"},
        {-1, "Arbelon - Sizes for: All widths"},
    };
    for (const auto& [breakpoint, caption] : cases) {
        m_object.LoadBreakpointData(breakpoint, 0);
        QString title;
        Run({[&](QDialog& d) {
            // Only noted here and compared once the sheet has closed, inside the loop that knows
            // the caption wanted.
            title = d.windowTitle();
            Click(d, IDCANCEL);
        }});
        EXPECT_EQ(title, QString::fromUtf8(caption));
    }
}

// Opened at a place, the dialogs stack up over the sheet; the script's
// steps answer them top first, as the user does.
class PropertiesAtTest : public PropertiesTest {
protected:
    // Does what Run does, but opens at a place and passes on the result, which is true only when
    // the sheet itself ended with OK.
    bool RunAt(const CSheetPlace& place, const QList<CModalScript::Step>& steps) {
        CModalScript script;
        for (const CModalScript::Step& step : steps) {
            script.Then(step);
        }
        const bool ok = CArbelonSheet::RunAt(m_object, nullptr, place);
        ExpectScriptDone(script);
        return ok;
    }
    // The Button Properties step: the node selected is `label`.
    static CModalScript::Step ButtonProperties(const char* label, int end = IDOK) {
        return [label, end](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Button Properties"));
            auto* tree = Item<CTreeCtrl>(d, IDC_ITEM_TREE);
            ASSERT_TRUE(tree);
            // Exactly one node may be selected, since the next check looks at the first one only.
            ASSERT_EQ(tree->selectedItems().size(), 1);
            EXPECT_EQ(tree->selectedItems()[0]->text(0), QString::fromUtf8(label));
            // The focus belongs on the tree, so that the keyboard acts on the selected node at
            // once.
            EXPECT_EQ(d.focusWidget(), tree);
            Click(d, end);
        };
    }
    // Positions of button, group and link, counted from 0 as in CSheetPlace. They must exist, as
    // nothing checks them here.
    CMenuItem& Link(int b, int g, int l) { return m_object.m_aButtons[b].m_aItems[g].m_aItems[l]; }
};

TEST_F(PropertiesAtTest, ALinkOpensTheSheetButtonPropertiesAndTheLinkDialog) {
    Link(1, 2, 3).m_strText = QStringLiteral("Old");
    const QByteArray before = StoredBlock(m_object);
    // The same edit twice, with only the sheet's own ending changed: the inner dialogs end with OK
    // both times.
    for (const int end : {IDOK, IDCANCEL}) {
        SCOPED_TRACE(end);
        // The place reads General page, button 1, group 2, link 3. The link dialog lies on top and
        // is answered first, then Button Properties, whose tree already shows the new text, and
        // the sheet last.
        const bool ok =
            RunAt({0, 1, 2, 3},
                  {[](QDialog& link) {
                       EXPECT_EQ(link.windowTitle(), QStringLiteral("Edit Menu Item"));
                       auto* text = Item<QLineEdit>(link, IDC_LINK_TEXT);
                       ASSERT_TRUE(text);
                       EXPECT_EQ(text->text(), QStringLiteral("Old"));
                       text->setText(QStringLiteral("New"));
                       Click(link, IDOK);
                   },
                   ButtonProperties("New"),
                   [end](QDialog& sheet) {
                       EXPECT_EQ(Sheet(sheet).GetActiveIndex(), 0);
                       // After Button Properties ended with OK no button is selected in the list;
                       // the next test shows that Cancel leaves the button selected.
                       EXPECT_EQ(General(sheet).m_listButtons->GetCurSel(), -1);
                       // The page's copy has the new text at this point, whichever way the sheet
                       // is about to end.
                       EXPECT_EQ(General(sheet).m_aButtons[1].m_aItems[2].m_aItems[3].m_strText,
                                 QStringLiteral("New"));
                       Click(sheet, end);
                   }});
        EXPECT_EQ(ok, end == IDOK);
        // OK in the inner dialogs changes the page's copy alone. The object takes it over only
        // when the sheet ends with OK.
        EXPECT_EQ(Link(1, 2, 3).m_strText, end == IDOK ? QStringLiteral("New") : "Old");
        // Nothing else changed either way.
        Link(1, 2, 3).m_strText = QStringLiteral("Old");
        EXPECT_EQ(StoredBlock(m_object), before);
    }
}

TEST_F(PropertiesAtTest, AGroupIsSelectedWithoutADialogAndTheStylePageOpensAlone) {
    const QByteArray before = StoredBlock(m_object);
    // A link of -1 means the group itself, so no link dialog comes up and Button Properties is the
    // first to answer. The place counts from 0 and the labels from 1, hence "Group 3" for group 2.
    EXPECT_FALSE(RunAt({0, 1, 2, -1}, {ButtonProperties("Group 3", IDCANCEL), [](QDialog& sheet) {
                                           EXPECT_EQ(General(sheet).m_listButtons->GetCurSel(), 1);
                                           Click(sheet, IDCANCEL);
                                       }}));
    // A link past the group's end still shows its group.
    EXPECT_FALSE(RunAt({0, 1, 2, 99}, {ButtonProperties("Group 3", IDCANCEL),
                                       [](QDialog& sheet) { Click(sheet, IDCANCEL); }}));
    // Only the page is given here. A single step is queued, as no dialog may open over the sheet.
    EXPECT_FALSE(RunAt({1}, {[](QDialog& sheet) {
                           EXPECT_EQ(Sheet(sheet).GetActiveIndex(), 1);
                           Click(sheet, IDCANCEL);
                       }}));
    // No button there: the sheet alone, on General.
    EXPECT_FALSE(RunAt({0, 99, 0, 0}, {[](QDialog& sheet) {
                           EXPECT_EQ(Sheet(sheet).GetActiveIndex(), 0);
                           Click(sheet, IDCANCEL);
                       }}));
    // One comparison covers all the runs above, since each of them ended with Cancel.
    EXPECT_EQ(StoredBlock(m_object), before);
}

TEST_F(PropertiesTest, HelpOnEitherPageOpensTheGuideOfTheCodesOwnFile) {
    CModalScript script;
    script.Then([](QDialog& d) {
        Click(d, IDHELP);
        // Opening the guide must not end the sheet, which is then closed by a click of its own.
        EXPECT_TRUE(d.isVisible());
        Click(d, IDCANCEL);
    });
    m_object.Properties(nullptr);
    ExpectScriptDone(script);
    // Linked into this program, the code's own file is the program, whose
    // name has none of the module endings.
    ASSERT_EQ(script.OpenedWithShell().size(), 1);
    EXPECT_EQ(
        script.OpenedWithShell()[0],
        QUrl::fromLocalFile(QFileInfo(QCoreApplication::applicationFilePath()).absoluteFilePath()));
}

// Help says so when no program could be started for the guide, or when the
// desktop's opener finds none afterwards; the sheet stays open either way.
TEST_F(PropertiesTest, HelpWithoutAProgramForTheGuideSaysSo) {
    for (const auto outcome :
         {CModalScript::EShell::kCannotStart, CModalScript::EShell::kFailsLater}) {
        SCOPED_TRACE(int(outcome));
        CModalScript script;
        QString message;
        // Starts as false, so the test also fails if the sheet's step never gets as far as reading
        // it.
        bool openAfter = false;
        script.ShellOpens(outcome)
            .Then([&](QDialog& d) {
                Click(d, IDHELP);
                // Lets a failure that is reported only after the start arrive while the sheet is
                // still open; without it the sheet would be cancelled first.
                QCoreApplication::processEvents();
                openAfter = d.isVisible();
                Click(d, IDCANCEL);
            })
            .Then([&](QDialog& box) {
                // If the dialog is no message box the text stays empty and the check below fails.
                // It is closed in either case, so the modal run does not hang.
                if (auto* mb = qobject_cast<QMessageBox*>(&box)) {
                    message = mb->text();
                }
                box.done(IDOK);
            });
        m_object.Properties(nullptr);
        ExpectScriptDone(script);
        EXPECT_TRUE(openAfter);
        EXPECT_TRUE(message.startsWith(QStringLiteral("No program could open the user guide ")))
            << message.toStdString();
    }
}

TEST(HelpFile, ModuleEndingsBecomePdfInOrderWholePathCaseSensitive) {
    // Each ending is replaced wherever it occurs, in folder names too, and the longer ".pgx64"
    // goes before ".pgx": "my.pgx64x" becomes "my.pdfx" and not "my.pdf64x". ".upgx64" is no
    // ending of its own, so only its ".upgx" is replaced and "64" stays. A path without a known
    // ending, or with one in capitals, comes back unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"/opt/bin/Arbelon.upgx", "/opt/bin/Arbelon.pdf"},
        {"/opt/bin/Arbelon.pgx", "/opt/bin/Arbelon.pdf"},
        {"/opt/bin/Arbelon.pgx64", "/opt/bin/Arbelon.pdf"},
        {"/opt/my.pgx/Arbelon.upgx", "/opt/my.pdf/Arbelon.pdf"},
        {"/opt/my.pgx64x/Arbelon.pgx", "/opt/my.pdfx/Arbelon.pdf"},
        {"/opt/d.upgx64/Arbelon.upgx", "/opt/d.pdf64/Arbelon.pdf"},
        {"/opt/bin/Arbelon.UPGX", "/opt/bin/Arbelon.UPGX"},
        {"/opt/bin/Arbelon.dll", "/opt/bin/Arbelon.dll"},
    };
    for (const auto& [module, guide] : cases) {
        EXPECT_EQ(HelpFileForModule(QString::fromLatin1(module)), QString::fromLatin1(guide))
            << module;
    }
}

TEST(HelpFile, TheLoadedModuleFindsItsOwnFileAndTheBuiltGuideBesideIt) {
    QLibrary module(QStringLiteral(ARBELON_MODULE_PATH));
    ASSERT_TRUE(module.load()) << module.errorString().toStdString();
    // Any address inside the module will do for finding its file; an exported function is one that
    // can be looked up from here.
    const void* inside = reinterpret_cast<const void*>(module.resolve("CreateExtensionObject"));
    ASSERT_TRUE(inside);
    const QFileInfo file(QStringLiteral(ARBELON_MODULE_PATH));
    const QString found = ModuleFileOf(inside);
    EXPECT_EQ(found, file.absoluteFilePath());
    // The same code is also linked into this program, so the address must decide which file is
    // found and not the running process.
    EXPECT_NE(found, QCoreApplication::applicationFilePath());
    const QString guide = HelpFileForModule(found);
    EXPECT_EQ(guide, file.absolutePath() + QStringLiteral("/Arbelon.pdf"));
    // The guide must have been built into the module's folder before this test runs.
    EXPECT_TRUE(QFileInfo(guide).isFile()) << guide.toStdString();
}

}  // namespace
