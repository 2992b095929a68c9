#pragma once
// The tree of a button's groups and links as the editor's rules see it: nodes
// by handle, each owning a record that holds its four texts, with the
// operations of the platform's tree view those rules use. The dialog puts it
// over its tree control; the rules and their tests need nothing else.

#include <memory>

#include "interface/Types.h"
#include "platform/WinTypes.h"

class CMenuItem;

class CItemTree {
public:
    virtual ~CItemTree() = default;

    // Null where there is none; a top-level node has no parent.
    virtual HTREEITEM GetRootItem() const = 0;
    virtual HTREEITEM GetChildItem(HTREEITEM item) const = 0;
    virtual HTREEITEM GetNextSiblingItem(HTREEITEM item) const = 0;
    virtual HTREEITEM GetPrevSiblingItem(HTREEITEM item) const = 0;
    virtual HTREEITEM GetParentItem(HTREEITEM item) const = 0;
    virtual HTREEITEM GetSelectedItem() const = 0;
    virtual void SelectItem(HTREEITEM item) = 0;

    // A new node under `parent` (TVI_ROOT or a node) after `insertAfter`
    // (a child of `parent`, TVI_FIRST or TVI_LAST; a node that is not a
    // child of `parent` counts as TVI_LAST), collapsed and unselected.
    virtual HTREEITEM InsertItem(const CString& label, int image, HTREEITEM parent,
                                 HTREEITEM insertAfter, std::unique_ptr<CMenuItem> data) = 0;
    // The node's record; the node owns it.
    virtual CMenuItem* GetItemData(HTREEITEM item) const = 0;
    virtual CString GetItemText(HTREEITEM item) const = 0;
    virtual void SetItemText(HTREEITEM item, const CString& label) = 0;
    virtual int GetItemImage(HTREEITEM item) const = 0;
    // Shows the children; nothing for a node without any.
    virtual void Expand(HTREEITEM item) = 0;
    // The node and everything below it, with their records.
    virtual void DeleteItem(HTREEITEM item) = 0;
};
