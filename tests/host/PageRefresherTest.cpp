// When the page dock publishes and reloads: a simulated clock steps through
// changes of the design, with reloads that take a set time, and every
// publish and reload is recorded.

#include <gtest/gtest.h>

#include <QList>
#include <QMap>
#include <algorithm>

#include "host/designer/pagedock/PageRefresher.h"

namespace {

// The design as of change `n`.
CPageSource Design(int n) {
    return {QByteArray::number(n),
            QStringLiteral("<site/>"),
            {768, 480},
            QStringLiteral("/p.pwx"),
            QString()};
}

struct CRefresh {
    qint64 published;
    qint64 loaded;  // -1 while loading or when nothing was written
    int design;     // the last change the publish saw
};

// Runs the refresher from 0 to `end` ms, one millisecond a step, as the
// dock's timer would: each change of `changes` (time, design) is followed,
// and Run() is called whenever it is due. Each reload takes `loadMs`.
class CSimulation {
public:
    explicit CSimulation(qint64 loadMs) : m_loadMs(loadMs) {}

    QList<CRefresh> refreshes;
    QStringList notes;
    QString failure;  // what the next publish fails with

    void Play(const QMap<qint64, int>& changes, qint64 end) {
        for (qint64 now = 0; now <= end; ++now) {
            if (m_loadEnd == now) {
                refreshes.last().loaded = now;
                m_loadEnd = -1;
                m_refresher.LoadFinished(now);
            }
            if (const auto change = changes.find(now); change != changes.end()) {
                m_nDesign = change.value();
                m_refresher.Follow(Design(m_nDesign), now);
            }
            if (const std::optional<qint64> due = m_refresher.Due(); due && *due <= now) {
                m_now = now;
                m_refresher.Run(now);
            }
        }
    }

    const CPageRefresher& Refresher() const { return m_refresher; }

private:
    qint64 m_loadMs;
    qint64 m_loadEnd = -1;
    qint64 m_now = 0;
    int m_nDesign = 0;
    CPageRefresher m_refresher{{
        .publish =
            [this] {
                refreshes.append({m_now, -1, m_nDesign});
                return CPageRefresher::CPublished{failure.isEmpty(), failure};
            },
        .load = [this] { m_loadEnd = m_now + m_loadMs; },
        .report = [this](const QString& note) { notes.append(note); },
    }};
};

constexpr qint64 kSettle = CPageRefresher::kSettleMs;

TEST(PageRefresher, ChangesCloseTogetherShareOneRefresh) {
    struct Case {
        const char* name;
        QMap<qint64, int> changes;
        QList<qint64> published;
    };
    const Case cases[] = {
        {"one change", {{0, 1}}, {kSettle}},
        {"a burst within the settling time", {{0, 1}, {5, 2}, {30, 3}}, {kSettle}},
        // A change while the reload loads waits for it to end.
        {"a change during the reload", {{0, 1}, {kSettle + 10, 2}}, {kSettle, kSettle + 50}},
        {"the same design again", {{0, 1}, {200, 1}}, {kSettle}},
        {"apart", {{0, 1}, {500, 2}}, {kSettle, 500 + kSettle}},
    };
    for (const Case& c : cases) {
        CSimulation simulation(50);
        simulation.Play(c.changes, 1000);
        QList<qint64> published;
        for (const CRefresh& refresh : simulation.refreshes) {
            published.append(refresh.published);
        }
        EXPECT_EQ(published, c.published) << c.name;
        // The page ends showing the last design.
        EXPECT_EQ(simulation.refreshes.last().design, c.changes.last()) << c.name;
        EXPECT_FALSE(simulation.Refresher().Loading()) << c.name;
    }
}

// Edits arriving faster than the page reloads must still show while they
// go on: a refresh put off by every new change would show none of them.
TEST(PageRefresher, ASteadyStreamOfChangesShowsEachWithinTheBudget) {
    // A reload ends at most one settling time or one reload after the
    // change, plus its own time: inside 300 ms while reloads take up to 130.
    for (const qint64 loadMs : {10, 60, 130}) {
        QMap<qint64, int> changes;
        for (qint64 t = 0; t < 3000; t += 7) {
            changes.insert(t, int(t));
        }
        CSimulation simulation(loadMs);
        simulation.Play(changes, 4000);
        for (auto change = changes.begin(); change != changes.end(); ++change) {
            const auto shown = std::find_if(
                simulation.refreshes.begin(), simulation.refreshes.end(),
                [&](const CRefresh& r) { return r.design >= change.value() && r.loaded >= 0; });
            ASSERT_NE(shown, simulation.refreshes.end()) << change.key();
            EXPECT_LE(shown->loaded - change.key(), 300)
                << "change at " << change.key() << " ms, reloads of " << loadMs << " ms";
        }
        EXPECT_GT(simulation.Refresher().LastLatency().value_or(0), 0);
    }
}

// A design that cannot be published says why once, loads nothing and is
// not tried again until it changes; the next publish clears the note.
TEST(PageRefresher, AFailedPublishIsReportedOnceAndLoadsNothing) {
    CSimulation simulation(20);
    simulation.failure = QStringLiteral("pagewright: disk full");
    simulation.Play({{0, 1}}, 1000);
    ASSERT_EQ(simulation.refreshes.size(), 1);
    EXPECT_EQ(simulation.refreshes[0].loaded, -1);
    EXPECT_EQ(simulation.notes, QStringList{QStringLiteral("pagewright: disk full")});
    EXPECT_FALSE(simulation.Refresher().Loading());

    simulation.failure.clear();
    simulation.Play({{1000, 2}}, 2000);
    ASSERT_EQ(simulation.refreshes.size(), 2);
    EXPECT_EQ(simulation.refreshes[1].loaded, 1000 + kSettle + 20);
    EXPECT_EQ(simulation.notes.last(), QString());
    EXPECT_EQ(simulation.Refresher().LastLatency(), kSettle + 20);
}

}  // namespace
