#include "host/lint/LintReport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

#include "host/HostError.h"

namespace {

QString Counted(qsizetype n, const char* one, const char* many) {
    return QStringLiteral("%1 %2").arg(n).arg(QLatin1StringView(n == 1 ? one : many));
}

}  // namespace

QString SeverityName(ELintSeverity severity) {
    return severity == ELintSeverity::kError ? QStringLiteral("error") : QStringLiteral("warning");
}

qsizetype CLintReport::Count(ELintSeverity severity) const {
    return std::count_if(m_findings.begin(), m_findings.end(),
                         [severity](const CLintFinding& f) { return f.severity == severity; });
}

int CLintReport::ExitStatus(bool strict) const {
    if (Count(ELintSeverity::kError) > 0 || (strict && Count(ELintSeverity::kWarning) > 0)) {
        return 1;
    }
    return 0;
}

QByteArray CLintReport::ToText() const {
    QByteArray text;
    for (const CLintFinding& f : m_findings) {
        // Menu texts may hold line breaks; a finding stays one line.
        text += OneLine(SeverityName(f.severity) + QStringLiteral(": ") + f.where +
                        QStringLiteral(": ") + f.message)
                    .toUtf8() +
                '\n';
    }
    text += (Counted(Count(ELintSeverity::kError), "error", "errors") + QStringLiteral(", ") +
             Counted(Count(ELintSeverity::kWarning), "warning", "warnings"))
                .toUtf8() +
            '\n';
    return text;
}

QByteArray CLintReport::ToJson() const {
    QJsonArray array;
    for (const CLintFinding& f : m_findings) {
        array.append(QJsonObject{{QStringLiteral("severity"), SeverityName(f.severity)},
                                 {QStringLiteral("where"), f.where},
                                 {QStringLiteral("message"), f.message}});
    }
    return QJsonDocument(array).toJson(QJsonDocument::Indented);
}
