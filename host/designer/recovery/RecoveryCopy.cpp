/*
 * Writes one window's unsaved state to its copy file and reads such files back. Follow records the
 * newest state and decides whether to write later, to leave the file alone or to remove it; the
 * timer, or a caller that cannot wait, then goes through WriteNow. Encode and Decode are the two
 * ends of one format and have to change together. The lock taken in the constructor is the
 * condition for writing at all.
 */
#include "host/designer/recovery/RecoveryCopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QUuid>

#include "host/HostError.h"
#include "host/ProjectFiles.h"
#include "host/StoredBlock.h"
#include "platform/Archive.h"

namespace {

const QString kKind = QStringLiteral("Pagewright recovery copy");
constexpr int kFormatVersion = 1;

}  // namespace

QByteArray EncodeRecoveryCopy(const CRecoveryContent& content) {
    QJsonObject header;
    header[QStringLiteral("kind")] = kKind;
    header[QStringLiteral("version")] = kFormatVersion;
    header[QStringLiteral("project")] = content.project;
    // Milliseconds are kept because the project's time is later compared for equality with what
    // ProjectModified returns; rounding to seconds would make an untouched file look changed.
    header[QStringLiteral("written")] = content.written.toUTC().toString(Qt::ISODateWithMs);
    if (content.projectModified.isValid()) {
        header[QStringLiteral("projectModified")] =
            content.projectModified.toUTC().toString(Qt::ISODateWithMs);
    }
    // JSON numbers are doubles, which hold whole numbers exactly up to 2^53, far beyond a block's
    // size.
    header[QStringLiteral("blockBytes")] = double(content.block.size());
    // The block follows the header line as it is: a large one is written
    // from the timer without being encoded first.
    return QJsonDocument(header).toJson(QJsonDocument::Compact) + '\n' + content.block;
}

CRecoveryContent DecodeRecoveryCopy(const QByteArray& data, const QString& path) {
    // Compact JSON holds no raw line break, as one inside a path is escaped, so the first '\n'
    // ends the header even when the block has more of them. Without one, `end` is -1 and the data
    // is refused below, whatever the parser said.
    const qsizetype end = data.indexOf('\n');
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(data.left(end), &error);
    if (end < 0 || error.error != QJsonParseError::NoError || !document.isObject()) {
        throw CHostError(
            QStringLiteral("%1: not a recovery copy (its first line is no JSON object)").arg(path));
    }
    const QJsonObject header = document.object();
    if (header.value(QStringLiteral("kind")).toString() != kKind ||
        header.value(QStringLiteral("version")).toInt() != kFormatVersion) {
        throw CHostError(
            QStringLiteral("%1: not a recovery copy of version %2").arg(path).arg(kFormatVersion));
    }
    CRecoveryContent content;
    content.project = header.value(QStringLiteral("project")).toString();
    content.written = QDateTime::fromString(header.value(QStringLiteral("written")).toString(),
                                            Qt::ISODateWithMs);
    content.projectModified = QDateTime::fromString(
        header.value(QStringLiteral("projectModified")).toString(), Qt::ISODateWithMs);
    content.block = data.mid(end + 1);
    // A missing or non-numeric size becomes -1, which no block matches. A header saying 5000 over
    // 4096 remaining bytes is refused as cut short.
    if (!content.written.isValid() || content.block.isEmpty() ||
        header.value(QStringLiteral("blockBytes")).toDouble(-1) != double(content.block.size())) {
        throw CHostError(
            QStringLiteral("%1: the recovery copy lacks its time or part of its block").arg(path));
    }
    try {
        // The result is dropped: reading the block here proves that it can be read, so the
        // question about the copy can later parse it without a handler of its own.
        ReadStoredBlock(content.block);
    } catch (const CArchiveException& e) {
        throw CHostError(QStringLiteral("%1: the recovered block is damaged: %2")
                             .arg(path, QString::fromUtf8(e.what())));
    }
    return content;
}

QDateTime ProjectModified(const QString& project) {
    const QFileInfo file(project);
    return !project.isEmpty() && file.exists() ? file.lastModified().toUTC() : QDateTime();
}

QString CRecoveryCopy::DefaultFolder() {
    return QFileInfo(QSettings().fileName()).absolutePath() + QStringLiteral("/recovery");
}

CRecoveryCopy::CRecoveryCopy(const QString& folder) {
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    m_strFile = folder + u'/' + id + QLatin1String(kCopySuffix);
    m_timer.setSingleShot(true);
    m_timer.setInterval(kWriteDelayMs);
    m_timer.callOnTimeout([this] { WriteNow(); });
    // Unsaved work is the user's alone to read.
    if (QDir().mkpath(folder)) {
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    m_lock = std::make_unique<QLockFile>(folder + u'/' + id + QLatin1String(kLockSuffix));
    // Held for the window's life: only a dead owner frees it, never age.
    m_lock->setStaleLockTime(0);
    // Comes after mkpath, since the lock file needs its folder. A null m_lock from here on means
    // that WriteNow refuses to write.
    if (!m_lock->tryLock(0)) {
        m_lock.reset();
    }
}

// Writes nothing: a change still waiting for the timer is lost unless WriteNow was called before.
CRecoveryCopy::~CRecoveryCopy() = default;

void CRecoveryCopy::Follow(const QString& project, const QByteArray& block, bool dirty) {
    m_strProject = project;
    m_block = block;
    m_bDirty = dirty;
    if (!dirty) {
        Remove();
    } else if (m_bWritten && project == m_strWrittenProject && block == m_writtenBlock) {
        // The work came back to what the file already holds, for example by an undo, so the
        // pending write is dropped.
        m_timer.stop();
    } else if (!m_timer.isActive()) {
        // A running timer is not restarted, so the delay counts from the first unwritten change:
        // changes at 0, 1 and 2.9 seconds go out together at 3. Restarting it would put the write
        // off for as long as changes keep coming.
        m_timer.start();
    }
}

bool CRecoveryCopy::WriteNow() {
    m_timer.stop();
    if (!m_bDirty) {
        return false;
    }
    if (!m_lock) {
        // Without the lock a starting program would take the copy for
        // work left behind while this window still has it.
        Report(QStringLiteral("pagewright: %1: no recovery copy: the lock beside it cannot be "
                              "taken")
                   .arg(QDir::toNativeSeparators(m_strFile)));
        return false;
    }
    try {
        WriteOutputFile(m_strFile,
                        EncodeRecoveryCopy({m_strProject, QDateTime::currentDateTimeUtc(), m_block,
                                            ProjectModified(m_strProject)}));
    } catch (const CHostError& e) {
        Report(QStringLiteral("pagewright: no recovery copy: ") + e.Message());
        return false;
    }
    // Reached after a successful write alone. After a failure these fields keep their old values,
    // so a later Follow with unwritten work starts the timer again.
    m_bWritten = true;
    m_strWrittenProject = m_strProject;
    m_writtenBlock = m_block;
    return true;
}

void CRecoveryCopy::Remove() {
    m_timer.stop();
    m_bDirty = false;
    // Forgetting the written state makes the same block count as unwritten if it becomes dirty
    // again. The lock stays held, so this object can write a new copy.
    m_bWritten = false;
    QFile::remove(m_strFile);
}

bool CRecoveryCopy::Exists() const {
    return QFileInfo::exists(m_strFile);
}

void CRecoveryCopy::Report(const QString& line) {
    if (onError) {
        onError(line);
    }
}
