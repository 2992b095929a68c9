#pragma once
// The project archive: a little-endian binary stream with the class library's
// encodings of integers, counts and strings. The host frames each object's
// block; the object writes and reads its fields through these primitives.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <stdexcept>

#include "interface/Handles.h"

// Raised when the data ends before a value is complete, or when the data
// cannot be what it claims (a length or count larger than what is left, a
// menu nested beyond reason). Thrown across the module boundary, so its type
// information must be visible to the host.
class PAGEWRIGHT_EXPORT CArchiveException : public std::runtime_error {
public:
    CArchiveException(const char* what, qsizetype offset);
    ~CArchiveException() override;
    CArchiveException(const CArchiveException&) = default;
    CArchiveException& operator=(const CArchiveException&) = default;

    // Byte offset, from the start of the archive, of the read position when
    // the fault was found: where the missing or refused bytes begin.
    qsizetype Offset() const { return m_nOffset; }

private:
    qsizetype m_nOffset;
};

class CArchive {
public:
    enum Mode { store, load };

    // Storing appends to *buffer; loading reads *buffer from the start.
    CArchive(QByteArray* buffer, Mode mode) : m_pBuffer(buffer), m_mode(mode) {}

    bool IsStoring() const { return m_mode == store; }
    bool IsLoading() const { return m_mode == load; }

    void WriteInt32(std::int32_t value);
    void WriteUInt32(std::uint32_t value);
    void WriteCount(std::uint32_t count);
    void WriteString(const QString& text);

    std::int32_t ReadInt32();
    std::uint32_t ReadUInt32();
    std::uint32_t ReadCount();
    // Wide strings as they are; 8-bit strings are taken as Windows-1252.
    QString ReadString();

    qsizetype Position() const { return m_nPos; }
    qsizetype BytesLeft() const { return m_pBuffer->size() - m_nPos; }

    // Throws the end-of-file error unless `bytes` more bytes are there.
    void Require(qsizetype bytes) const;
    // Throws unless `count` values of at least `minBytes` each could still
    // follow. Callers check a count this way before allocating for it, so a
    // hostile count fails at once instead of exhausting memory.
    void RequireItems(std::uint32_t count, qsizetype minBytes) const;

private:
    const std::uint8_t* Data() const {
        return reinterpret_cast<const std::uint8_t*>(m_pBuffer->constData());
    }
    char* Grow(qsizetype bytes);

    QByteArray* m_pBuffer;
    Mode m_mode;
    qsizetype m_nPos = 0;
};
