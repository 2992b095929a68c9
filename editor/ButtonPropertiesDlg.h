#pragma once
// Button Properties: one top-level button's text, icon, active mark and
// panel layout, and its groups and links as a tree. The tree is the only
// copy edited while the dialog runs; OK rebuilds m_aItems from it. What the
// tree's nodes may do is CButtonItems'; this class is the widgets, the
// dialogs it opens and the dragging.

#include <QIcon>
#include <QList>
#include <memory>

#include "core/MenuItem.h"
#include "editor/ItemTree.h"
#include "platform/Dialog.h"
#include "resources/Resource.h"

class CButtonItems;
class CDragImage;
class CIconComboBox;
class CTreeCtrl;
class CTreeCtrlItems;
class CXmlDocument;
class QTreeWidgetItem;

class CButtonPropertiesDlg : public CDialog {
public:
    // Where the pointer holds a dragged node's image.
    static constexpr QPoint kDragHotSpot{8, 8};

    explicit CButtonPropertiesDlg(QWidget* parent = nullptr);
    ~CButtonPropertiesDlg() override;

    // Inputs, set before the dialog runs; after OK all but the first are the
    // outputs.
    CXmlDocument* m_pSiteStructure = nullptr;  // handed on to the link dialog
    CString m_strIcon;
    CString m_strText;
    int m_nLayout = -1;  // "Menu Layout:" index; none shown outside 0 to 4
    int m_bActive = 0;
    CMenuItemArray m_aItems;
    // The node to start at (CButtonItems::NodeAt; -1 for none): selected
    // when the dialog opens, and a link's dialog opened over it.
    int m_nStartGroup = -1;
    int m_nStartLink = -1;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnOK() override;

    // The one operation that moves nodes (see CButtonItems), on the tree
    // control's items.
    HTREEITEM MoveTreeItem(HTREEITEM node, HTREEITEM newParent, HTREEITEM insertAfter,
                           BOOL dropMode);
    CTreeCtrl* GetTree() const { return m_pTree; }
    // The tree's items, for those that hold a node by handle.
    CTreeCtrlItems* GetItems() const { return m_pItems.get(); }

    // While a node is dragged.
    bool IsDragging() const { return m_bDragging; }
    QTreeWidgetItem* GetDropTarget() const { return m_pDropTarget; }
    const CDragImage* GetDragImage() const { return m_pDragImage.get(); }

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void TakeControls();
    // False when there is no start node.
    bool SelectStartNode();
    void MapHandlers();
    void OnAddGroup();
    void OnAddLink();
    void OnEdit();
    void OnRemove();
    void OnMoveUp();
    void OnMoveDown();
    void OnIconChange();
    void OnBeginDrag(const CNotification& n);
    void OnDeleteItem(QTreeWidgetItem* item);
    void SetDropTarget(QTreeWidgetItem* item);
    bool IsOverTree(QPoint screenPos) const;
    void EndDrag();

    CTreeCtrl* m_pTree = nullptr;
    CIconComboBox* m_pIconList = nullptr;
    QList<QIcon> m_images;
    std::unique_ptr<CTreeCtrlItems> m_pItems;
    std::unique_ptr<CButtonItems> m_pRules;

    std::unique_ptr<CDragImage> m_pDragImage;
    bool m_bDragging = false;
    QTreeWidgetItem* m_pDragItem = nullptr;
    QTreeWidgetItem* m_pDropTarget = nullptr;
};
