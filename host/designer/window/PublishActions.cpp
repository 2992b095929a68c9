/*
 * Publishes the document as one page, as a whole site or as a preview. Publish and PublishSite ask
 * for folders and remember them, then hand over to PublishTo and PublishSiteTo, which can also be
 * called directly. PageInputs or SiteInputs describe what to write, and PublishReported runs the
 * document's Publish inside Attempt, asks about files in the way and reports the result.
 * PreviewInBrowser takes the same path into a temporary folder, while PublishPreview calls the
 * document directly and reports nothing.
 */
#include "host/designer/window/PublishActions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMainWindow>
#include <QProgressDialog>
#include <QSettings>
#include <QTemporaryDir>
#include <optional>

#include "host/designer/document/DesignDocument.h"
#include "host/designer/window/MessageBoxes.h"
#include "host/designer/window/PublishMessages.h"
#include "host/designer/window/PublishSiteDialog.h"
#include "host/designer/window/WindowErrors.h"
#include "host/loader/InstallPaths.h"
#include "platform/ModalRunner.h"

namespace {

const QString kPublishFolderKey = QStringLiteral("Designer/PublishFolder");
const QString kSiteOutputKey = QStringLiteral("Designer/PublishSiteFolder");
// Written by PublishSite and read by PreviewPages, so previews use the pages folder of the last
// site publish.
const QString kSitePagesKey = QStringLiteral("Designer/PublishSitePages");

QString AskFolder(QWidget* parent, const QString& title, const QString& start) {
    QFileDialog dialog(parent, title, start);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    return AskPath(dialog);
}

// Publishes, asking before files in the way are replaced, and says what
// came of it; the result when nothing failed.
std::optional<CPublishResult> PublishReported(QMainWindow& window, CDesignDocument& document,
                                              const CPublishInputs& inputs,
                                              const CPublishReport& report,
                                              QProgressDialog* progress = nullptr) {
    // Declared outside the lambda so that it outlives Attempt; when Attempt fails it is not read.
    CPublishResult result;
    const QString folder = inputs.output;
    const bool done = Attempt(window, [&] {
        // Uses progress without a null check, so it is handed to Publish only when there is a
        // dialog.
        const auto told = [progress](int pagesDone, int total) {
            progress->setMaximum(total);
            progress->setValue(pagesDone);
            // Publishing blocks the event loop, so the dialog is painted from here. User input is
            // held back, or a click could start another command or change the document halfway
            // through.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        };
        result =
            document.Publish(inputs, progress != nullptr ? told : std::function<void(int, int)>(),
                             [&window, folder](const QStringList& files) {
                                 return AskToReplace(files, folder, &window);
                             });
    });
    if (progress != nullptr) {
        // Takes the progress window away before ReportPublished puts up its message.
        progress->reset();
    }
    // ReportPublished is false for conflicts and also when some files failed, so an empty result
    // does not mean that nothing was written.
    if (!done || !ReportPublished(window, result, report)) {
        return std::nullopt;
    }
    return result;
}

}  // namespace

namespace PublishActions {

CPublishInputs PageInputs(const CDesignDocument& document, const QString& output) {
    CPublishInputs inputs;
    inputs.output = output;
    inputs.nodeModules = DefaultNodeModules();
    // The sample site is the dialogs' alone: without a site of the
    // designer's, Publish writes the one page the command writes without one.
    if (document.HasOwnSite()) {
        inputs.siteText = document.SiteText();
    }
    return inputs;
}

CPublishInputs SiteInputs(const CDesignDocument& document, const QString& output,
                          const QString& pages) {
    CPublishInputs inputs = PageInputs(document, output);
    // PageInputs sets the site text only for a site of the designer's own; here it is set in
    // either case, so a site publish has the sample site to work with.
    inputs.siteText = document.SiteText();
    inputs.pagesFolder = pages;
    return inputs;
}

QString PreviewPages() {
    const QString pages = QSettings().value(kSitePagesKey).toString();
    // A remembered folder that has since been removed counts as none, so the preview goes on
    // without it.
    return !pages.isEmpty() && QFileInfo(pages).isDir() ? pages : QString();
}

CPublishResult PublishPreview(CDesignDocument& document, const QString& folder) {
    // There is no Attempt around this call, so an exception from Publish reaches the caller, who
    // has to handle it.
    return document.Publish(SiteInputs(document, folder, PreviewPages()));
}

bool Publish(QMainWindow& window, CDesignDocument& document) {
    QSettings settings;
    const QString folder =
        AskFolder(&window, QStringLiteral("Publish to Folder"),
                  settings.value(kPublishFolderKey, QDir::currentPath()).toString());
    if (folder.isEmpty()) {
        return false;
    }
    // Remembered before publishing, so the next dialog starts here even if this publish fails.
    settings.setValue(kPublishFolderKey, folder);
    return PublishTo(window, document, folder);
}

bool PublishTo(QMainWindow& window, CDesignDocument& document, const QString& folder) {
    // Only the folder of the report is given; PublishSiteTo also sets the site flag, which selects
    // the other kind of report.
    return PublishReported(window, document, PageInputs(document, folder), {folder}).has_value();
}

bool PublishSite(QMainWindow& window, CDesignDocument& document) {
    QSettings settings;
    CPublishSiteDialog dialog(
        settings.value(kSiteOutputKey).toString(), settings.value(kSitePagesKey).toString(),
        [&window](const QString& title, const QString& start) {
            return AskFolder(&window, title, start.isEmpty() ? QDir::currentPath() : start);
        },
        &window);
    // Accepting the dialog with no output folder is treated like cancelling it.
    if (ModalRunner::Run(dialog) != QDialog::Accepted || dialog.Output().isEmpty()) {
        return false;
    }
    // A mistyped pages folder would publish pages of our own everywhere.
    if (!dialog.Pages().isEmpty() && !QFileInfo(dialog.Pages()).isDir()) {
        ShowError(window, QStringLiteral("pagewright: %1: the pages folder does not exist")
                              .arg(QDir::toNativeSeparators(dialog.Pages())));
        return false;
    }
    // Stored only after the checks, so a mistyped pages folder is not remembered. An empty one is
    // stored as well, and previews then stop using the earlier folder.
    settings.setValue(kSiteOutputKey, dialog.Output());
    settings.setValue(kSitePagesKey, dialog.Pages());
    return PublishSiteTo(window, document, dialog.Output(), dialog.Pages());
}

bool PublishSiteTo(QMainWindow& window, CDesignDocument& document, const QString& output,
                   const QString& pages) {
    // Not modal, so that nothing waits on it; it shows only when the site
    // takes a while.
    QProgressDialog progress(QStringLiteral("Publishing the site..."), QString(), 0, 1, &window);
    // The range of 0 to 1 only holds until the first progress call: for a site of 12 pages that
    // call sets the maximum to 12.
    progress.setWindowTitle(QStringLiteral("Publish Site"));
    progress.setAccessibleName(QStringLiteral("Publishing the site"));
    progress.setWindowModality(Qt::NonModal);
    progress.setMinimumDuration(500);
    // The window's site, the sample one included: the site is what this
    // command publishes.
    const std::optional<CPublishResult> result =
        PublishReported(window, document, SiteInputs(document, output, pages),
                        {output, true, !pages.isEmpty()}, &progress);
    return result.has_value();
}

bool PreviewInBrowser(QMainWindow& window, CDesignDocument& document,
                      std::unique_ptr<QTemporaryDir>& folder) {
    if (!folder) {
        // The caller's pointer keeps the folder between calls, so later previews write into the
        // same place, and the folder is deleted along with the pointer's object.
        folder = std::make_unique<QTemporaryDir>();
        if (!folder->isValid()) {
            ShowError(window, QStringLiteral("pagewright: cannot create a temporary folder: ") +
                                  folder->errorString());
            // An invalid folder must not stay in the pointer, or the next preview would skip this
            // block and publish into it; once cleared, the next call tries again.
            folder.reset();
            return false;
        }
    }
    // The whole site, so that the bar's links lead to its other pages.
    const std::optional<CPublishResult> result = PublishReported(
        window, document, SiteInputs(document, folder->path(), PreviewPages()), {folder->path()});
    if (!result) {
        return false;
    }
    // Falls back to the index when the result names no current page.
    const QString index = result->current.isEmpty() ? result->index : result->current;
    return OpenOnDesktop(window, index, QStringLiteral("no browser could open it"));
}

}  // namespace PublishActions
