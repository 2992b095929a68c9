/*
 * Compares the icon table with two outside sources, the Font Awesome stylesheet and a list of rows
 * in a data file, and then pins single rows, their order and the lookups. The stylesheet is parsed
 * into a map from name to code point, which shows that the glyphs are right, while the data file
 * also fixes the order of the rows. Glyphs come from the table as strings and are reduced to one
 * code unit before they are compared.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include "core/IconTable.h"

namespace {

// Every ".fa-NAME:before" selector of the stylesheet with its code point.
QHash<QString, char16_t> StylesheetCodePoints() {
    QFile file(QStringLiteral(ARBELON_NODE_MODULES "/font-awesome/css/font-awesome.css"));
    if (!file.open(QIODevice::ReadOnly)) {
        // An unreadable file gives an empty map, which the caller's size check turns into a
        // failure.
        return {};
    }
    const QString css = QString::fromUtf8(file.readAll());
    QHash<QString, char16_t> codePoints;
    // Group 1 takes the whole run of selectors that share one rule, group 2 the four hex digits of
    // its content.
    static const QRegularExpression rule(QStringLiteral(
        R"re(((?:\.fa-[a-z0-9-]+:before,?\s*)+)\{\s*content:\s*"\\([0-9a-f]{4})";)re"));
    // A repeated group keeps only its last match, so the names in a run have to be picked out in a
    // second pass.
    static const QRegularExpression selector(QStringLiteral(R"(\.fa-([a-z0-9-]+):before)"));
    for (const auto& match : rule.globalMatch(css)) {
        const auto codePoint = char16_t(match.captured(2).toUInt(nullptr, 16));
        for (const auto& name : selector.globalMatch(match.captured(1))) {
            codePoints.insert(name.captured(1), codePoint);
        }
    }
    return codePoints;
}

// Text that is not exactly one code unit gives 0, which no expected code point equals.
char16_t Glyph(const QString& text) {
    return text.size() == 1 ? text.at(0).unicode() : 0;
}

TEST(IconTable, EveryRowHasTheStylesheetCodePoint) {
    const auto codePoints = StylesheetCodePoints();
    ASSERT_GT(codePoints.size(), 600) << "font-awesome.css not found or not parsed";
    ASSERT_EQ(GetIconCount(), 636);
    QSet<QString> names;
    for (int i = 0; i < GetIconCount(); ++i) {
        const QString name = GetIconName(i);
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(codePoints.contains(name));
        names.insert(name);
        const char16_t glyph = Glyph(GetIconGlyphAt(i));
        EXPECT_GE(glyph, 0xF000);
        EXPECT_LE(glyph, 0xF2B4);
        // "genderless" keeps the glyph of "circle-thin" rather than its own.
        if (name == u"genderless") {
            // Also proves that the exception is still needed: if the stylesheet gave both icons
            // the same code point, this line would fail.
            EXPECT_NE(codePoints.value(name), 0xF1DB);
            EXPECT_EQ(glyph, 0xF1DB);
        } else {
            EXPECT_EQ(glyph, codePoints.value(name));
        }
        // The lookup by name must agree with the lookup by row, also for names that share a glyph.
        EXPECT_EQ(GetIconGlyph(name), GetIconGlyphAt(i));
    }
    // Fewer names than rows would mean that a name occurs twice.
    EXPECT_EQ(names.size(), 636);
}

// The documented rows in picker order, one "name<TAB>U+XXXX" line each.
TEST(IconTable, RowsMatchTheDocumentedListInOrder) {
    QFile file(QStringLiteral(ARBELON_TEST_DATA "/icon-table.tsv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    // Skipping empty parts keeps the newline at the end of the file from counting as a 637th row.
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 636);
    ASSERT_EQ(GetIconCount(), 636);
    for (int row = 0; row < 636; ++row) {
        const QStringList fields = lines[row].split(u'\t');
        // Must stop the test here, because the second field is read next.
        ASSERT_EQ(fields.size(), 2) << lines[row].toStdString();
        ASSERT_TRUE(fields[1].startsWith(u"U+")) << lines[row].toStdString();
        bool ok = false;
        const auto codePoint = char16_t(fields[1].mid(2).toUInt(&ok, 16));
        ASSERT_TRUE(ok) << lines[row].toStdString();
        EXPECT_EQ(GetIconName(row), fields[0]) << "row " << row;
        EXPECT_EQ(Glyph(GetIconGlyphAt(row)), codePoint)
            << "row " << row << " " << fields[0].toStdString();
    }
}

// Covers the first and last rows, the lowest and highest code points (F000 and F2B4), and names
// that share a glyph, whether in neighbouring rows such as 207 and 208 or far apart such as 316
// and 459.
TEST(IconTable, TellingRows) {
    const struct {
        int row;
        const char16_t* name;
        char16_t codePoint;
    } rows[] = {
        {0, u"500px", 0xF26E},
        {1, u"adjust", 0xF042},
        {136, u"circle-thin", 0xF1DB},
        {207, u"facebook", 0xF09A},
        {208, u"facebook-f", 0xF09A},
        {247, u"font-awesome", 0xF2B4},
        {258, u"genderless", 0xF1DB},
        {269, u"glass", 0xF000},
        {316, u"inr", 0xF156},
        {459, u"rupee", 0xF156},
        {635, u"youtube-square", 0xF166},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.row);
        EXPECT_EQ(GetIconName(row.row), QString::fromUtf16(row.name));
        EXPECT_EQ(Glyph(GetIconGlyphAt(row.row)), row.codePoint);
    }
}

TEST(IconTable, OrderIsThePickersNotAlphabetical) {
    auto rowOf = [](const char16_t* name) {
        for (int i = 0; i < GetIconCount(); ++i) {
            if (GetIconName(i) == QString::fromUtf16(name)) {
                return i;
            }
        }
        return -1;
    };
    // By the alphabet "commenting" would come before "comments-o", so sorting the table breaks
    // this. The next two pairs work the same way.
    EXPECT_EQ(rowOf(u"comments-o") + 1, rowOf(u"commenting"));
    EXPECT_EQ(rowOf(u"edit") + 1, rowOf(u"edge"));
    EXPECT_EQ(rowOf(u"forumbee") + 1, rowOf(u"font-awesome"));
}

TEST(IconTable, LookupByName) {
    EXPECT_EQ(GetIconGlyph(QStringLiteral("glass")), QString(QChar(0xF000)));
    EXPECT_EQ(GetIconGlyph(QStringLiteral("font-awesome")), QString(QChar(0xF2B4)));
    const char16_t* pairs[][2] = {
        {u"facebook", u"facebook-f"}, {u"inr", u"rupee"}, {u"circle-thin", u"genderless"}};
    for (const auto& pair : pairs) {
        const QString first = GetIconGlyph(QString::fromUtf16(pair[0]));
        // Without this, two failed lookups would pass as equal, both being empty.
        EXPECT_EQ(first.size(), 1);
        EXPECT_EQ(first, GetIconGlyph(QString::fromUtf16(pair[1])));
    }
    // Exact, case-sensitive names only.
    for (const char* miss : {"Glass", "GLASS", "glass ", "fa-glass", "", "no-such-icon"}) {
        EXPECT_TRUE(GetIconGlyph(QString::fromLatin1(miss)).isEmpty()) << miss;
    }
}

TEST(IconTable, RowsOutsideTheTableAreEmpty) {
    // 636 is the first index past the end.
    for (int index : {-1, 636, 100000}) {
        EXPECT_TRUE(GetIconName(index).isEmpty());
        EXPECT_TRUE(GetIconGlyphAt(index).isEmpty());
    }
}

}  // namespace
