#include "host/designer/pagedock/PageSchemeHandler.h"

#include <QBuffer>
#include <QMimeDatabase>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

const QByteArray CPageSchemeHandler::kScheme = QByteArrayLiteral("pagewright-page");
const QString CPageSchemeHandler::kHost = QStringLiteral("published");

void CPageSchemeHandler::Register() {
    static bool registered = false;
    if (registered) {
        return;
    }
    registered = true;
    QWebEngineUrlScheme scheme(kScheme);
    // A host gives the page an origin of its own, so its scripts, styles
    // and fonts load as same-origin. No flag: the scheme is neither local
    // (file-like) nor secure, so it gains no powers over a web page's.
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    scheme.setDefaultPort(QWebEngineUrlScheme::PortUnspecified);
    scheme.setFlags({});
    QWebEngineUrlScheme::registerScheme(scheme);
}

QUrl CPageSchemeHandler::Address(const QString& place) {
    QUrl url;
    url.setScheme(QString::fromLatin1(kScheme));
    url.setHost(kHost);
    url.setPath(u'/' + place, QUrl::DecodedMode);
    return url;
}

bool CPageSchemeHandler::Serves(const QUrl& url) {
    return url.scheme() == QLatin1String(kScheme) && url.host() == kHost && url.port() == -1 &&
           url.userInfo().isEmpty();
}

CPageSchemeHandler::CPageSchemeHandler(QString folder, QObject* parent)
    : QWebEngineUrlSchemeHandler(parent), m_folder(std::move(folder)) {}

void CPageSchemeHandler::requestStarted(QWebEngineUrlRequestJob* job) {
    const QUrl url = job->requestUrl();
    if (!Serves(url) || job->requestMethod() != "GET") {
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }
    const QString place = url.path(QUrl::FullyDecoded);
    const std::optional<QByteArray> bytes = m_folder.Read(place);
    if (!bytes) {
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    static const QMimeDatabase types;
    const QByteArray type =
        types.mimeTypeForFile(place, QMimeDatabase::MatchExtension).name().toLatin1();
    auto* body = new QBuffer;
    body->setData(*bytes);
    body->open(QIODevice::ReadOnly);
    // The engine reads the body while the job lives.
    connect(job, &QObject::destroyed, body, &QObject::deleteLater);
    job->reply(type, body);
}
