// The archive's byte forms of strings and counts, and how its reader copes
// with data that ends early or claims more than it holds.

#include <gtest/gtest.h>

#include "core/MenuItem.h"
#include "tests/core/ArchiveTestUtil.h"

namespace {

// Unit i is 0x20 + (i * 7919) % 0xD000, so the values run from 0x20 to at most 0xD01F and stay
// below the surrogates at 0xD800. Unit 0 is 0x20 and unit 1 is 0x1F0F.
QString MakeText(qsizetype length) {
    // Non-ASCII units on purpose, so byte order and width show.
    QString text(length, Qt::Uninitialized);
    for (qsizetype i = 0; i < length; ++i) {
        text[i] = QChar(char16_t(0x20 + (i * 7919) % 0xD000));
    }
    return text;
}

struct LengthForm {
    // Counted in UTF-16 code units, not bytes.
    qsizetype length;
    const char* header;
};

class StringLengthForm : public testing::TestWithParam<LengthForm> {};

// The length takes one byte up to 254, FF and two bytes up to 0xFFFD, and FF FF FF and four bytes
// from 0xFFFE on. The word 0xFFFE is not free for a length because it already follows the first FF
// in the marker.
TEST_P(StringLengthForm, WrittenInTheShortestFormAndReadBack) {
    const LengthForm form = GetParam();
    const QString text = MakeText(form.length);
    QByteArray bytes;
    CArchive out(&bytes, CArchive::store);
    out.WriteString(text);

    const QByteArray header = Hex(form.header);
    // Each unit takes two bytes: 254 units give 4 + 508 = 512 bytes. This has to hold before the
    // bytes after the header are indexed below. The writer is still alive here, so the test relies
    // on each write reaching the array at once.
    ASSERT_EQ(bytes.size(), header.size() + 2 * form.length);
    EXPECT_EQ(bytes.left(header.size()).toHex(' '), header.toHex(' '));
    if (form.length > 0) {
        // Code units little-endian.
        EXPECT_EQ(std::uint8_t(bytes[header.size()]), text[0].unicode() & 0xFF);
        EXPECT_EQ(std::uint8_t(bytes[header.size() + 1]), text[0].unicode() >> 8);
    }

    CArchive in(&bytes, CArchive::load);
    EXPECT_EQ(in.ReadString(), text);
    EXPECT_EQ(in.Position(), bytes.size());
}

INSTANTIATE_TEST_SUITE_P(Boundaries, StringLengthForm,
                         testing::Values(LengthForm{0, "FF FE FF 00"}, LengthForm{1, "FF FE FF 01"},
                                         LengthForm{254, "FF FE FF FE"},
                                         LengthForm{255, "FF FE FF FF FF 00"},
                                         LengthForm{0xFFFD, "FF FE FF FF FD FF"},
                                         LengthForm{0xFFFE, "FF FE FF FF FF FF FE FF 00 00"},
                                         LengthForm{0xFFFF, "FF FE FF FF FF FF FF FF 00 00"},
                                         LengthForm{0x10000, "FF FE FF FF FF FF 00 00 01 00"}));

struct ReadCase {
    const char* name;
    QByteArray bytes;
    QString expected;
};

TEST(ArchiveReadString, EightBitAndNonShortestForms) {
    // These are forms that the writer test above does not expect from WriteString but that the
    // reader must accept. FF 2C 01 is the little-endian length 0x012C = 300, and the byte 81,
    // which Windows-1252 leaves undefined, comes back as U+0081.
    const ReadCase cases[] = {
        {"empty 8-bit", Hex("00"), QString()},
        {"short 8-bit", Hex("05 48 65 6C 6C 6F"), QStringLiteral("Hello")},
        // Windows-1252 differs from Latin-1 exactly here.
        {"cp1252 high", Hex("05 80 85 9F E9 81"),
         QString::fromUtf16(u"\u20AC\u2026\u0178\u00E9\u0081")},
        {"8-bit 2-byte length", Hex("FF 2C 01") + QByteArray(300, 'a'), QString(300, u'a')},
        {"8-bit 4-byte length", Hex("FF FF FF 04 00 00 00 61 62 63 64"), QStringLiteral("abcd")},
        {"wide 4-byte length", Hex("FF FE FF FF FF FF 02 00 00 00 41 00 AC 20"),
         QString::fromUtf16(u"A\u20AC")},
    };
    for (const ReadCase& c : cases) {
        // The archive takes a pointer to a non-const array, so the const case is copied first.
        QByteArray bytes = c.bytes;
        CArchive in(&bytes, CArchive::load);
        EXPECT_EQ(in.ReadString(), c.expected) << c.name;
        EXPECT_EQ(in.Position(), bytes.size()) << c.name;
    }
}

struct CountForm {
    std::uint32_t count;
    const char* bytes;
};

// The word 0xFFFF is the escape, so the count 0xFFFF itself needs the long form: FF FF, then FF FF
// 00 00. Unlike a string length, 0xFFFE still fits in two bytes.
TEST(ArchiveCount, TwoBytesBelowFFFFElseEscapeAndFourBytes) {
    const CountForm forms[] = {{0, "00 00"},
                               {0xFFFE, "FE FF"},
                               {0xFFFF, "FF FF FF FF 00 00"},
                               {65536, "FF FF 00 00 01 00"},
                               {0xFFFFFFFF, "FF FF FF FF FF FF"}};
    for (const CountForm& form : forms) {
        QByteArray bytes;
        CArchive out(&bytes, CArchive::store);
        out.WriteCount(form.count);
        EXPECT_EQ(bytes.toHex(' '), Hex(form.bytes).toHex(' ')) << form.count;
        CArchive in(&bytes, CArchive::load);
        EXPECT_EQ(in.ReadCount(), form.count);
        EXPECT_EQ(in.Position(), bytes.size());
    }
}

TEST(ArchiveCount, MenuLevelsAtTheCountBoundaries) {
    const CountForm forms[] = {
        {0xFFFE, "FE FF"}, {0xFFFF, "FF FF FF FF 00 00"}, {65536, "FF FF 00 00 01 00"}};
    for (const CountForm& form : forms) {
        CMenuItemArray items(form.count);
        // Marking both ends makes a lost or shifted record show up in the comparison, since the
        // items between them are all alike.
        items.first().m_strText = QStringLiteral("first");
        items.last().m_strText = QStringLiteral("last");
        QByteArray bytes;
        CArchive out(&bytes, CArchive::store);
        WriteMenuItems(out, items);
        const QByteArray prefix = Hex(form.bytes);
        EXPECT_EQ(bytes.left(prefix.size()).toHex(' '), prefix.toHex(' '));

        CMenuItemArray read;
        CArchive in(&bytes, CArchive::load);
        ReadMenuItems(in, read);
        EXPECT_EQ(in.Position(), bytes.size());
        ASSERT_EQ(read.size(), qsizetype(form.count));
        EXPECT_TRUE(read == items);
    }
}

struct HostileCase {
    const char* name;
    QByteArray bytes;
    qsizetype offset;  // where the reader must stop
};

// Lengths that claim more than is there fail before anything is allocated,
// at the first byte of the missing text.
TEST(ArchiveReadString, ClaimsBeyondTheDataFailAtOnce) {
    // Each offset is the sum of the parts that could be read. For the first case that is 3 marker
    // bytes, 1 byte FF, 2 bytes FF FF and 4 length bytes, so 10. "Inside the length" stops at 4,
    // where the two-byte length starts, although one of its bytes is there.
    const HostileCase cases[] = {
        {"wide 0xFFFF", Hex("FF FE FF FF FF FF FF FF 00 00 41 00"), 10},
        {"wide 0xFFFFFFFF", Hex("FF FE FF FF FF FF FF FF FF FF 41 00"), 10},
        {"8-bit 0xFFFFFFFF", Hex("FF FF FF FF FF FF FF 41"), 7},
        {"marker without length", Hex("FF FE FF"), 3},
        {"wide, one unit short", Hex("FF FE FF 03 41 00 42 00"), 4},
        {"wide, odd byte", Hex("FF FE FF 01 41"), 4},
        {"inside the length", Hex("FF FE FF FF FF"), 4},
    };
    for (const HostileCase& c : cases) {
        QByteArray bytes = c.bytes;
        CArchive in(&bytes, CArchive::load);
        try {
            in.ReadString();
            ADD_FAILURE() << c.name << ": no exception";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.Offset(), c.offset) << c.name;
        }
    }
}

// The first read takes bytes 0 to 3 and leaves three, too few for the second. The offset must be
// 4, the start of the incomplete value, and not 7, the end of the data.
TEST(ArchiveReadInt, EndOfDataReportsWhereTheValueBegan) {
    QByteArray bytes = Hex("01 02 03 04 05 06 07");
    CArchive in(&bytes, CArchive::load);
    EXPECT_EQ(in.ReadInt32(), 0x04030201);
    try {
        in.ReadUInt32();
        FAIL() << "no exception";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.Offset(), 4);
    }
}

// Nothing has been read yet, so all 100 bytes remain: ten items of 10 bytes fit exactly, while
// eleven would need 110. The largest 32-bit count must be refused as well.
TEST(ArchiveRequireItems, RefusesCountsTheDataCannotHold) {
    QByteArray bytes(100, '\0');
    CArchive in(&bytes, CArchive::load);
    EXPECT_NO_THROW(in.RequireItems(10, 10));
    EXPECT_THROW(in.RequireItems(11, 10), CArchiveException);
    EXPECT_THROW(in.RequireItems(0xFFFFFFFF, kMinMenuRecordBytes), CArchiveException);
}

}  // namespace
