/*
 * Keeps the items tree inside a Qt tree widget: a handle is the item's own pointer, and a node
 * made here owns its record, so freeing the node frees the record. Sibling steps lean on a
 * position remembered in the nodes, which is checked before use and passed on to the neighbour, so
 * a walk in order needs no searching. Insertion uses the same memory, and deletion takes a whole
 * branch out before freeing it. A handle is good until its node is deleted.
 */
#include "editor/TreeCtrlItems.h"

#include <vector>

#include "core/MenuItem.h"
#include "platform/TreeCtrl.h"

namespace {

// Qt leaves type numbers from UserType up to the application, so this one tells AsNode that the
// downcast to CItemNode is valid.
constexpr int kNodeType = QTreeWidgetItem::UserType + 0x31;

class CItemNode : public QTreeWidgetItem {
public:
    CItemNode(std::unique_ptr<CMenuItem> record, int image)
        : QTreeWidgetItem(kNodeType), m_record(std::move(record)), m_nImage(image) {}

    std::unique_ptr<CMenuItem> m_record;
    int m_nImage;
    // Where the node stood when last looked up among its siblings; checked
    // before use, so a stale guess only costs a search.
    int m_nIndexGuess = -1;
};

CItemNode* AsNode(QTreeWidgetItem* item) {
    return item && item->type() == kNodeType ? static_cast<CItemNode*>(item) : nullptr;
}

bool IsPlace(HTREEITEM handle) {
    // These three are marker values, not addresses; Item must sort them out before it casts a
    // handle to a pointer.
    return handle == TVI_ROOT || handle == TVI_FIRST || handle == TVI_LAST;
}

}  // namespace

QTreeWidgetItem* CTreeCtrlItems::Item(HTREEITEM handle) {
    return IsPlace(handle) ? nullptr : reinterpret_cast<QTreeWidgetItem*>(handle);
}

QTreeWidgetItem* CTreeCtrlItems::Container(QTreeWidgetItem* item) const {
    QTreeWidgetItem* parent = item->parent();
    // Qt gives a top-level item no parent. The invisible root stands in for it, so index
    // arithmetic is the same at every level.
    return parent ? parent : m_tree.invisibleRootItem();
}

int CTreeCtrlItems::IndexOf(QTreeWidgetItem* item) const {
    QTreeWidgetItem* container = Container(item);
    CItemNode* node = AsNode(item);
    // With a guess of 5 and the sibling at 2 since removed, child 5 is another item or none, so
    // the search below finds 4 and stores it.
    if (node && node->m_nIndexGuess >= 0 && node->m_nIndexGuess < container->childCount() &&
        container->child(node->m_nIndexGuess) == item) {
        return node->m_nIndexGuess;
    }
    const int index = container->indexOfChild(item);
    if (node) {
        node->m_nIndexGuess = index;
    }
    return index;
}

HTREEITEM CTreeCtrlItems::Sibling(HTREEITEM handle, int step) const {
    QTreeWidgetItem* item = Item(handle);
    if (!item) {
        return nullptr;
    }
    const int index = IndexOf(item) + step;
    QTreeWidgetItem* container = Container(item);
    if (index < 0 || index >= container->childCount()) {
        return nullptr;
    }
    QTreeWidgetItem* sibling = container->child(index);
    // The neighbour's place is known here at no cost; leaving it in the node spares the next step
    // its search.
    if (CItemNode* node = AsNode(sibling)) {
        node->m_nIndexGuess = index;
    }
    return Handle(sibling);
}

HTREEITEM CTreeCtrlItems::GetRootItem() const {
    return Handle(m_tree.topLevelItem(0));
}

HTREEITEM CTreeCtrlItems::GetChildItem(HTREEITEM handle) const {
    if (handle == TVI_ROOT) {
        return GetRootItem();
    }
    QTreeWidgetItem* item = Item(handle);
    QTreeWidgetItem* child = item ? item->child(0) : nullptr;
    // Starts the chain of known positions that Sibling then carries along the group.
    if (CItemNode* node = AsNode(child)) {
        node->m_nIndexGuess = 0;
    }
    return Handle(child);
}

HTREEITEM CTreeCtrlItems::GetNextSiblingItem(HTREEITEM item) const {
    return Sibling(item, 1);
}

HTREEITEM CTreeCtrlItems::GetPrevSiblingItem(HTREEITEM item) const {
    return Sibling(item, -1);
}

HTREEITEM CTreeCtrlItems::GetParentItem(HTREEITEM handle) const {
    QTreeWidgetItem* item = Item(handle);
    // A top-level item gives null here, not TVI_ROOT.
    return item ? Handle(item->parent()) : nullptr;
}

HTREEITEM CTreeCtrlItems::GetSelectedItem() const {
    QTreeWidgetItem* current = m_tree.currentItem();
    // In Qt the current item may be unselected, and such an item does not count as the selection.
    return current && current->isSelected() ? Handle(current) : nullptr;
}

void CTreeCtrlItems::SelectItem(HTREEITEM handle) {
    QTreeWidgetItem* item = Item(handle);
    m_tree.setCurrentItem(item);
    if (item) {
        m_tree.scrollToItem(item);
    }
}

HTREEITEM CTreeCtrlItems::InsertItem(const CString& label, int image, HTREEITEM parent,
                                     HTREEITEM insertAfter, std::unique_ptr<CMenuItem> data) {
    QTreeWidgetItem* container = parent == TVI_ROOT ? m_tree.invisibleRootItem() : Item(parent);
    if (!container) {
        // The record came in by value, so on this path it is destroyed with the argument.
        return nullptr;
    }
    // The end of the group is the fallback: it serves TVI_LAST, null, and an insertAfter that has
    // another parent.
    int index = container->childCount();
    if (insertAfter == TVI_FIRST) {
        index = 0;
    } else if (QTreeWidgetItem* after = Item(insertAfter); after && Container(after) == container) {
        index = IndexOf(after) + 1;
    }
    auto* node = new CItemNode(std::move(data), image);
    node->setText(0, label);
    if (image >= 0 && image < m_images.size()) {
        node->setIcon(0, m_images[image]);
    }
    container->insertChild(index, node);
    // Makes appending after the node just inserted free of searches.
    node->m_nIndexGuess = index;
    return Handle(node);
}

CMenuItem* CTreeCtrlItems::GetItemData(HTREEITEM handle) const {
    CItemNode* node = AsNode(Item(handle));
    return node ? node->m_record.get() : nullptr;
}

CString CTreeCtrlItems::GetItemText(HTREEITEM handle) const {
    QTreeWidgetItem* item = Item(handle);
    return item ? item->text(0) : CString();
}

void CTreeCtrlItems::SetItemText(HTREEITEM handle, const CString& label) {
    if (QTreeWidgetItem* item = Item(handle)) {
        item->setText(0, label);
    }
}

int CTreeCtrlItems::GetItemImage(HTREEITEM handle) const {
    CItemNode* node = AsNode(Item(handle));
    return node ? node->m_nImage : -1;
}

void CTreeCtrlItems::Expand(HTREEITEM handle) {
    QTreeWidgetItem* item = Item(handle);
    if (item && item->childCount() > 0) {
        item->setExpanded(true);
    }
}

void CTreeCtrlItems::DeleteItem(HTREEITEM handle) {
    QTreeWidgetItem* item = Item(handle);
    if (!item || item->treeWidget() != &m_tree) {
        return;
    }
    // Out of the control in one step, then freed without recursion: the
    // control's own deletion walks the subtree on the stack and removes
    // each child by searching for it among its siblings.
    Container(item)->takeChild(IndexOf(item));
    // Children are detached before their parent is freed, so the destructor finds none to delete.
    // Parents go before their children.
    std::vector<QTreeWidgetItem*> pending{item};
    while (!pending.empty()) {
        QTreeWidgetItem* next = pending.back();
        pending.pop_back();
        for (QTreeWidgetItem* child : next->takeChildren()) {
            pending.push_back(child);
        }
        if (m_onDelete) {
            // The node and its record are still alive here, but it has neither parent nor children
            // any more.
            m_onDelete(next);
        }
        delete next;
    }
}
