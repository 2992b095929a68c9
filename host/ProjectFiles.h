#pragma once
// Reading and writing the user's files, and moving object blocks between
// files and objects. Every failure becomes a CHostError naming the file.

#include <QByteArray>
#include <QString>

#include "host/loader/ModuleLoader.h"

// The whole content of a regular file; `path` names it in errors.
QByteArray ReadInputFile(const QString& path);

// The text of the site structure file at `path` for a command that publishes
// or audits against it. A file with faults (SiteCheck.h) is refused: each
// fault is one line "FILE:LINE:COLUMN: message" in `err`, and a CHostError
// counts them.
QString ReadCheckedSiteFile(const QString& path, QByteArray& err);

// Replaces `path` by `data` through a temporary file in the same folder that
// is renamed into place, so an interrupted save leaves the previous file.
void WriteOutputFile(const QString& path, const QByteArray& data);

// Loads one object block into `object`; the block must fill `data` exactly.
// A damaged block gives an error with the byte offset where reading failed.
void LoadBlock(CPagewrightExtensionInterface& object, const QByteArray& data, const QString& path);

// The object's block as Serialize stores it.
QByteArray StoreBlock(CPagewrightExtensionInterface& object);

// A new object, loaded from `projectPath` unless that is empty (the
// embedded default: a fresh object).
ExtensionPtr OpenProject(const CModule& module, const QString& projectPath);

// The one-line description of a damaged block.
QString DamagedBlockMessage(const QString& path, const char* what, qsizetype offset);
