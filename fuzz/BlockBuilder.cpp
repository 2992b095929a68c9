/*
 * Builds archive blocks byte by byte, low byte first, as input for a reader of the extension's
 * saved form. CBlockWriter supplies the counts, string headers and records; WriteFields walks the
 * persisted field list with it, and WriteObjectBlock puts the version before the fields and the
 * breakpoint map after them. On top of these stand damaged blocks with the offset and message of
 * their refusal, blocks of extreme values, and valid variants paired with the plain
 * current-version block of the same object. Random objects are drawn from one seeded generator, so
 * the order of the draws decides what a seed produces.
 */
#include "fuzz/BlockBuilder.h"

#include <QList>
#include <algorithm>
#include <functional>
#include <random>
#include <stdexcept>
#include <string_view>

#include "core/PersistedFields.h"

namespace {

// Windows-1252 in 0x80-0x9F; elsewhere the byte is the code point.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// U+20AC stands at index 0 of the table and becomes 0x80. A code point such as U+0080, which is
// neither in the table nor in the ranges that map to themselves, throws.
std::uint8_t ToCp1252(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        return std::uint8_t(c);
    }
    for (int i = 0; i < 32; ++i) {
        if (kCp1252High[i] == c) {
            return std::uint8_t(0x80 + i);
        }
    }
    throw std::invalid_argument("text has no Windows-1252 form");
}

// WriteFields forms the names of these four functions by pasting the field's kind after "Write",
// so a new kind in the field list needs a function named to match.
void WriteInt32(CBlockWriter& w, int value) {
    w.Int(value);
}
void WriteColor(CBlockWriter& w, COLORREF value) {
    w.UInt(value);
}
void WriteString(CBlockWriter& w, const CString& value) {
    w.Str(value);
}
void WriteMenu(CBlockWriter& w, const CMenuItemArray& value) {
    w.Items(value);
}

// The fields of the block after the version, with `menu` (the button count
// and records) in place of the object's own menu when it is not null.
void WriteFields(CBlockWriter& w, const CPagewrightExtension& object, const QByteArray* menu) {
// The fields go out in the order of the list, which makes that order the layout of the block. The
// test on the name runs for each field, and both branches must compile for each of them.
#define ARBELON_WRITE_FIELD(kind, field)                               \
    if (std::string_view(#field) == "m_aButtons" && menu != nullptr) { \
        w.Raw(*menu);                                                  \
    } else {                                                           \
        Write##kind(w, object.field);                                  \
    }
    ARBELON_PERSISTED_FIELDS(ARBELON_WRITE_FIELD)
#undef ARBELON_WRITE_FIELD
}

void WriteMap(CBlockWriter& w, const CMapStringToString& map) {
    QList<CString> keys = map.keys();
    // Sorting makes equal maps give equal bytes, whatever order keys() returns; blocks can then be
    // compared byte for byte. "-1" comes before "768", as the order is that of text.
    std::sort(keys.begin(), keys.end());
    w.Count(std::uint32_t(keys.size()));
    for (const CString& key : keys) {
        w.Str(key);
        w.Str(map.value(key));
    }
}

QByteArray Repeat(char c, qsizetype n) {
    return QByteArray(n, c);
}

// The 0-9 A-Z cycle: text that has both string forms.
QString AsciiText(qsizetype length) {
    // The text starts uninitialised, and the loop sets each unit. A length of 255 ends on '2',
    // since 254 % 36 is 2.
    QString text(length, Qt::Uninitialized);
    static const char kCycle[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    for (qsizetype i = 0; i < length; ++i) {
        text[i] = QChar(kCycle[i % 36]);
    }
    return text;
}

// An object unlike the default in every part the block carries.
void Customise(CPagewrightExtension& object) {
    object.m_nID = 77;
    object.m_strFontName = QStringLiteral("Verdana");
    object.m_nFontSize = 14;
    object.m_nHeaderSize = 16;
    object.m_crText = COLOR_TRANSPARENT;
    object.m_nBreakpoint = 768;
    object.m_strMobileTitle = QStringLiteral("Navigate");
    object.m_nDropdownPosition = 1;
    // Shrinks the default menu, so the count differs from a fresh object's while the first button
    // keeps its default content.
    object.m_aButtons.resize(2);
    object.m_aButtons[1].m_strText = QStringLiteral("CONTACT");
    object.m_aButtons[1].m_strURL = QStringLiteral("1");
    object.m_aButtons[1].m_bActive = 1;
    object.m_aButtons[1].m_aItems.resize(1);
    CMenuItem& group = object.m_aButtons[1].m_aItems[0];
    group.m_strText = QStringLiteral("Write");
    group.m_strURL = QString::fromLatin1(CMenuItem::kGroupMarker);
    group.m_aItems.resize(3);
    group.m_aItems[0].m_strText = QStringLiteral("Mail");
    group.m_aItems[0].m_strURL = QStringLiteral("mailto:someone@example.com");
    group.m_aItems[0].m_strIcon = QStringLiteral("envelope");
    group.m_aItems[1].m_strText = QStringLiteral("Brochure");
    group.m_aItems[1].m_strURL = QStringLiteral("file://C:\\Docs\\Brochure.pdf");
    group.m_aItems[1].m_strTarget = QStringLiteral("_blank");
    group.m_aItems[2].m_strText = QStringLiteral("Back");
    group.m_aItems[2].m_strURL = QStringLiteral("smartlink://back");
    object.m_mapBreakpointData.insert(QStringLiteral("-1"), QStringLiteral("14|16"));
    object.m_mapBreakpointData.insert(QStringLiteral("768"), QStringLiteral("12|13"));
    // The menu was edited in place, so the object has to be told; the other functions here that
    // change a menu directly end their edits with the same call.
    object.MenuChanged();
}

}  // namespace

CBlockWriter& CBlockWriter::Byte(std::uint8_t value) {
    m_bytes.append(char(value));
    return *this;
}

CBlockWriter& CBlockWriter::UInt16(std::uint16_t value) {
    // 0x1234 goes out as 34 12; the wider integers are built from this, so they are low byte first
    // too.
    return Byte(std::uint8_t(value)).Byte(std::uint8_t(value >> 8));
}

CBlockWriter& CBlockWriter::UInt(std::uint32_t value) {
    return UInt16(std::uint16_t(value)).UInt16(std::uint16_t(value >> 16));
}

CBlockWriter& CBlockWriter::Int(std::int32_t value) {
    return UInt(std::uint32_t(value));
}

CBlockWriter& CBlockWriter::Count(std::uint32_t count) {
    // FF FF is the sign that a four-byte count follows, so 0xFFFF itself cannot use the short
    // form. 0xFFFE is written FE FF, and 0xFFFF becomes FF FF FF FF 00 00.
    if (count < 0xFFFF) {
        return UInt16(std::uint16_t(count));
    }
    return UInt16(0xFFFF).UInt(count);
}

CBlockWriter& CBlockWriter::WideHeader(std::uint32_t length) {
    // Low byte first, this gives the marker FF FE FF; the length after it has its own one-, two-
    // or four-byte form. Length 5 gives FF FE FF 05, and 255 gives FF FE FF FF FF 00.
    Byte(0xFF).UInt16(0xFFFE);
    if (length < 0xFF) {
        return Byte(std::uint8_t(length));
    }
    if (length < 0xFFFE) {
        return Byte(0xFF).UInt16(std::uint16_t(length));
    }
    return Byte(0xFF).UInt16(0xFFFF).UInt(length);
}

// Length 254 is the single byte FE, 300 is FF 2C 01, and 0xFFFE already takes seven bytes: FF FF
// FF FE FF 00 00.
CBlockWriter& CBlockWriter::NarrowHeader(std::uint32_t length) {
    if (length < 0xFF) {
        return Byte(std::uint8_t(length));
    }
    // 0xFFFE in the two-byte position would be the wide marker.
    if (length < 0xFFFE) {
        return Byte(0xFF).UInt16(std::uint16_t(length));
    }
    return Byte(0xFF).UInt16(0xFFFF).UInt(length);
}

// The length counts UTF-16 units, so a surrogate pair counts as two. In the 8-bit form a unit
// becomes one byte, so the same count holds there; a unit without a Windows-1252 form throws.
CBlockWriter& CBlockWriter::Str(const QString& text) {
    if (m_form == EStringForm::Wide) {
        WideHeader(std::uint32_t(text.size()));
        for (QChar c : text) {
            UInt16(c.unicode());
        }
    } else {
        NarrowHeader(std::uint32_t(text.size()));
        for (QChar c : text) {
            Byte(ToCp1252(c.unicode()));
        }
    }
    return *this;
}

// Goes down through Items once per menu level, so the stack grows with the depth of the menu. An
// empty record takes 10 bytes in the 8-bit form, and 22 in the wide one, where each empty string
// costs four.
CBlockWriter& CBlockWriter::Record(const CMenuItem& item) {
    Str(item.m_strText).Str(item.m_strURL).Str(item.m_strTarget).Str(item.m_strIcon);
    Int(item.m_bActive);
    return Items(item.m_aItems);
}

CBlockWriter& CBlockWriter::Items(const CMenuItemArray& items) {
    Count(std::uint32_t(items.size()));
    for (const CMenuItem& item : items) {
        Record(item);
    }
    return *this;
}

CBlockWriter& CBlockWriter::Raw(const QByteArray& bytes) {
    m_bytes.append(bytes);
    return *this;
}

QByteArray WriteObjectBlock(const CPagewrightExtension& object, std::int32_t version,
                            EStringForm form) {
    CBlockWriter w(form);
    w.Int(version);
    WriteFields(w, object, nullptr);
    // Older versions end after the fields. The comparison is signed, so version -1 counts as old
    // and gets no map.
    if (version >= kArchiveVersion) {
        WriteMap(w, object.m_mapBreakpointData);
    }
    return w.Bytes();
}

namespace {

// Writes the chain in a loop, without recursion, so a depth of 100000 costs no stack. Depth 3
// gives the count, two inner records and the last one: 2 + 3 * 10 = 32 bytes. The last record is
// written in any case, so a depth below 1 still gives one record.
QByteArray DeepMenu(int depth) {
    // Per record: four empty 8-bit strings, the flag, the child count.
    static const QByteArray inner = QByteArray::fromHex(
        "00000000"
        "00000000"
        "0100");
    static const QByteArray last = QByteArray::fromHex(
        "00000000"
        "00000000"
        "0000");
    QByteArray menu = QByteArray::fromHex("0100");
    menu.reserve(2 + qsizetype(depth) * inner.size());
    for (int i = 1; i < depth; ++i) {
        menu.append(inner);
    }
    menu.append(last);
    return menu;
}

}  // namespace

QByteArray DeepMenuBlock(int depth) {
    const CPagewrightExtension fresh;
    const QByteArray menu = DeepMenu(depth);
    CBlockWriter w;
    w.Int(kArchiveVersion);
    // The other fields come from a fresh object, and the block goes on past the menu as usual, so
    // the nesting is what sets it apart.
    WriteFields(w, fresh, &menu);
    WriteMap(w, fresh.m_mapBreakpointData);
    return w.Bytes();
}

std::vector<CNamedBlock> HostileBlocks() {
    std::vector<CNamedBlock> blocks;
    const CPagewrightExtension fresh;
    // The offset is where the refused element begins, or for a refused count the place right after
    // it. It is not where the bytes run out.
    auto add = [&](std::string name, const QByteArray& bytes, qsizetype offset,
                   const char* message = kEndOfData) {
        blocks.push_back({std::move(name), bytes, offset, message});
    };

    // Where the damage starts: the button count, a group count, the map
    // count; a button's text, the font name and a map key.
    const QByteArray beforeButtons = CBlockWriter().Int(kArchiveVersion).Int(0).Bytes();
    // One button with empty strings and a zero flag, ending just where its child count belongs.
    const QByteArray beforeChildren =
        CBlockWriter().Raw(beforeButtons).Count(1).Str({}).Str({}).Str({}).Str({}).Int(0).Bytes();
    // A block of the version before ends exactly where the map would begin. Setting its first four
    // bytes to the current version makes the reader go on and look for the map's count there.
    QByteArray beforeMap = WriteObjectBlock(fresh, kArchiveVersion - 1);
    beforeMap.replace(0, 4, CBlockWriter().Int(kArchiveVersion).Bytes());
    const QByteArray beforeText = CBlockWriter().Raw(beforeButtons).Count(1).Bytes();
    // With an empty menu, the font name is the next thing in the block.
    const QByteArray beforeFontName = CBlockWriter().Raw(beforeButtons).Count(0).Bytes();
    const QByteArray beforeMapKey = CBlockWriter().Raw(beforeMap).Count(1).Bytes();

    add("empty", {}, 0);
    add("version-only", CBlockWriter().Int(kArchiveVersion).Bytes(), 4);
    // One byte cannot fill the four-byte version, so the refusal stands at the start of the
    // version, offset 0.
    add("one-byte", QByteArray(1, 'e'), 0);

    // A claim is refused right after it is read: nothing it claims is read,
    // even where data follows that would fill a few of the records.
    const struct {
        const char* name;
        QByteArray bytes;
        qsizetype size;  // of the count as written; the refusal follows it
    } counts[] = {
        {"0xfffe", CBlockWriter().UInt16(0xFFFE).Bytes(), 2},
        {"0xffff", CBlockWriter().Count(0xFFFF).Bytes(), 6},
        {"0x10000000", CBlockWriter().Count(0x10000000).Bytes(), 6},
        {"0x7fffffff", CBlockWriter().Count(0x7FFFFFFF).Bytes(), 6},
        {"0xffffffff", CBlockWriter().Count(0xFFFFFFFF).Bytes(), 6},
    };
    const struct {
        const char* name;
        const QByteArray& prefix;
    } countSites[] = {{"buttons", beforeButtons}, {"children", beforeChildren}, {"map", beforeMap}};
    // These bytes could pass for 409 minimal records of 10 bytes, but the smallest claim, 0xFFFE
    // records, needs 655340. For the map, at 2 bytes an entry, it needs 131068.
    const QByteArray padding(4096, '\0');
    for (const auto& site : countSites) {
        for (const auto& count : counts) {
            const std::string name = std::string("count-") + site.name + "-" + count.name;
            // At the button count, the prefix is 8 bytes of version and ID, so the two-byte count
            // is refused at 10 and the six-byte ones at 14.
            const qsizetype offset = site.prefix.size() + count.size;
            add(name, site.prefix + count.bytes, offset);
            add(name + "-before-4096-zero-bytes", site.prefix + count.bytes + padding, offset);
        }
        // The four-byte form cut short: the missing bytes begin after FF FF.
        add(std::string("count-") + site.name + "-long-form-cut",
            site.prefix + CBlockWriter().UInt16(0xFFFF).UInt16(0x0001).Bytes(),
            site.prefix.size() + 2);
    }

    // Before a button's text stands a count of one record, which takes at
    // least 10 bytes (four 1-byte lengths, the flag, the child count); before
    // a map key one entry of at least 2 (two lengths). With less behind it,
    // that count is refused before the string is read.
    const struct {
        const char* name;
        const QByteArray& prefix;
        qsizetype claimed;
    } stringSites[] = {
        {"text", beforeText, 10}, {"fontname", beforeFontName, 0}, {"mapkey", beforeMapKey, 2}};
    // For the button text the prefix is 10 bytes long. An 8-bit header of one byte and nothing
    // more is less than the claimed 10, so the count is refused at 10. A wide header of 10 bytes
    // satisfies the count, so the string is reached and refused at 10 + 10 = 20.
    const auto refusedAt = [](const auto& site, const QByteArray& rest, qsizetype text) {
        return rest.size() < site.claimed ? site.prefix.size() : text;
    };
    // Each length with the size of its header in the wide form (marker
    // FF FE FF, then 1, 3 or 7 bytes) and in the 8-bit form (1, 3 or 7).
    const struct {
        std::uint32_t length;
        qsizetype wideHeader;
        qsizetype narrowHeader;
    } lengths[] = {{254, 4, 1},     {255, 6, 3},     {0xFFFD, 6, 3},
                   {0xFFFE, 10, 7}, {0xFFFF, 10, 7}, {0xFFFFFFFF, 10, 7}};
    for (const auto& site : stringSites) {
        const qsizetype at = site.prefix.size();
        for (const EStringForm form : {EStringForm::Wide, EStringForm::Narrow}) {
            const bool wide = form == EStringForm::Wide;
            for (const auto& l : lengths) {
                CBlockWriter header;
                wide ? header.WideHeader(l.length) : header.NarrowHeader(l.length);
                const std::string name = std::string("string-") + site.name + "-" +
                                         (wide ? "wide-" : "narrow-") + std::to_string(l.length);
                // The text would begin right after its header.
                const qsizetype text = at + (wide ? l.wideHeader : l.narrowHeader);
                add(name + "-nothing", site.prefix + header.Bytes(),
                    refusedAt(site, header.Bytes(), text));
                // One code unit short, or for the largest a few kilobytes.
                const qsizetype unit = wide ? 2 : 1;
                // Length 254 gets 253 * 2 = 506 bytes in the wide form and 253 in the 8-bit form.
                const qsizetype tail =
                    l.length == 0xFFFFFFFF ? 4096 : (qsizetype(l.length) - 1) * unit;
                const QByteArray rest = header.Bytes() + Repeat('A', tail);
                // The offset is again the start of the text, since a length is held against all
                // that remains before any unit is read.
                add(name + "-one-short", site.prefix + rest, refusedAt(site, rest, text));
            }
        }
        // The wide two-byte position holding 0xFFFE, a form the writer
        // never uses: 0xFFFE code units, of which 50 follow.
        const QByteArray twoByte = QByteArray::fromHex("fffefffffeff") + Repeat('A', 100);
        // The header is the three marker bytes, the FF that announces a longer length, and two
        // bytes of length, hence 6.
        add(std::string("string-") + site.name + "-wide-two-byte-0xfffe", site.prefix + twoByte,
            refusedAt(site, twoByte, at + 6));
        // A marker cut short, and a length form cut short.
        const QByteArray marker = QByteArray::fromHex("fffe");
        // After the first FF a two-byte value is due and one byte is left. That value begins at 1.
        // A map key's count claims 2 bytes, which are there, so this offset applies to it; the
        // button text is refused at its count.
        add(std::string("string-") + site.name + "-marker-cut", site.prefix + marker,
            refusedAt(site, marker, at + 1));
        // The marker and the FF after it are complete, four bytes in all; the two-byte length that
        // begins there has one byte.
        const QByteArray length = QByteArray::fromHex("fffeffffff");
        add(std::string("string-") + site.name + "-length-cut", site.prefix + length,
            refusedAt(site, length, at + 4));
    }

    // Version, ID and the button count take 10 bytes, each minimal 8-bit
    // record 10 more; the record one level too deep is refused where it
    // begins.
    const qsizetype tooDeep = 10 + 10 * qsizetype(kMaxMenuDepth);
    // The three cases share one offset, because the refusal comes at the first record past the
    // limit, however many follow. Level 1 begins at 10 and level n at 10 + 10 * (n - 1).
    add("deep-menu-limit-plus-1", DeepMenuBlock(kMaxMenuDepth + 1), tooDeep, kNestedTooDeeply);
    add("deep-menu-10000", DeepMenuBlock(10000), tooDeep, kNestedTooDeeply);
    add("deep-menu-100000", DeepMenuBlock(100000), tooDeep, kNestedTooDeeply);
    return blocks;
}

std::vector<CNamedBlock> ExtremeBlocks() {
    std::vector<CNamedBlock> blocks;
    // The minimum is written as a subtraction because the literal 0x80000000 would be unsigned.
    const std::int32_t values[] = {0x7FFFFFFF, -0x7FFFFFFF - 1, 0};
    const char* names[] = {"max", "min", "zero-no-menu"};
    for (int i = 0; i < 3; ++i) {
        CPagewrightExtension object;
        const std::int32_t value = values[i];
#define ARBELON_EXTREME_Int32(field) object.field = value;
#define ARBELON_EXTREME_Color(field) object.field = COLOR_TRANSPARENT;
// A character outside the basic plane, stored as a surrogate pair, together with markup
// characters, quotes and a backslash. It has no Windows-1252 form, so these blocks can be written
// wide only.
#define ARBELON_EXTREME_String(field) object.field = QString::fromUtf16(u"\U0001F600<&>\"'\\");
// Expands to nothing: the menu is handled after the list, by clearing it or by setting the flags
// of its buttons.
#define ARBELON_EXTREME_Menu(field)
#define ARBELON_EXTREME(kind, field) ARBELON_EXTREME_##kind(field)
        ARBELON_PERSISTED_FIELDS(ARBELON_EXTREME)
#undef ARBELON_EXTREME
#undef ARBELON_EXTREME_Menu
#undef ARBELON_EXTREME_String
#undef ARBELON_EXTREME_Color
#undef ARBELON_EXTREME_Int32
        if (value == 0) {
            object.m_aButtons.clear();
        }
        for (CMenuItem& button : object.m_aButtons) {
            button.m_bActive = value;
        }
        object.MenuChanged();
        blocks.push_back(
            {std::string("all-") + names[i], WriteObjectBlock(object, kArchiveVersion), -1, {}});
    }
    // Here the rest of the object stays at its defaults, so the three sizes meet their extremes
    // alone.
    for (const std::int32_t size : {0x7FFFFFFF, -0x7FFFFFFF - 1}) {
        CPagewrightExtension object;
        object.m_nFontSize = size;
        object.m_nMeasureFontSize = size;
        object.m_nHeaderSize = size;
        blocks.push_back({std::string("font-sizes-") + (size > 0 ? "max" : "min"),
                          WriteObjectBlock(object, kArchiveVersion),
                          -1,
                          {}});
    }
    return blocks;
}

void AddBoundaryStrings(CPagewrightExtension& object) {
    // The values stand on both sides of each change of header form, 254 to 255 and 0xFFFD to
    // 0xFFFE, and go on to the first length that does not fit 16 bits.
    const qsizetype lengths[] = {254, 255, 0xFFFD, 0xFFFE, 0xFFFF, 0x10000};
    CMenuItem& button = object.m_aButtons[0];
    for (int i = 0; i < 6; ++i) {
        // The sixth text, i = 5, goes to group 1, item 1. The first button must therefore have two
        // groups, with at least four items in the first and two in the second.
        button.m_aItems[i / 4].m_aItems[i % 4].m_strText = AsciiText(lengths[i]);
    }
    object.m_strMobileTitle = AsciiText(255);
    object.MenuChanged();
}

std::vector<CValidVariant> ValidVariants() {
    std::vector<CValidVariant> variants;
    CPagewrightExtension custom;
    Customise(custom);
    const QByteArray customBlock = WriteObjectBlock(custom, kArchiveVersion);
    // Before version 101 the map is not read: a fresh object's stays.
    CPagewrightExtension customOldMap;
    Customise(customOldMap);
    // Fits the expected result to an old block: the fields are the custom ones, while the map is
    // that of a fresh object.
    customOldMap.m_mapBreakpointData = CPagewrightExtension().m_mapBreakpointData;
    const QByteArray customOldMapBlock = WriteObjectBlock(customOldMap, kArchiveVersion);

    variants.push_back({"version-101-wide", customBlock, customBlock});
    variants.push_back({"version-101-narrow",
                        WriteObjectBlock(custom, kArchiveVersion, EStringForm::Narrow),
                        customBlock});
    for (const std::int32_t version : {0, 100, -1}) {
        // The input carries the old version and no map. The expected block is in the current
        // version, map included.
        variants.push_back({"version-" + std::to_string(version), WriteObjectBlock(custom, version),
                            customOldMapBlock});
    }
    variants.push_back({"version-100-narrow", WriteObjectBlock(custom, 100, EStringForm::Narrow),
                        customOldMapBlock});
    // Later version numbers are read like the current one, and the expected block carries the
    // current number, not the one read.
    for (const std::int32_t version : {102, 0x7FFFFFFF}) {
        variants.push_back(
            {"version-" + std::to_string(version), WriteObjectBlock(custom, version), customBlock});
    }

    CPagewrightExtension boundary;
    AddBoundaryStrings(boundary);
    const QByteArray boundaryBlock = WriteObjectBlock(boundary, kArchiveVersion);
    variants.push_back({"boundary-lengths-wide", boundaryBlock, boundaryBlock});
    variants.push_back({"boundary-lengths-narrow",
                        WriteObjectBlock(boundary, kArchiveVersion, EStringForm::Narrow),
                        boundaryBlock});

    // Lengths and counts in longer forms than needed: the font name "Arial"
    // and the four buttons.
    const CPagewrightExtension fresh;
    const QByteArray freshBlock = WriteObjectBlock(fresh, kArchiveVersion);
    const QByteArray arial = CBlockWriter().Str(QStringLiteral("Arial")).Bytes();
    // Drops the marker's three bytes and the length byte, leaving the ten bytes of text to put
    // behind other headers.
    const QByteArray arialUnits = arial.mid(4);
    const struct {
        const char* name;
        QByteArray bytes;
    } longForms[] = {
        {"wide-two-byte", QByteArray::fromHex("fffeffff0500") + arialUnits},
        {"wide-four-byte", QByteArray::fromHex("fffeffffffff05000000") + arialUnits},
        {"narrow-two-byte", QByteArray::fromHex("ff0500") + "Arial"},
        {"narrow-four-byte", QByteArray::fromHex("ffffff05000000") + "Arial"},
    };
    for (const auto& form : longForms) {
        QByteArray bytes = freshBlock;
        // The first match has to be the font name, so this relies on the default face being
        // "Arial" and on no earlier text of the block containing that string.
        const qsizetype at = bytes.indexOf(arial);
        bytes.replace(at, arial.size(), form.bytes);
        variants.push_back({std::string("long-length-") + form.name, bytes, freshBlock});
    }
    {
        QByteArray bytes = freshBlock;
        // The count follows version and ID, at offset 8. The long form must state the number of
        // default buttons, four, or the block would no longer describe a fresh object.
        bytes.replace(8, 2, QByteArray::fromHex("ffff04000000"));
        variants.push_back({"long-count", bytes, freshBlock});
    }

    const QByteArray deep = DeepMenuBlock(kMaxMenuDepth);
    CPagewrightExtension deepObject;
    CMenuItem* item = nullptr;
    deepObject.m_aButtons.resize(1);
    item = &deepObject.m_aButtons[0];
    *item = CMenuItem();
    // The button is level 1 already, so the loop adds kMaxMenuDepth - 1 levels below it.
    for (int level = 1; level < kMaxMenuDepth; ++level) {
        item->m_aItems.resize(1);
        item = &item->m_aItems[0];
    }
    deepObject.MenuChanged();
    // The input has its empty menu strings in the 8-bit form, the expected block in the wide one,
    // so the two differ in bytes though they describe the same object.
    variants.push_back({"deep-menu-at-limit", deep, WriteObjectBlock(deepObject, kArchiveVersion)});
    return variants;
}

namespace {

// Draws texts from the caller's generator, held by reference, so texts and numbers take turns on a
// single sequence. The budget for long texts lasts as long as the instance, which here means one
// object.
class CRandomTexts {
public:
    CRandomTexts(std::mt19937& random, bool asciiOnly) : m_random(random), m_bAscii(asciiOnly) {}

    // n must be above 0. The plain remainder gives the same result with any standard library,
    // which the library's own distributions do not promise.
    int Below(int n) { return int(m_random() % std::uint32_t(n)); }

    QString Text() {
        // Of 100 draws, 30 give an empty text, 6 a special one and 2 a long one; the rest give 1
        // to 20 units. Once the long budget is spent, those 2 become short texts as well.
        const int kind = Below(100);
        if (kind < 30) {
            return {};
        }
        if (kind < 36) {
            static const char* kSpecial[] = {
                "PARENT",           "---",        "0",     "3", "file://C:\\a\\b.pdf",
                "smartlink://next", "mailto:x@y", "_blank"};
            return QString::fromLatin1(kSpecial[Below(8)]);
        }
        // A few long texts per object, at lengths around every form boundary.
        if (kind < 38 && m_nLongBudget > 0) {
            --m_nLongBudget;
            // Below gives at most 65282 here, so the length runs from 254 to 65536, both included.
            return Units(254 + Below(65536 - 254 + 1));
        }
        return Units(1 + Below(20));
    }

    QString Units(qsizetype length) {
        QString text;
        text.reserve(length);
        while (text.size() < length) {
            const int kind = Below(100);
            if (m_bAscii || kind < 60) {
                // 0x20 to 0x7E, the printable ASCII characters.
                text.append(QChar(char16_t(0x20 + Below(0x5F))));
            } else if (kind < 80) {
                // Anything in the basic plane outside the surrogates.
                const char16_t c = char16_t(0x80 + Below(0xD800 - 0x80));
                text.append(QChar(c));
            } else if (kind < 95 && text.size() + 2 <= length) {
                // Needs room for two units; with one left, the draw falls through to the lone
                // surrogate, so the length comes out exact. For 0x1F600 the rest is 0xF600, which
                // gives D83D and DE00.
                const char32_t c = char32_t(0x10000 + Below(0x100000));
                const char16_t pair[2] = {char16_t(0xD800 + ((c - 0x10000) >> 10)),
                                          char16_t(0xDC00 + ((c - 0x10000) & 0x3FF))};
                text.append(QStringView(pair, 2));
            } else {
                // A lone surrogate: still a code unit the archive must keep.
                text.append(QChar(char16_t(0xD800 + Below(0x800))));
            }
        }
        return text;
    }

private:
    std::mt19937& m_random;
    bool m_bAscii;
    int m_nLongBudget = 3;
};

}  // namespace

// The object depends on the seed, the record limit and the ASCII switch. Adding, dropping or
// reordering a draw changes what follows for the same seed.
void MakeRandomObject(CPagewrightExtension& object, std::uint32_t seed, int maxRecords,
                      bool asciiOnly) {
    std::mt19937 random(seed);
    CRandomTexts texts(random, asciiOnly);
    auto int32 = [&] {
        // Small values and the extremes more often than chance would give.
        switch (texts.Below(4)) {
            case 0:
                return std::int32_t(texts.Below(40) - 20);
            case 1:
                return texts.Below(2) ? std::int32_t(0x7FFFFFFF) : std::int32_t(-0x7FFFFFFF - 1);
            default:
                return std::int32_t(random());
        }
    };
    auto color = [&] { return texts.Below(10) == 0 ? COLOR_TRANSPARENT : COLORREF(random()); };

#define ARBELON_RANDOM_Int32(field) object.field = int32();
#define ARBELON_RANDOM_Color(field) object.field = color();
#define ARBELON_RANDOM_String(field) object.field = texts.Text();
#define ARBELON_RANDOM_Menu(field)
#define ARBELON_RANDOM_FIELD(kind, field) ARBELON_RANDOM_##kind(field)
    ARBELON_PERSISTED_FIELDS(ARBELON_RANDOM_FIELD)
#undef ARBELON_RANDOM_FIELD
#undef ARBELON_RANDOM_Menu
#undef ARBELON_RANDOM_String
#undef ARBELON_RANDOM_Color
#undef ARBELON_RANDOM_Int32

    // The shape first: each record's parent among the records before it.
    const int records = texts.Below(5) == 0 ? texts.Below(11) : texts.Below(maxRecords + 1);
    const bool chain = texts.Below(20) == 0;
    const int maxDepth = chain ? 200 : 2 + texts.Below(5);
    std::vector<int> parent(std::size_t(records), -1);
    std::vector<int> depth(std::size_t(records), 1);
    // Indexed by parent + 1, so slot 0 holds the top-level records, whose parent is -1.
    std::vector<std::vector<int>> children(std::size_t(records) + 1);
    for (int i = 0; i < records; ++i) {
        int p = -1;
        if (chain && i > 0) {
            // At level 200 the chain ends and a new one starts at the top: 450 records give chains
            // of 200, 200 and 50.
            p = depth[std::size_t(i - 1)] < maxDepth ? i - 1 : -1;
        } else if (i > 0 && texts.Below(8) != 0) {
            // Choosing among earlier records rules out cycles. A choice already at the deepest
            // level is replaced by its own parent, which lies one level higher and may take a
            // child.
            p = texts.Below(i);
            while (p >= 0 && depth[std::size_t(p)] >= maxDepth) {
                p = parent[std::size_t(p)];
            }
        }
        parent[std::size_t(i)] = p;
        depth[std::size_t(i)] = p < 0 ? 1 : depth[std::size_t(p)] + 1;
        children[std::size_t(p + 1)].push_back(i);
    }
    // A std::function, because the lambda calls itself by name. The array gets its final size
    // before references into it are used, and any default items that survive the resize have their
    // fields overwritten.
    std::function<void(CMenuItemArray&, int)> build = [&](CMenuItemArray& items, int node) {
        const std::vector<int>& kids = children[std::size_t(node + 1)];
        items.resize(qsizetype(kids.size()));
        for (std::size_t k = 0; k < kids.size(); ++k) {
            CMenuItem& item = items[qsizetype(k)];
            item.m_strText = texts.Text();
            item.m_strURL = texts.Text();
            item.m_strTarget = texts.Text();
            item.m_strIcon = texts.Text();
            item.m_bActive = int32();
            build(item.m_aItems, kids[k]);
        }
    };
    build(object.m_aButtons, -1);
    object.MenuChanged();

    const int entries = texts.Below(20);
    for (int i = 0; i < entries; ++i) {
        // Half of the keys are numbers in decimal, the rest free text, which may be empty.
        const QString key = texts.Below(2) ? QString::number(int32()) : texts.Text();
        object.m_mapBreakpointData.insert(key, texts.Text());
    }
    // An entry above hits "-1" about once in 320 tries, so half of the objects get that key on
    // purpose.
    if (texts.Below(2)) {
        object.m_mapBreakpointData.insert(QStringLiteral("-1"), texts.Text());
    }
}
