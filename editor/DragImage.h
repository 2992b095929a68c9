#pragma once
// The picture that follows the pointer while a tree node is dragged: a
// small window of its own above everything, which never takes the focus or
// the mouse, so hit-testing under it finds what lies below.

#include <QPixmap>
#include <QPoint>
#include <memory>

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

class CDragImage {
public:
    CDragImage(const QPixmap& image, QPoint hotSpot);
    ~CDragImage();
    CDragImage(const CDragImage&) = delete;
    CDragImage& operator=(const CDragImage&) = delete;

    // The node's image and label as the tree draws them, unselected.
    static std::unique_ptr<CDragImage> FromTreeItem(const QTreeWidget& tree,
                                                    const QTreeWidgetItem& item, QPoint hotSpot);

    // The hot spot goes to `screenPos`.
    void Move(QPoint screenPos);
    void Show(bool show);
    bool IsVisible() const;
    QPoint HotSpot() const { return m_hotSpot; }
    QPixmap Image() const;

private:
    std::unique_ptr<QLabel> m_pWindow;
    QPoint m_hotSpot;
};
