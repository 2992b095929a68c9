#pragma once
// File > Publish..., Publish Site... and View > Preview in Browser, outside
// the window that offers them: each takes the window it reports to and the
// document it publishes, as `pagewright publish` would for the same inputs.
// Failures go to the window as one line and a message (WindowErrors), what
// was published through ReportPublished.

#include <QString>
#include <memory>

#include "host/publish/PublishRequest.h"
#include "host/publish/SitePublisher.h"

class CDesignDocument;
class QMainWindow;
class QTemporaryDir;

namespace PublishActions {

// The inputs the publish command is given for the document's project, into
// `output`: with the designer's own site, the one page without one.
CPublishInputs PageInputs(const CDesignDocument& document, const QString& output);
// Those of `--site FILE --pages SRC` for the document's site, the sample one included.
CPublishInputs SiteInputs(const CDesignDocument& document, const QString& output,
                          const QString& pages);
// The pages folder Publish Site last used, when it is still there.
QString PreviewPages();
// The whole site as Publish Site would write it into `folder`, with
// PreviewPages(): what the page dock shows.
CPublishResult PublishPreview(CDesignDocument& document, const QString& folder);

// Asks for a folder (remembered), then PublishTo.
bool Publish(QMainWindow& window, CDesignDocument& document);
bool PublishTo(QMainWindow& window, CDesignDocument& document, const QString& folder);
// Asks for the output and pages folders (remembered), then PublishSiteTo.
bool PublishSite(QMainWindow& window, CDesignDocument& document);
bool PublishSiteTo(QMainWindow& window, CDesignDocument& document, const QString& output,
                   const QString& pages);
// The site into `folder` (made on first use, kept for the window's life),
// then its current page in the desktop's browser.
bool PreviewInBrowser(QMainWindow& window, CDesignDocument& document,
                      std::unique_ptr<QTemporaryDir>& folder);

}  // namespace PublishActions
