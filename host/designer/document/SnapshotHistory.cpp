/*
 * Keeps block snapshots in one list with an index to the current one: undo and redo only move the
 * index, while a commit cuts off whatever lies after it.
 */
#include "host/designer/document/SnapshotHistory.h"

#include <algorithm>

CSnapshotHistory::CSnapshotHistory(int depth) : m_nDepth(std::max(depth, 1)) {
    Reset(QByteArray());
}

void CSnapshotHistory::Reset(const QByteArray& block) {
    m_steps = {Step{block, QString()}};
    m_nCurrent = 0;
    m_saved = block;
}

bool CSnapshotHistory::Commit(const QByteArray& block, const QString& name) {
    if (block == Current()) {
        return false;
    }
    m_steps.resize(m_nCurrent + 1);
    m_steps.append(Step{block, name});
    // The oldest states go first; the one being edited always stays.
    while (m_steps.size() > m_nDepth + 1) {
        // With depth 2, committing D after A, B and C makes four states, so A goes and two undo
        // steps remain.
        m_steps.removeFirst();
    }
    m_nCurrent = m_steps.size() - 1;
    return true;
}

const QByteArray& CSnapshotHistory::Undo() {
    Q_ASSERT(CanUndo());
    --m_nCurrent;
    return Current();
}

const QByteArray& CSnapshotHistory::Redo() {
    Q_ASSERT(CanRedo());
    ++m_nCurrent;
    return Current();
}
