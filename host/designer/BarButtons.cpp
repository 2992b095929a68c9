/*
 * Edits a block's button list through JSON. The constructor splits the decoded block into the root
 * object and a working copy of its button array, and the editing methods change that array alone.
 * Block() joins the two again and encodes them, so until then m_root still holds the old list.
 */
#include "host/designer/BarButtons.h"

#include <QJsonDocument>

#include "host/BlockJson.h"

namespace {

const QString kButtons = QStringLiteral("m_aButtons");
const QString kText = QStringLiteral("m_strText");

}  // namespace

QString QuotedCaption(const QString& caption) {
    return QStringLiteral("\u201C%1\u201D").arg(caption);
}

// m_buttons is filled from m_root, so m_root has to stay declared first in the class. A missing
// list reads as an empty array.
CBarButtons::CBarButtons(const QByteArray& block)
    : m_root(QJsonDocument::fromJson(BlockToJson(block)).object()),
      m_buttons(m_root.value(kButtons).toArray()) {}

QString CBarButtons::Caption(int index) const {
    return m_buttons.at(index).toObject().value(kText).toString();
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
    // `to` counts in the list without the button: in A B C D, Move(0, 2) leaves B C D and inserts
    // at 2, giving B C A D.
    const QJsonValue button = m_buttons.takeAt(from);
    m_buttons.insert(to, button);
}

void CBarButtons::Rename(int index, const QString& text) {
    Q_ASSERT(index >= 0 && index < Count());
    // at() hands out a copy, so the changed object must be put back with replace(); its other keys
    // come along unchanged.
    QJsonObject button = m_buttons.at(index).toObject();
    button.insert(kText, text);
    m_buttons.replace(index, button);
}

void CBarButtons::Duplicate(int index) {
    Q_ASSERT(index >= 0 && index < Count());
    m_buttons.insert(index + 1, m_buttons.at(index));
}

void CBarButtons::Append() {
    m_buttons.append(QJsonObject{
        {kText, QStringLiteral("Button")},
        {QStringLiteral("m_strURL"), QStringLiteral("0")},  // the first layout, as Add... starts
        {QStringLiteral("m_strTarget"), QString()},
        {QStringLiteral("m_strIcon"), QString()},
        {QStringLiteral("m_bActive"), 0},
        {QStringLiteral("m_aItems"), QJsonArray()},
    });
}

QByteArray CBarButtons::Block() const {
    QJsonObject root = m_root;
    root.insert(kButtons, m_buttons);
    return JsonToBlock(QJsonDocument(root).toJson(QJsonDocument::Compact));
}
