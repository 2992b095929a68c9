#include "host/publish/PagesFolderFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include "host/SiteTree.h"
#include "host/publish/PublishPage.h"
#include "host/publish/PublishRecord.h"
#include "host/publish/SafeSourceFolder.h"
#include "host/publish/SiteAddresses.h"

namespace {

// The leading part of `place` up to its first component whose name begins
// with "." ("docs/.git" for "docs/.git/config"), or empty text.
QString HiddenPart(const QString& place) {
    const QStringList components = place.split(u'/');
    for (qsizetype i = 0; i < components.size(); ++i) {
        if (components[i].startsWith(u'.')) {
            return components.mid(0, i + 1).join(u'/');
        }
    }
    return {};
}

// The canonical form of `path`, links resolved, for a folder that may not
// exist yet: its nearest existing folder resolved, the rest as written.
QString CanonicalFolder(const QString& path) {
    QString existing = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QString rest;
    while (!QFileInfo::exists(existing) && existing != u"/") {
        const QFileInfo info(existing);
        rest = rest.isEmpty() ? info.fileName() : info.fileName() + u'/' + rest;
        existing = info.absolutePath();
    }
    const QString canonical = QFileInfo(existing).canonicalFilePath();
    const QString base = canonical.isEmpty() ? existing : canonical;
    return rest.isEmpty() ? base : QDir::cleanPath(base + u'/' + rest);
}

// The place of `inner` below `outer` ("pages"), or empty when it is not
// inside it.
QString PlaceBelow(const QString& inner, const QString& outer) {
    const QString prefix = outer.endsWith(u'/') ? outer : outer + u'/';
    return inner.startsWith(prefix) ? inner.mid(prefix.size()) : QString();
}

}  // namespace

CPagesFolderFiles::CPagesFolderFiles(const QString& pagesFolder, const QString& output,
                                     const CSitePages& pages)
    : m_strPages(pagesFolder), m_strOutput(QDir(output).absolutePath()) {
    const CSiteAddresses addresses(pages);
    for (qsizetype i = 0; i < pages.Pages().size(); ++i) {
        m_aPagePlaces.append(addresses.PlaceOf(int(i)));
    }
    const QString source = CanonicalFolder(pagesFolder);
    const QString out = CanonicalFolder(output);
    m_bInPlace = source == out;
    m_strPagesInOutput = PlaceBelow(source, out);
    m_strOutputInPages = PlaceBelow(out, source);
}

QString CPagesFolderFiles::SourcePath(const QString& place) const {
    return QDir(m_strPages).filePath(place);
}

QStringList CPagesFolderFiles::ReadPlaces() {
    QStringList places = m_aPagePlaces;
    if (!m_bInPlace) {
        places += CSafeSourceFolder(m_strPages).List(m_strOutputInPages).files;
    }
    return places;
}

QStringList CPagesFolderFiles::Overlaps() {
    QStringList lines;
    if (m_strPagesInOutput.isEmpty() && m_strOutputInPages.isEmpty()) {
        return lines;
    }
    const QStringList places = ReadPlaces();
    const QSet<QString> read(places.begin(), places.end());
    QSet<QString> named;
    for (const QString& written : places) {
        // The file of the pages folder that the output folder's `written` is.
        QString same;
        if (!m_strPagesInOutput.isEmpty()) {
            same = PlaceBelow(written, m_strPagesInOutput);
        } else {
            same = m_strOutputInPages + u'/' + written;
        }
        if (!same.isEmpty() && read.contains(same) && !named.contains(written)) {
            named.insert(written);
            lines.append(QStringLiteral("%1/%2: refused: writing \"%2\" here would replace "
                                        "\"%3\" of the pages folder %4")
                             .arg(m_strOutput, written, same, m_strPages));
        }
    }
    return lines;
}

void CPagesFolderFiles::CopyInto(QSet<QString> written, const QString& headerHtml,
                                 const CWrite& write, CPublishResult& result) {
    if (m_bInPlace) {
        return;
    }
    // The files the site needs in its own versions.
    QSet<QString>& published = written;
    for (const CPublishedCopy& copy : std::as_const(result.copied)) {
        published.insert(copy.place);
    }
    for (const QString& script : RelativeSources(headerHtml)) {
        if (const std::optional<QString> place = SitePlaceOf(script)) {
            published.insert(*place);
        }
    }
    const QSet<QString> pages(m_aPagePlaces.begin(), m_aPagePlaces.end());
    CSafeSourceFolder folder(m_strPages);
    const CSafeSourceFolder::CListing listing = folder.List(m_strOutputInPages);
    const auto notCopied = [&](const QString& place, const QString& reason) {
        result.warnings +=
            "pagewright: warning: " +
            QStringLiteral("%1: not copied: %2").arg(SourcePath(place), reason).toUtf8() + '\n';
    };
    for (const CSafeSourceFolder::CSkipped& skipped : listing.skipped) {
        if (!pages.contains(skipped.place)) {  // a page is named when it is read
            notCopied(skipped.place, skipped.reason);
        }
    }
    QSet<QString> hiddenNamed;
    for (const QString& place : listing.files) {
        if (pages.contains(place) || place == kPublishRecordName) {
            continue;  // a record of the pages folder's own earlier publish stays behind
        }
        // Hidden files and folders (".git", ".env") are the designer's tools
        // and secrets, not the site's: each is named once and left behind.
        if (const QString hidden = HiddenPart(place); !hidden.isEmpty()) {
            if (!hiddenNamed.contains(hidden)) {
                hiddenNamed.insert(hidden);
                notCopied(hidden, QStringLiteral("hidden (its name begins with \".\")"));
            }
            continue;
        }
        if (published.contains(place)) {
            notCopied(place, QStringLiteral("the site's own copy is published there"));
            continue;
        }
        QByteArray bytes;
        switch (folder.ReadFile(place, bytes)) {
            case CSafeSourceFolder::ERead::kMissing:
                break;  // gone since the folder was listed
            case CSafeSourceFolder::ERead::kRefused:
                result.failures.append(SourcePath(place) + QStringLiteral(": not copied: ") +
                                       folder.ErrorString());
                break;
            case CSafeSourceFolder::ERead::kRead:
                if (write(place, bytes)) {
                    result.fromPages.append({SourcePath(place), place});
                }
                break;
        }
    }
}
