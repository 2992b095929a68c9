// The Style page as the designer first sees it: filled from a new object's
// settings, and from settings the page cannot show (a face that is not
// installed, a size outside the size list, an appearance of 9).

#include "core/PagewrightExtension.h"
#include "editor/StyleFields.h"
#include "editor/StylePage.h"
#include "host/gallery/GalleryViews.h"

namespace {

QImage RenderStylePage(const CPagewrightExtension& object) {
    CStylePage page;
    CopyStyleFields(object, page);
    if (!page.Create()) {
        return QImage();
    }
    page.OnInitDialog();
    return GrabWidget(page);
}

}  // namespace

QList<CGalleryView> StylePageGalleryViews() {
    return {
        {QStringLiteral("style-page-default"),
         [] {
             const CPagewrightExtension object;
             return RenderStylePage(object);
         }},
        {QStringLiteral("style-page-unshowable"),
         [] {
             CPagewrightExtension object;
             object.m_strFontName = QStringLiteral("No Such Face");
             object.m_nFontSize = 17;
             object.m_nAppearance = 9;
             object.m_crBackground = COLOR_TRANSPARENT;
             object.m_crDropdownShadow = COLOR_TRANSPARENT;
             object.m_crText = 0x01FF0000u;
             return RenderStylePage(object);
         }},
    };
}
