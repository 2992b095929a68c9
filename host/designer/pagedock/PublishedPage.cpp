#include "host/designer/pagedock/PublishedPage.h"

#include <QWebEngineFileSystemAccessRequest>
#include <QWebEngineFullScreenRequest>
#include <QWebEngineRegisterProtocolHandlerRequest>

#include "host/designer/pagedock/PageSchemeHandler.h"

CPublishedPage::CPublishedPage(QWebEngineProfile* profile, QObject* parent,
                               std::function<void(QUrl)> refused)
    : QWebEnginePage(profile, parent), m_refused(std::move(refused)) {
    // The camera, the microphone, the screen, the position, notifications,
    // the mouse lock: a page shown to its designer needs none of them.
    connect(this, &QWebEnginePage::featurePermissionRequested, this,
            [this](const QUrl& origin, Feature feature) {
                setFeaturePermission(origin, feature, PermissionDeniedByUser);
            });
    connect(this, &QWebEnginePage::fileSystemAccessRequested, this,
            [](QWebEngineFileSystemAccessRequest request) { request.reject(); });
    connect(this, &QWebEnginePage::registerProtocolHandlerRequested, this,
            [](QWebEngineRegisterProtocolHandlerRequest request) { request.reject(); });
    connect(this, &QWebEnginePage::fullScreenRequested, this,
            [](QWebEngineFullScreenRequest request) { request.reject(); });
}

void CPublishedPage::Show(const QUrl& url) {
    m_shown = url;
    load(url);
}

bool CPublishedPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool mainFrame) {
    if (!mainFrame) {
        // A frame of the page may show another published file, nothing else.
        return CPageSchemeHandler::Serves(url);
    }
    // Only the program's own load is typed; a script, a form or the
    // history cannot make one.
    if (type == NavigationTypeTyped && url == m_shown) {
        return true;
    }
    if (type == NavigationTypeLinkClicked) {
        m_refused(url);
    }
    return false;
}

QWebEnginePage* CPublishedPage::createWindow(WebWindowType) {
    return nullptr;
}

void CPublishedPage::javaScriptAlert(const QUrl&, const QString&) {}

bool CPublishedPage::javaScriptConfirm(const QUrl&, const QString&) {
    return false;
}

bool CPublishedPage::javaScriptPrompt(const QUrl&, const QString&, const QString&, QString*) {
    return false;
}
