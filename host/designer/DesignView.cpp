/*
 * Shows the navigation bar as a cached picture and lets the user select, drag, rename and open its
 * buttons by mouse or keyboard. A new object or size only marks the picture stale; the next call
 * to Bar() draws it again and refreshes the button rectangles, so code that needs current
 * positions goes through Bar() first. Selection changes pass through TellSelection, which informs
 * accessibility and the owner once per change. The view does not edit the object itself: moves,
 * edits and new captions go out through optional callbacks, and SetObject brings the result back.
 */
#include "host/designer/DesignView.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include "host/Preview.h"
#include "host/designer/DesignViewAccessible.h"

namespace {

constexpr int kRingWidth = 2;
// Used both to paint the mark and to repaint where it was; two different widths would leave traces
// behind during a drag.
constexpr int kDropMarkWidth = 3;
constexpr int kEditorMinWidth = 80;

// The keypad flag is ignored, so Enter and the arrows on the keypad work like the main keys.
bool Plain(const QKeyEvent* event) {
    return (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

}  // namespace

CDesignView::CDesignView(QWidget* parent) : QWidget(parent) {
    InstallDesignViewAccessible();
    setFocusPolicy(Qt::StrongFocus);
    // Promises Qt that paintEvent covers its whole area, which is why it fills with white when
    // there is no picture.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(QStringLiteral("Design view"));
    setAccessibleDescription(
        QStringLiteral("The navigation bar as the page shows it: click a button or use the arrow "
                       "keys to select it, double-click or press Return to edit it"));
    setMinimumHeight(kDesignHeight);
}

void CDesignView::SetObject(CPagewrightExtensionInterface* object) {
    m_pObject = object;
    m_bStale = true;
    // Captions are compared by position over the length both lists share: from Home, News to Home,
    // Blog, Contact only index 1 counts as renamed. The added button is announced by Render, when
    // the count changes.
    const QStringList before = m_captions;
    m_captions = captions && object != nullptr ? captions() : QStringList();
    QList<int> renamed;
    for (int i = 0; i < std::min(before.size(), m_captions.size()); ++i) {
        if (before.at(i) != m_captions.at(i)) {
            renamed.append(i);
        }
    }
    TellButtonsRenamed(*this, renamed);
    update();
}

QSize CDesignView::sizeHint() const {
    return {kDesignWidth, 2 * kDesignHeight};
}

void CDesignView::Render() {
    // Cleared before anything else, because the notifications below may call back into Bar(),
    // which would otherwise start a second Render inside this one.
    m_bStale = false;
    QList<QRect> buttons;
    if (m_pObject != nullptr && width() > 0 && height() > 0) {
        // Through an image of its own, at the dots per inch pages are
        // published for: the renderer places its clip region relative to the
        // device's clip box, which for a widget is the part being repainted.
        // Kept, so that the selection and the drop mark repaint without
        // drawing the object again.
        m_image = PaintPreview(*m_pObject, width(), height(), kDesignDpi);
        // Asked at once: anything may draw the object next, at another size.
        if (buttonRects) {
            buttons = buttonRects();
        }
    } else {
        m_image = QImage();
    }
    // The old count is read before Update replaces it; accessibility needs it to tell which
    // buttons came or went.
    const int before = m_bar.Count();
    m_bar.Update(buttons, size());
    if (m_bar.Count() != before) {
        TellButtonCountChanged(*this, before);
    }
    // The button being renamed is gone, so the text typed for it is dropped.
    if (m_nRenaming >= m_bar.Count()) {
        CloseEditor(false);
    }
    TellSelection();
}

// The way to m_bar for code that needs current rectangles. It may draw the object and run
// callbacks, so a plain question such as ButtonCount() can do both. Direct use of m_bar is for
// places where Bar() has just been called or old positions will do.
CBarSelection& CDesignView::Bar() {
    if (m_bStale) {
        Render();
    }
    return m_bar;
}

int CDesignView::Selection() {
    return Bar().Selected();
}

int CDesignView::ButtonCount() {
    return Bar().Count();
}

QString CDesignView::Caption(int index) const {
    // Gives an empty string for an index out of range, so -1, no selection, needs no check by the
    // caller.
    return m_captions.value(index);
}

QRect CDesignView::ButtonRect(int index) {
    return Bar().Visible(index);
}

void CDesignView::Select(int index) {
    SelectAndTell(index);
}

// The ring lies outside the button: one at 10,10 of 100 x 30 gets a ring at 8,8 of 104 x 34, cut
// off at the edge of the view. It is empty when the button has no visible part.
QRect CDesignView::RingRect(int index) {
    const QRect button = Bar().Visible(index);
    if (button.isEmpty()) {
        return {};
    }
    return button.adjusted(-kRingWidth, -kRingWidth, kRingWidth, kRingWidth).intersected(rect());
}

void CDesignView::SelectAndTell(int index) {
    const int before = Bar().Selected();
    // Must be taken before the selection changes, or the old ring would stay on the screen.
    const QRect oldRing = RingRect(before);
    if (!m_bar.Select(index)) {
        return;
    }
    // Only the two rings: the preview itself is unchanged.
    update(oldRing);
    update(RingRect(m_bar.Selected()));
    TellSelection();
}

// Compares with what was last told, so repeated calls are harmless. A new caption at the same
// index reaches the owner's callback but is no selection change for accessibility.
void CDesignView::TellSelection() {
    const int index = m_bar.Selected();
    const QString caption = Caption(index);
    if (index == m_nToldIndex && caption == m_strToldCaption) {
        return;
    }
    const int before = m_nToldIndex;
    // Stored before the calls below, so a callback that leads back here finds nothing new and the
    // two do not loop.
    m_nToldIndex = index;
    m_strToldCaption = caption;
    if (before != index) {
        TellSelectionChanged(*this, before, index);
    }
    if (onSelectionChanged) {
        onSelectionChanged(index);
    }
}

void CDesignView::paintEvent(QPaintEvent* event) {
    // Comes first because it may replace m_image, and so that the object is drawn before a painter
    // is open on the widget.
    CBarSelection& bar = Bar();
    QPainter painter(this);
    const QRect area = event->rect();
    if (m_image.isNull()) {
        painter.fillRect(area, Qt::white);
    } else {
        // The picture has the size of the view, so the same rectangle serves as source and target
        // and only the exposed part is copied.
        painter.drawImage(area, m_image, area);
    }
    const QColor highlight = palette().color(QPalette::Highlight);
    const QRect ring = RingRect(bar.Selected());
    if (!ring.isEmpty()) {
        // A light line inside the ring keeps it apart from a button filled
        // in a colour near the highlight.
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::NoBrush);
        const QRect inner = ring.adjusted(kRingWidth, kRingWidth, -kRingWidth, -kRingWidth);
        painter.fillRect(QRect(ring.left(), ring.top(), ring.width(), kRingWidth), highlight);
        // bottom() is the last row inside the rectangle, hence the + 1: a ring with top 8 and
        // height 34 ends at row 41, and its two-pixel strip starts at 40.
        painter.fillRect(
            QRect(ring.left(), ring.bottom() - kRingWidth + 1, ring.width(), kRingWidth),
            highlight);
        painter.fillRect(QRect(ring.left(), ring.top(), kRingWidth, ring.height()), highlight);
        painter.fillRect(
            QRect(ring.right() - kRingWidth + 1, ring.top(), kRingWidth, ring.height()), highlight);
        if (inner.width() > 2 && inner.height() > 2) {
            painter.setPen(palette().color(QPalette::Base));
            // A one-pixel outline is drawn one pixel beyond the width and height given, so both
            // are reduced to stay inside.
            painter.drawRect(inner.adjusted(0, 0, -1, -1));
        }
    }
    if (m_bDragging) {
        painter.fillRect(bar.DropMark(m_nDropGap, kDropMarkWidth), highlight);
    }
    if (hasFocus()) {
        QPen pen(highlight);
        pen.setStyle(Qt::DotLine);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void CDesignView::resizeEvent(QResizeEvent* event) {
    m_bStale = true;
    QWidget::resizeEvent(event);
    PlaceEditor();
}

void CDesignView::RequestProperties() {
    if (onPropertiesRequested) {
        onPropertiesRequested();
    }
}

// The button is selected before the callback runs, so the owner finds it as the current one.
// Without an edit callback the general properties are requested instead.
void CDesignView::EditButton(int index) {
    if (index < 0 || index >= ButtonCount()) {
        return;
    }
    SelectAndTell(index);
    if (onEditButton) {
        onEditButton(index);
    } else {
        RequestProperties();
    }
}

// Returns false when there is no place to move to or nobody to carry out the move. The owner
// reorders first, and then the selection follows the button to its new index.
bool CDesignView::MoveSelectionBy(int step) {
    const int from = Selection();
    const int to = CBarSelection::StepTarget(from, step, ButtonCount());
    if (to < 0 || !onMoveButton) {
        return false;
    }
    onMoveButton(from, to);
    Select(to);
    return true;
}

void CDesignView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const int hit = Bar().HitTest(event->position().toPoint());
    // A press beside the buttons gives a negative index, which clears the selection and also keeps
    // mouseMoveEvent from starting a drag.
    SelectAndTell(hit);
    m_nPressed = hit;
    m_pressAt = event->position().toPoint();
    event->accept();
}

void CDesignView::mouseMoveEvent(QMouseEvent* event) {
    if (m_nPressed < 0 || !(event->buttons() & Qt::LeftButton)) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    const QPoint at = event->position().toPoint();
    // The distance counts only until the drag has begun; afterwards the pointer may come back to
    // where it started without ending it.
    if (!m_bDragging && (at - m_pressAt).manhattanLength() < QApplication::startDragDistance()) {
        return;
    }
    // Read while m_nDropGap still holds the old gap, so the old mark is repainted as well as the
    // new one.
    const QRect before = m_bDragging ? m_bar.DropMark(m_nDropGap, kDropMarkWidth) : QRect();
    m_bDragging = true;
    m_nDropGap = Bar().DropGap(at);
    setCursor(Qt::ClosedHandCursor);
    update(before);
    update(m_bar.DropMark(m_nDropGap, kDropMarkWidth));
    event->accept();
}

// May be called with no drag under way. The mark is repainted before its gap is forgotten, and
// clearing m_nPressed keeps further movement with the button still held from starting the drag
// again.
void CDesignView::EndDrag() {
    if (m_bDragging) {
        update(m_bar.DropMark(m_nDropGap, kDropMarkWidth));
        unsetCursor();
    }
    m_bDragging = false;
    m_nDropGap = -1;
    m_nPressed = -1;
}

void CDesignView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // Copied before EndDrag resets them. A drop that lands on the button's own place changes
    // nothing.
    const bool dropped = m_bDragging;
    const int from = m_nPressed;
    const int to = CBarSelection::LandingIndex(from, m_nDropGap);
    EndDrag();
    if (dropped && to != from && onMoveButton) {
        onMoveButton(from, to);
        Select(to);
    }
    event->accept();
}

void CDesignView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseDoubleClickEvent(event);
        return;
    }
    // Qt sends this event in place of the second press, so m_nPressed stays -1 and the release
    // that follows moves nothing.
    EndDrag();
    const int hit = Bar().HitTest(event->position().toPoint());
    if (hit >= 0) {
        EditButton(hit);
    } else {
        SelectAndTell(-1);
        RequestProperties();
    }
    event->accept();
}

void CDesignView::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Escape && m_bDragging) {
        EndDrag();
        event->accept();
        return;
    }
    // Handled before the Plain test, which would pass it on because of the Shift key.
    if (key == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
        const int selected = Selection();
        ShowMenu(selected, selected >= 0 ? ButtonRect(selected).bottomLeft() : QPoint(0, 0));
        event->accept();
        return;
    }
    if (!Plain(event)) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Up and Down move only in a stacked bar; otherwise they go to the base class like any unused
    // key. The call also brings m_bar up to date for KeyTarget below.
    const bool stacked = Bar().Stacked();
    std::optional<CBarSelection::EKey> move;
    switch (key) {
        case Qt::Key_Left:
            move = CBarSelection::EKey::kPrevious;
            break;
        case Qt::Key_Right:
            move = CBarSelection::EKey::kNext;
            break;
        case Qt::Key_Up:
            move = stacked ? std::optional(CBarSelection::EKey::kPrevious) : std::nullopt;
            break;
        case Qt::Key_Down:
            move = stacked ? std::optional(CBarSelection::EKey::kNext) : std::nullopt;
            break;
        case Qt::Key_Home:
            move = CBarSelection::EKey::kFirst;
            break;
        case Qt::Key_End:
            move = CBarSelection::EKey::kLast;
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (Selection() >= 0) {
                EditButton(Selection());
            } else {
                RequestProperties();
            }
            event->accept();
            return;
        default:
            break;
    }
    const int target = move ? m_bar.KeyTarget(*move) : -1;
    if (target < 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    SelectAndTell(target);
    event->accept();
}

// Only the pointers are kept, and each menu shows these same actions, so their owner must keep
// them alive while they are set here.
void CDesignView::SetButtonMenuActions(const QList<QAction*>& actions) {
    m_buttonActions = actions;
}

void CDesignView::SetBarMenuActions(const QList<QAction*>& actions) {
    m_barActions = actions;
}

// Selects the button first, so that the actions work on the one clicked. A negative index leaves
// the selection alone and shows the bar's actions. Returns false, with no menu, when the list for
// that place is empty.
bool CDesignView::ShowMenu(int index, QPoint at) {
    if (index >= 0) {
        SelectAndTell(index);
    }
    const bool onButton = index >= 0 && index == Selection();
    const QList<QAction*>& actions = onButton ? m_buttonActions : m_barActions;
    if (actions.isEmpty()) {
        return false;
    }
    if (m_pMenu == nullptr) {
        m_pMenu = new QMenu(this);
        m_pMenu->setObjectName(QStringLiteral("designViewMenu"));
    }
    // One menu is used again each time, so the last actions are taken out before the new ones go
    // in.
    m_pMenu->clear();
    m_pMenu->addActions(actions);
    const QString title = onButton ? QStringLiteral("Button \u201c%1\u201d").arg(Caption(index))
                                   : QStringLiteral("Navigation bar");
    m_pMenu->setTitle(title);
    m_pMenu->setAccessibleName(title);
    // Not exec(): nothing waits on the menu, and the chosen action runs
    // from the event loop.
    m_pMenu->popup(mapToGlobal(at));
    return true;
}

void CDesignView::contextMenuEvent(QContextMenuEvent* event) {
    // From the keyboard the menu opens below the selected button, or at the top left corner when
    // none is selected, wherever the mouse is.
    if (event->reason() == QContextMenuEvent::Mouse) {
        ShowMenu(Bar().HitTest(event->pos()), event->pos());
    } else {
        const int selected = Selection();
        ShowMenu(selected, selected >= 0 ? ButtonRect(selected).bottomLeft() : QPoint(0, 0));
    }
    event->accept();
}

void CDesignView::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
    TellButtonFocus(*this);
}

void CDesignView::focusOutEvent(QFocusEvent* event) {
    // The drag ends where the mouse can no longer finish it.
    EndDrag();
    QWidget::focusOutEvent(event);
    update();
}

bool CDesignView::StartRename() {
    const int index = Selection();
    if (index < 0) {
        return false;
    }
    if (m_pEditor == nullptr) {
        m_pEditor = new QLineEdit(this);
        m_pEditor->setObjectName(QStringLiteral("renameEditor"));
        m_pEditor->installEventFilter(this);
    }
    // Set before PlaceEditor, which does nothing while no rename is under way.
    m_nRenaming = index;
    m_pEditor->setAccessibleName(QStringLiteral("Caption of button %1").arg(index + 1));
    m_pEditor->setText(Caption(index));
    m_pEditor->selectAll();
    PlaceEditor();
    m_pEditor->show();
    m_pEditor->setFocus(Qt::OtherFocusReason);
    return true;
}

// The box may be larger than the button: in a view 960 wide, a button of 20 at 940 gets a box of
// 80, moved left to 880. In a view narrower than the box it starts at 0.
void CDesignView::PlaceEditor() {
    if (m_pEditor == nullptr || m_nRenaming < 0) {
        return;
    }
    QRect box = Bar().Visible(m_nRenaming);
    box.setWidth(std::max(box.width(), kEditorMinWidth));
    box.setHeight(std::max(box.height(), m_pEditor->sizeHint().height()));
    // Inside the view, even for a narrow button at its right edge.
    box.moveLeft(std::max(0, std::min(box.left(), width() - box.width())));
    m_pEditor->setGeometry(box);
}

// Does nothing when no rename is open, so it can be called from several places for the same
// rename. The owner hears of the new caption last, after the box is hidden, and only if the text
// differs.
void CDesignView::CloseEditor(bool keep) {
    if (m_nRenaming < 0) {
        return;
    }
    const int index = m_nRenaming;
    const QString text = m_pEditor->text();
    // Cleared first: hiding the box takes its focus, which would close it again.
    m_nRenaming = -1;
    // Focus returns to the view after Return or Escape. When the user clicked elsewhere the box
    // has already lost it, and the focus stays where they put it.
    const bool hadFocus = m_pEditor->hasFocus();
    m_pEditor->hide();
    if (hadFocus) {
        setFocus(Qt::OtherFocusReason);
    }
    if (keep && text != Caption(index) && onRenameButton) {
        onRenameButton(index, text);
    }
}

bool CDesignView::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_pEditor || m_nRenaming < 0) {
        return QWidget::eventFilter(watched, event);
    }
    switch (event->type()) {
        case QEvent::ShortcutOverride: {
            // Typing in the box edits the caption, not the bar: only
            // shortcuts with Ctrl or Alt reach the window.
            auto* key = static_cast<QKeyEvent*>(event);
            // Accepting the override makes Qt deliver the key to the box as ordinary typing
            // instead of running a shortcut.
            if (!(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
                event->accept();
            }
            break;
        }
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                CloseEditor(true);
                // The key is used up here, so the line edit does not handle it as well.
                return true;
            }
            if (key->key() == Qt::Key_Escape) {
                CloseEditor(false);
                return true;
            }
            break;
        }
        case QEvent::FocusOut: {
            // Clicking elsewhere keeps what was typed, as in a text field of
            // a form; the box's own menu and another window only borrow the
            // focus.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
                CloseEditor(true);
            }
            break;
        }
        default:
            break;
    }
    return QWidget::eventFilter(watched, event);
}
