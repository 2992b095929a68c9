#include <QApplication>
#include <QHBoxLayout>
#include <QWidget>

#include "controls/ColorPalettePopup.h"
#include "controls/ColorPicker.h"
#include "core/ColorTable.h"
#include "host/gallery/GalleryViews.h"

namespace {

constexpr COLORREF kSteelBlue = RGB(0x46, 0x82, 0xB4);

// A picker as it sits on a page of the editor: 90 pixels wide, some room around.
struct CPickerHost {
    QWidget window;
    CColorPicker* picker;

    explicit CPickerHost(COLORREF color) {
        auto* layout = new QHBoxLayout(&window);
        layout->setContentsMargins(8, 8, 8, 8);
        picker = new CColorPicker(&window);
        picker->setFixedWidth(90);
        picker->SetColor(color);
        layout->addWidget(picker);
    }
};

QImage Picker(COLORREF color, bool enabled, bool focused) {
    CPickerHost host(color);
    host.picker->setEnabled(enabled);
    if (focused) {
        host.window.setAttribute(Qt::WA_DontShowOnScreen);
        host.window.show();
        QApplication::setActiveWindow(&host.window);
        host.picker->setFocus(Qt::TabFocusReason);
    }
    return GrabWidget(host.window);
}

QImage Popup(COLORREF color, const CString& transparentText, int hot) {
    CPickerHost host(color);
    host.picker->SetTransparentText(transparentText);
    CColorPalettePopup popup(QPoint(0, 0), color, host.picker, transparentText,
                             QStringLiteral("More Colors..."));
    popup.ChangeHot(hot);
    QImage image = GrabWidget(popup);
    popup.hide();
    return image;
}

}  // namespace

QList<CGalleryView> ColorPickerGalleryViews() {
    const CString transparent = QStringLiteral("transparent");
    return {
        {QStringLiteral("colorpicker-color"), [] { return Picker(kSteelBlue, true, false); }},
        {QStringLiteral("colorpicker-transparent"),
         [] { return Picker(COLOR_TRANSPARENT, true, false); }},
        {QStringLiteral("colorpicker-disabled"), [] { return Picker(kSteelBlue, false, false); }},
        {QStringLiteral("colorpicker-focused"), [] { return Picker(kSteelBlue, true, true); }},
        // The transparent entry chosen, a cell of the second row hot.
        {QStringLiteral("colorpicker-popup-transparent"),
         [transparent] { return Popup(COLOR_TRANSPARENT, transparent, 17); }},
        // No transparent entry; Steel Blue chosen, Red hot.
        {QStringLiteral("colorpicker-popup"), [] { return Popup(kSteelBlue, CString(), 61); }},
        // A colour from the dialog marks "More Colors..."; a cell hot.
        {QStringLiteral("colorpicker-popup-custom"),
         [transparent] { return Popup(RGB(1, 2, 3), transparent, 139); }},
    };
}
