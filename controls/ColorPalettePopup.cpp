/*
 * Runs one colour choice from opening to report. The constructor computes the layout, the screen
 * position, the tooltip areas and the chosen entry; Open then shows the window and grabs the
 * mouse. Mouse moves and arrow keys are turned into entry numbers by the layout and passed to
 * ChangeHot, which repaints, remembers the colour and sends it to the parent. Release, Return,
 * Escape, deactivation and outside dismissal all end in EndSelection, where m_bEnding lets the
 * first request through and drops later ones.
 */
#include "controls/ColorPalettePopup.h"

#include <QApplication>
#include <QColorDialog>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QToolTip>
#include <algorithm>

#include "controls/ColorPicker.h"
#include "core/ColorTable.h"
#include "platform/ModalRunner.h"
#include "platform/PainterDeviceContext.h"
#include "platform/SystemMetrics.h"
#include "platform/WindowMessages.h"

namespace {

constexpr COLORREF kHighlightFill = RGB(0xFC, 0xF1, 0xC2);
constexpr COLORREF kHighlightFrame = RGB(0xF2, 0x95, 0x36);

RECT Inset(const RECT& rc, int d) {
    return RECT{rc.left + d, rc.top + d, rc.right - d, rc.bottom - d};
}

QRect ToQRect(const RECT& rc) {
    return QRect(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
}

// Called from the constructor's initializer list, so it takes the style and font as arguments.
// m_font has to stay declared before m_layout, because members are initialized in declaration
// order and the measuring here reads it. Without texts the extent stays unset, since the layout
// ignores it then.
CColorPaletteLayout MakeLayout(const QStyle* style, const CFontDesc& font,
                               const CString& transparentText, const CString& moreColorsText) {
    const int edge = GetSystemMetrics(SM_CXEDGE, style);
    QSize extent;
    if (!transparentText.isEmpty() || !moreColorsText.isEmpty()) {
        const QFontMetrics metrics(CPainterDeviceContext::ToPainterFont(font));
        extent = QSize(std::max(metrics.horizontalAdvance(transparentText),
                                metrics.horizontalAdvance(moreColorsText)),
                       metrics.height());
    }
    return CColorPaletteLayout(edge, CColorPaletteLayout::CellSize(edge), extent,
                               !transparentText.isEmpty(), !moreColorsText.isEmpty());
}

}  // namespace

CColorPalettePopup::CColorPalettePopup(QPoint origin, COLORREF color, QWidget* owner,
                                       const CString& transparentText,
                                       const CString& moreColorsText)
    : QWidget(owner, Qt::Popup | Qt::FramelessWindowHint),
      m_strTransparentText(transparentText),
      m_strMoreColorsText(moreColorsText),
      m_font(ToFontDesc(GetMessageFont())),
      m_layout(MakeLayout(style(), m_font, transparentText, moreColorsText)),
      m_crInitial(color),
      m_crResult(color) {
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setFont(CPainterDeviceContext::ToPainterFont(m_font));
    // Everything is painted from the buffer; nothing to erase first.
    setAttribute(Qt::WA_OpaquePaintEvent);

    // screenAt gives null when the origin lies on no screen, for example when the picker's bottom
    // corner is pushed off the desktop.
    const QScreen* screen = QGuiApplication::screenAt(origin);
    if (!screen) {
        screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    }
    // If no screen is found at all, the bounds equal the popup's own rectangle and Place moves
    // nothing.
    RECT screenRect{origin.x(), origin.y(), origin.x() + m_layout.Width(),
                    origin.y() + m_layout.Height()};
    if (screen) {
        const QRect g = screen->geometry();
        // Built from left plus width because QRect::right() is one less than the exclusive edge
        // that RECT uses.
        screenRect = RECT{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
    }
    const RECT rc = m_layout.Place(origin, screenRect, owner ? owner->height() : 0);
    setGeometry(ToQRect(rc));

    // One tool for each cell, at the same index as its colour. The two text entries get none, as
    // their names are already drawn.
    m_aTools.reserve(GetColorCount());
    for (int i = 0; i < GetColorCount(); ++i) {
        m_aTools.append(CTool{m_layout.CellRect(i), GetColorName(i)});
    }
    m_nChosen = FindChosenEntry(color, m_layout.HasTransparent(), m_layout.HasMoreColors());
    UpdateAccessibleName();

    // Switching to another application cancels. While the colour dialog runs this has no effect,
    // because m_bEnding is already set by then.
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                if (state != Qt::ApplicationActive) {
                    EndSelection(false);
                }
            });
}

CColorPalettePopup::~CColorPalettePopup() {
    // Going away with its owner is no choice: nothing more is reported.
    m_bEnding = true;
    if (HasCapture()) {
        releaseMouse();
    }
}

// The grab comes after show() because Qt gives the mouse only to a visible widget. m_bCapturing
// records that the grab is wanted, which lets event() renew it if it gets lost.
void CColorPalettePopup::Open() {
    show();
    activateWindow();
    setFocus(Qt::PopupFocusReason);
    grabMouse();
    m_bCapturing = true;
}

// A colour outside the table counts as a custom one and marks the dialog entry if there is one.
// COLOR_TRANSPARENT without a transparent entry is looked up like any other colour.
int CColorPalettePopup::FindChosenEntry(COLORREF color, bool hasTransparent, bool hasMoreColors) {
    if (color == COLOR_TRANSPARENT && hasTransparent) {
        return kPaletteTransparent;
    }
    const int row = FindColor(color);
    if (row >= 0) {
        return row;
    }
    return hasMoreColors ? kPaletteMoreColors : kPaletteNone;
}

// Asks Qt instead of reading m_bCapturing, since another widget can take the grab without this one
// changing its flag.
bool CColorPalettePopup::HasCapture() const {
    return QWidget::mouseGrabber() == this;
}

QString CColorPalettePopup::ToolTipAt(QPoint client) const {
    for (const CTool& tool : m_aTools) {
        if (ToQRect(tool.rect).contains(client)) {
            return tool.text;
        }
    }
    return QString();
}

QString CColorPalettePopup::EntryName(int entry) const {
    switch (entry) {
        case kPaletteTransparent:
            return m_strTransparentText;
        case kPaletteMoreColors:
            return m_strMoreColorsText;
        default:
            return GetColorName(entry);
    }
}

// The hot entry is announced in preference to the chosen one, which stands in until the first
// move.
void CColorPalettePopup::UpdateAccessibleName() {
    setAccessibleName(EntryName(m_nHot != kPaletteNone ? m_nHot : m_nChosen));
}

void CColorPalettePopup::RedrawEntry(int entry) {
    const RECT rc = m_layout.EntryRect(entry);
    // kPaletteNone and absent entries have an empty rectangle and need no repaint.
    if (rc.right > rc.left) {
        update(ToQRect(rc));
    }
}

// The colour of a cell or of the transparent entry goes into m_crResult at once, so accepting
// later needs no lookup. If nothing ever becomes hot, m_crResult is still the opening colour, and
// that is what an accept reports.
void CColorPalettePopup::ChangeHot(int entry) {
    // Numbers past the grid stand for the dialog entry; 140 is no cell either.
    if (entry >= GetColorCount()) {
        entry = kPaletteMoreColors;
    }
    if (m_nHot != kPaletteNone) {
        const int old = m_nHot;
        m_nHot = kPaletteNone;
        RedrawEntry(old);
    }
    m_nHot = entry;
    RedrawEntry(entry);
    UpdateAccessibleName();

    COLORREF color = 0;
    if (entry == kPaletteMoreColors) {
        // The dialog entry has no colour of its own, so the opening colour is reported. m_crResult
        // may keep an earlier cell's colour here; EndSelection replaces it with the dialog's
        // colour or the opening one.
        color = m_crInitial;
    } else if (entry == kPaletteTransparent) {
        color = m_crResult = COLOR_TRANSPARENT;
    } else if (entry >= 0) {
        color = m_crResult = GetColorAt(entry);
    } else {
        // kPaletteNone clears the highlight and sends no message.
        return;
    }
    SendMessageToParent(this, UWM_COLOR_CHANGED, WPARAM(color), 0);
}

// Order matters: the mouse is released first, then the dialog may run, then the parent is told,
// and the window goes last. Both the dialog's event loop and the parent's handler can destroy this
// popup, so self is checked after each before a member is touched.
void CColorPalettePopup::EndSelection(bool accept) {
    if (m_bEnding) {
        return;
    }
    m_bEnding = true;
    const QPointer<CColorPalettePopup> self(this);
    if (HasCapture()) {
        releaseMouse();
    }
    m_bCapturing = false;
    if (accept && m_nHot == kPaletteMoreColors) {
        // Set before hide(), so that hideEvent does not take the hiding for a dismissal.
        m_bDialogOpen = true;
        // A pop-up window takes every click of the application while it is
        // shown, the dialog's too: it goes first.
        hide();
        // The dialog belongs to the popup's parent, as the popup itself is hidden. The parent may
        // destroy it during the run, hence the QPointer.
        QPointer<QColorDialog> dialog = new QColorDialog(ToQColor(m_crInitial), parentWidget());
        const int code = ModalRunner::Run(*dialog);
        if (!self) {
            delete dialog;
            return;
        }
        m_bDialogOpen = false;
        if (code == IDOK && dialog) {
            // selectedColor() is invalid unless the dialog recorded an accepted colour;
            // currentColor() then supplies the one it shows.
            const QColor chosen = dialog->selectedColor().isValid() ? dialog->selectedColor()
                                                                    : dialog->currentColor();
            m_crResult = ToColorRef(chosen);
        } else {
            // Leaving the dialog without a choice cancels the whole popup; the palette does not
            // come back.
            accept = false;
        }
        delete dialog;
    }
    // Undoes whatever ChangeHot stored, so a cancel reports the colour the popup opened with.
    if (!accept) {
        m_crResult = m_crInitial;
    }
    SendMessageToParent(this, accept ? UWM_COLOR_ACCEPTED : UWM_COLOR_CANCELLED, WPARAM(m_crResult),
                        0);
    if (!self) {
        return;
    }
    hide();
    // Deferred because this often runs inside one of the popup's own event handlers, which still
    // needs the object on return.
    deleteLater();
}

bool CColorPalettePopup::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::ToolTip: {
            const auto* help = static_cast<QHelpEvent*>(event);
            for (const CTool& tool : m_aTools) {
                if (ToQRect(tool.rect).contains(help->pos())) {
                    // Passing the cell's rectangle makes Qt drop the tip when the cursor leaves
                    // that cell.
                    QToolTip::showText(help->globalPos(), tool.text, this, ToQRect(tool.rect));
                    return true;
                }
            }
            QToolTip::hideText();
            event->ignore();
            return true;
        }
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::KeyPress:
            // Another window took the mouse away while we are open: take it back.
            if (m_bCapturing && !m_bEnding && isVisible() && !HasCapture()) {
                grabMouse();
            }
            break;
        default:
            break;
    }
    return QWidget::event(event);
}

void CColorPalettePopup::paintEvent(QPaintEvent*) {
    const qreal ratio = devicePixelRatioF();
    // The buffer is sized in device pixels while painting stays in logical units: 256 by 184 at
    // ratio 1.5 gives 384 by 276 pixels.
    QImage buffer(size() * ratio, QImage::Format_RGB32);
    buffer.setDevicePixelRatio(ratio);
    buffer.fill(ToQColor(GetSysColor(COLOR_WINDOW, palette())));
    {
        QPainter painter(&buffer);
        CPainterDeviceContext dc(painter);
        Paint(dc);
    }
    QPainter(this).drawImage(0, 0, buffer);
}

void CColorPalettePopup::Paint(CDeviceContext& dc) {
    const HFONT font = dc.CreateFontIndirect(m_font);
    const HFONT oldFont = dc.SelectObject(font);
    if (m_layout.HasTransparent()) {
        DrawTransparentEntry(dc);
    }
    for (int i = 0; i < GetColorCount(); ++i) {
        DrawCell(dc, i);
    }
    if (m_layout.HasMoreColors()) {
        DrawMoreColorsEntry(dc);
    }
    // The outer frame is drawn last so that no entry covers it.
    dc.FrameRect(RECT{0, 0, width(), height()}, GetSysColor(COLOR_BTNSHADOW, palette()));
    dc.SelectObject(oldFont);
    dc.DeleteObject(font);
}

void CColorPalettePopup::DrawCell(CDeviceContext& dc, int index) {
    const QPalette& pal = palette();
    const RECT rc = m_layout.CellRect(index);
    const bool highlighted = IsHighlighted(index);
    // The whole cell is filled even when it is not highlighted, which wipes a highlight that has
    // just moved away.
    dc.FillSolidRect(rc, highlighted ? kHighlightFill : GetSysColor(COLOR_WINDOW, pal));
    if (highlighted) {
        dc.FrameRect(rc, kHighlightFrame);
    }
    const HPEN pen = dc.CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW, pal));
    const HBRUSH brush = dc.CreateSolidBrush(GetColorAt(index));
    const HPEN oldPen = dc.SelectObject(pen);
    const HBRUSH oldBrush = dc.SelectObject(brush);
    // With margin 2 and cell 18 the inset is 3 on each side, leaving the 12 pixel swatch that
    // CellSize reckons with. Zero corner sizes make it a plain rectangle.
    dc.RoundRect(Inset(rc, m_layout.Margin() + 1), 0, 0);
    // The old objects are selected back before the new ones are deleted, as GDI rules require of
    // anything still in use.
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
    dc.DeleteObject(brush);
    dc.DeleteObject(pen);
}

void CColorPalettePopup::DrawTransparentEntry(CDeviceContext& dc) {
    const QPalette& pal = palette();
    const COLORREF window = GetSysColor(COLOR_WINDOW, pal);
    const RECT rc = m_layout.TransparentRect();
    const bool highlighted = IsHighlighted(kPaletteTransparent);
    dc.FillSolidRect(rc, window);
    const RECT inner = Inset(rc, 1);
    dc.FillSolidRect(inner, highlighted ? kHighlightFill : window);

    const HPEN pen = dc.CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW, pal));
    const HPEN oldPen = dc.SelectObject(pen);
    // The hollow brush draws just the outline, so the window or highlight fill underneath stays
    // visible.
    const HBRUSH oldBrush = dc.SelectObject(dc.GetHollowBrush());
    dc.RoundRect(Inset(inner, 2 * m_layout.Margin()), 0, 0);
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
    dc.DeleteObject(pen);

    if (highlighted) {
        dc.FrameRect(inner, kHighlightFrame);
    }
    DrawEntryText(dc, m_strTransparentText, rc);
}

void CColorPalettePopup::DrawMoreColorsEntry(CDeviceContext& dc) {
    const QPalette& pal = palette();
    const COLORREF window = GetSysColor(COLOR_WINDOW, pal);
    const int m = m_layout.Margin();
    const RECT rc = m_layout.MoreColorsRect();
    // The top 2 * m pixels are kept for the separator. With margin 2 and text 16 high, the
    // rectangle is 28 tall and the highlighted body 24.
    const RECT body{rc.left, rc.top + 2 * m, rc.right, rc.bottom};
    const bool highlighted = IsHighlighted(kPaletteMoreColors);
    dc.FillSolidRect(body, window);
    // Etched separator: a shadow row over a highlight row.
    dc.FillSolidRect(RECT{rc.left + 2 * m, rc.top, rc.right - 2 * m, rc.top + 1},
                     GetSysColor(COLOR_BTNSHADOW, pal));
    dc.FillSolidRect(RECT{rc.left + 2 * m, rc.top + 1, rc.right - 2 * m, rc.top + 2},
                     GetSysColor(COLOR_BTNHIGHLIGHT, pal));
    const RECT inner = Inset(body, 1);
    dc.FillSolidRect(inner, highlighted ? kHighlightFill : window);
    if (highlighted) {
        dc.FrameRect(inner, kHighlightFrame);
    }
    DrawEntryText(dc, m_strMoreColorsText, body);
}

void CColorPalettePopup::DrawEntryText(CDeviceContext& dc, const QString& text, const RECT& rect) {
    const COLORREF oldColor = dc.SetTextColor(GetSysColor(COLOR_WINDOWTEXT, palette()));
    // Without transparent mode, the text background would paint over the highlight.
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    dc.DrawText(text, rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    dc.SetBkMode(oldMode);
    dc.SetTextColor(oldColor);
}

void CColorPalettePopup::mouseMoveEvent(QMouseEvent* event) {
    const int entry = m_layout.EntryAt(event->position().toPoint());
    // Moving over a gap or outside keeps the last hot entry, and moving within one entry sends no
    // repeated message.
    if (entry != kPaletteNone && entry != m_nHot) {
        ChangeHot(entry);
    }
}

void CColorPalettePopup::mousePressEvent(QMouseEvent* event) {
    // A press anywhere, outside too, waits for its release to decide.
    event->accept();
}

void CColorPalettePopup::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    // The popup is a top-level window, so its geometry is in screen coordinates and is compared
    // with the global position. A release on the margin still counts as inside and accepts the
    // current result.
    EndSelection(geometry().contains(event->globalPosition().toPoint()));
}

void CColorPalettePopup::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Down:
            ChangeHot(m_layout.EntryForKey(m_nHot, CPaletteKey::Down));
            return;
        case Qt::Key_Up:
            ChangeHot(m_layout.EntryForKey(m_nHot, CPaletteKey::Up));
            return;
        case Qt::Key_Right:
            ChangeHot(m_layout.EntryForKey(m_nHot, CPaletteKey::Right));
            return;
        case Qt::Key_Left:
            ChangeHot(m_layout.EntryForKey(m_nHot, CPaletteKey::Left));
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            EndSelection(true);
            return;
        case Qt::Key_Escape:
            m_crResult = m_crInitial;
            EndSelection(false);
            return;
        default:
            QWidget::keyPressEvent(event);
    }
}

void CColorPalettePopup::focusOutEvent(QFocusEvent* event) {
    if (HasCapture()) {
        releaseMouse();
    }
    QWidget::focusOutEvent(event);
}

void CColorPalettePopup::hideEvent(QHideEvent* event) {
    // Closed from outside (the window system dismissing the pop-up): a cancel.
    if (!m_bEnding && !m_bDialogOpen) {
        EndSelection(false);
    }
    QWidget::hideEvent(event);
}
