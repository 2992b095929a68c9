/*
 * Converts a stored binary block to JSON text and back. The block holds values without names, so
 * order is its whole structure: both directions expand the same ARBELON_PERSISTED_FIELDS list,
 * between the version at the front and the breakpoint map at the end. BlockToJson reads values
 * from the archive and appends them to a CJsonWriter as they come. JsonToBlock parses the whole
 * document, refuses unknown keys, then looks up each key and writes its value in block order.
 * Errors in the JSON are thrown as CHostError with the path of the offending value.
 */
#include "host/BlockJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QSet>
#include <cmath>

#include "core/MenuItem.h"
#include "core/PersistedFields.h"
#include "css/CssFormat.h"
#include "host/HostError.h"
#include "platform/Archive.h"

namespace {

// The order matters twice: DumpRecord pairs these keys by index with its own array of strings, and
// StoreRecord writes the strings into the block in this order.
constexpr QLatin1StringView kRecordStrings[] = {kJsonText, kJsonUrl, kJsonTarget, kJsonIcon};

// Both directions ask this one function, so they agree on whether a map follows the fields.
bool HasBreakpointMap(std::int32_t version) {
    return version >= kArchiveVersion;
}

// ---- Block to JSON -------------------------------------------------------

class CJsonWriter {
public:
    // Callers also append brackets, commas and line breaks here directly. The writer keeps no
    // track of nesting or separators, so valid JSON depends on the order of their calls.
    QByteArray m_text;

    void Indent(int level) { m_text.append(QByteArray(2 * level, ' ')); }

    // The key goes out without escaping, so it must hold no quote, backslash or control character.
    void Key(int level, QLatin1StringView key) {
        Indent(level);
        m_text.append('"').append(key.data(), key.size()).append("\": ");
    }

    void Number(qint64 value) { m_text.append(QByteArray::number(value)); }

    // UTF-8 where the text is valid UTF-16; lone surrogates and control
    // characters as \u escapes, so every code unit survives.
    void String(const QString& text) {
        m_text.append('"');
        const char16_t* units = reinterpret_cast<const char16_t*>(text.utf16());
        const qsizetype n = text.size();
        qsizetype runStart = 0;
        // Writes the pending run of units that need no escape. Converting the run as a whole keeps
        // the halves of a surrogate pair together; converted one by one, neither would be valid.
        auto flush = [&](qsizetype end) {
            if (end > runStart) {
                m_text.append(QStringView(units + runStart, end - runStart).toUtf8());
            }
        };
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t c = units[i];
            const char* escape = nullptr;
            switch (c) {
                case u'"':
                    escape = "\\\"";
                    break;
                case u'\\':
                    escape = "\\\\";
                    break;
                case u'\n':
                    escape = "\\n";
                    break;
                case u'\r':
                    escape = "\\r";
                    break;
                case u'\t':
                    escape = "\\t";
                    break;
                default:
                    break;
            }
            bool unicodeEscape = false;
            if (escape == nullptr) {
                // U+FEFF is escaped too: Qt's JSON reader drops it as a
                // byte-order mark where a string begins with it raw.
                if (c < 0x20 || c == 0xFEFF) {
                    unicodeEscape = true;
                } else if (QChar::isHighSurrogate(c)) {
                    if (i + 1 < n && QChar::isLowSurrogate(units[i + 1])) {
                        ++i;  // a valid pair stays in the run
                        continue;
                    }
                    unicodeEscape = true;
                } else if (QChar::isLowSurrogate(c)) {
                    unicodeEscape = true;
                } else {
                    continue;
                }
            }
            // For a"b the quote at index 1 first flushes "a", then its escape is written, and the
            // next run starts at index 2. The flush after the loop writes "b".
            flush(i);
            if (escape != nullptr) {
                m_text.append(escape);
            } else if (unicodeEscape) {
                m_text.append("\\u").append(
                    QByteArray::number(unsigned(c), 16).rightJustified(4, '0'));
            }
            runStart = i + 1;
        }
        flush(n);
        m_text.append('"');
    }

    // Three forms, all of which ToColor reads back. "#RRGGBB" has no room for a top byte, so a
    // value that has one is written as a plain number: 0x01000000 goes out as 16777216.
    void Color(std::uint32_t value) {
        if (value == COLOR_TRANSPARENT) {
            m_text.append("\"transparent\"");
        } else if ((value >> 24) == 0) {
            m_text.append('"' + ColorToHex(value).toLatin1() + '"');
        } else {
            Number(value);
        }
    }
};

// Declared ahead because records and menus call each other, one round for each level of submenu.
void DumpMenu(const CMenuItemArray& items, CJsonWriter& out, int level);

void DumpRecord(const CMenuItem& item, CJsonWriter& out, int level) {
    out.Indent(level);
    out.m_text.append("{\n");
    // Must match kRecordStrings in order and length, since the loop below takes its bound from
    // that array and indexes this one.
    const CString* strings[] = {&item.m_strText, &item.m_strURL, &item.m_strTarget,
                                &item.m_strIcon};
    for (std::size_t i = 0; i < std::size(kRecordStrings); ++i) {
        out.Key(level + 1, kRecordStrings[i]);
        out.String(*strings[i]);
        out.m_text.append(",\n");
    }
    out.Key(level + 1, kJsonActive);
    // Written as a number, not as true or false: StoreRecord reads it with ToInt32, which refuses
    // JSON booleans.
    out.Number(item.m_bActive);
    out.m_text.append(",\n");
    out.Key(level + 1, kJsonItems);
    DumpMenu(item.m_aItems, out, level + 1);
    out.m_text.append('\n');
    out.Indent(level);
    out.m_text.append('}');
}

// `level` is that of the line the "[" stands on. The bracket itself is not indented because it
// follows a key; records go one level deeper, and the closing bracket returns to `level`.
void DumpMenu(const CMenuItemArray& items, CJsonWriter& out, int level) {
    if (items.isEmpty()) {
        out.m_text.append("[]");
        return;
    }
    out.m_text.append("[\n");
    for (qsizetype i = 0; i < items.size(); ++i) {
        DumpRecord(items[i], out, level + 1);
        out.m_text.append(i + 1 < items.size() ? ",\n" : "\n");
    }
    out.Indent(level);
    out.m_text.append(']');
}

// The stored menu, read as the module reads it (so a damaged one stops at
// the same byte), then written out.
void DumpStoredMenu(CArchive& ar, CJsonWriter& out) {
    CMenuItemArray menu;
    ReadMenuItems(ar, menu);
    // Level 1, the level at which BlockToJson writes its top-level keys.
    DumpMenu(menu, out, 1);
}

// This function and the next two each take exactly one value off the archive, so every call moves
// the reading position on to the next field.
void DumpInt32(CArchive& ar, CJsonWriter& out) {
    out.Number(ar.ReadInt32());
}
void DumpColor(CArchive& ar, CJsonWriter& out) {
    out.Color(ar.ReadUInt32());
}
void DumpString(CArchive& ar, CJsonWriter& out) {
    out.String(ar.ReadString());
}

// ---- JSON to block -------------------------------------------------------

[[noreturn]] void Fail(const QString& path, const QString& message) {
    // Does not return, which is why ToColor can end in a call to it without a return value.
    throw CHostError(QStringLiteral("%1: %2").arg(path, message));
}

// A key that is present with the value null passes here; the type check of the caller then refuses
// it. `path` serves the message, `key` the lookup.
QJsonValue Require(const QJsonObject& object, const QString& path, QLatin1StringView key) {
    const auto it = object.constFind(key);
    if (it == object.constEnd()) {
        Fail(path, QStringLiteral("missing"));
    }
    return *it;
}

QString Join(const QString& prefix, QLatin1StringView key) {
    return prefix.isEmpty() ? QString(key) : prefix + u'.' + key;
}

// Callers run this before they fetch values, so a misspelt key is reported under its own name and
// not as the absence of the right one.
void RejectUnknownKeys(const QJsonObject& object, const QString& prefix,
                       const QSet<QString>& known) {
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        if (!known.contains(it.key())) {
            Fail(prefix.isEmpty() ? it.key() : prefix + u'.' + it.key(),
                 QStringLiteral("unknown key"));
        }
    }
}

// Accepts a number with no fractional part, so 3.0 and 1e3 pass and 1.5 does not. The range is
// checked before the cast, because converting a double that does not fit an integer type is
// undefined. On failure `result` is left untouched.
bool ToInteger(const QJsonValue& value, double min, double max, qint64& result) {
    if (!value.isDouble()) {
        return false;
    }
    const double d = value.toDouble();
    if (!std::isfinite(d) || d != std::floor(d) || d < min || d > max) {
        return false;
    }
    result = qint64(d);
    return true;
}

std::int32_t ToInt32(const QJsonValue& value, const QString& path) {
    qint64 result = 0;
    if (!ToInteger(value, -2147483648.0, 2147483647.0, result)) {
        Fail(path, QStringLiteral("expected an integer from -2147483648 to 2147483647"));
    }
    return std::int32_t(result);
}

// A number outside the range, such as -1, is not a string either and so ends at Fail, as does text
// ParseColorHex cannot read.
std::uint32_t ToColor(const QJsonValue& value, const QString& path) {
    qint64 number = 0;
    if (ToInteger(value, 0.0, 4294967295.0, number)) {
        return std::uint32_t(number);
    }
    if (value.isString()) {
        const QString text = value.toString();
        if (text == u"transparent") {
            return COLOR_TRANSPARENT;
        }
        if (const std::optional<COLORREF> color = ParseColorHex(text)) {
            return *color;
        }
    }
    Fail(path, QStringLiteral(
                   "expected \"#RRGGBB\", \"transparent\" or an integer from 0 to 4294967295"));
}

// No conversion takes place: the number 5 is refused, not turned into "5".
QString ToText(const QJsonValue& value, const QString& path) {
    if (!value.isString()) {
        Fail(path, QStringLiteral("expected a string"));
    }
    return value.toString();
}

void StoreMenu(CArchive& ar, const QJsonValue& value, const QString& path, int depth);

// The order of the writes is the record's layout in the block: the four strings, the active value,
// then the submenu. The order of keys in the JSON has no influence. Values are written while later
// ones are still unchecked, so a failure leaves a partial record in the archive.
void StoreRecord(CArchive& ar, const QJsonValue& value, const QString& path, int depth) {
    if (!value.isObject()) {
        Fail(path, QStringLiteral("expected a menu record (an object)"));
    }
    const QJsonObject record = value.toObject();
    static const QSet<QString> known{kJsonText, kJsonUrl,    kJsonTarget,
                                     kJsonIcon, kJsonActive, kJsonItems};
    RejectUnknownKeys(record, path, known);
    for (const QLatin1StringView key : kRecordStrings) {
        ar.WriteString(ToText(Require(record, Join(path, key), key), Join(path, key)));
    }
    ar.WriteInt32(
        ToInt32(Require(record, Join(path, kJsonActive), kJsonActive), Join(path, kJsonActive)));
    StoreMenu(ar, Require(record, Join(path, kJsonItems), kJsonItems), Join(path, kJsonItems),
              depth + 1);
}

void StoreMenu(CArchive& ar, const QJsonValue& value, const QString& path, int depth) {
    if (!value.isArray()) {
        Fail(path, QStringLiteral("expected an array of menu records"));
    }
    const QJsonArray records = value.toArray();
    // Limits the recursion. A record on the deepest allowed level must still carry its items
    // array, which lies one level past the limit, so an empty array is let through there.
    if (!records.isEmpty() && depth > kMaxJsonMenuDepth) {
        Fail(path, QStringLiteral("menu nested deeper than %1 levels").arg(kMaxJsonMenuDepth));
    }
    // The count goes before the records, as a reader has no other mark for where the menu ends.
    ar.WriteCount(std::uint32_t(records.size()));
    for (qsizetype i = 0; i < records.size(); ++i) {
        StoreRecord(ar, records[i], QStringLiteral("%1[%2]").arg(path).arg(i), depth);
    }
}

// For a top-level field the path in messages is the key itself. `store` checks the value's type
// and writes it.
void StoreField(CArchive& ar, const QJsonObject& root, QLatin1StringView key,
                void (*store)(CArchive&, const QJsonValue&, const QString&)) {
    const QString path = key;
    store(ar, Require(root, path, key), path);
}

void StoreInt32(CArchive& ar, const QJsonValue& value, const QString& path) {
    ar.WriteInt32(ToInt32(value, path));
}
void StoreColor(CArchive& ar, const QJsonValue& value, const QString& path) {
    ar.WriteUInt32(ToColor(value, path));
}
void StoreString(CArchive& ar, const QJsonValue& value, const QString& path) {
    ar.WriteString(ToText(value, path));
}
// Gives StoreMenu the three-argument form StoreField expects and starts the depth count at 1.
void StoreButtons(CArchive& ar, const QJsonValue& value, const QString& path) {
    StoreMenu(ar, value, path, 1);
}

// Pairs in an array keep their order and may repeat a key, which a JSON object could not carry.
// They are written as they come, without a check for duplicates.
void StoreBreakpointMap(CArchive& ar, const QJsonValue& value) {
    const QString path = kJsonBreakpointMap;
    if (!value.isArray()) {
        Fail(path, QStringLiteral("expected an array of [key, value] pairs"));
    }
    const QJsonArray entries = value.toArray();
    ar.WriteCount(std::uint32_t(entries.size()));
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QString entryPath = QStringLiteral("%1[%2]").arg(path).arg(i);
        // toArray gives an empty array for any other type, so the tests below can run in sequence;
        // the size is checked before the elements are touched.
        const QJsonArray pair = entries[i].toArray();
        if (!entries[i].isArray() || pair.size() != 2 || !pair[0].isString() ||
            !pair[1].isString()) {
            Fail(entryPath, QStringLiteral("expected a [key, value] pair of strings"));
        }
        ar.WriteString(pair[0].toString());
        ar.WriteString(pair[1].toString());
    }
}

}  // namespace

QByteArray BlockToJson(const QByteArray& block) {
    // The archive takes a pointer to a buffer it may change, so it works on a copy of the const
    // argument.
    QByteArray data = block;
    CArchive ar(&data, CArchive::load);
    CJsonWriter out;
    out.m_text.reserve(block.size() * 3);
    out.m_text.append("{\n");
    const std::int32_t version = ar.ReadInt32();
    out.Key(1, kJsonVersion);
    out.Number(version);
// The field list supplies a kind and a name, and the kind is pasted onto ARBELON_DUMP_. A new kind
// needs a macro here and another among those in JsonToBlock.
#define ARBELON_DUMP_Int32(field) DumpInt32(ar, out)
#define ARBELON_DUMP_Color(field) DumpColor(ar, out)
#define ARBELON_DUMP_String(field) DumpString(ar, out)
#define ARBELON_DUMP_Menu(field) DumpStoredMenu(ar, out)
#define ARBELON_DUMP_FIELD(kind, field)    \
    out.m_text.append(",\n");              \
    out.Key(1, QLatin1StringView(#field)); \
    ARBELON_DUMP_##kind(field);
    // Each field puts its comma in front, which works because the version has already been
    // written. The field's name becomes the JSON key, so renaming a field in the list changes the
    // JSON format.
    ARBELON_PERSISTED_FIELDS(ARBELON_DUMP_FIELD)
#undef ARBELON_DUMP_FIELD
#undef ARBELON_DUMP_Menu
#undef ARBELON_DUMP_String
#undef ARBELON_DUMP_Color
#undef ARBELON_DUMP_Int32
    if (HasBreakpointMap(version)) {
        out.m_text.append(",\n");
        out.Key(1, kJsonBreakpointMap);
        const std::uint32_t count = ar.ReadCount();
        out.m_text.append(count == 0 ? "[" : "[\n");
        for (std::uint32_t i = 0; i < count; ++i) {
            out.Indent(2);
            out.m_text.append('[');
            // Key and value are read in separate statements, which fixes their order; as two
            // arguments of one call they could be read in either order.
            out.String(ar.ReadString());
            out.m_text.append(", ");
            out.String(ar.ReadString());
            out.m_text.append(i + 1 < count ? "],\n" : "]\n");
        }
        if (count != 0) {
            out.Indent(1);
        }
        out.m_text.append(']');
    }
    // Bytes left over have no place in the JSON and would be lost on the way back, so the block is
    // refused instead.
    if (ar.BytesLeft() > 0) {
        throw CArchiveException("unexpected data after the end of the block", ar.Position());
    }
    out.m_text.append("\n}\n");
    return out.m_text;
}

// The block is built in a local buffer, so when a check throws midway the caller gets no
// half-written block.
QByteArray JsonToBlock(const QByteArray& json) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError) {
        throw CHostError(QStringLiteral("not valid JSON at byte offset %1: %2")
                             .arg(error.offset)
                             .arg(error.errorString()));
    }
    if (!document.isObject()) {
        throw CHostError(QStringLiteral("expected a JSON object at the top level"));
    }
    const QJsonObject root = document.object();
    // The map's key counts as known whatever the version, so that an older block carrying one
    // reaches the more exact message at the end of this function.
    QSet<QString> known{kJsonVersion, kJsonBreakpointMap};
#define ARBELON_KNOW_FIELD(kind, field) known.insert(QStringLiteral(#field));
    ARBELON_PERSISTED_FIELDS(ARBELON_KNOW_FIELD)
#undef ARBELON_KNOW_FIELD
    RejectUnknownKeys(root, {}, known);

    QByteArray block;
    CArchive ar(&block, CArchive::store);
    const std::int32_t version = ToInt32(Require(root, kJsonVersion, kJsonVersion), kJsonVersion);
    ar.WriteInt32(version);
#define ARBELON_STORE_Int32 StoreInt32
#define ARBELON_STORE_Color StoreColor
#define ARBELON_STORE_String StoreString
#define ARBELON_STORE_Menu StoreButtons
#define ARBELON_STORE_FIELD(kind, field) \
    StoreField(ar, root, QLatin1StringView(#field), ARBELON_STORE_##kind);
    // The same list in the same order as in BlockToJson. Each value lands where the reader expects
    // it, whatever order the JSON has.
    ARBELON_PERSISTED_FIELDS(ARBELON_STORE_FIELD)
#undef ARBELON_STORE_FIELD
#undef ARBELON_STORE_Menu
#undef ARBELON_STORE_String
#undef ARBELON_STORE_Color
#undef ARBELON_STORE_Int32
    const QString mapPath = kJsonBreakpointMap;
    // From kArchiveVersion on the map is required, even if empty; below it the key must be absent,
    // since such a block has no place to store it.
    if (HasBreakpointMap(version)) {
        StoreBreakpointMap(ar, Require(root, mapPath, kJsonBreakpointMap));
    } else if (root.contains(mapPath)) {
        Fail(mapPath, QStringLiteral("blocks of a version below %1 carry no breakpoint map")
                          .arg(kArchiveVersion));
    }
    return block;
}
