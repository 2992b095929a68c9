// gallery: renders every view of the editor to a PNG file in a folder.

#include <QApplication>
#include <QDir>
#include <QSaveFile>
#include <QWidget>

#include "host/HostError.h"
#include "host/commands/Commands.h"
#include "host/gallery/GalleryViews.h"

// A widget not yet created is shown with WA_DontShowOnScreen, which gives it its show and layout
// handling without a visible window. One that already exists is grabbed as it is, so a caller that
// has shown and focused it keeps that state.
QImage GrabWidget(QWidget& widget) {
    widget.ensurePolished();
    if (!widget.testAttribute(Qt::WA_WState_Created)) {
        widget.setAttribute(Qt::WA_DontShowOnScreen);
        widget.show();
    }
    // Layout requests wait in the event queue; without this the grab could catch children at their
    // old places.
    QCoreApplication::sendPostedEvents();
    return widget.grab().toImage();
}

namespace {

const COptionSpec kOutput{QStringLiteral("-o")};

QList<CGalleryView> AllViews() {
    QList<CGalleryView> views;
    views += TemplateGalleryViews();
    views += ColorPickerGalleryViews();
    views += ListGalleryViews();
    views += ResizerGalleryViews();
    views += DialogGalleryViews();
    views += StylePageGalleryViews();
    views += ButtonPropertiesGalleryViews();
    views += SheetGalleryViews();
    views += DesignWindowGalleryViews();
    return views;
}

void RunGallery(const CParsedArgs& args, CCommandContext& context) {
    const QString folder = args.Value(kOutput.name);
    if (folder.isEmpty()) {
        throw UsageError(QStringLiteral("-o DIR is required"));
    }
    // Widgets need a QApplication; a plain QCoreApplication is refused here, before the folder is
    // made.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        throw CHostError(QStringLiteral("gallery needs the widget application"));
    }
    if (!QDir().mkpath(folder)) {
        throw CHostError(QStringLiteral("%1: cannot create the folder").arg(folder));
    }
    const QDir dir(folder);
    for (const CGalleryView& view : AllViews()) {
        const QImage image = view.render();
        const QString path = dir.filePath(view.name + QStringLiteral(".png"));
        QSaveFile file(path);
        // The order matters: a null image stops before the file is opened, and QSaveFile puts the
        // data under the final name only at commit, so a failed view leaves no half-written PNG.
        // The throw ends the run, but views already written stay.
        if (image.isNull() || !file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") ||
            !file.commit()) {
            throw CHostError(QStringLiteral("%1: cannot write the view").arg(path));
        }
        context.out += path.toUtf8() + '\n';
    }
}

}  // namespace

QList<CCommand> GalleryCommands() {
    return {
        {"gallery",
         "render every view of the editor to PNG files",
         "Usage: pagewright gallery -o DIR\n"
         "\n"
         "Renders, without a display, one PNG file per view of the editor's\n"
         "controls and dialogs into DIR (created when missing) and prints each\n"
         "file's path.\n",
         {kOutput},
         0,
         0,
         RunGallery},
    };
}
