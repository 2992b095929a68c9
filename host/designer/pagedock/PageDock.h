#pragma once
// The published page in a real browser engine, beside the design view: it
// follows every change of the design (see CPageRefresher) and shows the page
// at the width the design view is drawn at. The engine is loaded (see
// PageView.h) once the dock is first shown and the window has been drawn,
// so windows that never show it never load one.

#include <QDockWidget>
#include <QElapsedTimer>
#include <QPointF>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <memory>

#include "host/designer/pagedock/PageRefresher.h"
#include "host/publish/SitePublisher.h"

class CPageArea;
class IPageView;
class QLabel;
class QMainWindow;
class QTemporaryDir;

class CPageDock : public QDockWidget {
public:
    // Publishes the design into a folder, as File > Publish does.
    using Publisher = std::function<CPublishResult(const QString& folder)>;

    // Docked into `window`, hidden until its toggle action shows it.
    CPageDock(QMainWindow& window, Publisher publish);
    ~CPageDock() override;

    // The design is now made from `source` and drawn `width` pixels wide
    // (CWidthPreset::kFitToWindow: as wide as the dock).
    void Follow(const CPageSource& source, int width);

    // Where the dock goes for a view drawn `width` pixels wide: beside a
    // narrow one, below a wide one.
    static Qt::DockWidgetArea AreaFor(int width);

    const CPageRefresher& Refresher() const { return m_refresher; }
    // Called after each reload, once the scroll position is restored.
    std::function<void()> onReloaded;
    // Called when any load of the page ends, with whether it loaded.
    std::function<void(bool ok)> onPageLoaded;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void Place();
    void StartEngineOnceDrawn();
    void StartEngine();
    CPageRefresher::CPublished PublishPage();
    QUrl AddressOf(const QString& page) const;
    void LoadPage();
    void PageLoaded(bool ok);
    void Schedule();
    void ApplyWidth();
    void ShowNote(const QString& note);
    qint64 Now() const { return m_clock.elapsed(); }

    QMainWindow& m_window;
    Publisher m_publish;
    CPageRefresher m_refresher;
    QElapsedTimer m_clock;
    QTimer m_timer;
    int m_nWidth = -1;
    std::unique_ptr<QTemporaryDir> m_folder;
    QUrl m_page;       // the published page's address in the engine
    QPointF m_scroll;  // the page's before the reload
    bool m_bLoaded = false;
    bool m_bShown = false;
    bool m_bStarting = false;  // the engine is to be loaded once the window is drawn

    CPageArea* m_pArea = nullptr;
    QLabel* m_pNote = nullptr;
    std::unique_ptr<IPageView> m_pView;
};
