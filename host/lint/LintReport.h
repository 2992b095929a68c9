#pragma once
// What an audit of a project found: findings with their severity, the place
// as a designer finds it, and a message; as text lines or as JSON.

#include <QByteArray>
#include <QList>
#include <QString>

enum class ELintSeverity { kWarning, kError };

struct CLintFinding {
    ELintSeverity severity = ELintSeverity::kWarning;
    QString where;    // "style: main menu", "button 2 \"SERVICES\" > group ..."
    QString message;  // one sentence, no line breaks

    bool operator==(const CLintFinding&) const = default;
};

class CLintReport {
public:
    void Add(ELintSeverity severity, const QString& where, const QString& message) {
        m_findings.append({severity, where, message});
    }

    const QList<CLintFinding>& Findings() const { return m_findings; }
    qsizetype Count(ELintSeverity severity) const;

    // 0 without errors, 1 with one; with `strict` a warning counts as well.
    int ExitStatus(bool strict) const;

    // "SEVERITY: WHERE: MESSAGE" per finding, then the count line.
    QByteArray ToText() const;
    // A JSON array of {"severity", "where", "message"} objects.
    QByteArray ToJson() const;

private:
    QList<CLintFinding> m_findings;
};

// "error" or "warning".
QString SeverityName(ELintSeverity severity);
