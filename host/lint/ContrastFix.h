#pragma once
// Settling the audit's contrast findings by the colours it proposes: one
// colour setting of a block changed, or every finding settled in turn.

#include <QByteArray>
#include <QList>

#include "host/lint/LintReport.h"
#include "host/lint/ProjectLinter.h"

// `block` with the colour setting `fix` names given its colour. Throws
// CArchiveException for a damaged block and CHostError for a field the
// block has no colour under.
QByteArray WithColorFix(const QByteArray& block, const CLintColorFix& fix);

struct CContrastFixing {
    QByteArray block;            // the block with every fix made
    QList<CLintColorFix> fixes;  // in the order they were made
};

// Audits `block` and makes the first contrast fix, again and again until no
// finding has one; a fix that changes another pair's colour is seen by the
// next audit. Stops after more rounds than the object has colour settings,
// so a project whose fixes undo one another ends.
CContrastFixing FixContrast(const QByteArray& block, const CLintOptions& options,
                            CTextMeasurer& measurer);
