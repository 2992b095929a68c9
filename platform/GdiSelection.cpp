/*
 * Tracks the selected font, pen and brush, starting from stock objects that this class holds
 * itself. Deletion only classifies an object and leaves destroying it to the caller.
 */
#include "platform/GdiSelection.h"

CGdiSelection::CGdiSelection(std::unique_ptr<CGdiFont> stockFont)
    : m_stockFont(std::move(stockFont)) {
    m_stockFont->m_bStock = true;
    m_stockPen.m_bStock = true;
    m_stockBrush.m_bStock = true;
    m_stockBrush.m_crColor = RGB(255, 255, 255);
    m_hollowBrush.m_bStock = true;
    m_hollowBrush.m_bHollow = true;
    m_pFont = m_stockFont.get();
    m_pPen = &m_stockPen;
    m_pBrush = &m_stockBrush;
}

CGdiSelection::EDeletion CGdiSelection::Deletion(const CGdiObject* object) const {
    if (!object) {
        return EDeletion::kRefused;
    }
    // Tested before the selection, so a selected stock object still answers kStock.
    if (object->m_bStock) {
        return EDeletion::kStock;
    }
    if (object == m_pFont || object == m_pPen || object == m_pBrush) {
        return EDeletion::kRefused;
    }
    return EDeletion::kDestroy;
}
