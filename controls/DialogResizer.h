#pragma once
// Lets the user resize a dialog whose controls were placed at fixed positions.
// When the layout is recorded, each listed control's rectangle and the
// dialog's client size are kept; every later size change moves or stretches
// the controls by the change of the client size from those recorded values,
// never from where the controls are now, so repeated resizing cannot drift.
// Works on any QWidget dialog whose children carry control ids.
//
// A resizable dialog built on the dialog layer owns one and switches it on
// from its initialisation, once the dialog has its template size:
//
//     class CResizableDialog : public CDialog {
//     protected:
//         virtual const CDialogResizer::TableEntry* GetLayoutTable() const {
//             static const CDialogResizer::TableEntry kNone[] = {{-1, 0}};
//             return kNone;
//         }
//         void InitResizing(bool grip, bool minimum) {
//             m_resizer.Init(GetLayoutTable(), grip, minimum);
//         }
//     private:
//         CDialogResizer m_resizer{this};
//     };
//
// A derived dialog's OnInitDialog calls the base's, then InitResizing(true,
// true). No size or min-max handlers are needed: the resizer watches the
// dialog's resize and window-state events and sets its minimum size.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSize>

#include "interface/Types.h"
#include "platform/WindowMessages.h"

class QSizeGrip;
class QWidget;

class CDialogResizer : public QObject {
public:
    // Anchor flags, any combination; an edge without a flag keeps its place.
    static constexpr int kGrowWidth = 1;   // right edge follows the width
    static constexpr int kGrowHeight = 2;  // bottom edge follows the height
    static constexpr int kMoveX = 4;       // both vertical edges follow the width
    static constexpr int kMoveY = 8;       // both horizontal edges follow the height
    static constexpr int kRepaint = 16;    // repainted after it is placed

    // The size grip's control id.
    static constexpr int kGripId = 0xE801;

    // How the dialog's size changed.
    static constexpr UINT SIZE_RESTORED = 0;
    static constexpr UINT SIZE_MINIMIZED = 1;
    static constexpr UINT SIZE_MAXIMIZED = 2;

    // One row of a layout table; a table ends with the row whose id is -1.
    struct TableEntry {
        int id;
        int flags;
    };

    // A recorded control: its rectangle in the dialog's client coordinates.
    struct Entry {
        int id;
        int flags;
        RECT rc;
    };

    explicit CDialogResizer(QWidget* dialog);
    ~CDialogResizer() override;

    // Records the layout of `table` (null: no controls) from the dialog's
    // present size and control positions. Listed controls the dialog lacks
    // are skipped. With `grip`, adds a size grip in the bottom-right corner
    // unless the dialog already has a child with the grip's id; with
    // `minimum`, the dialog cannot be made smaller than it is now.
    void Init(const TableEntry* table, bool grip, bool minimum);

    // A size change of the dialog to a client size of (cx, cy). The event
    // filter calls it; it is public for windows that report sizes themselves.
    void OnSize(UINT type, int cx, int cy);

    const QList<Entry>& Entries() const { return m_entries; }
    QSize InitialClientSize() const { return m_initialClient; }
    // (-1, -1) when no minimum applies.
    QSize MinTrackSize() const { return m_minTrack; }
    bool GripPresent() const { return m_gripPresent; }
    QSizeGrip* Grip() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    UINT SizeType() const;
    void MakeResizable();
    void CreateGrip();
    void AddEntry(QWidget* control, int id, int flags);
    void ApplyMinimum();
    void Layout(int cx, int cy);

    QPointer<QWidget> m_dialog;
    QList<Entry> m_entries;
    QSize m_initialClient;
    QSize m_minTrack{-1, -1};
    bool m_initialised = false;
    bool m_gripPresent = false;
    QPointer<QSizeGrip> m_grip;
    // The dialog's own minimum, given back when a later Init wants none.
    QSize m_ownMinimum;
    bool m_minimumApplied = false;
};
