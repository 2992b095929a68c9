/*
 * Shows a colour as a swatch with a drop-down arrow and handles the palette popup behind it. Open
 * creates the popup, whose messages come back to OnMessage; there they update the swatch and go on
 * to the picker's parent with the control's id added. m_bDropped is set from opening until the
 * accept or cancel message and governs reopening, the pressed look and GetPopup. The sizes come
 * from style metrics, so they are recomputed when the style changes.
 */
#include "controls/ColorPicker.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <algorithm>

#include "controls/ColorPalettePopup.h"
#include "controls/FrameControl.h"
#include "core/ColorTable.h"
#include "css/CssFormat.h"
#include "platform/DataExchange.h"
#include "platform/PainterDeviceContext.h"
#include "platform/SystemMetrics.h"

namespace {

CThemeLibrary ApplicationThemeLibrary() {
    // The application's style is read only if a QApplication exists; with none, or with a plain
    // QCoreApplication, the cast fails and a null style is passed on.
    return StyleThemeLibrary(qobject_cast<QApplication*>(QCoreApplication::instance())
                                 ? QApplication::style()
                                 : nullptr);
}

}  // namespace

CColorPicker::CColorPicker(QWidget* parent) : CColorPicker(ApplicationThemeLibrary(), parent) {}

CColorPicker::CColorPicker(CThemeLibrary theme, QWidget* parent)
    : QPushButton(parent),
      m_crColor(GetSysColor(COLOR_BTNFACE, palette())),
      m_strMoreColorsText(QStringLiteral("More Colors...")),
      m_theme(std::move(theme)) {
    setAutoDefault(false);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    connect(this, &QPushButton::clicked, this, [this] { Open(); });
    ApplySizing();
    setAccessibleName(AccessibleColorName(m_crColor));
}

void CColorPicker::ApplySizing() {
    // As bounds rather than a one-off resize: a picker that takes the place
    // of a template's button is then given that button's rectangle, and
    // still keeps its position, the arrow's height and two arrows' width.
    const QSize minimum = minimumSizeHint();
    setMinimumWidth(minimum.width());
    setFixedHeight(minimum.height());
    // Done here as well as in resizeEvent, because a new style can change the metrics without
    // changing the widget's size.
    m_rcArrow = GetArrowRect();
}

void CColorPicker::changeEvent(QEvent* event) {
    QPushButton::changeEvent(event);
    if (event->type() == QEvent::StyleChange) {
        ApplySizing();  // the metrics are the style's
    }
}

CColorPicker::~CColorPicker() {
    // The QPointer is null if the popup has already deleted itself, and deleting null does
    // nothing. A popup still open goes here, while the picker is whole, and its destructor
    // suppresses any report.
    delete m_pPopup.data();
}

int CColorPicker::Edge() const {
    return GetSystemMetrics(SM_CXEDGE, style());
}

int CColorPicker::ArrowSize() const {
    const QStyle* s = style();
    return std::max({5 * GetSystemMetrics(SM_CXEDGE, s), GetSystemMetrics(SM_CXHTHUMB, s),
                     5 * GetSystemMetrics(SM_CYEDGE, s), GetSystemMetrics(SM_CYVTHUMB, s)});
}

QSize CColorPicker::minimumSizeHint() const {
    const int a = ArrowSize();
    // With an arrow of 17 and edges of 2 this is 38 by 21, and sizeHint doubles the width to 76.
    // At that size GetArrowRect spans 57 to 74 across and 2 to 19 down.
    return QSize(2 * (a + Edge()), a + 2 * GetSystemMetrics(SM_CYEDGE, style()));
}

QSize CColorPicker::sizeHint() const {
    const QSize minimum = minimumSizeHint();
    return QSize(2 * minimum.width(), minimum.height());
}

RECT CColorPicker::GetArrowRect() const {
    const int a = ArrowSize();
    const int ex = Edge();
    const int ey = GetSystemMetrics(SM_CYEDGE, style());
    return RECT{width() - a - ex, ey, width() - ex, height() - ey};
}

void CColorPicker::resizeEvent(QResizeEvent* event) {
    QPushButton::resizeEvent(event);
    m_rcArrow = GetArrowRect();
}

QString CColorPicker::AccessibleColorName(COLORREF color) {
    if (color == COLOR_TRANSPARENT) {
        return QStringLiteral("transparent");
    }
    // A colour missing from the table is named by its hex notation.
    const int row = FindColor(color);
    return row >= 0 ? GetColorName(row) : ColorToHex(color);
}

// Sends no message to the parent, so setting the colour from code raises no change notification. A
// visible picker is repainted at once, which puts the new swatch on screen before OnMessage sends
// its closing messages.
void CColorPicker::SetColor(COLORREF color) {
    m_crColor = color;
    setAccessibleName(AccessibleColorName(color));
    if (isVisible()) {
        repaint();
    } else {
        update();
    }
}

void CColorPicker::SetTransparentText(const CString& text) {
    // Read when the popup is created, so a change takes effect at the next Open. An empty text
    // leaves the entry out.
    m_strTransparentText = text;
}

CColorPalettePopup* CColorPicker::GetPopup() const {
    // After its report the popup object lives on until its deferred deletion; the flag hides it
    // from callers during that time.
    return m_bDropped ? m_pPopup.data() : nullptr;
}

void CColorPicker::Open() {
    if (m_bDropped) {
        return;
    }
    // Set before the popup exists, so a second request arriving meanwhile is turned away.
    m_bDropped = TRUE;
    update();
    m_pPopup = new CColorPalettePopup(mapToGlobal(QPoint(0, height())), GetColor(), this,
                                      m_strTransparentText, m_strMoreColorsText);
    m_pPopup->Open();
    SendToParent(UWM_COLOR_DROPDOWN, GetColor());
}

void CColorPicker::SendToParent(UINT message, COLORREF color) {
    // The popup reports with lParam 0; adding the id here lets a parent with several pickers tell
    // them apart.
    SendMessageToParent(this, message, WPARAM(color), LPARAM(GetDlgCtrlID(this)));
}

LRESULT CColorPicker::OnMessage(UINT message, WPARAM wParam, LPARAM) {
    const auto color = COLORREF(wParam);
    switch (message) {
        case UWM_COLOR_CHANGED:
            // The swatch keeps the colour at opening until the choice is made.
            SendToParent(UWM_COLOR_CHANGED, color);
            break;
        case UWM_COLOR_ACCEPTED: {
            // Cleared before any message goes out, so the parent's handlers already find the
            // picker closed.
            m_bDropped = FALSE;
            const COLORREF before = m_crColor;
            SetColor(color);
            SendToParent(UWM_COLOR_CLOSEUP, color);
            SendToParent(UWM_COLOR_ACCEPTED, color);
            // The final change message is sent only if the choice differs from the colour at
            // opening. Picking blue over red gives CLOSEUP, ACCEPTED, CHANGED; picking red again
            // stops after ACCEPTED.
            if (color != before) {
                SendToParent(UWM_COLOR_CHANGED, color);
            }
            break;
        }
        case UWM_COLOR_CANCELLED:
            m_bDropped = FALSE;
            // The popup sends its opening colour with a cancel. No CHANGED follows, so a parent
            // that previewed hot colours has to restore from CLOSEUP or CANCELLED.
            SetColor(color);
            SendToParent(UWM_COLOR_CLOSEUP, color);
            SendToParent(UWM_COLOR_CANCELLED, color);
            break;
        default:
            break;
    }
    return 0;
}

void CColorPicker::keyPressEvent(QKeyEvent* event) {
    // Other keys go to the button, where Space still leads to Open through the clicked signal.
    const bool altDown = event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier);
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || altDown) {
        event->accept();
        Open();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void CColorPicker::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPalette& pal = palette();
    // The arrow stays pressed for as long as the popup is open, not just while the button is held.
    const bool pressed = isDown() || m_bDropped;

    bool themed = false;
    if (m_theme.IsAppThemed() && m_theme.OpenThemeData(window(), QStringLiteral("COMBOBOX"))) {
        // A disabled control's arrow looks disabled, as the classic one does.
        const int state = !isEnabled() ? CBXS_DISABLED : pressed ? CBXS_PRESSED : CBXS_NORMAL;
        m_theme.DrawThemeBackground(painter, CP_DROPDOWNBUTTON, state, m_rcArrow, nullptr);
        m_theme.CloseThemeData(true);
        themed = true;
    }

    CPainterDeviceContext dc(painter);
    if (!themed) {
        unsigned state = DFCS_SCROLLDOWN;
        if (pressed) {
            state |= DFCS_PUSHED;
        }
        if (!isEnabled()) {
            state |= DFCS_INACTIVE;
        }
        DrawFrameControl(dc, m_rcArrow, DFC_SCROLL, state, pal);
    }

    const RECT client{0, 0, width(), height()};
    dc.FrameRect(client, GetSysColor(COLOR_BTNSHADOW, pal));

    const int arrowWidth = m_rcArrow.right - m_rcArrow.left;
    // At 76 by 21 with an arrow 17 wide, the swatch runs from 3 to 56 across and stops one pixel
    // short of the arrow.
    const RECT swatch{3, 3, width() - 3 - arrowWidth, height() - 3 + 1};
    // A disabled picker and a transparent colour both show the button face, so the colour is
    // hidden but not lost.
    const COLORREF fill = !isEnabled() || m_crColor == COLOR_TRANSPARENT
                              ? GetSysColor(COLOR_BTNFACE, pal)
                              : m_crColor;
    dc.FillSolidRect(swatch, fill);
    if (hasFocus()) {
        DrawFocusRect(
            dc, RECT{swatch.left + 1, swatch.top + 1, swatch.right - 1, swatch.bottom - 1}, fill);
    }
}

void DDX_PickerColor(CDataExchange& dx, int id, COLORREF& value) {
    auto* picker = dynamic_cast<CColorPicker*>(dx.PrepareCtrl(id));
    // A missing control or one of another type leaves the value untouched.
    if (!picker) {
        return;
    }
    if (dx.m_bSaveAndValidate) {
        value = picker->GetColor();
    } else {
        picker->SetColor(value);
    }
}
