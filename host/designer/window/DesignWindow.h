#pragma once
// The design window: the object in its design view at a chosen width, the
// breakpoint its sizes are edited for, its properties, undo and redo, the
// project's files, publishing and the user guide. It builds its parts and
// wires them to the document, whose announcements keep each part current:
// the title follows the modified state and the path, the undo actions the
// undo steps, the view, findings, page dock and recovery copy the content.

#include <QMainWindow>
#include <QPointer>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <optional>

#include "host/designer/document/BreakpointChoices.h"
#include "host/designer/document/DesignDocument.h"
#include "host/designer/recovery/RecoveryCopy.h"
#include "host/designer/window/DesignActions.h"
#include "host/designer/window/SiteStructure.h"

class CDesignView;
class CFileActions;
class CFindingsFollower;
class CLintPanel;
class CPageArea;
struct CLintFinding;
class CPageDock;
class QComboBox;
class QLabel;
class QMenu;
class QToolBar;

class CDesignWindow : public QMainWindow {
public:
    CDesignWindow(CDesignDocument& document, CBreakpointChoices breakpoints,
                  QWidget* parent = nullptr);
    ~CDesignWindow() override;

    const CDesignActions& Actions() const { return m_actions; }
    CDesignView& View() { return *m_pView; }
    QComboBox& BreakpointBox() { return *m_pBreakpoints; }
    // The width the bar is drawn at now.
    int DrawnWidth() const;
    QString StatusText() const;
    CLintPanel& Findings() { return *m_pFindings; }

    // What the menu commands do; each reports a failure in a message box and
    // returns whether it went through.
    bool NewProject();
    bool OpenProject();
    bool OpenFile(const QString& path);
    // The project the window was started on, created by the first save when
    // it does not exist. One that cannot be read leaves the window on a
    // fresh untitled project, with the error in a message box and the status
    // bar, so that another file can be opened; that file is never written.
    bool OpenAtStart(const QString& path);
    bool Save();
    bool SaveAs();
    bool LoadSiteStructure();
    // The site structure at `path` (File > Site Structure..., and --site at
    // start). A file with faults is refused with them all, each with its line
    // and column as `pagewright site` names them, in one message; the window
    // keeps the structure it had and publishes nothing until a file without
    // faults is loaded.
    bool LoadSiteFile(const QString& path);
    // As `pagewright publish PROJECT -o DIR` does, with `--site FILE` when
    // the designer gave a site: the same request, so the same bytes.
    bool Publish();
    bool PublishTo(const QString& folder);
    // Every page of the window's site into `output`; with `pages`, the bar
    // put into the designer's own pages from there (`--site FILE --pages`).
    bool PublishSite();
    bool PublishSiteTo(const QString& output, const QString& pages);
    // The whole site as Publish Site would write it, into `folder`, with the
    // pages folder Publish Site last used: what the page dock and Preview in
    // Browser show, at the site's current page.
    CPublishResult PublishPreview(const QString& folder);
    bool PreviewInBrowser();
    void EditProperties();
    // Properties opened where `finding` is fixed; a finding without a place
    // opens nothing and says so in the status bar.
    void OpenFinding(const CLintFinding& finding);
    // Gives the colour setting a finding names the colour it proposes, one step.
    void FixFinding(const CLintColorFix& fix);
    // The direct edits of the bar's buttons (indexes as the bar shows them);
    // each is one undo step, and the view's selection follows the button.
    bool EditButton(int index);
    bool DeleteButton(int index);
    bool MoveButton(int from, int to);
    bool RenameButton(int index, const QString& text);
    bool DuplicateButton(int index);
    // Button Properties for a new button at the end.
    bool AddButton();
    void Undo();
    void Redo();
    void SelectPreset(int index);
    void SelectBreakpoint(int index);
    bool OpenUserGuide();
    void ShowAbout();

    // Puts work left behind by a window that is gone in this one, on its
    // project, as unsaved changes; the project file stays as it is.
    bool Recover(const CRecoveryContent& copy);
    CRecoveryCopy& Recovery() { return m_recovery; }

    // Asks Save, Discard or Cancel when there are unsaved changes; false
    // when the user cancelled or the save failed.
    bool MaybeSave();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildCentre();
    void BuildMenus();
    void BuildToolBar();
    void BuildStatusBar();
    // Each part subscribes to what it shows of the document.
    void Subscribe();
    void ApplyPreset();

    // The subscribers.
    // The selector offers the command line's breakpoints and the project's.
    void FollowStoredBreakpoints();
    void ShowTitle();
    void ShowUndoSteps();
    void ShowContent();
    void FollowSelection();
    void FollowFindings();
    void FollowPage();
    void FollowRecovery();

    // Says so and answers true while a refused site file stands.
    bool SiteRefused();

    CDesignDocument& m_document;
    CDesignActions m_actions;
    CBreakpointChoices m_offered;           // the command line's
    CBreakpointChoices m_breakpoints;       // and the project's own
    std::unique_ptr<CFileActions> m_files;  // and the recent list
    CRecoveryCopy m_recovery;
    int m_nPreset = 2;  // Desktop
    std::unique_ptr<QTemporaryDir> m_previewDir;

    CDesignView* m_pView = nullptr;
    CPageArea* m_pArea = nullptr;
    QToolBar* m_pToolBar = nullptr;
    QComboBox* m_pBreakpoints = nullptr;
    QLabel* m_pWidthLabel = nullptr;
    QLabel* m_pMinimumLabel = nullptr;
    QLabel* m_pFindingsLabel = nullptr;
    CLintPanel* m_pFindings = nullptr;
    std::unique_ptr<CFindingsFollower> m_findingsFollower;
    CPageDock* m_pPageDock = nullptr;  // the published page in a browser engine
    CSiteStructure m_site;
};
