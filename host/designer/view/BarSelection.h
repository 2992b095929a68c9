#pragma once
// Which button of the painted bar is selected, and where a point, a key or a
// drag puts the selection. It knows only the rectangles the last painting put
// the buttons at and the size of the view they were painted in: a bar drawn
// folded has none, and nothing on it can be selected.

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

class CBarSelection {
public:
    enum class EKey { kPrevious, kNext, kFirst, kLast };

    // The buttons as the last painting put them, in menu order. The
    // selection stays on the same index where that button still exists,
    // moves to the last button when the bar got shorter, and is hidden while
    // there are none (folded or empty) to come back when they are painted.
    void Update(const QList<QRect>& buttons, QSize view);

    int Count() const { return int(m_buttons.size()); }
    // The selected button, -1 for none.
    int Selected() const;
    // Selects `index` (-1, or any index outside the bar, selects none);
    // whether the selection changed.
    bool Select(int index);

    // The part of button `index` that shows in the view (empty for none).
    QRect Visible(int index) const;
    // The button whose visible part holds `point`, edges included; -1 between
    // buttons, past the last and outside the view.
    int HitTest(QPoint point) const;
    // The button a key moves the selection to: the ends stop it, and with
    // nothing selected Next and First go to the first button, Previous and
    // Last to the last. -1 when the bar has none.
    int KeyTarget(EKey key) const;

    // Whether the buttons are stacked one above the other rather than in a
    // row; a drag then follows the vertical position.
    bool Stacked() const;
    // Where a drag at `point` would put the button: the gap before button
    // `gap`, from 0 (before the first) to Count() (after the last).
    int DropGap(QPoint point) const;
    // The mark that shows that gap: a bar `thickness` px wide across the
    // bar's height (or a row, for stacked buttons), inside the view.
    QRect DropMark(int gap, int thickness) const;

    // The one rule a move follows, whether dragged or stepped with keys:
    // the index a button taken from `from` lands at when it is dropped into
    // gap `gap`, as QList::move(from, to) takes it. Equal to `from` when the
    // drop leaves the bar as it was.
    static int LandingIndex(int from, int gap);
    // The index a step of `step` places moves button `from` to, or -1 when
    // it would leave the bar.
    static int StepTarget(int from, int step, int count);

private:
    // The middle of a button's visible part along the bar's direction.
    int Middle(int index) const;

    QList<QRect> m_buttons;
    QSize m_view;
    int m_nSelected = -1;  // remembered while no button is painted
};
