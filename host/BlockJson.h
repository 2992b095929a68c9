#pragma once
// An object block as JSON and back, without the module: the fields come from
// the archive's own field list, so a block read here and written back is the
// same block byte for byte.
//
// The JSON is one object whose keys follow the archive order: "version", the
// persisted fields named as in the object, the menu as nested records
// (m_strText, m_strURL, m_strTarget, m_strIcon, m_bActive, m_aItems) and, for
// version 101 and above, "m_mapBreakpointData" as [key, value] pairs in
// stored order. Colours are "#RRGGBB", "transparent" for COLOR_TRANSPARENT,
// and any other value with a non-zero top byte its plain number.
//
// Strings stored in the archive's 8-bit form come back as wide strings, so
// such a block loads to the same object but not to the same bytes.

#include <QByteArray>
#include <cstdint>

#include "platform/WinTypes.h"

// Menus nested deeper than this are refused in both directions; real menus
// have three levels.
inline constexpr int kMaxJsonMenuDepth = 256;

// Throws CArchiveException (with the byte offset) for a damaged or truncated
// block, or one followed by stray bytes.
QByteArray BlockToJson(const QByteArray& block);

// Throws CHostError whose message names the offending key, as a path such as
// "m_aButtons[0].m_aItems[2].m_strText".
QByteArray JsonToBlock(const QByteArray& json);

// One int32 field of a block, by its name in the field list (for example
// "m_nButtonHeight", which the interface does not expose). Throws
// CArchiveException for a damaged block; an unknown name gives 0.
std::int32_t ReadBlockInt32(const QByteArray& block, const char* field);
