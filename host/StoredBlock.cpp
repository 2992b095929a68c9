#include "host/StoredBlock.h"

#include "platform/Archive.h"

CStoredBlock ReadStoredBlock(const QByteArray& block) {
    QByteArray data = block;
    CArchive ar(&data, CArchive::load);
    CStoredBlock project;
    project.version = ar.ReadInt32();
#define ARBELON_BLOCK_READ_Int32(field) project.field = ar.ReadInt32()
#define ARBELON_BLOCK_READ_Color(field) project.field = ar.ReadUInt32()
#define ARBELON_BLOCK_READ_String(field) project.field = ar.ReadString()
#define ARBELON_BLOCK_READ_Menu(field) ReadMenuItems(ar, project.field)
#define ARBELON_BLOCK_READ(kind, field) ARBELON_BLOCK_READ_##kind(field);
    ARBELON_PERSISTED_FIELDS(ARBELON_BLOCK_READ)
#undef ARBELON_BLOCK_READ
#undef ARBELON_BLOCK_READ_Menu
#undef ARBELON_BLOCK_READ_String
#undef ARBELON_BLOCK_READ_Color
#undef ARBELON_BLOCK_READ_Int32
    if (project.version >= kArchiveVersion) {
        const std::uint32_t count = ar.ReadCount();
        ar.RequireItems(count, 2);
        project.m_mapBreakpointData.reserve(qsizetype(count));
        for (std::uint32_t i = 0; i < count; ++i) {
            QString key = ar.ReadString();
            QString value = ar.ReadString();
            project.m_mapBreakpointData.append({std::move(key), std::move(value)});
        }
    }
    if (ar.BytesLeft() > 0) {
        throw CArchiveException("unexpected data after the end of the block", ar.Position());
    }
    return project;
}

QList<int> StoredBreakpointWidths(const CStoredBlock& project) {
    QList<int> widths;
    for (const auto& [key, value] : project.m_mapBreakpointData) {
        bool ok = false;
        const int width = key.toInt(&ok);
        if (ok && width > 0 && key == QString::number(width) && !widths.contains(width)) {
            widths.append(width);
        }
    }
    return widths;
}
