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
#include <QLatin1StringView>

// The JSON form's key names, for every part of the host that reads or edits
// a block through it.
inline constexpr QLatin1StringView kJsonVersion{"version"};
inline constexpr QLatin1StringView kJsonButtons{"m_aButtons"};  // the persisted menu field
inline constexpr QLatin1StringView kJsonBreakpointMap{"m_mapBreakpointData"};
// A menu record's keys, in archive order.
inline constexpr QLatin1StringView kJsonText{"m_strText"};
inline constexpr QLatin1StringView kJsonUrl{"m_strURL"};
inline constexpr QLatin1StringView kJsonTarget{"m_strTarget"};
inline constexpr QLatin1StringView kJsonIcon{"m_strIcon"};
inline constexpr QLatin1StringView kJsonActive{"m_bActive"};
inline constexpr QLatin1StringView kJsonItems{"m_aItems"};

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
