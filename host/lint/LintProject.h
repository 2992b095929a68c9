#pragma once
// An object block read into plain values, for checks that look at a project
// without the module: every persisted field under its own name, the menu as
// a tree of the module's own records, and the breakpoint map in stored order.

#include <QByteArray>
#include <QList>
#include <QString>
#include <utility>

#include "core/MenuItem.h"
#include "core/PersistedFields.h"
#include "platform/WinTypes.h"

struct CLintProject {
    int version = kArchiveVersion;
#define ARBELON_LINT_TYPE_Int32 int
#define ARBELON_LINT_TYPE_Color COLORREF
#define ARBELON_LINT_TYPE_String QString
#define ARBELON_LINT_TYPE_Menu CMenuItemArray
#define ARBELON_LINT_DECLARE(kind, field) ARBELON_LINT_TYPE_##kind field{};
    ARBELON_PERSISTED_FIELDS(ARBELON_LINT_DECLARE)
#undef ARBELON_LINT_DECLARE
    // [key, value] in stored order, e.g. ["-1", "10|12"].
    QList<std::pair<QString, QString>> m_mapBreakpointData;
};

// Throws CArchiveException (with the byte offset) for a damaged or truncated
// block, one nested deeper than real menus go, or one followed by stray bytes.
CLintProject ReadLintProject(const QByteArray& block);
