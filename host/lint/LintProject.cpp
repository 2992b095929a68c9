/*
 * Decodes a stored block into a CLintProject in one forward pass: the version, then the fields in
 * the order ARBELON_PERSISTED_FIELDS lists them, then the breakpoint pairs.
 */
#include "host/lint/LintProject.h"

#include "host/BlockJson.h"
#include "platform/Archive.h"

CLintProject ReadLintProject(const QByteArray& block) {
    QByteArray data = block;
    CArchive ar(&data, CArchive::load);
    CLintProject project;
    project.version = ar.ReadInt32();
#define ARBELON_LINT_READ_Int32(field) project.field = ar.ReadInt32()
#define ARBELON_LINT_READ_Color(field) project.field = ar.ReadUInt32()
#define ARBELON_LINT_READ_String(field) project.field = ar.ReadString()
#define ARBELON_LINT_READ_Menu(field) ReadMenuItems(ar, project.field)
#define ARBELON_LINT_READ(kind, field) ARBELON_LINT_READ_##kind(field);
    // The reads carry no field names, so the order of the list is the format: reordering it would
    // put values into the wrong fields.
    ARBELON_PERSISTED_FIELDS(ARBELON_LINT_READ)
#undef ARBELON_LINT_READ
#undef ARBELON_LINT_READ_Menu
#undef ARBELON_LINT_READ_String
#undef ARBELON_LINT_READ_Color
#undef ARBELON_LINT_READ_Int32
    if (project.version >= kArchiveVersion) {
        const std::uint32_t count = ar.ReadCount();
        // Two strings per entry. The count comes from the data, so this stands before reserve()
        // allocates for it.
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
