/*
 * Draws a tree node's icon and label into a pixmap and shows it in a borderless, half-transparent
 * label window. FromTreeItem makes the picture; the caller then places it with Move and turns it
 * on and off with Show.
 */
#include "editor/DragImage.h"

#include <QLabel>
#include <QPainter>
#include <QTreeWidget>

CDragImage::CDragImage(const QPixmap& image, QPoint hotSpot)
    : m_pWindow(std::make_unique<QLabel>()), m_hotSpot(hotSpot) {
    m_pWindow->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint |
                              Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus);
    m_pWindow->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_pWindow->setAttribute(Qt::WA_ShowWithoutActivating);
    m_pWindow->setAttribute(Qt::WA_TranslucentBackground);
    m_pWindow->setPixmap(image);
    m_pWindow->resize(image.size());
    // See-through, as the platform draws a dragged node.
    m_pWindow->setWindowOpacity(0.7);
}

CDragImage::~CDragImage() = default;

std::unique_ptr<CDragImage> CDragImage::FromTreeItem(const QTreeWidget& tree,
                                                     const QTreeWidgetItem& item, QPoint hotSpot) {
    const QSize iconSize = tree.iconSize().isValid() ? tree.iconSize() : QSize(16, 16);
    const QFontMetrics metrics(tree.font());
    const QString label = metrics.elidedText(item.text(0), Qt::ElideRight, 400);
    const int gap = 3;
    // A 16 pixel icon and a 50 pixel label give 16 + 3 + 50 + 2 = 71 wide. At a ratio of 2 the
    // pixmap is 142 device pixels wide, while painting still counts in 71.
    const QSize size(iconSize.width() + gap + metrics.horizontalAdvance(label) + 2,
                     std::max(iconSize.height(), metrics.height()));
    const qreal ratio = tree.devicePixelRatioF();
    QPixmap image(size * ratio);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    item.icon(0).paint(&painter,
                       QRect(QPoint(0, (size.height() - iconSize.height()) / 2), iconSize));
    painter.setFont(tree.font());
    painter.setPen(tree.palette().color(QPalette::Text));
    painter.drawText(QRect(iconSize.width() + gap, 0, size.width(), size.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, label);
    // Painting must be finished before the pixmap is copied into the window.
    painter.end();
    return std::make_unique<CDragImage>(image, hotSpot);
}

void CDragImage::Move(QPoint screenPos) {
    // With the hot spot at (8, 8) and the pointer at (100, 100), the window's corner goes to (92,
    // 92).
    m_pWindow->move(screenPos - m_hotSpot);
}

void CDragImage::Show(bool show) {
    m_pWindow->setVisible(show);
}

bool CDragImage::IsVisible() const {
    return m_pWindow->isVisible();
}

QPixmap CDragImage::Image() const {
    return m_pWindow->pixmap();
}
