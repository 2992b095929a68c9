/*
 * Blocks every request but a GET for an address the scheme handler serves.
 */
#include "host/designer/pagedock/PageRequestInterceptor.h"

#include "host/designer/pagedock/PageSchemeHandler.h"

void CPageRequestInterceptor::interceptRequest(QWebEngineUrlRequestInfo& info) {
    info.block(!CPageSchemeHandler::Serves(info.requestUrl()) || info.requestMethod() != "GET");
}
