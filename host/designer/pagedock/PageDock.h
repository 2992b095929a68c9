#pragma once
// The published page in a real browser engine, beside the design view: it
// follows every change of the design (see CPageRefresher) and shows the page
// at the width the design view is drawn at. The engine starts when the dock
// is first shown, so windows that never show it never start one.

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
class QLabel;
class QMainWindow;
class QTemporaryDir;
class QWebEngineProfile;
class QWebEngineView;
class CPublishedPage;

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

    // Null until the dock is first shown.
    QWebEngineView* WebView() const { return m_pWebView; }
    const CPageRefresher& Refresher() const { return m_refresher; }
    // Called after each reload, once the scroll position is restored.
    std::function<void()> onReloaded;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void Place();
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

    CPageArea* m_pArea = nullptr;
    QLabel* m_pNote = nullptr;
    QWebEngineProfile* m_pProfile = nullptr;
    QWebEngineView* m_pWebView = nullptr;
    CPublishedPage* m_pPage = nullptr;  // the view's
};
