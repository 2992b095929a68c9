#pragma once
// Every request the dock's page makes, of any kind (a page, a script, an
// image, a form, a fetch, a WebSocket), is refused unless it is for a file
// of the published folder, served by CPageSchemeHandler: the page reaches
// nothing on the machine or the network.

#include <QWebEngineUrlRequestInterceptor>

class CPageRequestInterceptor : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    void interceptRequest(QWebEngineUrlRequestInfo& info) override;
};
