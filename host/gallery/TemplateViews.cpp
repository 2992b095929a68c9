#include <memory>

#include "host/gallery/GalleryViews.h"
#include "platform/Dialog.h"

namespace {

CGalleryView TemplateView(int id, const QString& name) {
    return {QStringLiteral("template-%1-%2").arg(id).arg(name), [id] {
                CDialog dialog(id);
                if (!dialog.Create()) {
                    return QImage();
                }
                return GrabWidget(dialog);
            }};
}

}  // namespace

QList<CGalleryView> TemplateGalleryViews() {
    return {
        TemplateView(31157, QStringLiteral("group")),
        TemplateView(31536, QStringLiteral("button-properties")),
        TemplateView(31537, QStringLiteral("style-page")),
        TemplateView(31734, QStringLiteral("select-page")),
        TemplateView(31812, QStringLiteral("general-page")),
        TemplateView(31814, QStringLiteral("link")),
    };
}
