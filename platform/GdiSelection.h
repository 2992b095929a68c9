#pragma once
// What a device context has selected, and its stock objects, under GDI's
// rules: selecting an object returns the one it replaces (null selects
// nothing and returns null), an object cannot be deleted while selected, and
// stock objects belong to the context, so deleting one does nothing.

#include <memory>

#include "platform/DeviceContext.h"

class CGdiSelection {
public:
    // `stockFont` is the font selected at first; the stock pen is black and
    // one pixel wide, the stock brush white.
    explicit CGdiSelection(std::unique_ptr<CGdiFont> stockFont);
    CGdiSelection(const CGdiSelection&) = delete;
    CGdiSelection& operator=(const CGdiSelection&) = delete;

    HFONT Font() const { return m_pFont; }
    HPEN Pen() const { return m_pPen; }
    HBRUSH Brush() const { return m_pBrush; }
    HBRUSH HollowBrush() { return &m_hollowBrush; }

    HFONT Select(HFONT font) { return Replace(m_pFont, font); }
    HPEN Select(HPEN pen) { return Replace(m_pPen, pen); }
    HBRUSH Select(HBRUSH brush) { return Replace(m_pBrush, brush); }

    enum class EDeletion {
        kRefused,  // null, or selected now
        kStock,    // succeeds without destroying anything
        kDestroy,  // the caller's to destroy
    };
    // What DeleteObject does with `object`.
    EDeletion Deletion(const CGdiObject* object) const;

private:
    template <typename Object>
    static Object* Replace(Object*& selected, Object* object) {
        if (!object) {
            return nullptr;
        }
        Object* previous = selected;
        selected = object;
        return previous;
    }

    std::unique_ptr<CGdiFont> m_stockFont;
    CGdiPen m_stockPen;
    CGdiBrush m_stockBrush;
    CGdiBrush m_hollowBrush;
    HFONT m_pFont;
    HPEN m_pPen;
    HBRUSH m_pBrush;
};
