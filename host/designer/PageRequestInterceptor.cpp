/*
 * Blocks each request that is not a GET for a URL the page scheme handler serves.
 */
#include "host/designer/PageRequestInterceptor.h"

#include "host/designer/PageSchemeHandler.h"

void CPageRequestInterceptor::interceptRequest(QWebEngineUrlRequestInfo& info) {
    info.block(!CPageSchemeHandler::Serves(info.requestUrl()) || info.requestMethod() != "GET");
}
