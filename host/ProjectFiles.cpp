#include "host/ProjectFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "host/HostError.h"
#include "platform/Archive.h"

QByteArray ReadInputFile(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) {
        throw CHostError(QStringLiteral("%1: no such file").arg(path));
    }
    if (info.isDir()) {
        throw CHostError(QStringLiteral("%1: is a directory, not a file").arg(path));
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw CHostError(QStringLiteral("%1: cannot open: %2").arg(path, file.errorString()));
    }
    QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        throw CHostError(QStringLiteral("%1: cannot read: %2").arg(path, file.errorString()));
    }
    return data;
}

void WriteOutputFile(const QString& path, const QByteArray& data) {
    if (QFileInfo(path).isDir()) {
        throw CHostError(QStringLiteral("%1: is a directory, not a file").arg(path));
    }
    QSaveFile file(path);
    // Unbuffered: a buffered write of a small file that the disk or the file
    // size limit cuts short is flushed by commit(), which then reports success
    // and renames the truncated file into place.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        throw CHostError(QStringLiteral("%1: cannot write: %2").arg(path, file.errorString()));
    }
    if (file.write(data) != data.size() || !file.commit()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        throw CHostError(QStringLiteral("%1: cannot write: %2").arg(path, reason));
    }
}

QString DamagedBlockMessage(const QString& path, const char* what, qsizetype offset) {
    return QStringLiteral("%1: damaged project block: %2 at byte offset %3")
        .arg(path, QString::fromUtf8(what))
        .arg(offset);
}

void LoadBlock(CPagewrightExtensionInterface& object, const QByteArray& data, const QString& path) {
    QByteArray buffer = data;
    CArchive ar(&buffer, CArchive::load);
    try {
        object.Serialize(ar);
    } catch (const CArchiveException& e) {
        throw CHostError(DamagedBlockMessage(path, e.what(), e.Offset()));
    } catch (const std::bad_alloc&) {
        throw CHostError(DamagedBlockMessage(path, "out of memory", ar.Position()));
    } catch (const std::exception& e) {
        throw CHostError(DamagedBlockMessage(path, e.what(), ar.Position()));
    }
    if (ar.BytesLeft() > 0) {
        throw CHostError(
            DamagedBlockMessage(path, "unexpected data after the end of the block", ar.Position()));
    }
}

QByteArray StoreBlock(CPagewrightExtensionInterface& object) {
    QByteArray data;
    CArchive ar(&data, CArchive::store);
    object.Serialize(ar);
    return data;
}

ExtensionPtr OpenProject(const CModule& module, const QString& projectPath) {
    ExtensionPtr object = module.Create();
    if (!projectPath.isEmpty()) {
        LoadBlock(*object, ReadInputFile(projectPath), projectPath);
    }
    return object;
}
