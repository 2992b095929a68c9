#pragma once
// An object block read into plain values, for the host's parts that look at
// a project without the module (the audit, publishing, the design window and
// its recovery copy): every persisted field under its own name, the menu as
// a tree of the module's own records, and the breakpoint map in stored order.

#include <QByteArray>
#include <QList>
#include <QString>
#include <utility>

#include "core/MenuItem.h"
#include "core/PersistedFields.h"
#include "platform/WinTypes.h"

struct CStoredBlock {
    int version = kArchiveVersion;
#define ARBELON_BLOCK_TYPE_Int32 int
#define ARBELON_BLOCK_TYPE_Color COLORREF
#define ARBELON_BLOCK_TYPE_String QString
#define ARBELON_BLOCK_TYPE_Menu CMenuItemArray
#define ARBELON_BLOCK_DECLARE(kind, field) ARBELON_BLOCK_TYPE_##kind field{};
    ARBELON_PERSISTED_FIELDS(ARBELON_BLOCK_DECLARE)
#undef ARBELON_BLOCK_DECLARE
    // [key, value] in stored order, e.g. ["-1", "10|12"].
    QList<std::pair<QString, QString>> m_mapBreakpointData;
};

// Throws CArchiveException (with the byte offset) for a damaged or truncated
// block, one nested deeper than real menus go, or one followed by stray bytes.
CStoredBlock ReadStoredBlock(const QByteArray& block);

// The widths a project has font sizes filed under, in stored order: the
// keys of its breakpoint map that are positive widths written as the object
// writes them (the default sizes' "-1" is none).
QList<int> StoredBreakpointWidths(const CStoredBlock& project);
