#pragma once
// What a standard control reports to its dialog: the control's id and a
// notification code with the platform's values, plus what tree and sheet
// notifications carry. Dispatched synchronously, in the order they happen.

#include <QPoint>

class QTreeWidgetItem;
class QWidget;

// Buttons, edit boxes, combo and list boxes (command notifications).
constexpr int BN_CLICKED = 0;
constexpr int BN_DOUBLECLICKED = 5;
constexpr int EN_CHANGE = 0x0300;
constexpr int CBN_SELCHANGE = 1;
constexpr int CBN_DBLCLK = 2;
constexpr int CBN_EDITCHANGE = 5;
constexpr int LBN_SELCHANGE = 1;
constexpr int LBN_DBLCLK = 2;

// Tree views and property sheets (notify messages).
constexpr int NM_DBLCLK = -3;
constexpr int TVN_SELCHANGED = -451;
constexpr int TVN_ITEMEXPANDED = -455;
constexpr int TVN_BEGINDRAG = -456;
constexpr int TVN_DELETEITEM = -458;
constexpr int PSN_HELP = -205;

// Tree item states in CNotification::m_nNewState.
constexpr unsigned TVIS_SELECTED = 0x0002;
constexpr unsigned TVIS_EXPANDED = 0x0020;
constexpr unsigned TVIS_EXPANDEDONCE = 0x0040;

// TVN_ITEMEXPANDED actions.
constexpr unsigned TVE_COLLAPSE = 0x0001;
constexpr unsigned TVE_EXPAND = 0x0002;

struct CNotification {
    int m_nIdFrom = 0;
    int m_nCode = 0;
    QWidget* m_pControl = nullptr;
    // Tree notifications: the item before and after (TVN_SELCHANGED), the
    // item concerned (others) in m_pItemNew, with its state and the action.
    QTreeWidgetItem* m_pItemOld = nullptr;
    QTreeWidgetItem* m_pItemNew = nullptr;
    unsigned m_nNewState = 0;
    unsigned m_nAction = 0;
    QPoint m_ptDrag;  // TVN_BEGINDRAG: where the drag began, in the tree's viewport
};
