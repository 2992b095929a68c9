#pragma once
// The project being designed: one object, the file it came from, its undo
// history and the breakpoint its sizes are edited for. No window: the
// design window shows it and asks the questions.
//
// It announces each change of what it holds, as QUndoStack and a text
// editor's document do: whoever shows a part of it subscribes to that part,
// so no command has to remember what to bring up to date. Every public
// member that can change something announces once it returns, also when it
// throws: contentChanged each time, the others only when what they name
// changed. Subscribers must not throw.

#include <QList>
#include <QObject>
#include <QString>
#include <functional>

#include "host/designer/document/BarButtons.h"
#include "host/designer/document/SnapshotHistory.h"
#include "host/lint/LintReport.h"
#include "host/loader/ExtensionModule.h"
#include "host/publish/PublishRequest.h"
#include "host/publish/SitePublisher.h"

class QWidget;

class CDesignDocument : public QObject {
    Q_OBJECT

public:
    explicit CDesignDocument(CExtensionModule& module);
    ~CDesignDocument() override;

    CPagewrightExtensionInterface& Object() { return *m_object; }
    CExtensionModule& Factory() { return m_factory; }

    // Empty while the project has no file yet.
    const QString& Path() const { return m_strPath; }
    // The file name, or "Untitled".
    QString DisplayName() const;
    bool IsDirty() const { return m_history.IsDirty(); }
    bool CanUndo() const { return m_history.CanUndo(); }
    bool CanRedo() const { return m_history.CanRedo(); }
    // The block as it would be saved now.
    const QByteArray& StoredBlock() const { return m_history.Current(); }

    // A fresh object with its defaults, without a file.
    void New();
    // The project at `path`; the object stays as it was when that fails
    // (CHostError with the command line's message).
    void Open(const QString& path);
    // As Open, but a file that does not exist yet starts from the defaults
    // and is created by the first Save.
    void OpenOrCreate(const QString& path);
    // Atomic: a failed save (CHostError) leaves the file as it was.
    void Save();
    void SaveAs(const QString& path);

    // Runs the object's property editor owned by `owner`; true when the
    // object changed, which is then one undo step.
    bool EditProperties(QWidget* owner);
    // The same, opened at `place`; a cancelled editor is no step. Throws
    // CHostError when the module cannot open at a place.
    bool EditPropertiesAt(QWidget* owner, const CPropertiesPlace& place);
    // The Properties of the button at `index` (its Button Properties open
    // over the sheet); OK makes one undo step.
    bool EditButton(QWidget* owner, int index);

    // Direct edits of the bar's buttons, each one named undo step; false
    // when nothing changed. Indexes are the buttons' in the bar.
    QStringList ButtonCaptions() const;
    bool DeleteButton(int index);
    bool MoveButton(int from, int to);
    bool RenameButton(int index, const QString& text);
    bool DuplicateButton(int index);
    // A new button at the end, its Button Properties open: the index it
    // got, or -1 when the user cancelled (nothing is added then).
    int AddButton(QWidget* owner);

    // The colour setting `fix` names given its colour, as the step
    // "Fix Contrast “SETTING #RRGGBB”"; false when nothing changed.
    bool FixColor(const CLintColorFix& fix);

    void Undo();
    void Redo();
    // What Undo and Redo would do, for the Edit menu ("Delete Button
    // “ABOUT”"); empty when there is nothing to undo or redo.
    QString UndoName() const { return m_history.UndoName(); }
    QString RedoName() const { return m_history.RedoName(); }
    // Work recovered after a crash, as one unsaved step over the project as
    // it is now, so that Undo goes back to the file; nothing is written.
    // A block that cannot be read (CHostError) changes nothing.
    void Recover(const QByteArray& block);

    // Font sizes are filed under this breakpoint (-1: the default).
    int Breakpoint() const { return m_nBreakpoint; }
    void SetBreakpoint(int breakpoint);

    // The site structure every object is given: the designer's, once set,
    // else a small sample for the link and page dialogs to offer.
    void SetSite(const QString& text);
    const QString& SiteText() const { return m_strSiteText; }
    bool HasOwnSite() const { return m_bOwnSite; }

    // Publishes a copy of the object, so that resolving links and moving to
    // the default breakpoint leave the design untouched. The request is the
    // publish command's for the project's file and the same inputs, so the
    // bytes are the same; `progress` is told after each page of a site, and
    // `replace` asked about files in the way (without it they are kept).
    CPublishResult Publish(CPublishInputs inputs,
                           const std::function<void(int done, int total)>& progress = {},
                           const std::function<bool(const QStringList&)>& replace = {});

    // The block as it is saved: stored at the default breakpoint after a
    // preview at its sizes, so that neither the breakpoint being edited nor
    // the last painting makes a difference.
    QByteArray CanonicalBlock();

signals:
    // The object may look different: an edit, an undo, a breakpoint, a site,
    // another project. Also after an editor that was cancelled, which may
    // have painted the object.
    void contentChanged();
    // Another project is held (New, Open, a recovered copy): what it stores
    // decides the breakpoints offered.
    void projectReplaced();
    void modifiedChanged(bool modified);
    void pathChanged(const QString& path);
    // As QUndoStack's.
    void canUndoChanged(bool canUndo);
    void canRedoChanged(bool canRedo);
    void undoTextChanged(const QString& undoText);
    void redoTextChanged(const QString& redoText);

private:
    class CAnnouncement;
    struct CState;
    CState State() const;
    void Announce(const CState& before);

    ObjectPtr Prepare(ObjectPtr object);
    // Lets `change` edit the buttons when button `index` exists, and records
    // what it made as the step "ACTION Button “CAPTION”"; `change` answers
    // false when it would change nothing.
    bool ChangeButton(const char* action, int index,
                      const std::function<bool(CBarButtons&)>& change);
    void Adopt(ObjectPtr object, const QString& path);
    void Restore(const QByteArray& block);

    CExtensionModule& m_factory;
    ObjectPtr m_object;
    QString m_strPath;
    CSnapshotHistory m_history;
    int m_nBreakpoint = -1;
    QString m_strSiteText;
    bool m_bOwnSite = false;
    bool m_bAnnouncing = false;
};
