// Draws the application icon at the hicolor theme's sizes, as
// pagewright-arbelon-<size>.png, the same drawing as pagewright-arbelon.svg:
// a web page whose blue navigation bar has one button opened into a menu.
// Run by hand after changing the drawing: draw_app_icon <folder> [sheet.png];
// the PNGs are kept in the repository. The sheet shows every size on a light
// and a dark ground, enlarged, to judge them by.
//
// Coordinates are on a 16-unit grid, so that edges fall on whole pixels at 16,
// 32, 48, 64, 128 and 256 pixels. Strokes are sized in pixels, thin at every
// size.

#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

namespace {

const QColor kEdge(0x2c, 0x3e, 0x50);
const QColor kPage(0xf4, 0xf7, 0xfb);
const QColor kBarTop(0x3b, 0x7b, 0xe0);
const QColor kBarBottom(0x24, 0x57, 0xb8);
const QColor kMenu(0xf3, 0x9c, 0x12);
const QColor kMenuEdge(0xc8, 0x6f, 0x0a);
const QColor kText(0xc5, 0xcf, 0xdb);

void DrawIcon(QPainter& p, int size) {
    const qreal unit = size / 16.0;
    const qreal stroke = std::max<qreal>(1.0, size / 32.0) / unit;  // in units
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(unit, unit);

    // The page, its edge inset by half a stroke so it stays inside the square.
    const qreal inset = stroke / 2;
    QPainterPath page;
    page.addRoundedRect(QRectF(inset, 1 + inset, 16 - stroke, 14 - stroke), 2, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(kPage);
    p.drawPath(page);

    p.save();
    p.setClipPath(page);
    // The navigation bar across the top.
    QLinearGradient bar(0, 1, 0, 6);
    bar.setColorAt(0, kBarTop);
    bar.setColorAt(1, kBarBottom);
    p.fillRect(QRectF(0, 0, 16, 6), bar);
    // The page's text, either side of the open menu.
    for (const qreal y : {8.0, 10.0, 12.0}) {
        p.fillRect(QRectF(2, y, 2, 1), kText);
        p.fillRect(QRectF(12, y, 2, 1), kText);
    }
    p.restore();

    // The open button and its menu, one shape hanging from the bar.
    QPainterPath tab;
    tab.addRect(QRectF(5, 2, 6, 4));
    QPainterPath list;
    list.addRoundedRect(QRectF(5, 4, 6, 9), 1, 1);
    const QPainterPath menu = tab.united(list);
    if (size >= 48) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 40));
        p.drawPath(menu.translated(0.25, 0.375));
    }
    p.setPen(size >= 32 ? QPen(kMenuEdge, stroke * 0.75) : Qt::NoPen);
    p.setBrush(kMenu);
    p.drawPath(menu);

    // Button captions on the bar and the menu's entries, white.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(1.5, 3, 2.5, 1));
    p.drawRect(QRectF(6, 3, 4, 1));
    p.drawRect(QRectF(12, 3, 2.5, 1));
    p.drawRect(QRectF(6.5, 7, 3, 1));
    p.drawRect(QRectF(6.5, 9, 3, 1));
    p.drawRect(QRectF(6.5, 11, 2, 1));

    // The page's edge over everything.
    p.setPen(QPen(kEdge, stroke));
    p.setBrush(Qt::NoBrush);
    p.drawPath(page);
}

QImage Render(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    DrawIcon(painter, size);
    painter.end();
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: draw_app_icon FOLDER [SHEET.png]\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const int sizes[] = {16, 22, 24, 32, 48, 64, 128, 256};
    for (const int size : sizes) {
        const QString path = QStringLiteral("%1/pagewright-arbelon-%2.png").arg(folder).arg(size);
        if (!Render(size).save(path)) {
            std::fprintf(stderr, "draw_app_icon: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    if (argc > 2) {
        // A light and a dark band: the small sizes enlarged four times with
        // their actual size below, then the large ones as they are.
        QImage sheet(970, 560, QImage::Format_ARGB32_Premultiplied);
        sheet.fill(Qt::white);
        QPainter p(&sheet);
        p.fillRect(0, 280, 970, 280, QColor(0x30, 0x30, 0x30));
        for (const int ground : {10, 290}) {
            int x = 10;
            for (const int size : sizes) {
                const QImage icon = Render(size);
                if (size <= 32) {
                    p.drawImage(QRect(x, ground, size * 4, size * 4), icon);
                    p.drawImage(QPoint(x, ground + 140), icon);
                    x += size * 4 + 10;
                } else {
                    p.drawImage(QPoint(x, ground), icon);
                    x += size + 10;
                }
            }
        }
        p.end();
        sheet.save(QString::fromLocal8Bit(argv[2]));
    }
    return 0;
}
