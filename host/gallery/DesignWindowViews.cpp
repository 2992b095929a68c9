// The design window on a new project at the Tablet width, a button
// selected, and with its caption box open. Its settings (recent files, the
// recovery copy) go to a scratch folder, never the user's: these views come
// last, since the other views' dialogs keep settings too.

#include <QSettings>
#include <QTemporaryDir>

#include "core/PagewrightExtension.h"
#include "host/designer/document/DesignDocument.h"
#include "host/designer/view/DesignView.h"
#include "host/designer/window/DesignWindow.h"
#include "host/gallery/GalleryViews.h"
#include "host/gallery/LinkedModule.h"

namespace {

QImage DesignWindow(bool renaming) {
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    CLinkedModule objects;
    objects.description = QStringLiteral("Responsive Arbelon");
    CDesignDocument document(objects);
    CDesignWindow window(document, CBreakpointChoices::Parse(QStringLiteral("768,480")));
    window.resize(1280, 480);
    window.SelectPreset(1);  // Tablet
    window.View().setFocus();
    window.View().Select(0);
    if (renaming) {
        window.View().StartRename();
    }
    return GrabWidget(window);
}

}  // namespace

QList<CGalleryView> DesignWindowGalleryViews() {
    return {
        {QStringLiteral("design-window"), [] { return DesignWindow(false); }},
        {QStringLiteral("design-window-rename"), [] { return DesignWindow(true); }},
    };
}
