// Builds the user guide: the HTML source with the gallery's pictures, laid
// out on A4 pages into a PDF file.
//   make_guide SOURCE.html PICTURES-FOLDER OUTPUT.pdf
// A picture the source names but the folder lacks fails the build, so a
// renamed view cannot leave a hole in the guide.

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextDocument>
#include <QUrl>
#include <cstdio>

namespace {

int Fail(const QString& message) {
    std::fprintf(stderr, "make_guide: %s\n", qPrintable(message));
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        return Fail(QStringLiteral("usage: make_guide SOURCE.html PICTURES-FOLDER OUTPUT.pdf"));
    }
    QFile source(args[1]);
    if (!source.open(QIODevice::ReadOnly)) {
        return Fail(QStringLiteral("%1: cannot read").arg(args[1]));
    }
    const QString html = QString::fromUtf8(source.readAll());
    const QDir pictures(args[2]);

    // Each picture is given by its name and the width to show it at; the
    // height follows from the picture, since the layout would otherwise keep
    // room for it at full height.
    QTextDocument document;
    QString laidOut;
    static const QRegularExpression kImage(
        QStringLiteral("<img src=\"([^\"]+)\" width=\"([0-9]+)\">"));
    qsizetype done = 0;
    for (auto it = kImage.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QString name = match.captured(1);
        const QImage image(pictures.filePath(name));
        if (image.isNull()) {
            return Fail(QStringLiteral("%1: no such picture").arg(pictures.filePath(name)));
        }
        document.addResource(QTextDocument::ImageResource, QUrl(name), image);
        const int width = match.captured(2).toInt();
        const int height = qRound(double(width) * image.height() / qMax(1, image.width()));
        laidOut += html.sliced(done, match.capturedStart() - done);
        laidOut += QStringLiteral("<img src=\"%1\" width=\"%2\" height=\"%3\">")
                       .arg(name)
                       .arg(width)
                       .arg(height);
        done = match.capturedEnd();
    }
    laidOut += html.sliced(done);
    if (laidOut.contains(QStringLiteral("<img")) &&
        laidOut.count(QStringLiteral("<img")) != laidOut.count(QStringLiteral("height=\""))) {
        return Fail(QStringLiteral("every picture needs the form <img src=\"NAME\" width=\"N\">"));
    }
    document.setHtml(laidOut);

    QSaveFile out(args[3]);
    if (!out.open(QIODevice::WriteOnly)) {
        return Fail(QStringLiteral("%1: cannot write").arg(args[3]));
    }
    {
        QPdfWriter writer(&out);
        writer.setTitle(QStringLiteral("Arbelon user guide"));
        writer.setCreator(QStringLiteral("Arbelon"));
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
        writer.setResolution(300);
        // Printing an unpaginated document gives it margins of 2 cm.
        document.print(&writer);
    }
    if (!out.commit()) {
        return Fail(QStringLiteral("%1: cannot write").arg(args[3]));
    }
    return 0;
}
