/*
 * Builds Qt widgets from dialog template rows and gives them one set of text and combo box
 * operations. CreateTemplateControl picks a builder by window class, and the builder turns style
 * names into widget settings. Combo entries go in through ComboAddString both here and later, so a
 * sorted box keeps its order; the sort flag travels with the widget as a dynamic property. The
 * combo functions put back what Qt changes as a side effect, such as the selection and the typed
 * text.
 */
#include "platform/TemplateControls.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVariant>

#include "platform/DialogLabel.h"
#include "platform/GroupBox.h"
#include "platform/ListBox.h"
#include "platform/SpinButtonCtrl.h"
#include "platform/TreeCtrl.h"

namespace {

// A combo without this property reads as unsorted, since an invalid QVariant converts to false.
constexpr char kSortedProperty[] = "arbelonSorted";

QWidget* CreateButton(const CDialogItemTemplate& item, QWidget* parent) {
    // The group box caption loses its ampersands here; the other buttons keep theirs, which Qt
    // turns into keyboard shortcuts.
    if (item.HasStyle(QStringLiteral("BS_GROUPBOX"))) {
        return new CGroupBox(StripMnemonic(item.m_strText), parent);
    }
    if (item.HasStyle(QStringLiteral("BS_AUTOCHECKBOX")) ||
        item.HasStyle(QStringLiteral("BS_CHECKBOX"))) {
        return new QCheckBox(item.m_strText, parent);
    }
    if (item.HasStyle(QStringLiteral("BS_AUTORADIOBUTTON")) ||
        item.HasStyle(QStringLiteral("BS_RADIOBUTTON"))) {
        return new QRadioButton(item.m_strText, parent);
    }
    auto* button = new QPushButton(item.m_strText, parent);
    // Enter is the dialog's business (its default button), not Qt's.
    button->setAutoDefault(false);
    button->setDefault(item.HasStyle(QStringLiteral("BS_DEFPUSHBUTTON")));
    return button;
}

QWidget* CreateEdit(const CDialogItemTemplate& item, QWidget* parent) {
    auto* edit = new QLineEdit(item.m_strText, parent);
    edit->setFrame(item.HasStyle(QStringLiteral("WS_BORDER")));
    edit->setReadOnly(item.HasStyle(QStringLiteral("ES_READONLY")));
    return edit;
}

QWidget* CreateCombo(const CDialogItemTemplate& item, QWidget* parent) {
    auto* combo = new QComboBox(parent);
    if (item.HasStyle(QStringLiteral("CBS_DROPDOWN")) ||
        item.HasStyle(QStringLiteral("CBS_SIMPLE"))) {
        combo->setEditable(true);
        // Typed text is the box's value, not a new entry.
        combo->setInsertPolicy(QComboBox::NoInsert);
        // Qt's default completer would finish typed text inline and so change the value.
        combo->setCompleter(nullptr);
    }
    // Must be set before the entries are added, as ComboAddString reads it to choose each
    // position.
    combo->setProperty(kSortedProperty, item.HasStyle(QStringLiteral("CBS_SORT")));
    for (const QString& entry : item.m_items) {
        ComboAddString(combo, entry);
    }
    combo->setCurrentIndex(-1);
    return combo;
}

QWidget* CreateTree(const CDialogItemTemplate& item, QWidget* parent) {
    auto* tree = new CTreeCtrl(parent);
    // Top-level items get expand buttons only when both styles are present.
    tree->setRootIsDecorated(item.HasStyle(QStringLiteral("TVS_LINESATROOT")) &&
                             item.HasStyle(QStringLiteral("TVS_HASBUTTONS")));
    // Without buttons the user cannot expand or collapse items, but code still can.
    tree->setItemsExpandable(item.HasStyle(QStringLiteral("TVS_HASBUTTONS")));
    tree->setAllColumnsShowFocus(item.HasStyle(QStringLiteral("TVS_FULLROWSELECT")));
    tree->setFrameShape(item.HasStyle(QStringLiteral("WS_BORDER")) ? QFrame::StyledPanel
                                                                   : QFrame::NoFrame);
    tree->setDragEnabled(!item.HasStyle(QStringLiteral("TVS_DISABLEDRAGDROP")));
    tree->setEditTriggers(item.HasStyle(QStringLiteral("TVS_EDITLABELS"))
                              ? QAbstractItemView::EditKeyPressed
                              : QAbstractItemView::NoEditTriggers);
    return tree;
}

}  // namespace

QWidget* CreateTemplateControl(const CDialogItemTemplate& item, QWidget* parent) {
    // Compared in upper case, so the template may spell a class name in any case.
    const QString cls = item.m_strClass.toUpper();
    if (cls == QLatin1String("BUTTON")) {
        return CreateButton(item, parent);
    }
    if (cls == QLatin1String("EDIT")) {
        return CreateEdit(item, parent);
    }
    if (cls == QLatin1String("STATIC")) {
        auto* label = new CDialogLabel(item.m_strText, parent);
        label->setFocusPolicy(Qt::NoFocus);
        return label;
    }
    if (cls == QLatin1String("COMBOBOX")) {
        return CreateCombo(item, parent);
    }
    if (cls == QLatin1String("LISTBOX")) {
        auto* list = new CListBox(parent);
        list->setFrameShape(item.HasStyle(QStringLiteral("WS_BORDER")) ? QFrame::StyledPanel
                                                                       : QFrame::NoFrame);
        list->setSortingEnabled(item.HasStyle(QStringLiteral("LBS_SORT")));
        for (const QString& entry : item.m_items) {
            list->AddString(entry);
        }
        return list;
    }
    if (cls == QLatin1String("SYSTREEVIEW32")) {
        return CreateTree(item, parent);
    }
    if (cls == QLatin1String("MSCTLS_UPDOWN32")) {
        return new CSpinButtonCtrl(parent);
    }
    // A row of an unknown class still yields a widget, so the caller gets a non-null result for
    // every row.
    auto* unknown = new QWidget(parent);
    unknown->setFocusPolicy(Qt::NoFocus);
    return unknown;
}

QString StripMnemonic(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The character after an ampersand is copied unexamined, which is how a doubled one leaves
        // a single one. One at the very end has nothing to mark and stays: "A && B&" gives "A &
        // B&".
        if (text[i] == QLatin1Char('&') && i + 1 < text.size()) {
            ++i;
        }
        out.append(text[i]);
    }
    return out;
}

QString GetWindowText(const QWidget* control) {
    if (!control) {
        return {};
    }
    // Tested before the widget class, so any top-level widget answers with its title.
    if (control->isWindow()) {
        return control->windowTitle();
    }
    if (auto* button = qobject_cast<const QAbstractButton*>(control)) {
        return button->text();
    }
    if (auto* label = qobject_cast<const QLabel*>(control)) {
        return label->text();
    }
    if (auto* edit = qobject_cast<const QLineEdit*>(control)) {
        return edit->text();
    }
    if (auto* combo = qobject_cast<const QComboBox*>(control)) {
        return combo->currentText();
    }
    if (auto* box = qobject_cast<const QGroupBox*>(control)) {
        return box->title();
    }
    return control->windowTitle();
}

void SetWindowText(QWidget* control, const QString& text) {
    if (!control) {
        return;
    }
    if (control->isWindow()) {
        control->setWindowTitle(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        button->setText(text);
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
        // A label is named by what it reads, whatever it read before.
        label->setText(text);
        label->setAccessibleName(StripMnemonic(text));
    } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        edit->setText(text);
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        if (combo->isEditable()) {
            combo->setEditText(text);
        } else {
            // Text that matches no entry gives -1, which clears the selection.
            combo->setCurrentIndex(ComboFindStringExact(combo, -1, text));
        }
    } else if (auto* box = qobject_cast<QGroupBox*>(control)) {
        box->setTitle(text);
    } else {
        control->setWindowTitle(text);
    }
}

bool IsSortedCombo(const QComboBox* combo) {
    return combo && combo->property(kSortedProperty).toBool();
}

int ComboAddString(QComboBox* combo, const QString& text) {
    if (!combo) {
        return -1;
    }
    int index = combo->count();
    if (IsSortedCombo(combo)) {
        index = 0;
        // Stops at the first entry that sorts after the text, so a new entry lands behind those
        // equal to it.
        while (index < combo->count() &&
               QString::compare(combo->itemText(index), text, Qt::CaseInsensitive) <= 0) {
            ++index;
        }
    }
    // Inserting must not move an editable box's typed text or the selection.
    const QString edit = combo->isEditable() ? combo->currentText() : QString();
    // Read before the insertion, because Qt selects the first entry added to an empty combo by
    // itself.
    const int current = combo->currentIndex();
    combo->insertItem(index, text);
    // Keeps the same entry selected when it shifts down. With Ant and Cat in a sorted box and Cat
    // selected at 1, Bee goes in at 1 and the selection moves to 2. No selection stays none.
    combo->setCurrentIndex(current < 0 ? -1 : (current >= index ? current + 1 : current));
    if (combo->isEditable()) {
        combo->setEditText(edit);
    }
    return index;
}

int ComboGetCurSel(const QComboBox* combo) {
    return combo ? combo->currentIndex() : -1;
}

void ComboSetCurSel(QComboBox* combo, int index) {
    if (!combo) {
        return;
    }
    const QString edit = combo->isEditable() ? combo->currentText() : QString();
    // An index past the end clears the selection just as a negative one does; the two differ only
    // in the typed text below.
    combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
    if (combo->isEditable() && combo->currentIndex() < 0) {
        // A negative index empties the edit box, while one past the end leaves the typed text
        // alone. The text is set explicitly because setCurrentIndex does nothing when the index is
        // already -1.
        combo->setEditText(index < 0 ? QString() : edit);
    }
}

namespace {

// Tests every entry once in circular order and returns the first index that `match` accepts. A
// null or empty combo gives -1.
template <typename Match>
int ComboSearch(const QComboBox* combo, int after, Match match) {
    const int count = combo ? combo->count() : 0;
    if (count == 0) {
        return -1;
    }
    // With 4 entries and `after` 2 the order is 3, 0, 1, 2, so the entry at `after` is tried last
    // and can be found again. An `after` outside the list starts at the top.
    const int start = (after < 0 || after >= count) ? 0 : after + 1;
    for (int k = 0; k < count; ++k) {
        const int i = (start + k) % count;
        if (match(combo->itemText(i))) {
            return i;
        }
    }
    return -1;
}

}  // namespace

int ComboFindString(const QComboBox* combo, int after, const QString& prefix) {
    // Every string starts with an empty prefix, so without this test the search would return an
    // arbitrary entry.
    if (prefix.isEmpty()) {
        return -1;
    }
    return ComboSearch(combo, after, [&](const QString& entry) {
        return entry.startsWith(prefix, Qt::CaseInsensitive);
    });
}

int ComboFindStringExact(const QComboBox* combo, int after, const QString& text) {
    // Empty text is allowed here and finds an empty entry.
    return ComboSearch(combo, after, [&](const QString& entry) {
        return entry.compare(text, Qt::CaseInsensitive) == 0;
    });
}
