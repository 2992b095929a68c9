/*
 * Gives QListWidget index-based calls and marks the time spent in its mouse and key handlers. A
 * slot called directly from a selection signal during that time can ask InUserInput whether the
 * user caused the change.
 */
#include "platform/ListBox.h"

namespace {

// Counts instead of setting a flag, so a handler entered from inside another does not end the mark
// early. The destructor lowers the count on every way out.
struct CUserInput {
    explicit CUserInput(int& depth) : m_depth(depth) { ++m_depth; }
    ~CUserInput() { --m_depth; }
    int& m_depth;
};

}  // namespace

CListBox::CListBox(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
}

int CListBox::GetCurSel() const {
    const QList<QListWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? -1 : row(selected.front());
}

void CListBox::SetCurSel(int index) {
    if (index < 0 || index >= count()) {
        clearSelection();
        setCurrentRow(-1);
        return;
    }
    setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
}

int CListBox::AddString(const QString& text) {
    addItem(text);
    return count() - 1;
}

int CListBox::InsertString(int index, const QString& text) {
    if (index < 0 || index > count()) {
        index = count();
    }
    insertItem(index, text);
    return index;
}

void CListBox::DeleteString(int index) {
    if (index >= 0 && index < count()) {
        // takeItem passes ownership to the caller, so the item has to be deleted here.
        delete takeItem(index);
    }
}

QString CListBox::GetText(int index) const {
    const QListWidgetItem* it = item(index);
    return it ? it->text() : QString();
}

void CListBox::mousePressEvent(QMouseEvent* event) {
    CUserInput user(m_nUserInput);
    QListWidget::mousePressEvent(event);
}

void CListBox::mouseMoveEvent(QMouseEvent* event) {
    CUserInput user(m_nUserInput);
    QListWidget::mouseMoveEvent(event);
}

void CListBox::keyPressEvent(QKeyEvent* event) {
    CUserInput user(m_nUserInput);
    QListWidget::keyPressEvent(event);
}
