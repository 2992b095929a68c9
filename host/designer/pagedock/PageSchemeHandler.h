#pragma once
// Serves the page dock's published folder to its browser engine under an
// address scheme of the program's own, so the page is never a local file
// (which the engine would let read other local files) and every request
// that is not for the folder can be told apart and refused (see
// CPageRequestInterceptor).

#include <QUrl>
#include <QWebEngineUrlSchemeHandler>

#include "host/designer/pagedock/PublishedFolder.h"

class CPageSchemeHandler : public QWebEngineUrlSchemeHandler {
public:
    // The scheme and the one host its addresses name.
    static const QByteArray kScheme;
    static const QString kHost;

    // Tells the engine about the scheme. The engine takes schemes only
    // before it starts: called first thing in main(), and again (doing
    // nothing then) before the dock makes its profile.
    static void Register();

    // The address of the file at `place` under the folder ("index.html").
    static QUrl Address(const QString& place);
    // Whether `url` names a file this handler serves.
    static bool Serves(const QUrl& url);

    CPageSchemeHandler(QString folder, QObject* parent);

    void requestStarted(QWebEngineUrlRequestJob* job) override;

private:
    CPublishedFolder m_folder;
};
