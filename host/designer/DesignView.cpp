#include "host/designer/DesignView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "host/Preview.h"

CDesignView::CDesignView(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(QStringLiteral("Design view"));
    setAccessibleDescription(
        QStringLiteral("The navigation bar as the page shows it; double-click or press Return "
                       "to edit its properties"));
    setMinimumHeight(kDesignHeight);
}

void CDesignView::SetObject(CPagewrightExtensionInterface* object) {
    m_pObject = object;
    update();
}

QSize CDesignView::sizeHint() const {
    return {kDesignWidth, 2 * kDesignHeight};
}

void CDesignView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (m_pObject == nullptr) {
        painter.fillRect(rect(), Qt::white);
        return;
    }
    // Through an image of its own, at the dots per inch pages are published
    // for: the renderer places its clip region relative to the device's clip
    // box, which for a widget is the part being repainted.
    painter.drawImage(0, 0, PaintPreview(*m_pObject, width(), height(), kDesignDpi));
    if (hasFocus()) {
        QPen pen(palette().color(QPalette::Highlight));
        pen.setStyle(Qt::DotLine);
        painter.setPen(pen);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void CDesignView::RequestProperties() {
    if (onPropertiesRequested) {
        onPropertiesRequested();
    }
}

void CDesignView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        RequestProperties();
        event->accept();
        return;
    }
    QWidget::mouseDoubleClickEvent(event);
}

void CDesignView::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        event->modifiers() == Qt::NoModifier) {
        RequestProperties();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}
