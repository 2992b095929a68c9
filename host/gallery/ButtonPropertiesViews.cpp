// Button Properties on the default menu's first button, as it opens.

#include "core/PagewrightExtension.h"
#include "editor/ButtonPropertiesDlg.h"
#include "host/gallery/GalleryViews.h"

namespace {

QImage RenderAboutButton() {
    const CPagewrightExtension object;
    const CMenuItem& button = object.m_aButtons.value(0);
    CButtonPropertiesDlg dialog;
    dialog.m_strText = button.m_strText;
    dialog.m_nLayout = button.m_strURL.toInt();
    dialog.m_strIcon = button.m_strIcon;
    dialog.m_bActive = button.m_bActive;
    dialog.m_aItems = button.m_aItems;
    if (!dialog.Create()) {
        return QImage();
    }
    dialog.OnInitDialog();
    return GrabWidget(dialog);
}

}  // namespace

QList<CGalleryView> ButtonPropertiesGalleryViews() {
    return {{QStringLiteral("button-properties-about"), RenderAboutButton}};
}
