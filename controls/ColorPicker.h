#pragma once
// A push button showing a colour as a swatch with a drop-down arrow at its
// right. A click (or Space, Enter, Alt+Down) opens the palette popup; the
// outcome comes back to the picker, which takes the colour and tells its
// parent window. Notifications to the parent carry a colour as wParam and
// the picker's control id as lParam.

#include <QPointer>
#include <QPushButton>
#include <memory>

#include "controls/ThemeWrapper.h"
#include "interface/Types.h"
#include "platform/WinTypes.h"
#include "platform/WindowMessages.h"

class CColorPalettePopup;

// The hot entry changed; also after an accepted colour that differs from
// the colour held before. wParam: the new colour.
inline constexpr UINT UWM_COLOR_CHANGED = WM_USER + 1001;
// The popup has just opened. wParam: the current colour.
inline constexpr UINT UWM_COLOR_DROPDOWN = WM_USER + 1002;
// The popup closed, sent first. wParam: the result colour.
inline constexpr UINT UWM_COLOR_CLOSEUP = WM_USER + 1003;
// A colour was accepted, after UWM_COLOR_CLOSEUP. wParam: that colour.
inline constexpr UINT UWM_COLOR_ACCEPTED = WM_USER + 1004;
// The choice was cancelled, after UWM_COLOR_CLOSEUP. wParam: the colour at
// opening.
inline constexpr UINT UWM_COLOR_CANCELLED = WM_USER + 1005;

class CColorPicker : public QPushButton, public CMessageTarget {
public:
    // The arrow is drawn with the application's style where there is one.
    explicit CColorPicker(QWidget* parent = nullptr);
    // The arrow is drawn through `theme`: an empty library draws it classic.
    CColorPicker(CThemeLibrary theme, QWidget* parent);
    ~CColorPicker() override;

    COLORREF GetColor() const { return m_crColor; }
    // Stores the colour and, when shown, redraws at once.
    void SetColor(COLORREF color);
    // The popup's transparent entry; empty (or null) for none.
    void SetTransparentText(const CString& text);
    const CString& GetTransparentText() const { return m_strTransparentText; }

    bool IsDropped() const { return m_bDropped; }
    // The arrow's area in client coordinates for the current size.
    RECT GetArrowRect() const;
    // The popup while it is open, else null.
    CColorPalettePopup* GetPopup() const;

    // What a screen reader says for a colour: its name in the palette, its
    // "#RRGGBB" value when it has none, "transparent" for COLOR_TRANSPARENT.
    static QString AccessibleColorName(COLORREF color);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The popup's reports.
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Height a + 2 ey and width at least 2 (a + ex), for a the arrow's size
    // and ex, ey the edges, whatever rectangle the picker is put in.
    void ApplySizing();
    void Open();
    int ArrowSize() const;
    int Edge() const;
    void SendToParent(UINT message, COLORREF color);

    COLORREF m_crColor;
    BOOL m_bDropped = FALSE;
    CString m_strTransparentText;
    CString m_strMoreColorsText;
    RECT m_rcArrow;
    CThemeWrapper m_theme;
    QPointer<CColorPalettePopup> m_pPopup;
};

class CDataExchange;

// Binds a colour field to the picker with the id: loading shows the field in
// the picker, saving reads the picker's colour back.
void DDX_PickerColor(CDataExchange& dx, int id, COLORREF& value);
