#pragma once
// The record a publish keeps in its folder of every file it wrote there and
// a SHA-256 hash of the bytes it wrote, so that a later publish knows which
// files are its own to replace and which are the designer's. It is plain
// text, in the form sha256sum prints and checks:
//
//   # pagewright-published 1
//   HASH  PLACE
//
// one line per file, sorted by place, PLACE relative to the folder with "/"
// between folders. A place holding a line break or a backslash is written as
// sha256sum writes it: the line begins with "\" and those two become "\n"
// and "\\".

#include <QByteArray>
#include <QLatin1StringView>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

inline constexpr QLatin1StringView kPublishRecordName(".pagewright-published");

class CPublishRecord {
public:
    // The record `text` holds; no value when it is damaged in any way, with
    // `why` saying where.
    static std::optional<CPublishRecord> Parse(const QByteArray& text, QString& why);
    // The lowercase hexadecimal SHA-256 of `bytes`, as the record holds it.
    static QByteArray Hash(const QByteArray& bytes);
    // Whether `place` is one a record can hold: relative, below the folder,
    // no empty, "." or ".." parts.
    static bool IsPlace(const QString& place);

    QByteArray Text() const;

    bool Holds(const QString& place) const { return m_hashes.contains(place); }
    QByteArray HashOf(const QString& place) const { return m_hashes.value(place); }
    void Set(const QString& place, const QByteArray& hash) { m_hashes.insert(place, hash); }
    void Remove(const QString& place) { m_hashes.remove(place); }
    QStringList Places() const { return m_hashes.keys(); }

private:
    QMap<QString, QByteArray> m_hashes;
};
