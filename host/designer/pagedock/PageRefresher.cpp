/*
 * Gathers changes into one publish and reload: Follow times the first, Run acts once that is due,
 * and LoadFinished must end a load before the next refresh.
 */
#include "host/designer/pagedock/PageRefresher.h"

CPageRefresher::CPageRefresher(CSteps steps) : m_steps(std::move(steps)) {}

void CPageRefresher::Follow(const CPageSource& source, qint64 now) {
    if (m_source == source) {
        return;
    }
    m_source = source;
    // Changes at 100 and 130 both go out at 140, as the first keeps its time.
    if (!m_firstChange) {
        m_firstChange = now;
    }
}

std::optional<qint64> CPageRefresher::Due() const {
    if (!m_firstChange || m_bLoading) {
        return std::nullopt;
    }
    return *m_firstChange + kSettleMs;
}

void CPageRefresher::Run(qint64 now) {
    const std::optional<qint64> due = Due();
    if (!due || now < *due) {
        return;
    }
    const qint64 since = *m_firstChange;
    m_firstChange.reset();
    const CPublished published = m_steps.publish();
    m_steps.report(published.note);
    if (!published.written) {
        // The page stays as it was; the next change tries again.
        return;
    }
    // Set before load(), or LoadFinished() would ignore a load that ends at once.
    m_bLoading = true;
    m_loadingSince = since;
    m_steps.load();
}

void CPageRefresher::LoadFinished(qint64 now) {
    if (!m_bLoading) {
        return;
    }
    m_bLoading = false;
    m_lastLatency = now - *m_loadingSince;
    m_loadingSince.reset();
}
