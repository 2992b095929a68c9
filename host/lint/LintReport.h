#pragma once
// What an audit of a project found: findings with their severity, the place
// as a designer finds it, and a message; as text lines or as JSON.

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

#include "platform/WinTypes.h"

enum class ELintSeverity { kWarning, kError };

// Where a finding is fixed, for taking the designer there: the page of the
// property sheet, and for a record its button, group and link (0-based; -1
// where the finding is about the level above).
struct CLintPlace {
    enum class EPage { kNone, kGeneral, kStyle };
    EPage page = EPage::kNone;
    int button = -1;
    int group = -1;
    int link = -1;

    bool operator==(const CLintPlace&) const = default;
};

struct CLintFinding {
    ELintSeverity severity = ELintSeverity::kWarning;
    QString where;       // "style: main menu", "button 2 \"SERVICES\" > group ..."
    QString message;     // one sentence, no line breaks
    CLintPlace place{};  // kNone where there is nowhere to go
    QString kind{};      // a short machine name: "contrast", "address", ...

    bool operator==(const CLintFinding&) const = default;
};

// A colour setting that would settle a finding: the field's name in the
// object block ("m_crBackground"), the colour to give it, and the setting as
// the finding names it ("background hover").
struct CLintColorFix {
    QString field;
    COLORREF color = 0;
    QString setting{};

    bool operator==(const CLintColorFix&) const = default;
};

class CLintReport {
public:
    void Add(ELintSeverity severity, const QString& where, const QString& message,
             const CLintPlace& place = {}, const QString& kind = {},
             std::optional<CLintColorFix> fix = std::nullopt) {
        m_findings.append({severity, where, message, place, kind});
        m_fixes.append(std::move(fix));
    }

    const QList<CLintFinding>& Findings() const { return m_findings; }
    // The fix of finding `index`, where one colour settles it.
    const std::optional<CLintColorFix>& FixOf(qsizetype index) const { return m_fixes[index]; }
    qsizetype Count(ELintSeverity severity) const;

    // 0 without errors, 1 with one; with `strict` a warning counts as well.
    int ExitStatus(bool strict) const;

    // "SEVERITY: WHERE: MESSAGE" per finding, then the count line.
    QByteArray ToText() const;
    // A JSON array of {"severity", "kind", "where", "message", "place", "fix"}
    // objects; "place" ({"page", "button", "group", "link"}, 0-based, the
    // indexes that apply) only where the finding has one, "fix" ({"field",
    // "color"}) only where one colour settles it.
    QByteArray ToJson() const;

private:
    QList<CLintFinding> m_findings;
    QList<std::optional<CLintColorFix>> m_fixes;  // one per finding
};

// "error" or "warning".
QString SeverityName(ELintSeverity severity);
