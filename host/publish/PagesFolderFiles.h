#pragma once
// The designer's folder of pages as a whole: where it lies against the output
// folder, and the files of it that are not pages of the site (style sheets,
// images, fonts, scripts, other pages), which come along into the output
// folder so that the published pages find them at the same places.

#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

#include "host/publish/SitePublisher.h"

class CSitePages;

class CPagesFolderFiles {
public:
    CPagesFolderFiles(const QString& pagesFolder, const QString& output, const CSitePages& pages);

    // The pages folder is the output folder: each page is replaced where it
    // is, keeping its owner and mode, and nothing else is copied.
    bool InPlace() const { return m_bInPlace; }

    // One "OUTPUT/PLACE: refused: ..." line for each file the publish would
    // write over a file of the pages folder it reads from another place (one
    // folder inside the other); empty when nothing is in the way.
    QStringList Overlaps();

    // Copies every file of the pages folder that is not a page of the site,
    // except those in the output folder, to the same place through `write`
    // (false when it named its own failure). Links and special files are not
    // followed or copied, nor a file at the place of one of the site's own:
    // `written` by the host, the linked files of `result` and the scripts
    // the object's `headerHtml` loads. Each is named in a warning. Unless
    // InPlace.
    using CWrite = std::function<bool(const QString& place, const QByteArray& bytes)>;
    void CopyInto(QSet<QString> written, const QString& headerHtml, const CWrite& write,
                  CPublishResult& result);

private:
    // The places below the pages folder that publishing reads: the pages and
    // every other file outside the output folder.
    QStringList ReadPlaces();
    QString SourcePath(const QString& place) const;

    QString m_strPages;
    QString m_strOutput;
    QStringList m_aPagePlaces;
    bool m_bInPlace = false;
    // With one folder inside the other, its place below the outer one.
    QString m_strPagesInOutput;
    QString m_strOutputInPages;
};
