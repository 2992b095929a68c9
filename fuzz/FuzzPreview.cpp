// The design-time preview of any loadable block: Draw on a recorded device
// context at a few sizes, and GetMinimumSize. Drawing must give back the
// device context as it found it, whatever the settings ask for.

#include <cstdint>

#include "core/PagewrightExtension.h"
#include "fuzz/FuzzCheck.h"
#include "platform/Archive.h"
#include "platform/RecordingDeviceContext.h"

namespace {

bool SameState(const CDCState& a, const CDCState& b) {
    return a.m_font.face == b.m_font.face && a.m_font.height == b.m_font.height &&
           a.m_font.weight == b.m_font.weight && a.m_font.italic == b.m_font.italic &&
           a.m_crText == b.m_crText && a.m_nBkMode == b.m_nBkMode &&
           a.m_nPenStyle == b.m_nPenStyle && a.m_nPenWidth == b.m_nPenWidth &&
           a.m_crPen == b.m_crPen && a.m_bHollowBrush == b.m_bHollowBrush &&
           a.m_crBrush == b.m_crBrush && a.m_bClipped == b.m_bClipped;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    QByteArray input = FuzzBytes(data, size);
    CPagewrightExtension object;
    try {
        CArchive ar(&input, CArchive::load);
        object.Serialize(ar);
    } catch (const CArchiveException&) {
        return 0;
    }
    int width = 0;
    int height = 0;
    object.GetMinimumSize(width, height);
    const RECT rects[] = {{0, 0, 960, 120}, {0, 0, 300, 40}, {10, 20, 10, 20}};
    for (const RECT& rect : rects) {
        CRecordingDeviceContext dc;
        const CDCState before = dc.State();
        object.Draw(&dc, &rect);
        FUZZ_CHECK(dc.LiveObjects() == 0);
        FUZZ_CHECK(dc.FailedDeletes() == 0);
        FUZZ_CHECK(SameState(dc.State(), before));
    }
    return 0;
}
