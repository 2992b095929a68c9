/*
 * Shows the object as a picture and lays the selection ring, the drop mark and the rename box over
 * it. SetObject and a resize just mark the picture stale; Bar() redraws it when the buttons are
 * next asked about, so code that needs a current rectangle or index goes through Bar() first.
 * Mouse and key events are turned into indexes by m_bar, and the outcome leaves through callbacks
 * such as onMoveButton, onEditButton and onRenameButton. TellSelection remembers what it last
 * told, so that redrawing the same state stays quiet.
 */
#include "host/designer/view/DesignView.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include "host/Preview.h"
#include "host/designer/view/DesignViewAccessible.h"

namespace {

constexpr int kRingWidth = 2;
constexpr int kDropMarkWidth = 3;
constexpr int kEditorMinWidth = 80;
constexpr int kMarkOverhang = 6;  // how far the drop mark reaches below the bar
constexpr int kCapReach = 4;      // half the width of its caps

void FillFrame(QPainter& painter, const QRect& r, int w, const QColor& colour) {
    painter.fillRect(QRect(r.left(), r.top(), r.width(), w), colour);
    painter.fillRect(QRect(r.left(), r.bottom() - w + 1, r.width(), w), colour);
    painter.fillRect(QRect(r.left(), r.top(), w, r.height()), colour);
    painter.fillRect(QRect(r.right() - w + 1, r.top(), w, r.height()), colour);
}

bool Plain(const QKeyEvent* event) {
    // Keys of the numeric keypad carry a modifier of their own; masking it lets its Enter and
    // arrows work like the others.
    return (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

}  // namespace

CDesignView::CDesignView(QWidget* parent) : QWidget(parent) {
    RegisterDesignView(*this);
    setFocusPolicy(Qt::StrongFocus);
    // Qt no longer clears the background, so paintEvent has to cover the whole exposed area
    // itself, with the image or with white.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(QStringLiteral("Design view"));
    setAccessibleDescription(
        QStringLiteral("The navigation bar as the page shows it: click a button or use the arrow "
                       "keys to select it, double-click or press Return to edit it"));
    setMinimumHeight(kDesignHeight);
}

CDesignView::~CDesignView() {
    UnregisterDesignView(*this);
}

void CDesignView::SetObject(CPagewrightExtensionInterface* object) {
    m_pObject = object;
    // Nothing is drawn yet: the next call of Bar() does that, so several objects set in a row cost
    // one drawing. The object has to stay alive until then, as Render draws from this pointer.
    m_bStale = true;
    const QStringList before = m_captions;
    m_captions = captions && object != nullptr ? captions() : QStringList();
    QList<int> renamed;
    // Compares the positions both lists have. From A, B, C to A, X just index 1 is reported; the
    // lost button is told by Render as a change of count.
    for (int i = 0; i < std::min(before.size(), m_captions.size()); ++i) {
        if (before.at(i) != m_captions.at(i)) {
            renamed.append(i);
        }
    }
    TellButtonsRenamed(*this, renamed);
    // The button being renamed was moved, deleted or renamed otherwise: the
    // box would now name another one.
    if (m_nRenaming >= 0 && (m_nRenaming >= m_captions.size() ||
                             before.value(m_nRenaming) != m_captions.at(m_nRenaming))) {
        CloseEditor(false);
    }
    update();
}

QSize CDesignView::sizeHint() const {
    return {kDesignWidth, 2 * kDesignHeight};
}

void CDesignView::Render() {
    // Cleared before anything is told: a listener called below may ask for the selection or a
    // rectangle, and Bar() would otherwise start drawing again from inside this call.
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
    const int before = m_bar.Count();
    // Updated before the tell calls, so that listeners asking back find the new buttons.
    m_bar.Update(buttons, size());
    if (m_bar.Count() != before) {
        TellButtonCountChanged(*this, before);
    }
    if (m_nRenaming >= m_bar.Count()) {
        CloseEditor(false);
    }
    // Update may have moved the selection to the last button, or hidden it, without a call of
    // Select.
    TellSelection();
}

CBarSelection& CDesignView::Bar() {
    // Drawing on demand keeps indexes and rectangles in step with the object set last, even when
    // no paint event has come yet.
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
    return m_captions.value(index);
}

QRect CDesignView::ButtonRect(int index) {
    return Bar().Visible(index);
}

void CDesignView::Select(int index) {
    SelectAndTell(index);
}

QRect CDesignView::RingRect(int index) {
    const QRect button = Bar().Visible(index);
    if (button.isEmpty()) {
        return {};
    }
    // The dark line and the highlight, 3 px together, lie outside the button and the light line on
    // its edge: for a button starting at x 10 they fall on 7, 8 to 9, and 10.
    const int outside = kRingWidth + 1;
    return button.adjusted(-outside, -outside, outside, outside).intersected(rect());
}

QRect CDesignView::DropMarkArea() {
    if (!m_bDragging) {
        // Updating an empty rectangle repaints nothing, so callers need not ask whether a drag is
        // on.
        return {};
    }
    const QRect mark = Bar().DropMark(m_nDropGap, kDropMarkWidth);
    return mark.adjusted(-kCapReach - 1, -1, kCapReach + 1, kMarkOverhang + 1).intersected(rect());
}

// Two lines, dark outside and light inside, keep the highlight apart from
// a button filled in any colour, the highlight's own included.
void CDesignView::DrawRing(QPainter& painter, const QRect& ring) const {
    if (ring.isEmpty()) {
        return;
    }
    FillFrame(painter, ring, 1, palette().color(QPalette::Text));
    FillFrame(painter, ring.adjusted(1, 1, -1, -1), kRingWidth,
              palette().color(QPalette::Highlight));
    FillFrame(painter,
              ring.adjusted(kRingWidth + 1, kRingWidth + 1, -kRingWidth - 1, -kRingWidth - 1), 1,
              palette().color(QPalette::Base));
}

// An I-beam across the gap, outlined dark, reaching past the bar's lower
// edge so that it shows on the page even where the bar is the highlight's
// colour. Drawn for a row; stacked buttons get it turned on its side.
void CDesignView::DrawDropMark(QPainter& painter, QRect mark, bool stacked) const {
    if (mark.isEmpty()) {
        return;
    }
    painter.save();
    if (stacked) {
        // This transform swaps x and y, so the mark is swapped as well to land where it was: (10,
        // 50) sized 80 by 3 becomes (50, 10) sized 3 by 80, is drawn by the code for a row, and
        // comes out lying flat.
        painter.setTransform(QTransform(0, 1, 1, 0, 0, 0));
        mark = mark.transposed();
        mark.moveTo(mark.y(), mark.x());
    }
    const int middle = mark.center().x();
    const QRect stem(mark.left(), mark.top(), mark.width(), mark.height() + kMarkOverhang);
    const QRect top(middle - kCapReach, stem.top(), 2 * kCapReach + 1, 2);
    const QRect bottom(middle - kCapReach, stem.bottom() - 1, 2 * kCapReach + 1, 2);
    // The outlines of the three parts come before their fills; drawn part by part, the outline of
    // a cap would cut across the stem.
    for (const QRect& part : {stem, top, bottom}) {
        painter.fillRect(part.adjusted(-1, -1, 1, 1), palette().color(QPalette::Text));
    }
    for (const QRect& part : {stem, top, bottom}) {
        painter.fillRect(part, palette().color(QPalette::Highlight));
    }
    painter.restore();
}

void CDesignView::SelectAndTell(int index) {
    // Bar() brings the rectangles up to date here, which is why m_bar can be used directly below.
    const int before = Bar().Selected();
    const QRect oldRing = RingRect(before);
    if (!m_bar.Select(index)) {
        return;
    }
    // Only the two rings: the preview itself is unchanged.
    update(oldRing);
    update(RingRect(m_bar.Selected()));
    TellSelection();
}

void CDesignView::TellSelection() {
    const int index = m_bar.Selected();
    const QString caption = Caption(index);
    // The caption counts too: renaming the selected button calls onSelectionChanged although the
    // index is the same, while TellSelectionChanged below is for a new index.
    if (index == m_nToldIndex && caption == m_strToldCaption) {
        return;
    }
    const int before = m_nToldIndex;
    // Stored before the calls, so that a listener that leads back here finds nothing new to tell.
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
    // Asked before the painter opens: a stale view draws its image here, and m_image below is then
    // the current one.
    CBarSelection& bar = Bar();
    QPainter painter(this);
    const QRect area = event->rect();
    if (m_image.isNull()) {
        painter.fillRect(area, Qt::white);
    } else {
        // Source and target are the same rectangle, because the image was asked for at the view's
        // own width and height.
        painter.drawImage(area, m_image, area);
    }
    // The focus frame first: a button in the view's corner has its ring on
    // the frame, and the ring must stay whole.
    if (hasFocus()) {
        QPen pen(palette().color(QPalette::Highlight));
        pen.setStyle(Qt::DotLine);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // A one-pixel pen draws the right and bottom lines just past the rectangle, so it is made
        // one smaller to keep them in view.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    DrawRing(painter, RingRect(bar.Selected()));
    if (m_bDragging) {
        DrawDropMark(painter, bar.DropMark(m_nDropGap, kDropMarkWidth), bar.Stacked());
    }
}

void CDesignView::resizeEvent(QResizeEvent* event) {
    m_bStale = true;
    QWidget::resizeEvent(event);
    // With a rename open this redraws at once, as the box needs the button's new place; otherwise
    // the drawing waits for the next question or paint.
    PlaceEditor();
}

void CDesignView::RequestProperties() {
    if (onPropertiesRequested) {
        onPropertiesRequested();
    }
}

void CDesignView::EditButton(int index) {
    // ButtonCount() draws a stale view first, so the index is checked against the current buttons.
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

bool CDesignView::MoveSelectionBy(int step) {
    const int from = Selection();
    // Gives -1 both with nothing selected and at the ends: of three buttons, the last one stepped
    // by 1 would go to 3, so the move is refused.
    const int to = CBarSelection::StepTarget(from, step, ButtonCount());
    if (to < 0 || !onMoveButton) {
        return false;
    }
    onMoveButton(from, to);
    // After the callback, because `to` is the button's index in the new order. If the callback set
    // a new object, Select draws it first.
    Select(to);
    return true;
}

void CDesignView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const int hit = Bar().HitTest(event->position().toPoint());
    SelectAndTell(hit);
    // A press beside the buttons stores -1, which clears the selection and keeps mouseMoveEvent
    // from starting a drag.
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
    // The distance matters just until the drag begins; going back near the starting point
    // afterwards does not end it.
    if (!m_bDragging && (at - m_pressAt).manhattanLength() < QApplication::startDragDistance()) {
        return;
    }
    // Taken before the gap changes, so that the old mark is wiped as well as the new one drawn. It
    // is empty on the first move of a drag.
    const QRect before = DropMarkArea();
    m_bDragging = true;
    m_nDropGap = Bar().DropGap(at);
    setCursor(Qt::ClosedHandCursor);
    update(before);
    update(DropMarkArea());
    event->accept();
}

void CDesignView::EndDrag() {
    if (m_bDragging) {
        // Needs m_bDragging still set, since DropMarkArea is empty without it and the mark would
        // stay on screen.
        update(DropMarkArea());
        unsetCursor();
    }
    m_bDragging = false;
    m_nDropGap = -1;
    // After Escape the mouse button may still be down; with no pressed button remembered, further
    // moves do not bring the drag back.
    m_nPressed = -1;
}

void CDesignView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // Copied before EndDrag resets them. For a plain click there is no gap and `to` means nothing,
    // which `dropped` guards against. Button 0 dropped into gap 2 is reported as a move from 0 to
    // 1.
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
    // The second press of a double-click arrives here instead of in mousePressEvent; clearing the
    // state makes the release that follows end without a move.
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
    // Handled before the test for plain keys, which would turn it away because of its Shift.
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
    // Also refreshes m_bar, which is asked directly further down.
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
            // In a row Up and Down have no meaning, so they go to the base class and on to the
            // parent.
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
    // At an end KeyTarget returns the selected index again, so the key is consumed without effect;
    // -1, for another key or a bar without buttons, passes it on.
    const int target = move ? m_bar.KeyTarget(*move) : -1;
    if (target < 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    SelectAndTell(target);
    event->accept();
}

void CDesignView::SetButtonMenuActions(const QList<QAction*>& actions) {
    // These are pointers alone, handed to the menu when it opens, so the actions have to outlive
    // their place in the list.
    m_buttonActions = actions;
}

void CDesignView::SetBarMenuActions(const QList<QAction*>& actions) {
    m_barActions = actions;
}

bool CDesignView::ShowMenu(int index, QPoint at) {
    // An index of -1 opens the bar's menu and leaves the current selection alone.
    if (index >= 0) {
        SelectAndTell(index);
    }
    // Selecting can fail for an index past the last button; comparing with the selection then
    // falls back to the bar's actions.
    const bool onButton = index >= 0 && index == Selection();
    const QList<QAction*>& actions = onButton ? m_buttonActions : m_barActions;
    if (actions.isEmpty()) {
        return false;
    }
    if (m_pMenu == nullptr) {
        m_pMenu = new QMenu(this);
        m_pMenu->setObjectName(QStringLiteral("designViewMenu"));
    }
    // clear() deletes just actions the menu itself owns, so those lent by the two lists survive
    // for the next opening.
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
    if (event->reason() == QContextMenuEvent::Mouse) {
        ShowMenu(Bar().HitTest(event->pos()), event->pos());
    } else {
        // The menu key has no useful mouse position, so the menu opens under the selected button,
        // or in the view's corner without one.
        const int selected = Selection();
        ShowMenu(selected, selected >= 0 ? ButtonRect(selected).bottomLeft() : QPoint(0, 0));
    }
    event->accept();
}

void CDesignView::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // The focus frame runs along all four edges, so the whole view is repainted.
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
    // Set before the box is placed and shown: PlaceEditor and eventFilter both do nothing while it
    // is negative.
    m_nRenaming = index;
    m_pEditor->setAccessibleName(QStringLiteral("Caption of button %1").arg(index + 1));
    m_pEditor->setText(Caption(index));
    m_pEditor->selectAll();
    PlaceEditor();
    m_pEditor->show();
    m_pEditor->setFocus(Qt::OtherFocusReason);
    return true;
}

void CDesignView::PlaceEditor() {
    if (m_pEditor == nullptr || m_nRenaming < 0) {
        return;
    }
    QRect box = Bar().Visible(m_nRenaming);
    // A button 30 wide at x 570 in a view 600 wide gets a box of 80, which is then moved left to
    // 520. In a view narrower than the box it starts at 0.
    box.setWidth(std::max(box.width(), kEditorMinWidth));
    box.setHeight(std::max(box.height(), m_pEditor->sizeHint().height()));
    // Inside the view, even for a narrow button at its right edge.
    box.moveLeft(std::max(0, std::min(box.left(), width() - box.width())));
    m_pEditor->setGeometry(box);
}

void CDesignView::CloseEditor(bool keep) {
    // Makes a second call harmless, such as the one from the focus leaving a box that Return has
    // just closed.
    if (m_nRenaming < 0) {
        return;
    }
    const int index = m_nRenaming;
    const QString text = m_pEditor->text();
    // Cleared first: hiding the box takes its focus, which would close it again.
    m_nRenaming = -1;
    // Read before hiding, which takes the focus away. The view takes the focus over just when the
    // box had it, so a click into another field is not undone.
    const bool hadFocus = m_pEditor->hasFocus();
    m_pEditor->hide();
    if (hadFocus) {
        setFocus(Qt::OtherFocusReason);
    }
    // Comes last, with the rename already over: the callback may set a new object, and SetObject
    // must not find a box to close. Unchanged text is not reported.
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
            if (!(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
                // An accepted override makes Qt deliver the key to the box as an ordinary press
                // instead of running a shortcut.
                event->accept();
            }
            break;
        }
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                CloseEditor(true);
                // Ends the key here; passed on, Return could reach the view, where it opens the
                // selected button for editing.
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
