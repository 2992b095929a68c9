/*
 * Applies proposed colours to a stored block by way of its JSON form. The loop audits the current
 * block, takes one fix and writes it back, so each audit reads the result of the fixes before it.
 */
#include "host/lint/ContrastFix.h"

#include <QJsonDocument>
#include <QJsonObject>

#include "css/CssFormat.h"
#include "host/BlockJson.h"
#include "host/HostError.h"
#include "host/StoredBlock.h"

namespace {

// More rounds than the object has colour settings.
constexpr int kMaxRounds = 32;

}  // namespace

QByteArray WithColorFix(const QByteArray& block, const CLintColorFix& fix) {
    QJsonObject json = QJsonDocument::fromJson(BlockToJson(block)).object();
    // Checked before the insert, which would otherwise add an unknown field instead of replacing a
    // colour.
    if (!fix.field.startsWith(QStringLiteral("m_cr")) || !json.contains(fix.field)) {
        throw CHostError(QStringLiteral("the object has no colour setting %1").arg(fix.field));
    }
    json.insert(fix.field, ColorToHex(fix.color));
    return JsonToBlock(QJsonDocument(json).toJson(QJsonDocument::Compact));
}

CContrastFixing FixContrast(const QByteArray& block, const CLintOptions& options,
                            CTextMeasurer& measurer) {
    CContrastFixing fixing{block, {}};
    for (int round = 0; round < kMaxRounds; ++round) {
        const CLintReport report =
            CProjectLinter(ReadStoredBlock(fixing.block), options, measurer).Run();
        std::optional<CLintColorFix> next;
        // Findings without a fix are passed over; the first fix found ends the scan, since the
        // later ones were worked out for the block before this change.
        for (qsizetype i = 0; i < report.Findings().size() && !next; ++i) {
            next = report.FixOf(i);
        }
        if (!next) {
            break;
        }
        fixing.block = WithColorFix(fixing.block, *next);
        fixing.fixes.append(*next);
    }
    return fixing;
}
