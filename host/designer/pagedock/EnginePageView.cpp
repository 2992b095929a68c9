// The page dock's view in Qt WebEngine: the library the dock loads when it
// is first shown (see PageView.h). Nothing else in the program links the
// engine.

#include <QCoreApplication>
#include <QPointer>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include "host/designer/pagedock/PageRequestInterceptor.h"
#include "host/designer/pagedock/PageSchemeHandler.h"
#include "host/designer/pagedock/PageView.h"
#include "host/designer/pagedock/PublishedPage.h"

namespace QtWebEngineCore {
// The engine's own set-up of the GL context it shares with the widgets. It
// runs before the application is made when the engine is linked into the
// program; loaded later, as here, the engine needs it run before it starts.
// Exported by Qt WebEngine, declared in its private headers.
Q_DECL_IMPORT void initialize();
}  // namespace QtWebEngineCore

namespace {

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

// Makes a profile with the engine's switches set to `flags` while it starts
// the engine; they are the program's own again after, so a browser started
// from here (Preview in Browser) does not inherit the dock's dead proxy.
QWebEngineProfile* StartProfile(const QByteArray& flags) {
    const QByteArray userFlags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    const bool userSetFlags = qEnvironmentVariableIsSet("QTWEBENGINE_CHROMIUM_FLAGS");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
    // A second call does nothing.
    QtWebEngineCore::initialize();
    // The engine takes the schemes it serves only before it starts, which
    // its first profile does.
    CPageSchemeHandler::Register();
    // Off the record: the page leaves nothing on disk and no cache can
    // serve an earlier publish.
    auto* profile = new QWebEngineProfile;
    if (userSetFlags) {
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", userFlags);
    } else {
        qunsetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    }
    return profile;
}

class CEnginePageView : public IPageView {
public:
    CEnginePageView(const QString& folder, const QByteArray& flags, CHooks hooks)
        : m_pProfile(StartProfile(flags)) {
        m_pProfile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
        m_pProfile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
        m_pProfile->setSpellCheckEnabled(false);
        m_pProfile->installUrlSchemeHandler(CPageSchemeHandler::kScheme,
                                            new CPageSchemeHandler(folder, m_pProfile));
        m_pProfile->setUrlRequestInterceptor(new CPageRequestInterceptor(m_pProfile));
        QObject::connect(m_pProfile, &QWebEngineProfile::downloadRequested, m_pProfile,
                         [](QWebEngineDownloadRequest* download) { download->cancel(); });
        Seal(*m_pProfile->settings());
        m_pView = new QWebEngineView;
        m_pView->setObjectName(QStringLiteral("pageView"));
        m_pView->setAccessibleName(QStringLiteral("Published page"));
        m_pPage = new CPublishedPage(m_pProfile, m_pView,
                                     [refused = hooks.refused](const QUrl& url) { refused(url); });
        m_pView->setPage(m_pPage);
        QObject::connect(m_pView, &QWebEngineView::loadFinished, m_pView,
                         [loaded = hooks.loaded](bool ok) { loaded(ok); });
    }

    ~CEnginePageView() override {
        // The page goes before the profile it was made with.
        delete m_pView.data();
        delete m_pProfile;
    }

    QWidget* Widget() override { return m_pView; }

    void Show(const QUrl& url) override { m_pPage->Show(url); }

    void ReadScroll(std::function<void(QPointF)> done) override {
        const QPointer<CPublishedPage> page = m_pPage;
        m_pPage->runJavaScript(
            QStringLiteral("[window.scrollX, window.scrollY]"),
            [page, done = std::move(done)](const QVariant& at) {
                if (page.isNull()) {
                    return;
                }
                const QVariantList xy = at.toList();
                done(xy.size() == 2 ? QPointF(xy[0].toDouble(), xy[1].toDouble()) : QPointF());
            });
    }

    void ScrollTo(QPointF at) override {
        m_pPage->runJavaScript(QStringLiteral("window.scrollTo(%1, %2)").arg(at.x()).arg(at.y()));
    }

    QUrl Address(const QString& place) const override { return CPageSchemeHandler::Address(place); }

private:
    QWebEngineProfile* m_pProfile;
    QPointer<QWebEngineView> m_pView;
    CPublishedPage* m_pPage = nullptr;  // the view's
};

}  // namespace

extern "C" Q_DECL_EXPORT IPageView* pagewright_make_page_view(const QString& folder,
                                                              const QByteArray& chromiumFlags,
                                                              IPageView::CHooks hooks) {
    return new CEnginePageView(folder, chromiumFlags, std::move(hooks));
}
