// The icon, font and history lists, each dropped down as the user sees it.

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>

#include "controls/FontComboBox.h"
#include "controls/HistoryComboBox.h"
#include "controls/IconComboBox.h"
#include "host/gallery/GalleryViews.h"

namespace {

constexpr int kMargin = 8;

// The closed box and its open list drawn where the screen has them, on a
// window-coloured ground.
QImage DroppedDown(QComboBox& box, int width) {
    box.resize(width, box.sizeHint().height());
    GrabWidget(box);
    box.setFocus();
    box.showPopup();
    QWidget* popup = box.view()->window();
    QCoreApplication::sendPostedEvents();
    const QImage closed = GrabWidget(box);
    const QImage list = popup->grab().toImage();

    const QPoint origin = box.mapToGlobal(QPoint(0, 0));
    QRect area(QPoint(0, 0), box.size());
    const QRect listRect(popup->geometry().topLeft() - origin, list.size());
    area |= listRect;
    QImage image(area.size() + QSize(2 * kMargin, 2 * kMargin), QImage::Format_RGB32);
    image.fill(QApplication::palette().color(QPalette::Window));
    QPainter painter(&image);
    const QPoint shift = QPoint(kMargin, kMargin) - area.topLeft();
    painter.drawImage(shift, closed);
    painter.drawImage(listRect.topLeft() + shift, list);
    painter.end();
    box.hidePopup();
    return image;
}

QImage IconListDroppedDown() {
    CIconComboBox icons;
    icons.setAttribute(Qt::WA_DontShowOnScreen);
    icons.FillIconNames();
    icons.SelectIcon(QStringLiteral("home"));
    return DroppedDown(icons, 200);
}

QImage FontList() {
    CFontComboBox fonts;
    fonts.setAttribute(Qt::WA_DontShowOnScreen);
    fonts.Fill();
    fonts.setCurrentIndex(fonts.findText(QStringLiteral("DejaVu Sans")));
    return DroppedDown(fonts, 200);
}

// A project's face that is not installed here, in the Style page's width.
QImage FontListMissingFace() {
    CFontComboBox fonts;
    fonts.setAttribute(Qt::WA_DontShowOnScreen);
    fonts.Fill();
    fonts.setCurrentIndex(fonts.AddMissingFace(QStringLiteral("Arial")));
    return DroppedDown(fonts, 120);
}

QImage HistoryListDroppedDown() {
    // Items added directly: the gallery never reads the user's own history.
    CHistoryComboBox history;
    history.setAttribute(Qt::WA_DontShowOnScreen);
    for (const char* address :
         {"http://www.example.com/", "https://example.org/about/team.html",
          "mailto:office@example.com", "http://shop.example.net/catalogue?page=2",
          "https://example.com/a/very/long/path/that/does/not/fit/the/box/index.html"}) {
        history.addItem(QString::fromLatin1(address));
    }
    history.setCurrentIndex(-1);
    history.setEditText(QStringLiteral("https://example.org/about/"));
    return DroppedDown(history, 260);
}

}  // namespace

QList<CGalleryView> ListGalleryViews() {
    return {
        {QStringLiteral("icon-list-dropped-down"), IconListDroppedDown},
        {QStringLiteral("font-list"), FontList},
        {QStringLiteral("font-list-missing-face"), FontListMissingFace},
        {QStringLiteral("history-list-dropped-down"), HistoryListDroppedDown},
    };
}
