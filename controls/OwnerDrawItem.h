#pragma once
// What an owner-drawn list item is drawn with, as the platform hands it to
// the control that draws its own items.

#include "interface/Types.h"
#include "platform/DeviceContext.h"

struct COwnerDrawItem {
    CDeviceContext* pDC = nullptr;
    // The item's index; -1 for the selection field of a list that has no
    // item selected.
    int nItemID = -1;
    RECT rcItem;
    bool bSelected = false;
    bool bFocus = false;
};
