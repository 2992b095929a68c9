#pragma once
// The page being designed: the object paints its preview across the view's
// whole width, as the page designer's editing view shows it. The buttons it
// painted can be selected by mouse and keys, dragged along the bar, renamed
// in place and edited one by one; a double-click or Return elsewhere asks
// for the object's properties. The view only reports what the designer asked
// for: the window makes the edits and hands the object back.

#include <QImage>
#include <QList>
#include <QRect>
#include <QStringList>
#include <QWidget>
#include <functional>

#include "host/designer/view/BarSelection.h"
#include "interface/PagewrightExtension.h"

class QAction;
class QLineEdit;
class QMenu;
class QPainter;

class CDesignView : public QWidget {
public:
    explicit CDesignView(QWidget* parent = nullptr);
    ~CDesignView() override;

    // The object painted; null paints an empty page. Called again whenever
    // the object changed: the view paints it anew and reads the captions.
    void SetObject(CPagewrightExtensionInterface* object);

    QSize sizeHint() const override;

    // Where the object's last painting put its buttons, in the view's
    // coordinates and menu order (none for a folded bar); asked right after
    // the view painted it. Unset, the bar has no buttons to select.
    std::function<QList<QRect>()> buttonRects;
    // The buttons' captions in menu order; asked by SetObject.
    std::function<QStringList()> captions;

    // Called on a double-click or Return outside any button.
    std::function<void()> onPropertiesRequested;
    // The selected button changed, or its caption did (-1: none).
    std::function<void(int index)> onSelectionChanged;
    // Double-click or Return on a button; unset, the properties open.
    std::function<void(int index)> onEditButton;
    // A drag or a step asks to move button `from` so that it ends at index
    // `to`, as QList::move(from, to) does; the selection follows it.
    std::function<void(int from, int to)> onMoveButton;
    // The edit box over button `index` was closed with a new caption.
    std::function<void(int index, const QString& text)> onRenameButton;

    // What the context menu offers on a button and on the rest of the bar.
    void SetButtonMenuActions(const QList<QAction*>& actions);
    void SetBarMenuActions(const QList<QAction*>& actions);

    // The selected button (-1: none), as the view's latest painting shows.
    int Selection();
    void Select(int index);
    // The buttons of the latest painting: how many, their captions and the
    // part of each that shows.
    int ButtonCount();
    QString Caption(int index) const;
    QRect ButtonRect(int index);
    // The button whose shown part holds `point`, -1 for none.
    int ButtonAt(QPoint point) { return Bar().HitTest(point); }

    // Opens the edit box over the selected button; false when none is.
    bool StartRename();
    bool IsRenaming() const { return m_nRenaming >= 0; }
    // Asks to move the selected button `step` places (Alt+Left, Alt+Right);
    // false when it is at that end or nothing is selected.
    bool MoveSelectionBy(int step);
    // Button Properties for button `index`, as a double-click on it asks.
    void EditButton(int index);
    // The context menu of button `index` (selecting it), or of the bar for
    // -1, at `at` in the view; false when it has no actions.
    bool ShowMenu(int index, QPoint at);

    // The gap a drag in progress would drop into, -1 when none is.
    int DropGap() const { return m_bDragging ? m_nDropGap : -1; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The bar as painted now: paints the object again when it or the size
    // changed since, and takes the buttons from that painting.
    CBarSelection& Bar();
    void Render();
    void SelectAndTell(int index);
    void TellSelection();
    void RequestProperties();
    // A ring just outside the button, kept inside the view.
    QRect RingRect(int index);
    void DrawRing(QPainter& painter, const QRect& ring) const;
    // What the drop mark covers now, to repaint it.
    QRect DropMarkArea();
    void DrawDropMark(QPainter& painter, QRect mark, bool stacked) const;
    void EndDrag();
    void PlaceEditor();
    void CloseEditor(bool keep);

    CPagewrightExtensionInterface* m_pObject = nullptr;
    QImage m_image;
    bool m_bStale = true;
    CBarSelection m_bar;
    QStringList m_captions;
    // What the window was last told, so that it hears of each change once.
    int m_nToldIndex = -1;
    QString m_strToldCaption;

    int m_nPressed = -1;  // the button a left press went down on
    QPoint m_pressAt;
    bool m_bDragging = false;
    int m_nDropGap = -1;

    QLineEdit* m_pEditor = nullptr;
    int m_nRenaming = -1;

    QMenu* m_pMenu = nullptr;
    QList<QAction*> m_buttonActions;
    QList<QAction*> m_barActions;
};
