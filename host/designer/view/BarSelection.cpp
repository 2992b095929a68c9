/*
 * Does the arithmetic of selecting and moving buttons on rectangles handed in by Update, with no
 * widget involved. Hit testing and drop gaps use the part of a button inside the view, and one
 * direction, given by Stacked, decides which axis counts. A drag goes from a point to a gap with
 * DropGap, to a mark with DropMark and to a list index with LandingIndex.
 */
#include "host/designer/view/BarSelection.h"

#include <algorithm>

void CBarSelection::Update(const QList<QRect>& buttons, QSize view) {
    m_buttons = buttons;
    m_view = view;
    if (!m_buttons.isEmpty() && m_nSelected >= Count()) {
        m_nSelected = Count() - 1;
    }
}

int CBarSelection::Selected() const {
    // An empty bar hides the stored index without clearing it, so the selection returns with the
    // buttons.
    return m_nSelected < Count() ? m_nSelected : -1;
}

bool CBarSelection::Select(int index) {
    const int before = Selected();
    m_nSelected = index >= 0 && index < Count() ? index : -1;
    // Compared with the shown selection, not the stored one: with no buttons this returns false,
    // yet the remembered index is forgotten.
    return m_nSelected != before;
}

QRect CBarSelection::Visible(int index) const {
    if (index < 0 || index >= Count()) {
        return {};
    }
    return m_buttons.at(index).intersected(QRect(QPoint(0, 0), m_view));
}

int CBarSelection::HitTest(QPoint point) const {
    for (int i = 0; i < Count(); ++i) {
        if (Visible(i).contains(point)) {
            return i;
        }
    }
    return -1;
}

int CBarSelection::KeyTarget(EKey key) const {
    if (Count() == 0) {
        return -1;
    }
    const int last = Count() - 1;
    const int selected = Selected();
    switch (key) {
        case EKey::kFirst:
            return 0;
        case EKey::kLast:
            return last;
        case EKey::kPrevious:
            return selected < 0 ? last : std::max(selected - 1, 0);
        case EKey::kNext:
            return selected < 0 ? 0 : std::min(selected + 1, last);
    }
    return selected;
}

bool CBarSelection::Stacked() const {
    // QRect::bottom() is the last row inside, so a button starting at 20 under one covering 0 to
    // 19 counts as stacked.
    return Count() > 1 && m_buttons.at(1).top() > m_buttons.at(0).bottom();
}

int CBarSelection::Middle(int index) const {
    const QRect shown = Visible(index);
    // A button wholly outside the view still has its place in the order.
    const QRect button = shown.isEmpty() ? m_buttons.at(index) : shown;
    return Stacked() ? (button.top() + button.bottom() + 1) / 2
                     : (button.left() + button.right() + 1) / 2;
}

int CBarSelection::DropGap(QPoint point) const {
    const int along = Stacked() ? point.y() : point.x();
    int gap = 0;
    // Buttons covering 0 to 99 and 100 to 199 have middles 50 and 150: a drag at 120 gives gap 1,
    // one at 160 gives gap 2, and one exactly on a middle counts as past it.
    while (gap < Count() && Middle(gap) <= along) {
        ++gap;
    }
    return gap;
}

QRect CBarSelection::DropMark(int gap, int thickness) const {
    if (Count() == 0 || gap < 0 || gap > Count()) {
        return {};
    }
    const bool stacked = Stacked();
    // Halfway between the neighbours, or at the outer edge of an end button.
    const auto start = [&](const QRect& r) { return stacked ? r.top() : r.left(); };
    const auto end = [&](const QRect& r) { return stacked ? r.bottom() + 1 : r.right() + 1; };
    int at = 0;
    if (gap == 0) {
        at = start(m_buttons.first());
    } else if (gap == Count()) {
        at = end(m_buttons.last());
    } else {
        // With neighbours ending at 100 and starting at 110, the middle is 105, and a mark 3 wide
        // then starts at 104.
        at = (end(m_buttons.at(gap - 1)) + start(m_buttons.at(gap))) / 2;
    }
    const QRect across = m_buttons.at(std::min(gap, Count() - 1));
    const int limit = (stacked ? m_view.height() : m_view.width()) - thickness;
    // The inner max keeps the upper bound from falling below zero in a view thinner than the mark,
    // which std::clamp does not allow.
    at = std::clamp(at - thickness / 2, 0, std::max(limit, 0));
    const QRect mark = stacked ? QRect(across.left(), at, across.width(), thickness)
                               : QRect(at, across.top(), thickness, across.height());
    return mark.intersected(QRect(QPoint(0, 0), m_view));
}

int CBarSelection::LandingIndex(int from, int gap) {
    // Taking the button out shifts later gaps down by one: button 1 dropped into gap 3 lands at 2,
    // while gaps 1 and 2 both leave it at 1.
    return gap > from ? gap - 1 : gap;
}

int CBarSelection::StepTarget(int from, int step, int count) {
    const int to = from + step;
    return from >= 0 && from < count && to >= 0 && to < count ? to : -1;
}
