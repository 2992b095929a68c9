#pragma once
// Classic control drawing for where no visual style draws: the scroll-bar
// arrow button and the dotted focus rectangle, on our device context.

#include "platform/DeviceContext.h"
#include "platform/WinTypes.h"

class QPalette;

inline constexpr unsigned DFC_SCROLL = 3;
inline constexpr unsigned DFCS_SCROLLDOWN = 0x0001;
inline constexpr unsigned DFCS_INACTIVE = 0x0100;
inline constexpr unsigned DFCS_PUSHED = 0x0200;

// A raised button (flat with a shadow frame when pushed) with a downward
// triangle; an inactive one has its triangle embossed in grey. Only the
// scroll-down arrow is drawn; other requests draw nothing and answer false.
bool DrawFrameControl(CDeviceContext& dc, const RECT& rect, unsigned type, unsigned state,
                      const QPalette& palette);

// The dotted focus rectangle: every other pixel of a one-pixel frame just
// inside `rect`, from its top-left corner round it clockwise, in black or
// white, whichever stands out against `background`, the colour it lies on.
void DrawFocusRect(CDeviceContext& dc, const RECT& rect, COLORREF background);
