#include "platform/Archive.h"

#include <QtEndian>
#include <cstring>

CArchiveException::CArchiveException(const char* what, qsizetype offset)
    : std::runtime_error(what), m_nOffset(offset) {}

// Out of line so the type information has one home in each binary.
CArchiveException::~CArchiveException() = default;

namespace {

constexpr bool kLittleEndianHost = QSysInfo::ByteOrder == QSysInfo::LittleEndian;

// Windows-1252 differs from Latin-1 only in 0x80-0x9F. The five unassigned
// bytes pass through as the C1 controls, as the system's own conversion does.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char16_t FromCp1252(std::uint8_t byte) {
    return byte >= 0x80 && byte < 0xA0 ? kCp1252High[byte - 0x80] : char16_t(byte);
}

}  // namespace

void CArchive::Require(qsizetype bytes) const {
    if (bytes < 0 || bytes > BytesLeft()) {
        throw CArchiveException("unexpected end of data", m_nPos);
    }
}

void CArchive::RequireItems(std::uint32_t count, qsizetype minBytes) const {
    // 64-bit arithmetic: a 32-bit count times a small size cannot overflow.
    // The records a count promises are data that has to be there, so too
    // few bytes is the same end-of-file error as a cut inside a value.
    if (qint64(count) * qint64(minBytes) > qint64(BytesLeft())) {
        throw CArchiveException("unexpected end of data", m_nPos);
    }
}

char* CArchive::Grow(qsizetype bytes) {
    // QByteArray grows geometrically, so appending stays amortised O(1).
    const qsizetype start = m_pBuffer->size();
    m_pBuffer->resize(start + bytes);
    return m_pBuffer->data() + start;
}

void CArchive::WriteUInt32(std::uint32_t value) {
    qToLittleEndian(value, Grow(4));
}

void CArchive::WriteInt32(std::int32_t value) {
    WriteUInt32(std::uint32_t(value));
}

void CArchive::WriteCount(std::uint32_t count) {
    if (count < 0xFFFF) {
        qToLittleEndian(std::uint16_t(count), Grow(2));
    } else {
        char* out = Grow(6);
        qToLittleEndian(std::uint16_t(0xFFFF), out);
        qToLittleEndian(count, out + 2);
    }
}

void CArchive::WriteString(const QString& text) {
    // Marker FF FE FF announces wide text; then the length in code units in
    // the shortest of three forms, then the code units.
    std::uint8_t header[10] = {0xFF, 0xFE, 0xFF};
    qsizetype headerSize = 3;
    const auto length = std::uint32_t(text.size());
    if (length < 0xFF) {
        header[headerSize++] = std::uint8_t(length);
    } else if (length < 0xFFFE) {
        header[headerSize++] = 0xFF;
        qToLittleEndian(std::uint16_t(length), header + headerSize);
        headerSize += 2;
    } else {
        header[headerSize++] = 0xFF;
        qToLittleEndian(std::uint16_t(0xFFFF), header + headerSize);
        qToLittleEndian(length, header + headerSize + 2);
        headerSize += 6;
    }
    const qsizetype payload = qsizetype(length) * 2;
    char* out = Grow(headerSize + payload);
    std::memcpy(out, header, size_t(headerSize));
    out += headerSize;
    if constexpr (kLittleEndianHost) {
        std::memcpy(out, text.utf16(), size_t(payload));
    } else {
        qToLittleEndian<std::uint16_t>(text.utf16(), length, out);
    }
}

std::int32_t CArchive::ReadInt32() {
    return std::int32_t(ReadUInt32());
}

std::uint32_t CArchive::ReadUInt32() {
    Require(4);
    const std::uint32_t value = qFromLittleEndian<std::uint32_t>(Data() + m_nPos);
    m_nPos += 4;
    return value;
}

std::uint32_t CArchive::ReadCount() {
    Require(2);
    const std::uint16_t shortCount = qFromLittleEndian<std::uint16_t>(Data() + m_nPos);
    m_nPos += 2;
    return shortCount != 0xFFFF ? shortCount : ReadUInt32();
}

QString CArchive::ReadString() {
    // Either FF FE FF and a wide length, or directly an 8-bit length; each
    // length is one byte below 255, else FF and 2 bytes below 0xFFFF (0xFFFE
    // in the first position being the wide marker), else FF FF FF and 4 bytes.
    const std::uint8_t* data = Data();
    bool wide = false;
    Require(1);
    std::uint32_t length = data[m_nPos++];
    if (length == 0xFF) {
        Require(2);
        length = qFromLittleEndian<std::uint16_t>(data + m_nPos);
        m_nPos += 2;
        if (length == 0xFFFE) {
            wide = true;
            Require(1);
            length = data[m_nPos++];
            if (length == 0xFF) {
                Require(2);
                length = qFromLittleEndian<std::uint16_t>(data + m_nPos);
                m_nPos += 2;
            }
        }
        if (length == 0xFFFF) {
            length = ReadUInt32();
        }
    }
    // Checked before allocating, so a hostile length cannot ask for memory
    // the data could never fill.
    const qsizetype bytes = qsizetype(length) * (wide ? 2 : 1);
    Require(bytes);
    const std::uint8_t* in = data + m_nPos;
    m_nPos += bytes;
    if (length == 0) {
        return QString();
    }
    QString text(qsizetype(length), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    if (wide) {
        if constexpr (kLittleEndianHost) {
            std::memcpy(out, in, size_t(bytes));
        } else {
            qFromLittleEndian<std::uint16_t>(in, length, out);
        }
    } else {
        for (std::uint32_t i = 0; i < length; ++i) {
            out[i] = FromCp1252(in[i]);
        }
    }
    return text;
}
