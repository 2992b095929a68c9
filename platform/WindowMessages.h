#pragma once
// Controls talk to the window that holds them as on the original platform: a
// numbered message with two arguments, sent synchronously to the parent. A
// control is known to its dialog by a numeric id.

#include <QWidget>
#include <cstdint>

using UINT = unsigned;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

constexpr UINT WM_USER = 0x0400;

// A window that handles the messages its controls send it.
class CMessageTarget {
public:
    virtual ~CMessageTarget() = default;
    virtual LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;
};

// Sends the message to the nearest ancestor of `control` that is a message
// target and returns its answer; 0 when there is none.
LRESULT SendMessageToParent(QWidget* control, UINT message, WPARAM wParam, LPARAM lParam);

// Control ids. A widget without one has id 0.
void SetDlgCtrlID(QWidget* control, int id);
int GetDlgCtrlID(const QWidget* control);

// The first descendant of `parent` (breadth first) with the id, or null.
QWidget* FindDlgItem(const QWidget* parent, int id);
