/*
 * Shows the nodes of a CPageTree in a tree control and turns the control's notifications into
 * questions to that model. OnInitDialog maps the notifications, fills the tree and opens it at the
 * given page or the remembered folder, so the input members must be set before the dialog runs.
 * m_items and the number stored in each item translate between node indexes and widget items in
 * both directions. The dialog itself carries out what the model decides: enabling OK, writing the
 * profile value, setting m_pSelected and closing.
 */
#include "editor/SelectPageDlg.h"

#include <QCoreApplication>
#include <QSettings>
#include <memory>

#include "core/XmlDocument.h"
#include "platform/ModalRunner.h"
#include "platform/ModuleResources.h"
#include "platform/TreeCtrl.h"
#include "resources/Resource.h"

namespace {

constexpr int kNodeRole = Qt::UserRole;

QIcon ModuleIcon(int id) {
    return QIcon(ModuleIconPath(id));
}

// The host application's profile, as the other settings of the editor.
std::unique_ptr<QSettings> OpenProfile() {
    auto settings = std::make_unique<QSettings>(QCoreApplication::organizationName(),
                                                QCoreApplication::applicationName());
    settings->beginGroup(QStringLiteral("Settings"));
    return settings;
}

const QString kLastExpanded = QStringLiteral("LastExpanded");

}  // namespace

CSelectPageDlg::CSelectPageDlg(QWidget* parent)
    : CResizableDialog(IDD_SELECT_PAGE, parent), m_icon(ModuleIcon(IDI_SITE)) {
    // The order follows CPageTree::Image, since FillTree uses a node's nImage as the index here: 0
    // site, 1 page, 2 folder.
    m_images = {ModuleIcon(IDI_SITE), ModuleIcon(IDI_PAGE), ModuleIcon(IDI_FOLDER)};
}

CSelectPageDlg::~CSelectPageDlg() = default;

const CDialogResizer::TableEntry* CSelectPageDlg::GetLayoutTable() const {
    // Static, because the caller gets a pointer to the table that must outlast this call.
    static const CDialogResizer::TableEntry kLayout[] = {
        {IDC_PAGE_TREE, CDialogResizer::kGrowWidth | CDialogResizer::kGrowHeight},
        {IDOK, CDialogResizer::kMoveX | CDialogResizer::kMoveY},
        {IDCANCEL, CDialogResizer::kMoveX | CDialogResizer::kMoveY},
        {-1, 0}};
    return kLayout;
}

QString CSelectPageDlg::ReadLastExpanded() {
    return OpenProfile()->value(kLastExpanded).toString();
}

void CSelectPageDlg::WriteLastExpanded(const QString& label) {
    // The settings object lives only for this statement; its destructor writes the pending change
    // out.
    OpenProfile()->setValue(kLastExpanded, label);
}

BOOL CSelectPageDlg::OnInitDialog() {
    CResizableDialog::OnInitDialog();
    InitResizing(true, true);
    setWindowIcon(m_icon);

    m_pTree = GetDlgItem<CTreeCtrl>(IDC_PAGE_TREE);
    if (!m_pTree) {
        return TRUE;
    }
    m_pTree->setIconSize(QSize(16, 16));
    // Mapped before the tree is filled and opened, so that the selection OpenAt makes can already
    // set the state of OK.
    MapNotification(IDC_PAGE_TREE, TVN_SELCHANGED,
                    [this](const CNotification& n) { OnSelChanged(n); });
    MapNotification(IDC_PAGE_TREE, TVN_ITEMEXPANDED,
                    [this](const CNotification& n) { OnItemExpanded(n); });
    MapNotification(IDC_PAGE_TREE, NM_DBLCLK, [this] { OnOK(); });

    FillTree();
    OpenAt(m_pageTree.Open(m_strPageName, ReadLastExpanded(), m_pPage));
    // The tree, not OK (first in tab order), takes the keys: the arrows move
    // from the page chosen before at once.
    GotoDlgCtrl(m_pTree);
    // By the MFC convention, FALSE says that the focus has been placed here and must not be moved
    // to the first control.
    return FALSE;
}

void CSelectPageDlg::FillTree() {
    m_pTree->clear();
    // Clearing the tree deletes its items, so the pointers kept here must go with them.
    m_items.clear();
    if (m_pSiteStructure) {
        m_pageTree.Fill(*m_pSiteStructure);
    }
    // Built apart from the view and handed over whole: the view then lays
    // out once, not once per node.
    const std::vector<CPageTree::Node>& nodes = m_pageTree.Nodes();
    m_items.reserve(nodes.size());
    for (size_t i = 0; i < nodes.size(); ++i) {
        const CPageTree::Node& node = nodes[i];
        // A parent's index is always lower than its child's, so its item is already in m_items.
        // Only the root has no parent; every other item hangs below it, and adding the root at the
        // end hands the whole tree to the widget.
        auto* item = node.nParent < 0 ? new QTreeWidgetItem()
                                      : new QTreeWidgetItem(m_items[size_t(node.nParent)]);
        item->setText(0, node.strLabel);
        item->setIcon(0, m_images.value(node.nImage));
        item->setData(0, kNodeRole, int(i));
        m_items.push_back(item);
    }
    m_pTree->addTopLevelItem(m_items[CPageTree::kRoot]);
}

void CSelectPageDlg::OpenAt(const CPageTree::Opening& opening) {
    // While this counter is above zero, OnItemExpanded treats expansions as the dialog's own.
    // Every expansion and selection below must stay between the increment and the decrement. The
    // items must already be in the widget, as setExpanded has no effect on an item without a view.
    ++m_nOwnExpansions;
    m_items[CPageTree::kRoot]->setExpanded(true);
    if (opening.nSelect >= 0) {
        QTreeWidgetItem* item = m_items[size_t(opening.nSelect)];
        for (QTreeWidgetItem* up = item->parent(); up; up = up->parent()) {
            up->setExpanded(true);
        }
        m_pTree->setCurrentItem(item);
        m_pTree->scrollToItem(item);
    } else if (opening.nExpand >= 0) {
        QTreeWidgetItem* item = m_items[size_t(opening.nExpand)];
        for (QTreeWidgetItem* up = item->parent(); up; up = up->parent()) {
            up->setExpanded(true);
        }
        item->setExpanded(true);
        m_pTree->scrollToItem(item);
    }
    --m_nOwnExpansions;
}

int CSelectPageDlg::NodeOf(const QTreeWidgetItem* item) const {
    // The -1 for no item is an index CPageTree rejects, so callers can pass it on unchecked.
    return item ? item->data(0, kNodeRole).toInt() : -1;
}

int CSelectPageDlg::SelectedNode() const {
    return m_pTree ? NodeOf(m_pTree->currentItem()) : -1;
}

void CSelectPageDlg::OnSelChanged(const CNotification& n) {
    // No value, as for the root, leaves OK in its present state rather than disabling it.
    if (const std::optional<bool> enable = m_pageTree.OkEnabledOnSelect(NodeOf(n.m_pItemNew))) {
        EnableDlgItem(IDOK, *enable);
    }
}

void CSelectPageDlg::OnItemExpanded(const CNotification& n) {
    if (n.m_nAction != TVE_EXPAND) {
        return;
    }
    const int node = NodeOf(n.m_pItemNew);
    if (m_nOwnExpansions > 0) {
        // Opening at a page or the remembered folder must not move the
        // memory to one of its ancestors.
        m_pageTree.NoteExpanded(node);
    } else if (m_pageTree.OnExpanded(node, SelectedNode())) {
        WriteLastExpanded(m_pageTree.Nodes()[size_t(node)].strLabel);
    }
}

// Serves both the button and a double-click. With a folder selected, m_pSelected is set but the
// dialog stays open, because the base class is called only for a page.
void CSelectPageDlg::OnOK() {
    const CPageTree::Confirmation confirmation = m_pageTree.Confirm(SelectedNode());
    if (confirmation.bSetSelected) {
        m_pSelected = confirmation.pSelected;
    }
    if (confirmation.bEndDialog) {
        CResizableDialog::OnOK();
    }
}
