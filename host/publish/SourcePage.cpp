/*
 * Turns one page url into the bytes to publish for it: the url is checked, the file read below the
 * pages folder, and the embedder's answer mapped to an outcome. Bytes are filled in only for
 * Embedded and NoMarker; the other outcomes carry just a warning that starts with the path.
 */
#include "host/publish/SourcePage.h"

#include <QDir>

#include "host/publish/SafeSourceFolder.h"
#include "output/SafePublishFolder.h"

namespace {

CSourcePage Unreadable(const QString& path, const QString& reason) {
    return {CSourcePage::EOutcome::Unreadable, {}, path + QStringLiteral(": ") + reason};
}

}  // namespace

CSourcePage EmbedSourcePage(const CPageEmbedder& embedder, const QString& sourceFolder,
                            const QString& url) {
    const std::optional<QStringList> components = SplitBelowFolder(url);
    // An empty list is refused as well: it names no page below the folder.
    if (!components || components->isEmpty()) {
        return Unreadable(QDir(sourceFolder).filePath(url),
                          QStringLiteral("refused: the address leaves the pages folder"));
    }
    // Joined from the checked components, so the file read and the path in the warnings agree.
    const QString place = components->join(u'/');
    const QString path = QDir(sourceFolder).filePath(place);
    CSafeSourceFolder folder(sourceFolder);
    QByteArray bytes;
    switch (folder.ReadFile(place, bytes)) {
        case CSafeSourceFolder::ERead::kMissing:
            return {CSourcePage::EOutcome::Missing,
                    {},
                    path + QStringLiteral(": no such page; published as a page of its own")};
        case CSafeSourceFolder::ERead::kRefused:
            return Unreadable(path, folder.ErrorString());
        case CSafeSourceFolder::ERead::kRead:
            break;
    }
    CEmbedding embedded = embedder.Embed(bytes);
    switch (embedded.outcome) {
        case CEmbedding::EOutcome::Embedded:
            // An empty message must give an empty warning, not a bare path and colon.
            return {CSourcePage::EOutcome::Embedded, std::move(embedded.page),
                    embedded.message.isEmpty() ? QString()
                                               : path + QStringLiteral(": ") + embedded.message};
        case CEmbedding::EOutcome::Refused:
            return Unreadable(path, embedded.message);
        case CEmbedding::EOutcome::NoMarker:
            break;
    }
    // The page goes out as read, not as the embedder returned it.
    return {CSourcePage::EOutcome::NoMarker, std::move(bytes),
            path + QStringLiteral(": no <!-- arbelon --> marker; copied unchanged")};
}
