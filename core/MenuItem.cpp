#include "core/MenuItem.h"

#include "platform/Archive.h"

bool CMenuItem::operator==(const CMenuItem& other) const {
    return m_strText == other.m_strText && m_strURL == other.m_strURL &&
           m_strTarget == other.m_strTarget && m_strIcon == other.m_strIcon &&
           m_bActive == other.m_bActive && m_aItems == other.m_aItems;
}

void CMenuItem::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteString(m_strText);
        ar.WriteString(m_strURL);
        ar.WriteString(m_strTarget);
        ar.WriteString(m_strIcon);
        ar.WriteInt32(m_bActive);
    } else {
        m_strText = ar.ReadString();
        m_strURL = ar.ReadString();
        m_strTarget = ar.ReadString();
        m_strIcon = ar.ReadString();
        m_bActive = ar.ReadInt32();
    }
    SerializeMenuItems(ar, m_aItems);
}

void SerializeMenuItems(CArchive& ar, CMenuItemArray& items) {
    if (ar.IsStoring()) {
        ar.WriteCount(std::uint32_t(items.size()));
        for (CMenuItem& item : items) {
            item.Serialize(ar);
        }
        return;
    }
    const std::uint32_t count = ar.ReadCount();
    items.clear();
    items.resize(count);
    for (CMenuItem& item : items) {
        item.Serialize(ar);
    }
}
