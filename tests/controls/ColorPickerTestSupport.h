#pragma once
// A window that records what its colour picker tells it, and the events the
// tests drive the picker and its popup with.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QList>
#include <QMouseEvent>
#include <QWidget>
#include <ostream>

#include "controls/ColorPalettePopup.h"
#include "controls/ColorPicker.h"
#include "platform/WindowMessages.h"

struct CMessage {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const CMessage&) const = default;
};

inline void PrintTo(const CMessage& m, std::ostream* os) {
    *os << "{" << m.message << ", 0x" << std::hex << m.wParam << std::dec << ", " << m.lParam
        << "}";
}

class CRecordingWindow : public QWidget, public CMessageTarget {
public:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        messages.append(CMessage{message, wParam, lParam});
        return 0;
    }
    QList<CMessage> messages;
};

inline void SendKey(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QCoreApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QCoreApplication::sendEvent(widget, &release);
}

// A mouse event at a point in the popup's client coordinates; its screen
// position follows from the popup's place on the screen.
inline void SendMouse(QWidget* widget, QEvent::Type type, QPoint client) {
    const Qt::MouseButtons buttons =
        type == QEvent::MouseButtonPress ? Qt::MouseButtons(Qt::LeftButton) : Qt::NoButton;
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(client), QPointF(widget->geometry().topLeft() + client), button,
                      buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

inline QPoint Centre(const RECT& rc) {
    return QPoint((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
}

// Closes whatever popup a test left open and deletes what was deleted later.
inline void FlushPopups() {
    while (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
