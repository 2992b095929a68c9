#pragma once
// A page drawn at a chosen width: one widget on a background in a scroll
// area, as wide as the area or a fixed number of pixels, centred. The design
// view and the page dock's browser both show a page this way.

#include <QScrollArea>

class QHBoxLayout;

class CPageArea : public QScrollArea {
public:
    // The scroll area named `areaName`, its background `pageName`.
    CPageArea(const QString& areaName, const QString& pageName, QWidget* parent = nullptr);

    // `content` on the page, once.
    void SetContent(QWidget* content);
    // CWidthPreset::kFitToWindow (or below 0): as wide as the area.
    void SetContentWidth(int width);
    // Laid out now, so that the width shown and painted is the new one.
    void LayOutNow();

private:
    QHBoxLayout* m_pRow = nullptr;
    QWidget* m_pContent = nullptr;
};
