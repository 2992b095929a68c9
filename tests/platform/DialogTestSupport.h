#pragma once
// Acting on a live dialog as its user would.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include "platform/WindowMessages.h"

// The control (an id'd widget) that holds the focus now, 0 for none.
inline int FocusedId() {
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget()) {
        if (const int id = GetDlgCtrlID(w)) {
            return id;
        }
    }
    return 0;
}

inline void Activate(QWidget& window) {
    window.activateWindow();
    QApplication::setActiveWindow(&window);
}

// Replaces an edit box's text by typing.
inline void TypeInto(QWidget* control, const QString& text) {
    auto* edit = qobject_cast<QLineEdit*>(control);
    if (!edit) {
        if (auto* combo = qobject_cast<QComboBox*>(control)) {
            edit = combo->lineEdit();
        }
    }
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

// Picks an entry of a combo box as the user does.
inline void PickIndex(QWidget* control, int index) {
    auto* combo = qobject_cast<QComboBox*>(control);
    ASSERT_NE(combo, nullptr);
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}
