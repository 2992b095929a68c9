/*
 * Carries out one publish in two phases: files are first collected in memory, keyed by their place
 * below the publish folder, then compared with the disk and written. The comparison marks entries
 * that already hold their bytes, and the later steps rely on that mark for their counts. The
 * record read at the start is passed through the steps, which add, keep or drop its entries, and
 * it goes back to disk at the end. Files the object writes itself are handled apart from the
 * host's: they are learned from a trial run and read back after the real one.
 */
#include "host/publish/PublishPlan.h"

#include <sys/stat.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <utility>

#include "host/publish/SitePublisher.h"
#include "interface/PagewrightExtension.h"
#include "output/SafePublishFolder.h"

namespace {

// The subfolder and the name of a place.
std::pair<QString, QString> Split(const QString& place) {
    // "css/a/x.css" gives "css/a" and "x.css". Without a slash the index is -1, so the folder is
    // empty and mid(0) is the whole name.
    const qsizetype slash = place.lastIndexOf(u'/');
    return {slash < 0 ? QString() : place.left(slash), place.mid(slash + 1)};
}

// Whether the file found is `source` itself, reached under another name or
// the same one (a pages folder that is the publish folder).
bool IsSourceItself(const CSafePublishFolder::CExisting& existing, const QString& source) {
    // stat follows links, so a source given through a link is compared as the file it leads to.
    // The device is compared too because inode numbers are unique only within one file system. A
    // source that is empty or cannot be examined counts as a different file.
    struct stat info {};
    return !source.isEmpty() && ::stat(QFile::encodeName(source).constData(), &info) == 0 &&
           quint64(info.st_dev) == existing.device && quint64(info.st_ino) == existing.inode;
}

}  // namespace

CPublishPlan::CPublishPlan(CSafePublishFolder& folder, QString root)
    : m_folder(folder), m_strRoot(std::move(root)) {}

// Keeps one entry per place. A replacement takes over the earlier entry's position, so the
// positions in m_index stay right, and it replaces the whole entry, including whether the host or
// the object writes the file.
void CPublishPlan::Plan(CPlanned planned) {
    const auto earlier = m_index.constFind(planned.place);
    if (earlier != m_index.constEnd()) {
        m_planned[*earlier] = std::move(planned);
        return;
    }
    // The size before the append is the position the new entry gets, so this must come first.
    m_index.insert(planned.place, m_planned.size());
    m_planned.append(std::move(planned));
}

void CPublishPlan::Add(const QString& place, const QByteArray& bytes, const QString& source,
                       CSafePublishFolder::EReplace replace, const QByteArray& hash) {
    Plan({place, bytes, source, replace, false, false, hash});
}

void CPublishPlan::AddObjectFiles(CPagewrightExtensionInterface& object, QStringList& failures) {
    // The folder is deleted when this goes out of scope, so the files' bytes are read into the
    // plan before returning.
    QTemporaryDir scratch;
    if (!scratch.isValid()) {
        failures.append(QStringLiteral("cannot make a scratch folder for the object's files: ") +
                        scratch.errorString());
        return;
    }
    object.CopyFiles(ToWide(scratch.path() + u'/'), u"");
    // What it could not write there it cannot write here either; the real
    // run names those.
    const QDir top(scratch.path());
    // Without Hidden, files whose names begin with a dot would be missed and so never checked for
    // conflicts or recorded.
    QDirIterator files(scratch.path(), QDir::Files | QDir::Hidden | QDir::NoSymLinks,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            // Planned directly rather than through Add, because the first flag marks the file as
            // the object's: WriteHostFiles then passes over it and RecordObjectFiles takes it up.
            Plan({top.relativeFilePath(path),
                  file.readAll(),
                  {},
                  CSafePublishFolder::EReplace::kAsNew,
                  true,
                  false,
                  {}});
        }
    }
}

CPublishRecord CPublishPlan::ReadRecord(QByteArray& warnings) {
    const CSafePublishFolder::CExisting existing = m_folder.ReadFile({}, kPublishRecordName);
    QString why;
    // No record is the normal state of a folder's first publish, so it gives an empty record
    // without a warning.
    if (existing.kind == CSafePublishFolder::CExisting::EKind::kNone) {
        return {};
    }
    if (existing.kind == CSafePublishFolder::CExisting::EKind::kOther) {
        why = QStringLiteral("not a regular file");
    } else if (std::optional<CPublishRecord> record = CPublishRecord::Parse(existing.bytes, why)) {
        return *record;
    }
    warnings += "pagewright: warning: " + PathOf(kPublishRecordName).toUtf8() +
                ": the record of published files is damaged (" + why.toUtf8() +
                "); every file in the way is taken as not written by pagewright\n";
    return {};
}

// Compares each planned file with the disk and returns the conflicts as messages. Say the record
// holds the hash of bytes A and the plan holds B: A on disk may be replaced, B on disk is marked
// unchanged, and C on disk is a conflict.
QStringList CPublishPlan::Check(const CPublishRecord& record) {
    QStringList conflicts;
    for (CPlanned& planned : m_planned) {
        if (planned.place == kPublishRecordName) {
            continue;  // refused when written
        }
        const auto [folder, name] = Split(planned.place);
        const CSafePublishFolder::CExisting existing = m_folder.ReadFile(folder, name);
        if (existing.kind != CSafePublishFolder::CExisting::EKind::kFile) {
            continue;  // nothing there, or what the writer refuses anyway
        }
        planned.unchanged = existing.bytes == planned.bytes;
        // A page published over its own source differs from the plan as soon as publishing changes
        // it, and the record need not hold it, so it would otherwise be reported as a conflict.
        if (planned.unchanged || IsSourceItself(existing, planned.source)) {
            continue;
        }
        // Asked before the hashes are compared, because HashOf gives an empty value for a place
        // the record does not hold, which would read as a changed file.
        if (!record.Holds(planned.place)) {
            conflicts.append(PathOf(planned.place) + QStringLiteral(": not written by pagewright"));
        } else if (record.HashOf(planned.place) != CPublishRecord::Hash(existing.bytes)) {
            conflicts.append(PathOf(planned.place) +
                             QStringLiteral(": changed since pagewright wrote it"));
        }
    }
    return conflicts;
}

void CPublishPlan::WriteHostFiles(CPublishRecord& record, CPublishResult& result) {
    for (const CPlanned& planned : std::as_const(m_planned)) {
        if (planned.byObject) {
            continue;
        }
        const auto [folder, name] = Split(planned.place);
        QString failure;
        if (planned.place == kPublishRecordName) {
            failure = QStringLiteral("refused: the name of pagewright's record");
        } else if (planned.unchanged) {
            ++result.unchanged;
        } else if (!m_folder.WriteFile(folder, name, planned.bytes, planned.replace)) {
            failure = m_folder.ErrorString();
        } else {
            ++(m_folder.LastWasUnchanged() ? result.unchanged : result.written);
        }
        if (failure.isEmpty()) {
            // Reached for unchanged files too, so a file that already held the planned bytes
            // enters the record even if it was not there before. A hash supplied by the caller is
            // used as it is; a wrong one would make the next differing publish report the file as
            // changed.
            record.Set(planned.place,
                       planned.hash.isEmpty() ? CPublishRecord::Hash(planned.bytes) : planned.hash);
        } else {
            result.failures.append(PathOf(planned.place) + QStringLiteral(": ") + failure);
            // The list holds full paths, so a page that failed is looked up by its full path. Its
            // earlier record entry, if there is one, stays.
            result.pages.removeAll(PathOf(planned.place));
        }
    }
}

void CPublishPlan::RecordObjectFiles(CPublishRecord& record, CPublishResult& result) {
    for (const CPlanned& planned : std::as_const(m_planned)) {
        if (!planned.byObject) {
            continue;
        }
        if (planned.place == kPublishRecordName) {
            // A linked file of that name; the record is written over it.
            result.failures.append(PathOf(planned.place) +
                                   QStringLiteral(": refused: the name of pagewright's record"));
            continue;
        }
        // Only what the object did write there is its own; the rest it named.
        const auto [folder, name] = Split(planned.place);
        const CSafePublishFolder::CExisting existing = m_folder.ReadFile(folder, name);
        // Reading the file back shows whether the object's write took effect. If the bytes differ
        // from the trial run's, the record keeps whatever it said before.
        if (existing.kind == CSafePublishFolder::CExisting::EKind::kFile &&
            existing.bytes == planned.bytes) {
            record.Set(planned.place, CPublishRecord::Hash(planned.bytes));
            // The mark dates from Check, before the object wrote; by now the bytes match in either
            // case.
            ++(planned.unchanged ? result.unchanged : result.written);
        }
    }
}

void CPublishPlan::LeaveOrPrune(CPublishRecord& record, bool prune, CPublishResult& result) {
    // Places returns a list of its own, so entries can be removed from the record during the loop.
    for (const QString& place : record.Places()) {
        if (m_index.contains(place) || m_kept.contains(place)) {
            continue;
        }
        const auto [folder, name] = Split(place);
        const CSafePublishFolder::CExisting existing = m_folder.ReadFile(folder, name);
        if (existing.kind != CSafePublishFolder::CExisting::EKind::kFile) {
            record.Remove(place);  // gone, or no longer a file of ours
        } else if (CPublishRecord::Hash(existing.bytes) != record.HashOf(place)) {
            // Someone edited the file after it was published, so it is left in place even when
            // pruning. Its entry stays, and the next run judges it again.
            result.leftChanged.append(PathOf(place));
        } else if (!prune) {
            // The entry stays in the record, so a later run with pruning can still recognise the
            // file and remove it.
            result.leftOver.append(PathOf(place));
        } else if (m_folder.RemoveFile(folder, name)) {
            result.pruned.append(PathOf(place));
            record.Remove(place);
        } else {
            // The entry is kept here as well, so the next pruning run tries again.
            result.failures.append(PathOf(place) + QStringLiteral(": cannot remove it: ") +
                                   m_folder.ErrorString());
        }
    }
}

bool CPublishPlan::Carry(const CPublishRequest& request, CPublishResult& result,
                         const std::function<void()>& objectWrites) {
    CPublishRecord record = ReadRecord(result.warnings);
    const QStringList conflicts = Check(record);
    // An empty std::function throws when called, so it is tested first. A request without the
    // callback is treated as a refusal to replace.
    if (!conflicts.isEmpty() && !(request.replace && request.replace(conflicts))) {
        result.conflicts = conflicts;
        // The caller may have filled these before anything was written, and they must not name
        // pages that this run did not publish.
        result.pages.clear();
        result.index.clear();
        result.current.clear();
        return false;
    }
    // Runs after Check, which has to see the files as they were, and before RecordObjectFiles,
    // which reads the results. The host writes afterwards, so its bytes stand where it took over a
    // place the object also writes.
    objectWrites();
    WriteHostFiles(record, result);
    RecordObjectFiles(record, result);
    LeaveOrPrune(record, request.prune, result);
    // Last, so that a run cut short leaves the earlier record whole.
    if (!m_folder.WriteFile({}, kPublishRecordName, record.Text())) {
        result.failures.append(PathOf(kPublishRecordName) + QStringLiteral(": ") +
                               m_folder.ErrorString());
    }
    return true;
}
