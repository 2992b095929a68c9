// A resizable page-picker-like dialog, at its opening size and grown.

#include <QDialog>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>

#include "controls/DialogResizer.h"
#include "host/gallery/GalleryViews.h"
#include "platform/WinTypes.h"
#include "platform/WindowMessages.h"
#include "resources/Resource.h"

namespace {

// A template of 300 x 254 dialog units at about 1.5 x 1.625 pixels a unit.
class CSampleResizableDialog : public QDialog {
public:
    CSampleResizableDialog() : m_resizer(this) {
        setWindowTitle(QStringLiteral("Select Page"));
        // By the scale above, 300 x 1.5 is 450 and 254 x 1.625 is 412.75, rounded to 413.
        resize(450, 413);

        auto* tree = new QTreeWidget(this);
        // The layout table below names controls by id, so each child needs its id before Init is
        // called.
        SetDlgCtrlID(tree, IDC_PAGE_TREE);
        tree->setGeometry(10, 13, 428, 359);
        tree->setHeaderHidden(true);
        tree->setAccessibleName(QStringLiteral("Pages"));
        const QIcon folder = style()->standardIcon(QStyle::SP_DirIcon);
        const QIcon page = style()->standardIcon(QStyle::SP_FileIcon);
        auto* root = new QTreeWidgetItem(tree, {QStringLiteral("Web Site")});
        root->setIcon(0, style()->standardIcon(QStyle::SP_DriveNetIcon));
        for (const char* name : {"index", "About us", "Contact"}) {
            new QTreeWidgetItem(root, {QString::fromLatin1(name)});
        }
        auto* products = new QTreeWidgetItem(root, {QStringLiteral("Products")});
        products->setIcon(0, folder);
        for (const char* name : {"Lamps", "Chairs", "Tables"}) {
            (new QTreeWidgetItem(products, {QString::fromLatin1(name)}))->setIcon(0, page);
        }
        // Products already has the folder icon and is passed over; index, About us and Contact get
        // the page icon. Only direct children of the root are visited, as the items under Products
        // got theirs when they were made.
        for (int i = 0; i < root->childCount(); ++i) {
            if (root->child(i)->icon(0).isNull()) {
                root->child(i)->setIcon(0, page);
            }
        }
        tree->expandAll();
        // The second item under Products, Chairs, so the picture shows a selected row.
        tree->setCurrentItem(products->child(1));

        auto* ok = new QPushButton(QStringLiteral("OK"), this);
        SetDlgCtrlID(ok, IDOK);
        ok->setGeometry(280, 380, 75, 23);
        ok->setDefault(true);
        auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
        SetDlgCtrlID(cancel, IDCANCEL);
        cancel->setGeometry(363, 380, 75, 23);

        static const CDialogResizer::TableEntry kLayout[] = {
            {IDC_PAGE_TREE, 1 | 2}, {IDOK, 4 | 8}, {IDCANCEL, 4 | 8}, {-1, 0}};
        // Comes last, when the children exist with their ids and opening geometry.
        m_resizer.Init(kLayout, true, true);
    }

private:
    CDialogResizer m_resizer;
};

// An empty size, as QSize() is, keeps the opening 450 x 413; growing by 180 x 120 asks for 630 x
// 533. The resize follows the constructor, so the resizer is already set up when the size changes.
QImage Render(QSize grownBy) {
    CSampleResizableDialog dialog;
    if (!grownBy.isEmpty()) {
        dialog.resize(dialog.size() + grownBy);
    }
    return GrabWidget(dialog);
}

}  // namespace

QList<CGalleryView> ResizerGalleryViews() {
    return {
        {QStringLiteral("resizable-dialog-opening"), [] { return Render(QSize()); }},
        {QStringLiteral("resizable-dialog-grown"), [] { return Render(QSize(180, 120)); }},
    };
}
