#pragma once
// One record of the menu tree. The same class serves top-level buttons, their
// groups and the groups' links; what a record is follows from its depth.

#include <QList>
#include <QString>

#include "interface/Types.h"

class CArchive;
class CMenuItem;

// Children are held by value and copied deeply. A plain QList would share its
// buffer between copies until one of them writes, and a CMenuItem* taken
// into one copy (the link enumeration keeps such pointers) would then write
// into both; so every copy here owns its elements from the start.
class CMenuItemArray : public QList<CMenuItem> {
public:
    using QList<CMenuItem>::QList;
    CMenuItemArray() = default;
    CMenuItemArray(const CMenuItemArray& other);
    CMenuItemArray& operator=(const CMenuItemArray& other);
    CMenuItemArray(CMenuItemArray&&) noexcept = default;
    CMenuItemArray& operator=(CMenuItemArray&&) noexcept = default;
    ~CMenuItemArray() = default;
};

class CMenuItem {
public:
    CMenuItem() = default;
    CMenuItem(const CMenuItem&) = default;
    CMenuItem& operator=(const CMenuItem&) = default;
    CMenuItem(CMenuItem&&) noexcept = default;
    CMenuItem& operator=(CMenuItem&&) noexcept = default;
    virtual ~CMenuItem() = default;

    // Storing writes the record and its subtree. Loading replaces them only
    // when the whole subtree was read; on an exception the record is as it was.
    virtual void Serialize(CArchive& ar);
    void Write(CArchive& ar) const;

    bool operator==(const CMenuItem& other) const;

    // Text of a group's m_strURL: marks the record as a group.
    static constexpr const char* kGroupMarker = "PARENT";

    CString m_strText;
    CString m_strURL;
    CString m_strTarget;
    CString m_strIcon;
    int m_bActive = 0;
    CMenuItemArray m_aItems;
};

// Levels a loaded menu may have (buttons are level 1). The editor makes three;
// anything near this is damage, refused before it can exhaust the stack.
inline constexpr int kMaxMenuDepth = 256;

// The smallest record the archive can hold: four empty 8-bit strings, the
// flag and a zero count.
inline constexpr qsizetype kMinMenuRecordBytes = 4 * 1 + 4 + 2;

// Count, then each element's record, depth first.
void SerializeMenuItems(CArchive& ar, CMenuItemArray& items);
void WriteMenuItems(CArchive& ar, const CMenuItemArray& items);
// Replaces `items` only when every record was read.
void ReadMenuItems(CArchive& ar, CMenuItemArray& items);
