#pragma once
// A tree view that reports to its dialog as the platform's tree does:
// selection changes (also those made by code), double-clicks, expansions
// with the item's state, the start of a drag (Qt's own drag is not used; the
// dialog drives the drop itself), and each item it deletes.

#include <QTreeWidget>
#include <functional>

#include "platform/Notification.h"

class CTreeCtrl : public QTreeWidget {
public:
    explicit CTreeCtrl(QWidget* parent = nullptr);

    // Where the notifications go; the dialog sets it. The id fields are
    // filled in by the receiver.
    std::function<void(CNotification&)> m_notify;

    // TVIS_SELECTED, TVIS_EXPANDED and TVIS_EXPANDEDONCE as they stand.
    unsigned GetItemState(QTreeWidgetItem* item) const;
    // Deletes the item and everything below it, reporting TVN_DELETEITEM for
    // each (children first) before it goes.
    void DeleteItem(QTreeWidgetItem* item);
    // The item under a point of the viewport, or null.
    QTreeWidgetItem* HitTest(const QPoint& viewportPos) const { return itemAt(viewportPos); }

protected:
    void startDrag(Qt::DropActions supportedActions) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void Send(int code, QTreeWidgetItem* itemNew, QTreeWidgetItem* itemOld = nullptr,
              unsigned action = 0);
    void OnExpanded(QTreeWidgetItem* item, bool expanded);

    QPoint m_pressPos;
};
