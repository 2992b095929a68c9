#pragma once
// The icon picker: a drop-down list of "(None)" and every icon name of the
// icon table, each item drawn with its glyph in the "FontAwesome" face beside
// its name. Item 0 means no icon; item k from 1 on is table row k - 1. The
// list and its selection field are drawn by DrawItem, as an owner-drawn
// list with fixed item height is on the platform.

#include <QComboBox>

#include "controls/OwnerDrawItem.h"

class CIconComboBox : public QComboBox {
public:
    static constexpr int kItemHeight = 18;

    explicit CIconComboBox(QWidget* parent = nullptr);

    // Replaces the items with "(None)" and the names of the icon table.
    void FillIconNames();
    // Selects the item whose text is exactly `name`, "(None)" for an empty
    // name (names are case-sensitive, as the table is); an unknown name
    // selects nothing. Returns the index or -1.
    int SelectIcon(const QString& name);

    // The platform's item heights: index -1 is the selection field, any
    // other index the (fixed) height of every list item.
    void SetItemHeight(int index, int height);
    int GetItemHeight(int index) const;

    // The owner-draw handlers.
    virtual int MeasureItem(int itemID) const;
    virtual void DrawItem(const COwnerDrawItem& item);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSize WithFieldHeight(QSize size) const;

    int m_nFieldHeight = 0;  // 0: as the style sizes it
    int m_nItemHeight = 0;   // 0: as MeasureItem gives
};
