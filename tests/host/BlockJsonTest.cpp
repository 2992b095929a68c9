/*
 * Checks that a stored menu block and its JSON form convert into each other without loss, and that
 * broken input on either side is refused with a useful message. BlockBuilder writes sample blocks
 * by expanding ARBELON_PERSISTED_FIELDS, and the tests expand the same list to work out what each
 * key should hold, so the value tables and the order of fields are shared state between them. One
 * test uses a field list typed out by hand instead, so a mistake in the macro list cannot hide
 * itself. JSON faults surface as CHostError, damaged blocks as CArchiveException.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <climits>
#include <functional>

#include "core/PersistedFields.h"
#include "host/BlockJson.h"
#include "host/HostError.h"
#include "host/StoredBlock.h"
#include "platform/Archive.h"
#include "platform/WinTypes.h"

namespace {

// Field names in archive order, "version" first and the map last.
QStringList FieldNames() {
    QStringList names{"version"};
// Turns each field of the list into its quoted name, so the result follows the list when fields
// are added or moved. The version and the map are outside that list and are added by hand.
#define ARBELON_NAME(kind, field) names.append(QStringLiteral(#field));
    ARBELON_PERSISTED_FIELDS(ARBELON_NAME)
#undef ARBELON_NAME
    names.append("m_mapBreakpointData");
    return names;
}

// The n-th Int32 field gets entry n % 5, a rule that the StoredBlock test recomputes. Changing the
// order or the number of entries changes the expected values there.
const std::int32_t kInts[] = {7, -1001, INT_MIN, INT_MAX, 0};
// COLORREF keeps red in the low byte: 0x00BDDE3E has red 3E, green DE and blue BD, hence
// "#3EDEBD". Values with a nonzero top byte, apart from the transparent one, have no such form and
// are dumped as plain numbers, as 0x01000000 becomes 16777216. Keep this table and kColorJson the
// same length and in step.
const COLORREF kColors[] = {0x00BDDE3Eu, COLOR_TRANSPARENT, 0x12345678u, 0x01000000u,
                            0xFFFFFFFFu, 0xFF000001u,       0u};
// What dump makes of kColors, in order.
const QJsonValue kColorJson[] = {"#3EDEBD",    "transparent", 305419896.0, 16777216.0,
                                 4294967295.0, 4278190081.0,  "#000000"};

// Texts that strain the escaping and the length prefix. The position of an entry matters: the key
// order test looks up the surrogate pair text at index 5, so new entries belong after it. The NUL
// is added through QChar because a plain C string would end there.
QStringList TrickyStrings(bool longStrings) {
    QStringList strings{
        "",
        "Arial",
        QStringLiteral("quote\" back\\ slash / \n\r\t\b\f\x01\x1f end"),
        QString(QChar(0)) + "nul",
        QString::fromUtf16(u"\xD800"
                           "lone high, lone low \xDC00"),
        QString::fromUtf16(u"pair \xD83D\xDE00 and \x00E9\x20AC\x4E2D"),
        QString(254, u'a'),
        QString(255, u'b'),
    };
    if (longStrings) {
        // Lengths on both sides of 0xFFFE and one beyond 16 bits, as 254 and 255 above lie on both
        // sides of the one-byte limit.
        strings << QString(0xFFFD, u'c') << QString(0xFFFE, u'd') << QString(70000, u'e');
    }
    return strings;
}

// Writes one block, field by field, into data. The methods Int32, Color, String and Menu bear the
// names of the kinds in the field list, because Build calls them through the macro. Use a builder
// for one block: neither data nor the counters are reset.
struct BlockBuilder {
    bool longStrings = false;
    bool eightBitStrings = false;
    int menuDepth = 4;  // levels of the deep chain under the last button
    QByteArray data;
    // Holds a pointer to data, so the two must stay together. Build returns data without closing
    // the archive, which relies on each write reaching the array at once.
    CArchive ar{&data, CArchive::store};
    // Each kind counts on its own, so a field's value depends on its place among fields of the
    // same kind, not on its place in the block. The menu's own numbers do not advance this
    // counter.
    int ints = 0;
    int colors = 0;
    int strings = 0;

    void Int32() { ar.WriteInt32(kInts[ints++ % std::size(kInts)]); }
    void Color() { ar.WriteUInt32(kColors[colors++ % std::size(kColors)]); }
    void String() {
        const QStringList all = TrickyStrings(longStrings);
        // Affects the String fields alone; the texts in the menu and the map still go through
        // WriteString.
        if (eightBitStrings) {
            // The 8-bit form: a length, then Windows-1252 bytes.
            const QByteArray text("caf\xE9 \x80");
            // Goes around the archive straight into the array, so it has to land right after what
            // ar wrote last. The length is a single byte, here 6, which suits short texts like
            // this one.
            data.append(char(text.size())).append(text);
            return;
        }
        // The documented list has two String fields, so they receive "" and "Arial". The harder
        // texts reach the block through Menu, which writes them all.
        ar.WriteString(all[strings++ % all.size()]);
    }
    // Writes one menu entry up to and including its child count. The children follow directly, so
    // the caller must write exactly that many records next, each with its own descendants, or the
    // rest of the block is read out of step.
    void Record(const QString& text, int active, int children, int depth) {
        ar.WriteString(text);
        ar.WriteString(QStringLiteral("https://example.test/%1").arg(depth));
        ar.WriteString(depth % 2 ? "_blank" : "");
        ar.WriteString(depth == 1 ? "home" : "");
        ar.WriteInt32(active);
        ar.WriteCount(std::uint32_t(children));
    }
    // Writes three top-level buttons in depth-first order. Their counts must match the Record
    // calls that follow.
    void Menu() {
        ar.WriteCount(3);
        const QStringList texts = TrickyStrings(longStrings);
        Record("ABOUT", 1, 2, 1);  // two groups of links with every tricky text
        for (int g = 0; g < 2; ++g) {
            // The active value -5 shows that the number is kept as it is and not reduced to 0 or
            // 1.
            Record("Group", -5, int(texts.size()), 2);
            for (const QString& text : texts) {
                Record(text, 0, 0, 3);
            }
        }
        Record("EMPTY", 0, 0, 1);
        // A chain with one child per level and none on the last. With menuDepth 4, DEEP is level 1
        // and the loop adds levels 2, 3 and 4. ABOUT is three levels deep regardless, so a smaller
        // menuDepth does not make the whole menu shallower.
        Record("DEEP", 0, menuDepth > 1 ? 1 : 0, 1);
        for (int level = 2; level <= menuDepth; ++level) {
            Record("level", level, level < menuDepth ? 1 : 0, level);
        }
    }
    void Map(std::int32_t version) {
        // Blocks below kArchiveVersion end after the last field, without even a zero count.
        // Versions 100, 0 and -7 take this path, while INT_MAX writes the map.
        if (version < kArchiveVersion) {
            return;
        }
        // Stored order and repeated keys are kept as they are.
        const char* entries[][2] = {{"768", "14|12"}, {"-1", "10|12"}, {"768", "x"}, {"", ""}};
        ar.WriteCount(std::size(entries));
        for (const auto& [key, value] : entries) {
            ar.WriteString(key);
            ar.WriteString(value);
        }
    }
    QByteArray Build(std::int32_t version) {
        ar.WriteInt32(version);
// The kind becomes a method call and the field name is dropped, so Int32 in the list runs Int32().
// A new kind in the list needs a method of that name here.
#define ARBELON_BUILD(kind, field) kind();
        ARBELON_PERSISTED_FIELDS(ARBELON_BUILD)
#undef ARBELON_BUILD
        Map(version);
        return data;
    }
};

QByteArray SmallBlock(std::int32_t version = kArchiveVersion) {
    return BlockBuilder{}.Build(version);
}

// Comparing bytes also covers what a comparison of values could miss, such as the length form of a
// string, the order of fields and repeated map keys.
TEST(BlockJson, EveryBlockSurvivesDumpAndLoadByteForByte) {
    struct Case {
        const char* name;
        std::function<QByteArray()> make;
    };
    const Case cases[] = {
        {"version 101", [] { return SmallBlock(); }},
        {"version 100, no map", [] { return SmallBlock(100); }},
        {"version 0", [] { return SmallBlock(0); }},
        {"version 2^31-1", [] { return SmallBlock(INT_MAX); }},
        {"negative version", [] { return SmallBlock(-7); }},
        {"long strings at every length form",
         [] {
             BlockBuilder b;
             b.longStrings = true;
             return b.Build(kArchiveVersion);
         }},
        {"a menu at the depth limit",
         [] {
             BlockBuilder b;
             // The deepest menu that is accepted; the damaged block test goes one level further
             // and expects a refusal.
             b.menuDepth = kMaxJsonMenuDepth;
             return b.Build(kArchiveVersion);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray block = c.make();
        const QByteArray json = BlockToJson(block);
        EXPECT_EQ(JsonToBlock(json), block);
    }
}

TEST(BlockJson, KeysFollowTheArchiveOrderAndValuesTheirTypes) {
    const QByteArray json = BlockToJson(SmallBlock());
    qsizetype last = -1;
    for (const QString& name : FieldNames()) {
        // The order is checked in the raw text because QJsonObject sorts its keys. The line break
        // and the two spaces tie the match to a top-level key, and a missing key gives -1, which
        // fails even for the first name.
        const qsizetype at = json.indexOf("\n  \"" + name.toUtf8() + "\": ");
        ASSERT_GT(at, last) << name.toStdString();
        last = at;
    }
    const QJsonObject root = QJsonDocument::fromJson(json).object();
    // Catches extra keys, which the search by name would pass over.
    EXPECT_EQ(root.size(), FieldNames().size());
    EXPECT_EQ(root["version"], 101);
    // Steps through the colours as the builder did, one per Color field, so both sides reach the
    // same table entry. The macro picks a check by pasting the kind onto ARBELON_CHECK_.
    int color = 0;
#define ARBELON_CHECK_Color(field) \
    EXPECT_EQ(root[#field], kColorJson[color++ % std::size(kColorJson)]) << #field;
#define ARBELON_CHECK_Int32(field) EXPECT_TRUE(root[#field].isDouble()) << #field;
#define ARBELON_CHECK_String(field) EXPECT_TRUE(root[#field].isString()) << #field;
#define ARBELON_CHECK_Menu(field) EXPECT_TRUE(root[#field].isArray()) << #field;
#define ARBELON_CHECK(kind, field) ARBELON_CHECK_##kind(field)
    ARBELON_PERSISTED_FIELDS(ARBELON_CHECK)
#undef ARBELON_CHECK

    const QJsonObject about = root["m_aButtons"][0].toObject();
    EXPECT_EQ(about.keys().size(), 6);
    // The names the host's other readers and editors look the keys up by.
    for (const QLatin1StringView key : {kJsonVersion, kJsonButtons, kJsonBreakpointMap}) {
        EXPECT_TRUE(root.contains(key)) << key.data();
    }
    for (const QLatin1StringView key :
         {kJsonText, kJsonUrl, kJsonTarget, kJsonIcon, kJsonActive, kJsonItems}) {
        EXPECT_TRUE(about.contains(key)) << key.data();
    }
    EXPECT_EQ(about["m_strText"], "ABOUT");
    EXPECT_EQ(about["m_strIcon"], "home");
    EXPECT_EQ(about["m_bActive"], 1);
    EXPECT_EQ(about["m_aItems"][1]["m_bActive"], -5);
    EXPECT_EQ(about["m_aItems"][0]["m_aItems"][5]["m_strText"].toString(),
              QString::fromUtf16(u"pair \xD83D\xDE00 and \x00E9\x20AC\x4E2D"));
    // Valid pairs are plain UTF-8; lone surrogates and control characters escaped.
    EXPECT_TRUE(json.contains("\"pair \xF0\x9F\x98\x80 and \xC3\xA9\xE2\x82\xAC\xE4\xB8\xAD\""));
    EXPECT_TRUE(json.contains(R"("\ud800lone high, lone low \udc00")"));
    EXPECT_TRUE(json.contains(R"("quote\" back\\ slash / \n\r\t\u0008\u000c\u0001\u001f end")"));
    // The map is an array of pairs, since an object would merge the two "768" entries and lose
    // their order.
    EXPECT_EQ(
        root["m_mapBreakpointData"],
        QJsonDocument::fromJson(R"([["768","14|12"],["-1","10|12"],["768","x"],["",""]])").array());
}

// The block's fields after the version, in the order the project format
// lists them (places 2 to 51), typed out apart from the writer's own list.
enum class EField { Int, Color, String, Menu };
// One line of the documented layout. The kind decides how the test writes the field and what it
// expects back.
struct DocumentedField {
    const char* name;
    EField kind;
};
const DocumentedField kDocumentedFields[] = {
    {"m_nID", EField::Int},
    {"m_aButtons", EField::Menu},
    {"m_strFontName", EField::String},
    {"m_nFontSize", EField::Int},
    {"m_nMeasureFontSize", EField::Int},
    {"m_nHeaderSize", EField::Int},
    {"m_crText", EField::Color},
    {"m_crTextHover", EField::Color},
    {"m_crTextActive", EField::Color},
    {"m_crBackground", EField::Color},
    {"m_crBackgroundHover", EField::Color},
    {"m_crBackgroundActive", EField::Color},
    {"m_crBorder", EField::Color},
    {"m_crBorderHover", EField::Color},
    {"m_crBorderActive", EField::Color},
    {"m_crDropdownText", EField::Color},
    {"m_crDropdownBackground", EField::Color},
    {"m_crDropdownTextHover", EField::Color},
    {"m_crDropdownBackgroundHover", EField::Color},
    {"m_crDropdownBorder", EField::Color},
    {"m_crDropdownShadow", EField::Color},
    {"m_nFontStyle", EField::Int},
    {"m_nReserved", EField::Int},
    {"m_nBorderWidth", EField::Int},
    {"m_nDropdownPaddingLeft", EField::Int},
    {"m_nDropdownPaddingTop", EField::Int},
    {"m_nDropdownPaddingRight", EField::Int},
    {"m_nDropdownPaddingBottom", EField::Int},
    {"m_nPaddingLeft", EField::Int},
    {"m_nPaddingTop", EField::Int},
    {"m_nPaddingRight", EField::Int},
    {"m_nPaddingBottom", EField::Int},
    {"m_nBreakpoint", EField::Int},
    {"m_nMaxHeight", EField::Int},
    {"m_strMobileTitle", EField::String},
    {"m_nButtonHeight", EField::Int},
    {"m_nFullWidth", EField::Int},
    {"m_nTextAlign", EField::Int},
    {"m_nMobileIconPos", EField::Int},
    {"m_nArrowOffset", EField::Int},
    {"m_nIconOffset", EField::Int},
    {"m_nSpacing", EField::Int},
    {"m_nBorderRadius", EField::Int},
    {"m_nDropdownBorderRadius", EField::Int},
    {"m_nAppearance", EField::Int},
    {"m_bNoWrap", EField::Int},
    {"m_crHeader", EField::Color},
    {"m_nDropdownMargin", EField::Int},
    {"m_nDropdownPosition", EField::Int},
};

// Each field holds the number of its place, so a swapped pair shows both in
// the order of the keys and in their values.
TEST(BlockJson, KeysAndValuesFollowTheDocumentedFieldOrder) {
    // Guards against a line lost from the table. The 49 fields fill 50 places, 2 to 51, because
    // the menu takes two.
    ASSERT_EQ(std::size(kDocumentedFields), 49u);
    QByteArray block;
    CArchive ar(&block, CArchive::store);
    ar.WriteInt32(101);
    int place = 2;
    for (const DocumentedField& field : kDocumentedFields) {
        switch (field.kind) {
            case EField::Int:
            case EField::Color:
                // A colour is also four bytes, so WriteInt32 serves both kinds. Places stay below
                // 256 and fill the red byte alone.
                ar.WriteInt32(place);
                break;
            case EField::String:
                ar.WriteString(QStringLiteral("place %1").arg(place));
                break;
            case EField::Menu:
                ar.WriteCount(0);
                // Must match the same step in the checking loop below, or each later field is
                // compared with the wrong number. The field after the menu, m_strFontName, holds
                // "place 5".
                ++place;  // the count and the records are places 3 and 4
                break;
        }
        ++place;
    }
    // The count of an empty map, which a version 101 block must still carry.
    ar.WriteCount(0);

    const QByteArray json = BlockToJson(block);
    QStringList keys{"version"};
    for (const DocumentedField& field : kDocumentedFields) {
        keys.append(QString::fromLatin1(field.name));
    }
    keys.append("m_mapBreakpointData");
    qsizetype last = -1;
    for (const QString& key : keys) {
        const qsizetype at = json.indexOf("\n  \"" + key.toUtf8() + "\": ");
        EXPECT_GT(at, last) << key.toStdString();
        // Keeps the furthest position seen, so one missing or misplaced key does not lower the bar
        // for those after it.
        last = std::max(last, at);
    }
    const QJsonObject root = QJsonDocument::fromJson(json).object();
    EXPECT_EQ(root.size(), keys.size());
    place = 2;
    for (const DocumentedField& field : kDocumentedFields) {
        const QJsonValue value = root[QLatin1StringView(field.name)];
        switch (field.kind) {
            case EField::Int:
                EXPECT_EQ(value, place) << field.name;
                break;
            case EField::Color:
                // Red holds the place: 0x00000009 is "#090000".
                EXPECT_EQ(
                    value,
                    "#" + QStringLiteral("%1").arg(place, 2, 16, QChar(u'0')).toUpper() + "0000")
                    << field.name;
                break;
            case EField::String:
                EXPECT_EQ(value, QStringLiteral("place %1").arg(place)) << field.name;
                break;
            case EField::Menu:
                EXPECT_EQ(value, QJsonArray()) << field.name;
                ++place;
                break;
        }
        ++place;
    }
    EXPECT_EQ(JsonToBlock(json), block);
}

// Sends each form through load and dump, and expects the one spelling that dump uses. 255 is
// 0x000000FF, pure red, and 4278190080 is 0xFF000000, the number behind "transparent".
TEST(BlockJson, ColoursAreReadInEveryAcceptedForm) {
    QJsonObject root = QJsonDocument::fromJson(BlockToJson(SmallBlock())).object();
    const std::pair<QJsonValue, const char*> forms[] = {
        {"#3e7dbd", "\"#3E7DBD\""},         {255, "\"#FF0000\""},
        {"transparent", "\"transparent\""}, {4278190080.0, "\"transparent\""},
        {4294967295.0, "4294967295"},
    };
    for (const auto& [input, dumped] : forms) {
        root["m_crText"] = input;
        // QJsonDocument writes the keys sorted, so this also shows that loading does not depend on
        // their order.
        const QByteArray json = BlockToJson(JsonToBlock(QJsonDocument(root).toJson()));
        EXPECT_TRUE(json.contains(QByteArray("\"m_crText\": ") + dumped + ",\n")) << dumped;
    }
}

TEST(BlockJson, EightBitStringsComeBackAsWideStrings) {
    BlockBuilder builder;
    builder.eightBitStrings = true;
    const QByteArray narrow = builder.Build(kArchiveVersion);
    const QByteArray json = BlockToJson(narrow);
    // Windows-1252 bytes E9 and 80 are é and €, which UTF-8 writes as C3 A9 and E2 82 AC.
    EXPECT_TRUE(json.contains("\"m_strFontName\": \"caf\xC3\xA9 \xE2\x82\xAC\""));
    const QByteArray wide = JsonToBlock(json);
    // Loading writes wide strings, so the bytes differ from the narrow block. What has to stay
    // equal is the JSON of both.
    EXPECT_NE(wide, narrow);
    EXPECT_EQ(BlockToJson(wide), json);  // the same object
}

// Returns a valid object whose menu is nested depth levels deep. Each pass wraps the previous
// array in one more entry, from the inside out: depth 0 gives "[]" and depth 2 an entry within an
// entry.
QByteArray DeepJson(int depth) {
    QByteArray menu = "[]";
    for (int i = 0; i < depth; ++i) {
        menu = R"([{"m_strText":"","m_strURL":"","m_strTarget":"","m_strIcon":"","m_bActive":0,)"
               R"("m_aItems":)" +
               menu + "}]";
    }
    QJsonObject root = QJsonDocument::fromJson(BlockToJson(SmallBlock())).object();
    root.remove("m_aButtons");
    QByteArray text = QJsonDocument(root).toJson(QJsonDocument::Compact);
    // Position 1 is just behind the opening brace. The old key was removed first so that
    // m_aButtons does not occur twice.
    text.insert(1, "\"m_aButtons\":" + menu + ",");
    return text;
}

TEST(BlockJson, LoadJsonNamesTheKeyThatIsWrong) {
    const QJsonObject valid = QJsonDocument::fromJson(BlockToJson(SmallBlock())).object();
    using Edit = std::function<void(QJsonObject&)>;
    // Qt's JSON arrays and objects are values, and toArray and toObject return copies. The change
    // therefore has to be written back level by level, from the item out to the root, or it would
    // be lost.
    auto setIn = [](QJsonObject& root, int button, int item, const char* key, QJsonValue v) {
        QJsonArray buttons = root["m_aButtons"].toArray();
        QJsonObject b = buttons[button].toObject();
        QJsonArray items = b["m_aItems"].toArray();
        QJsonObject i = items[item].toObject();
        i[key] = v;
        items[item] = i;
        b["m_aItems"] = items;
        buttons[button] = b;
        root["m_aButtons"] = buttons;
    };
    // Each message starts with the path of the offending key, with indexes for nested entries.
    // Edge values include 2147483648, one above INT_MAX, a null, which counts as a wrong type and
    // not as missing, and version 100 with the map left in place.
    const std::pair<const char*, Edit> cases[] = {
        {"m_bogus: unknown key", [](QJsonObject& r) { r["m_bogus"] = 1; }},
        {"m_nFontSize: expected an integer", [](QJsonObject& r) { r["m_nFontSize"] = "10"; }},
        {"m_nFontSize: expected an integer", [](QJsonObject& r) { r["m_nFontSize"] = 1.5; }},
        {"m_nFontSize: expected an integer",
         [](QJsonObject& r) { r["m_nFontSize"] = 2147483648.0; }},
        {"m_crText: expected \"#RRGGBB\"", [](QJsonObject& r) { r["m_crText"] = "#12345"; }},
        {"m_crText: expected \"#RRGGBB\"", [](QJsonObject& r) { r["m_crText"] = "red"; }},
        {"m_crText: expected \"#RRGGBB\"", [](QJsonObject& r) { r["m_crText"] = "#GG0000"; }},
        {"m_crText: expected \"#RRGGBB\"", [](QJsonObject& r) { r["m_crText"] = -1; }},
        {"m_strFontName: expected a string", [](QJsonObject& r) { r["m_strFontName"] = 3; }},
        {"m_nID: missing", [](QJsonObject& r) { r.remove("m_nID"); }},
        {"version: missing", [](QJsonObject& r) { r.remove("version"); }},
        {"m_aButtons: expected an array", [](QJsonObject& r) { r["m_aButtons"] = QJsonObject(); }},
        {"m_aButtons[0].m_aItems[1].m_bogus: unknown key",
         [&](QJsonObject& r) { setIn(r, 0, 1, "m_bogus", 0); }},
        {"m_aButtons[0].m_aItems[1].m_bActive: expected an integer",
         [&](QJsonObject& r) { setIn(r, 0, 1, "m_bActive", true); }},
        {"m_aButtons[0].m_aItems[0].m_strURL: expected a string",
         [&](QJsonObject& r) { setIn(r, 0, 0, "m_strURL", QJsonValue()); }},
        {"m_mapBreakpointData: missing", [](QJsonObject& r) { r.remove("m_mapBreakpointData"); }},
        {"m_mapBreakpointData: blocks of a version below 101",
         [](QJsonObject& r) { r["version"] = 100; }},
        {"m_mapBreakpointData[1]: expected a [key, value] pair",
         [](QJsonObject& r) {
             QJsonArray map = r["m_mapBreakpointData"].toArray();
             map[1] = QJsonArray{"480"};
             r["m_mapBreakpointData"] = map;
         }},
    };
    for (const auto& [message, edit] : cases) {
        SCOPED_TRACE(message);
        // A fresh copy for each case, so that one edit cannot trigger the error expected of
        // another.
        QJsonObject root = valid;
        edit(root);
        try {
            JsonToBlock(QJsonDocument(root).toJson());
            ADD_FAILURE() << "accepted";
        } catch (const CHostError& e) {
            EXPECT_TRUE(e.Message().startsWith(QString::fromUtf8(message)))
                << e.Message().toStdString();
            EXPECT_EQ(e.ExitCode(), CHostError::kFailure);
        }
    }
}

TEST(BlockJson, LoadJsonRefusesTextThatIsNoObjectOrTooDeep) {
    const std::pair<QByteArray, const char*> cases[] = {
        {"{\"version\": 101,", "not valid JSON at byte offset"},
        {"[1, 2]", "expected a JSON object"},
        {DeepJson(kMaxJsonMenuDepth + 1), "menu nested deeper than"},
    };
    for (const auto& [json, message] : cases) {
        SCOPED_TRACE(message);
        try {
            JsonToBlock(json);
            ADD_FAILURE() << "accepted";
        } catch (const CHostError& e) {
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(message)))
                << e.Message().toStdString();
        }
    }
    // The limit itself is accepted, one level more is not, which fixes the boundary from both
    // sides.
    EXPECT_NO_THROW(JsonToBlock(DeepJson(kMaxJsonMenuDepth)));
}

// Every proper prefix must fail, even one that ends between two fields, because a version 101
// block is complete only after its map. The reported offset may not lie beyond the bytes that were
// given.
TEST(BlockJson, DamagedBlocksFailWithTheirOffset) {
    const QByteArray block = SmallBlock();
    for (qsizetype cut = 0; cut < block.size(); ++cut) {
        try {
            BlockToJson(block.left(cut));
            ADD_FAILURE() << "a block cut at " << cut << " was accepted";
        } catch (const CArchiveException& e) {
            EXPECT_LE(e.Offset(), cut);
        }
    }
    try {
        BlockToJson(block + "x");
        ADD_FAILURE() << "a stray byte was accepted";
    } catch (const CArchiveException& e) {
        // The offset is that of the first surplus byte, which equals the length of the valid
        // block.
        EXPECT_EQ(e.Offset(), block.size());
        EXPECT_STREQ(e.what(), "unexpected data after the end of the block");
    }
    BlockBuilder deep;
    deep.menuDepth = kMaxJsonMenuDepth + 1;
    EXPECT_THROW(BlockToJson(deep.Build(kArchiveVersion)), CArchiveException);
}

TEST(StoredBlock, ReadsIntegerFieldsInArchiveOrder) {
    // kInts cycles over the Int32 fields in archive order.
    int index = 0;
    // Stays -1 if the field is not in the list, which the assertion after the expansion reports.
    int buttonHeight = -1;
// Counts Int32 fields and notes the count at the one sought. In the documented order
// m_nButtonHeight has index 17, and 17 % 5 = 2 selects INT_MIN.
#define ARBELON_FIND_Int32(field)                         \
    if (QLatin1StringView(#field) == "m_nButtonHeight") { \
        buttonHeight = index;                             \
    }                                                     \
    ++index;
// The other kinds expand to nothing, since they do not advance the integer counter, but they need
// a definition for the list to compile.
#define ARBELON_FIND_Color(field)
#define ARBELON_FIND_String(field)
#define ARBELON_FIND_Menu(field)
#define ARBELON_FIND(kind, field) ARBELON_FIND_##kind(field)
    ARBELON_PERSISTED_FIELDS(ARBELON_FIND)
#undef ARBELON_FIND
    ASSERT_GE(buttonHeight, 0);
    const QByteArray block = SmallBlock();
    const CStoredBlock read = ReadStoredBlock(block);
    EXPECT_EQ(read.m_nButtonHeight, kInts[buttonHeight % std::size(kInts)]);
    EXPECT_EQ(read.m_nID, kInts[0]);
    // The first 40 bytes end inside the menu, so a cut block is refused rather than returned half
    // filled.
    EXPECT_THROW(ReadStoredBlock(block.left(40)), CArchiveException);
}

}  // namespace
