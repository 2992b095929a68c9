// The record of published files: the text it is written as, read back, and
// every damaged form refused as a whole.

#include "host/publish/PublishRecord.h"

#include <gtest/gtest.h>

namespace {

// Both constants are 64 lowercase hex digits, the form the parser takes. kHashB starts with "0"
// and would sort before kHashA, so a record sorted by hash instead of by place would fail the
// comparison of the text.
const QByteArray kHashA = QByteArray(64, 'a');
const QByteArray kHashB = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";

TEST(PublishRecord, IsWrittenAsSha256sumPrintsItSortedByPlace) {
    CPublishRecord record;
    // Set out of order on purpose: "index.html" goes in first but is expected after
    // "breads/rye.html".
    record.Set("index.html", kHashB);
    record.Set("breads/rye.html", kHashA);
    record.Set("odd\nname\\x.html", kHashA);
    // The third place holds a real line feed and a backslash. They are written as \n and \\, and a
    // backslash before the hash marks that line as escaped, so the place still takes one line.
    EXPECT_EQ(record.Text(), "# pagewright-published 1\n" + kHashA + "  breads/rye.html\n" +
                                 kHashB + "  index.html\n\\" + kHashA + "  odd\\nname\\\\x.html\n");
    QString why;
    const std::optional<CPublishRecord> back = CPublishRecord::Parse(record.Text(), why);
    ASSERT_TRUE(back) << why.toStdString();
    EXPECT_EQ(back->Places(), record.Places());
    // Looked up by the unescaped name, so this fails if Parse leaves the escapes in.
    EXPECT_EQ(back->HashOf("odd\nname\\x.html"), kHashA);
    EXPECT_EQ(back->HashOf("index.html"), kHashB);
}

TEST(PublishRecord, HashIsTheSha256OfTheBytes) {
    EXPECT_EQ(CPublishRecord::Hash("abc"),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(PublishRecord, ADamagedRecordIsRefusedWholeAndSaysWhere) {
    const QByteArray header = "# pagewright-published 1\n";
    const struct {
        QByteArray text;
        const char* why;
    } cases[] = {
        {"", "line 1: the last line is not ended"},
        {header + kHashA + "  a.html", "line 2: the last line is not ended"},
        {"# pagewright-published 2\n", "line 1: not the record's first line"},
        {"\n" + header, "line 1: not the record's first line"},
        {header + kHashA + " a.html\n", "line 2: not a hash and a place"},
        {header + kHashA.toUpper() + "  a.html\n", "line 2: not a hash and a place"},
        {header + kHashA.chopped(1) + "  a.html\n", "line 2: not a hash and a place"},
        {header + kHashA + "  \n", "line 2: not a hash and a place"},
        {header + "\n", "line 2: not a hash and a place"},
        {header + kHashA + "  ../a.html\n", "line 2: not a place in the folder"},
        {header + kHashA + "  /etc/passwd\n", "line 2: not a place in the folder"},
        {header + kHashA + "  a//b.html\n", "line 2: not a place in the folder"},
        {header + kHashA + "  ./a.html\n", "line 2: not a place in the folder"},
        {header + "\\" + kHashA + "  a\\tb.html\n", "line 2: not a place in the folder"},
        {header + kHashA + "  \xff.html\n", "line 2: not a place in the folder"},
        {header + kHashA + "  a.html\n" + kHashB + "  a.html\n", "line 3: a place named twice"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // Fresh for each case, so a reason left by an earlier one cannot satisfy the comparison.
        QString why;
        EXPECT_FALSE(CPublishRecord::Parse(c.text, why));
        EXPECT_EQ(why.toStdString(), c.why);
    }
    QString why;
    // The header alone is a whole record with no places, unlike the empty text, which is refused.
    const std::optional<CPublishRecord> empty = CPublishRecord::Parse(header, why);
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->Places().isEmpty());
}

}  // namespace
