/*
 * Runs the editing of one button as a modal dialog. OnInitDialog prepares the controls, fills the
 * tree from m_aItems and picks a start node; OnOK turns the tree back into m_aItems. In between,
 * the handlers take the selected node from m_pItems and leave changes of structure to m_pRules,
 * two objects made together and only when the template has the tree. A drag runs from OnBeginDrag
 * through mouseMoveEvent to mouseReleaseEvent, with the mouse grabbed by the dialog while
 * m_bDragging is set. Since m_pDragItem and m_pDropTarget are plain pointers to tree items,
 * OnDeleteItem has to clear them when a node goes.
 */
#include "editor/ButtonPropertiesDlg.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <limits>
#include <utility>

#include "controls/IconComboBox.h"
#include "editor/ButtonItems.h"
#include "editor/DragImage.h"
#include "editor/GroupDlg.h"
#include "editor/LinkDlg.h"
#include "editor/TreeCtrlItems.h"
#include "platform/DataExchange.h"
#include "platform/ModalRunner.h"
#include "platform/ModuleResources.h"
#include "platform/TemplateControls.h"
#include "platform/TreeCtrl.h"
#include "resources/Resource.h"

namespace {

// The same picture selected or not: the style would otherwise tint a
// selected node's image with the highlight colour.
QIcon NodeImage(int id) {
    const QString path = ModuleIconPath(id);
    QIcon icon(path);
    icon.addFile(path, QSize(), QIcon::Selected);
    return icon;
}

HTREEITEM Handle(QTreeWidgetItem* item) {
    return CTreeCtrlItems::Handle(item);
}

}  // namespace

CButtonPropertiesDlg::CButtonPropertiesDlg(QWidget* parent)
    : CDialog(IDD_BUTTON_PROPERTIES, parent) {}

CButtonPropertiesDlg::~CButtonPropertiesDlg() {
    // EndDrag clears the flag, so the grab is released here only when the dialog is destroyed with
    // a drag still running.
    if (m_bDragging) {
        releaseMouse();
    }
}

void CButtonPropertiesDlg::TakeControls() {
    // m_pItems doubles as the mark that the work is done: a second call neither replaces the icon
    // box again nor maps the handlers twice.
    if (m_pItems) {
        return;
    }
    auto* icon = new CIconComboBox(this);
    // On success the new box takes the place of the template's. On failure it is deleted here and
    // m_pIconList stays null, which OnInitDialog checks.
    if (ReplaceDlgItem(IDC_ICON_LIST, icon)) {
        m_pIconList = icon;
    } else {
        delete icon;
    }
    // A text of any length survives the round trip through the edit box.
    if (auto* text = GetDlgItem<QLineEdit>(IDC_BUTTON_TEXT)) {
        text->setMaxLength(std::numeric_limits<int>::max());
    }
    m_pTree = GetDlgItem<CTreeCtrl>(IDC_ITEM_TREE);
    // Without the tree no handler is mapped, since MapHandlers runs last.
    if (!m_pTree) {
        return;
    }
    m_pTree->setIconSize(QSize(16, 16));
    m_pItems = std::make_unique<CTreeCtrlItems>(*m_pTree);
    // This hook and the TVN_DELETEITEM mapping both lead to OnDeleteItem, which can run twice for
    // one node without a different result.
    m_pItems->m_onDelete = [this](QTreeWidgetItem* item) { OnDeleteItem(item); };
    m_pRules = std::make_unique<CButtonItems>(*m_pItems);
    MapHandlers();
}

void CButtonPropertiesDlg::MapHandlers() {
    MapNotification(IDC_ADD_GROUP, BN_CLICKED, [this] { OnAddGroup(); });
    MapNotification(IDC_ADD_LINK, BN_CLICKED, [this] { OnAddLink(); });
    MapNotification(IDC_EDIT_ITEM, BN_CLICKED, [this] { OnEdit(); });
    MapNotification(IDC_REMOVE_ITEM, BN_CLICKED, [this] { OnRemove(); });
    MapNotification(IDC_MOVE_UP, BN_CLICKED, [this] { OnMoveUp(); });
    MapNotification(IDC_MOVE_DOWN, BN_CLICKED, [this] { OnMoveDown(); });
    MapNotification(IDC_MENU_LAYOUT, CBN_SELCHANGE, [this] { UpdateData(true); });
    MapNotification(IDC_ICON_LIST, CBN_SELCHANGE, [this] { OnIconChange(); });
    MapNotification(IDC_ITEM_TREE, NM_DBLCLK, [this] { OnEdit(); });
    MapNotification(IDC_ITEM_TREE, TVN_BEGINDRAG,
                    [this](const CNotification& n) { OnBeginDrag(n); });
    MapNotification(IDC_ITEM_TREE, TVN_DELETEITEM,
                    [this](const CNotification& n) { OnDeleteItem(n.m_pItemOld); });
}

BOOL CButtonPropertiesDlg::OnInitDialog() {
    // Goes before the base class's part, so that this already meets the final controls: the icon
    // box replaced and the text box without its length limit.
    TakeControls();
    CDialog::OnInitDialog();
    bool started = false;
    if (m_pTree) {
        m_pTree->clear();
        // Position in the list is what tells the pictures apart: 0 is the folder, 1 the link.
        m_images = {NodeImage(IDI_FOLDER), NodeImage(IDI_LINK)};
        m_pItems->SetImageList(m_images);
        m_pRules->InsertRecords(m_aItems);
        started = SelectStartNode();
    }
    if (m_pIconList) {
        if (auto* layout = GetDlgItem<QComboBox>(IDC_MENU_LAYOUT)) {
            // Index -1 stands for the closed box itself, not for the rows of its list.
            m_pIconList->SetItemHeight(-1, layout->height());
        }
        m_pIconList->setUpdatesEnabled(false);
        m_pIconList->FillIconNames();
        m_pIconList->setUpdatesEnabled(true);
        const int found = ComboFindString(m_pIconList, 0, m_strIcon);
        // A name that is not found falls back to entry 0, the one OnIconChange stores as an empty
        // string.
        ComboSetCurSel(m_pIconList, found >= 0 ? found : 0);
    }
    if (started) {
        // The keyboard is where the eye is sent: on the selected node.
        GotoDlgCtrl(m_pTree);
        // FALSE says that the focus has been set here; TRUE leaves it to the dialog's default.
        return FALSE;
    }
    return TRUE;
}

// With start group 2 and link 5, NodeAt(2, 5) is tried first; if it gives null, NodeAt(2, -1)
// gives the group's own node. Only a link that was found is also opened for editing.
bool CButtonPropertiesDlg::SelectStartNode() {
    // A link that is not there still shows its group.
    const HTREEITEM link =
        m_nStartLink >= 0 ? m_pRules->NodeAt(m_nStartGroup, m_nStartLink) : nullptr;
    const HTREEITEM node = link ? link : m_pRules->NodeAt(m_nStartGroup, -1);
    // Used up even when no node is found, so a start position serves one opening only.
    m_nStartGroup = m_nStartLink = -1;
    if (!node) {
        return false;
    }
    m_pItems->SelectItem(node);
    m_pTree->scrollToItem(CTreeCtrlItems::Item(node));
    if (link && !m_pRules->IsGroup(link)) {
        // Over the dialog once it is shown, as if the link were double-clicked.
        QMetaObject::invokeMethod(
            this, [this] { OnEdit(); }, Qt::QueuedConnection);
    }
    return true;
}

// The icon and the items are not exchanged here: OnIconChange keeps m_strIcon current and OnOK
// rebuilds m_aItems.
void CButtonPropertiesDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Text(dx, IDC_BUTTON_TEXT, m_strText);
    DDX_CBIndex(dx, IDC_MENU_LAYOUT, m_nLayout);
    DDX_Check(dx, IDC_ACTIVE, m_bActive);
}

void CButtonPropertiesDlg::OnOK() {
    // Must come before the base class ends the dialog. Cancel does not pass here, so m_aItems then
    // keeps what the caller put in; without a tree it does so on OK too.
    if (m_pRules) {
        m_aItems = m_pRules->BuildItems();
    }
    CDialog::OnOK();
}

HTREEITEM CButtonPropertiesDlg::MoveTreeItem(HTREEITEM node, HTREEITEM newParent,
                                             HTREEITEM insertAfter, BOOL dropMode) {
    return m_pRules ? m_pRules->MoveTreeItem(node, newParent, insertAfter, dropMode != FALSE)
                    : nullptr;
}

void CButtonPropertiesDlg::OnIconChange() {
    const int index = ComboGetCurSel(m_pIconList);
    // Entry 0 and -1, no selection, both mean no icon.
    m_strIcon = index > 0 ? m_pIconList->itemText(index) : CString();
}

void CButtonPropertiesDlg::OnAddGroup() {
    if (!m_pRules) {
        return;
    }
    CGroupDlg dialog;
    dialog.m_strGroupName = QStringLiteral("Group");
    if (dialog.DoModal() == IDOK) {
        m_pRules->AddGroup(dialog.m_strGroupName);
    }
}

void CButtonPropertiesDlg::OnAddLink() {
    if (!m_pRules) {
        return;
    }
    CLinkDlg dialog;
    dialog.m_bNewItem = 1;
    dialog.m_pSiteStructure = m_pSiteStructure;
    dialog.m_strText = QStringLiteral("Link");
    if (dialog.DoModal() != IDOK) {
        return;
    }
    CMenuItem link;
    link.m_strText = dialog.m_strText;
    link.m_strURL = dialog.m_strURL;
    link.m_strTarget = dialog.m_strTarget;
    link.m_strIcon = dialog.m_strIcon;
    m_pRules->AddLink(link);
}

// Serves the Edit button, a double click and the queued opening of a start link. The record
// pointer is used again after the inner dialog closes, so the node must not be deleted while that
// dialog runs.
void CButtonPropertiesDlg::OnEdit() {
    const HTREEITEM node = m_pItems ? m_pItems->GetSelectedItem() : nullptr;
    CMenuItem* record = node ? m_pItems->GetItemData(node) : nullptr;
    if (!record) {
        return;
    }
    if (CButtonItems::IsGroup(*record)) {
        CGroupDlg dialog;
        dialog.m_strTitle = QStringLiteral("Edit Group");
        dialog.m_strGroupName = record->m_strText;
        if (dialog.DoModal() == IDOK) {
            // The label and the record change together, and only on OK; otherwise the tree would
            // show one name and hold another.
            m_pItems->SetItemText(node, dialog.m_strGroupName);
            record->m_strText = dialog.m_strGroupName;
        }
        return;
    }
    CLinkDlg dialog;
    dialog.m_bNewItem = 0;
    dialog.m_pSiteStructure = m_pSiteStructure;
    dialog.m_strText = record->m_strText;
    dialog.m_strURL = record->m_strURL;
    dialog.m_strTarget = record->m_strTarget;
    dialog.m_strIcon = record->m_strIcon;
    if (dialog.DoModal() == IDOK) {
        m_pItems->SetItemText(node, dialog.m_strText);
        record->m_strText = dialog.m_strText;
        record->m_strURL = dialog.m_strURL;
        record->m_strTarget = dialog.m_strTarget;
        record->m_strIcon = dialog.m_strIcon;
    }
}

void CButtonPropertiesDlg::OnRemove() {
    const HTREEITEM node = m_pItems ? m_pItems->GetSelectedItem() : nullptr;
    if (!node) {
        return;
    }
    m_pItems->DeleteItem(node);
    // The control has moved its current item to a neighbour; it is the
    // selection, as on the platform.
    if (QTreeWidgetItem* current = m_pTree->currentItem()) {
        current->setSelected(true);
    }
}

void CButtonPropertiesDlg::OnMoveUp() {
    // Testing m_pRules covers m_pItems too, as TakeControls makes both. A null result leaves the
    // selection as it is.
    if (const HTREEITEM moved =
            m_pRules ? m_pRules->MoveUp(m_pItems->GetSelectedItem()) : nullptr) {
        m_pItems->SelectItem(moved);
    }
}

void CButtonPropertiesDlg::OnMoveDown() {
    if (const HTREEITEM moved =
            m_pRules ? m_pRules->MoveDown(m_pItems->GetSelectedItem()) : nullptr) {
        m_pItems->SelectItem(moved);
    }
}

// Only compares addresses and does not look into the item, so it can be called while the item is
// being destroyed.
void CButtonPropertiesDlg::OnDeleteItem(QTreeWidgetItem* item) {
    if (!item) {
        return;
    }
    if (item == m_pDragItem) {
        m_pDragItem = nullptr;
    }
    if (item == m_pDropTarget) {
        m_pDropTarget = nullptr;
    }
}

void CButtonPropertiesDlg::OnBeginDrag(const CNotification& n) {
    m_pDragItem = n.m_pItemNew;
    m_pDragImage.reset();
    // m_pDragItem may stay set after this return; with m_bDragging false the mouse handlers do not
    // act on it.
    if (!m_pDragItem || !m_pRules->CanDrag(Handle(m_pDragItem))) {
        return;
    }
    m_pDragImage = CDragImage::FromTreeItem(*m_pTree, *m_pDragItem, kDragHotSpot);
    // Placed before it is shown, so it does not flash up elsewhere first.
    m_pDragImage->Move(m_pTree->viewport()->mapToGlobal(n.m_ptDrag));
    m_pDragImage->Show(true);
    m_bDragging = true;
    SetDropTarget(nullptr);
    // From here the dialog, not the tree, gets the mouse events, wherever the pointer goes.
    grabMouse();
}

bool CButtonPropertiesDlg::IsOverTree(QPoint screenPos) const {
    // The drag image lets the mouse through, so what lies under the pointer
    // is what the dialog has there.
    const QPoint local = mapFromGlobal(screenPos);
    if (!m_pTree || !rect().contains(local)) {
        return false;
    }
    const QWidget* under = childAt(local);
    // childAt gives the innermost widget, usually the tree's viewport and not the tree, hence the
    // ancestor test.
    return under && (under == m_pTree || m_pTree->isAncestorOf(under));
}

void CButtonPropertiesDlg::SetDropTarget(QTreeWidgetItem* item) {
    if (m_pDropTarget == item) {
        return;
    }
    if (m_pDropTarget) {
        // Empty values remove the item's own colours, so it follows the palette again; writing the
        // normal colours would fix them on the item.
        m_pDropTarget->setData(0, Qt::BackgroundRole, QVariant());
        m_pDropTarget->setData(0, Qt::ForegroundRole, QVariant());
    }
    m_pDropTarget = item;
    if (item) {
        const QPalette& palette = m_pTree->palette();
        // The Active group is named so that the target looks the same whether or not the window is
        // active.
        item->setBackground(0, palette.brush(QPalette::Active, QPalette::Highlight));
        item->setForeground(0, palette.brush(QPalette::Active, QPalette::HighlightedText));
    }
}

void CButtonPropertiesDlg::mouseMoveEvent(QMouseEvent* event) {
    if (!m_bDragging) {
        CDialog::mouseMoveEvent(event);
        return;
    }
    const QPoint screenPos = event->globalPosition().toPoint();
    // The image is a window of its own that the tree's repainting cannot
    // smear, so it need not be hidden while the highlight changes.
    if (m_pDragImage) {
        m_pDragImage->Move(screenPos);
    }
    if (IsOverTree(screenPos)) {
        SetDropTarget(m_pTree->HitTest(m_pTree->viewport()->mapFromGlobal(screenPos)));
        setCursor(Qt::ArrowCursor);
    } else {
        SetDropTarget(nullptr);
        setCursor(Qt::ForbiddenCursor);
    }
    event->accept();
}

// Leaves m_pDropTarget set but without highlight, so each caller has to clear it. Otherwise the
// next drag over the same node would find it already the target and not highlight it.
void CButtonPropertiesDlg::EndDrag() {
    if (m_pDragImage) {
        m_pDragImage->Show(false);
    }
    releaseMouse();
    unsetCursor();
    m_bDragging = false;
    // The target stays known for the drop; only its highlight goes.
    QTreeWidgetItem* target = m_pDropTarget;
    SetDropTarget(nullptr);
    m_pDropTarget = target;
}

void CButtonPropertiesDlg::mouseReleaseEvent(QMouseEvent* event) {
    // Releasing another button does not end the drag.
    if (!m_bDragging || event->button() != Qt::LeftButton) {
        CDialog::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    EndDrag();
    QTreeWidgetItem* target = std::exchange(m_pDropTarget, nullptr);
    // The dragged node may have been deleted on the way, which OnDeleteItem shows as null.
    if (!m_pDragItem || target == m_pDragItem) {
        return;
    }
    if (IsOverTree(event->globalPosition().toPoint())) {
        // A null target is not stopped here; what it means is left to Drop. Releasing outside the
        // tree moves nothing.
        if (const HTREEITEM moved = m_pRules->Drop(Handle(m_pDragItem), Handle(target))) {
            m_pItems->SelectItem(moved);
        }
    }
}

void CButtonPropertiesDlg::hideEvent(QHideEvent* event) {
    // Ending the dialog mid-drag must not leave the mouse captured.
    if (m_bDragging) {
        EndDrag();
        m_pDropTarget = nullptr;
    }
    CDialog::hideEvent(event);
}
