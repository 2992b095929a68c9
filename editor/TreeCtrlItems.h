#pragma once
// The items tree of Button Properties over the dialog's tree control: each
// node is an item of the control that owns its record. Walking siblings in
// order costs a constant per step, so a group of thousands of links is
// walked, moved and rebuilt in time linear in its links.

#include <QIcon>
#include <QList>
#include <functional>

#include "editor/ItemTree.h"

class CTreeCtrl;
class QTreeWidgetItem;

class CTreeCtrlItems : public CItemTree {
public:
    explicit CTreeCtrlItems(CTreeCtrl& tree) : m_tree(tree) {}

    static HTREEITEM Handle(QTreeWidgetItem* item) { return reinterpret_cast<HTREEITEM>(item); }
    // Null for null and for the special places.
    static QTreeWidgetItem* Item(HTREEITEM handle);

    // The images nodes show, by index; the same selected or not.
    void SetImageList(const QList<QIcon>& images) { m_images = images; }
    // Told of every node DeleteItem frees, just before it goes.
    std::function<void(QTreeWidgetItem*)> m_onDelete;

    HTREEITEM GetRootItem() const override;
    HTREEITEM GetChildItem(HTREEITEM item) const override;
    HTREEITEM GetNextSiblingItem(HTREEITEM item) const override;
    HTREEITEM GetPrevSiblingItem(HTREEITEM item) const override;
    HTREEITEM GetParentItem(HTREEITEM item) const override;
    HTREEITEM GetSelectedItem() const override;
    void SelectItem(HTREEITEM item) override;
    HTREEITEM InsertItem(const CString& label, int image, HTREEITEM parent, HTREEITEM insertAfter,
                         std::unique_ptr<CMenuItem> data) override;
    CMenuItem* GetItemData(HTREEITEM item) const override;
    CString GetItemText(HTREEITEM item) const override;
    void SetItemText(HTREEITEM item, const CString& label) override;
    int GetItemImage(HTREEITEM item) const override;
    void Expand(HTREEITEM item) override;
    void DeleteItem(HTREEITEM item) override;

private:
    QTreeWidgetItem* Container(QTreeWidgetItem* item) const;
    int IndexOf(QTreeWidgetItem* item) const;
    HTREEITEM Sibling(HTREEITEM item, int step) const;

    CTreeCtrl& m_tree;
    QList<QIcon> m_images;
};
