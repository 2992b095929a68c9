// Draws the editor's tree and dialog icons: IDI_FOLDER (folder or group),
// IDI_LINK, IDI_PAGE and IDI_SITE, each 16 x 16 and 32 x 32 ("@2x").
// Run by hand after changing a drawing: draw_icons <folder> [sheet.png]; the
// PNGs it writes are kept in the repository. The sheet shows every icon
// enlarged, at both sizes, on a light and a dark ground, to judge them by.
//
// Each icon is drawn on a 16-unit grid scaled to the target size. One-unit
// strokes sit on half units so that they fall on whole pixels at 16 x 16.

#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cstdio>
#include <functional>

#include "resources/Resource.h"

namespace {

const QColor kOutline(0x5a, 0x64, 0x73);

void DrawFolder(QPainter& p) {
    const QColor edge(0xa8, 0x74, 0x0e);
    // The back with its tab.
    QPainterPath back;
    back.moveTo(1.5, 3.5);
    back.lineTo(6.0, 3.5);
    back.lineTo(7.5, 5.0);
    back.lineTo(14.5, 5.0);
    back.lineTo(14.5, 13.5);
    back.lineTo(1.5, 13.5);
    back.closeSubpath();
    p.setPen(QPen(edge, 1.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(QColor(0xe8, 0xb0, 0x30));
    p.drawPath(back);
    // The front, lighter, lying slightly open.
    QPainterPath front;
    front.moveTo(1.5, 13.5);
    front.lineTo(2.5, 7.0);
    front.lineTo(15.5, 7.0);
    front.lineTo(14.5, 13.5);
    front.closeSubpath();
    QLinearGradient fill(0, 7, 0, 13.5);
    fill.setColorAt(0, QColor(0xff, 0xdc, 0x6e));
    fill.setColorAt(1, QColor(0xf5, 0xc0, 0x3c));
    p.setBrush(fill);
    p.drawPath(front);
    // A highlight along the front's upper edge.
    p.setPen(QPen(QColor(255, 244, 200, 200), 0.75));
    p.drawLine(QPointF(3.2, 8.0), QPointF(14.4, 8.0));
}

void DrawLink(QPainter& p) {
    // Two interlocked chain links at 45 degrees.
    p.translate(8, 8);
    p.rotate(-45);
    const QRectF left(-7.0, -2.75, 8.0, 5.5);
    const QRectF right(-1.0, -2.75, 8.0, 5.5);
    QPen pen(QColor(0x2a, 0x62, 0xc0), 1.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setBrush(Qt::NoBrush);
    p.setPen(pen);
    p.drawRoundedRect(left, 2.75, 2.75);
    // The right link passes over the left one at its lower crossing: gap the
    // left link there, then draw the right one.
    p.setPen(QPen(QColor(0x4f, 0x8f, 0xe6), 1.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawRoundedRect(right, 2.75, 2.75);
    p.setPen(pen);
    p.drawArc(QRectF(left.right() - 5.5, left.top(), 5.5, 5.5), 0, 90 * 16);
}

void DrawPage(QPainter& p) {
    QPainterPath sheet;
    sheet.moveTo(2.5, 0.5);
    sheet.lineTo(10.0, 0.5);
    sheet.lineTo(13.5, 4.0);
    sheet.lineTo(13.5, 15.5);
    sheet.lineTo(2.5, 15.5);
    sheet.closeSubpath();
    QLinearGradient fill(0, 0, 16, 16);
    fill.setColorAt(0, Qt::white);
    fill.setColorAt(1, QColor(0xe6, 0xec, 0xf4));
    p.setPen(QPen(kOutline, 1.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(fill);
    p.drawPath(sheet);
    // The folded corner.
    QPainterPath fold;
    fold.moveTo(9.5, 0.5);
    fold.lineTo(9.5, 4.5);
    fold.lineTo(13.5, 4.5);
    p.setBrush(QColor(0xd3, 0xdb, 0xe6));
    p.drawPath(fold);
    // Lines of text: a heading, then body lines.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2f, 0x6f, 0xd0));
    p.drawRect(QRectF(4.0, 5.0, 5.0, 2.0));
    p.setBrush(QColor(0x8f, 0xa3, 0xbd));
    for (int i = 0; i < 3; ++i) {
        p.drawRect(QRectF(4.0, 8.0 + 2.0 * i, i == 2 ? 5.0 : 7.0, 1.0));
    }
}

void DrawSite(QPainter& p) {
    const QPointF centre(8, 8);
    const double radius = 7.0;
    QRadialGradient fill(QPointF(6, 5), 9);
    fill.setColorAt(0, QColor(0x8c, 0xc8, 0xff));
    fill.setColorAt(1, QColor(0x1f, 0x6f, 0xd8));
    p.setPen(QPen(QColor(0x17, 0x4e, 0x9e), 1.0));
    p.setBrush(fill);
    p.drawEllipse(centre, radius, radius);
    // Meridians and parallels, clipped to the globe.
    QPainterPath globe;
    globe.addEllipse(centre, radius - 0.5, radius - 0.5);
    p.setClipPath(globe);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 200), 1.0));
    p.drawEllipse(QPointF(8.5, 8), 3.0, radius);
    // Half a unit off the centre, so that at 16 x 16 each is one pixel wide.
    p.drawLine(QPointF(8.5, 0), QPointF(8.5, 16));
    p.drawLine(QPointF(0, 8.5), QPointF(16, 8.5));
    p.drawLine(QPointF(0, 4.5), QPointF(16, 4.5));
    p.drawLine(QPointF(0, 11.5), QPointF(16, 11.5));
    p.setClipping(false);
}

QImage Render(const std::function<void(QPainter&)>& draw, int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 16.0, size / 16.0);
    draw(painter);
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: draw_icons <folder> [sheet.png]\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const struct {
        int id;
        void (*draw)(QPainter&);
    } icons[] = {
        {IDI_FOLDER, DrawFolder}, {IDI_LINK, DrawLink}, {IDI_PAGE, DrawPage}, {IDI_SITE, DrawSite}};
    // 16 x 16 drawn eight times as large, 32 x 32 four times, each pixel a
    // square; one row on white, one on a dark ground.
    QImage sheet(4 * 2 * 136, 2 * 136, QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    QPainter sheetPainter(&sheet);
    sheetPainter.fillRect(0, 136, sheet.width(), 136, QColor(0x2b, 0x2b, 0x2b));
    int column = 0;
    for (const auto& icon : icons) {
        for (const int scale : {1, 2}) {
            const QImage image = Render(icon.draw, 16 * scale);
            for (int row = 0; row < 2; ++row) {
                sheetPainter.drawImage(QRect(column * 136 + 4, row * 136 + 4, 128, 128), image);
            }
            ++column;
            const QString name = QStringLiteral("%1/%2%3.png")
                                     .arg(folder)
                                     .arg(icon.id)
                                     .arg(scale == 1 ? QString() : QStringLiteral("@2x"));
            if (!image.save(name)) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(name));
                return 1;
            }
        }
    }
    sheetPainter.end();
    if (argc == 3 && !sheet.save(QString::fromLocal8Bit(argv[2]))) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
