/*
 * Presents the buttons painted by a CDesignView to assistive technology as items of a list, though
 * none of them is a widget. MakeAccessible builds the list interface for a registered view; the
 * list makes an item when one is first asked for and keeps its id, so that a place on the bar
 * keeps the same interface. Items store no captions or rectangles but ask the view each time. The
 * Tell functions carry changes the other way and do nothing while no client listens. A view has to
 * be registered before Qt first asks for its interface, since the factory answers null for unknown
 * objects.
 */
#include "host/designer/view/DesignViewAccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QLineEdit>
#include <QPointer>
#include <QSet>

#include "host/designer/view/DesignView.h"

namespace {

// The rename box is found by its object name. A hidden one counts as absent, so that the child
// count, the lookups and the focus below agree on whether it is there.
QLineEdit* ShownEditor(CDesignView& view) {
    auto* editor = view.findChild<QLineEdit*>(QStringLiteral("renameEditor"));
    return editor != nullptr && editor->isVisible() ? editor : nullptr;
}

// One painted button. It holds the view and its place on the bar only, so
// that it always reads the bar as painted last.
class CBarButtonAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    CBarButtonAccessible(CDesignView& view, int index) : m_view(&view), m_nIndex(index) {}

    // A client may hold an item longer than its button or view lasts: the guarded pointer turns
    // null with the view, and an index past the end marks a button that is gone.
    bool isValid() const override { return m_view && m_nIndex < m_view->ButtonCount(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_view ? m_view->window()->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(m_view.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QString text(QAccessible::Text kind) const override {
        if (!m_view) {
            return {};
        }
        switch (kind) {
            case QAccessible::Name:
                return m_view->Caption(m_nIndex);
            case QAccessible::Description:
                // Counts from one for the listener: index 0 of three buttons reads "Button 1 of 3
                // on the bar".
                return QStringLiteral("Button %1 of %2 on the bar")
                    .arg(m_nIndex + 1)
                    .arg(m_view->ButtonCount());
            default:
                return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override {
        if (!m_view) {
            return {};
        }
        // The view answers in its own coordinates but Qt expects screen ones, so the corner is
        // mapped and the size kept. With the view's origin at (100, 50) on the screen, a button at
        // (10, 5) is reported at (110, 55).
        const QRect shown = m_view->ButtonRect(m_nIndex);
        return QRect(m_view->mapToGlobal(shown.topLeft()), shown.size());
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        // A painted button cannot hold keyboard focus itself, so it counts as focused when it is
        // selected and the view has the focus.
        const bool selected = m_view->Selection() == m_nIndex;
        state.selectable = true;
        state.focusable = true;
        state.selected = selected;
        state.focused = selected && m_view->hasFocus();
        state.offscreen = m_view->ButtonRect(m_nIndex).isEmpty();
        state.invisible = !m_view->isVisible();
        return state;
    }

    // The cast has to come before the conversion to void*: the action interface is the second
    // base, and its address differs from that of the object.
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }
    QStringList actionNames() const override {
        return {pressAction(), setFocusAction(), showMenuAction()};
    }
    QStringList keyBindingsForAction(const QString& name) const override {
        if (name == pressAction()) {
            return {QStringLiteral("Return")};
        }
        if (name == showMenuAction()) {
            return {QStringLiteral("Shift+F10")};
        }
        return {};
    }
    // The button may have gone since the client read the action names, hence the check first.
    // Names other than the three offered are ignored.
    void doAction(const QString& name) override {
        if (!isValid()) {
            return;
        }
        if (name == setFocusAction()) {
            m_view->setFocus(Qt::OtherFocusReason);
            m_view->Select(m_nIndex);
        } else if (name == pressAction()) {
            m_view->EditButton(m_nIndex);
        } else if (name == showMenuAction()) {
            m_view->ShowMenu(m_nIndex, m_view->ButtonRect(m_nIndex).bottomLeft());
        }
    }

private:
    QPointer<CDesignView> m_view;
    // A place, not an identity: after a move the item describes whichever button now stands there.
    int m_nIndex;
};

// The children are the buttons at 0 to count - 1, followed by the rename box while it shows. With
// four buttons and an open box, childCount is 5 and the box is child 4.
class CDesignViewAccessible : public QAccessibleWidget {
public:
    explicit CDesignViewAccessible(CDesignView* view)
        : QAccessibleWidget(view, QAccessible::List) {}
    // The items have no QObject whose destruction would clear them from Qt's registry, so the list
    // deletes them by id.
    ~CDesignViewAccessible() override {
        for (const QAccessible::Id id : std::as_const(m_buttons)) {
            QAccessible::deleteAccessibleInterface(id);
        }
    }

    CDesignView& View() const { return *static_cast<CDesignView*>(widget()); }

    int childCount() const override {
        return View().ButtonCount() + (ShownEditor(View()) != nullptr ? 1 : 0);
    }
    QAccessibleInterface* child(int index) const override {
        const int count = View().ButtonCount();
        // Without a shown box this passes null on and gets null back, the right answer for an
        // index one past the end.
        if (index == count) {
            return QAccessible::queryAccessibleInterface(ShownEditor(View()));
        }
        return Button(index);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        // Button items return null from object(), so a child that has one can only be the rename
        // box or something foreign.
        if (child != nullptr && child->object() != nullptr) {
            return child->object() == ShownEditor(View()) ? View().ButtonCount() : -1;
        }
        for (auto it = m_buttons.cbegin(); it != m_buttons.cend(); ++it) {
            if (QAccessible::accessibleInterface(it.value()) == child) {
                return it.key() < View().ButtonCount() ? it.key() : -1;
            }
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        // The box lies over the button being renamed, so it has to be tested before the buttons.
        if (QLineEdit* editor = ShownEditor(View());
            editor != nullptr && editor->geometry().contains(View().mapFromGlobal(QPoint(x, y)))) {
            return QAccessible::queryAccessibleInterface(editor);
        }
        return Button(View().ButtonAt(View().mapFromGlobal(QPoint(x, y))));
    }
    QAccessibleInterface* focusChild() const override {
        if (QLineEdit* editor = ShownEditor(View()); editor != nullptr && editor->hasFocus()) {
            return QAccessible::queryAccessibleInterface(editor);
        }
        return View().hasFocus() ? Button(View().Selection()) : nullptr;
    }

    // The same interface for a button each time it is asked, as a screen
    // reader holds on to what it was given.
    QAccessibleInterface* Button(int index) const {
        if (index < 0 || index >= View().ButtonCount()) {
            return nullptr;
        }
        auto found = m_buttons.constFind(index);
        if (found != m_buttons.cend()) {
            return QAccessible::accessibleInterface(found.value());
        }
        // Registering hands the item to Qt, which owns it from then on; only the id is kept here.
        auto* button = new CBarButtonAccessible(View(), index);
        m_buttons.insert(index, QAccessible::registerAccessibleInterface(button));
        return button;
    }
    // Those past the end go, with a word to whoever listens.
    void Forget(int count) {
        for (auto it = m_buttons.begin(); it != m_buttons.end();) {
            if (it.key() < count) {
                ++it;
                continue;
            }
            // The event needs the interface alive, so it is sent before the deletion. With count 2
            // and items made for 0, 2 and 3, the last two are announced and removed.
            QAccessibleEvent gone(QAccessible::accessibleInterface(it.value()),
                                  QAccessible::ObjectDestroyed);
            QAccessible::updateAccessibility(&gone);
            QAccessible::deleteAccessibleInterface(it.value());
            it = m_buttons.erase(it);
        }
    }

private:
    // Button index to Qt's id for its item; mutable because const queries create items on demand.
    mutable QHash<int, QAccessible::Id> m_buttons;
};

// The views alive now. The factory is asked about every object that gets
// the focus, the browser engine's among them, whose classes carry no type
// information: a dynamic_cast on one of those crashes, a look-up does not.
QSet<const QObject*>& LiveViews() {
    static QSet<const QObject*> views;
    return views;
}

QAccessibleInterface* MakeAccessible(const QString&, QObject* object) {
    // Compares addresses only, without touching the object. The cast holds because
    // RegisterDesignView adds nothing but design views; null leaves other objects to Qt's other
    // factories.
    if (LiveViews().contains(object)) {
        return new CDesignViewAccessible(static_cast<CDesignView*>(object));
    }
    return nullptr;
}

// The view's interface when a screen reader listens; none otherwise, so
// that nothing is made for nobody.
CDesignViewAccessible* Listened(CDesignView& view) {
    if (!QAccessible::isActive()) {
        return nullptr;
    }
    return dynamic_cast<CDesignViewAccessible*>(QAccessible::queryAccessibleInterface(&view));
}

// Accepts null, so callers can pass on Button's answer for -1 or an index past the end.
void Send(QAccessibleInterface* button, QAccessible::Event type) {
    if (button != nullptr) {
        QAccessibleEvent event(button, type);
        QAccessible::updateAccessibility(&event);
    }
}

}  // namespace

void RegisterDesignView(CDesignView& view) {
    // The static's initialiser runs once, so the factory is installed at the first view and not
    // again for later ones.
    static const bool installed = [] {
        QAccessible::installFactory(MakeAccessible);
        return true;
    }();
    (void)installed;
    LiveViews().insert(&view);
}

// A stale address left in the set would make MakeAccessible take a later object at that address
// for a design view.
void UnregisterDesignView(CDesignView& view) {
    LiveViews().remove(&view);
}

// `before` is the old count. Growing from 3 to 5 announces items 3 and 4; shrinking leaves the
// loop idle, and Forget reports those items that had been made.
void TellButtonCountChanged(CDesignView& view, int before) {
    CDesignViewAccessible* list = Listened(view);
    if (list == nullptr) {
        return;
    }
    const int count = view.ButtonCount();
    list->Forget(count);
    for (int i = before; i < count; ++i) {
        Send(list->Button(i), QAccessible::ObjectCreated);
    }
}

void TellButtonsRenamed(CDesignView& view, const QList<int>& indices) {
    if (CDesignViewAccessible* list = Listened(view)) {
        for (const int index : indices) {
            Send(list->Button(index), QAccessible::NameChanged);
        }
    }
}

// Either index may be -1 for no selection, which sends no selection event for that side. In a
// focused view the focus follows the selection, and returns to the view itself when no button is
// selected.
void TellSelectionChanged(CDesignView& view, int before, int now) {
    CDesignViewAccessible* list = Listened(view);
    if (list == nullptr) {
        return;
    }
    Send(list->Button(before), QAccessible::SelectionRemove);
    Send(list->Button(now), QAccessible::Selection);
    if (view.hasFocus()) {
        if (QAccessibleInterface* button = list->Button(now)) {
            Send(button, QAccessible::Focus);
        } else {
            QAccessibleEvent event(&view, QAccessible::Focus);
            QAccessible::updateAccessibility(&event);
        }
    }
}

void TellButtonFocus(CDesignView& view) {
    if (CDesignViewAccessible* list = Listened(view)) {
        Send(list->Button(view.Selection()), QAccessible::Focus);
    }
}
