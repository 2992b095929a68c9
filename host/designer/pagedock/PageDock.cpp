#include "host/designer/pagedock/PageDock.h"

#include <QDir>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <algorithm>

#include "host/HostError.h"
#include "host/designer/pagedock/EngineSandbox.h"
#include "host/designer/pagedock/PageRequestInterceptor.h"
#include "host/designer/pagedock/PageSchemeHandler.h"
#include "host/designer/pagedock/PublishedPage.h"
#include "host/designer/view/PageArea.h"
#include "host/designer/view/WidthPreset.h"

namespace {

// The phone's width fits beside the design view in a window of a usual
// size; the tablet's and wider ones only below it.
constexpr int kWidestBeside = 600;
constexpr int kSpareBeside = 40;  // the dock's frame and a scroll bar
constexpr int kHeightBelow = 300;
constexpr int kHeightOfOthers = 110;

const QString kIndex = QStringLiteral("index.html");

// The page is the designer's to look at, not a browser with the designer's
// rights: it reads no file and reaches no host (the scheme handler serves
// its folder; the interceptor refuses the rest), runs no plug-in, opens no
// window, touches no clipboard and hands no address to another program.
void Seal(QWebEngineSettings& settings) {
    using S = QWebEngineSettings;
    for (const S::WebAttribute off :
         {S::LocalContentCanAccessFileUrls, S::LocalContentCanAccessRemoteUrls, S::PluginsEnabled,
          S::PdfViewerEnabled, S::JavascriptCanOpenWindows, S::JavascriptCanAccessClipboard,
          S::JavascriptCanPaste, S::AllowWindowActivationFromJavaScript,
          S::AllowRunningInsecureContent, S::AllowGeolocationOnInsecureOrigins,
          S::HyperlinkAuditingEnabled, S::DnsPrefetchEnabled, S::ScreenCaptureEnabled,
          S::FullScreenSupportEnabled, S::NavigateOnDropEnabled}) {
        settings.setAttribute(off, false);
    }
    settings.setAttribute(S::WebRTCPublicInterfacesOnly, true);
    settings.setUnknownUrlSchemePolicy(S::DisallowUnknownUrlSchemes);
}

}  // namespace

CPageDock::CPageDock(QMainWindow& window, Publisher publish)
    : QDockWidget(QStringLiteral("Page"), &window),
      m_window(window),
      m_publish(std::move(publish)),
      m_refresher({.publish = [this] { return PublishPage(); },
                   .load = [this] { LoadPage(); },
                   .report = [this](const QString& note) { ShowNote(note); }}) {
    setObjectName(QStringLiteral("pageDock"));
    setAccessibleName(QStringLiteral("Page"));
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                QDockWidget::DockWidgetFloatable);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_pNote = new QLabel;
    m_pNote->setObjectName(QStringLiteral("pageNote"));
    m_pNote->setWordWrap(true);
    m_pNote->setTextFormat(Qt::PlainText);
    m_pNote->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_pNote->setMargin(4);
    m_pNote->hide();
    column->addWidget(m_pNote);
    m_pArea = new CPageArea(QStringLiteral("pageArea"), QStringLiteral("pageBackground"));
    m_pArea->setAccessibleName(QStringLiteral("Published page area"));
    // Only a width wider than the dock scrolls here; the page scrolls itself.
    m_pArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    column->addWidget(m_pArea, 1);
    setWidget(content);

    m_clock.start();
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_refresher.Run(Now());
        Schedule();
    });
    m_window.addDockWidget(Qt::BottomDockWidgetArea, this);
    hide();
}

CPageDock::~CPageDock() {
    // The page goes before the profile it was made with.
    delete m_pWebView;
}

Qt::DockWidgetArea CPageDock::AreaFor(int width) {
    return width != CWidthPreset::kFitToWindow && width <= kWidestBeside ? Qt::RightDockWidgetArea
                                                                         : Qt::BottomDockWidgetArea;
}

void CPageDock::Follow(const CPageSource& source, int width) {
    if (width != m_nWidth) {
        const bool moves = m_nWidth < 0 || AreaFor(width) != AreaFor(m_nWidth);
        m_nWidth = width;
        if (moves) {
            Place();
        }
        // The page lays itself out again at the new width, as a browser
        // window resized would: nothing to publish.
        ApplyWidth();
    }
    m_refresher.Follow(source, Now());
    Schedule();
}

void CPageDock::Place() {
    if (isFloating()) {
        return;
    }
    const Qt::DockWidgetArea area = AreaFor(m_nWidth);
    const bool beside = area == Qt::RightDockWidgetArea;
    // Beside the view, the page takes the window's whole height.
    m_window.setCorner(Qt::BottomRightCorner,
                       beside ? Qt::RightDockWidgetArea : Qt::BottomDockWidgetArea);
    m_window.addDockWidget(area, this, beside ? Qt::Horizontal : Qt::Vertical);
    // A hidden dock keeps no size: it is given one when shown. Below the
    // view, the page takes the height and the docks beside it keep a few
    // lines.
    if (!isVisible()) {
        return;
    }
    if (beside) {
        m_window.resizeDocks({this}, {m_nWidth + kSpareBeside}, Qt::Horizontal);
        return;
    }
    QList<QDockWidget*> docks{this};
    QList<int> heights{kHeightBelow};
    for (QDockWidget* other : m_window.findChildren<QDockWidget*>(Qt::FindDirectChildrenOnly)) {
        if (other != this && other->isVisible() && !other->isFloating() &&
            m_window.dockWidgetArea(other) == area) {
            docks.append(other);
            heights.append(kHeightOfOthers);
        }
    }
    m_window.resizeDocks(docks, heights, Qt::Vertical);
}

void CPageDock::showEvent(QShowEvent* event) {
    QDockWidget::showEvent(event);
    if (m_pWebView == nullptr) {
        if (const QString refusal = CEngineSandbox::Current().Refusal(); !refusal.isEmpty()) {
            ShowNote(refusal);
            return;
        }
        StartEngine();
        Place();
    }
    m_bShown = true;
    Schedule();
}

void CPageDock::hideEvent(QHideEvent* event) {
    QDockWidget::hideEvent(event);
    // A hidden page is not kept up to date; showing it again catches up.
    m_bShown = false;
    m_timer.stop();
}

void CPageDock::StartEngine() {
    m_folder = std::make_unique<QTemporaryDir>();
    m_page = CPageSchemeHandler::Address(kIndex);
    // The engine reads its switches and schemes as it starts, which the
    // first profile does. The switches are the program's own again then:
    // a browser started from here (Preview in Browser) must not inherit
    // the dock's dead proxy.
    const QByteArray userFlags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    const bool userSetFlags = qEnvironmentVariableIsSet("QTWEBENGINE_CHROMIUM_FLAGS");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", CEngineSandbox::Current().DockChromiumFlags());
    CPageSchemeHandler::Register();
    // Off the record: the page leaves nothing on disk and no cache can
    // serve an earlier publish.
    m_pProfile = new QWebEngineProfile(this);
    if (userSetFlags) {
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", userFlags);
    } else {
        qunsetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    }
    m_pProfile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    m_pProfile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    m_pProfile->setSpellCheckEnabled(false);
    m_pProfile->installUrlSchemeHandler(CPageSchemeHandler::kScheme,
                                        new CPageSchemeHandler(m_folder->path(), m_pProfile));
    m_pProfile->setUrlRequestInterceptor(new CPageRequestInterceptor(m_pProfile));
    connect(m_pProfile, &QWebEngineProfile::downloadRequested, this,
            [](QWebEngineDownloadRequest* download) { download->cancel(); });
    Seal(*m_pProfile->settings());
    m_pWebView = new QWebEngineView;
    m_pWebView->setObjectName(QStringLiteral("pageView"));
    m_pWebView->setAccessibleName(QStringLiteral("Published page"));
    m_pPage = new CPublishedPage(m_pProfile, m_pWebView, [this](const QUrl& url) {
        ShowNote(QStringLiteral("Links are not followed here (Preview in Browser follows them): ") +
                 url.toDisplayString());
    });
    m_pWebView->setPage(m_pPage);
    m_pWebView->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    connect(m_pWebView, &QWebEngineView::loadFinished, this, [this](bool ok) { PageLoaded(ok); });
    m_pArea->SetContent(m_pWebView);
    ApplyWidth();
}

void CPageDock::ApplyWidth() {
    if (m_pWebView == nullptr) {
        return;
    }
    m_pArea->SetContentWidth(m_nWidth);
}

CPageRefresher::CPublished CPageDock::PublishPage() {
    CPageRefresher::CPublished published;
    if (!m_folder->isValid()) {
        published.note = QStringLiteral("pagewright: cannot create a temporary folder: ") +
                         m_folder->errorString();
        return published;
    }
    QStringList lines;
    try {
        const CPublishResult result = m_publish(m_folder->path());
        published.written = true;
        m_page = AddressOf(result.current.isEmpty() ? result.index : result.current);
        for (const QString& failure : result.failures) {
            lines.append(FileFailureLine(failure));
        }
        const QString warnings = QString::fromUtf8(result.warnings).trimmed();
        if (!warnings.isEmpty()) {
            lines.append(warnings);
        }
    } catch (const std::exception&) {
        lines.append(CurrentFailureLine());
    }
    if (!published.written) {
        lines.prepend(QStringLiteral("The page was not updated:"));
    }
    published.note = lines.join(u'\n');
    return published;
}

QUrl CPageDock::AddressOf(const QString& page) const {
    const QString place = QDir(m_folder->path()).relativeFilePath(page);
    if (page.isEmpty() || QDir::isAbsolutePath(place) || place.startsWith(QLatin1String("../"))) {
        return CPageSchemeHandler::Address(kIndex);
    }
    return CPageSchemeHandler::Address(place);
}

void CPageDock::LoadPage() {
    if (!m_bLoaded) {
        m_pPage->Show(m_page);
        return;
    }
    // Where the designer had scrolled to, asked before the page goes.
    const QPointer<CPublishedPage> page = m_pPage;
    m_pPage->runJavaScript(
        QStringLiteral("[window.scrollX, window.scrollY]"), [this, page](const QVariant& at) {
            if (page.isNull()) {
                return;
            }
            const QVariantList xy = at.toList();
            m_scroll = xy.size() == 2 ? QPointF(xy[0].toDouble(), xy[1].toDouble()) : QPointF();
            page->Show(m_page);
        });
}

void CPageDock::PageLoaded(bool ok) {
    if (!m_refresher.Loading()) {
        // The designer followed a link in the page: not ours to restore.
        return;
    }
    m_bLoaded = true;
    if (ok && !m_scroll.isNull()) {
        m_pPage->runJavaScript(
            QStringLiteral("window.scrollTo(%1, %2)").arg(m_scroll.x()).arg(m_scroll.y()));
    }
    if (!ok) {
        ShowNote(QStringLiteral("The published page could not be loaded."));
    }
    m_refresher.LoadFinished(Now());
    if (onReloaded) {
        onReloaded();
    }
    Schedule();
}

void CPageDock::Schedule() {
    const std::optional<qint64> due = m_refresher.Due();
    if (!m_bShown || m_pWebView == nullptr || !due) {
        m_timer.stop();
        return;
    }
    m_timer.start(int(std::clamp<qint64>(*due - Now(), 0, CPageRefresher::kSettleMs)));
}

void CPageDock::ShowNote(const QString& note) {
    m_pNote->setText(note);
    m_pNote->setAccessibleName(note);
    m_pNote->setVisible(!note.isEmpty());
}
