#include "host/publish/SourcePage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "output/SafePublishFolder.h"

namespace {

CSourcePage Unreadable(const QString& path, const QString& reason) {
    return {CSourcePage::EOutcome::Unreadable, {}, path + QStringLiteral(": ") + reason};
}

}  // namespace

CSourcePage EmbedSourcePage(const CPageEmbedder& embedder, const QString& sourceFolder,
                            const QString& url) {
    const std::optional<QStringList> components = SplitBelowFolder(url);
    if (!components || components->isEmpty()) {
        return Unreadable(QDir(sourceFolder).filePath(url),
                          QStringLiteral("refused: the address leaves the pages folder"));
    }
    const QString path = QDir(sourceFolder).filePath(components->join(u'/'));
    const QFileInfo info(path);
    if (!info.exists()) {
        return {CSourcePage::EOutcome::Missing,
                {},
                path + QStringLiteral(": no such page; published as a page of its own")};
    }
    if (!info.isFile()) {
        return Unreadable(path, QStringLiteral("is not a regular file"));
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return Unreadable(path, QStringLiteral("cannot open: ") + file.errorString());
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        return Unreadable(path, QStringLiteral("cannot read: ") + file.errorString());
    }
    if (std::optional<QByteArray> embedded = embedder.Embed(bytes)) {
        return {CSourcePage::EOutcome::Embedded, std::move(*embedded), {}};
    }
    return {CSourcePage::EOutcome::NoMarker, std::move(bytes),
            path + QStringLiteral(": no <!-- arbelon --> marker; copied unchanged")};
}
