/*
 * Ties one project document to the window that edits it: the painted page, menus, tool bar, status
 * bar, findings list and page dock. A user command usually runs the document's own method inside
 * Attempt, which turns an exception into a message, and then Refresh reads the document again and
 * passes its state to the parts of the window. Actions are found by object name, so the centre,
 * the menus and the tool bar have to be built in that order. New, Open, the recent files and
 * closing first pass MaybeSave, while Publish and Publish Site stop at SiteRefused as long as a
 * refused site file stands.
 */
#include "host/designer/DesignWindow.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDockWidget>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressDialog>
#include <QScrollArea>
#include <QSettings>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <new>

#include "core/XmlDocument.h"
#include "css/CssFormat.h"
#include "host/HostError.h"
#include "host/ProjectFiles.h"
#include "host/SiteTree.h"
#include "host/StoredBlock.h"
#include "host/designer/DesignView.h"
#include "host/designer/LintPanel.h"
#include "host/designer/PageDock.h"
#include "host/designer/PublishMessages.h"
#include "host/designer/PublishSiteDialog.h"
#include "host/designer/WidthPreset.h"
#include "host/lint/LintSite.h"
#include "host/lint/ProjectLinter.h"
#include "host/loader/InstallPaths.h"
#include "platform/Archive.h"
#include "platform/MessageBox.h"
#include "platform/ModalRunner.h"

namespace {

const QString kPublishFolderKey = QStringLiteral("Designer/PublishFolder");
const QString kSiteOutputKey = QStringLiteral("Designer/PublishSiteFolder");
// PublishSite stores this folder and PreviewPages reads it back, so a pages folder chosen for
// publishing the site also feeds the preview and the page dock.
const QString kSitePagesKey = QStringLiteral("Designer/PublishSitePages");
const QString kProjectFilter = QStringLiteral("Arbelon projects (*.pwx);;All files (*)");
const QString kSiteFilter = QStringLiteral("Site structures (*.xml);;All files (*)");

// Turns a menu text into one for tips and screen readers: "Publish S&ite..." becomes "Publish
// Site". The text is taken by value because remove() edits it in place.
QString PlainText(QString text) {
    return text.remove(u'&').remove(QStringLiteral("..."));
}

}  // namespace

// m_offered keeps the choices the window was given, and m_breakpoints is those plus the widths the
// open project stores. The second is copied from the member, since the parameter has been moved
// from by then.
CDesignWindow::CDesignWindow(CDesignDocument& document, CBreakpointChoices breakpoints,
                             QWidget* parent)
    : QMainWindow(parent),
      m_document(document),
      m_offered(std::move(breakpoints)),
      m_breakpoints(m_offered),
      m_recent(CRecentFiles::Load()) {
    setObjectName(QStringLiteral("designWindow"));
    // The order matters: BuildMenus hands actions to the view and looks up the findings dock, both
    // made here, and BuildToolBar then looks up the actions and the preset group that BuildMenus
    // made.
    BuildCentre();
    BuildMenus();
    BuildToolBar();
    // The labels must exist before ApplyPreset below, whose Refresh writes to them. The view can
    // be resized earlier than this, which is why eventFilter tests m_pWidthLabel for null.
    m_pWidthLabel = new QLabel(this);
    m_pWidthLabel->setAccessibleName(QStringLiteral("Drawn width"));
    m_pMinimumLabel = new QLabel(this);
    m_pMinimumLabel->setAccessibleName(QStringLiteral("Minimum size"));
    m_pFindingsLabel = new QLabel(this);
    m_pFindingsLabel->setAccessibleName(QStringLiteral("Findings count"));
    statusBar()->addPermanentWidget(m_pFindingsLabel);
    statusBar()->addPermanentWidget(m_pWidthLabel);
    statusBar()->addPermanentWidget(m_pMinimumLabel);
    statusBar()->setAccessibleName(QStringLiteral("Status"));
    // Trouble with the recovery copy goes to the status bar without a message box, so it does not
    // stop the user in the middle of an edit.
    m_recovery.onError = [this](const QString& line) { statusBar()->showMessage(line); };
    resize(1280, 640);
    ApplyPreset();
    Refresh();
    // Several button commands have keys that work only while the view has the focus, so the window
    // starts with the focus there.
    m_pView->setFocus();
}

// Defined here because CLintSite is a complete type in this file, which the unique_ptr holding one
// needs in order to delete it.
CDesignWindow::~CDesignWindow() = default;

// Searches the window's children at any depth by object name and gives null when there is none.
// RefreshButtonActions relies on that null to tell that the menus are not built yet.
QAction* CDesignWindow::Action(const QString& objectName) const {
    return findChild<QAction*>(objectName);
}

// Makes the action a child of the window, where Action() can find it by its name, and returns it
// so that the caller can add an icon, more keys or a check mark. Empty keys leave it without a
// shortcut.
QAction* CDesignWindow::AddAction(QMenu* menu, const QString& name, const QString& text,
                                  const QKeySequence& keys, const std::function<void()>& run) {
    auto* action = new QAction(text, this);
    action->setObjectName(name);
    if (!keys.isEmpty()) {
        action->setShortcut(keys);
    }
    action->setStatusTip(PlainText(text));
    // The lambda keeps its own copy of run, since the reference ends with this call, and it drops
    // the checked state that triggered() passes.
    connect(action, &QAction::triggered, this, [run] { run(); });
    menu->addAction(action);
    return action;
}

// Builds the view and the findings dock. The view gets callbacks instead of data: it asks the
// document for rectangles and captions when it needs them, and it sends edits back to the window's
// methods, which change the document and refresh the view.
void CDesignWindow::BuildCentre() {
    m_pView = new CDesignView;
    m_pView->onPropertiesRequested = [this] { EditProperties(); };
    // A factory that cannot tell the rectangles returns no value, which the view sees as a bar
    // with no buttons.
    m_pView->buttonRects = [this] {
        return m_document.Factory().ButtonRects(m_document.Object()).value_or(QList<QRect>{});
    };
    // The captions as they are stored, which is what the edits change.
    m_pView->captions = [this] { return m_document.ButtonCaptions(); };
    m_pView->onEditButton = [this](int index) { EditButton(index); };
    m_pView->onMoveButton = [this](int from, int to) { MoveButton(from, to); };
    m_pView->onRenameButton = [this](int index, const QString& text) { RenameButton(index, text); };
    // A negative index means that nothing is selected. The index counts from 0 and the message
    // from 1, so index 0 among three buttons reads "(1 of 3)".
    m_pView->onSelectionChanged = [this](int index) {
        if (index >= 0) {
            statusBar()->showMessage(QStringLiteral("Selected: %1 (%2 of %3)")
                                         .arg(m_pView->Caption(index))
                                         .arg(index + 1)
                                         .arg(m_pView->ButtonCount()));
        } else if (statusBar()->currentMessage().startsWith(QStringLiteral("Selected: "))) {
            // Clears only a line this callback wrote itself. A message such as "Saved ..." stays
            // when the selection goes away.
            statusBar()->clearMessage();
        }
        // Which button commands can run depends on where the selection is, so they are worked out
        // again at each change of selection and not just in Refresh.
        RefreshButtonActions();
    };
    // Lets eventFilter see the view's resizes and keep the width label right while the window or a
    // dock is dragged.
    m_pView->installEventFilter(this);
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("designPage"));
    page->setBackgroundRole(QPalette::Mid);
    page->setAutoFillBackground(true);
    // The view sits in a layout on a page of its own, so that ApplyPreset can either stretch it
    // over the page or centre it at a fixed width with the page's darker background on both sides.
    m_pPageLayout = new QHBoxLayout(page);
    m_pPageLayout->setContentsMargins(0, 0, 0, 0);
    m_pPageLayout->addWidget(m_pView);
    m_pArea = new QScrollArea;
    m_pArea->setObjectName(QStringLiteral("designArea"));
    m_pArea->setAccessibleName(QStringLiteral("Page"));
    // The page grows with the viewport, and scroll bars appear when its minimum size is larger, as
    // with a preset wider than the window.
    m_pArea->setWidgetResizable(true);
    m_pArea->setWidget(page);
    // The scroll area takes no focus itself, so that it does not draw the keyboard away from the
    // view and its shortcuts.
    m_pArea->setFocusPolicy(Qt::NoFocus);
    setCentralWidget(m_pArea);

    m_pFindings = new CLintPanel;
    m_pFindings->setAccessibleName(QStringLiteral("Findings"));
    m_pFindings->SetOpenCallback([this](const CLintFinding& finding) { OpenFinding(finding); });
    m_pFindings->SetFixCallback([this](const CLintColorFix& fix) { FixFinding(fix); });
    auto* dock = new QDockWidget(QStringLiteral("Findings"), this);
    // BuildMenus finds the dock by this name to put its toggle action in the View menu. A change
    // here has to be made there too.
    dock->setObjectName(QStringLiteral("findingsDock"));
    dock->setAccessibleName(QStringLiteral("Findings"));
    // Floating is left out, so the dock can be closed or moved to another edge but not pulled off
    // the window.
    dock->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable);
    dock->setWidget(m_pFindings);
    addDockWidget(Qt::BottomDockWidgetArea, dock);
}

void CDesignWindow::BuildMenus() {
    QStyle* look = style();
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    AddAction(file, QStringLiteral("actionNew"), QStringLiteral("&New"), QKeySequence::New, [this] {
        NewProject();
    })->setIcon(look->standardIcon(QStyle::SP_FileIcon));
    AddAction(file, QStringLiteral("actionOpen"), QStringLiteral("&Open..."), QKeySequence::Open,
              [this] { OpenProject(); })
        ->setIcon(look->standardIcon(QStyle::SP_DialogOpenButton));
    m_pRecentMenu = file->addMenu(QStringLiteral("Open &Recent"));
    m_pRecentMenu->setObjectName(QStringLiteral("menuRecent"));
    AddAction(file, QStringLiteral("actionSave"), QStringLiteral("&Save"),
              QKeySequence(QStringLiteral("Ctrl+S")), [this] { Save(); })
        ->setIcon(look->standardIcon(QStyle::SP_DialogSaveButton));
    AddAction(file, QStringLiteral("actionSaveAs"), QStringLiteral("Save &As..."),
              QKeySequence(QStringLiteral("Ctrl+Shift+S")), [this] { SaveAs(); });
    file->addSeparator();
    AddAction(file, QStringLiteral("actionSite"), QStringLiteral("Site S&tructure..."), {},
              [this] { LoadSiteStructure(); });
    AddAction(file, QStringLiteral("actionPublish"), QStringLiteral("&Publish..."), {},
              [this] { Publish(); });
    AddAction(file, QStringLiteral("actionPublishSite"), QStringLiteral("Publish S&ite..."),
              QKeySequence(QStringLiteral("Ctrl+Shift+P")), [this] { PublishSite(); });
    file->addSeparator();
    AddAction(file, QStringLiteral("actionQuit"), QStringLiteral("&Quit"),
              QKeySequence(QStringLiteral("Ctrl+Q")), [this] { close(); });

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    AddAction(edit, QStringLiteral("actionUndo"), QStringLiteral("&Undo"),
              QKeySequence(QStringLiteral("Ctrl+Z")), [this] { Undo(); })
        ->setIcon(look->standardIcon(QStyle::SP_ArrowBack));
    // Redo gets no key here because it has two, set just below. The first of them, Ctrl+Shift+Z,
    // is the one shortcut() returns and so the one the tool bar tip shows.
    QAction* redo = AddAction(edit, QStringLiteral("actionRedo"), QStringLiteral("&Redo"), {},
                              [this] { Redo(); });
    redo->setShortcuts(
        {QKeySequence(QStringLiteral("Ctrl+Shift+Z")), QKeySequence(QStringLiteral("Ctrl+Y"))});
    redo->setIcon(look->standardIcon(QStyle::SP_ArrowForward));
    edit->addSeparator();
    BuildButtonActions(edit);
    edit->addSeparator();
    AddAction(edit, QStringLiteral("actionProperties"), QStringLiteral("&Properties..."),
              QKeySequence(QStringLiteral("Alt+Return")), [this] { EditProperties(); })
        ->setIcon(look->standardIcon(QStyle::SP_FileDialogDetailedView));
    // The view's context menus share these actions with the Edit menu, so enabling or disabling
    // one changes both. They are looked up by name and so must come after BuildButtonActions.
    m_pView->SetButtonMenuActions({Action(QStringLiteral("actionEditButton")),
                                   Action(QStringLiteral("actionRenameButton")),
                                   Action(QStringLiteral("actionDuplicateButton")),
                                   Action(QStringLiteral("actionMoveButtonLeft")),
                                   Action(QStringLiteral("actionMoveButtonRight")),
                                   Action(QStringLiteral("actionDeleteButton"))});
    m_pView->SetBarMenuActions(
        {Action(QStringLiteral("actionProperties")), Action(QStringLiteral("actionAddButton"))});

    QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
    // A QActionGroup is exclusive unless told otherwise, so checking one width clears the check
    // mark of the one before.
    m_pPresetGroup = new QActionGroup(this);
    const QList<CWidthPreset>& presets = CWidthPreset::All();
    for (int i = 0; i < presets.size(); ++i) {
        const CWidthPreset& preset = presets[i];
        // The menu shows the width beside the name, so a preset 768 wide ends in "(768 px)". The
        // preset that fits the window has no width of its own and shows its name alone.
        const QString text = preset.width == CWidthPreset::kFitToWindow
                                 ? preset.name
                                 : QStringLiteral("%1 (%2 px)").arg(preset.name).arg(preset.width);
        // The object name is built from the preset's plain name without spaces, so two presets
        // must not share a plain name. The index is captured by value, as i changes with the loop.
        QAction* action = AddAction(
            view, QStringLiteral("actionWidth%1").arg(preset.PlainName().remove(u' ')), text,
            QKeySequence(QString::fromLatin1(preset.keys)), [this, i] { SelectPreset(i); });
        // The tool bar shows the icon text, which keeps its buttons short while the menu entry
        // still tells the width.
        action->setIconText(preset.PlainName());
        action->setCheckable(true);
        action->setChecked(i == m_nPreset);
        // Added in the order of CWidthPreset::All(), which ApplyPreset needs: it uses m_nPreset as
        // an index into both lists.
        m_pPresetGroup->addAction(action);
    }
    view->addSeparator();
    // Qt keeps the check mark of a dock's toggle action in step with the dock, also when the user
    // closes it by its own button. The dock has to exist already, as the result of the search is
    // used without a test.
    QAction* findings = findChild<QDockWidget*>(QStringLiteral("findingsDock"))->toggleViewAction();
    findings->setObjectName(QStringLiteral("actionFindings"));
    findings->setText(QStringLiteral("F&indings"));
    findings->setShortcut(QKeySequence(QStringLiteral("Ctrl+L")));
    view->addAction(findings);
    // The page as published, in a browser engine started on first showing.
    m_pPageDock =
        new CPageDock(*this, [this](const QString& folder) { return PublishPreview(folder); });
    QAction* page = m_pPageDock->toggleViewAction();
    page->setObjectName(QStringLiteral("actionPage"));
    page->setText(QStringLiteral("P&age"));
    page->setStatusTip(QStringLiteral("Page"));
    page->setShortcut(QKeySequence(QStringLiteral("F6")));
    view->addAction(page);
    AddAction(view, QStringLiteral("actionPreview"), QStringLiteral("Preview in &Browser"),
              QKeySequence(QStringLiteral("F5")), [this] { PreviewInBrowser(); })
        ->setIcon(look->standardIcon(QStyle::SP_MediaPlay));

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    AddAction(help, QStringLiteral("actionUserGuide"), QStringLiteral("&User Guide"),
              QKeySequence(QStringLiteral("F1")), [this] { OpenUserGuide(); })
        ->setIcon(look->standardIcon(QStyle::SP_DialogHelpButton));
    AddAction(help, QStringLiteral("actionAbout"), QStringLiteral("&About Arbelon"), {},
              [this] { ShowAbout(); });
    // Fills the recent files menu, which was made empty above so that it has its place between
    // Open and Save.
    RebuildRecentMenu();
}

void CDesignWindow::BuildButtonActions(QMenu* edit) {
    // Keys that mean something else in a text box or the findings list act
    // on the bar only while the view has the keyboard.
    const auto onView = [this](QAction* action) {
        // A widget shortcut fires only while a widget that holds the action has the focus. Adding
        // the action to the view is therefore as necessary as the context: with the menu entry
        // alone, the key would do nothing on the bar.
        action->setShortcutContext(Qt::WidgetShortcut);
        m_pView->addAction(action);
        return action;
    };
    // Asks for the selection when the command runs. A value read here would be the one from when
    // the menus were built.
    const auto selected = [this] { return m_pView->Selection(); };
    // Not passed through onView, so Insert works from the whole window. It needs no selected
    // button either, and RefreshButtonActions leaves it enabled.
    AddAction(edit, QStringLiteral("actionAddButton"), QStringLiteral("Add &Button..."),
              QKeySequence(Qt::Key_Insert), [this] { AddButton(); })
        ->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
    onView(AddAction(edit, QStringLiteral("actionEditButton"), QStringLiteral("&Edit Button..."),
                     {}, [this, selected] { m_pView->EditButton(selected()); }));
    onView(AddAction(edit, QStringLiteral("actionRenameButton"), QStringLiteral("Re&name Button"),
                     QKeySequence(Qt::Key_F2), [this] { m_pView->StartRename(); }));
    onView(AddAction(edit, QStringLiteral("actionDuplicateButton"),
                     QStringLiteral("D&uplicate Button"), QKeySequence(QStringLiteral("Ctrl+D")),
                     [this, selected] { DuplicateButton(selected()); }));
    onView(AddAction(edit, QStringLiteral("actionMoveButtonLeft"),
                     QStringLiteral("Move Button &Left"), QKeySequence(QStringLiteral("Alt+Left")),
                     [this] { m_pView->MoveSelectionBy(-1); }));
    onView(AddAction(
        edit, QStringLiteral("actionMoveButtonRight"), QStringLiteral("Move Button &Right"),
        QKeySequence(QStringLiteral("Alt+Right")), [this] { m_pView->MoveSelectionBy(1); }));
    onView(AddAction(edit, QStringLiteral("actionDeleteButton"), QStringLiteral("&Delete Button"),
                     QKeySequence(QKeySequence::Delete),
                     [this, selected] { DeleteButton(selected()); }));
}

// Shows actions the menus already made, so a button and its menu entry share one state. An action
// named here must exist by now, since add() uses the result of the search without a test.
void CDesignWindow::BuildToolBar() {
    m_pToolBar = addToolBar(QStringLiteral("Design"));
    m_pToolBar->setObjectName(QStringLiteral("designToolBar"));
    m_pToolBar->setAccessibleName(QStringLiteral("Design toolbar"));
    m_pToolBar->setMovable(false);
    m_pToolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    const auto add = [this](const char* name) {
        QAction* action = Action(QString::fromLatin1(name));
        m_pToolBar->addAction(action);
        QWidget* button = m_pToolBar->widgetForAction(action);
        button->setAccessibleName(PlainText(action->text()));
        // Adds the key to the tip, so Save reads "Save (Ctrl+S)" where that is the native
        // spelling. An action without a shortcut would show empty brackets, and those added here
        // all have one.
        button->setToolTip(QStringLiteral("%1 (%2)").arg(
            PlainText(action->text()), action->shortcut().toString(QKeySequence::NativeText)));
    };
    add("actionNew");
    add("actionOpen");
    add("actionSave");
    m_pToolBar->addSeparator();
    add("actionUndo");
    add("actionRedo");
    m_pToolBar->addSeparator();
    add("actionAddButton");
    add("actionProperties");
    m_pToolBar->addSeparator();
    for (QAction* action : m_pPresetGroup->actions()) {
        m_pToolBar->addAction(action);
        QWidget* button = m_pToolBar->widgetForAction(action);
        button->setAccessibleName(QStringLiteral("Width: ") + PlainText(action->text()));
        button->setToolTip(QStringLiteral("%1 (%2)").arg(
            PlainText(action->text()), action->shortcut().toString(QKeySequence::NativeText)));
    }
    m_pToolBar->addSeparator();
    // Not "Breakpoint", which the Style page calls the width the bar folds at.
    auto* label = new QLabel(QStringLiteral(" &Sizes for: "));
    // The visible text carries an ampersand and padding spaces, which a screen reader should not
    // be given.
    label->setAccessibleName(QStringLiteral("Sizes for:"));
    m_pBreakpoints = new QComboBox;
    m_pBreakpoints->setObjectName(QStringLiteral("breakpointBox"));
    m_pBreakpoints->setAccessibleName(QStringLiteral("Sizes for"));
    m_pBreakpoints->setToolTip(
        QStringLiteral("The page widths whose font sizes the properties edit"));
    // Fills the box, and so has to come after it is made and before the first Refresh, which
    // passes m_breakpoints to the page dock.
    FollowStoredBreakpoints();
    // With a buddy set, the ampersand in the label works: Alt+S moves the focus to the box.
    label->setBuddy(m_pBreakpoints);
    m_pToolBar->addWidget(label);
    m_pToolBar->addWidget(m_pBreakpoints);
    // activated() comes from a choice by the user and not from setCurrentIndex(), so refilling the
    // box in FollowStoredBreakpoints does not call back into SelectBreakpoint.
    connect(m_pBreakpoints, &QComboBox::activated, this,
            [this](int index) { SelectBreakpoint(index); });
    m_pToolBar->addSeparator();
    add("actionPreview");
}

// Empties the recent files menu and fills it again from m_recent. It runs at the start and after
// each change of that list, also while one of its own actions is being handled.
void CDesignWindow::RebuildRecentMenu() {
    // Later, not now: the action being triggered may be among them.
    for (QAction* old : m_pRecentMenu->actions()) {
        m_pRecentMenu->removeAction(old);
        // The old action lives on until the event loop deletes it. Without its name it cannot be
        // found in place of the new action that gets the same name below.
        old->setObjectName(QString());
        old->deleteLater();
    }
    const QStringList& paths = m_recent.Paths();
    for (int i = 0; i < paths.size(); ++i) {
        // The lambda needs its own copy of the path: opening the file adds to m_recent while the
        // path is still in use.
        const QString path = paths[i];
        QAction* action = m_pRecentMenu->addAction(
            QStringLiteral("&%1 %2").arg(i + 1).arg(QDir::toNativeSeparators(path)));
        action->setObjectName(QStringLiteral("actionRecent%1").arg(i + 1));
        connect(action, &QAction::triggered, this, [this, path] {
            // OpenFile replaces the document without asking, so the question about unsaved changes
            // has to come first.
            if (MaybeSave()) {
                OpenFile(path);
            }
        });
    }
    m_pRecentMenu->setEnabled(!paths.isEmpty());
}

// The width the view has now, which is the preset's only where a preset fixes it. When fitted to
// the window it follows the viewport.
int CDesignWindow::DrawnWidth() const {
    return m_pView->width();
}

// Joins two of the labels as they are shown, for instance "Width: 768 px; Minimum size: 300 × 40
// px". The findings count is not part of it.
QString CDesignWindow::StatusText() const {
    return m_pWidthLabel->text() + QStringLiteral("; ") + m_pMinimumLabel->text();
}

// Sets the view's width limits from the current preset, lays the page out and refreshes. m_nPreset
// must be a valid index, which SelectPreset checks before it stores one.
void CDesignWindow::ApplyPreset() {
    const CWidthPreset& preset = CWidthPreset::All()[m_nPreset];
    if (preset.width == CWidthPreset::kFitToWindow) {
        // setFixedWidth() in the other branch sets both the minimum and the maximum, so both have
        // to be loosened here, or the view would keep the width of the last preset.
        m_pView->setMinimumWidth(1);
        m_pView->setMaximumWidth(QWIDGETSIZE_MAX);
        // No alignment lets the view fill the layout's whole width. With an alignment, a layout
        // gives a widget its preferred width instead.
        m_pPageLayout->setAlignment(m_pView, Qt::Alignment());
    } else {
        m_pView->setFixedWidth(preset.width);
        m_pPageLayout->setAlignment(m_pView, Qt::AlignHCenter);
    }
    // setChecked() does not emit triggered(), so this does not lead back into SelectPreset.
    m_pPresetGroup->actions()[m_nPreset]->setChecked(true);
    // Laid out at once, so the width shown and painted is the new one.
    m_pArea->widget()->layout()->activate();
    // Takes the larger of viewport and minimum size in each direction: a viewport of 800 by 600
    // and a minimum of 1200 by 120 give a page of 1200 by 600, which the area then scrolls.
    m_pArea->widget()->resize(
        m_pArea->viewport()->size().expandedTo(m_pArea->widget()->minimumSizeHint()));
    // Comes last because Refresh shows DrawnWidth(), which is the new width only after the layout
    // above has run.
    Refresh();
}

void CDesignWindow::SelectPreset(int index) {
    if (index >= 0 && index < CWidthPreset::All().size()) {
        m_nPreset = index;
        ApplyPreset();
    }
}

// Rebuilds the box for the project now open. Called after the document was replaced and before
// Refresh, because it can change the document's breakpoint and the widths the page dock is given.
void CDesignWindow::FollowStoredBreakpoints() {
    // Those the project has sizes for are offered and checked too; they are
    // the ones published, from here as from the command line.
    QList<int> stored;
    try {
        stored = StoredBreakpointWidths(ReadStoredBlock(m_document.StoredBlock()));
    } catch (const CArchiveException&) {
        // A block the object cannot read back has none to add.
    }
    // Starts from m_offered each time and not from the last m_breakpoints, so that the widths of
    // one project do not stay on offer in the next.
    m_breakpoints = m_offered.Including(stored);
    m_pBreakpoints->clear();
    int index = 0;
    for (const CBreakpointChoice& choice : m_breakpoints.Choices()) {
        if (choice.value == m_document.Breakpoint()) {
            index = m_pBreakpoints->count();
        }
        m_pBreakpoints->addItem(choice.label, choice.value);
    }
    m_pBreakpoints->setCurrentIndex(index);
    // Index 0 is also the fallback when no choice matches. With choices 480 and 768 and a document
    // at 1024, the box shows 480 and the document is moved to 480, so that the two agree on which
    // sizes the properties edit.
    if (m_pBreakpoints->itemData(index).toInt() != m_document.Breakpoint()) {
        m_document.SetBreakpoint(m_pBreakpoints->itemData(index).toInt());
    }
}

void CDesignWindow::SelectBreakpoint(int index) {
    if (index < 0 || index >= m_pBreakpoints->count()) {
        return;
    }
    m_pBreakpoints->setCurrentIndex(index);
    m_document.SetBreakpoint(m_pBreakpoints->itemData(index).toInt());
    Refresh();
}

// Brings the window in line with the document after any command, whether it worked or not. It
// reads the document and does not edit it, so calling it once too often costs time but changes
// nothing in the project.
void CDesignWindow::Refresh() {
    const QString mark = m_document.IsDirty() ? QStringLiteral("*") : QString();
    // Qt replaces "[*]" by an asterisk while the window is marked as modified. The accessible name
    // below has no such placeholder, so there the mark is put in as text.
    setWindowTitle(QStringLiteral("%1[*] - Pagewright").arg(m_document.DisplayName()));
    setWindowModified(m_document.IsDirty());
    // A screen reader names the window as the title bar shows it: which
    // project, and whether it has unsaved changes.
    setAccessibleName(QStringLiteral("%1%2 - Pagewright").arg(m_document.DisplayName(), mark));
    RefreshUndoNames();
    int minWidth = 0;
    int minHeight = 0;
    m_document.Object().GetMinimumSize(minWidth, minHeight);
    // Keeps the page at least 120 pixels high: a bar that needs 40 gets 120, and one that needs
    // 200 gets 200.
    m_pView->setMinimumHeight(std::max(minHeight, 120));
    m_pWidthLabel->setText(QStringLiteral("Width: %1 px").arg(DrawnWidth()));
    m_pMinimumLabel->setText(
        QStringLiteral("Minimum size: %1 \u00d7 %2 px").arg(minWidth).arg(minHeight));
    // Given again at each refresh, so that the view follows when the document holds another object
    // than before.
    m_pView->SetObject(&m_document.Object());
    // After SetObject, because the button count and the selection it reads come from the view.
    RefreshButtonActions();
    m_recovery.Follow(m_document.Path(), m_document.StoredBlock(), m_document.IsDirty());
    RefreshFindings();
    m_pPageDock->Follow({m_document.StoredBlock(), m_document.SiteText(), m_breakpoints.Widths(),
                         m_document.Path(), PreviewPages()},
                        CWidthPreset::All()[m_nPreset].width);
}

void CDesignWindow::RefreshButtonActions() {
    QAction* right = Action(QStringLiteral("actionMoveButtonRight"));
    if (right == nullptr) {
        return;  // the view tells its selection before the menus are built
    }
    const int count = m_pView->ButtonCount();
    const int selected = m_pView->Selection();
    // The selection may be -1 for none, or may lie past the end once buttons have gone. Both count
    // as nothing selected.
    const bool any = selected >= 0 && selected < count;
    for (const char* name : {"actionEditButton", "actionRenameButton", "actionDuplicateButton",
                             "actionDeleteButton"}) {
        Action(QLatin1StringView(name))->setEnabled(any);
    }
    // With three buttons, index 0 can move right but not left. Index 2 can move left but not
    // right, since 2 + 1 is not below 3.
    Action(QStringLiteral("actionMoveButtonLeft"))->setEnabled(any && selected > 0);
    right->setEnabled(any && selected + 1 < count);
}

void CDesignWindow::RefreshUndoNames() {
    // The menu names the step ("Undo Delete Button “ABOUT”"); the toolbar
    // keeps its short word and names the step in its tip.
    const auto name = [this](const char* objectName, const QString& verb, bool can,
                             const QString& step) {
        QAction* action = Action(QLatin1StringView(objectName));
        action->setEnabled(can);
        QString text = QStringLiteral("&") + verb;
        if (!step.isEmpty()) {
            // A single ampersand in a menu text marks the access key, so those in the step's name
            // are doubled: a caption "R&D" would otherwise show as "RD" with the D underlined.
            text += u' ' + QString(step).replace(u'&', QStringLiteral("&&"));
        }
        action->setText(text);
        action->setIconText(verb);
        const QString tip = step.isEmpty() ? verb : verb + u' ' + step;
        action->setStatusTip(tip);
        // Written after the changes to the action itself, because a tool button takes over its
        // action's own tip whenever the action changes, and the tip with the key would be lost.
        if (QWidget* button = m_pToolBar->widgetForAction(action)) {
            button->setToolTip(QStringLiteral("%1 (%2)").arg(
                tip, action->shortcut().toString(QKeySequence::NativeText)));
            button->setAccessibleName(verb);
            button->setAccessibleDescription(tip);
        }
    };
    name("actionUndo", QStringLiteral("Undo"), m_document.CanUndo(), m_document.UndoName());
    name("actionRedo", QStringLiteral("Redo"), m_document.CanRedo(), m_document.RedoName());
}

// Lints the stored block again, but only when the block, the site text or the project folder
// differs from the last run. Refresh runs after nearly any command, and most leave these as they
// were.
void CDesignWindow::RefreshFindings() {
    const QByteArray& block = m_document.StoredBlock();
    // Linked files are judged against the project's folder, which Save As moves.
    const QString projectFolder =
        m_document.Path().isEmpty() ? QString() : QFileInfo(m_document.Path()).absolutePath();
    // The sample site standing in for a file that was refused is not the
    // designer's: checked against it, their pages would be missing.
    const std::optional<QString> siteText = m_siteRefusal && !m_document.HasOwnSite()
                                                ? std::nullopt
                                                : std::optional(m_document.SiteText());
    if (m_bLinted && block == m_lintedBlock && siteText == m_lintSiteText &&
        projectFolder == m_strLintProjectFolder) {
        return;
    }
    // The site is parsed apart from the block, so an edit to the bar reuses the parsed one.
    // Without a site text the pointer stays null and the linter is given no site.
    if (!m_bLinted || siteText != m_lintSiteText) {
        m_pLintSite.reset();
        if (siteText) {
            CXmlDocument site;
            site.Parse(*siteText);
            m_pLintSite = std::make_unique<CLintSite>(CLintSite::FromDocument(site));
        }
        m_lintSiteText = siteText;
    }
    CLintOptions options;
    // A plain pointer into m_pLintSite, which keeps ownership and is not reset before the panel
    // has finished with it.
    options.site = m_pLintSite.get();
    // The breakpoints left unset are those the project stores sizes for: the
    // ones published, as lint takes them without --breakpoints.
    options.projectFolder = projectFolder;
    try {
        m_pFindings->Refresh(block, options);
        // Noted only once the panel has taken the block, so a block that throws is not recorded as
        // listed.
        m_bLinted = true;
        m_lintedBlock = block;
        m_strLintProjectFolder = projectFolder;
        m_pFindingsLabel->setText(m_pFindings->Summary());
    } catch (const CArchiveException&) {
        // The object stored a block it cannot read back: nothing to list.
        m_pFindingsLabel->setText(QStringLiteral("findings unavailable"));
    }
}

// Watches the view without taking anything from it: the event goes on through the base class. By
// the time a resize event arrives the widget already has its new size, so DrawnWidth() is right
// here.
bool CDesignWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_pView && event->type() == QEvent::Resize && m_pWidthLabel != nullptr) {
        m_pWidthLabel->setText(QStringLiteral("Width: %1 px").arg(DrawnWidth()));
    }
    return QMainWindow::eventFilter(watched, event);
}

// Runs an action and reports what it throws. True means only that nothing was thrown, not that
// anything changed, so callers who need to know that keep a result of their own, as ChangeButtons
// does.
bool CDesignWindow::Attempt(const std::function<void()>& act) {
    try {
        act();
        return true;
    } catch (const CHostError& e) {
        ShowError(QStringLiteral("pagewright: ") + e.Message());
    } catch (const std::bad_alloc&) {
        // bad_alloc is itself a std::exception, so this handler has to stand before the general
        // one to be reached.
        ShowError(QStringLiteral("pagewright: out of memory"));
    } catch (const std::exception& e) {
        ShowError(QStringLiteral("pagewright: ") + OneLine(QString::fromUtf8(e.what())));
    }
    // The action may have changed the document before it threw, so the window is brought up to
    // date here, whatever the caller does next.
    Refresh();
    return false;
}

// The status bar gets the line first and still shows it after the message box has been closed.
void CDesignWindow::ShowError(const QString& line) {
    statusBar()->showMessage(line);
    AfxMessageBox(line, MB_OK | MB_ICONSTOP, this);
}

// Returns an empty string when the dialog is cancelled, which callers take as "do nothing". As the
// dialog no longer asks about overwriting, a caller that saves has to ask itself, as SaveAs does.
QString CDesignWindow::AskPath(QFileDialog& dialog) {
    // Qt's own dialog, so that it runs through the one modal seam and its
    // overwrite question is ours.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (ModalRunner::Run(dialog) != QDialog::Accepted) {
        return {};
    }
    return dialog.selectedFiles().value(0);
}

// True means the document may now be replaced or closed: it had no changes, they were saved, or
// the user gave them up. Cancel gives false, and so does Yes when the save fails or its file
// dialog is cancelled.
bool CDesignWindow::MaybeSave() {
    if (!m_document.IsDirty()) {
        return true;
    }
    const int answer =
        AfxMessageBox(QStringLiteral("Save the changes to %1?\n\nYes saves them, No discards them.")
                          .arg(m_document.DisplayName()),
                      MB_YESNOCANCEL | MB_ICONQUESTION, this);
    if (answer == IDYES) {
        return Save();
    }
    return answer == IDNO;
}

void CDesignWindow::closeEvent(QCloseEvent* event) {
    if (MaybeSave()) {
        // Saved or given up: nothing is left to recover.
        m_recovery.Remove();
        event->accept();
    } else {
        event->ignore();
    }
}

void CDesignWindow::RememberFile() {
    if (!m_document.Path().isEmpty()) {
        m_recent.Add(m_document.Path());
        m_recent.Store();
        RebuildRecentMenu();
    }
}

// The boxes and labels are brought up to date even when New() throws, so that they show whatever
// the document then holds. The result tells whether it worked.
bool CDesignWindow::NewProject() {
    if (!MaybeSave()) {
        return false;
    }
    const bool done = Attempt([this] { m_document.New(); });
    FollowStoredBreakpoints();
    Refresh();
    return done;
}

bool CDesignWindow::OpenProject() {
    if (!MaybeSave()) {
        return false;
    }
    QFileDialog dialog(this, QStringLiteral("Open Project"),
                       m_document.Path().isEmpty() ? QDir::currentPath()
                                                   : QFileInfo(m_document.Path()).absolutePath(),
                       kProjectFilter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    const QString path = AskPath(dialog);
    return !path.isEmpty() && OpenFile(path);
}

// Replaces the document without asking about unsaved changes, so a caller for whom that matters
// calls MaybeSave first.
bool CDesignWindow::OpenFile(const QString& path) {
    if (!Attempt([&] { m_document.Open(path); })) {
        // A file that has gone away leaves the recent list with the message.
        if (!QFileInfo::exists(path) &&
            m_recent.Paths().contains(QFileInfo(path).absoluteFilePath())) {
            // Only a path that no longer exists is dropped. A file that is there but could not be
            // opened stays in the list.
            m_recent.Remove(path);
            m_recent.Store();
            RebuildRecentMenu();
        }
        return false;
    }
    RememberFile();
    statusBar()->showMessage(QStringLiteral("Opened %1").arg(QDir::toNativeSeparators(path)));
    FollowStoredBreakpoints();
    Refresh();
    return true;
}

// Unlike OpenFile, this leaves the recent files alone and writes no message when it works.
bool CDesignWindow::OpenAtStart(const QString& path) {
    if (!Attempt([&] { m_document.OpenOrCreate(path); })) {
        return false;
    }
    FollowStoredBreakpoints();
    Refresh();
    return true;
}

// Puts a recovered block back: opens the project the copy belongs to, unless it is open already,
// and then lays the unsaved block over it.
bool CDesignWindow::Recover(const CRecoveryContent& copy) {
    if (!copy.project.isEmpty() && copy.project != m_document.Path()) {
        // One that cannot be read leaves an untitled project to restore into.
        OpenAtStart(copy.project);
    }
    if (!Attempt([&] { m_document.Recover(copy.block); })) {
        return false;
    }
    FollowStoredBreakpoints();
    Refresh();
    // Has to follow Refresh, which has just told m_recovery about the restored block.
    m_recovery.WriteNow();
    statusBar()->showMessage(
        QStringLiteral("Restored the unsaved changes to %1").arg(m_document.DisplayName()));
    return true;
}

// A project without a path goes to SaveAs. False covers a cancelled dialog as well as an error,
// and MaybeSave takes both as a reason to stop.
bool CDesignWindow::Save() {
    if (m_document.Path().isEmpty()) {
        return SaveAs();
    }
    if (!Attempt([this] { m_document.Save(); })) {
        return false;
    }
    RememberFile();
    statusBar()->showMessage(QStringLiteral("Saved %1").arg(m_document.DisplayName()));
    Refresh();
    return true;
}

bool CDesignWindow::SaveAs() {
    QFileDialog dialog(this, QStringLiteral("Save Project As"),
                       m_document.Path().isEmpty() ? QDir::currentPath() : m_document.Path(),
                       kProjectFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The suffix is added before the path comes back, so "bar" arrives as "bar.pwx" and the
    // question below is about the file that would really be written.
    dialog.setDefaultSuffix(QStringLiteral("pwx"));
    const QString path = AskPath(dialog);
    if (path.isEmpty()) {
        return false;
    }
    // Saving over the project's own file needs no question, so the path is compared in absolute
    // form with the document's before the box is shown.
    if (QFileInfo::exists(path) && QFileInfo(path).absoluteFilePath() != m_document.Path() &&
        AfxMessageBox(QStringLiteral("%1 already exists.\nDo you want to replace it?")
                          .arg(QDir::toNativeSeparators(path)),
                      MB_YESNO | MB_ICONEXCLAMATION, this) != IDYES) {
        return false;
    }
    if (!Attempt([&] { m_document.SaveAs(path); })) {
        return false;
    }
    RememberFile();
    statusBar()->showMessage(QStringLiteral("Saved %1").arg(m_document.DisplayName()));
    Refresh();
    return true;
}

bool CDesignWindow::LoadSiteStructure() {
    QFileDialog dialog(this, QStringLiteral("Site Structure"), QDir::currentPath(), kSiteFilter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    const QString path = AskPath(dialog);
    return !path.isEmpty() && LoadSiteFile(path);
}

// Has three outcomes: the file cannot be read, it is read but refused for its faults, or it
// becomes the document's site. Only the last clears an earlier refusal, and only the second sets
// one.
bool CDesignWindow::LoadSiteFile(const QString& path) {
    QByteArray faults;
    QString text;
    bool refused = false;
    const bool read = Attempt([&] {
        // The inner try separates the two failures by whether faults were listed. With none
        // listed, the exception goes on to Attempt, which shows it as a single line.
        try {
            text = ReadCheckedSiteFile(path, faults);
        } catch (const CHostError& e) {
            if (faults.isEmpty()) {
                throw;  // not read at all: one line, as for any file
            }
            refused = true;
            m_siteRefusal = CSiteRefusal{QStringLiteral("pagewright: ") + e.Message(),
                                         QString::fromUtf8(faults).trimmed()};
        }
    });
    // Tested before read, because a refusal was caught inside the action and Attempt returned true
    // for it. In the other order, the empty text would go on to SetSite.
    if (refused) {
        statusBar()->showMessage(m_siteRefusal->summary);
        AfxMessageBox(QStringLiteral("%1\n\n%2\n\nThe window keeps the site structure it had; "
                                     "nothing is published until one without faults is loaded.")
                          .arg(m_siteRefusal->summary, m_siteRefusal->faults),
                      MB_OK | MB_ICONSTOP, this);
        // The refusal changes how the findings are judged: unless the document has a site of its
        // own, RefreshFindings now lints without one.
        Refresh();
        return false;
    }
    if (!read) {
        return false;
    }
    m_siteRefusal.reset();
    m_document.SetSite(text);
    statusBar()->showMessage(
        QStringLiteral("Site structure from %1").arg(QDir::toNativeSeparators(path)));
    Refresh();
    return true;
}

// True means stop, and the user has then been told why. The preview methods do not ask it, so a
// preview still works with the site the window kept.
bool CDesignWindow::SiteRefused() {
    if (!m_siteRefusal) {
        return false;
    }
    statusBar()->showMessage(m_siteRefusal->summary);
    AfxMessageBox(QStringLiteral("%1: nothing is published until a site structure without faults "
                                 "is loaded (File > Site Structure...).\n\n%2")
                      .arg(m_siteRefusal->summary, m_siteRefusal->faults),
                  MB_OK | MB_ICONSTOP, this);
    return true;
}

// Inputs for publishing the single project. siteText is filled only from a site the user loaded,
// while SiteInputs fills it in either case.
CPublishInputs CDesignWindow::PublishInputs(const QString& output) const {
    CPublishInputs inputs;
    inputs.output = output;
    inputs.nodeModules = DefaultNodeModules();
    // The sample site is the dialogs' alone: without a site of the
    // designer's, Publish writes the one page the command writes without one.
    if (m_document.HasOwnSite()) {
        inputs.siteText = m_document.SiteText();
    }
    return inputs;
}

// The folder may have been deleted since it was stored, so it is checked at each use, and an empty
// string then means no pages folder.
QString CDesignWindow::PreviewPages() const {
    const QString pages = QSettings().value(kSitePagesKey).toString();
    return !pages.isEmpty() && QFileInfo(pages).isDir() ? pages : QString();
}

CPublishInputs CDesignWindow::SiteInputs(const QString& output, const QString& pages) const {
    CPublishInputs inputs = PublishInputs(output);
    inputs.siteText = m_document.SiteText();
    inputs.pagesFolder = pages;
    return inputs;
}

// Called by the page dock. It has no Attempt around it and shows no message, so an exception goes
// to the dock.
CPublishResult CDesignWindow::PublishPreview(const QString& folder) {
    return m_document.Publish(SiteInputs(folder, PreviewPages()));
}

bool CDesignWindow::Publish() {
    QSettings settings;
    QFileDialog dialog(this, QStringLiteral("Publish to Folder"),
                       settings.value(kPublishFolderKey, QDir::currentPath()).toString());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    const QString folder = AskPath(dialog);
    if (folder.isEmpty()) {
        return false;
    }
    // Stored before publishing, so the next dialog starts in this folder even if the attempt
    // fails.
    settings.setValue(kPublishFolderKey, folder);
    return PublishTo(folder);
}

bool CDesignWindow::PublishTo(const QString& folder) {
    // The refusal is tested first, and && keeps anything from being written when it holds.
    return !SiteRefused() && PublishReported(PublishInputs(folder)).has_value();
}

// Publishes and tells the user how it went. The result comes back only when the publish was whole.
// An exception, files the user would not have replaced, or a single failed file all give no value.
std::optional<CPublishResult> CDesignWindow::PublishReported(const CPublishInputs& inputs) {
    CPublishResult result;
    const QString folder = inputs.output;
    const bool done = Attempt([&] {
        result = m_document.Publish(inputs, {}, [this, folder](const QStringList& files) {
            return AskToReplace(files, folder, this);
        });
    });
    // Conflicts mean that nothing was published, so there is nothing to refresh and no list of
    // failures to show.
    if (done && !result.conflicts.isEmpty()) {
        statusBar()->showMessage(NothingPublishedLine(result.conflicts, folder));
        return std::nullopt;
    }
    const bool whole = done && result.failures.isEmpty();
    if (done) {
        const QString index = QDir::toNativeSeparators(result.index);
        const QString copied =
            result.copied.isEmpty()
                ? QString()
                : QStringLiteral(", %1 linked file(s) copied").arg(result.copied.size());
        // A run with two failures reads "Published ... with 2 file(s) missing". The count of
        // linked files is added at the end of either form, and only when some were copied.
        statusBar()->showMessage(whole ? QStringLiteral("Published %1%2").arg(index, copied)
                                       : QStringLiteral("Published %1 with %2 file(s) missing%3")
                                             .arg(index)
                                             .arg(result.failures.size())
                                             .arg(copied));
        if (!whole) {
            QStringList lines;
            for (const QString& failure : std::as_const(result.failures)) {
                lines.append(QStringLiteral("pagewright: error: ") + OneLine(failure));
            }
            AfxMessageBox(QStringLiteral("These files were not published:\n\n") + lines.join(u'\n'),
                          MB_OK | MB_ICONSTOP, this);
        }
        if (!result.warnings.isEmpty()) {
            AfxMessageBox(QString::fromUtf8(result.warnings).trimmed(), MB_OK | MB_ICONEXCLAMATION,
                          this);
        }
    }
    Refresh();
    return whole ? std::optional<CPublishResult>(result) : std::nullopt;
}

bool CDesignWindow::PublishSite() {
    if (SiteRefused()) {
        return false;
    }
    QSettings settings;
    CPublishSiteDialog dialog(
        settings.value(kSiteOutputKey).toString(), settings.value(kSitePagesKey).toString(),
        [this](const QString& title, const QString& start) {
            QFileDialog browse(this, title, start.isEmpty() ? QDir::currentPath() : start);
            browse.setAcceptMode(QFileDialog::AcceptOpen);
            browse.setFileMode(QFileDialog::Directory);
            browse.setOption(QFileDialog::ShowDirsOnly);
            return AskPath(browse);
        },
        this);
    // An accepted dialog with no output folder is treated like a cancelled one.
    if (ModalRunner::Run(dialog) != QDialog::Accepted || dialog.Output().isEmpty()) {
        return false;
    }
    // A mistyped pages folder would publish pages of our own everywhere.
    if (!dialog.Pages().isEmpty() && !QFileInfo(dialog.Pages()).isDir()) {
        ShowError(QStringLiteral("pagewright: %1: the pages folder does not exist")
                      .arg(QDir::toNativeSeparators(dialog.Pages())));
        return false;
    }
    // Kept only after the checks above, so a mistyped pages folder does not become the one the
    // preview reads.
    settings.setValue(kSiteOutputKey, dialog.Output());
    settings.setValue(kSitePagesKey, dialog.Pages());
    return PublishSiteTo(dialog.Output(), dialog.Pages());
}

bool CDesignWindow::PublishSiteTo(const QString& output, const QString& pages) {
    if (SiteRefused()) {
        return false;
    }
    // Not modal, so that nothing waits on it; it shows only when the site
    // takes a while.
    QProgressDialog progress(QStringLiteral("Publishing the site..."), QString(), 0, 1, this);
    progress.setWindowTitle(QStringLiteral("Publish Site"));
    progress.setAccessibleName(QStringLiteral("Publishing the site"));
    progress.setWindowModality(Qt::NonModal);
    progress.setMinimumDuration(500);
    CPublishResult result;
    const bool done = Attempt([&] {
        // The window's site, the sample one included: the site is what this
        // command publishes.
        result = m_document.Publish(
            SiteInputs(output, pages),
            [&progress](int pagesDone, int total) {
                // The maximum has to come first. A progress dialog resets itself when its value
                // reaches the maximum, so page 1 of 12 would end it while the range was still 0 to
                // 1.
                progress.setMaximum(total);
                progress.setValue(pagesDone);
                // Lets the dialog appear and repaint during the long call. User input is held
                // back, so no command can start and change the document half way through.
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            },
            [this, output](const QStringList& files) { return AskToReplace(files, output, this); });
    });
    // Takes the dialog down before the summary is shown, and also when the publish threw or
    // stopped at conflicts before the last page.
    progress.reset();
    if (!done) {
        return false;
    }
    if (!result.conflicts.isEmpty()) {
        statusBar()->showMessage(NothingPublishedLine(result.conflicts, output));
        return false;
    }
    // Counts line ends, one to a warning: "a\nb\n" gives 2. The text is trimmed further down only
    // for display, after the count.
    const qsizetype warnings = QString::fromUtf8(result.warnings).count(u'\n');
    QString summary = QStringLiteral(
                          "Published %1 page(s) into %2: %3 without a marker, %4 warning(s), "
                          "%5 failure(s), %6 file(s) written, %7 unchanged")
                          .arg(result.pages.size())
                          .arg(QDir::toNativeSeparators(output))
                          .arg(result.unmarked.size())
                          .arg(warnings)
                          .arg(result.failures.size())
                          .arg(result.written)
                          .arg(result.unchanged);
    if (!pages.isEmpty()) {
        summary += QStringLiteral("; %1 other file(s) copied from the pages folder")
                       .arg(result.fromPages.size());
    }
    statusBar()->showMessage(OneLine(summary));
    QString details = summary;
    if (!result.warnings.isEmpty()) {
        details += QStringLiteral("\n\n") + QString::fromUtf8(result.warnings).trimmed();
    }
    for (const QString& failure : std::as_const(result.failures)) {
        details += QStringLiteral("\npagewright: error: ") + OneLine(failure);
    }
    details += LeftOverLines(result);
    const bool whole = result.failures.isEmpty();
    // The box shows the summary with the warnings, the failures and the left-over files, while the
    // status bar keeps only the summary. One failed file is enough for the stop icon and a false
    // result.
    AfxMessageBox(details, MB_OK | (whole ? MB_ICONINFORMATION : MB_ICONSTOP), this);
    Refresh();
    return whole;
}

bool CDesignWindow::PreviewInBrowser() {
    // Made on the first preview and used again by later ones. It is a member because the browser
    // still reads the files after this method returns, and a QTemporaryDir deletes its folder when
    // it is destroyed.
    if (!m_previewDir) {
        m_previewDir = std::make_unique<QTemporaryDir>();
        if (!m_previewDir->isValid()) {
            ShowError(QStringLiteral("pagewright: cannot create a temporary folder: ") +
                      m_previewDir->errorString());
            // Dropped, so that the next preview tries to make a new folder instead of using the
            // invalid one.
            m_previewDir.reset();
            return false;
        }
    }
    // The whole site, so that the bar's links lead to its other pages.
    const std::optional<CPublishResult> result =
        PublishReported(SiteInputs(m_previewDir->path(), PreviewPages()));
    if (!result) {
        return false;
    }
    // Opens the page the result names as current, or the index when it names none.
    const QString index = result->current.isEmpty() ? result->index : result->current;
    // Holds its own copy of the path, so it does not depend on this method still running when it
    // is called.
    const auto noBrowser = [this, index] {
        ShowError(QStringLiteral("pagewright: %1: no browser could open it").arg(index));
    };
    if (!ModalRunner::OpenWithShell(QUrl::fromLocalFile(index), this, noBrowser)) {
        noBrowser();
        return false;
    }
    return true;
}

void CDesignWindow::EditProperties() {
    Attempt([this] {
        // The document returns true when something changed, so a cancelled dialog leaves the
        // status line alone.
        if (m_document.EditProperties(static_cast<QWidget*>(this))) {
            statusBar()->showMessage(QStringLiteral("Properties changed"));
        }
    });
    Refresh();
}

void CDesignWindow::OpenFinding(const CLintFinding& finding) {
    // A finding whose place has no counterpart in the properties gives no value, and then no
    // dialog is opened.
    const std::optional<CPropertiesPlace> place = PropertiesPlaceOf(finding.place);
    if (!place) {
        statusBar()->showMessage(QStringLiteral("This finding names no place to open"));
        return;
    }
    Attempt([&] {
        if (m_document.EditPropertiesAt(static_cast<QWidget*>(this), *place)) {
            statusBar()->showMessage(QStringLiteral("Properties changed"));
        }
    });
    Refresh();
}

void CDesignWindow::FixFinding(const CLintColorFix& fix) {
    Attempt([&] {
        if (m_document.FixColor(fix)) {
            statusBar()->showMessage(
                QStringLiteral("%1 is now %2").arg(fix.setting, ColorToHex(fix.color)));
        }
    });
    Refresh();
}

// The common path of the button commands: change the document, refresh, select, then report. It
// returns true only when the change ran without an exception and said that it changed something.
bool CDesignWindow::ChangeButtons(const std::function<bool()>& change, const QString& done,
                                  const std::function<int()>& selectAfter) {
    bool changed = false;
    const bool ran = Attempt([&] { changed = change(); });
    // Before the selection, because the view has to know the new set of buttons before one of them
    // can be selected.
    Refresh();
    if (!ran || !changed) {
        return false;
    }
    if (selectAfter) {
        // selectAfter is a function and not a number because AddButton learns its index only while
        // the change runs.
        m_pView->Select(selectAfter());
    }
    // After the selection, whose own line it replaces.
    statusBar()->showMessage(done);
    return true;
}

bool CDesignWindow::EditButton(int index) {
    const QString caption = m_pView->Caption(index);
    return ChangeButtons([&] { return m_document.EditButton(static_cast<QWidget*>(this), index); },
                         QStringLiteral("Button %1 changed").arg(QuotedCaption(caption)));
}

bool CDesignWindow::DeleteButton(int index) {
    // Read before the change. Afterwards the same index would name the next button, or none at
    // all.
    const QString caption = m_pView->Caption(index);
    return ChangeButtons([&] { return m_document.DeleteButton(index); },
                         QStringLiteral("Deleted button %1").arg(QuotedCaption(caption)));
}

bool CDesignWindow::MoveButton(int from, int to) {
    const QString caption = m_pView->Caption(from);
    return ChangeButtons([&] { return m_document.MoveButton(from, to); },
                         QStringLiteral("Moved button %1").arg(QuotedCaption(caption)),
                         [to] { return to; });
}

bool CDesignWindow::RenameButton(int index, const QString& text) {
    const QString caption = m_pView->Caption(index);
    return ChangeButtons(
        [&] { return m_document.RenameButton(index, text); },
        QStringLiteral("Renamed button %1 to %2").arg(QuotedCaption(caption), QuotedCaption(text)));
}

bool CDesignWindow::DuplicateButton(int index) {
    const QString caption = m_pView->Caption(index);
    return ChangeButtons([&] { return m_document.DuplicateButton(index); },
                         QStringLiteral("Duplicated button %1").arg(QuotedCaption(caption)),
                         [index] { return index + 1; });
}

bool CDesignWindow::AddButton() {
    // Stays -1 when no button was added, which the change reports as false. Both lambdas hold it
    // by reference, which works because ChangeButtons calls them before it returns.
    int added = -1;
    return ChangeButtons(
        [&] {
            added = m_document.AddButton(static_cast<QWidget*>(this));
            return added >= 0;
        },
        QStringLiteral("Added a button"), [&added] { return added; });
}

void CDesignWindow::Undo() {
    Attempt([this] { m_document.Undo(); });
    // Also renews the names in the menu, since each step moves what Undo and Redo would do next.
    Refresh();
}

void CDesignWindow::Redo() {
    Attempt([this] { m_document.Redo(); });
    Refresh();
}

bool CDesignWindow::OpenUserGuide() {
    const QString guide = GuideFileFor(m_document.Factory().ModulePath());
    // Checked first, so that a guide that is not there is reported as such and not as a program
    // that could not open it.
    if (!QFileInfo(guide).isFile()) {
        ShowError(QStringLiteral("pagewright: %1: no such file").arg(guide));
        return false;
    }
    const auto noViewer = [this, guide] {
        ShowError(QStringLiteral("pagewright: %1: no program could open it").arg(guide));
    };
    if (!ModalRunner::OpenWithShell(QUrl::fromLocalFile(guide), this, noViewer)) {
        noViewer();
        return false;
    }
    return true;
}

void CDesignWindow::ShowAbout() {
    // The program and the module it loaded are released apart.
    AfxMessageBox(QStringLiteral("%1\nModule version %2\n%3\n\nPagewright version %4")
                      .arg(m_document.Factory().Description())
                      .arg(m_document.Object().GetVersion())
                      .arg(QDir::toNativeSeparators(m_document.Factory().ModulePath()),
                           QStringLiteral(ARBELON_VERSION)),
                  MB_OK | MB_ICONINFORMATION, this);
}
