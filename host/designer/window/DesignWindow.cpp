/*
 * Builds the designer's main window and keeps it in step with one document, which it refers to but
 * does not own. Commands go from the window to the document, many through helpers such as
 * CFileActions, PublishActions and ButtonActions; the document's signals come back and refresh the
 * title, undo actions, view, findings, page dock and recovery copy. ShowContent is the centre of
 * that return path and also runs when the preset changes. The parts are built in a fixed order,
 * since later ones use earlier ones, and the signals are connected once the parts exist.
 */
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
#include "host/designer/window/WindowMenus.h"
#include "platform/Archive.h"

namespace {

const QString kSiteFilter = QStringLiteral("Site structures (*.xml);;All files (*)");

}  // namespace

// The centre comes first: the menus need the page dock, and the status bar needs the findings
// panel. The tool bar needs the actions that the menus fill in. Because Subscribe follows the
// building, a breakpoint change made while the selector is filled calls none of the slots here;
// the calls from ApplyPreset on then show the starting state.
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

// Defined here, where CFileActions and CFindingsFollower are complete types, which unique_ptr
// needs to delete them.
CDesignWindow::~CDesignWindow() = default;

// Qt calls the slots of one signal in the order they were connected, so on contentChanged the
// view, findings and page are refreshed before the recovery copy. A slot connected to several
// signals can run more than once for one edit, so each reads the document's present state and
// takes no argument from the signal.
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

void CDesignWindow::BuildStatusBar() {
    m_pWidthLabel = new QLabel(this);
    m_pWidthLabel->setAccessibleName(QStringLiteral("Drawn width"));
    m_pMinimumLabel = new QLabel(this);
    m_pMinimumLabel->setAccessibleName(QStringLiteral("Minimum size"));
    m_pFindingsLabel = new QLabel(this);
    m_pFindingsLabel->setAccessibleName(QStringLiteral("Findings count"));
    // Permanent widgets stay visible while showMessage puts up passing text.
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
    // Index 1 of 5 buttons reads "(2 of 5)". When the selection goes, only a message that starts
    // with "Selected: " is cleared, so that any other report in the status bar stays. The button
    // actions are refreshed in both cases.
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
    // Lets eventFilter see the view's resizes, which also happen without a document change, as
    // when Fit to Window follows the window.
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
    // Fills in m_actions, which the tool bar, ApplyPreset and ShowUndoSteps rely on, and returns
    // the menu that CFileActions takes for the recent files.
    QMenu* recent = WindowMenus::Build(*this, m_actions, *m_pPageDock, m_nPreset);
    m_files = std::make_unique<CFileActions>(*this, m_document, *recent);
}

void CDesignWindow::BuildToolBar() {
    m_pBreakpoints = new QComboBox;
    m_pBreakpoints->setObjectName(QStringLiteral("breakpointBox"));
    m_pBreakpoints->setAccessibleName(QStringLiteral("Sizes for"));
    m_pBreakpoints->setToolTip(
        QStringLiteral("The page widths whose font sizes the properties edit"));
    FollowStoredBreakpoints();
    // The activated signal comes from the user's choice only, so refilling the box in
    // FollowStoredBreakpoints does not come back through here.
    connect(m_pBreakpoints, &QComboBox::activated, this,
            [this](int index) { SelectBreakpoint(index); });
    m_pToolBar = WindowMenus::BuildToolBar(*this, m_actions, *m_pBreakpoints);
}

int CDesignWindow::DrawnWidth() const {
    return m_pView->width();
}

QString CDesignWindow::StatusText() const {
    return m_pWidthLabel->text() + QStringLiteral("; ") + m_pMinimumLabel->text();
}

void CDesignWindow::ApplyPreset() {
    // The order matters: the new width is set, laid out at once, and only then read by ShowContent
    // for the status label, which could otherwise still give the old width. m_nPreset indexes both
    // the preset table and the action group, so the two must keep the same order.
    m_pArea->SetContentWidth(CWidthPreset::All()[m_nPreset].width);
    m_actions.widths->actions()[m_nPreset]->setChecked(true);
    m_pArea->LayOutNow();
    ShowContent();
}

void CDesignWindow::SelectPreset(int index) {
    // An index outside the table leaves the preset alone, as ApplyPreset uses it unchecked.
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
    // Starts from the offered list, not from the last merged one, so that the widths of a project
    // that was replaced do not stay behind.
    m_breakpoints = m_offered.Including(stored);
    m_pBreakpoints->clear();
    // Falls back on the first entry. With choices 600 and 900 and a document at 700 nothing
    // matches, the index stays 0, and the document is moved to 600 below, so that box and document
    // agree. For a document at 900, the count before adding is 1, which is the place the entry is
    // about to take.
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
    // Set here too, because a caller other than the box has not moved it yet. This does not emit
    // activated, so it does not call back.
    m_pBreakpoints->setCurrentIndex(index);
    m_document.SetBreakpoint(m_pBreakpoints->itemData(index).toInt());
}

void CDesignWindow::ShowTitle() {
    const QString mark = m_document.IsDirty() ? QStringLiteral("*") : QString();
    // Qt shows a * in place of [*] while the window is modified, and nothing otherwise. The
    // accessible name has no such placeholder, so it carries its own mark.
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
    // An object that asks for 40 pixels still gets a view at least 120 high.
    m_pView->setMinimumHeight(std::max(minHeight, 120));
    m_pWidthLabel->setText(QStringLiteral("Width: %1 px").arg(DrawnWidth()));
    m_pMinimumLabel->setText(
        QStringLiteral("Minimum size: %1 \u00d7 %2 px").arg(minWidth).arg(minHeight));
    m_pView->SetObject(&m_document.Object());
    // After SetObject, since it reads the selection and the button count from the view, which by
    // now has been given the current object.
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
    // The breakpoint widths are the merged list, the same that the selector offers; a preset width
    // of 0 stands for Fit to Window.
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
    // The site text is left out when a file was refused and the document has no site of its own; a
    // document with its own site is still checked against that. An untitled project passes an
    // empty folder.
    m_findingsFollower->Follow(m_document.StoredBlock(), siteText, projectFolder);
}

bool CDesignWindow::eventFilter(QObject* watched, QEvent* event) {
    // The label is still null while the centre is built, before the status bar. Qt sends the
    // resize event after the widget has taken its new size, so DrawnWidth is already right. The
    // event is only watched and goes on to the base class.
    if (watched == m_pView && event->type() == QEvent::Resize && m_pWidthLabel != nullptr) {
        m_pWidthLabel->setText(QStringLiteral("Width: %1 px").arg(DrawnWidth()));
    }
    return QMainWindow::eventFilter(watched, event);
}

bool CDesignWindow::MaybeSave() {
    return m_files->MaybeSave();
}

void CDesignWindow::closeEvent(QCloseEvent* event) {
    // A cancelled or failed save refuses the close and leaves the recovery copy in place.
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
    // A copy with no project, or of the one already open, is restored into the present document
    // without opening anything.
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
    // The old site is replaced only here, after the file was accepted.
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
    // The result is held until the page dock is refreshed, which happens after a failed publish
    // too.
    const bool whole = PublishActions::PublishSite(*this, m_document);
    FollowPage();  // the page dock puts the bar into the pages folder last used
    return whole;
}

bool CDesignWindow::PublishSiteTo(const QString& output, const QString& pages) {
    return !SiteRefused() && PublishActions::PublishSiteTo(*this, m_document, output, pages);
}

bool CDesignWindow::PreviewInBrowser() {
    // The window keeps the folder, because the browser reads the pages after this call has
    // returned, and a QTemporaryDir by default deletes its folder when destroyed.
    return PublishActions::PreviewInBrowser(*this, m_document, m_previewDir);
}

void CDesignWindow::EditProperties() {
    Attempt(*this, [this] {
        // The message depends on whether anything changed, so leaving the properties as they were
        // says nothing.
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

// The view's callbacks for editing, moving and renaming end in these methods too, so an edit made
// in the view and one called from outside take the same path.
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
    // Nothing is refreshed here: the document's signals bring the view, the title and the step
    // names up to date.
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
