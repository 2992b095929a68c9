#pragma once
// The page the dock shows, and only that page: no navigation leaves it by
// any means (a link, a form, a script, a window of its own), no window or
// dialog opens from it and every permission it asks for is denied. A link
// the designer follows is handed to `refused`, to be named instead.

#include <QUrl>
#include <QWebEnginePage>
#include <functional>

class CPublishedPage : public QWebEnginePage {
public:
    CPublishedPage(QWebEngineProfile* profile, QObject* parent, std::function<void(QUrl)> refused);

    // Loads the published page at `url` (anew, when it is already shown).
    void Show(const QUrl& url);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool mainFrame) override;
    QWebEnginePage* createWindow(WebWindowType type) override;
    void javaScriptAlert(const QUrl& origin, const QString& message) override;
    bool javaScriptConfirm(const QUrl& origin, const QString& message) override;
    bool javaScriptPrompt(const QUrl& origin, const QString& message, const QString& value,
                          QString* result) override;

private:
    std::function<void(QUrl)> m_refused;
    QUrl m_shown;
};
