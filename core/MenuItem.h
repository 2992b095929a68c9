#pragma once
// One record of the menu tree. The same class serves top-level buttons, their
// groups and the groups' links; what a record is follows from its depth.

#include <QList>
#include <QString>

#include "platform/Types.h"

class CArchive;
class CMenuItem;

// Children are held by value and copied deeply.
using CMenuItemArray = QList<CMenuItem>;

class CMenuItem {
public:
    CMenuItem() = default;
    CMenuItem(const CMenuItem&) = default;
    CMenuItem& operator=(const CMenuItem&) = default;
    CMenuItem(CMenuItem&&) noexcept = default;
    CMenuItem& operator=(CMenuItem&&) noexcept = default;
    virtual ~CMenuItem() = default;

    virtual void Serialize(CArchive& ar);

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

// Count, then each element's record, depth first.
void SerializeMenuItems(CArchive& ar, CMenuItemArray& items);
