#pragma once
// How the audit's messages quote the designer's texts.

#include <QString>

// In double quotes, its own quotes escaped. Backslashes stay as they are:
// they are the separators of the Windows paths file links carry.
inline QString Quoted(const QString& text) {
    QString escaped = text;
    escaped.replace(u'"', QStringLiteral("\\\""));
    return u'"' + escaped + u'"';
}
