/*
 * Converts the record of published files between its text form and a map from place to hash.
 * Reading is strict: the first deviation rejects the whole text with a line number and a reason,
 * so no half-read record is used to decide which files may be replaced. Writing follows the map's
 * key order, so equal records give equal bytes.
 */
#include "host/publish/PublishRecord.h"

#include <QCryptographicHash>

namespace {

constexpr QLatin1StringView kHeader("# pagewright-published 1");
// SHA-256 gives 32 bytes, written as two digits each.
constexpr qsizetype kHashLength = 64;

// Capital digits are refused because hashes are compared as text with the lowercase output of
// toHex and would not match.
bool IsHash(QByteArrayView text) {
    if (text.size() != kHashLength) {
        return false;
    }
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

// The place as an escaped line holds it; no value for an unknown escape.
std::optional<QByteArray> Unescape(QByteArrayView text) {
    QByteArray plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            plain += text[i];
            continue;
        }
        // Steps onto the character after the backslash and consumes the pair at once: a\\nb
        // becomes a, one backslash, n and b, with no line break. A backslash at the very end has
        // no partner.
        if (++i == text.size()) {
            return std::nullopt;
        }
        if (text[i] == 'n') {
            plain += '\n';
        } else if (text[i] == '\\') {
            plain += '\\';
        } else {
            return std::nullopt;
        }
    }
    return plain;
}

}  // namespace

QByteArray CPublishRecord::Hash(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

bool CPublishRecord::IsPlace(const QString& place) {
    if (place.isEmpty() || place.contains(QChar(0))) {
        return false;
    }
    // Splitting turns a leading, trailing or doubled slash into an empty part, so "/x", "x/" and
    // "a//b" are refused here.
    for (const QString& part : place.split(u'/')) {
        if (part.isEmpty() || part == u"." || part == u"..") {
            return false;
        }
    }
    return true;
}

std::optional<CPublishRecord> CPublishRecord::Parse(const QByteArray& text, QString& why) {
    const auto damaged = [&why](qsizetype line, const char* reason) {
        why = QStringLiteral("line %1: %2").arg(line).arg(QLatin1StringView(reason));
        return std::nullopt;
    };
    if (!text.endsWith('\n')) {
        return damaged(qsizetype(text.count('\n')) + 1, "the last line is not ended");
    }
    // The final line break is dropped so that split yields no empty last line. The list has at
    // least one element, which makes first() valid.
    const QList<QByteArray> lines = text.chopped(1).split('\n');
    if (lines.first() != kHeader) {
        return damaged(1, "not the record's first line");
    }
    CPublishRecord record;
    for (qsizetype n = 1; n < lines.size(); ++n) {
        const bool escaped = lines[n].startsWith('\\');
        const QByteArray line = escaped ? lines[n].mid(1) : lines[n];
        // The shortest line is 64 digits, two spaces and one character, 67 in all. The size is
        // tested first because first() needs that many bytes.
        if (line.size() < kHashLength + 3 || !IsHash(line.first(kHashLength)) ||
            line.mid(kHashLength, 2) != "  ") {
            return damaged(n + 1, "not a hash and a place");
        }
        const QByteArray field = line.mid(kHashLength + 2);
        const std::optional<QByteArray> bytes =
            escaped ? Unescape(field) : std::optional<QByteArray>(field);
        const QString place = bytes ? QString::fromUtf8(*bytes) : QString();
        // fromUtf8 replaces invalid bytes instead of failing, so converting back and comparing
        // exposes them.
        if (!bytes || !IsPlace(place) || place.toUtf8() != *bytes) {
            return damaged(n + 1, "not a place in the folder");
        }
        // Set would silently overwrite the first hash.
        if (record.Holds(place)) {
            return damaged(n + 1, "a place named twice");
        }
        record.Set(place, line.first(kHashLength));
    }
    return record;
}

QByteArray CPublishRecord::Text() const {
    QByteArray text = QByteArray(kHeader.data(), kHeader.size()) + '\n';
    for (auto it = m_hashes.cbegin(); it != m_hashes.cend(); ++it) {
        QByteArray place = it.key().toUtf8();
        const bool escape = place.contains('\n') || place.contains('\\');
        if (escape) {
            // Backslashes are doubled first. The other way round, the backslash written for a line
            // break would be doubled too and read back as a backslash and an n.
            place.replace("\\", "\\\\").replace("\n", "\\n");
            text += '\\';
        }
        text += it.value() + "  " + place + '\n';
    }
    return text;
}
