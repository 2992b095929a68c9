// The design window driven as a designer drives it, offscreen: every dialog
// and question runs through the modal seam.

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QSettings>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <csignal>

#include "core/PagewrightExtension.h"
#include "editor/ArbelonSheet.h"
#include "editor/GeneralPage.h"
#include "host/ProjectFiles.h"
#include "host/designer/findings/LintPanel.h"
#include "host/designer/recovery/RecoveryCopy.h"
#include "host/designer/view/DesignView.h"
#include "host/designer/window/DesignWindow.h"
#include "host/designer/window/PublishMessages.h"
#include "host/designer/window/PublishSiteDialog.h"
#include "host/designer/window/RecentFiles.h"
#include "host/gallery/LinkedModule.h"
#include "host/loader/ModuleLoader.h"
#include "platform/MessageBox.h"
#include "platform/TemplateControls.h"
#include "tests/FileSizeLimit.h"
#include "tests/ModuleDialogAnswers.h"
#include "tests/editor/DialogTestUtil.h"
#include "tests/host/DesignerFixtures.h"
#include "tests/robustness/HostRunner.h"

namespace {

// Control id of the scripted dialog's title field. The dialog assigns it and SetTitle() looks the
// field up by it, so both have to use this constant.
constexpr int kIdcTitle = 1001;

// An object whose property editor is a small dialog of the test's own: a
// title field. It runs through the seam as the real editor does.
class CScriptedObject : public CPagewrightExtension {
public:
    // Plays the part of the module's editor. It counts the call and notes the owner before the
    // dialog runs, so a cancelled dialog is counted too. Only OK copies the title back, and
    // StoreBreakpointData() then files the current sizes under the breakpoint being edited, which
    // the breakpoint tests rely on.
    void Properties(HWND parent) override {
        ++calls;
        owner = parent;
        QDialog dialog(static_cast<QWidget*>(parent));
        dialog.setWindowTitle(QStringLiteral("Properties"));
        auto* title = new QLineEdit(m_strMobileTitle, &dialog);
        SetDlgCtrlID(title, kIdcTitle);
        // Running the dialog through ModalRunner lets a step of the script fill it in and end it,
        // where exec() would wait for a user.
        if (ModalRunner::Run(dialog) == IDOK) {
            m_strMobileTitle = title->text();
            StoreBreakpointData();
        }
    }
    // Tests read these after a run to tell that the editor was opened, how often, and which window
    // owned it.
    int calls = 0;
    HWND owner = nullptr;
};

// Objects with the scripted editor, described as the module describes itself.
CLinkedModule ScriptedObjects() {
    // Makes scripted objects but takes the path and the description from the built module, so
    // About, Help and the published names are tested with the module's real data.
    CLinkedModule objects;
    objects.make = [] { return std::make_shared<CScriptedObject>(); };
    objects.modulePath = QStringLiteral(ARBELON_MODULE_PATH);
    objects.description = CModule::Open(objects.modulePath).Description();
    return objects;
}

// Objects whose Properties at a place runs the real sheet.
CLinkedModule EditorObjects() {
    // Leaves `make` at its default, since the tests that use this factory edit plain
    // CPagewrightExtension objects. The flag opensPropertiesAt is what lets a finding be opened at
    // its place; ScriptedObjects() leaves it alone.
    CLinkedModule objects;
    objects.opensPropertiesAt = true;
    objects.modulePath = QStringLiteral(ARBELON_MODULE_PATH);
    return objects;
}

// What a stored block holds, read back by an object of its own.
std::unique_ptr<CPagewrightExtension> Read(const QByteArray& block) {
    // Loads into a fresh object, so a test compares what the bytes say with what it expects and
    // not with the state of the document that wrote them.
    auto object = std::make_unique<CPagewrightExtension>();
    LoadBlock(*object, block, QStringLiteral("block"));
    return object;
}

// Steps of the script.
CModalScript::Step SetTitle(const QString& text, int end = IDOK) {
    // The text and the result are captured by value because the step runs later, when the dialog
    // is up. With IDCANCEL the field is filled in all the same, which shows that a cancelled text
    // is dropped.
    return [text, end](QDialog& d) {
        auto* edit = dynamic_cast<QLineEdit*>(FindDlgItem(&d, kIdcTitle));
        ASSERT_NE(edit, nullptr) << d.windowTitle().toStdString();
        edit->setText(text);
        d.done(end);
    };
}
CModalScript::Step ChooseFile(const QString& path) {
    // Answers a file or folder dialog with a path. The cast fails the test, with the dialog's
    // title, when something other than a file dialog came up at this step of the script.
    return [path](QDialog& d) {
        auto* dialog = dynamic_cast<QFileDialog*>(&d);
        ASSERT_NE(dialog, nullptr) << d.windowTitle().toStdString();
        dialog->selectFile(path);
        d.done(QDialog::Accepted);
    };
}
CModalScript::Step Answer(int id, QString* text = nullptr) {
    // Ends a message box with the given button id. When `text` is given it receives the message,
    // so the variable must live until the script has run.
    return [id, text](QDialog& d) {
        auto* box = dynamic_cast<QMessageBox*>(&d);
        ASSERT_NE(box, nullptr) << d.windowTitle().toStdString();
        if (text != nullptr) {
            *text = box->text();
        }
        d.done(id);
    };
}

// Gives each test a scratch profile, an empty folder for its files, a document and a window on it.
// The window works on the document and the document on m_factory, so they are made in that order
// and taken down in reverse.
class DesignWindowTest : public CScratchProfileTest {
protected:
    void SetUp() override {
        CScratchProfileTest::SetUp();
        ASSERT_TRUE(m_files.isValid());
        m_document = std::make_unique<CDesignDocument>(m_factory);
        m_window = std::make_unique<CDesignWindow>(
            *m_document, CBreakpointChoices::Parse(QStringLiteral("768,480")));
        m_window->show();
    }
    void TearDown() override {
        // The window refers to the document, so it goes first. Both go before the base class takes
        // its profile down.
        m_window.reset();
        m_document.reset();
        CScratchProfileTest::TearDown();
    }

    QString File(const QString& name) const { return m_files.filePath(name); }
    // The cast holds because m_factory makes CScriptedObject and nothing else. The object is
    // fetched from the document on each call and not kept.
    CScriptedObject& Object() const { return static_cast<CScriptedObject&>(m_document->Object()); }
    QString Title() const { return m_window->windowTitle(); }
    bool Marked() const { return m_window->isWindowModified(); }
    // Runs the whole route of an edit: the window opens the properties, the script types the title
    // and presses OK, and the document records a step. Tests that change Object() directly call
    // this afterwards so that their change becomes part of the document.
    void EditTitle(const QString& text) {
        Script({SetTitle(text)}, [&] { m_window->EditProperties(); });
    }

    QTemporaryDir m_files;
    // The document keeps working on this very factory: the Help tests change its modulePath after
    // the window was made and expect the new path to be used.
    CLinkedModule m_factory = ScriptedObjects();
    std::unique_ptr<CDesignDocument> m_document;
    std::unique_ptr<CDesignWindow> m_window;
};

TEST_F(DesignWindowTest, OpensAProjectAndNamesItInTheTitle) {
    const QString path = File(QStringLiteral("shop.pwx"));
    ASSERT_TRUE(WriteFile(path, Block(QStringLiteral("Shop"))));
    Script({ChooseFile(path)}, [&] { EXPECT_TRUE(m_window->OpenProject()); });
    EXPECT_EQ(Object().m_strMobileTitle, QStringLiteral("Shop"));
    EXPECT_TRUE(Title().startsWith(QStringLiteral("shop.pwx"))) << Title().toStdString();
    EXPECT_FALSE(Marked());
    EXPECT_FALSE(m_window->Actions().undo->isEnabled());
    // The list holds absolute paths, so a project opened by a relative name would be found again
    // from another working directory.
    EXPECT_EQ(CRecentFiles::Load().Paths(), QStringList{QFileInfo(path).absoluteFilePath()});

    // Open Recent offers it; once the file is gone, choosing it says so and
    // drops it from the list.
    QAction* recent = m_window->findChild<QAction*>(QStringLiteral("actionRecent1"));
    // The action was filled in by the open above. The file is removed only now, so the entry is
    // stale when it is triggered, and the project already open must survive the failed choice.
    ASSERT_NE(recent, nullptr);
    ASSERT_TRUE(QFile::remove(path));
    QString message;
    Script({Answer(IDOK, &message)}, [&] { recent->trigger(); });
    EXPECT_TRUE(message.endsWith(QStringLiteral(": no such file"))) << message.toStdString();
    EXPECT_TRUE(CRecentFiles::Load().Paths().isEmpty());
    EXPECT_EQ(Object().m_strMobileTitle, QStringLiteral("Shop"));
}

// A screen reader names the window as its title reads: the project's file
// and, while there are unsaved changes, the mark.
TEST_F(DesignWindowTest, TheWindowIsNamedByItsProjectAndItsUnsavedMark) {
    // Queried anew each time because the name has to follow the title. The title holds Qt's "[*]"
    // placeholder, which a screen reader must hear as "*" or as nothing.
    const auto name = [this] {
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(m_window.get());
        return window ? window->text(QAccessible::Name) : QString();
    };
    EXPECT_EQ(name(), QStringLiteral("Untitled - Pagewright"));
    EditTitle(QStringLiteral("Changed"));
    EXPECT_EQ(name(), QStringLiteral("Untitled* - Pagewright"));
    const QString path = File(QStringLiteral("named.pwx"));
    Script({ChooseFile(path)}, [&] { EXPECT_TRUE(m_window->Save()); });
    EXPECT_EQ(name(), QStringLiteral("named.pwx - Pagewright"));
    // The save made the edited state the clean one. Undoing the edit leaves the file behind, so
    // the mark comes back although the document stands where it started.
    m_window->Undo();
    EXPECT_EQ(name(), QStringLiteral("named.pwx* - Pagewright"));
}

// A designer who double-clicked a damaged project, or named a folder, gets
// the window on a fresh untitled project, told why in a message box and the
// status bar; whatever they do next, the file keeps its bytes.
TEST_F(DesignWindowTest, AProjectThatCannotBeReadOpensAnUntitledOneAndIsNeverWritten) {
    const QString damaged = File(QStringLiteral("damaged.pwx"));
    // The length is given because the literal holds zero bytes: four bytes and the seven letters
    // of "garbage" make 11. Without it the array would stop at the first zero.
    const QByteArray bytes("\x65\0\0\0garbage", 11);
    ASSERT_TRUE(WriteFile(damaged, bytes));
    const struct {
        QString path;
        QString says;
    } cases[] = {
        {damaged, damaged + QStringLiteral(": damaged project block: ")},
        {m_files.path(), m_files.path() + QStringLiteral(": is a directory, not a file")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // Each case gets a window of its own on the shared document, since OpenAtStart() is about
        // the first thing a window does. The fixture's window follows the same document and is
        // used for the save below.
        CDesignWindow window(*m_document, CBreakpointChoices::Parse(QStringLiteral("768,480")));
        window.show();
        QString message;
        Script({Answer(IDOK, &message)}, [&] { EXPECT_FALSE(window.OpenAtStart(c.path)); });
        EXPECT_TRUE(message.startsWith(QStringLiteral("pagewright: ") + c.says))
            << message.toStdString();
        EXPECT_EQ(window.statusBar()->currentMessage(), message);
        // windowTitle() returns the text with the "[*]" placeholder still in it; Qt only replaces
        // it on the screen.
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Untitled[*] - Pagewright"));
        EXPECT_FALSE(window.isWindowModified());
        EXPECT_EQ(Object().m_strMobileTitle, QStringLiteral("Menu"));  // the defaults
    }
    // Changed and saved, the project goes where the designer says, not
    // into the file that failed.
    EditTitle(QStringLiteral("Fresh"));
    // The document took no path from the failed open, so Save behaves as for an untitled project
    // and asks for a name. If it had kept the path, this save would overwrite the damaged file.
    const QString other = File(QStringLiteral("fresh.pwx"));
    Script({ChooseFile(other)}, [&] { EXPECT_TRUE(m_window->Save()); });
    EXPECT_EQ(Read(ReadFile(other))->m_strMobileTitle, QStringLiteral("Fresh"));
    EXPECT_EQ(ReadFile(damaged), bytes);
    EXPECT_FALSE(CRecentFiles::Load().Paths().contains(damaged));
}

// Save As onto another project asks first: Cancel keeps that file and the
// work unsaved, Replace writes over it.
TEST_F(DesignWindowTest, SaveAsOverAnotherFileAsksReplaceOrCancel) {
    const QString other = File(QStringLiteral("other.pwx"));
    ASSERT_TRUE(WriteFile(other, Block(QStringLiteral("Other"))));
    // The bytes are kept so that the cancelled attempt can be shown to have left the file alone,
    // and not merely to have reported failure.
    const QByteArray before = ReadFile(other);
    EditTitle(QStringLiteral("Mine"));
    QString question;
    Script({ChooseFile(other), Press(QStringLiteral("Cancel"), &question)},
           [&] { EXPECT_FALSE(m_window->SaveAs()); });
    EXPECT_TRUE(question.contains(QStringLiteral("other.pwx"))) << question.toStdString();
    EXPECT_EQ(ReadFile(other), before);
    EXPECT_TRUE(Marked());
    Script({ChooseFile(other), Press(QStringLiteral("Replace"))},
           [&] { EXPECT_TRUE(m_window->SaveAs()); });
    EXPECT_EQ(Read(ReadFile(other))->m_strMobileTitle, QStringLiteral("Mine"));
    EXPECT_FALSE(Marked());
    EXPECT_TRUE(Title().startsWith(QStringLiteral("other.pwx")));
}

// Two edits give two steps. Undoing both reaches the state the window opened with, and the mark is
// gone there: it follows the distance from the saved state and not the fact that something was
// once edited.
TEST_F(DesignWindowTest, PropertiesRunOwnedByTheWindowAndEachOkIsOneUndoStep) {
    EditTitle(QStringLiteral("Navigation"));
    EXPECT_EQ(Object().calls, 1);
    EXPECT_EQ(Object().owner, static_cast<HWND>(static_cast<QWidget*>(m_window.get())));
    EXPECT_EQ(Read(m_document->CanonicalBlock())->m_strMobileTitle, QStringLiteral("Navigation"));
    EXPECT_TRUE(Marked());
    EditTitle(QStringLiteral("Second"));

    m_window->Undo();
    EXPECT_EQ(Object().m_strMobileTitle, QStringLiteral("Navigation"));
    m_window->Undo();
    EXPECT_EQ(Object().m_strMobileTitle, QStringLiteral("Menu"));
    EXPECT_FALSE(Marked()) << "back at the state the window started with";
    EXPECT_FALSE(m_window->Actions().undo->isEnabled());
    m_window->Redo();
    m_window->Redo();
    EXPECT_EQ(Object().m_strMobileTitle, QStringLiteral("Second"));
    EXPECT_TRUE(Marked());
    EXPECT_FALSE(m_window->Actions().redo->isEnabled());

    // Cancel, or OK without a change, is no step.
    Script({SetTitle(QStringLiteral("Dropped"), IDCANCEL)}, [&] { m_window->EditProperties(); });
    // OK with the title it already has. Had this or the cancelled dialog before it become a step,
    // the single Undo below would still show "Second" instead of going on to "Navigation".
    Script({SetTitle(QStringLiteral("Second"))}, [&] { m_window->EditProperties(); });
    m_window->Undo();
    EXPECT_EQ(Object().m_strMobileTitle, QStringLiteral("Navigation"));
}

// The selector is named for what it chooses, apart from the Style page's
// "Breakpoint" (the width the bar folds at), and the sheet's caption shows
// the choice.
TEST_F(DesignWindowTest, TheSizesSelectorIsNamedAndTheSheetShowsItsChoice) {
    // The sheet has to be registered before an object linked into the test can open its
    // properties. The factory, document and window are locals in this order, so they are destroyed
    // window first.
    RegisterPropertiesSheet();
    CLinkedModule factory = EditorObjects();
    CDesignDocument document(factory);
    CDesignWindow window(document, CBreakpointChoices::Parse(QStringLiteral("768,480")));
    window.show();
    QComboBox& box = window.BreakpointBox();
    QLabel* label = nullptr;
    // Finds the label through its buddy, the link that makes its Alt key move the focus to the
    // selector. A label that only stands beside the box would not be found.
    for (QLabel* each : window.findChildren<QLabel*>()) {
        if (each->buddy() == &box) {
            label = each;
        }
    }
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text().trimmed(), QStringLiteral("&Sizes for:"));
    EXPECT_EQ(box.accessibleName(), QStringLiteral("Sizes for"));
    const struct {
        int index;
        const char* caption;
    } cases[] = {{1, "Arbelon - Sizes for: \u2264 768 px"},
                 {2, "Arbelon - Sizes for: \u2264 480 px"},
                 {0, "Arbelon - Sizes for: All widths"}};
    // Index 0 is where the selector starts, so it is picked last: it is then a real change, and
    // the caption has to go back to "All widths".
    for (const auto& c : cases) {
        Pick(&box, c.index);
        QString caption;
        Script({[&](QDialog& sheet) {
                   caption = sheet.windowTitle();
                   sheet.done(IDCANCEL);
               }},
               [&] { window.EditProperties(); });
        EXPECT_EQ(caption, QString::fromUtf8(c.caption));
    }
}

TEST_F(DesignWindowTest, AButtonAddedInThePropertySheetIsShownSavedAndUndone) {
    RegisterPropertiesSheet();
    CLinkedModule factory = EditorObjects();
    CDesignDocument document(factory);
    CDesignWindow window(document, CBreakpointChoices::Parse(QStringLiteral("768,480")));
    window.show();
    // Checks that the button is enabled first, because click() on a disabled button does nothing
    // and the test would fail later with a less telling message.
    const auto click = [](QWidget& parent, int id) {
        auto* button = dynamic_cast<QAbstractButton*>(FindDlgItem(&parent, id));
        ASSERT_TRUE(button && button->isEnabled()) << id;
        button->click();
    };
    QWidget* owner = nullptr;
    // The two steps nest. The click on Add Button opens the second dialog while the first step is
    // still running, so the second step answers it, and only then does the first go on to press OK
    // on the sheet.
    Script({[&](QDialog& sheet) {
                owner = sheet.parentWidget();
                EXPECT_EQ(sheet.windowTitle(), QStringLiteral("Arbelon - Sizes for: All widths"));
                auto& pages = dynamic_cast<CPropertySheet&>(sheet);
                click(*pages.GetPage(0), IDC_ADD_BUTTON);
                click(sheet, IDOK);
            },
            [&](QDialog& button) {
                EXPECT_EQ(button.windowTitle(), QStringLiteral("Button Properties"));
                auto* text = dynamic_cast<QLineEdit*>(FindDlgItem(&button, IDC_BUTTON_TEXT));
                ASSERT_NE(text, nullptr);
                text->setText(QStringLiteral("SHOP"));
                click(button, IDOK);
            }},
           [&] { window.EditProperties(); });
    EXPECT_EQ(owner, &window);
    auto& object = static_cast<CPagewrightExtension&>(document.Object());
    // The default bar has four buttons, so the new one is the fifth, at index 4.
    ASSERT_EQ(object.m_aButtons.size(), 5);
    EXPECT_EQ(object.m_aButtons[4].m_strText, QStringLiteral("SHOP"));
    EXPECT_TRUE(window.isWindowModified());

    const QString path = File(QStringLiteral("shop.pwx"));
    Script({ChooseFile(path)}, [&] { EXPECT_TRUE(window.Save()); });
    const auto saved = Read(ReadFile(path));
    ASSERT_EQ(saved->m_aButtons.size(), 5);
    EXPECT_EQ(saved->m_aButtons[4].m_strText, QStringLiteral("SHOP"));

    // The save was made with five buttons. Undo therefore leaves the window modified with four,
    // and Redo brings it back to exactly what the file holds, which clears the mark.
    window.Undo();
    EXPECT_EQ(object.m_aButtons.size(), 4);
    EXPECT_TRUE(window.isWindowModified()) << "the file holds the button";
    window.Redo();
    EXPECT_EQ(object.m_aButtons.size(), 5);
    EXPECT_FALSE(window.isWindowModified());
}

// A finding in the panel taken to its cause, with the module's own editor.
class FindingsToTheirCauseTest : public DesignWindowTest {
protected:
    // Adds a second document and window whose objects open the real sheet. The scripted pair of
    // the base class stays, for the test of a factory that cannot open at a place.
    void SetUp() override {
        DesignWindowTest::SetUp();
        RegisterPropertiesSheet();
        m_editorDocument = std::make_unique<CDesignDocument>(m_editorFactory);
        m_editorWindow = std::make_unique<CDesignWindow>(
            *m_editorDocument, CBreakpointChoices::Parse(QStringLiteral("768,480")));
        m_editorWindow->show();
    }
    void TearDown() override {
        m_editorWindow.reset();
        m_editorDocument.reset();
        DesignWindowTest::TearDown();
    }
    // The panel lists a finding at `place` alone, and Return is pressed on
    // it, or it is double-clicked.
    static void OpenRow(CDesignWindow& window, const CLintPlace& place, bool doubleClick = false) {
        // Replaces the panel's report with one made-up finding, so the row to open is known
        // whatever the linter says about the bar. Any later refresh by the window replaces this
        // report again, which Listed() makes use of.
        CLintReport report;
        report.Add(ELintSeverity::kError, QStringLiteral("made here"), kMadeHere, place);
        window.Findings().Show(report);
        QTreeWidget& list = *window.Findings().FindingsList();
        ASSERT_EQ(list.topLevelItemCount(), 1);
        list.setCurrentItem(list.topLevelItem(0));
        if (doubleClick) {
            // An item's rectangle is in the coordinates of the list's viewport, so the mouse
            // events go to the viewport and not to the list.
            const QPoint at = list.visualItemRect(list.topLevelItem(0)).center();
            QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at);
        } else {
            QTest::keyClick(&list, Qt::Key_Return);
        }
    }
    CPagewrightExtension& EditorObject() const {
        return static_cast<CPagewrightExtension&>(m_editorDocument->Object());
    }
    // A link is reached by button, group and place in the group, in the order CLintPlace takes
    // them. It is looked up on each call, as an edit or an undo can replace the arrays underneath
    // a kept reference.
    CMenuItem& Link(int b, int g, int l) const {
        return EditorObject().m_aButtons[b].m_aItems[g].m_aItems[l];
    }
    // The message is one the linter does not produce, so it is listed only until the window runs
    // the lint again. Its absence means the panel was refreshed, its presence that nothing was.
    bool Listed() const {
        for (const CLintFinding& finding : m_editorWindow->Findings().Report().Findings()) {
            if (finding.message == kMadeHere) {
                return true;
            }
        }
        return false;
    }

    static inline const QString kMadeHere = QStringLiteral("A finding made by the test.");
    CLinkedModule m_editorFactory = EditorObjects();
    std::unique_ptr<CDesignDocument> m_editorDocument;
    std::unique_ptr<CDesignWindow> m_editorWindow;
};

TEST_F(FindingsToTheirCauseTest, ALinkOpensSheetButtonAndLinkAndOkIsOneUndoStep) {
    const QByteArray before = m_editorDocument->StoredBlock();
    const QString oldAddress = Link(1, 2, 3).m_strURL;
    const auto click = [](QWidget& parent, int id) {
        auto* button = dynamic_cast<QAbstractButton*>(FindDlgItem(&parent, id));
        ASSERT_TRUE(button && button->isEnabled()) << id;
        button->click();
    };
    // The same edits are made twice. Cancel on the outer sheet comes first and must throw away the
    // link and the button that were already confirmed with OK inside it; the second round shows
    // that OK keeps them.
    for (const int end : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(end);
        QStringList opened;
        // Opening at a place puts up the sheet, the button and the link on top of one another. The
        // link is on top, so its step comes first, and each OK uncovers the dialog beneath for the
        // next step.
        Script({[&](QDialog& link) {
                    opened << link.windowTitle();
                    auto* text = dynamic_cast<QLineEdit*>(FindDlgItem(&link, IDC_LINK_TEXT));
                    ASSERT_NE(text, nullptr);
                    text->setText(QStringLiteral("Fixed"));
                    click(link, IDOK);
                },
                [&](QDialog& button) {
                    opened << button.windowTitle();
                    auto* tree = dynamic_cast<QTreeWidget*>(FindDlgItem(&button, IDC_ITEM_TREE));
                    ASSERT_NE(tree, nullptr);
                    ASSERT_NE(tree->currentItem(), nullptr);
                    EXPECT_EQ(tree->currentItem()->text(0), QStringLiteral("Fixed"));
                    // The tree of the button dialog has the groups at its top level with the links
                    // below. Group 2 and link 3 are the last two numbers of the place, so the
                    // dialog opened on the link the finding names.
                    EXPECT_EQ(tree->indexOfTopLevelItem(tree->currentItem()->parent()), 2);
                    EXPECT_EQ(tree->currentItem()->parent()->indexOfChild(tree->currentItem()), 3);
                    click(button, IDOK);
                },
                [&](QDialog& sheet) {
                    opened << sheet.windowTitle();
                    EXPECT_EQ(sheet.parentWidget(), m_editorWindow.get());
                    EXPECT_EQ(dynamic_cast<CPropertySheet&>(sheet).GetActiveIndex(), 0);
                    click(sheet, end);
                }},
               [&] {
                   // Uses Return in the cancelled round and a double-click in the confirmed one,
                   // so both ways into a row are covered by one loop.
                   OpenRow(*m_editorWindow, {CLintPlace::EPage::kGeneral, 1, 2, 3}, end == IDOK);
               });
        // Opened in this order, so answered top first.
        EXPECT_EQ(opened, (QStringList{"Edit Menu Item", "Button Properties",
                                       "Arbelon - Sizes for: All widths"}));
        if (end == IDOK) {
            EXPECT_FALSE(Listed()) << "the panel is refreshed after the change";
        } else {
            // The stored block is compared whole: a cancelled edit must leave no trace in any
            // field and no step to undo.
            EXPECT_EQ(m_editorDocument->StoredBlock(), before);
            EXPECT_FALSE(m_editorDocument->CanUndo());
            EXPECT_FALSE(m_editorWindow->isWindowModified());
        }
    }
    EXPECT_EQ(Link(1, 2, 3).m_strText, QStringLiteral("Fixed"));
    // Only the text was typed over. The address has to come through the three dialogs unchanged.
    EXPECT_EQ(Link(1, 2, 3).m_strURL, oldAddress);
    EXPECT_TRUE(m_editorWindow->isWindowModified());
    EXPECT_EQ(m_editorWindow->statusBar()->currentMessage(), QStringLiteral("Properties changed"));

    m_editorWindow->Undo();
    EXPECT_EQ(m_editorDocument->StoredBlock(), before);
    EXPECT_EQ(Link(1, 2, 3).m_strText, QStringLiteral("Pagewright"));
    // Three dialogs were confirmed, yet one Undo restores the block byte for byte and leaves
    // nothing more to undo.
    EXPECT_FALSE(m_editorDocument->CanUndo()) << "one step";
    EXPECT_FALSE(m_editorWindow->isWindowModified());
}

TEST_F(FindingsToTheirCauseTest, AStyleFindingOpensTheSheetOnStyle) {
    int shown = -1;
    Script({[&](QDialog& sheet) {
               shown = dynamic_cast<CPropertySheet&>(sheet).GetActiveIndex();
               sheet.done(IDCANCEL);
           }},
           [&] { OpenRow(*m_editorWindow, {CLintPlace::EPage::kStyle}); });
    // The pages count from 0 with General first, as the test above sees it, so Style is 1.
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(m_editorDocument->CanUndo());
}

TEST_F(FindingsToTheirCauseTest, AFindingWithoutAPlaceOpensNothingAndSaysSo) {
    // A default CLintPlace names no page. Opening such a row must be answered in the status bar
    // alone, without a dialog and without a new lint.
    const QByteArray before = m_editorDocument->StoredBlock();
    // No step: any dialog that opens is a failure of the script.
    Script({}, [&] { OpenRow(*m_editorWindow, {}); });
    EXPECT_EQ(m_editorWindow->statusBar()->currentMessage(),
              QStringLiteral("This finding names no place to open"));
    EXPECT_EQ(m_editorDocument->StoredBlock(), before);
    EXPECT_TRUE(Listed()) << "nothing to refresh";
}

TEST_F(FindingsToTheirCauseTest, AModuleThatCannotOpenAtAPlaceSaysSo) {
    // The test's own factory exports no such entry point.
    QString message;
    // Uses the base fixture's window, whose factory leaves opensPropertiesAt unset. The window has
    // to say so and not fall back to opening the properties at their start, which the count of
    // calls would show.
    Script({Answer(QMessageBox::Ok, &message)}, [&] {
        OpenRow(*m_window, {CLintPlace::EPage::kGeneral, 0, 0, 0});
    });
    EXPECT_EQ(message,
              QStringLiteral("pagewright: the module cannot open its properties at a place"));
    EXPECT_EQ(Object().calls, 0);
}

// The program's way: the module loaded from its file, reached through its
// exported entry point; its dialogs run in loops of its own.
TEST_F(FindingsToTheirCauseTest, TheLoadedModuleOpensAtTheFindingsPlace) {
    CLoadedModule factory(CModule::Open(QStringLiteral(ARBELON_MODULE_PATH)));
    CDesignDocument document(factory);
    CDesignWindow window(document, CBreakpointChoices::Parse(QStringLiteral("768,480")));
    window.show();
    const QByteArray before = document.StoredBlock();
    int shown = -1;
    for (const int end : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(end);
        // The module runs its dialogs itself, out of reach of the script's seam, so this helper
        // waits for a dialog by its title and acts on it from outside.
        CModuleDialogAnswers answers(
            {{QStringLiteral("Arbelon - Sizes for: All widths"), [&](QDialog& sheet) {
                  auto* tabs = sheet.findChild<QTabWidget*>();
                  ASSERT_NE(tabs, nullptr);
                  shown = tabs->currentIndex();
                  // `end` is both the result looked for and the id of the button, so the same line
                  // finds Cancel in the first round and OK in the second.
                  auto* ok = dynamic_cast<QAbstractButton*>(FindDlgItem(&sheet, end));
                  ASSERT_NE(ok, nullptr);
                  ok->click();
              }}});
        OpenRow(window, {CLintPlace::EPage::kStyle});
        EXPECT_TRUE(answers.failures.isEmpty()) << answers.failures.join('\n').toStdString();
        // No answer may be left over: one still pending would mean that the sheet did not open,
        // and `shown` would then be the value from the round before.
        EXPECT_EQ(answers.Pending(), 0);
        EXPECT_EQ(shown, 1);
    }
    // OK without a change is no step.
    EXPECT_EQ(document.StoredBlock(), before);
    EXPECT_FALSE(document.CanUndo());
}

TEST_F(DesignWindowTest, DoubleClickAltReturnAndTheToolbarOpenProperties) {
    Script({SetTitle(QStringLiteral("Clicked"))},
           [&] { QTest::mouseDClick(&m_window->View(), Qt::LeftButton); });
    EXPECT_EQ(Object().m_strMobileTitle, QStringLiteral("Clicked"));

    // A key event only triggers a window's shortcut while that window is active, so it is
    // activated before Alt+Return is sent.
    Activate(*m_window);
    Script({SetTitle(QStringLiteral("Keyed"))},
           [&] { QTest::keyClick(m_window.get(), Qt::Key_Return, Qt::AltModifier); });
    EXPECT_EQ(Object().m_strMobileTitle, QStringLiteral("Keyed"));

    QToolBar* bar = m_window->findChild<QToolBar*>();
    ASSERT_NE(bar, nullptr);
    // The toolbar makes its own widget for the action. Clicking that widget tests the button a
    // user sees and not just the action behind it.
    QWidget* button = bar->widgetForAction(m_window->Actions().properties);
    ASSERT_NE(button, nullptr);
    Script({SetTitle(QStringLiteral("Tooled"))},
           [&] { QTest::mouseClick(button, Qt::LeftButton); });
    EXPECT_EQ(Object().m_strMobileTitle, QStringLiteral("Tooled"));
    // One call for each of the three ways, so a double-click, for one, does not open the editor
    // twice.
    EXPECT_EQ(Object().calls, 3);
}

// A click on a painted button selects it and the status bar names it; the
// selection stays through other widths, a fold and an undo.
TEST_F(DesignWindowTest, AClickedButtonIsNamedInTheStatusBarAndStaysSelected) {
    CDesignView& view = m_window->View();
    const auto message = [this] { return m_window->statusBar()->currentMessage(); };
    ASSERT_EQ(view.ButtonCount(), 4);
    QTest::mouseClick(&view, Qt::LeftButton, {}, view.ButtonRect(3).center());
    EXPECT_EQ(view.Selection(), 3);
    // The text counts from 1 while the view counts from 0: index 3 is "4 of 4".
    EXPECT_EQ(message(), QStringLiteral("Selected: SOCIAL MEDIA (4 of 4)"));
    // The presets used here are 0 for 400 px, 1 for 768 px and 2 for 1200 px. Only the narrowest
    // folds the default bar, whose own breakpoint is 480.
    m_window->Actions().Width(1)->trigger();
    EXPECT_EQ(view.Selection(), 3);
    m_window->Actions().Width(0)->trigger();
    EXPECT_EQ(view.Selection(), -1) << "the folded bar has no buttons";
    EXPECT_EQ(message(), QString());
    m_window->Actions().Width(2)->trigger();
    EXPECT_EQ(view.Selection(), 3);
    EXPECT_EQ(message(), QStringLiteral("Selected: SOCIAL MEDIA (4 of 4)"));
    // An edit and an undo both reload the object into the view. The selection is kept by index and
    // must outlast both.
    EditTitle(QStringLiteral("Edited"));
    m_window->Undo();
    EXPECT_EQ(view.Selection(), 3);
    // Outside any button a double-click opens the whole sheet, as before.
    const QPoint past(view.ButtonRect(3).right() + 40, view.ButtonRect(3).center().y());
    Script({SetTitle(QStringLiteral("Sheet"))},
           [&] { QTest::mouseDClick(&view, Qt::LeftButton, {}, past); });
    EXPECT_EQ(Object().m_strMobileTitle, QStringLiteral("Sheet"));
    EXPECT_EQ(view.Selection(), -1);
}

// The selection's ring, the drop mark of a drag and the edit box show over
// the painted bar, at the widths a designer works at. With
// ARBELON_VIEW_PICTURES set, the pictures are written into that folder.
TEST_F(DesignWindowTest, TheRingTheDropMarkAndTheEditBoxShowOverTheBar) {
    CDesignView& view = m_window->View();
    const QString folder = qEnvironmentVariable("ARBELON_VIEW_PICTURES");
    const QColor highlight = view.palette().color(QPalette::Highlight);
    // Grabs the view as it is painted now, and saves the picture only when a folder was named. The
    // checks work on the returned image either way.
    const auto picture = [&](const QString& name) {
        const QImage image = view.grab().toImage();
        if (!folder.isEmpty()) {
            image.save(QDir(folder).filePath(name + QStringLiteral(".png")));
        }
        return image;
    };
    for (const char* preset : {"Desktop", "Tablet"}) {
        // Takes the preset from the first letter of the name: "Desktop" is 2 and "Tablet" is 1.
        // The phone width is left out, as the folded bar has no buttons to select.
        m_window->Actions().Width(preset[0] == 'D' ? 2 : 1)->trigger();
        const QString name = QString::fromLatin1(preset).toLower();
        ASSERT_EQ(view.ButtonCount(), 4) << preset;
        view.Select(1);
        const QRect button = view.ButtonRect(1);
        QImage image = picture(name + QStringLiteral("-selected"));
        // The ring lies outside the button: 1 px to the left and 2 px beyond the lower right
        // corner are still highlight, and the text-coloured outline runs 3 px below the bottom
        // edge.
        EXPECT_EQ(image.pixelColor(button.left() - 1, button.center().y()), highlight) << preset;
        EXPECT_EQ(image.pixelColor(button.right() + 2, button.bottom() + 2), highlight) << preset;
        EXPECT_EQ(image.pixelColor(button.center().x(), button.bottom() + 3),
                  view.palette().color(QPalette::Text))
            << "outlined below";
        EXPECT_NE(image.pixelColor(view.ButtonRect(2).left() - 3, button.center().y()), highlight)
            << "no ring around the others";

        const QPoint from = view.ButtonRect(0).center();
        // 4 px past the middle of the third button, just enough for the drop to fall behind it, in
        // gap 3.
        const QPoint to(view.ButtonRect(2).center().x() + 4, from.y());
        QTest::mousePress(&view, Qt::LeftButton, {}, from);
        QMouseEvent move(QEvent::MouseMove, to, view.mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&view, &move);
        ASSERT_EQ(view.DropGap(), 3);
        image = picture(name + QStringLiteral("-dragging"));
        // Halfway between the third and fourth buttons. The same pixel is checked again after the
        // drag, so it must be highlight with the mark and something else without it.
        const int mark = (view.ButtonRect(2).right() + view.ButtonRect(3).left()) / 2;
        EXPECT_EQ(image.pixelColor(mark, view.ButtonRect(2).center().y()), highlight) << preset;
        // Escape comes before the release, so the bar is not reordered and the next part of the
        // loop finds its buttons in place.
        QTest::keyClick(&view, Qt::Key_Escape);
        QTest::mouseRelease(&view, Qt::LeftButton, {}, to);
        EXPECT_NE(picture(name + QStringLiteral("-dropped")).pixelColor(mark, from.y()), highlight)
            << "the mark went with the drag";

        view.Select(2);
        ASSERT_TRUE(view.StartRename());
        image = picture(name + QStringLiteral("-renaming"));
        auto* editor = view.findChild<QLineEdit*>(QStringLiteral("renameEditor"));
        ASSERT_NE(editor, nullptr);
        EXPECT_TRUE(editor->geometry().contains(view.ButtonRect(2).center()));
        // Samples near the right end of the box, away from the text, where its plain background
        // shows only if the box is opaque over the painted caption.
        EXPECT_EQ(image.pixelColor(editor->geometry().right() - 4, editor->geometry().center().y()),
                  editor->palette().color(QPalette::Base))
            << "the box covers the caption";
        QTest::keyClick(editor, Qt::Key_Escape);
    }
}

TEST_F(DesignWindowTest, SaveAsThenSaveWriteTheBlockAndClearTheMark) {
    EditTitle(QStringLiteral("Saved"));
    const QString path = File(QStringLiteral("new.pwx"));
    // Untitled: Save asks for a name.
    Script({ChooseFile(path)}, [&] { EXPECT_TRUE(m_window->Save()); });
    EXPECT_EQ(Read(ReadFile(path))->m_strMobileTitle, QStringLiteral("Saved"));
    EXPECT_FALSE(Marked());
    EXPECT_TRUE(Title().startsWith(QStringLiteral("new.pwx")));

    EditTitle(QStringLiteral("Again"));
    EXPECT_TRUE(Marked());
    Activate(*m_window);
    // The empty script is the check: the project has a path by now, so Ctrl+S must write to it
    // without asking for a name.
    Script({}, [&] { QTest::keyClick(m_window.get(), Qt::Key_S, Qt::ControlModifier); });
    EXPECT_EQ(Read(ReadFile(path))->m_strMobileTitle, QStringLiteral("Again"));
    EXPECT_FALSE(Marked());
    // Only the project is left in the folder, so saving cleans up whatever it may have written on
    // the way.
    EXPECT_EQ(QDir(m_files.path()).entryList(QDir::Files), QStringList{"new.pwx"});
}

TEST_F(DesignWindowTest, AProjectThatDoesNotExistYetIsCreatedByTheFirstSave) {
    const QString path = File(QStringLiteral("later.pwx"));
    // The path is taken over although there is no file, and the document counts as unchanged. The
    // file appears only with the save, which has to write even though nothing is marked as
    // modified and must not ask for a name.
    m_document->OpenOrCreate(path);
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_FALSE(m_document->IsDirty());
    Script({}, [&] { EXPECT_TRUE(m_window->Save()); });
    EXPECT_EQ(Read(ReadFile(path))->m_strMobileTitle, QStringLiteral("Menu"));
}

// Closing, New and Open with unsaved changes: Save saves, Discard discards,
// Cancel keeps everything as it was.
TEST_F(DesignWindowTest, UnsavedChangesAreQuestionedBeforeTheyAreLost) {
    const QString path = File(QStringLiteral("kept.pwx"));
    ASSERT_TRUE(WriteFile(path, Block(QStringLiteral("On disk"))));
    ASSERT_TRUE(m_window->OpenFile(path));
    const QByteArray onDisk = ReadFile(path);
    EditTitle(QStringLiteral("Unsaved"));

    QString question;
    // close() returns false when the window refuses to close. The window must then still be
    // visible, with its edit in place and the file as it was.
    Script({Press(QStringLiteral("Cancel"), &question)}, [&] { EXPECT_FALSE(m_window->close()); });
    EXPECT_TRUE(question.contains(QStringLiteral("kept.pwx"))) << question.toStdString();
    EXPECT_TRUE(m_window->isVisible());
    EXPECT_EQ(Object().m_strMobileTitle, QStringLiteral("Unsaved"));
    EXPECT_EQ(ReadFile(path), onDisk);

    // New asks the same question as closing. Cancel must stop it before the object is replaced, so
    // the title is read straight after.
    Script({Press(QStringLiteral("Cancel"))}, [&] { EXPECT_FALSE(m_window->NewProject()); });
    EXPECT_EQ(Object().m_strMobileTitle, QStringLiteral("Unsaved"));

    // Discard gives up the edit only: the file keeps its bytes, and the new project starts with
    // the defaults and an empty undo history.
    Script({Press(QStringLiteral("Discard"))}, [&] { EXPECT_TRUE(m_window->NewProject()); });
    EXPECT_EQ(Object().m_strMobileTitle, QStringLiteral("Menu"));
    EXPECT_EQ(ReadFile(path), onDisk);
    EXPECT_TRUE(Title().startsWith(QStringLiteral("Untitled")));
    EXPECT_FALSE(m_window->Actions().undo->isEnabled());

    ASSERT_TRUE(m_window->OpenFile(path));
    EditTitle(QStringLiteral("Kept by Save"));
    // Save inside the question writes the file first, and close() then goes through, so the file
    // is read back after the window has closed.
    Script({Press(QStringLiteral("Save"))}, [&] { EXPECT_TRUE(m_window->close()); });
    EXPECT_EQ(Read(ReadFile(path))->m_strMobileTitle, QStringLiteral("Kept by Save"));
}

// Every part of the window follows the document, whoever changed it: the
// title, the undo actions, the view's buttons and the recovery copy, after
// each step of a sequence run on the document alone.
TEST_F(DesignWindowTest, EveryPartFollowsEachChangeOfTheDocument) {
    const QString path = File(QStringLiteral("followed.pwx"));
    // Compares the window with what the document says at this moment, not with fixed texts, so one
    // check serves after each step. The step's name goes into the trace of a failure.
    const auto expectShown = [&](const char* step) {
        SCOPED_TRACE(step);
        const bool dirty = m_document->IsDirty();
        EXPECT_EQ(Title(), m_document->DisplayName() + QStringLiteral("[*] - Pagewright"));
        EXPECT_EQ(Marked(), dirty);
        EXPECT_EQ(m_window->accessibleName(),
                  m_document->DisplayName() +
                      (dirty ? QStringLiteral("* - Pagewright") : QStringLiteral(" - Pagewright")));
        const CDesignActions& actions = m_window->Actions();
        EXPECT_EQ(actions.undo->isEnabled(), m_document->CanUndo());
        EXPECT_EQ(actions.redo->isEnabled(), m_document->CanRedo());
        // The tip names the step as it is, without the menu's doubled "&".
        const auto named = [](const QString& verb, const QString& step) {
            return step.isEmpty() ? verb : verb + u' ' + step;
        };
        EXPECT_EQ(actions.undo->statusTip(), named(QStringLiteral("Undo"), m_document->UndoName()));
        EXPECT_EQ(actions.redo->statusTip(), named(QStringLiteral("Redo"), m_document->RedoName()));
        QStringList shown;
        for (int i = 0; i < m_window->View().ButtonCount(); ++i) {
            shown << m_window->View().Caption(i);
        }
        EXPECT_EQ(shown, m_document->ButtonCaptions());
        // The copy holds what the window was last told: the work when unsaved.
        CRecoveryCopy& copy = m_window->Recovery();
        // WriteNow() writes only when there is unsaved work and says whether it did. In a clean
        // state the copy of an earlier step must be gone as well, which Exists() checks.
        EXPECT_EQ(copy.WriteNow(), dirty);
        EXPECT_EQ(copy.Exists(), dirty);
        if (dirty) {
            // The copy has to restore both the work and where it belongs: the stored block, and
            // the path of the project, which is empty while it is untitled.
            const CRecoveryContent content =
                DecodeRecoveryCopy(ReadFile(copy.FilePath()), copy.FilePath());
            EXPECT_EQ(content.block, m_document->StoredBlock());
            EXPECT_EQ(content.project, m_document->Path());
        }
    };
    expectShown("new");
    ASSERT_TRUE(m_document->DeleteButton(0));
    expectShown("delete");
    m_document->Undo();
    expectShown("undo back to the saved state");
    m_document->Redo();
    expectShown("redo");
    m_document->SaveAs(path);
    expectShown("save as");
    // The save was made with the button deleted, so undoing the deletion makes the document differ
    // from its file.
    m_document->Undo();
    expectShown("undo past the save");
    // A caption with "&" in it shows whether the undo texts treat it as a letter. The rename also
    // drops the redo step that led back to the saved state, so the document stays modified until
    // the next save.
    ASSERT_TRUE(m_document->RenameButton(0, QStringLiteral("R&D")));
    expectShown("rename, which drops the redo");
    ASSERT_TRUE(m_document->MoveButton(0, 1));
    ASSERT_TRUE(m_document->DuplicateButton(0));
    expectShown("more steps: only the undo text changes");
    // Two undos with no check between them. The first already enables Redo, so after the second
    // only its text has changed, and a window that updates the actions only when they switch on or
    // off would show the old name.
    m_document->Undo();
    m_document->Undo();
    expectShown("undo twice: only the redo text changes the second time");
    m_document->Redo();
    m_document->Redo();
    m_document->Save();
    expectShown("save");
    // New on a saved document with undo steps behind it: title, history, captions and recovery
    // copy must all start over.
    m_document->New();
    expectShown("new again");
}

TEST_F(DesignWindowTest, ACleanWindowClosesWithoutAQuestion) {
    Script({}, [&] { EXPECT_TRUE(m_window->close()); });
}

TEST_F(DesignWindowTest, AFailedSaveLeavesTheOldFileAndTheChanges) {
    const QString path = File(QStringLiteral("old.pwx"));
    ASSERT_TRUE(WriteFile(path, Block(QStringLiteral("Old"))));
    ASSERT_TRUE(m_window->OpenFile(path));
    const QByteArray old = ReadFile(path);
    EditTitle(QString(4000, u'x'));  // the new block outgrows the limit
    QString message;
    {
        // The limit lets a file of the old size through with 16 bytes to spare, while the new
        // title alone is 4000 characters, so the write fails partway. The inner scope ends the
        // limit before the file is compared and saved again.
        const FileSizeLimit limit(rlim_t(old.size()) + 16);
        ASSERT_TRUE(limit.IsSet());
        Script({Answer(IDOK, &message)}, [&] { EXPECT_FALSE(m_window->Save()); });
    }
    EXPECT_EQ(ReadFile(path), old);
    EXPECT_TRUE(message.startsWith(QStringLiteral("pagewright: ") + path + u':'))
        << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("cannot write"))) << message.toStdString();
    EXPECT_FALSE(message.contains(u'\n'));
    EXPECT_TRUE(Marked());
    EXPECT_EQ(Object().m_strMobileTitle, QString(4000, u'x'));
    // Hidden files are listed as well, so a temporary file left behind by the failed write would
    // be found.
    EXPECT_EQ(QDir(m_files.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"old.pwx"});
    // The window keeps working: once the limit is gone the save goes through.
    Script({}, [&] { EXPECT_TRUE(m_window->Save()); });
    EXPECT_EQ(Read(ReadFile(path))->m_strMobileTitle, QString(4000, u'x'));
}

// Bad input: one message of one line; the window keeps what it had.
TEST_F(DesignWindowTest, AProjectThatFailsToLoadLeavesTheWindowAsItWas) {
    const QString good = File(QStringLiteral("good.pwx"));
    ASSERT_TRUE(WriteFile(good, Block(QStringLiteral("Good"))));
    ASSERT_TRUE(m_window->OpenFile(good));
    EditTitle(QStringLiteral("Edited"));
    const QString damaged = File(QStringLiteral("damaged.pwx"));
    // Keeps the first 40 bytes of a block, so reading runs out of data in the middle.
    ASSERT_TRUE(WriteFile(damaged, Block(QStringLiteral("Cut")).left(40)));
    const QString trailing = File(QStringLiteral("trailing.pwx"));
    // A whole block with five bytes more. It could be read, but what follows the block shows that
    // the file is not what it seems, so it is refused too.
    ASSERT_TRUE(WriteFile(trailing, Block(QStringLiteral("Long")) + "extra"));
    const QString folder = File(QStringLiteral("folder.pwx"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const struct {
        QString path;
        QString says;
    } cases[] = {
        {damaged, QStringLiteral(": damaged project block: ")},
        {trailing, QStringLiteral("unexpected data after the end of the block")},
        {folder, QStringLiteral(": is a directory, not a file")},
        {File(QStringLiteral("missing.pwx")), QStringLiteral(": no such file")},
    };
    // The four failures run one after another on the same edited window. Each must leave the edit,
    // the title and the mark for the next one to find.
    for (const auto& c : cases) {
        QString message;
        Script({Answer(IDOK, &message)}, [&] { EXPECT_FALSE(m_window->OpenFile(c.path)); });
        EXPECT_TRUE(message.startsWith(QStringLiteral("pagewright: ") + c.path))
            << message.toStdString();
        EXPECT_TRUE(message.contains(c.says)) << message.toStdString();
        EXPECT_FALSE(message.contains(u'\n'));
        EXPECT_EQ(Object().m_strMobileTitle, QStringLiteral("Edited"));
        EXPECT_TRUE(Title().startsWith(QStringLiteral("good.pwx")));
        EXPECT_TRUE(Marked());
    }
    // The undo history survives the failed opens as well: the one edit can still be taken back to
    // the title that was loaded.
    m_window->Undo();
    EXPECT_EQ(Object().m_strMobileTitle, QStringLiteral("Good"));
}

TEST_F(DesignWindowTest, AnUnreadableSiteFileKeepsTheSiteThereWas) {
    // A window without a site of the designer's has the sample site, recognised here by its
    // current page. It is the text that must still be there after the failure.
    const QString before = m_document->SiteText();
    ASSERT_TRUE(before.contains(QStringLiteral("current_page=\"true\"")));
    const QString folder = File(QStringLiteral("site.xml"));
    // A folder with the name of a site file can be chosen in the dialog but not read, so the
    // second step answers the message that follows.
    ASSERT_TRUE(QDir().mkpath(folder));
    QString message;
    Script({ChooseFile(folder), Answer(IDOK, &message)},
           [&] { EXPECT_FALSE(m_window->LoadSiteStructure()); });
    EXPECT_TRUE(message.contains(QStringLiteral("is a directory"))) << message.toStdString();
    EXPECT_EQ(m_document->SiteText(), before);

    const QString site = File(QStringLiteral("real.xml"));
    ASSERT_TRUE(WriteFile(site, "<site><page name=\"Only\" url=\"only.html\"/></site>"));
    Script({ChooseFile(site)}, [&] { EXPECT_TRUE(m_window->LoadSiteStructure()); });
    EXPECT_TRUE(m_document->SiteText().contains(QStringLiteral("only.html")));
}

// The faulty site of a trial: two urls that name one file, values in single
// quotes (which the module drops, so its page seems missing), a page without
// a url and one out of the site.
const QByteArray kFaultySite =
    "<site>\n"
    "  <page name=\"Home\" url=\"index.html\" current_page=\"true\"/>\n"
    "  <folder name=\"Breads\">\n"
    "    <page name=\"Rye\" url=\"breads/rye.html\"/>\n"
    "    <page name=\"Rye again\" url=\"Breads/Rye.html\"/>\n"
    "    <page name='Spelt' url='breads/spelt.html'/>\n"
    "    <page name=\"Nowhere\"/>\n"
    "    <page name=\"Up\" url=\"../up.html\"/>\n"
    "  </folder>\n"
    "</site>\n";

// A site file is checked as `pagewright site` checks it, at start (as
// `edit --site` loads it) and from File > Site Structure...: one message
// with every fault, the structure kept, nothing published, and no finding
// of a page missing because the file was refused.
TEST_F(DesignWindowTest, AFaultySiteFileIsRefusedWithItsFaultsAtStartAndFromTheMenu) {
    const QString bad = File(QStringLiteral("bad.xml"));
    ASSERT_TRUE(WriteFile(bad, kFaultySite));
    // The program's own `site` command supplies the expected text, so the window's message is held
    // to the same wording without repeating it here. Trimming takes off the last newline, so four
    // are left between five faults.
    const CHostRun checked = RunHost({QStringLiteral("site"), bad});
    ASSERT_EQ(checked.exitCode, 1);
    const QString faults = QString::fromUtf8(checked.err).trimmed();
    ASSERT_EQ(faults.count(u'\n'), 4) << faults.toStdString();
    const QString good = File(QStringLiteral("good.xml"));
    ASSERT_TRUE(WriteFile(good,
                          "<site><page name=\"Home\" url=\"index.html\"/>"
                          "<page name=\"Spelt\" url=\"breads/spelt.html\"/></site>"));
    // A link to the page the module would drop from the faulty file.
    Object().m_aButtons[0].m_aItems[0].m_aItems[0].m_strURL = QStringLiteral("breads/spelt.html");
    Object().MenuChanged();
    EditTitle(QStringLiteral("Linked"));
    const QString out = File(QStringLiteral("site"));
    // Returns the first finding about a missing page, or an empty string. The checks compare text
    // instead of a flag so that a failure prints the finding.
    const auto missingPage = [this] {
        for (const CLintFinding& finding : m_window->Findings().Report().Findings()) {
            if (finding.message.contains(QStringLiteral("no page of the site"))) {
                return finding.message;
            }
        }
        return QString();
    };

    // The start comes first, while the window still has the sample site. The second round loads a
    // good site before the bad one, so both a sample and a designer's own structure are shown to
    // survive.
    for (const bool fromMenu : {false, true}) {
        SCOPED_TRACE(fromMenu ? "from the menu" : "at start");
        if (fromMenu) {
            Script({ChooseFile(good)}, [&] { ASSERT_TRUE(m_window->LoadSiteStructure()); });
        }
        const QString before = m_document->SiteText();
        QString message;
        if (fromMenu) {
            Script({ChooseFile(bad), Answer(IDOK, &message)},
                   [&] { EXPECT_FALSE(m_window->LoadSiteStructure()); });
        } else {
            Script({Answer(IDOK, &message)}, [&] { EXPECT_FALSE(m_window->LoadSiteFile(bad)); });
        }
        const QString summary = QStringLiteral("pagewright: %1: 5 faults in the site structure")
                                    .arg(QFileInfo(bad).absoluteFilePath());
        // The box holds the summary, the faults as the command prints them, and a closing text
        // that is not checked. The status bar gets the summary line alone.
        EXPECT_TRUE(
            message.startsWith(summary + QStringLiteral("\n\n") + faults + QStringLiteral("\n\n")))
            << message.toStdString();
        EXPECT_EQ(m_window->statusBar()->currentMessage(), summary);
        EXPECT_EQ(m_document->SiteText(), before);
        EXPECT_EQ(missingPage().toStdString(), "");

        QString refused;
        // A refusal lasts beyond its message: Publish Site repeats it with the faults before its
        // dialog opens, and the two direct ways below stop as well. None of them may create the
        // folder.
        Script({Answer(IDOK, &refused)}, [&] { EXPECT_FALSE(m_window->PublishSite()); });
        EXPECT_TRUE(refused.startsWith(summary)) << refused.toStdString();
        EXPECT_TRUE(refused.contains(faults)) << refused.toStdString();
        Script({Answer(IDOK)}, [&] { EXPECT_FALSE(m_window->PublishSiteTo(out, QString())); });
        Script({Answer(IDOK)}, [&] { EXPECT_FALSE(m_window->PublishTo(out)); });
        EXPECT_FALSE(QFileInfo::exists(out));
    }

    // Without the designer's own site the address cannot be checked, which
    // is said; a file without faults ends the refusal.
    Script({ChooseFile(good)}, [&] { EXPECT_TRUE(m_window->LoadSiteStructure()); });
    EXPECT_EQ(missingPage().toStdString(), "");
    EXPECT_TRUE(m_window->PublishTo(out));
    EXPECT_TRUE(QFileInfo::exists(out + QStringLiteral("/breads/spelt.html")));
}

TEST_F(DesignWindowTest, PublishesACopyWithTheStoredBreakpointsAndLeavesTheDesignAlone) {
    // The address is one that publishing turns into a script call. The checks below find the
    // script in the page and the original address still in the design, so the change was made on a
    // copy.
    Object().m_aButtons[0].m_aItems[0].m_aItems[0].m_strURL = QStringLiteral("smartlink://print");
    Object().MenuChanged();
    EditTitle(QStringLiteral("Published title"));
    const QByteArray before = m_document->CanonicalBlock();
    const QString out = File(QStringLiteral("site"));
    Script({ChooseFile(out)}, [&] { EXPECT_TRUE(m_window->Publish()); });
    const QString html = QString::fromUtf8(ReadFile(out + QStringLiteral("/index.html")));
    EXPECT_TRUE(html.contains(QStringLiteral("Published title")));
    // Without a site of the designer's, named as the command names a page
    // of an unsaved project, not after the sample site's current page.
    EXPECT_TRUE(html.contains(QStringLiteral("<title>Arbelon</title>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<h1>Arbelon</h1>")));
    EXPECT_TRUE(html.contains(QStringLiteral("javascript:window.print()")));
    // The widths the window offers for editing (768 and 480) are not
    // published: the project stores no sizes for them, and only the bar's
    // own fold at 480 is there.
    EXPECT_FALSE(html.contains(QStringLiteral("@media (max-width: 768px)")));
    // The bar's own fold at 480 is written as 479.98 px, just below that width, and must appear
    // once. A second one would mean that the offered 480 was published as a breakpoint too.
    EXPECT_EQ(html.count(QStringLiteral("@media (max-width: 479.98px)")), 1);
    EXPECT_TRUE(QFileInfo::exists(out + QStringLiteral("/jquery-1.12.4.min.js")));
    EXPECT_EQ(m_document->CanonicalBlock(), before);
    EXPECT_EQ(Object().m_aButtons[0].m_aItems[0].m_aItems[0].m_strURL,
              QStringLiteral("smartlink://print"));
    EXPECT_TRUE(Marked()) << "publishing is no save";
    // The folder is remembered for the next time.
    EXPECT_EQ(QSettings().value(QStringLiteral("Designer/PublishFolder")).toString(),
              QFileInfo(out).absoluteFilePath());
}

TEST_F(DesignWindowTest, APublishFolderThatCannotBeWrittenIsOneMessage) {
    const QString file = File(QStringLiteral("plain-file"));
    ASSERT_TRUE(WriteFile(file, "x"));
    QString message;
    Script({Answer(IDOK, &message)}, [&] { EXPECT_FALSE(m_window->PublishTo(file)); });
    EXPECT_EQ(message, QStringLiteral("pagewright: %1: is a file, not a folder").arg(file));
}

// Publish never claims a whole site when a file was left out: the failures
// are listed, and the status bar counts the copied and the missing files.
TEST_F(DesignWindowTest, PublishNamesTheFilesItLeftOutAndCountsTheCopies) {
    const QString notes = File(QStringLiteral("notes.txt"));
    ASSERT_TRUE(WriteFile(notes, "notes"));
    CMenuItemArray& links = Object().m_aButtons[0].m_aItems[0].m_aItems;
    // Three kinds of target meet here: a file link that can be copied, one under /proc that must
    // be refused, and, below, a symbolic link where the page itself should go.
    links[0].m_strURL = QStringLiteral("file://") + notes;
    links[1].m_strURL = QStringLiteral("file:///proc/self/environ");
    Object().MenuChanged();
    EditTitle(QStringLiteral("Files"));  // the change becomes the document's
    const QString out = File(QStringLiteral("site"));
    ASSERT_TRUE(QDir().mkpath(out));
    // The planted link leads from the page's place to the notes. Writing through it would replace
    // the notes with the page, so their bytes are read again afterwards.
    ASSERT_TRUE(QFile::link(notes, out + QStringLiteral("/index.html")));

    QString message;
    Script({Answer(IDOK, &message)}, [&] { EXPECT_FALSE(m_window->PublishTo(out)); });
    // Both failures are reported with the place they would have had in the output folder. The
    // allowed link was still copied, as the status bar's count and the file below show.
    EXPECT_EQ(message, QStringLiteral("These files were not published:\n\n"
                                      "pagewright: error: %1/environ: refused: the link "
                                      "\"file:///proc/self/environ\" names a file under /proc\n"
                                      "pagewright: error: %1/index.html: refused: a symbolic link "
                                      "is in the way")
                           .arg(QFileInfo(out).absoluteFilePath()));
    EXPECT_EQ(m_window->statusBar()->currentMessage(),
              QStringLiteral("Published %1 with 2 file(s) missing, 1 linked file(s) copied")
                  .arg(QDir::toNativeSeparators(QFileInfo(out).absoluteFilePath() +
                                                QStringLiteral("/index.html"))));
    EXPECT_EQ(ReadFile(notes), "notes") << "the planted link's target is untouched";
    EXPECT_EQ(ReadFile(out + QStringLiteral("/notes.txt")), "notes");

    // Without the refused link and the planted one, the whole site.
    Object().m_aButtons[0].m_aItems[0].m_aItems[1].m_strURL =
        QStringLiteral("https://x.example/#file:///proc/self/environ");
    // The new address has the refused one only in its fragment, behind "#". It is a web link and
    // no file, so it must not be counted or refused.
    Object().MenuChanged();
    EditTitle(QStringLiteral("Web"));
    ASSERT_TRUE(QFile::remove(out + QStringLiteral("/index.html")));
    EXPECT_TRUE(m_window->PublishTo(out));
    EXPECT_TRUE(m_window->statusBar()->currentMessage().endsWith(
        QStringLiteral("index.html, 1 linked file(s) copied")))
        << m_window->statusBar()->currentMessage().toStdString();
}

// The pages of the window's site (the sample site).
const QStringList kSitePages{QStringLiteral("index.html"),
                             QStringLiteral("about/story.html"),
                             QStringLiteral("about/team.html"),
                             QStringLiteral("services/design.html"),
                             QStringLiteral("services/hosting.html"),
                             QStringLiteral("services/archive/2019.html"),
                             QStringLiteral("contact.html")};

// A step on the Publish Site dialog: `act` fills it in (or reads it) and
// the dialog ends with `end`.
CModalScript::Step OnPublishSite(std::function<void(CPublishSiteDialog&)> act,
                                 int end = QDialog::Accepted) {
    // Fails the test when another dialog comes up in its place. `act` may open a further dialog,
    // such as the one behind Browse..., which the next step of the script then answers.
    return [act, end](QDialog& d) {
        auto* dialog = dynamic_cast<CPublishSiteDialog*>(&d);
        ASSERT_NE(dialog, nullptr) << d.windowTitle().toStdString();
        act(*dialog);
        d.done(end);
    };
}
// Looks a field up by its object name. Those names are therefore part of what the tests depend on,
// and renaming one in the dialog breaks them.
QLineEdit& Field(QDialog& dialog, const char* name) {
    auto* edit = dialog.findChild<QLineEdit*>(QString::fromLatin1(name));
    EXPECT_NE(edit, nullptr) << name;
    return *edit;
}
void Click(QDialog& dialog, const char* name) {
    auto* button = dialog.findChild<QAbstractButton*>(QString::fromLatin1(name));
    ASSERT_NE(button, nullptr) << name;
    button->click();
}

// Every file under `root` by its place there, with its bytes.
QMap<QString, QByteArray> FilesUnder(const QString& root) {
    QMap<QString, QByteArray> files;
    // Hidden and system files are included, so a record such as .pagewright-published is compared
    // too, as are broken links.
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Keyed by the place below the root, so two output folders with different names can be
        // compared key by key.
        files.insert(QDir(root).relativeFilePath(path), ReadFile(path));
    }
    return files;
}

// The window's Publish and Publish Site, driven as a designer drives them,
// write byte for byte what the program writes from the command line for the
// same project, site, pages folder and options; the widths the window only
// offers for editing (768, 480) are not published, the project's own (600)
// are.
TEST_F(DesignWindowTest, PublishAndPublishSiteWriteTheBytesOfTheCommandLine) {
    // Loads the module from its file as the command does, so a difference in the bytes can only
    // come from the window and not from another build of the module.
    CLoadedModule factory(CModule::Open(QStringLiteral(ARBELON_MODULE_PATH)));
    CDesignDocument document(factory);
    CDesignWindow window(document, CBreakpointChoices::Parse(QStringLiteral("768,480")));

    CPagewrightExtension project;
    // Files a font size of 16 under 600 px, then goes back to the default sizes (-1) before the
    // block is stored. Without that last call the block would be written while the 600 px sizes
    // are the current ones.
    project.LoadBreakpointData(600, 0);
    project.m_nFontSize = 16;
    project.StoreBreakpointData();
    project.LoadBreakpointData(-1, 0);
    ASSERT_GE(project.m_aButtons.size(), 2);
    CMenuItemArray& about = project.m_aButtons[0].m_aItems[0].m_aItems;
    about[0].m_strURL = QStringLiteral("breads/rye.html");
    about[1].m_strURL = QStringLiteral("smartlink://next");
    project.m_aButtons[1].m_aItems[0].m_aItems[0].m_strURL = QStringLiteral("index.html");
    const QString path = File(QStringLiteral("bakery.pwx"));
    ASSERT_TRUE(WriteFile(path, StoreBlock(project)));
    const QString site = File(QStringLiteral("site.xml"));
    ASSERT_TRUE(WriteFile(site,
                          "<site><page name=\"Home\" url=\"index.html\"/>"
                          "<folder name=\"Breads\"><page name=\"Rye\" url=\"breads/rye.html\" "
                          "current_page=\"true\"/><page name=\"Spelt\" "
                          "url=\"breads/spelt.html\"/></folder></site>"));
    const QString pages = File(QStringLiteral("pages"));
    ASSERT_TRUE(QDir().mkpath(pages + QStringLiteral("/breads")));
    ASSERT_TRUE(WriteFile(pages + QStringLiteral("/breads/rye.html"),
                          "<html><head><title>Rye</title></head><body><h1>Rye bread</h1>\n"
                          "<!-- arbelon -->\n</body></html>\n"));
    // This page has no marker, so it must come out as it went in, while the one above gets the
    // bar. The site's third page is not in the folder at all, which covers the generated kind.
    ASSERT_TRUE(WriteFile(pages + QStringLiteral("/index.html"),
                          "<html><body><p>no marker</p></body></html>\n"));
    ASSERT_TRUE(window.OpenFile(path));
    // Both sides need the same source for the scripts. The option goes into the command, and the
    // window uses its default.
    const QStringList shared{QStringLiteral("--node-modules"), DefaultNodeModules()};

    const struct {
        const char* row;
        bool loadSite;
        bool wholeSite;  // Publish Site rather than Publish
        QStringList command;
        int pagesWritten;
    } rows[] = {
        {"Publish without a site of the designer's", false, false, {}, 1},
        {"Publish with the designer's site", true, false, {QStringLiteral("--site"), site}, 3},
        {"Publish Site into the designer's pages",
         true,
         true,
         {QStringLiteral("--site"), site, QStringLiteral("--pages"), pages},
         3},
    };
    // The order of the rows matters: the window keeps a site once it is loaded, so the row without
    // one has to run first.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row);
        if (r.loadSite) {
            Script({ChooseFile(site)}, [&] { ASSERT_TRUE(window.LoadSiteStructure()); });
        }
        // `&r - rows` is the row's number, which gives each run a pair of fresh folders such as
        // window-0 and command-0. A shared one would hold files of the run before.
        const QString fromWindow = File(QStringLiteral("window-%1").arg(&r - rows));
        const QString fromCommand = File(QStringLiteral("command-%1").arg(&r - rows));
        if (r.wholeSite) {
            Script({OnPublishSite([&](CPublishSiteDialog& d) {
                        Field(d, "editSiteOutput").setText(fromWindow);
                        Field(d, "editSitePages").setText(pages);
                    }),
                    Answer(IDOK)},
                   [&] { EXPECT_TRUE(window.PublishSite()); });
        } else {
            Script({ChooseFile(fromWindow)}, [&] { EXPECT_TRUE(window.Publish()); });
        }
        const CHostRun run = RunHost(
            QStringList{QStringLiteral("publish"), path, QStringLiteral("-o"), fromCommand} +
            r.command + shared);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        const QMap<QString, QByteArray> written = FilesUnder(fromWindow);
        const QMap<QString, QByteArray> expected = FilesUnder(fromCommand);
        // The names are compared first, as one string, so a missing or extra file shows by name.
        // The loop over the expected files then needs to compare only the bytes.
        EXPECT_EQ(QStringList(written.keys()).join(u' ').toStdString(),
                  QStringList(expected.keys()).join(u' ').toStdString());
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            EXPECT_TRUE(written.value(it.key()) == it.value()) << it.key().toStdString();
        }
        // A line per page, then the summary.
        EXPECT_EQ(run.out.count('\n'), r.pagesWritten + 1) << run.out.toStdString();
        // The page of the site below its top: ours, or the designer's with the bar.
        // A site's pages link its style sheet.
        const QString first =
            QString::fromUtf8(expected.value(r.loadSite ? QStringLiteral("breads/rye.html")
                                                        : QStringLiteral("index.html")) +
                              expected.value(QStringLiteral("arbelon1.css")));
        EXPECT_TRUE(first.contains(QStringLiteral("@media (max-width: 600px)")));
        EXPECT_FALSE(first.contains(QStringLiteral("@media (max-width: 768px)")));
    }
}

TEST_F(DesignWindowTest, PublishSiteWritesEveryPageAndOffersTheFolderAgain) {
    EditTitle(QStringLiteral("Whole site"));
    // Made absolute because the dialog, the summary and the setting are all expected to give the
    // folder in that form.
    const QString out = QFileInfo(File(QStringLiteral("site"))).absoluteFilePath();
    QString summary;
    // The output folder picked with Browse..., no pages folder.
    Script({OnPublishSite([](CPublishSiteDialog& d) { Click(d, "editSiteOutputBrowse"); }),
            ChooseFile(out), Answer(IDOK, &summary)},
           [&] { EXPECT_TRUE(m_window->PublishSite()); });
    // Checks each page of the sample site, those in subfolders included: each must hold the bar
    // and the edited title.
    for (const QString& page : kSitePages) {
        const QString html = QString::fromUtf8(ReadFile(out + u'/' + page));
        EXPECT_TRUE(html.contains(QStringLiteral("id=\"arbelon1\""))) << page.toStdString();
        EXPECT_TRUE(html.contains(QStringLiteral("Whole site"))) << page.toStdString();
    }
    EXPECT_TRUE(QFileInfo::exists(out + QStringLiteral("/jquery-1.12.4.min.js")));
    // The scripts are written once at the top of the site and shared. A copy beside the pages in
    // about/ would mean that each folder got its own.
    EXPECT_FALSE(QFileInfo::exists(out + QStringLiteral("/about/jquery-1.12.4.min.js")));
    // Seven pages and five further files make the 12 written. Into a new folder nothing can be
    // unchanged, and without a pages folder there is no marker to miss.
    const QString line = QStringLiteral(
                             "Published 7 page(s) into %1: 0 without a marker, 0 warning(s), "
                             "0 failure(s), 12 file(s) written, 0 unchanged")
                             .arg(QDir::toNativeSeparators(out));
    EXPECT_EQ(summary, line);
    EXPECT_EQ(m_window->statusBar()->currentMessage(), line);

    // Offered again next time; cancelled there, nothing more happens.
    QString offered = QStringLiteral("none");
    Script(
        {OnPublishSite([&](CPublishSiteDialog& d) { offered = Field(d, "editSiteOutput").text(); },
                       QDialog::Rejected)},
        [&] { EXPECT_FALSE(m_window->PublishSite()); });
    EXPECT_EQ(offered, out);
}

TEST_F(DesignWindowTest, PublishSiteIntoTheDesignersPagesCountsWhatItFound) {
    const QString pages = File(QStringLiteral("pages"));
    ASSERT_TRUE(QDir().mkpath(pages));
    // Text stands on both sides of the marker, so the checks below can tell that the bar took the
    // marker's place and that nothing around it moved.
    const QByteArray marked =
        "<html><head><title>Mine</title></head>\n<body><p>before</p>\n"
        "<!-- arbelon -->\n<p>after</p></body></html>\n";
    const QByteArray unmarked = "<html><body><p>no bar here</p></body></html>\n";
    ASSERT_TRUE(WriteFile(pages + QStringLiteral("/index.html"), marked));
    ASSERT_TRUE(WriteFile(pages + QStringLiteral("/contact.html"), unmarked));
    ASSERT_TRUE(QDir().mkpath(pages + QStringLiteral("/css")));
    ASSERT_TRUE(WriteFile(pages + QStringLiteral("/css/site.css"), "body { }\n"));
    const QString out = File(QStringLiteral("site"));
    QString summary;
    Script({OnPublishSite([&](CPublishSiteDialog& d) {
                Field(d, "editSiteOutput").setText(out);
                Field(d, "editSitePages").setText(pages);
            }),
            Answer(IDOK, &summary)},
           [&] { EXPECT_TRUE(m_window->PublishSite()); });
    // One page with the bar put in, one copied as it was, five of our own
    // (each missing one warned about, as the unmarked one is).
    EXPECT_TRUE(summary.startsWith(
        QStringLiteral("Published 7 page(s) into %1: 1 without a marker, 6 warning(s), "
                       "0 failure(s), 13 file(s) written, 0 unchanged; 1 other file(s) copied "
                       "from the pages folder\n\n")
            .arg(QDir::toNativeSeparators(out))))
        << summary.toStdString();
    EXPECT_TRUE(summary.contains(QStringLiteral("contact.html"))) << summary.toStdString();
    const QString index = QString::fromUtf8(ReadFile(out + QStringLiteral("/index.html")));
    EXPECT_TRUE(index.startsWith(QStringLiteral("<html><head><title>Mine</title>")));
    EXPECT_TRUE(index.contains(QStringLiteral("id=\"arbelon1\"")));
    // The scripts go before </body>; the rest is the designer's.
    EXPECT_TRUE(index.contains(QStringLiteral("<body><p>before</p>\n")));
    EXPECT_TRUE(index.contains(QStringLiteral("\n<p>after</p>")));
    EXPECT_TRUE(index.endsWith(QStringLiteral("</body></html>\n")));
    // Without a marker there is no place for the bar, so the page is copied byte for byte instead
    // of being guessed at.
    EXPECT_EQ(ReadFile(out + QStringLiteral("/contact.html")), unmarked);
    EXPECT_EQ(ReadFile(out + QStringLiteral("/css/site.css")), "body { }\n");
    EXPECT_TRUE(QFileInfo::exists(out + QStringLiteral("/services/archive/2019.html")));

    QString offered;
    Script(
        {OnPublishSite([&](CPublishSiteDialog& d) { offered = Field(d, "editSitePages").text(); },
                       QDialog::Rejected)},
        [&] { EXPECT_FALSE(m_window->PublishSite()); });
    // The pages folder is remembered apart from the output folder and offered as it was typed.
    EXPECT_EQ(offered, pages);
}

// A step on the question before files in the way are replaced: its text is
// kept, and the button named `button` ("Replace" or "Cancel") is clicked.
CModalScript::Step OnReplaceQuestion(const QString& button, QString* text) {
    return [button, text](QDialog& d) {
        auto* box = dynamic_cast<QMessageBox*>(&d);
        ASSERT_NE(box, nullptr) << d.windowTitle().toStdString();
        *text = box->text();
        // Return alone never replaces.
        ASSERT_NE(box->defaultButton(), nullptr);
        EXPECT_EQ(box->defaultButton()->text(), QStringLiteral("Cancel"));
        for (QAbstractButton* choice : box->buttons()) {
            // The button's text can carry the "&" of its shortcut, so it is stripped before the
            // names are compared. The click is the last thing done, since it ends the box.
            if (StripMnemonic(choice->text()) == button) {
                choice->click();
                return;
            }
        }
        ADD_FAILURE() << "no button " << button.toStdString();
        d.done(IDCANCEL);
    };
}

// Publish into a folder that holds a page of the designer's own asks first,
// naming it: Cancel writes nothing, Replace publishes, and the page is then
// the program's own, so the next publish asks nothing.
TEST_F(DesignWindowTest, PublishAsksBeforeReplacingAPageItDidNotWrite) {
    const QString out = QFileInfo(File(QStringLiteral("site"))).absoluteFilePath();
    ASSERT_TRUE(QDir().mkpath(out));
    const QByteArray mine = "<html><body><p>mine</p></body></html>\n";
    const QString index = out + QStringLiteral("/index.html");
    ASSERT_TRUE(WriteFile(index, mine));
    // The expected beginning names the folder and gives each file with its reason, relative to
    // that folder. What follows, the question itself, is not checked.
    const QString named = QStringLiteral(
                              "The folder %1 holds files that Pagewright did not "
                              "write, or that changed since it wrote them:\n\n"
                              "index.html: not written by pagewright\n\n")
                              .arg(QDir::toNativeSeparators(out));

    QString question;
    Script({OnReplaceQuestion(QStringLiteral("Cancel"), &question)},
           [&] { EXPECT_FALSE(m_window->PublishTo(out)); });
    EXPECT_TRUE(question.startsWith(named)) << question.toStdString();
    EXPECT_EQ(ReadFile(index), mine);
    // Cancel must come before the first write: not even the record or the scripts may be there
    // afterwards.
    EXPECT_EQ(QDir(out).entryList(QDir::Files | QDir::Hidden), QStringList{"index.html"});
    EXPECT_EQ(m_window->statusBar()->currentMessage(),
              QStringLiteral("Nothing published into %1: 1 file(s) in the way were kept")
                  .arg(QDir::toNativeSeparators(out)));

    Script({OnReplaceQuestion(QStringLiteral("Replace"), &question)},
           [&] { EXPECT_TRUE(m_window->PublishTo(out)); });
    EXPECT_TRUE(question.startsWith(named)) << question.toStdString();
    EXPECT_TRUE(ReadFile(index).contains("id=\"arbelon1\""));
    // The record is what tells the program's own files from the designer's on the next run.
    EXPECT_TRUE(QFileInfo::exists(out + QStringLiteral("/.pagewright-published")));

    EditTitle(QStringLiteral("Changed"));
    // The page differs from the last run, but the file on disk is still the one that was recorded,
    // so it is replaced without a question. The empty script fails if one comes up.
    Script({}, [&] { EXPECT_TRUE(m_window->PublishTo(out)); });
    EXPECT_TRUE(ReadFile(index).contains("Changed"));
}

// Publish Site asks the same, for every page in the way, and counts what it
// wrote and what it left as it was.
TEST_F(DesignWindowTest, PublishSiteAsksBeforeReplacingPagesAndCountsWhatItLeft) {
    const QString out = QFileInfo(File(QStringLiteral("site"))).absoluteFilePath();
    ASSERT_TRUE(QDir().mkpath(out + QStringLiteral("/about")));
    ASSERT_TRUE(WriteFile(out + QStringLiteral("/contact.html"), "mine\n"));
    ASSERT_TRUE(WriteFile(out + QStringLiteral("/about/team.html"), "ours\n"));
    QString question;
    Script({OnPublishSite([&](CPublishSiteDialog& d) { Field(d, "editSiteOutput").setText(out); }),
            OnReplaceQuestion(QStringLiteral("Cancel"), &question)},
           [&] { EXPECT_FALSE(m_window->PublishSite()); });
    // The two files are named in the order of their places, one of them in a subfolder, and in a
    // single question, so the designer decides once for the whole site.
    EXPECT_TRUE(
        question.contains(QStringLiteral(":\n\nabout/team.html: not written by pagewright\n"
                                         "contact.html: not written by pagewright\n\n")))
        << question.toStdString();
    EXPECT_EQ(ReadFile(out + QStringLiteral("/contact.html")), "mine\n");
    EXPECT_FALSE(QFileInfo::exists(out + QStringLiteral("/index.html")));

    QString summary;
    // The step does nothing but accept, so the dialog must offer the folder from before. The
    // output folder is remembered although that first publish was cancelled at the question.
    Script({OnPublishSite([](CPublishSiteDialog&) {}),
            OnReplaceQuestion(QStringLiteral("Replace"), &question), Answer(IDOK, &summary)},
           [&] { EXPECT_TRUE(m_window->PublishSite()); });
    // The two replaced pages count as written like the rest, which gives 12 again. The run after
    // it finds the same bytes in place and rewrites none of them.
    EXPECT_TRUE(summary.endsWith(QStringLiteral("0 failure(s), 12 file(s) written, 0 unchanged")))
        << summary.toStdString();
    // Again: nothing in the way, nothing rewritten.
    Script({OnPublishSite([](CPublishSiteDialog&) {}), Answer(IDOK, &summary)},
           [&] { EXPECT_TRUE(m_window->PublishSite()); });
    EXPECT_TRUE(summary.endsWith(QStringLiteral("0 failure(s), 0 file(s) written, 12 unchanged")))
        << summary.toStdString();
}

// The question names a screenful of files at most, then how many more.
TEST(ReplaceQuestion, NamesAScreenfulThenHowManyMore) {
    QStringList conflicts;
    for (int i = 1; i <= 20; ++i) {
        conflicts.append(QStringLiteral("/site/page%1.html: not written by pagewright").arg(i));
    }
    // The list has room for 15 lines. With 20 files the last line is needed for the count, so 14
    // names and "and 6 more" are shown.
    const QString text = ReplaceQuestionText(conflicts, QStringLiteral("/site"));
    EXPECT_TRUE(
        text.contains(QStringLiteral("\npage14.html: not written by pagewright\n"
                                     "and 6 more\n")))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("page15.html")));
    EXPECT_EQ(text.count(QStringLiteral(": not written by pagewright")), 14);
    // Exactly 15 files fit without a count. Cutting here would trade the last name for "and 1
    // more" and save nothing.
    const QString all = ReplaceQuestionText(conflicts.mid(0, 15), QStringLiteral("/site"));
    EXPECT_TRUE(all.contains(QStringLiteral("page15.html")));
    EXPECT_FALSE(all.contains(QStringLiteral("more")));
}

// Publish Site's summary names the files the folder's record holds that
// the site no longer has.
TEST(ReplaceQuestion, TheSummaryNamesWhatIsNoLongerPublished) {
    CPublishResult result;
    // With nothing left over the text is empty, so it can be added to a summary without leaving
    // blank lines behind.
    EXPECT_EQ(LeftOverLines(result), QString());
    result.leftOver = QStringList{QStringLiteral("/site/old.html")};
    result.leftChanged = QStringList{QStringLiteral("/site/edited.html")};
    result.pruned = QStringList{QStringLiteral("/site/gone.html")};
    // The kept files come first, then those kept because they were changed, then the removed ones.
    // The blank line in front sets the block apart from the summary it is added to.
    EXPECT_EQ(LeftOverLines(result),
              QStringLiteral("\n\nNo longer in the site, kept: /site/old.html"
                             "\nNo longer in the site, kept (changed since it was written): "
                             "/site/edited.html"
                             "\nNo longer in the site, removed: /site/gone.html"));
}

TEST_F(DesignWindowTest, CancelAtTheFolderPromptPublishesNothing) {
    const QString out = File(QStringLiteral("site"));
    bool canPublish = true;
    // The folder dialog cancelled leaves the field empty, and Publish is
    // not offered without a folder.
    Script({OnPublishSite(
                [&](CPublishSiteDialog& d) {
                    // The click opens the folder dialog inside this step. It is cancelled by the
                    // second step, after which this one goes on and looks at the Publish button.
                    Click(d, "editSiteOutputBrowse");
                    canPublish =
                        d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->isEnabled();
                },
                QDialog::Rejected),
            [](QDialog& d) { d.done(QDialog::Rejected); }},
           [&] { EXPECT_FALSE(m_window->PublishSite()); });
    EXPECT_FALSE(canPublish);
    EXPECT_FALSE(QFileInfo::exists(out));
    EXPECT_EQ(m_window->statusBar()->currentMessage(), QString());

    // A pages folder that is not there is said, and nothing is published.
    const QString missing = File(QStringLiteral("no-pages"));
    QString message;
    // The output folder is fine here and only the pages folder is missing. The inputs must be
    // checked before anything is written, so the output folder does not appear.
    Script({OnPublishSite([&](CPublishSiteDialog& d) {
                Field(d, "editSiteOutput").setText(out);
                Field(d, "editSitePages").setText(missing);
            }),
            Answer(IDOK, &message)},
           [&] { EXPECT_FALSE(m_window->PublishSite()); });
    EXPECT_EQ(message, QStringLiteral("pagewright: %1: the pages folder does not exist")
                           .arg(QDir::toNativeSeparators(missing)));
    EXPECT_FALSE(QFileInfo::exists(out));
    // Neither the cancelled dialog nor the failed attempt may store its folder, or the next dialog
    // would offer one that was not published to.
    EXPECT_FALSE(QSettings().contains(QStringLiteral("Designer/PublishSiteFolder")));
}

// Ctrl+Shift+P opens the dialog, which is named throughout and publishes
// on Return.
TEST_F(DesignWindowTest, PublishSiteRunsByKeyboardAndEveryControlIsNamed) {
    QStringList shortcuts;
    for (QAction* action : m_window->findChildren<QAction*>()) {
        for (const QKeySequence& keys : action->shortcuts()) {
            shortcuts.append(keys.toString());
        }
    }
    EXPECT_EQ(shortcuts.count(QStringLiteral("Ctrl+Shift+P")), 1);
    // A set drops duplicates, so equal sizes mean that no two actions share a key. Qt treats a
    // shared key as ambiguous and triggers neither action.
    EXPECT_EQ(QSet<QString>(shortcuts.begin(), shortcuts.end()).size(), shortcuts.size())
        << shortcuts.join(u' ').toStdString();

    const QString out = File(QStringLiteral("typed"));
    bool accepted = false;
    Activate(*m_window);
    Script(
        {[&](QDialog& d) {
             // Goes through the fields and buttons the dialog has and not a list of names, so a
             // control added later is held to the same rule.
             for (QWidget* control : d.findChildren<QWidget*>()) {
                 if (qobject_cast<QLineEdit*>(control) || qobject_cast<QAbstractButton*>(control)) {
                     EXPECT_FALSE(control->accessibleName().isEmpty())
                         << control->objectName().toStdString();
                 }
             }
             for (QLabel* label : d.findChildren<QLabel*>()) {
                 EXPECT_NE(label->buddy(), nullptr) << label->text().toStdString();
             }
             QLineEdit& field = Field(d, "editSiteOutput");
             // Types the path key by key instead of setting it, since Publish is offered only once
             // the field holds a folder. Return then has to reach it as the default button.
             QTest::keyClicks(&field, out);
             QTest::keyClick(&field, Qt::Key_Return);
             accepted = d.result() == QDialog::Accepted;
         },
         Answer(IDOK)},
        [&] {
            QTest::keyClick(m_window.get(), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
        });
    EXPECT_TRUE(accepted);
    EXPECT_TRUE(QFileInfo::exists(out + QStringLiteral("/services/archive/2019.html")));
}

// Publishing every page tells how far it got after each page.
TEST_F(DesignWindowTest, PublishingEveryPageReportsItsProgress) {
    QList<std::pair<int, int>> told;
    // Publishes through the document directly, as the progress is reported by it and not by the
    // window. The callback gets the pages done so far and the total.
    CPublishInputs inputs;
    inputs.output = File(QStringLiteral("site"));
    inputs.siteText = m_document->SiteText();
    inputs.nodeModules = DefaultNodeModules();
    const CPublishResult result = m_document->Publish(inputs, [&told](int done, int total) {
        told.append({done, total});
    });
    EXPECT_EQ(result.pages.size(), kSitePages.size());
    const QList<std::pair<int, int>> expected{{1, 7}, {2, 7}, {3, 7}, {4, 7},
                                              {5, 7}, {6, 7}, {7, 7}};
    // The list is compared whole, so a report that is skipped, repeated or out of order fails. The
    // last one has to reach the total.
    EXPECT_EQ(told, expected);
}

TEST_F(DesignWindowTest, PreviewInBrowserOpensThePublishedIndex) {
    EditTitle(QStringLiteral("Previewed"));
    // A script object is used here instead of Script(), because the addresses given to the desktop
    // are read from it after the run. Without steps it also lets no dialog through.
    CModalScript script;
    Activate(*m_window);
    QTest::keyClick(m_window.get(), Qt::Key_F5);
    ExpectScriptDone(script);
    ASSERT_EQ(script.OpenedWithShell().size(), 1);
    const QUrl url = script.OpenedWithShell()[0];
    EXPECT_TRUE(url.isLocalFile());
    EXPECT_EQ(QFileInfo(url.toLocalFile()).fileName(), QStringLiteral("index.html"));
    EXPECT_TRUE(ReadFile(url.toLocalFile()).contains("Previewed"));
}

// A site whose current page is below the top, the designer's own copy of
// it in a pages folder, and a bar whose second button leads there.
struct CPreviewSite {
    explicit CPreviewSite(const QString& folder)
        : site(folder + QStringLiteral("/site.xml")), pages(folder + QStringLiteral("/pages")) {}
    // The parts are chained with &&, so the first that fails ends the writing and the caller's
    // assertion stops the test. The folder has to be made before the page that goes into it.
    bool Write() const {
        return WriteFile(site,
                         "<site><page name=\"Home\" url=\"index.html\"/><folder name=\"B\">"
                         "<page name=\"Rye\" url=\"breads/rye.html\" current_page=\"true\"/>"
                         "</folder><page name=\"Contact\" url=\"contact.html\"/></site>") &&
               QDir().mkpath(pages + QStringLiteral("/breads")) &&
               WriteFile(pages + QStringLiteral("/breads/rye.html"),
                         "<html><head><title>Rye</title></head><body><h1>Rye bread</h1>\n"
                         "<!-- arbelon -->\n</body></html>\n");
    }
    const QStringList urls{QStringLiteral("index.html"), QStringLiteral("breads/rye.html"),
                           QStringLiteral("contact.html")};
    QString site;
    QString pages;
};

// With a site and a pages folder (the one Publish Site was given), Preview
// in Browser publishes the whole site into its scratch folder and opens the
// current page there: the designer's, the bar put in, its button active,
// and every page its links lead to beside it.
TEST_F(DesignWindowTest, PreviewInBrowserOpensTheSitesCurrentPageAmongItsPages) {
    const CPreviewSite preview(m_files.path());
    ASSERT_TRUE(preview.Write());
    Object().m_aButtons[1].m_aItems[0].m_aItems[0].m_strURL = QStringLiteral("breads/rye.html");
    Object().m_aButtons[0].m_aItems[0].m_aItems[0].m_strURL = QStringLiteral("contact.html");
    Object().MenuChanged();
    EditTitle(QStringLiteral("Bakery"));
    Script({ChooseFile(preview.site)}, [&] { ASSERT_TRUE(m_window->LoadSiteStructure()); });
    // Publishing once through the dialog is what stores the pages folder in the settings. Preview
    // has no field of its own for it and takes it from there.
    Script({OnPublishSite([&](CPublishSiteDialog& d) {
                Field(d, "editSiteOutput").setText(File(QStringLiteral("published")));
                Field(d, "editSitePages").setText(preview.pages);
            }),
            Answer(IDOK)},
           [&] { ASSERT_TRUE(m_window->PublishSite()); });

    CModalScript script;
    // The pages the folder lacks are named, as Publish names them.
    QString warnings;
    script.Then(Answer(IDOK, &warnings));
    Activate(*m_window);
    QTest::keyClick(m_window.get(), Qt::Key_F5);
    ExpectScriptDone(script);
    // The folder holds only the Rye page. The missing ones are still written as generated pages,
    // so this is a warning and the browser opens all the same.
    EXPECT_TRUE(warnings.contains(QStringLiteral("contact.html: no such page")))
        << warnings.toStdString();
    ASSERT_EQ(script.OpenedWithShell().size(), 1);
    const QString opened = script.OpenedWithShell()[0].toLocalFile();
    ASSERT_TRUE(opened.endsWith(QStringLiteral("/breads/rye.html"))) << opened.toStdString();
    const QString page = QString::fromUtf8(ReadFile(opened));
    EXPECT_TRUE(page.contains(QStringLiteral("<h1>Rye bread</h1>"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("id=\"arbelon1\"")));
    EXPECT_EQ(page.count(QStringLiteral("<li class=\"active dropdown\">")), 1);
    // Addresses are written relative to the page: from inside breads/ its own link is "rye.html",
    // and a page at the top is reached through "../".
    EXPECT_TRUE(page.contains(QStringLiteral("<a href=\"rye.html\" aria-current=\"page\">")));
    EXPECT_TRUE(page.contains(QStringLiteral("href=\"../contact.html\"")));
    // Cutting the page's own place off the end leaves the scratch folder with its slash, and each
    // page of the site is then looked for below it.
    const QString scratch = opened.chopped(QStringLiteral("breads/rye.html").size());
    for (const QString& url : preview.urls) {
        EXPECT_TRUE(QFileInfo(scratch + url).isFile()) << url.toStdString();
    }
}

// The page dock publishes as Preview in Browser does and names the current
// page for it to show; without a site of the designer's, the sample's.
TEST_F(DesignWindowTest, ThePageDockPublishesTheWholeSiteAndNamesItsCurrentPage) {
    QTemporaryDir sample;
    const CPublishResult generic = m_window->PublishPreview(sample.path());
    // Without a site file the sample site is used, whose current page is index.html, and each of
    // its seven pages is written.
    EXPECT_EQ(generic.current, sample.filePath(QStringLiteral("index.html")));
    EXPECT_EQ(generic.pages.size(), kSitePages.size());

    const CPreviewSite preview(m_files.path());
    ASSERT_TRUE(preview.Write());
    Object().m_aButtons[1].m_aItems[0].m_aItems[0].m_strURL = QStringLiteral("breads/rye.html");
    Object().MenuChanged();
    EditTitle(QStringLiteral("Bakery"));
    ASSERT_TRUE(m_window->LoadSiteFile(preview.site));
    QTemporaryDir withoutPages;
    const CPublishResult own = m_window->PublishPreview(withoutPages.path());
    EXPECT_EQ(own.current, withoutPages.filePath(QStringLiteral("breads/rye.html")));
    // No pages folder is set yet, so the page at this place is a generated one and holds none of
    // the designer's text.
    EXPECT_FALSE(ReadFile(own.current).contains("Rye bread"));

    // Writes the setting that Publish Site would store, which spares this test the dialog. The key
    // must be the one the window reads.
    QSettings().setValue(QStringLiteral("Designer/PublishSitePages"), preview.pages);
    QTemporaryDir dock;
    const CPublishResult result = m_window->PublishPreview(dock.path());
    EXPECT_EQ(result.current, dock.filePath(QStringLiteral("breads/rye.html")));
    const QString page = QString::fromUtf8(ReadFile(result.current));
    EXPECT_TRUE(page.contains(QStringLiteral("<h1>Rye bread</h1>"))) << page.toStdString();
    EXPECT_EQ(page.count(QStringLiteral("<li class=\"active dropdown\">")), 1);
    EXPECT_EQ(result.pages.size(), preview.urls.size());
}

// The current page a publish names is the file its url names, when written.
TEST_F(DesignWindowTest, PublishingASiteNamesItsCurrentPage) {
    const struct {
        QString site;
        QString current;  // empty: none
    } rows[] = {
        {QStringLiteral("<site><page name=\"A\" url=\"a.html\"/>"
                        "<page name=\"B\" url=\"b/b.html\" current_page=\"true\"/></site>"),
         QStringLiteral("b/b.html")},
        {QStringLiteral("<site><page name=\"A\" url=\"a.html\"/></site>"), QString()},
        // The second page of one url is not written; its file is the first's.
        {QStringLiteral("<site><page name=\"A\" url=\"a.html\"/>"
                        "<page name=\"Again\" url=\"a.html\" current_page=\"true\"/></site>"),
         QStringLiteral("a.html")},
        {QStringLiteral("<site><page name=\"A\" url=\"a.html\"/>"
                        "<page name=\"Out\" url=\"../x.html\" current_page=\"true\"/></site>"),
         QString()},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.site.toStdString());
        QTemporaryDir out;
        CPublishInputs inputs;
        inputs.output = out.path();
        inputs.siteText = r.site;
        inputs.nodeModules = DefaultNodeModules();
        const CPublishResult result = m_document->Publish(inputs);
        // An empty `current` stands for a site that marks no page, or marks one outside the
        // folder. For the repeated url the answer is the file the first page wrote, because that
        // is where the address leads.
        EXPECT_EQ(result.current, r.current.isEmpty() ? QString() : out.filePath(r.current));
        // The first page of the site is the index in each row, whatever page is current.
        EXPECT_EQ(result.index, out.filePath(QStringLiteral("a.html")));
    }
}

// The default bar (breakpoint 480): a phone's 400 pixels show the collapsed
// bar filled across the width; a desktop's 1200 the pills, which leave the
// right end of the row white.
TEST_F(DesignWindowTest, WidthPresetsRedrawTheBarAtTheirWidth) {
    const struct {
        int preset;
        int width;
        bool filledToTheRight;
    } cases[] = {
        {0, 400, true},
        {1, 768, false},
        {2, 1200, false},
    };
    for (const auto& c : cases) {
        m_window->Actions().Width(c.preset)->trigger();
        EXPECT_EQ(m_window->DrawnWidth(), c.width);
        EXPECT_TRUE(m_window->StatusText().contains(QStringLiteral("Width: %1 px").arg(c.width)))
            << m_window->StatusText().toStdString();
        const QImage picture = m_window->View().grab().toImage();
        // 10 px in from the right end and 8 px down, which is inside the row of the bar. The
        // colour is the default background when the bar fills the width.
        const QColor right = picture.pixelColor(c.width - 10, 8);
        EXPECT_EQ(right == QColor(0x3E, 0x7D, 0xBD), c.filledToTheRight)
            << c.preset << " " << right.name().toStdString();
    }
    m_window->resize(900, 400);
    // Preset 3 has no fixed width: the bar takes what the window leaves it. At 900 px that is less
    // than 900 because of the frame and whatever stands beside the view, hence a range and not one
    // number.
    m_window->Actions().Width(3)->trigger();
    const int fitted = m_window->DrawnWidth();
    EXPECT_GT(fitted, 700);
    EXPECT_LT(fitted, 900);
    m_window->resize(1100, 400);
    // The new size reaches the view through layout events, so they are processed before the width
    // is read.
    QCoreApplication::processEvents();
    EXPECT_GT(m_window->DrawnWidth(), fitted);
    EXPECT_TRUE(m_window->StatusText().contains(QStringLiteral("Minimum size: 10 \u00d7 ")))
        << m_window->StatusText().toStdString();
}

// Sizes edited at a breakpoint are filed under it; the default sizes stay.
TEST_F(DesignWindowTest, TheBreakpointSelectorFilesSizesPerBreakpoint) {
    QComboBox& box = m_window->BreakpointBox();
    EXPECT_EQ(Entries(&box), (QStringList{"All widths", "\u2264 768 px", "\u2264 480 px"}));
    // The entries run from "All widths" down by width, so index 2 is 480. Picking it makes the
    // object work on that breakpoint's sizes.
    Pick(&box, 2);
    EXPECT_EQ(Object().m_nCurrentBreakpoint, 480);
    Object().m_nFontSize = 14;  // as the Style page leaves it on OK
    EditTitle(QStringLiteral("Sized"));
    const auto stored = Read(m_document->CanonicalBlock());
    // Each breakpoint has a string of its sizes, the font size first. The edit changed 10 to 14
    // under 480 only, and the default entry, filed under -1, still begins with 10.
    EXPECT_EQ(stored->m_mapBreakpointData.value(QStringLiteral("480")), QStringLiteral("14|12"));
    EXPECT_EQ(stored->m_mapBreakpointData.value(QStringLiteral("-1")), QStringLiteral("10|12"));
    // A freshly loaded object starts on the default sizes, not on those of the breakpoint that was
    // being edited at the save.
    EXPECT_EQ(stored->m_nFontSize, 10);
    Pick(&box, 0);
    EXPECT_EQ(Object().m_nFontSize, 10);
    Pick(&box, 1);  // no sizes of its own: the default ones
    EXPECT_EQ(Object().m_nFontSize, 10);
    Pick(&box, 2);
    EXPECT_EQ(Object().m_nFontSize, 14);
}

// A project's own breakpoints join those the window was started with: the
// selector offers them, and publishing from the window writes their sizes
// as publishing from the command line does.
TEST_F(DesignWindowTest, TheProjectsOwnBreakpointsAreOfferedAndPublished) {
    CPagewrightExtension sized;
    // Makes a project that brings sizes for 600 px, a width the window was not started with, and
    // returns to the default sizes before storing.
    sized.LoadBreakpointData(600, 0);
    sized.m_nFontSize = 16;
    sized.StoreBreakpointData();
    sized.LoadBreakpointData(-1, 0);
    const QString path = File(QStringLiteral("sized.pwx"));
    ASSERT_TRUE(WriteFile(path, StoreBlock(sized)));
    ASSERT_TRUE(m_window->OpenFile(path));
    QComboBox& box = m_window->BreakpointBox();
    // The project's 600 is sorted in between the window's own widths, so the meaning of an index
    // changes with the project: 2 is now 600 and no longer 480.
    EXPECT_EQ(Entries(&box),
              (QStringList{"All widths", "\u2264 768 px", "\u2264 600 px", "\u2264 480 px"}));
    EXPECT_EQ(box.currentIndex(), 0);
    Pick(&box, 2);
    EXPECT_EQ(Object().m_nFontSize, 16);

    const QString out = File(QStringLiteral("site"));
    ASSERT_TRUE(m_window->PublishTo(out));
    const QString page = QString::fromUtf8(ReadFile(out + QStringLiteral("/index.html")));
    const qsizetype at = page.indexOf(QStringLiteral("@media (max-width: 600px)"));
    ASSERT_GE(at, 0);
    // Looks only at the first 120 characters from the media query on, so that a font size
    // elsewhere in the page cannot satisfy the check.
    EXPECT_TRUE(page.mid(at, 120).contains(QStringLiteral("font-size: 21px;")));

    // A new project has none of its own: the choice falls back to all widths.
    EXPECT_TRUE(m_window->NewProject());
    EXPECT_EQ(Entries(&box), (QStringList{"All widths", "\u2264 768 px", "\u2264 480 px"}));
    EXPECT_EQ(box.currentIndex(), 0);
    EXPECT_EQ(m_document->Breakpoint(), -1);
}

TEST_F(DesignWindowTest, HelpOpensTheGuideBesideTheModuleAndAboutNamesTheModule) {
    // Points the module at a file in the test's folder. The guide is expected beside it under the
    // same base name, so Arbelon.upgx leads to Arbelon.pdf, which does not exist at first.
    m_factory.modulePath = File(QStringLiteral("Arbelon.upgx"));
    QString message;
    Script({Answer(IDOK, &message)}, [&] { EXPECT_FALSE(m_window->OpenUserGuide()); });
    EXPECT_EQ(
        message,
        QStringLiteral("pagewright: %1: no such file").arg(File(QStringLiteral("Arbelon.pdf"))));
    ASSERT_TRUE(WriteFile(File(QStringLiteral("Arbelon.pdf")), "%PDF-1.4\n"));
    {
        // The block ends this script before the next one starts, and keeps it alive long enough to
        // read what was handed to the desktop.
        CModalScript script;
        EXPECT_TRUE(m_window->OpenUserGuide());
        ASSERT_EQ(script.OpenedWithShell().size(), 1);
        EXPECT_EQ(script.OpenedWithShell()[0].toLocalFile(), File(QStringLiteral("Arbelon.pdf")));
    }

    m_factory.modulePath = QStringLiteral(ARBELON_MODULE_PATH);
    Script({Answer(IDOK, &message)}, [&] { m_window->ShowAbout(); });
    EXPECT_TRUE(message.startsWith(QStringLiteral("Responsive Arbelon\nModule version 10\n")))
        << message.toStdString();
    EXPECT_TRUE(message.endsWith(QStringLiteral("\n\nPagewright version 1.0.0")))
        << message.toStdString();
}

// F1 and F5 say so when no program could be started for the guide or the
// page, or when the desktop's opener finds none afterwards.
TEST_F(DesignWindowTest, HelpAndPreviewWithoutAProgramSaySo) {
    m_factory.modulePath = File(QStringLiteral("Arbelon.upgx"));
    ASSERT_TRUE(WriteFile(File(QStringLiteral("Arbelon.pdf")), "%PDF-1.4\n"));
    const struct {
        Qt::Key key;
        CModalScript::EShell outcome;
        const char* says;
    } cases[] = {
        {Qt::Key_F1, CModalScript::EShell::kCannotStart, "Arbelon.pdf: no program could open it"},
        {Qt::Key_F1, CModalScript::EShell::kFailsLater, "Arbelon.pdf: no program could open it"},
        {Qt::Key_F5, CModalScript::EShell::kCannotStart, "index.html: no browser could open it"},
        {Qt::Key_F5, CModalScript::EShell::kFailsLater, "index.html: no browser could open it"},
    };
    // Both keys are tried with an opener that cannot be started and with one that starts and fails
    // later. The user gets the same message in each case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        CModalScript script;
        QString message;
        script.ShellOpens(c.outcome).Then(Answer(IDOK, &message));
        Activate(*m_window);
        QTest::keyClick(m_window.get(), c.key);
        // A late failure arrives through the event loop, after the key press has returned, so the
        // events are run before the script is checked.
        QCoreApplication::processEvents();
        ExpectScriptDone(script);
        EXPECT_TRUE(message.endsWith(QString::fromLatin1(c.says))) << message.toStdString();
        EXPECT_TRUE(m_window->statusBar()->currentMessage().endsWith(QString::fromLatin1(c.says)));
    }
}

// The findings follow every change: white text on a white button is an
// error once the edit is made, and gone again after undo.
TEST_F(DesignWindowTest, FindingsFollowEachChangeAndUndo) {
    const qsizetype before = m_window->Findings().Report().Count(ELintSeverity::kError);
    Object().m_crBackground = RGB(255, 255, 255);
    // The active background is changed together with the normal one, so white text has nothing to
    // stand out from in either state.
    Object().m_crBackgroundActive = RGB(255, 255, 255);
    EditTitle(QStringLiteral("Unreadable"));
    const qsizetype after = m_window->Findings().Report().Count(ELintSeverity::kError);
    // Compares counts before and after instead of fixed numbers, so findings the default bar may
    // have of its own do not matter.
    EXPECT_GT(after, before);
    m_window->Undo();
    EXPECT_EQ(m_window->Findings().Report().Count(ELintSeverity::kError), before);
    EXPECT_FALSE(m_window->Findings().Summary().isEmpty());
}

// The findings judge the widths that are published, not those the window
// only offers for editing: a fold at 900 px is wider than no published
// breakpoint of a project that stores sizes for none.
TEST_F(DesignWindowTest, FindingsJudgeThePublishedBreakpointsOnly) {
    const auto widerThanWidest = [this] {
        for (const CLintFinding& finding : m_window->Findings().Report().Findings()) {
            if (finding.message.contains(QStringLiteral("wider than the page's widest"))) {
                return finding.message;
            }
        }
        return QString();
    };
    // The fold is wider than the 768 px the window offers. The finding would appear at once if the
    // linter took the offered widths for published ones.
    Object().m_nBreakpoint = 900;
    EditTitle(QStringLiteral("Folds wide"));
    EXPECT_EQ(widerThanWidest().toStdString(), "");

    // Sizes filed under 768 make it a published breakpoint, and the finding
    // follows.
    Pick(&m_window->BreakpointBox(), 1);
    Object().m_nFontSize = 14;
    EditTitle(QStringLiteral("Sized at 768"));
    EXPECT_TRUE(widerThanWidest().contains(QStringLiteral("768 px")))
        << widerThanWidest().toStdString();
}

// Fix on a contrast finding gives its colour the proposed one as one named
// step: the two findings that colour settles go, Undo brings them back.
TEST_F(DesignWindowTest, FixOnAContrastFindingIsOneNamedUndoStep) {
    CLintPanel& panel = m_window->Findings();
    ASSERT_EQ(panel.Report().Count(ELintSeverity::kWarning), 3);
    QTreeWidget& list = *panel.FindingsList();
    // The first row is the contrast of the white caption on the default button background, the
    // pair for which #3C79B7 is the nearest passing colour.
    list.setCurrentItem(list.topLevelItem(0));  // white on #3E7DBD
    ASSERT_TRUE(panel.FixButton()->isEnabled());
    EXPECT_EQ(panel.FixButton()->toolTip(), QStringLiteral("Use background #3C79B7"));
    panel.FixButton()->click();

    EXPECT_EQ(Object().m_crBackground, RGB(0x3C, 0x79, 0xB7));
    EXPECT_EQ(m_document->UndoName(), QStringLiteral("Fix Contrast “background #3C79B7”"));
    // Two of the three warnings were about this background, so one fix settles both. The third is
    // about another colour and stays.
    EXPECT_EQ(panel.Report().Count(ELintSeverity::kWarning), 1);  // the group header's
    EXPECT_EQ(m_window->statusBar()->currentMessage(), QStringLiteral("background is now #3C79B7"));
    // The fix goes through the document's history, so a single Undo restores the colour, brings
    // back the three warnings and leaves nothing further to undo.
    m_window->Undo();
    EXPECT_EQ(Object().m_crBackground, RGB(0x3E, 0x7D, 0xBD));
    EXPECT_EQ(panel.Report().Count(ELintSeverity::kWarning), 3);
    EXPECT_FALSE(m_document->CanUndo()) << "one step";
}

TEST_F(DesignWindowTest, EveryControlAndActionIsNamed) {
    for (QAction* action : m_window->findChildren<QAction*>()) {
        // Qt makes actions of its own inside the window, for toolbars and line edits. The prefix
        // picks out those the program has named.
        if (action->objectName().startsWith(QStringLiteral("action"))) {
            EXPECT_FALSE(action->text().isEmpty()) << action->objectName().toStdString();
        }
    }
    QToolBar* bar = m_window->findChild<QToolBar*>();
    ASSERT_NE(bar, nullptr);
    int named = 0;
    for (QAction* action : bar->actions()) {
        QWidget* widget = bar->widgetForAction(action);
        // Separators hold nothing to name, and a label is itself the name of the control beside
        // it.
        if (action->isSeparator() || widget == nullptr || qobject_cast<QLabel*>(widget)) {
            continue;
        }
        EXPECT_FALSE(widget->accessibleName().isEmpty()) << action->text().toStdString();
        ++named;
    }
    // Without a lower bound the loop would also pass on a toolbar that was empty or whose widgets
    // were all skipped.
    EXPECT_GE(named, 12);
    EXPECT_FALSE(m_window->View().accessibleName().isEmpty());
    // StrongFocus lets the view be reached by Tab as well as by a click, without which Return
    // could not be used from the keyboard.
    EXPECT_EQ(m_window->View().focusPolicy(), Qt::StrongFocus);
    // Return on the focused view opens the properties too.
    Activate(*m_window);
    m_window->View().setFocus();
    Script({SetTitle(QStringLiteral("By keyboard"))},
           [&] { QTest::keyClick(&m_window->View(), Qt::Key_Return); });
    EXPECT_EQ(Object().m_strMobileTitle, QStringLiteral("By keyboard"));
}

}  // namespace

namespace {

// The site file and the breakpoints are read before any window opens: a
// bad one is the same one line as for every other command. (A project that
// cannot be read still opens the window, below.)
TEST(EditCommand, BadInputOnTheCommandLineIsOneLineAndNoWindow) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct {
        QStringList args;
        int status;
        QString says;
    } cases[] = {
        {{QStringLiteral("--site"), dir.filePath(QStringLiteral("none.xml"))},
         1,
         QStringLiteral("none.xml: no such file")},
        {{QStringLiteral("--breakpoints"), QStringLiteral("768,wide")},
         2,
         QStringLiteral("--breakpoints")},
    };
    // The statuses tell the two kinds of failure apart: 1 for a file that cannot be read, 2 for a
    // command line that makes no sense.
    for (const auto& c : cases) {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The offscreen platform lets the program start without a display, so a failure here comes
        // from the bad input and not from the missing screen.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(ARBELON_HOST_PATH),
                      QStringList{QStringLiteral("edit")} + c.args);
        // If the check came after the window was open, the program would sit in its event loop and
        // this wait would run out after 30 seconds.
        ASSERT_TRUE(process.waitForFinished(30000)) << c.args.join(u' ').toStdString();
        const QString err = QString::fromUtf8(process.readAllStandardError());
        EXPECT_EQ(process.exitCode(), c.status) << err.toStdString();
        EXPECT_EQ(err.count(u'\n'), 1) << err.toStdString();
        EXPECT_TRUE(err.startsWith(QStringLiteral("pagewright"))) << err.toStdString();
        EXPECT_TRUE(err.contains(c.says)) << err.toStdString();
    }
}

}  // namespace

namespace {

TEST(EditCommand, WithoutADisplayItSaysSoInsteadOfHidingItsWindow) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Takes away each variable through which a Qt program on Linux would find a platform or a
    // display. The test run itself may have set them, so they are removed from the copy the child
    // gets.
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(ARBELON_HOST_PATH), {QStringLiteral("edit")});
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 1);
    // The whole of the error output is compared, so Qt's own messages about a platform it cannot
    // load must not appear: the program has to notice the missing display before Qt tries to
    // connect.
    EXPECT_EQ(process.readAllStandardError(),
              "pagewright: edit: no display (set DISPLAY, or QT_QPA_PLATFORM)\n");
}

}  // namespace
