#include "controls/DialogResizer.h"

#include <QEvent>
#include <QResizeEvent>
#include <QSizeGrip>
#include <QWidget>
#include <algorithm>

namespace {

constexpr int kAnyFlag = CDialogResizer::kGrowWidth | CDialogResizer::kGrowHeight |
                         CDialogResizer::kMoveX | CDialogResizer::kMoveY | CDialogResizer::kRepaint;

RECT RectIn(const QWidget* dialog, const QWidget* control) {
    const QPoint topLeft = control->mapTo(dialog, QPoint(0, 0));
    return {topLeft.x(), topLeft.y(), topLeft.x() + control->width(),
            topLeft.y() + control->height()};
}

}  // namespace

CDialogResizer::CDialogResizer(QWidget* dialog) : m_dialog(dialog) {
    if (m_dialog) {
        m_dialog->installEventFilter(this);
    }
}

CDialogResizer::~CDialogResizer() {
    if (m_dialog) {
        m_dialog->removeEventFilter(this);
    }
}

void CDialogResizer::Init(const TableEntry* table, bool grip, bool minimum) {
    if (!m_dialog) {
        return;
    }
    MakeResizable();

    m_entries.clear();
    m_minTrack = QSize(-1, -1);
    m_initialClient = m_dialog->size();
    m_gripPresent = false;

    if (grip) {
        QWidget* existing = FindDlgItem(m_dialog, kGripId);
        if (!existing) {
            CreateGrip();
        }
        // Our own grip from an earlier recording still belongs to us; any
        // other control with that id is the dialog's business.
        if (m_grip && (!existing || existing == m_grip)) {
            m_gripPresent = true;
            AddEntry(m_grip, kGripId, kMoveX | kMoveY | kRepaint);
        }
    }

    // Qt bounds the client area, not the frame, so the opening client size
    // is the bound the opening window size was.
    if (minimum) {
        m_minTrack = m_initialClient;
    }

    for (const TableEntry* row = table; row && row->id != -1; ++row) {
        if (QWidget* control = FindDlgItem(m_dialog, row->id)) {
            AddEntry(control, row->id, row->flags);
        }
    }

    m_initialised = true;
    ApplyMinimum();
    // Installed again so that it sees the dialog's events before the grip's
    // own filter, which was installed after it.
    m_dialog->installEventFilter(this);
}

void CDialogResizer::OnSize(UINT type, int cx, int cy) {
    if (!m_initialised || !m_dialog) {
        return;
    }
    if (m_gripPresent && (type == SIZE_MAXIMIZED || type == SIZE_RESTORED)) {
        if (m_grip) {
            m_grip->setVisible(type == SIZE_RESTORED);
        }
    } else if (type == SIZE_MINIMIZED) {
        return;
    }
    Layout(cx, cy);
}

QSizeGrip* CDialogResizer::Grip() const {
    return m_grip;
}

bool CDialogResizer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_dialog) {
        if (event->type() == QEvent::Resize) {
            const QSize size = static_cast<QResizeEvent*>(event)->size();
            OnSize(SizeType(), size.width(), size.height());
        } else if (event->type() == QEvent::WindowStateChange) {
            // A state change need not come with a resize (minimising never
            // does), but it decides whether the grip shows.
            OnSize(SizeType(), m_dialog->width(), m_dialog->height());
        }
    }
    return QObject::eventFilter(watched, event);
}

UINT CDialogResizer::SizeType() const {
    const Qt::WindowStates state = m_dialog->windowState();
    if (state & Qt::WindowMinimized) {
        return SIZE_MINIMIZED;
    }
    if (state & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
        return SIZE_MAXIMIZED;
    }
    return SIZE_RESTORED;
}

void CDialogResizer::MakeResizable() {
    // A fixed size is how a dialog without a sizing border is kept from
    // resizing; a resizer's dialog needs the border.
    if (m_dialog->minimumSize() == m_dialog->maximumSize()) {
        m_dialog->setMinimumSize(0, 0);
        m_dialog->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    if (m_dialog->windowFlags() & Qt::MSWindowsFixedSizeDialogHint) {
        m_dialog->setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, false);
    }
}

void CDialogResizer::CreateGrip() {
    auto* grip = new QSizeGrip(m_dialog);
    SetDlgCtrlID(grip, kGripId);
    grip->setAccessibleName(QStringLiteral("Size grip"));
    const QSize size = grip->sizeHint();
    grip->setGeometry(m_dialog->width() - size.width(), m_dialog->height() - size.height(),
                      size.width(), size.height());
    grip->raise();
    grip->show();
    m_grip = grip;
}

void CDialogResizer::AddEntry(QWidget* control, int id, int flags) {
    m_entries.append({id, flags, RectIn(m_dialog, control)});
}

void CDialogResizer::ApplyMinimum() {
    if (m_minTrack.width() >= 0 && m_minTrack.height() >= 0) {
        if (!m_minimumApplied) {
            m_ownMinimum = m_dialog->minimumSize();
            m_minimumApplied = true;
        }
        m_dialog->setMinimumSize(m_minTrack.expandedTo(m_ownMinimum));
    } else if (m_minimumApplied) {
        m_dialog->setMinimumSize(m_ownMinimum);
        m_minimumApplied = false;
    }
}

void CDialogResizer::Layout(int cx, int cy) {
    const int dx = cx - m_initialClient.width();
    const int dy = cy - m_initialClient.height();
    for (const Entry& entry : std::as_const(m_entries)) {
        if (!(entry.flags & kAnyFlag)) {
            continue;
        }
        QWidget* control = FindDlgItem(m_dialog, entry.id);
        if (!control) {
            continue;
        }
        RECT rc = RectIn(m_dialog, control);
        if (entry.flags & (kGrowWidth | kMoveX)) {
            rc.right = entry.rc.right + dx;
        }
        if (entry.flags & kMoveX) {
            rc.left = entry.rc.left + dx;
        }
        if (entry.flags & (kGrowHeight | kMoveY)) {
            rc.bottom = entry.rc.bottom + dy;
        }
        if (entry.flags & kMoveY) {
            rc.top = entry.rc.top + dy;
        }
        // Recorded rectangles are in the dialog's coordinates; a control
        // nested in a frame is placed in its parent's.
        QWidget* parent = control->parentWidget();
        const QPoint topLeft = parent == m_dialog
                                   ? QPoint(rc.left, rc.top)
                                   : parent->mapFrom(m_dialog.data(), QPoint(rc.left, rc.top));
        // Shrunk past nothing, a control is empty rather than inside out.
        control->setGeometry(topLeft.x(), topLeft.y(), std::max(0, rc.right - rc.left),
                             std::max(0, rc.bottom - rc.top));
        if (entry.flags & kRepaint) {
            control->update();
        }
    }
    m_dialog->update();
}
