#pragma once
// What Button Properties does to its tree of groups and links: inserting a
// button's records, adding groups and links, moving nodes with the buttons
// and by dropping, and rebuilding the records on OK. Every move goes through
// MoveTreeItem. The tree is walked with explicit stacks, never recursion, so
// a record nested far deeper than the editor makes costs no stack.
//
// Records the editor never makes (a link at the top level, a group inside a
// group, anything deeper) are shown where they stand. A move never makes a
// new one: a link goes only under a top-level group, a group only to the top
// level, except that any node may change its place among its own siblings.
// The nodes below a moved node move with it as they are.

#include "core/MenuItem.h"
#include "editor/ItemTree.h"

class CButtonItems {
public:
    // Node images.
    static constexpr int kGroupImage = 0;
    static constexpr int kLinkImage = 1;

    explicit CButtonItems(CItemTree& tree) : m_tree(tree) {}

    static bool IsGroup(const CMenuItem& record);
    bool IsGroup(HTREEITEM item) const;

    // Each record with its subtree, as the last child of `parent`, every
    // node that has children expanded. Returns the record's node.
    HTREEITEM InsertRecord(const CMenuItem& record, HTREEITEM parent = TVI_ROOT);
    void InsertRecords(const CMenuItemArray& records);

    // The `link`-th child of the `group`-th top-level node, or with `link`
    // -1 the group itself (0-based, as the records are numbered); null
    // where the tree has no such node.
    HTREEITEM NodeAt(int group, int link) const;

    // A group of that name at the end of the top level.
    HTREEITEM AddGroup(const CString& name);
    // The group a new link goes to: the selected node's parent, the selected
    // node when it is at the top level, else the first top-level node; null
    // on an empty tree.
    HTREEITEM LinkParent() const;
    // The link's four texts at the end of LinkParent(), which is made (a
    // group "Group") on an empty tree, and expanded.
    HTREEITEM AddLink(const CMenuItem& link);

    // Moves `node` with its subtree under `newParent` (TVI_ROOT or a node)
    // after `insertAfter`; with `dropMode`, a move under the node's own
    // parent goes to the first position. Returns the new node, the node
    // itself when it is its own new parent, or null when refused.
    HTREEITEM MoveTreeItem(HTREEITEM node, HTREEITEM newParent, HTREEITEM insertAfter,
                           bool dropMode);
    // Move Up and Move Down of a node; the new node, or null when nothing moved.
    HTREEITEM MoveUp(HTREEITEM node);
    HTREEITEM MoveDown(HTREEITEM node);

    // The first top-level node is never dragged.
    bool CanDrag(HTREEITEM node) const;
    // `dragged` dropped on `target` (null: on no node). The new node, or null.
    HTREEITEM Drop(HTREEITEM dragged, HTREEITEM target);

    // The records the tree stands for: each node's four texts, its children
    // below it, nothing else (every m_bActive clear).
    CMenuItemArray BuildItems() const;

private:
    // A node's parent, TVI_ROOT for a top-level one.
    HTREEITEM ParentOf(HTREEITEM item) const;
    bool MayGoUnder(HTREEITEM node, HTREEITEM newParent) const;
    // A node with a copy of `source`'s label, image and record.
    HTREEITEM CopyNode(HTREEITEM source, HTREEITEM parent, HTREEITEM insertAfter);
    static std::unique_ptr<CMenuItem> NodeRecord(const CMenuItem& record);

    CItemTree& m_tree;
};
