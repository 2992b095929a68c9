/*
 * Gives the gallery one picture per dialog template, each drawn from a plain CDialog with nothing
 * filled in; TemplateView pairs a label with a function that builds the dialog only when it is
 * called.
 */
#include <memory>

#include "host/gallery/GalleryViews.h"
#include "platform/Dialog.h"
#include "resources/Resource.h"

namespace {

CGalleryView TemplateView(int id, const QString& name) {
    // Only id is captured, and by value, since the function outlives this call.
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
        TemplateView(IDD_GROUP, QStringLiteral("group")),
        TemplateView(IDD_BUTTON_PROPERTIES, QStringLiteral("button-properties")),
        TemplateView(IDD_STYLE_PAGE, QStringLiteral("style-page")),
        TemplateView(IDD_SELECT_PAGE, QStringLiteral("select-page")),
        TemplateView(IDD_GENERAL_PAGE, QStringLiteral("general-page")),
        TemplateView(IDD_LINK, QStringLiteral("link")),
    };
}
