#pragma once
// `pagewright gallery`: one PNG per view of the editor's controls and
// dialogs, rendered headless. Each family of views lives in its own file.

#include <QImage>
#include <QList>
#include <QString>
#include <functional>

struct CGalleryView {
    QString name;  // file name without ".png"
    std::function<QImage()> render;
};

QList<CGalleryView> TemplateGalleryViews();     // the dialog templates laid out empty
QList<CGalleryView> ColorPickerGalleryViews();  // the colour picker and its popup
QList<CGalleryView> ListGalleryViews();         // icon, font and history lists
QList<CGalleryView> ResizerGalleryViews();      // a resizable dialog, opening and grown
QList<CGalleryView> DialogGalleryViews();       // the link, group and page dialogs
QList<CGalleryView> StylePageGalleryViews();    // the Style page filled from settings
// Button Properties on the default menu's ABOUT button.
QList<CGalleryView> ButtonPropertiesGalleryViews();
QList<CGalleryView> SheetGalleryViews();  // the property sheet on each page
// The design window with a button selected; its settings in a scratch
// folder, so it comes after every other view.
QList<CGalleryView> DesignWindowGalleryViews();

// A widget's picture as it would be on screen.
class QWidget;
QImage GrabWidget(QWidget& widget);
