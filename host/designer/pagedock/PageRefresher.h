#pragma once
// When the real page beside the design view is published and reloaded. Every
// change of what it is made from asks for a refresh; changes that arrive
// close together, or while a reload is still loading, share one. A refresh
// starts a short settling time after the first change since the last one
// began, however many changes follow, so a steady stream of edits is still
// shown while it lasts (a throttle: later changes never push it back).
// Times are milliseconds on any steady clock the caller keeps.

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

// What the page is published from: two equal sources give the same page.
struct CPageSource {
    QByteArray block;  // the object as stored
    QString site;      // the site structure
    QList<int> breakpoints;
    QString project;  // linked files are found beside it
    QString pages;    // the designer's pages the bar is put into

    bool operator==(const CPageSource&) const = default;
};

class CPageRefresher {
public:
    // Long enough for one command's several window refreshes to arrive as
    // one change, short next to the 300 ms a change may take to show.
    static constexpr qint64 kSettleMs = 40;

    struct CPublished {
        bool written = false;  // there is a page to load
        QString note;          // what went wrong, or empty
    };

    struct CSteps {
        std::function<CPublished()> publish;
        // Starts loading what was published; LoadFinished() reports the end.
        std::function<void()> load;
        // Each publish's note, to show beside the page until the next.
        std::function<void(const QString&)> report;
    };

    explicit CPageRefresher(CSteps steps);

    // The page is now made from `source`; nothing happens when that is
    // what it was made from already.
    void Follow(const CPageSource& source, qint64 now);
    // The time Run() is next wanted, or none while nothing waits or a
    // reload is loading.
    std::optional<qint64> Due() const;
    // Publishes and starts the reload when one is due by `now`.
    void Run(qint64 now);
    // The reload started by the last Run() has ended.
    void LoadFinished(qint64 now);

    bool Loading() const { return m_bLoading; }
    // From the first change a refresh showed to the end of its reload, or
    // none before the first reload ends.
    std::optional<qint64> LastLatency() const { return m_lastLatency; }

private:
    CSteps m_steps;
    std::optional<CPageSource> m_source;
    std::optional<qint64> m_firstChange;   // of the changes waiting
    std::optional<qint64> m_loadingSince;  // the first change the reload shows
    bool m_bLoading = false;
    std::optional<qint64> m_lastLatency;
};
