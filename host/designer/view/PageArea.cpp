/*
 * Shows one widget on a shaded page inside a scroll area. SetContent comes first, since
 * SetContentWidth does nothing before it; LayOutNow then applies a new width at once.
 */
#include "host/designer/view/PageArea.h"

#include <QHBoxLayout>

#include "host/designer/view/WidthPreset.h"

CPageArea::CPageArea(const QString& areaName, const QString& pageName, QWidget* parent)
    : QScrollArea(parent) {
    setObjectName(areaName);
    auto* page = new QWidget;
    page->setObjectName(pageName);
    page->setBackgroundRole(QPalette::Mid);
    page->setAutoFillBackground(true);
    m_pRow = new QHBoxLayout(page);
    m_pRow->setContentsMargins(0, 0, 0, 0);
    setWidgetResizable(true);
    setWidget(page);
    setFocusPolicy(Qt::NoFocus);
}

void CPageArea::SetContent(QWidget* content) {
    Q_ASSERT(m_pContent == nullptr);
    m_pContent = content;
    m_pRow->addWidget(content);
}

void CPageArea::SetContentWidth(int width) {
    if (m_pContent == nullptr) {
        return;
    }
    if (width == CWidthPreset::kFitToWindow || width < 0) {
        // Undoes an earlier fixed width. The minimum is 1 because with 0 the layout would fall
        // back on the widget's own minimum size hint.
        m_pContent->setMinimumWidth(1);
        m_pContent->setMaximumWidth(QWIDGETSIZE_MAX);
        m_pRow->setAlignment(m_pContent, Qt::Alignment());
    } else {
        m_pContent->setFixedWidth(width);
        m_pRow->setAlignment(m_pContent, Qt::AlignHCenter);
    }
}

void CPageArea::LayOutNow() {
    // Content 1200 wide in a viewport 900 wide gives a page 1200 wide, which scrolls.
    m_pRow->activate();
    widget()->resize(viewport()->size().expandedTo(widget()->minimumSizeHint()));
}
