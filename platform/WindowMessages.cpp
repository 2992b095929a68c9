/*
 * Passes numbered messages up the widget tree and finds controls down it by id. The id is kept as
 * a dynamic property on the widget itself, so it goes when the widget goes, and a widget that was
 * never given one reads as 0.
 */
#include "platform/WindowMessages.h"

#include <QQueue>
#include <QVariant>

namespace {

constexpr char kIdProperty[] = "arbelonCtrlId";

}  // namespace

LRESULT SendMessageToParent(QWidget* control, UINT message, WPARAM wParam, LPARAM lParam) {
    for (QWidget* w = control ? control->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (auto* target = dynamic_cast<CMessageTarget*>(w)) {
            return target->OnMessage(message, wParam, lParam);
        }
    }
    return 0;
}

void SetDlgCtrlID(QWidget* control, int id) {
    control->setProperty(kIdProperty, id);
}

int GetDlgCtrlID(const QWidget* control) {
    return control ? control->property(kIdProperty).toInt() : 0;
}

QWidget* FindDlgItem(const QWidget* parent, int id) {
    // Widgets without an id report 0, so searching for 0 would return some unrelated child.
    if (!parent || id == 0) {
        return nullptr;
    }
    // Breadth first, so a dialog's own control wins over one nested deeper.
    QQueue<const QObject*> pending;
    pending.enqueue(parent);
    while (!pending.isEmpty()) {
        for (QObject* child : pending.dequeue()->children()) {
            if (auto* w = qobject_cast<QWidget*>(child)) {
                if (GetDlgCtrlID(w) == id) {
                    return w;
                }
                // Only widgets are queued, so the search does not look beneath other objects.
                pending.enqueue(w);
            }
        }
    }
    return nullptr;
}
