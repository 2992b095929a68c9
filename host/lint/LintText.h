#pragma once
// How the audit's messages quote the designer's texts.

#include <QString>

// In double quotes, its own quotes and backslashes escaped.
inline QString Quoted(const QString& text) {
    QString escaped = text;
    escaped.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
    return u'"' + escaped + u'"';
}
