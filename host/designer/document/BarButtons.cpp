/*
 * Edits the buttons in a stored block without loading it into the module. The constructor turns
 * the block into JSON and takes its button array out, the editing methods change only that array,
 * and Block() puts it back and converts the whole.
 */
#include "host/designer/document/BarButtons.h"

#include <QJsonDocument>

#include "host/BlockJson.h"

QString QuotedCaption(const QString& caption) {
    return QStringLiteral("\u201C%1\u201D").arg(caption);
}

// m_buttons is read from m_root, so m_root must stay declared first in the class.
CBarButtons::CBarButtons(const QByteArray& block)
    : m_root(QJsonDocument::fromJson(BlockToJson(block)).object()),
      m_buttons(m_root.value(kJsonButtons).toArray()) {}

QString CBarButtons::Caption(int index) const {
    return m_buttons.at(index).toObject().value(kJsonText).toString();
}

QStringList CBarButtons::Captions() const {
    QStringList captions;
    for (int i = 0; i < Count(); ++i) {
        captions.append(Caption(i));
    }
    return captions;
}

void CBarButtons::Remove(int index) {
    Q_ASSERT(index >= 0 && index < Count());
    m_buttons.removeAt(index);
}

void CBarButtons::Move(int from, int to) {
    Q_ASSERT(from >= 0 && from < Count() && to >= 0 && to < Count());
    // The index `to` counts after the removal: moving 0 to 2 in A, B, C leaves B, C, then inserts
    // at 2 for B, C, A.
    const QJsonValue button = m_buttons.takeAt(from);
    m_buttons.insert(to, button);
}

void CBarButtons::Rename(int index, const QString& text) {
    Q_ASSERT(index >= 0 && index < Count());
    QJsonObject button = m_buttons.at(index).toObject();
    button.insert(kJsonText, text);
    m_buttons.replace(index, button);
}

void CBarButtons::Duplicate(int index) {
    Q_ASSERT(index >= 0 && index < Count());
    m_buttons.insert(index + 1, m_buttons.at(index));
}

void CBarButtons::Append() {
    m_buttons.append(QJsonObject{
        {kJsonText, QStringLiteral("Button")},
        {kJsonUrl, QStringLiteral("0")},  // the first layout, as Add... starts
        {kJsonTarget, QString()},
        {kJsonIcon, QString()},
        {kJsonActive, 0},
        {kJsonItems, QJsonArray()},
    });
}

QByteArray CBarButtons::Block() const {
    // Works on a copy, as m_root still holds the list as it was read.
    QJsonObject root = m_root;
    root.insert(kJsonButtons, m_buttons);
    return JsonToBlock(QJsonDocument(root).toJson(QJsonDocument::Compact));
}
