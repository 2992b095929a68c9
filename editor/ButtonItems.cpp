/*
 * Turns menu records into tree nodes and back, and moves nodes by copying them. A node's own
 * record has no children, so the nesting lives only in the tree until BuildItems gathers it again.
 * MoveUp, MoveDown and Drop just work out a parent and a place; MoveTreeItem checks them, copies
 * the subtree and deletes the old one. Handles into the old subtree are then dead, and callers
 * must go on with the returned node.
 */
#include "editor/ButtonItems.h"

#include <utility>
#include <vector>

// Only the URL decides: a group without children is still a group, and a record with children but
// another URL is not.
bool CButtonItems::IsGroup(const CMenuItem& record) {
    return record.m_strURL == QLatin1String(CMenuItem::kGroupMarker);
}

bool CButtonItems::IsGroup(HTREEITEM item) const {
    const CMenuItem* record = item ? m_tree.GetItemData(item) : nullptr;
    return record && IsGroup(*record);
}

std::unique_ptr<CMenuItem> CButtonItems::NodeRecord(const CMenuItem& record) {
    // A node's children are its child nodes: its record keeps only the texts.
    auto data = std::make_unique<CMenuItem>();
    data->m_strText = record.m_strText;
    data->m_strURL = record.m_strURL;
    data->m_strTarget = record.m_strTarget;
    data->m_strIcon = record.m_strIcon;
    return data;
}

HTREEITEM CButtonItems::InsertRecord(const CMenuItem& record, HTREEITEM parent) {
    const auto insert = [this](const CMenuItem& r, HTREEITEM under) {
        return m_tree.InsertItem(r.m_strText, IsGroup(r) ? kGroupImage : kLinkImage, under,
                                 TVI_LAST, NodeRecord(r));
    };
    const HTREEITEM top = insert(record, parent);
    // Each node's children are made together, in order, before any of their
    // own; a node is expanded once it has its children.
    std::vector<std::pair<const CMenuItem*, HTREEITEM>> pending{{&record, top}};
    while (!pending.empty()) {
        // Taken by value, since pop_back destroys the entry. The last sibling's subtree is filled
        // first, which changes no order because the siblings already stand in place.
        const auto [source, node] = pending.back();
        pending.pop_back();
        if (!node || source->m_aItems.isEmpty()) {
            continue;
        }
        for (const CMenuItem& child : source->m_aItems) {
            pending.emplace_back(&child, insert(child, node));
        }
        m_tree.Expand(node);
    }
    return top;
}

void CButtonItems::InsertRecords(const CMenuItemArray& records) {
    for (const CMenuItem& record : records) {
        InsertRecord(record, TVI_ROOT);
    }
}

HTREEITEM CButtonItems::NodeAt(int group, int link) const {
    // The n-th of the siblings starting at `first`, or null.
    const auto nth = [this](HTREEITEM first, int n) {
        // Running out of siblings ends in null: with two nodes, n = 2 steps from the first to the
        // second and then to null.
        HTREEITEM node = n >= 0 ? first : nullptr;
        for (; node && n > 0; --n) {
            node = m_tree.GetNextSiblingItem(node);
        }
        return node;
    };
    const HTREEITEM parent = nth(m_tree.GetRootItem(), group);
    if (!parent || link < 0) {
        return parent;
    }
    return nth(m_tree.GetChildItem(parent), link);
}

HTREEITEM CButtonItems::AddGroup(const CString& name) {
    CMenuItem group;
    group.m_strText = name;
    group.m_strURL = QString::fromLatin1(CMenuItem::kGroupMarker);
    return m_tree.InsertItem(name, kGroupImage, TVI_ROOT, TVI_LAST, NodeRecord(group));
}

HTREEITEM CButtonItems::LinkParent() const {
    if (const HTREEITEM selected = m_tree.GetSelectedItem()) {
        const HTREEITEM parent = m_tree.GetParentItem(selected);
        return parent ? parent : selected;
    }
    return m_tree.GetRootItem();
}

HTREEITEM CButtonItems::AddLink(const CMenuItem& link) {
    HTREEITEM parent = LinkParent();
    if (!parent) {
        parent = AddGroup(QStringLiteral("Group"));
    }
    const HTREEITEM node =
        m_tree.InsertItem(link.m_strText, kLinkImage, parent, TVI_LAST, NodeRecord(link));
    m_tree.Expand(parent);
    return node;
}

HTREEITEM CButtonItems::ParentOf(HTREEITEM item) const {
    const HTREEITEM parent = m_tree.GetParentItem(item);
    // GetParentItem gives null at the top level, but MoveTreeItem refuses a null parent and
    // parents are compared as handles, so TVI_ROOT has to stand in.
    return parent ? parent : TVI_ROOT;
}

bool CButtonItems::MayGoUnder(HTREEITEM node, HTREEITEM newParent) const {
    // Tested before the kind of node, so a node in an unusual place can still be reordered there.
    if (newParent == ParentOf(node)) {
        return true;
    }
    if (IsGroup(node)) {
        return newParent == TVI_ROOT;
    }
    return newParent != TVI_ROOT && IsGroup(newParent) && !m_tree.GetParentItem(newParent);
}

HTREEITEM CButtonItems::CopyNode(HTREEITEM source, HTREEITEM parent, HTREEITEM insertAfter) {
    // The record is duplicated because the source node is deleted once the move is done; a node
    // without one gets an empty record.
    const CMenuItem* record = m_tree.GetItemData(source);
    return m_tree.InsertItem(m_tree.GetItemText(source), m_tree.GetItemImage(source), parent,
                             insertAfter, NodeRecord(record ? *record : CMenuItem()));
}

HTREEITEM CButtonItems::MoveTreeItem(HTREEITEM node, HTREEITEM newParent, HTREEITEM insertAfter,
                                     bool dropMode) {
    if (!node || !newParent) {
        return nullptr;
    }
    if (newParent == node) {
        return node;
    }
    // Overrides the TVI_LAST that Drop passes: dropped on its own group a link becomes the first,
    // on another group the last.
    if (dropMode && newParent == ParentOf(node)) {
        insertAfter = TVI_FIRST;
    }
    if (newParent != TVI_ROOT) {
        // A node can't go below itself, or its copy would be deleted with it. With A > B > C,
        // moving A under C climbs C, B, A and is refused.
        for (HTREEITEM up = newParent; up; up = m_tree.GetParentItem(up)) {
            if (up == node) {
                return nullptr;
            }
        }
    }
    if (!MayGoUnder(node, newParent)) {
        return nullptr;
    }
    const HTREEITEM moved = CopyNode(node, newParent, insertAfter);
    if (!moved) {
        return nullptr;
    }
    // The subtree follows in order, every node new and collapsed. Its nodes
    // keep their places relative to the moved one, so no rule refuses them:
    // refusing one would lose it with the old node.
    std::vector<std::pair<HTREEITEM, HTREEITEM>> pending{{node, moved}};
    while (!pending.empty()) {
        const auto [from, to] = pending.back();
        pending.pop_back();
        for (HTREEITEM child = m_tree.GetChildItem(from); child;
             child = m_tree.GetNextSiblingItem(child)) {
            pending.emplace_back(child, CopyNode(child, to, TVI_LAST));
        }
    }
    // Last, because the loop above still reads the old nodes.
    m_tree.DeleteItem(node);
    return moved;
}

HTREEITEM CButtonItems::MoveUp(HTREEITEM node) {
    if (!node) {
        return nullptr;
    }
    // Two back, so that it lands before its previous sibling.
    const HTREEITEM previous = m_tree.GetPrevSiblingItem(node);
    const HTREEITEM beforePrevious = previous ? m_tree.GetPrevSiblingItem(previous) : nullptr;
    // The old node still stands while the copy is placed. For A, B, C, moving C up inserts after
    // A, giving A, C, B, C, and deleting the old one leaves A, C, B. Moving B up finds nothing
    // before A and uses TVI_FIRST.
    return MoveTreeItem(node, ParentOf(node), beforePrevious ? beforePrevious : TVI_FIRST, false);
}

HTREEITEM CButtonItems::MoveDown(HTREEITEM node) {
    if (!node) {
        return nullptr;
    }
    const HTREEITEM next = m_tree.GetNextSiblingItem(node);
    // A group with no next sibling is copied to the end again, so even then its old handle is
    // replaced.
    if (IsGroup(node)) {
        return MoveTreeItem(node, ParentOf(node), next ? next : TVI_LAST, false);
    }
    // A link's last place in its group is its last.
    return next ? MoveTreeItem(node, ParentOf(next), next, false) : nullptr;
}

bool CButtonItems::CanDrag(HTREEITEM node) const {
    return node && node != m_tree.GetRootItem();
}

HTREEITEM CButtonItems::Drop(HTREEITEM dragged, HTREEITEM target) {
    // MoveTreeItem would return the node itself for a drop on itself; here that counts as no move.
    // A null target is refused there.
    if (!dragged || target == dragged) {
        return nullptr;
    }
    return MoveTreeItem(dragged, target, TVI_LAST, true);
}

CMenuItemArray CButtonItems::BuildItems() const {
    CMenuItemArray items;
    // Each array is sized before any element gets children of its own, so
    // the elements the stack points at stay where they are.
    std::vector<std::pair<HTREEITEM, CMenuItemArray*>> pending{{nullptr, &items}};
    while (!pending.empty()) {
        const auto [parent, into] = pending.back();
        pending.pop_back();
        qsizetype count = 0;
        HTREEITEM first = parent ? m_tree.GetChildItem(parent) : m_tree.GetRootItem();
        for (HTREEITEM child = first; child; child = m_tree.GetNextSiblingItem(child)) {
            ++count;
        }
        into->resize(count);
        qsizetype i = 0;
        for (HTREEITEM child = first; child; child = m_tree.GetNextSiblingItem(child), ++i) {
            CMenuItem& record = (*into)[i];
            if (const CMenuItem* data = m_tree.GetItemData(child)) {
                // Must come before the children are stored, since the assignment replaces m_aItems
                // too. They are filled only when this node's entry is popped later.
                record = *NodeRecord(*data);
            }
            if (m_tree.GetChildItem(child)) {
                pending.emplace_back(child, &record.m_aItems);
            }
        }
    }
    return items;
}
