#pragma once
// Every file one publish puts into its folder, planned before any is
// written, so that nothing the program did not write is replaced unasked.
// Each planned file is checked against what is there and the folder's
// record (PublishRecord.h): a file in the way that the record does not hold,
// or that changed since it was written, is a conflict, unless it holds the
// planned bytes already or is the very file the bytes were read from. With
// conflicts nothing is written unless the request's `replace` agrees. Files
// that hold their bytes already are left alone; the record is written last.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

#include "host/publish/PublishRecord.h"
#include "output/SafePublishFolder.h"

class CPagewrightExtensionInterface;
struct CPublishRequest;
struct CPublishResult;

class CPublishPlan {
public:
    // `root` is the folder's absolute path, as messages name it.
    CPublishPlan(CSafePublishFolder& folder, QString root);

    // A file the host writes at `place` ("sub/name"); `source` is the file
    // its bytes were read from, when they were. A later plan for the same
    // place replaces the earlier one. `hash` is CPublishRecord::Hash of the
    // bytes when the caller has it already (made where the bytes were).
    void Add(const QString& place, const QByteArray& bytes, const QString& source = {},
             CSafePublishFolder::EReplace replace = CSafePublishFolder::EReplace::kAsNew,
             const QByteArray& hash = {});
    // A place the publish meant to write and could not (a page refused):
    // whatever an earlier run wrote there is neither reported as no longer
    // published nor pruned.
    void Keep(const QString& place) { m_kept.insert(place); }
    // The files `object`'s CopyFiles writes, found by letting it write them
    // into a scratch folder first. It writes them itself when the plan is
    // carried out, through the same safe writer; the plan checks them and
    // puts them in the record.
    void AddObjectFiles(CPagewrightExtensionInterface& object, QStringList& failures);

    // Checks every planned file and, unless conflicts remain that the
    // request does not let replace, calls `objectWrites` (where the object
    // writes its files), writes the host's files and the record, and deals
    // with the files the record holds that are no longer published. Fills
    // the result's counts and lists; false when nothing was written.
    bool Carry(const CPublishRequest& request, CPublishResult& result,
               const std::function<void()>& objectWrites);

private:
    struct CPlanned {
        QString place;
        QByteArray bytes;
        QString source;
        CSafePublishFolder::EReplace replace = CSafePublishFolder::EReplace::kAsNew;
        bool byObject = false;
        bool unchanged = false;  // found holding its bytes when checked
        QByteArray hash;         // of the bytes, when known
    };

    CPublishRecord ReadRecord(QByteArray& warnings);
    QStringList Check(const CPublishRecord& record);
    void WriteHostFiles(CPublishRecord& record, CPublishResult& result);
    void RecordObjectFiles(CPublishRecord& record, CPublishResult& result);
    void LeaveOrPrune(CPublishRecord& record, bool prune, CPublishResult& result);
    void Plan(CPlanned planned);
    QString PathOf(const QString& place) const { return m_strRoot + u'/' + place; }

    CSafePublishFolder& m_folder;
    QString m_strRoot;
    QList<CPlanned> m_planned;
    QHash<QString, qsizetype> m_index;  // where each place is in m_planned
    QSet<QString> m_kept;
};
