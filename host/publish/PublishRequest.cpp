#include "host/publish/PublishRequest.h"

#include <QFileInfo>

#include "host/StoredBlock.h"
#include "platform/Archive.h"

CPublishRequest BuildPublishRequest(const CPublishInputs& inputs, const QByteArray& block) {
    CPublishRequest request;
    request.output = inputs.output;
    request.id = inputs.id;
    request.folders = inputs.folders;
    if (inputs.breakpoints) {
        request.breakpoints = *inputs.breakpoints;
    } else {
        try {
            // Taken as lint takes them: without them the project's narrow
            // widths would lose their sizes.
            request.breakpoints = StoredBreakpointWidths(ReadStoredBlock(block));
        } catch (const CArchiveException&) {
            // A block that cannot be read back has no sizes to publish.
        }
    }
    request.hasSite = inputs.siteText.has_value();
    request.siteText = inputs.siteText.value_or(QString());
    request.pagesFolder = request.hasSite ? inputs.pagesFolder : QString();
    request.inlineCss = inputs.inlineCss;
    request.designWidth = inputs.designWidth;
    request.nodeModules = inputs.nodeModules;
    request.title = inputs.project.isEmpty() ? QStringLiteral("Arbelon")
                                             : QFileInfo(inputs.project).completeBaseName();
    return request;
}
