#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "controls/FrameControl.h"
#include "platform/RecordingDeviceContext.h"

namespace {

// The dots stand out against what they are drawn on, whatever it is.
TEST(FocusRect, DotsInBlackOrWhiteAgainstTheBackground) {
    const struct {
        COLORREF background;
        COLORREF dot;
    } cases[] = {
        {RGB(255, 255, 255), RGB(0, 0, 0)},
        {RGB(0, 0, 0), RGB(255, 255, 255)},
        {RGB(0x46, 0x82, 0xB4), RGB(255, 255, 255)},  // steel blue
        {RGB(255, 255, 0), RGB(0, 0, 0)},             // yellow
        {RGB(0x30, 0x20, 0x10), RGB(255, 255, 255)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.background);
        CRecordingDeviceContext dc;
        DrawFocusRect(dc, RECT{10, 20, 14, 23}, c.background);
        std::set<std::pair<int, int>> dots;
        for (const CDCCall& call : dc.CallsOf(EDCOp::SetPixel)) {
            EXPECT_EQ(call.m_cr, c.dot);
            dots.emplace(call.m_nX, call.m_nY);
        }
        // Every other pixel of the 4 x 3 frame, on round the corners.
        EXPECT_EQ(dots, (std::set<std::pair<int, int>>{
                            {10, 20}, {12, 20}, {13, 21}, {12, 22}, {10, 22}}));
    }
}

}  // namespace
