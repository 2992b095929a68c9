#pragma once
// The bar's top-level buttons, changed on the object's stored block: the
// block is read into its JSON form, its list of buttons changed and the
// block written back, so everything else it holds comes back byte for byte
// and the module itself judges the result when it loads it.

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

// A caption as the window's messages quote it: “ABOUT”.
QString QuotedCaption(const QString& caption);

class CBarButtons {
public:
    // Throws CArchiveException for a block that cannot be read.
    explicit CBarButtons(const QByteArray& block);

    int Count() const { return int(m_buttons.size()); }
    QString Caption(int index) const;
    QStringList Captions() const;

    // Each index must be a button's (0 <= index < Count()).
    void Remove(int index);
    // Takes the button out and puts it back so that it is at `to`.
    void Move(int from, int to);
    void Rename(int index, const QString& text);
    // A copy of the button, its menu included, right after it.
    void Duplicate(int index);
    // A new button at the end, as the property sheet's Add... starts one:
    // "Button", linking nowhere yet.
    void Append();

    // Throws CHostError when the buttons cannot be stored.
    QByteArray Block() const;

private:
    QJsonObject m_root;
    QJsonArray m_buttons;
};
