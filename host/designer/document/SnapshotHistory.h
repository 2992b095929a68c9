#pragma once
// Undo and redo by whole snapshots of the object's stored block. A block is
// small next to the cost of diffing settings and menus, and loading one back
// restores every field exactly, whatever the change was.

#include <QByteArray>
#include <QList>
#include <QString>

class CSnapshotHistory {
public:
    static constexpr int kDefaultDepth = 100;

    explicit CSnapshotHistory(int depth = kDefaultDepth);

    // Forgets every step: `block` is the only state, and the saved one.
    void Reset(const QByteArray& block);

    // Records `block` as a new step after the current one, dropping the redo
    // steps; false (nothing recorded) when it equals the current state.
    // `name` says what the step did, as the Edit menu shows it.
    bool Commit(const QByteArray& block, const QString& name = QString());

    bool CanUndo() const { return m_nCurrent > 0; }
    bool CanRedo() const { return m_nCurrent + 1 < m_steps.size(); }
    // Moves one step back or forward and returns the state now current.
    // Only valid while CanUndo() or CanRedo().
    const QByteArray& Undo();
    const QByteArray& Redo();

    const QByteArray& Current() const { return m_steps[m_nCurrent].block; }
    // What Undo would take back and what Redo would do again; empty when
    // there is no such step or it was committed without a name.
    QString UndoName() const { return CanUndo() ? m_steps[m_nCurrent].name : QString(); }
    QString RedoName() const { return CanRedo() ? m_steps[m_nCurrent + 1].name : QString(); }

    // The current state is what the file now holds.
    void MarkSaved() { m_saved = Current(); }
    // Compared by content, so undoing back to the saved state is clean again.
    bool IsDirty() const { return Current() != m_saved; }

    qsizetype Size() const { return m_steps.size(); }

private:
    struct Step {
        QByteArray block;
        QString name;  // of the change that led to this state
    };

    int m_nDepth;
    QList<Step> m_steps;
    qsizetype m_nCurrent = 0;
    QByteArray m_saved;
};
