#include "platform/Archive.h"

#include <QStringDecoder>

void CArchive::Require(qsizetype bytes) const {
    if (bytes < 0 || bytes > BytesLeft()) {
        throw CArchiveException("unexpected end of data", m_nPos);
    }
}

void CArchive::WriteByte(std::uint8_t value) {
    m_pBuffer->append(char(value));
}

void CArchive::WriteUInt16(std::uint16_t value) {
    const char bytes[2] = {char(value & 0xFF), char(value >> 8)};
    m_pBuffer->append(bytes, 2);
}

void CArchive::WriteUInt32(std::uint32_t value) {
    const char bytes[4] = {char(value & 0xFF), char((value >> 8) & 0xFF),
                           char((value >> 16) & 0xFF), char(value >> 24)};
    m_pBuffer->append(bytes, 4);
}

void CArchive::WriteInt32(std::int32_t value) {
    WriteUInt32(std::uint32_t(value));
}

void CArchive::WriteCount(std::uint32_t count) {
    if (count < 0xFFFF) {
        WriteUInt16(std::uint16_t(count));
    } else {
        WriteUInt16(0xFFFF);
        WriteUInt32(count);
    }
}

void CArchive::WriteString(const QString& text) {
    // Marker FF FE FF announces wide text; then the length in code units.
    WriteByte(0xFF);
    WriteUInt16(0xFFFE);
    const auto length = std::uint32_t(text.size());
    if (length < 0xFF) {
        WriteByte(std::uint8_t(length));
    } else if (length < 0xFFFE) {
        WriteByte(0xFF);
        WriteUInt16(std::uint16_t(length));
    } else {
        WriteByte(0xFF);
        WriteUInt16(0xFFFF);
        WriteUInt32(length);
    }
    const char16_t* units = reinterpret_cast<const char16_t*>(text.utf16());
    const qsizetype start = m_pBuffer->size();
    m_pBuffer->resize(start + qsizetype(length) * 2);
    char* out = m_pBuffer->data() + start;
    for (std::uint32_t i = 0; i < length; ++i) {
        out[2 * i] = char(units[i] & 0xFF);
        out[2 * i + 1] = char(units[i] >> 8);
    }
}

std::uint8_t CArchive::ReadByte() {
    Require(1);
    return std::uint8_t((*m_pBuffer)[m_nPos++]);
}

std::uint16_t CArchive::ReadUInt16() {
    Require(2);
    const auto* p = reinterpret_cast<const std::uint8_t*>(m_pBuffer->constData() + m_nPos);
    m_nPos += 2;
    return std::uint16_t(p[0] | (p[1] << 8));
}

std::uint32_t CArchive::ReadUInt32() {
    Require(4);
    const auto* p = reinterpret_cast<const std::uint8_t*>(m_pBuffer->constData() + m_nPos);
    m_nPos += 4;
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
           (std::uint32_t(p[3]) << 24);
}

std::int32_t CArchive::ReadInt32() {
    return std::int32_t(ReadUInt32());
}

std::uint32_t CArchive::ReadCount() {
    const std::uint16_t shortCount = ReadUInt16();
    return shortCount != 0xFFFF ? shortCount : ReadUInt32();
}

QString CArchive::ReadString() {
    // Either FF FE FF and a wide length, or directly an 8-bit length.
    bool wide = false;
    std::uint32_t length = ReadByte();
    if (length == 0xFF) {
        length = ReadUInt16();
        if (length == 0xFFFE) {
            wide = true;
            length = ReadByte();
            if (length == 0xFF) {
                length = ReadUInt16();
            }
        }
        if (length == 0xFFFF) {
            length = ReadUInt32();
        }
    }
    // Check before allocating, so a hostile length cannot ask for memory
    // the data could never fill.
    const qsizetype bytes = qsizetype(length) * (wide ? 2 : 1);
    Require(bytes);
    const char* data = m_pBuffer->constData() + m_nPos;
    m_nPos += bytes;
    if (wide) {
        QString text(qsizetype(length), Qt::Uninitialized);
        char16_t* out = reinterpret_cast<char16_t*>(text.data());
        const auto* in = reinterpret_cast<const std::uint8_t*>(data);
        for (std::uint32_t i = 0; i < length; ++i) {
            out[i] = char16_t(in[2 * i] | (in[2 * i + 1] << 8));
        }
        return text;
    }
    // 8-bit strings are in the system code page; the archives we meet were
    // written on Windows in Western locales, so Windows-1252 stands in for it.
    QStringDecoder decoder("windows-1252");
    if (!decoder.isValid()) {
        return QString::fromLatin1(data, bytes);
    }
    return decoder.decode(QByteArrayView(data, bytes));
}
