#pragma once
// An object block read into plain values, for checks that look at a project
// without the module: every persisted field under its own name, the menu as
// a tree, and the breakpoint map in stored order.

#include <QByteArray>
#include <QList>
#include <QString>
#include <utility>

#include "core/PersistedFields.h"
#include "platform/Types.h"

// One menu record; what it means follows from its level, as in the object.
struct CLintItem {
    QString m_strText;
    QString m_strURL;
    QString m_strTarget;
    QString m_strIcon;
    int m_bActive = 0;
    QList<CLintItem> m_aItems;
};

struct CLintProject {
    int version = kArchiveVersion;
#define ARBELON_LINT_TYPE_Int32 int
#define ARBELON_LINT_TYPE_Color COLORREF
#define ARBELON_LINT_TYPE_String QString
#define ARBELON_LINT_TYPE_Menu QList<CLintItem>
#define ARBELON_LINT_DECLARE(kind, field) ARBELON_LINT_TYPE_##kind field{};
    ARBELON_PERSISTED_FIELDS(ARBELON_LINT_DECLARE)
#undef ARBELON_LINT_DECLARE
    // [key, value] in stored order, e.g. ["-1", "10|12"].
    QList<std::pair<QString, QString>> m_mapBreakpointData;
};

// Throws CArchiveException (with the byte offset) for a damaged or truncated
// block, one nested deeper than real menus go, or one followed by stray bytes.
CLintProject ReadLintProject(const QByteArray& block);
