#pragma once
// The colour picker's palette: a borderless pop-up window holding the grid
// of named colours, optionally headed by a "transparent" entry and closed by
// an entry that opens the system colour dialog. It follows the keyboard and
// the mouse (which it holds captured while open), shows each colour's name
// as a tooltip, and reports to its owner, the picker, with the picker's
// messages and lParam 0: a change of the hot entry, then the accepted or
// cancelled colour. It deletes itself once it has reported.

#include <QList>
#include <QWidget>

#include "controls/ColorPaletteLayout.h"
#include "interface/Types.h"
#include "platform/TextMeasurer.h"
#include "platform/WinTypes.h"

class CDeviceContext;

class CColorPalettePopup : public QWidget {
public:
    // Laid out and placed on the screen of `origin` (the picker's bottom
    // left corner), with the chosen entry found; not shown until Open.
    CColorPalettePopup(QPoint origin, COLORREF color, QWidget* owner,
                       const CString& transparentText, const CString& moreColorsText);
    ~CColorPalettePopup() override;

    // Shows the popup and captures the mouse.
    void Open();

    // The entry that stands for `color` when the popup opens.
    static int FindChosenEntry(COLORREF color, bool hasTransparent, bool hasMoreColors);

    int GetHotEntry() const { return m_nHot; }
    int GetChosenEntry() const { return m_nChosen; }
    COLORREF GetInitialColor() const { return m_crInitial; }
    COLORREF GetResultColor() const { return m_crResult; }
    const CColorPaletteLayout& Layout() const { return m_layout; }
    bool HasCapture() const;
    // The tooltip text of the tool at a client point; empty over no cell.
    QString ToolTipAt(QPoint client) const;

    // Makes `entry` the hot entry, redraws the old and the new one and
    // reports the colour it stands for.
    void ChangeHot(int entry);
    // Accepts (through the colour dialog for "More Colors...") or cancels,
    // reports, and closes. Only the first request ends the popup.
    void EndSelection(bool accept);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    struct CTool {
        RECT rect;
        QString text;
    };

    bool IsHighlighted(int entry) const { return entry == m_nHot || entry == m_nChosen; }
    QString EntryName(int entry) const;
    void UpdateAccessibleName();
    void RedrawEntry(int entry);
    void Paint(CDeviceContext& dc);
    void DrawCell(CDeviceContext& dc, int index);
    void DrawTransparentEntry(CDeviceContext& dc);
    void DrawMoreColorsEntry(CDeviceContext& dc);
    void DrawEntryText(CDeviceContext& dc, const QString& text, const RECT& rect);

    CString m_strTransparentText;
    CString m_strMoreColorsText;
    CFontDesc m_font;
    CColorPaletteLayout m_layout;
    QList<CTool> m_aTools;
    COLORREF m_crInitial;
    COLORREF m_crResult;
    int m_nHot = kPaletteNone;
    int m_nChosen = kPaletteNone;
    bool m_bCapturing = false;
    bool m_bDialogOpen = false;
    bool m_bEnding = false;
};
