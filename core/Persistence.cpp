#include <QList>
#include <QPair>
#include <algorithm>
#include <utility>

#include "core/PagewrightExtension.h"
#include "core/PersistedFields.h"
#include "platform/Archive.h"

namespace {

void StoreInt32(CArchive& ar, int value) {
    ar.WriteInt32(value);
}
void StoreColor(CArchive& ar, COLORREF value) {
    ar.WriteUInt32(value);
}
void StoreString(CArchive& ar, const CString& value) {
    ar.WriteString(value);
}
void StoreMenu(CArchive& ar, const CMenuItemArray& value) {
    WriteMenuItems(ar, value);
}

void LoadInt32(CArchive& ar, int& value) {
    value = ar.ReadInt32();
}
void LoadColor(CArchive& ar, COLORREF& value) {
    value = ar.ReadUInt32();
}
void LoadString(CArchive& ar, CString& value) {
    value = ar.ReadString();
}
void LoadMenu(CArchive& ar, CMenuItemArray& value) {
    ReadMenuItems(ar, value);
}

// A map entry is at least two empty 8-bit strings.
constexpr qsizetype kMinMapEntryBytes = 2;

// Everything a block carries, read aside so that a failed load changes
// nothing in the object.
struct LoadedBlock {
#define ARBELON_DECLARE_FIELD(kind, field) decltype(CPagewrightExtension::field) field{};
    ARBELON_PERSISTED_FIELDS(ARBELON_DECLARE_FIELD)
#undef ARBELON_DECLARE_FIELD
    QList<QPair<CString, CString>> breakpointEntries;
};

}  // namespace

void CPagewrightExtension::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteInt32(kArchiveVersion);
#define ARBELON_STORE_FIELD(kind, field) Store##kind(ar, field);
        ARBELON_PERSISTED_FIELDS(ARBELON_STORE_FIELD)
#undef ARBELON_STORE_FIELD
        // Sorted, so saving the same object always gives the same bytes; the
        // hash's own order changes from one process to the next.
        QList<CString> keys = m_mapBreakpointData.keys();
        std::sort(keys.begin(), keys.end());
        ar.WriteCount(std::uint32_t(keys.size()));
        for (const CString& key : keys) {
            ar.WriteString(key);
            ar.WriteString(m_mapBreakpointData.value(key));
        }
        return;
    }

    LoadedBlock block;
    const std::int32_t version = ar.ReadInt32();
#define ARBELON_LOAD_FIELD(kind, field) Load##kind(ar, block.field);
    ARBELON_PERSISTED_FIELDS(ARBELON_LOAD_FIELD)
#undef ARBELON_LOAD_FIELD
    if (version >= kArchiveVersion) {
        const std::uint32_t count = ar.ReadCount();
        ar.RequireItems(count, kMinMapEntryBytes);
        block.breakpointEntries.reserve(qsizetype(count));
        for (std::uint32_t i = 0; i < count; ++i) {
            CString key = ar.ReadString();
            CString value = ar.ReadString();
            block.breakpointEntries.append({std::move(key), std::move(value)});
        }
    }

    // Everything is read: commit. Entries under keys the block does not
    // mention stay in the map.
    CMapStringToString map = m_mapBreakpointData;
    for (const auto& [key, value] : block.breakpointEntries) {
        map.insert(key, value);
    }
#define ARBELON_COMMIT_FIELD(kind, field) field = std::move(block.field);
    ARBELON_PERSISTED_FIELDS(ARBELON_COMMIT_FIELD)
#undef ARBELON_COMMIT_FIELD
    m_mapBreakpointData = std::move(map);
    MenuChanged();
}
