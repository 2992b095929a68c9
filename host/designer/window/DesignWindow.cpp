#include "host/designer/window/DesignWindow.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

#include "css/CssFormat.h"
#include "host/StoredBlock.h"
#include "host/designer/findings/FindingsFollower.h"
#include "host/designer/findings/LintPanel.h"
#include "host/designer/pagedock/PageDock.h"
#include "host/designer/view/DesignView.h"
#include "host/designer/view/PageArea.h"
#include "host/designer/view/WidthPreset.h"
#include "host/designer/window/ButtonActions.h"
#include "host/designer/window/FileActions.h"
#include "host/designer/window/HelpActions.h"
#include "host/designer/window/MessageBoxes.h"
#include "host/designer/window/PublishActions.h"
#include "host/designer/window/WindowErrors.h"
#include "platform/Archive.h"

namespace {

const QString kSiteFilter = QStringLiteral("Site structures (*.xml);;All files (*)");

}  // namespace

CDesignWindow::CDesignWindow(CDesignDocument& document, CBreakpointChoices breakpoints,
                             QWidget* parent)
    : QMainWindow(parent),
      m_document(document),
      m_offered(std::move(breakpoints)),
      m_breakpoints(m_offered) {
    setObjectName(QStringLiteral("designWindow"));
    BuildCentre();
    BuildMenus();
    BuildToolBar();
    BuildStatusBar();
    m_recovery.onError = [this](const QString& line) { statusBar()->showMessage(line); };
    resize(1280, 640);
    Subscribe();
    ApplyPreset();
    ShowTitle();
    ShowUndoSteps();
    FollowRecovery();
    m_pView->setFocus();
}

CDesignWindow::~CDesignWindow() = default;

void CDesignWindow::Subscribe() {
    const CDesignDocument* document = &m_document;
    connect(document, &CDesignDocument::projectReplaced, this,
            &CDesignWindow::FollowStoredBreakpoints);
    connect(document, &CDesignDocument::contentChanged, this, &CDesignWindow::ShowContent);
    connect(document, &CDesignDocument::pathChanged, this, &CDesignWindow::FollowFindings);
    connect(document, &CDesignDocument::contentChanged, this, &CDesignWindow::FollowRecovery);
    connect(document, &CDesignDocument::modifiedChanged, this, &CDesignWindow::FollowRecovery);
    connect(document, &CDesignDocument::pathChanged, this, &CDesignWindow::FollowRecovery);
    connect(document, &CDesignDocument::modifiedChanged, this, &CDesignWindow::ShowTitle);
    connect(document, &CDesignDocument::pathChanged, this, &CDesignWindow::ShowTitle);
    connect(document, &CDesignDocument::canUndoChanged, this, &CDesignWindow::ShowUndoSteps);
    connect(document, &CDesignDocument::canRedoChanged, this, &CDesignWindow::ShowUndoSteps);
    connect(document, &CDesignDocument::undoTextChanged, this, &CDesignWindow::ShowUndoSteps);
    connect(document, &CDesignDocument::redoTextChanged, this, &CDesignWindow::ShowUndoSteps);
}

QAction* CDesignWindow::AddAction(QMenu* menu, const QString& name, const QString& text,
                                  const QKeySequence& keys, const std::function<void()>& run) {
    QAction* action = MakeAction(this, name, text, keys);
    connect(action, &QAction::triggered, this, [run] { run(); });
    menu->addAction(action);
    return action;
}

void CDesignWindow::BuildStatusBar() {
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
    m_findingsFollower = std::make_unique<CFindingsFollower>(*m_pFindings, *m_pFindingsLabel);
}

void CDesignWindow::BuildCentre() {
    m_pView = new CDesignView;
    m_pView->onPropertiesRequested = [this] { EditProperties(); };
    m_pView->buttonRects = [this] {
        return m_document.Factory().ButtonRects(m_document.Object()).value_or(QList<QRect>{});
    };
    // The captions as they are stored, which is what the edits change.
    m_pView->captions = [this] { return m_document.ButtonCaptions(); };
    m_pView->onEditButton = [this](int index) { EditButton(index); };
    m_pView->onMoveButton = [this](int from, int to) { MoveButton(from, to); };
    m_pView->onRenameButton = [this](int index, const QString& text) { RenameButton(index, text); };
    m_pView->onSelectionChanged = [this](int index) {
        if (index >= 0) {
            statusBar()->showMessage(QStringLiteral("Selected: %1 (%2 of %3)")
                                         .arg(m_pView->Caption(index))
                                         .arg(index + 1)
                                         .arg(m_pView->ButtonCount()));
        } else if (statusBar()->currentMessage().startsWith(QStringLiteral("Selected: "))) {
            statusBar()->clearMessage();
        }
        FollowSelection();
    };
    m_pView->installEventFilter(this);
    m_pArea = new CPageArea(QStringLiteral("designArea"), QStringLiteral("designPage"));
    m_pArea->setAccessibleName(QStringLiteral("Page"));
    m_pArea->SetContent(m_pView);
    setCentralWidget(m_pArea);

    m_pFindings = new CLintPanel;
    m_pFindings->setAccessibleName(QStringLiteral("Findings"));
    m_pFindings->SetOpenCallback([this](const CLintFinding& finding) { OpenFinding(finding); });
    m_pFindings->SetFixCallback([this](const CLintColorFix& fix) { FixFinding(fix); });
    auto* dock = new QDockWidget(QStringLiteral("Findings"), this);
    dock->setObjectName(QStringLiteral("findingsDock"));
    dock->setAccessibleName(QStringLiteral("Findings"));
    dock->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable);
    dock->setWidget(m_pFindings);
    addDockWidget(Qt::BottomDockWidgetArea, dock);

    // The page as published, in a browser engine started on first showing.
    m_pPageDock = new CPageDock(*this, [this](const QString& folder) {
        return PublishActions::PublishPreview(m_document, folder);
    });
}

void CDesignWindow::BuildMenus() {
    QStyle* look = style();
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    CDesignActions& a = m_actions;
    a.newProject = AddAction(file, QStringLiteral("actionNew"), QStringLiteral("&New"),
                             QKeySequence::New, [this] { NewProject(); });
    a.newProject->setIcon(look->standardIcon(QStyle::SP_FileIcon));
    a.open = AddAction(file, QStringLiteral("actionOpen"), QStringLiteral("&Open..."),
                       QKeySequence::Open, [this] { OpenProject(); });
    a.open->setIcon(look->standardIcon(QStyle::SP_DialogOpenButton));
    QMenu* recent = file->addMenu(QStringLiteral("Open &Recent"));
    recent->setObjectName(QStringLiteral("menuRecent"));
    m_files = std::make_unique<CFileActions>(*this, m_document, *recent);
    a.save = AddAction(file, QStringLiteral("actionSave"), QStringLiteral("&Save"),
                       QKeySequence(QStringLiteral("Ctrl+S")), [this] { Save(); });
    a.save->setIcon(look->standardIcon(QStyle::SP_DialogSaveButton));
    a.saveAs = AddAction(file, QStringLiteral("actionSaveAs"), QStringLiteral("Save &As..."),
                         QKeySequence(QStringLiteral("Ctrl+Shift+S")), [this] { SaveAs(); });
    file->addSeparator();
    a.site = AddAction(file, QStringLiteral("actionSite"), QStringLiteral("Site S&tructure..."), {},
                       [this] { LoadSiteStructure(); });
    a.publish = AddAction(file, QStringLiteral("actionPublish"), QStringLiteral("&Publish..."), {},
                          [this] { Publish(); });
    a.publishSite =
        AddAction(file, QStringLiteral("actionPublishSite"), QStringLiteral("Publish S&ite..."),
                  QKeySequence(QStringLiteral("Ctrl+Shift+P")), [this] { PublishSite(); });
    file->addSeparator();
    a.quit = AddAction(file, QStringLiteral("actionQuit"), QStringLiteral("&Quit"),
                       QKeySequence(QStringLiteral("Ctrl+Q")), [this] { close(); });

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    a.undo = AddAction(edit, QStringLiteral("actionUndo"), QStringLiteral("&Undo"),
                       QKeySequence(QStringLiteral("Ctrl+Z")), [this] { Undo(); });
    a.undo->setIcon(look->standardIcon(QStyle::SP_ArrowBack));
    a.redo = AddAction(edit, QStringLiteral("actionRedo"), QStringLiteral("&Redo"), {},
                       [this] { Redo(); });
    a.redo->setShortcuts(
        {QKeySequence(QStringLiteral("Ctrl+Shift+Z")), QKeySequence(QStringLiteral("Ctrl+Y"))});
    a.redo->setIcon(look->standardIcon(QStyle::SP_ArrowForward));
    edit->addSeparator();
    BuildButtonActions(edit);
    edit->addSeparator();
    a.properties =
        AddAction(edit, QStringLiteral("actionProperties"), QStringLiteral("&Properties..."),
                  QKeySequence(QStringLiteral("Alt+Return")), [this] { EditProperties(); });
    a.properties->setIcon(look->standardIcon(QStyle::SP_FileDialogDetailedView));
    m_pView->SetButtonMenuActions(a.ButtonActions());
    m_pView->SetBarMenuActions({a.properties, a.addButton});

    QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
    a.widths = new QActionGroup(this);
    const QList<CWidthPreset>& presets = CWidthPreset::All();
    for (int i = 0; i < presets.size(); ++i) {
        const CWidthPreset& preset = presets[i];
        const QString text = preset.width == CWidthPreset::kFitToWindow
                                 ? preset.name
                                 : QStringLiteral("%1 (%2 px)").arg(preset.name).arg(preset.width);
        QAction* action = AddAction(
            view, QStringLiteral("actionWidth%1").arg(preset.PlainName().remove(u' ')), text,
            QKeySequence(QString::fromLatin1(preset.keys)), [this, i] { SelectPreset(i); });
        action->setIconText(preset.PlainName());
        action->setCheckable(true);
        action->setChecked(i == m_nPreset);
        a.widths->addAction(action);
    }
    view->addSeparator();
    a.findings = qobject_cast<QDockWidget*>(m_pFindings->parentWidget())->toggleViewAction();
    a.findings->setObjectName(QStringLiteral("actionFindings"));
    a.findings->setText(QStringLiteral("F&indings"));
    a.findings->setShortcut(QKeySequence(QStringLiteral("Ctrl+L")));
    view->addAction(a.findings);
    a.page = m_pPageDock->toggleViewAction();
    a.page->setObjectName(QStringLiteral("actionPage"));
    a.page->setText(QStringLiteral("P&age"));
    a.page->setStatusTip(QStringLiteral("Page"));
    a.page->setShortcut(QKeySequence(QStringLiteral("F6")));
    view->addAction(a.page);
    a.preview =
        AddAction(view, QStringLiteral("actionPreview"), QStringLiteral("Preview in &Browser"),
                  QKeySequence(QStringLiteral("F5")), [this] { PreviewInBrowser(); });
    a.preview->setIcon(look->standardIcon(QStyle::SP_MediaPlay));

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    a.userGuide = AddAction(help, QStringLiteral("actionUserGuide"), QStringLiteral("&User Guide"),
                            QKeySequence(QStringLiteral("F1")), [this] { OpenUserGuide(); });
    a.userGuide->setIcon(look->standardIcon(QStyle::SP_DialogHelpButton));
    a.about = AddAction(help, QStringLiteral("actionAbout"), QStringLiteral("&About Arbelon"), {},
                        [this] { ShowAbout(); });
}

void CDesignWindow::BuildButtonActions(QMenu* edit) {
    // Keys that mean something else in a text box or the findings list act
    // on the bar only while the view has the keyboard.
    const auto onView = [this](QAction* action) {
        action->setShortcutContext(Qt::WidgetShortcut);
        m_pView->addAction(action);
        return action;
    };
    const auto selected = [this] { return m_pView->Selection(); };
    CDesignActions& a = m_actions;
    a.addButton =
        AddAction(edit, QStringLiteral("actionAddButton"), QStringLiteral("Add &Button..."),
                  QKeySequence(Qt::Key_Insert), [this] { AddButton(); });
    a.addButton->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
    a.editButton = onView(AddAction(edit, QStringLiteral("actionEditButton"),
                                    QStringLiteral("&Edit Button..."), {},
                                    [this, selected] { m_pView->EditButton(selected()); }));
    a.renameButton = onView(AddAction(edit, QStringLiteral("actionRenameButton"),
                                      QStringLiteral("Re&name Button"), QKeySequence(Qt::Key_F2),
                                      [this] { m_pView->StartRename(); }));
    a.duplicateButton = onView(AddAction(
        edit, QStringLiteral("actionDuplicateButton"), QStringLiteral("D&uplicate Button"),
        QKeySequence(QStringLiteral("Ctrl+D")), [this, selected] { DuplicateButton(selected()); }));
    a.moveButtonLeft = onView(AddAction(
        edit, QStringLiteral("actionMoveButtonLeft"), QStringLiteral("Move Button &Left"),
        QKeySequence(QStringLiteral("Alt+Left")), [this] { m_pView->MoveSelectionBy(-1); }));
    a.moveButtonRight = onView(AddAction(
        edit, QStringLiteral("actionMoveButtonRight"), QStringLiteral("Move Button &Right"),
        QKeySequence(QStringLiteral("Alt+Right")), [this] { m_pView->MoveSelectionBy(1); }));
    a.deleteButton = onView(AddAction(
        edit, QStringLiteral("actionDeleteButton"), QStringLiteral("&Delete Button"),
        QKeySequence(QKeySequence::Delete), [this, selected] { DeleteButton(selected()); }));
}

void CDesignWindow::BuildToolBar() {
    m_pToolBar = addToolBar(QStringLiteral("Design"));
    m_pToolBar->setObjectName(QStringLiteral("designToolBar"));
    m_pToolBar->setAccessibleName(QStringLiteral("Design toolbar"));
    m_pToolBar->setMovable(false);
    m_pToolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    const auto add = [this](QAction* action) {
        m_pToolBar->addAction(action);
        QWidget* button = m_pToolBar->widgetForAction(action);
        button->setAccessibleName(PlainText(action->text()));
        button->setToolTip(QStringLiteral("%1 (%2)").arg(
            PlainText(action->text()), action->shortcut().toString(QKeySequence::NativeText)));
    };
    add(m_actions.newProject);
    add(m_actions.open);
    add(m_actions.save);
    m_pToolBar->addSeparator();
    add(m_actions.undo);
    add(m_actions.redo);
    m_pToolBar->addSeparator();
    add(m_actions.addButton);
    add(m_actions.properties);
    m_pToolBar->addSeparator();
    for (QAction* action : m_actions.widths->actions()) {
        m_pToolBar->addAction(action);
        QWidget* button = m_pToolBar->widgetForAction(action);
        button->setAccessibleName(QStringLiteral("Width: ") + PlainText(action->text()));
        button->setToolTip(QStringLiteral("%1 (%2)").arg(
            PlainText(action->text()), action->shortcut().toString(QKeySequence::NativeText)));
    }
    m_pToolBar->addSeparator();
    // Not "Breakpoint", which the Style page calls the width the bar folds at.
    auto* label = new QLabel(QStringLiteral(" &Sizes for: "));
    label->setAccessibleName(QStringLiteral("Sizes for:"));
    m_pBreakpoints = new QComboBox;
    m_pBreakpoints->setObjectName(QStringLiteral("breakpointBox"));
    m_pBreakpoints->setAccessibleName(QStringLiteral("Sizes for"));
    m_pBreakpoints->setToolTip(
        QStringLiteral("The page widths whose font sizes the properties edit"));
    FollowStoredBreakpoints();
    label->setBuddy(m_pBreakpoints);
    m_pToolBar->addWidget(label);
    m_pToolBar->addWidget(m_pBreakpoints);
    connect(m_pBreakpoints, &QComboBox::activated, this,
            [this](int index) { SelectBreakpoint(index); });
    m_pToolBar->addSeparator();
    add(m_actions.preview);
}

int CDesignWindow::DrawnWidth() const {
    return m_pView->width();
}

QString CDesignWindow::StatusText() const {
    return m_pWidthLabel->text() + QStringLiteral("; ") + m_pMinimumLabel->text();
}

void CDesignWindow::ApplyPreset() {
    m_pArea->SetContentWidth(CWidthPreset::All()[m_nPreset].width);
    m_actions.widths->actions()[m_nPreset]->setChecked(true);
    m_pArea->LayOutNow();
    ShowContent();
}

void CDesignWindow::SelectPreset(int index) {
    if (index >= 0 && index < CWidthPreset::All().size()) {
        m_nPreset = index;
        ApplyPreset();
    }
}

void CDesignWindow::FollowStoredBreakpoints() {
    // Those the project has sizes for are offered and checked too; they are
    // the ones published, from here as from the command line.
    QList<int> stored;
    try {
        stored = StoredBreakpointWidths(ReadStoredBlock(m_document.StoredBlock()));
    } catch (const CArchiveException&) {
        // A block the object cannot read back has none to add.
    }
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
}

void CDesignWindow::ShowTitle() {
    const QString mark = m_document.IsDirty() ? QStringLiteral("*") : QString();
    setWindowTitle(QStringLiteral("%1[*] - Pagewright").arg(m_document.DisplayName()));
    setWindowModified(m_document.IsDirty());
    // A screen reader names the window as the title bar shows it: which
    // project, and whether it has unsaved changes.
    setAccessibleName(QStringLiteral("%1%2 - Pagewright").arg(m_document.DisplayName(), mark));
}

void CDesignWindow::ShowUndoSteps() {
    CDesignActions::NameStep(*m_actions.undo, *m_pToolBar, QStringLiteral("Undo"),
                             m_document.CanUndo(), m_document.UndoName());
    CDesignActions::NameStep(*m_actions.redo, *m_pToolBar, QStringLiteral("Redo"),
                             m_document.CanRedo(), m_document.RedoName());
}

void CDesignWindow::ShowContent() {
    int minWidth = 0;
    int minHeight = 0;
    m_document.Object().GetMinimumSize(minWidth, minHeight);
    m_pView->setMinimumHeight(std::max(minHeight, 120));
    m_pWidthLabel->setText(QStringLiteral("Width: %1 px").arg(DrawnWidth()));
    m_pMinimumLabel->setText(
        QStringLiteral("Minimum size: %1 \u00d7 %2 px").arg(minWidth).arg(minHeight));
    m_pView->SetObject(&m_document.Object());
    FollowSelection();
    FollowFindings();
    FollowPage();
}

void CDesignWindow::FollowSelection() {
    if (m_actions.moveButtonRight == nullptr) {
        return;  // the view tells its selection before the menus are built
    }
    m_actions.FollowSelection(m_pView->Selection(), m_pView->ButtonCount());
}

void CDesignWindow::FollowRecovery() {
    m_recovery.Follow(m_document.Path(), m_document.StoredBlock(), m_document.IsDirty());
}

void CDesignWindow::FollowPage() {
    m_pPageDock->Follow({m_document.StoredBlock(), m_document.SiteText(), m_breakpoints.Widths(),
                         m_document.Path(), PublishActions::PreviewPages()},
                        CWidthPreset::All()[m_nPreset].width);
}

void CDesignWindow::FollowFindings() {
    // Linked files are judged against the project's folder, which Save As moves.
    const QString projectFolder =
        m_document.Path().isEmpty() ? QString() : QFileInfo(m_document.Path()).absolutePath();
    // The sample site standing in for a file that was refused is not the
    // designer's: checked against it, their pages would be missing.
    const std::optional<QString> siteText = m_site.IsRefused() && !m_document.HasOwnSite()
                                                ? std::nullopt
                                                : std::optional(m_document.SiteText());
    m_findingsFollower->Follow(m_document.StoredBlock(), siteText, projectFolder);
}

bool CDesignWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_pView && event->type() == QEvent::Resize && m_pWidthLabel != nullptr) {
        m_pWidthLabel->setText(QStringLiteral("Width: %1 px").arg(DrawnWidth()));
    }
    return QMainWindow::eventFilter(watched, event);
}

bool CDesignWindow::MaybeSave() {
    return m_files->MaybeSave();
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

bool CDesignWindow::NewProject() {
    return m_files->New();
}

bool CDesignWindow::OpenProject() {
    return m_files->Open();
}

bool CDesignWindow::OpenFile(const QString& path) {
    return m_files->OpenFile(path);
}

bool CDesignWindow::OpenAtStart(const QString& path) {
    return m_files->OpenAtStart(path);
}

bool CDesignWindow::Recover(const CRecoveryContent& copy) {
    if (!copy.project.isEmpty() && copy.project != m_document.Path()) {
        // One that cannot be read leaves an untitled project to restore into.
        OpenAtStart(copy.project);
    }
    if (!Attempt(*this, [&] { m_document.Recover(copy.block); })) {
        return false;
    }
    m_recovery.WriteNow();
    statusBar()->showMessage(
        QStringLiteral("Restored the unsaved changes to %1").arg(m_document.DisplayName()));
    return true;
}

bool CDesignWindow::Save() {
    return m_files->Save();
}

bool CDesignWindow::SaveAs() {
    return m_files->SaveAs();
}

bool CDesignWindow::LoadSiteStructure() {
    QFileDialog dialog(this, QStringLiteral("Site Structure"), QDir::currentPath(), kSiteFilter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    const QString path = AskPath(dialog);
    return !path.isEmpty() && LoadSiteFile(path);
}

bool CDesignWindow::LoadSiteFile(const QString& path) {
    const std::optional<QString> text = m_site.Load(*this, path);
    if (!text) {
        FollowFindings();  // a refused file: the sample site is no longer checked against
        return false;
    }
    m_document.SetSite(*text);
    statusBar()->showMessage(
        QStringLiteral("Site structure from %1").arg(QDir::toNativeSeparators(path)));
    return true;
}

bool CDesignWindow::SiteRefused() {
    return m_site.Refused(*this);
}

CPublishResult CDesignWindow::PublishPreview(const QString& folder) {
    return PublishActions::PublishPreview(m_document, folder);
}

bool CDesignWindow::Publish() {
    return !SiteRefused() && PublishActions::Publish(*this, m_document);
}

bool CDesignWindow::PublishTo(const QString& folder) {
    return !SiteRefused() && PublishActions::PublishTo(*this, m_document, folder);
}

bool CDesignWindow::PublishSite() {
    if (SiteRefused()) {
        return false;
    }
    const bool whole = PublishActions::PublishSite(*this, m_document);
    FollowPage();  // the page dock puts the bar into the pages folder last used
    return whole;
}

bool CDesignWindow::PublishSiteTo(const QString& output, const QString& pages) {
    return !SiteRefused() && PublishActions::PublishSiteTo(*this, m_document, output, pages);
}

bool CDesignWindow::PreviewInBrowser() {
    return PublishActions::PreviewInBrowser(*this, m_document, m_previewDir);
}

void CDesignWindow::EditProperties() {
    Attempt(*this, [this] {
        if (m_document.EditProperties(this)) {
            statusBar()->showMessage(QStringLiteral("Properties changed"));
        }
    });
}

void CDesignWindow::OpenFinding(const CLintFinding& finding) {
    const std::optional<CPropertiesPlace> place = PropertiesPlaceOf(finding.place);
    if (!place) {
        statusBar()->showMessage(QStringLiteral("This finding names no place to open"));
        return;
    }
    Attempt(*this, [&] {
        if (m_document.EditPropertiesAt(this, *place)) {
            statusBar()->showMessage(QStringLiteral("Properties changed"));
        }
    });
}

void CDesignWindow::FixFinding(const CLintColorFix& fix) {
    Attempt(*this, [&] {
        if (m_document.FixColor(fix)) {
            statusBar()->showMessage(
                QStringLiteral("%1 is now %2").arg(fix.setting, ColorToHex(fix.color)));
        }
    });
}

bool CDesignWindow::EditButton(int index) {
    return ButtonActions::EditButton(*this, m_document, *m_pView, index);
}

bool CDesignWindow::DeleteButton(int index) {
    return ButtonActions::DeleteButton(*this, m_document, *m_pView, index);
}

bool CDesignWindow::MoveButton(int from, int to) {
    return ButtonActions::MoveButton(*this, m_document, *m_pView, from, to);
}

bool CDesignWindow::RenameButton(int index, const QString& text) {
    return ButtonActions::RenameButton(*this, m_document, *m_pView, index, text);
}

bool CDesignWindow::DuplicateButton(int index) {
    return ButtonActions::DuplicateButton(*this, m_document, *m_pView, index);
}

bool CDesignWindow::AddButton() {
    return ButtonActions::AddButton(*this, m_document, *m_pView);
}

void CDesignWindow::Undo() {
    Attempt(*this, [this] { m_document.Undo(); });
}

void CDesignWindow::Redo() {
    Attempt(*this, [this] { m_document.Redo(); });
}

bool CDesignWindow::OpenUserGuide() {
    return HelpActions::OpenUserGuide(*this, m_document);
}

void CDesignWindow::ShowAbout() {
    HelpActions::ShowAbout(*this, m_document);
}
