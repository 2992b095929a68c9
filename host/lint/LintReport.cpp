/*
 * Turns the collected findings of an audit into a process status, plain text lines or JSON. The
 * text and the status both rest on the same count by severity, so the closing line of the text
 * agrees with the status. The JSON walks the findings by index, because the optional fix of each
 * one sits at the same index in a parallel list. Nothing here changes the report, so the outputs
 * can be asked for in any order.
 */
#include "host/lint/LintReport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <utility>

#include "css/CssFormat.h"
#include "host/HostError.h"

namespace {

// Only exactly 1 takes the singular: 0 gives "0 errors", 1 gives "1 error".
QString Counted(qsizetype n, const char* one, const char* many) {
    return QStringLiteral("%1 %2").arg(n).arg(QLatin1StringView(n == 1 ? one : many));
}

// The page, then the button, group and link indexes a place names.
QJsonObject PlaceToJson(const CLintPlace& place) {
    QJsonObject object{{QStringLiteral("page"), place.page == CLintPlace::EPage::kGeneral
                                                    ? QStringLiteral("general")
                                                    : QStringLiteral("style")}};
    const std::pair<const char*, int> indexes[] = {
        {"button", place.button}, {"group", place.group}, {"link", place.link}};
    // Index 0 is a real place, so only negative indexes are left out: button 1, group 0, link -1
    // on the general page gives "page", "button" and "group" without "link".
    for (const auto& [name, index] : indexes) {
        if (index >= 0) {
            object.insert(QLatin1StringView(name), index);
        }
    }
    return object;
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
    // Written even without findings, as "0 errors, 0 warnings", so the text is never empty.
    text += (Counted(Count(ELintSeverity::kError), "error", "errors") + QStringLiteral(", ") +
             Counted(Count(ELintSeverity::kWarning), "warning", "warnings"))
                .toUtf8() +
            '\n';
    return text;
}

QByteArray CLintReport::ToJson() const {
    QJsonArray array;
    for (qsizetype i = 0; i < m_findings.size(); ++i) {
        const CLintFinding& f = m_findings[i];
        QJsonObject object{{QStringLiteral("severity"), SeverityName(f.severity)},
                           {QStringLiteral("kind"), f.kind},
                           {QStringLiteral("where"), f.where},
                           {QStringLiteral("message"), f.message}};
        // PlaceToJson calls every page but kGeneral "style", so a finding without a page has to be
        // kept from it here.
        if (f.place.page != CLintPlace::EPage::kNone) {
            object.insert(QStringLiteral("place"), PlaceToJson(f.place));
        }
        if (const std::optional<CLintColorFix>& fix = m_fixes[i]) {
            object.insert(QStringLiteral("fix"),
                          QJsonObject{{QStringLiteral("field"), fix->field},
                                      {QStringLiteral("color"), ColorToHex(fix->color)}});
        }
        array.append(object);
    }
    return QJsonDocument(array).toJson(QJsonDocument::Indented);
}
