#pragma once
// Small helpers shared by the archive and persistence tests.

#include <QByteArray>

#include "core/PagewrightExtension.h"
#include "platform/Archive.h"

// "65 00 FF" -> the three bytes; spaces are skipped.
inline QByteArray Hex(const char* text) {
    return QByteArray::fromHex(QByteArray(text));
}

inline QByteArray StoreBlock(CPagewrightExtension& object) {
    QByteArray bytes;
    CArchive ar(&bytes, CArchive::store);
    object.Serialize(ar);
    return bytes;
}

// Loads `bytes` into `object`; returns how many bytes the load consumed.
inline qsizetype LoadBlock(CPagewrightExtension& object, QByteArray bytes) {
    CArchive ar(&bytes, CArchive::load);
    object.Serialize(ar);
    return ar.Position();
}

// A writer for hand-made archives, on top of the primitives under test.
class BlockWriter {
public:
    BlockWriter& Int(std::int32_t value) {
        m_ar.WriteInt32(value);
        return *this;
    }
    BlockWriter& Count(std::uint32_t value) {
        m_ar.WriteCount(value);
        return *this;
    }
    BlockWriter& Str(const QString& value) {
        m_ar.WriteString(value);
        return *this;
    }
    BlockWriter& Raw(const QByteArray& bytes) {
        m_bytes.append(bytes);
        return *this;
    }
    const QByteArray& Bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
    CArchive m_ar{&m_bytes, CArchive::store};
};
