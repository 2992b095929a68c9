#include "core/PagewrightExtension.h"
#include "css/StyleSections.h"
#include "css/StyleWriter.h"

namespace {

// Room for the longest sheet (stacked or justified appearances) with a
// generous font name, so the sheet is built without a reallocation.
constexpr qsizetype kSheetReserve = 20 * 1024;

}  // namespace

CString CPagewrightExtension::GetCSS() {
    CStyleWriter writer(kSheetReserve + m_strFontName.size());
    WriteBaseSection(*this, writer);
    WriteNavbarSection(*this, writer);
    WriteResponsiveSection(*this, writer);
    WriteCueSection(*this, writer);
    return writer.Take();
}
