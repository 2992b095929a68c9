/*
 * Turns Qt's tree signals, drags and its own deletions into CNotification records, which Send
 * fills in and passes to m_notify. The handler runs synchronously, so the item state it receives
 * is the one at the moment of the call. The last press position goes along with each notification.
 */
#include "platform/TreeCtrl.h"

#include <QMouseEvent>

namespace {

// Stored as data on the item itself, so the mark goes away with the item.
constexpr int kExpandedOnceRole = Qt::UserRole + 0x7E01;

}  // namespace

CTreeCtrl::CTreeCtrl(QWidget* parent) : QTreeWidget(parent) {
    setHeaderHidden(true);
    setColumnCount(1);
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current, QTreeWidgetItem* previous) {
                Send(TVN_SELCHANGED, current, previous);
            });
    connect(this, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item, int) { Send(NM_DBLCLK, item); });
    connect(this, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem* item) { OnExpanded(item, true); });
    connect(this, &QTreeWidget::itemCollapsed, this,
            [this](QTreeWidgetItem* item) { OnExpanded(item, false); });
}

unsigned CTreeCtrl::GetItemState(QTreeWidgetItem* item) const {
    if (!item) {
        return 0;
    }
    unsigned state = 0;
    // The current item counts as selected even when it is not highlighted.
    if (item == currentItem() || item->isSelected()) {
        state |= TVIS_SELECTED;
    }
    if (item->isExpanded()) {
        state |= TVIS_EXPANDED;
    }
    if (item->data(0, kExpandedOnceRole).toBool()) {
        state |= TVIS_EXPANDEDONCE;
    }
    return state;
}

void CTreeCtrl::OnExpanded(QTreeWidgetItem* item, bool expanded) {
    // The state reported is the one after the change; "expanded once" is
    // only set once the first expansion has been reported.
    Send(TVN_ITEMEXPANDED, item, nullptr, expanded ? TVE_EXPAND : TVE_COLLAPSE);
    if (expanded) {
        // The first expansion is thus reported without TVIS_EXPANDEDONCE and later ones with it;
        // collapsing does not clear it. The item is used after Send, so the handler must not
        // delete it.
        item->setData(0, kExpandedOnceRole, true);
    }
}

void CTreeCtrl::Send(int code, QTreeWidgetItem* itemNew, QTreeWidgetItem* itemOld,
                     unsigned action) {
    if (!m_notify) {
        return;
    }
    CNotification n;
    n.m_nCode = code;
    n.m_pControl = this;
    n.m_pItemNew = itemNew;
    n.m_pItemOld = itemOld;
    n.m_nNewState = GetItemState(itemNew);
    n.m_nAction = action;
    n.m_ptDrag = m_pressPos;
    // Calling a copy keeps the function alive even if the handler replaces m_notify while it runs.
    const auto notify = m_notify;
    notify(n);
}

void CTreeCtrl::DeleteItem(QTreeWidgetItem* item) {
    if (!item) {
        return;
    }
    // Deleting a child detaches it from its parent, so the count falls each round and the loop
    // ends.
    while (item->childCount() > 0) {
        DeleteItem(item->child(item->childCount() - 1));
    }
    // Sent while the item still exists, so the handler can read its data.
    Send(TVN_DELETEITEM, nullptr, item);
    delete item;
}

void CTreeCtrl::mousePressEvent(QMouseEvent* event) {
    // Stored before the base class runs, since that may change the current item and send a
    // notification carrying this position.
    m_pressPos = event->position().toPoint();
    QTreeWidget::mousePressEvent(event);
}

void CTreeCtrl::startDrag(Qt::DropActions) {
    // Looks under the press position, not the current mouse position, which has already moved by
    // the time a drag starts.
    if (QTreeWidgetItem* item = itemAt(m_pressPos)) {
        Send(TVN_BEGINDRAG, item);
    }
}
