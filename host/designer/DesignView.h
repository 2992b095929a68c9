#pragma once
// The page being designed: the object paints its preview across the view's
// whole width, as the page designer's editing view shows it. A double-click
// or Return asks for the object's properties.

#include <QWidget>
#include <functional>

#include "interface/PagewrightExtension.h"

class CDesignView : public QWidget {
public:
    explicit CDesignView(QWidget* parent = nullptr);

    // The object painted; null paints an empty page.
    void SetObject(CPagewrightExtensionInterface* object);

    QSize sizeHint() const override;

    // Called on a double-click or Return.
    std::function<void()> onPropertiesRequested;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void RequestProperties();

    CPagewrightExtensionInterface* m_pObject = nullptr;
};
