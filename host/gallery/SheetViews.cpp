// The property sheet on each of its pages, filled from a new object's
// defaults as Properties fills it, without a modal run.

#include <memory>

#include "core/PagewrightExtension.h"
#include "editor/ArbelonSheet.h"
#include "host/gallery/GalleryViews.h"

namespace {

QImage SheetOnPage(int page) {
    CPagewrightExtension object;
    CArbelonSheet editor;
    editor.CopyFrom(object);
    editor.m_sheet.SetActivePage(page);
    return GrabWidget(editor.m_sheet);
}

}  // namespace

QList<CGalleryView> SheetGalleryViews() {
    return {
        {QStringLiteral("sheet-general"), [] { return SheetOnPage(0); }},
        {QStringLiteral("sheet-style"), [] { return SheetOnPage(1); }},
    };
}
