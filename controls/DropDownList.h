#pragma once
// The lists drop down below their box and show a page of items, as on the
// original platform, rather than opening as a menu over the box that some
// styles (Fusion among them) make of a combo box's list, tall enough for
// every item.

#include <QComboBox>

inline void DropListBelowBox(QComboBox& box) {
    box.setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
}
