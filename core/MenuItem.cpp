#include "core/MenuItem.h"

#include <utility>

#include "platform/Archive.h"

CMenuItemArray::CMenuItemArray(const CMenuItemArray& other)
    : QList<CMenuItem>(other.cbegin(), other.cend()) {}

CMenuItemArray& CMenuItemArray::operator=(const CMenuItemArray& other) {
    // Copy first: `other` may live inside this array (a record assigned from
    // one of its own descendants) and must survive until it has been read.
    if (this != &other) {
        CMenuItemArray copy(other);
        QList<CMenuItem>::operator=(std::move(copy));
    }
    return *this;
}

bool CMenuItem::operator==(const CMenuItem& other) const {
    return m_strText == other.m_strText && m_strURL == other.m_strURL &&
           m_strTarget == other.m_strTarget && m_strIcon == other.m_strIcon &&
           m_bActive == other.m_bActive && m_aItems == other.m_aItems;
}

namespace {

void ReadItems(CArchive& ar, CMenuItemArray& items, int level);

// Reads into a fresh record, so a failure anywhere below leaves nothing half
// built in the caller's tree. The recursion is bounded by kMaxMenuDepth.
void ReadRecord(CArchive& ar, CMenuItem& item, int level) {
    item.m_strText = ar.ReadString();
    item.m_strURL = ar.ReadString();
    item.m_strTarget = ar.ReadString();
    item.m_strIcon = ar.ReadString();
    item.m_bActive = ar.ReadInt32();
    ReadItems(ar, item.m_aItems, level + 1);
}

// `level` is the level of the records the count introduces.
void ReadItems(CArchive& ar, CMenuItemArray& items, int level) {
    const std::uint32_t count = ar.ReadCount();
    if (count == 0) {
        items.clear();
        return;
    }
    if (level > kMaxMenuDepth) {
        throw CArchiveException("menu nested too deeply", ar.Position());
    }
    ar.RequireItems(count, kMinMenuRecordBytes);
    CMenuItemArray read;
    read.resize(qsizetype(count));
    for (CMenuItem& item : read) {
        ReadRecord(ar, item, level);
    }
    items = std::move(read);
}

}  // namespace

void CMenuItem::Write(CArchive& ar) const {
    ar.WriteString(m_strText);
    ar.WriteString(m_strURL);
    ar.WriteString(m_strTarget);
    ar.WriteString(m_strIcon);
    ar.WriteInt32(m_bActive);
    WriteMenuItems(ar, m_aItems);
}

void CMenuItem::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        Write(ar);
        return;
    }
    CMenuItem read;
    ReadRecord(ar, read, 1);
    *this = std::move(read);
}

void WriteMenuItems(CArchive& ar, const CMenuItemArray& items) {
    ar.WriteCount(std::uint32_t(items.size()));
    for (const CMenuItem& item : items) {
        item.Write(ar);
    }
}

void ReadMenuItems(CArchive& ar, CMenuItemArray& items) {
    ReadItems(ar, items, 1);
}

void SerializeMenuItems(CArchive& ar, CMenuItemArray& items) {
    if (ar.IsStoring()) {
        WriteMenuItems(ar, items);
    } else {
        ReadMenuItems(ar, items);
    }
}
