/*
 * Keeps one open project as a live module object beside a history of stored blocks, and tells
 * subscribers what changed. Saving, publishing and the button changes start from the history's
 * current block, while the property sheets work on the object. An edit ends by storing the object
 * through CanonicalBlock and committing the result; undo and redo go the other way and load a
 * block into the object through Restore. A member that starts a change first creates a
 * CAnnouncement, which compares the state before and after and emits the signals when the
 * outermost one ends.
 */
#include "host/designer/document/DesignDocument.h"

#include <QFileInfo>

#include "css/CssFormat.h"
#include "host/HostError.h"
#include "host/Preview.h"
#include "host/ProjectFiles.h"
#include "host/designer/document/SampleSite.h"
#include "host/lint/ContrastFix.h"
#include "platform/Archive.h"

// What subscribers are told about: taken before a change and compared after.
struct CDesignDocument::CState {
    QString path;
    bool dirty = false;
    bool canUndo = false;
    bool canRedo = false;
    QString undoName;
    QString redoName;
    // Compared only as an address, never followed. A replacement is created while the old object
    // still lives, so the two addresses differ.
    const void* object = nullptr;
};

// Announces, when it goes out of scope, what changed while it lived; the
// outermost one of a member that calls another announces for both.
class CDesignDocument::CAnnouncement {
public:
    // m_bOutermost is read before the body sets the flag, so an announcement made inside another
    // one sees true there and stays silent.
    explicit CAnnouncement(CDesignDocument& document)
        : m_document(document), m_bOutermost(!document.m_bAnnouncing), m_before(document.State()) {
        m_document.m_bAnnouncing = true;
    }
    // Runs on a throw as well, so whatever changed before the failure is still announced.
    ~CAnnouncement() {
        if (m_bOutermost) {
            // Cleared before the signals go out, so a subscriber that calls back into the document
            // gets an announcement of its own for that change.
            m_document.m_bAnnouncing = false;
            m_document.Announce(m_before);
        }
    }
    CAnnouncement(const CAnnouncement&) = delete;
    CAnnouncement& operator=(const CAnnouncement&) = delete;

private:
    CDesignDocument& m_document;
    bool m_bOutermost;
    CState m_before;
};

// The sample site text must be in place before New(), because Prepare hands it to the object.
CDesignDocument::CDesignDocument(CExtensionModule& module)
    : m_factory(module), m_strSiteText(SampleSiteText()) {
    New();
}

CDesignDocument::~CDesignDocument() = default;

CDesignDocument::CState CDesignDocument::State() const {
    return {m_strPath,           m_history.IsDirty(),  m_history.CanUndo(),
            m_history.CanRedo(), m_history.UndoName(), m_history.RedoName(),
            m_object.get()};
}

void CDesignDocument::Announce(const CState& before) {
    const CState after = State();
    // Whoever follows the project's kind first, then its content, then
    // what is said about it.
    if (after.object != before.object) {
        emit projectReplaced();
    }
    // An editor may have painted the object even when it was cancelled.
    emit contentChanged();
    // Emits the signal with the new value, and only when that value differs from the earlier one.
    const auto tell = [this](const auto& was, const auto& is, auto signal) {
        if (was != is) {
            emit(this->*signal)(is);
        }
    };
    tell(before.dirty, after.dirty, &CDesignDocument::modifiedChanged);
    tell(before.path, after.path, &CDesignDocument::pathChanged);
    tell(before.canUndo, after.canUndo, &CDesignDocument::canUndoChanged);
    tell(before.canRedo, after.canRedo, &CDesignDocument::canRedoChanged);
    tell(before.undoName, after.undoName, &CDesignDocument::undoTextChanged);
    tell(before.redoName, after.redoName, &CDesignDocument::redoTextChanged);
}

QString CDesignDocument::DisplayName() const {
    return m_strPath.isEmpty() ? QStringLiteral("Untitled") : QFileInfo(m_strPath).fileName();
}

// The site text and the chosen breakpoint belong to the document and outlive any one object, so a
// new object is given both before it takes over.
ObjectPtr CDesignDocument::Prepare(ObjectPtr object) {
    object->SetSiteStructure(ToWide(m_strSiteText));
    object->LoadBreakpointData(m_nBreakpoint, 0);
    return object;
}

// The object must be in place before the history is reset, since CanonicalBlock stores m_object.
// The history thus starts from the object's own form of the project, not from the bytes of the
// file.
void CDesignDocument::Adopt(ObjectPtr object, const QString& path) {
    m_object = std::move(object);
    m_strPath = path;
    m_history.Reset(CanonicalBlock());
}

void CDesignDocument::New() {
    const CAnnouncement announce(*this);
    Adopt(Prepare(m_factory.Create()), QString());
}

void CDesignDocument::Open(const QString& path) {
    const CAnnouncement announce(*this);
    // Loaded into an object of its own first: when reading or loading throws, the present project,
    // path and history are untouched.
    ObjectPtr object = m_factory.Create();
    LoadBlock(*object, ReadInputFile(path), path);
    Adopt(Prepare(std::move(object)), QFileInfo(path).absoluteFilePath());
}

void CDesignDocument::OpenOrCreate(const QString& path) {
    const CAnnouncement announce(*this);
    // exists() follows links, so it is false for a link whose target is gone. The second test
    // sends such a link to Open instead of starting an empty project under its name.
    if (!QFileInfo(path).exists() && !QFileInfo(path).isSymLink()) {
        Adopt(Prepare(m_factory.Create()), QFileInfo(path).absoluteFilePath());
        return;
    }
    Open(path);
}

void CDesignDocument::Save() {
    Q_ASSERT(!m_strPath.isEmpty());
    const CAnnouncement announce(*this);
    // Marked as saved only after the write returns, so a write that throws leaves the history's
    // saved mark where it was.
    WriteOutputFile(m_strPath, m_history.Current());
    m_history.MarkSaved();
}

void CDesignDocument::SaveAs(const QString& path) {
    const CAnnouncement announce(*this);
    WriteOutputFile(path, m_history.Current());
    // The path changes only once the file is written; a failed write keeps the project under its
    // old one.
    m_strPath = QFileInfo(path).absoluteFilePath();
    m_history.MarkSaved();
}

// Stores the object in one fixed state, with the default sizes loaded and after a 1 by 1 paint,
// whichever breakpoint is on show. With 768 chosen it loads -1, stores, then loads 768 again.
QByteArray CDesignDocument::CanonicalBlock() {
    m_object->LoadBreakpointData(-1, 0);
    PaintPreview(*m_object, 1, 1, kDesignDpi);
    const QByteArray block = StoreBlock(*m_object);
    m_object->LoadBreakpointData(m_nBreakpoint, 0);
    return block;
}

bool CDesignDocument::EditProperties(QWidget* owner) {
    const CAnnouncement announce(*this);
    // The sheet's outcome is not looked at here; the object is stored afterwards in either case
    // and Commit gives the result.
    m_object->Properties(owner);
    return m_history.Commit(CanonicalBlock(), QStringLiteral("Properties"));
}

bool CDesignDocument::EditPropertiesAt(QWidget* owner, const CPropertiesPlace& place) {
    const CAnnouncement announce(*this);
    // Three outcomes: no value means the module cannot open the sheet there, false ends without a
    // commit, and true goes on to store and commit.
    const std::optional<bool> ok = m_factory.OpenPropertiesAt(*m_object, owner, place);
    if (!ok) {
        throw CHostError(QStringLiteral("the module cannot open its properties at a place"));
    }
    return *ok && m_history.Commit(CanonicalBlock(), QStringLiteral("Properties"));
}

namespace {

// "Delete Button “ABOUT”"
QString StepName(const char* action, const QString& caption) {
    return QStringLiteral("%1 Button %2").arg(QLatin1StringView(action), QuotedCaption(caption));
}

}  // namespace

bool CDesignDocument::EditButton(QWidget* owner, int index) {
    const CAnnouncement announce(*this);
    // Read before the sheet opens, so the step carries the caption the button had before the edit.
    // An index outside the list gives an empty caption.
    const QStringList captions = ButtonCaptions();
    const std::optional<bool> ok =
        m_factory.OpenPropertiesAt(*m_object, owner, CPropertiesPlace{0, index, -1, -1});
    if (!ok) {
        throw CHostError(QStringLiteral("the module cannot open its properties at a button"));
    }
    return *ok && m_history.Commit(CanonicalBlock(), StepName("Edit", captions.value(index)));
}

QStringList CDesignDocument::ButtonCaptions() const {
    try {
        return CBarButtons(m_history.Current()).Captions();
    } catch (const CArchiveException&) {
        return {};  // a block the object cannot read back has no buttons to show
    }
}

// Shared path of the button changes that need no sheet: reads the current block, checks the index,
// lets `change` edit the list, then loads the result into the object and commits what the object
// stores. `change` returns false to give up, and then neither the object nor the history is
// touched.
bool CDesignDocument::ChangeButton(const char* action, int index,
                                   const std::function<bool(CBarButtons&)>& change) {
    const CAnnouncement announce(*this);
    std::optional<CBarButtons> buttons;
    try {
        buttons.emplace(m_history.Current());
    } catch (const CArchiveException&) {
        return false;  // a block the object cannot read back has no buttons to change
    }
    if (index < 0 || index >= buttons->Count()) {
        return false;
    }
    // Taken before the change, while the index still points at this button; a rename is therefore
    // named after the old caption.
    const QString name = StepName(action, buttons->Caption(index));
    if (!change(*buttons)) {
        return false;
    }
    // Block() runs before the load starts, so if it throws, the object still matches the history.
    Restore(buttons->Block());
    return m_history.Commit(CanonicalBlock(), name);
}

bool CDesignDocument::DeleteButton(int index) {
    return ChangeButton("Delete", index, [index](CBarButtons& buttons) {
        buttons.Remove(index);
        return true;
    });
}

bool CDesignDocument::MoveButton(int from, int to) {
    return ChangeButton("Move", from, [from, to](CBarButtons& buttons) {
        // ChangeButton has checked only `from`, so the target is checked here. Moving a button
        // onto its own place makes no undo step.
        if (to < 0 || to >= buttons.Count() || to == from) {
            return false;
        }
        buttons.Move(from, to);
        return true;
    });
}

bool CDesignDocument::RenameButton(int index, const QString& text) {
    return ChangeButton("Rename", index, [index, &text](CBarButtons& buttons) {
        // An unchanged caption ends here, without an undo step.
        if (buttons.Caption(index) == text) {
            return false;
        }
        buttons.Rename(index, text);
        return true;
    });
}

bool CDesignDocument::DuplicateButton(int index) {
    return ChangeButton("Duplicate", index, [index](CBarButtons& buttons) {
        buttons.Duplicate(index);
        return true;
    });
}

// Puts the new button into the object only, opens the sheet on it, and commits once the sheet is
// accepted. Until then the history still holds the block without it, and the ways out before that
// load `before` back.
int CDesignDocument::AddButton(QWidget* owner) {
    const CAnnouncement announce(*this);
    const QByteArray before = m_history.Current();
    CBarButtons buttons(before);
    buttons.Append();
    const int index = buttons.Count() - 1;
    Restore(buttons.Block());
    std::optional<bool> ok;
    try {
        ok = m_factory.OpenPropertiesAt(*m_object, owner, CPropertiesPlace{0, index, -1, -1});
    } catch (...) {
        Restore(before);
        throw;
    }
    if (!ok) {
        Restore(before);
        throw CHostError(QStringLiteral("the module cannot open its properties at a button"));
    }
    if (!*ok) {
        Restore(before);
        return -1;
    }
    // Named after what the designer made of it, which the sheet may also
    // have moved or removed.
    const QByteArray after = CanonicalBlock();
    const QStringList added = CBarButtons(after).Captions();
    // The fallback caption serves when the sheet left fewer buttons than expected and nothing
    // stands at the index.
    if (!m_history.Commit(after, StepName("Add", added.value(index, QStringLiteral("Button"))))) {
        return -1;
    }
    // If the new button was index 3 and three captions remain, the result is -1 although the step
    // was committed.
    return index < added.size() ? index : -1;
}

bool CDesignDocument::FixColor(const CLintColorFix& fix) {
    const CAnnouncement announce(*this);
    const QString name = QStringLiteral("Fix Contrast %1")
                             .arg(QuotedCaption(fix.setting + u' ' + ColorToHex(fix.color)));
    // The fix is made in the stored block, then loaded, so that the object and the history both
    // end up with it.
    Restore(WithColorFix(m_history.Current(), fix));
    return m_history.Commit(CanonicalBlock(), name);
}

// Loads into the existing object, so its address stays the same and projectReplaced is not
// emitted. The chosen breakpoint is loaded again after the block; the history is left alone.
void CDesignDocument::Restore(const QByteArray& block) {
    LoadBlock(*m_object, block, DisplayName());
    m_object->LoadBreakpointData(m_nBreakpoint, 0);
}

void CDesignDocument::Undo() {
    const CAnnouncement announce(*this);
    if (m_history.CanUndo()) {
        // The history steps back first and hands over the block to load; nothing is committed, as
        // that would add a new step.
        Restore(m_history.Undo());
    }
}

void CDesignDocument::Redo() {
    const CAnnouncement announce(*this);
    if (m_history.CanRedo()) {
        Restore(m_history.Redo());
    }
}

// Unlike Open, keeps the path and commits the recovered block as a named step instead of resetting
// the history. The object is a new one, so projectReplaced is emitted.
void CDesignDocument::Recover(const QByteArray& block) {
    const CAnnouncement announce(*this);
    ObjectPtr object = m_factory.Create();
    LoadBlock(*object, block, QStringLiteral("recovery copy"));
    m_object = Prepare(std::move(object));
    m_history.Commit(CanonicalBlock(), QStringLiteral("Restore Unsaved Work"));
}

// Changes only what is shown and commits nothing. The value is kept because Prepare,
// CanonicalBlock and Restore load it again.
void CDesignDocument::SetBreakpoint(int breakpoint) {
    const CAnnouncement announce(*this);
    m_nBreakpoint = breakpoint;
    // From the default first, so a breakpoint without sizes of its own shows
    // the default ones, as its published style sheet does.
    m_object->LoadBreakpointData(-1, 0);
    m_object->LoadBreakpointData(breakpoint, 0);
}

void CDesignDocument::SetSite(const QString& text) {
    const CAnnouncement announce(*this);
    // Kept for the objects created later, which get it from Prepare.
    m_strSiteText = text;
    m_bOwnSite = true;
    m_object->SetSiteStructure(ToWide(text));
}

CPublishResult CDesignDocument::Publish(CPublishInputs inputs,
                                        const std::function<void(int, int)>& progress,
                                        const std::function<bool(const QStringList&)>& replace) {
    inputs.project = m_strPath;
    // Publishes the history's current block, so committed changes are included even when they are
    // not saved yet.
    const QByteArray& block = m_history.Current();
    CPublishRequest request = BuildPublishRequest(inputs, block);
    request.progress = progress;
    request.replace = replace;
    // Publishing works on a separate object, so the one on show keeps its breakpoint and site
    // text.
    ObjectPtr copy = m_factory.Create();
    LoadBlock(*copy, block, DisplayName());
    return PublishSite(*copy, request, m_factory);
}
