// Round trips as properties over random objects: whatever an object holds,
// storing it, loading the bytes into a fresh object and storing again gives
// the same bytes, and the loaded object holds the same settings and menu.

#include <gtest/gtest.h>

#include "core/PagewrightExtension.h"
#include "fuzz/BlockBuilder.h"
#include "platform/Archive.h"
#include "tests/core/ArchiveTestUtil.h"

namespace {

// Takes the bytes by value because the archive works on a non-const pointer to them, and the
// caller's array must stay fit for comparing. Nothing is caught here, so a refused block ends the
// test with an exception. The returned position lets callers check that the block was read to its
// end.
qsizetype Load(CPagewrightExtension& object, QByteArray bytes) {
    CArchive ar(&bytes, CArchive::load);
    object.Serialize(ar);
    return ar.Position();
}

// What a survey has met so far. The counters only grow and the flags only turn on, so one tally
// can run through many objects.
struct Tally {
    qsizetype records = 0;
    int maxDepth = 0;
    bool emptyText = false;
    bool longText = false;
    bool beyondBasicPlane = false;
};

// Walks the menu depth first and adds to `tally` without resetting it. The caller gives the depth
// of `items`, 1 for the buttons, and an empty array adds nothing.
void Survey(const CMenuItemArray& items, int depth, Tally& tally) {
    for (const CMenuItem& item : items) {
        ++tally.records;
        tally.maxDepth = std::max(tally.maxDepth, depth);
        for (const CString* text : {&item.m_strText, &item.m_strURL}) {
            tally.emptyText = tally.emptyText || text->isEmpty();
            tally.longText = tally.longText || text->size() >= 254;
            for (QChar c : *text) {
                // A high surrogate begins the UTF-16 pair that encodes a character above U+FFFF.
                tally.beyondBasicPlane = tally.beyondBasicPlane || c.isHighSurrogate();
            }
        }
        Survey(item.m_aItems, depth + 1, tally);
    }
}

// Seeds run from 1 to this number, so the seed in a failure's trace is enough to build the same
// object again.
constexpr std::uint32_t kCases = 300;

TEST(RoundTrip, RandomObjectsStoreLoadStoreToTheSameBytes) {
    Tally tally;
    for (std::uint32_t seed = 1; seed <= kCases; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        CPagewrightExtension object;
        MakeRandomObject(object, seed);
        Survey(object.m_aButtons, 1, tally);
        const QByteArray stored = StoreBlock(object);
        // An independent writer agrees on every byte.
        ASSERT_TRUE(WriteObjectBlock(object, kArchiveVersion) == stored);

        CPagewrightExtension loaded;
        ASSERT_EQ(Load(loaded, stored), stored.size());
        ASSERT_TRUE(loaded.m_aButtons == object.m_aButtons);
        ASSERT_EQ(loaded.m_mapBreakpointData, object.m_mapBreakpointData);
        ASSERT_EQ(loaded.m_strFontName, object.m_strFontName);
        ASSERT_EQ(loaded.m_strMobileTitle, object.m_strMobileTitle);
        ASSERT_TRUE(StoreBlock(loaded) == stored);
        // The host's link walk sees every record of the loaded menu.
        int records = 0;
        // `tally` sums over all seeds, so the count for this object alone needs a fresh one.
        Tally one;
        Survey(loaded.m_aButtons, 1, one);
        records = int(one.records);
        ASSERT_EQ(loaded.GetURLCount(), records);
    }
    // The generator reached what the property is about.
    EXPECT_GT(tally.records, 100000);
    EXPECT_GE(tally.maxDepth, 100);
    EXPECT_TRUE(tally.emptyText);
    EXPECT_TRUE(tally.longText);
    EXPECT_TRUE(tally.beyondBasicPlane);
}

TEST(RoundTrip, EightBitFormLoadsToTheSameObject) {
    for (std::uint32_t seed = 1; seed <= 50; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        CPagewrightExtension object;
        MakeRandomObject(object, seed, 500, true);
        CPagewrightExtension loaded;
        const QByteArray narrow = WriteObjectBlock(object, kArchiveVersion, EStringForm::Narrow);
        ASSERT_EQ(Load(loaded, narrow), narrow.size());
        // Both objects are stored by the same code before comparing, so the string form of the
        // input block plays no part.
        ASSERT_TRUE(StoreBlock(loaded) == StoreBlock(object));
    }
}

TEST(RoundTrip, LoadingTwiceReplacesTheMenuAndMergesTheMap) {
    CPagewrightExtension first;
    MakeRandomObject(first, 7);
    CPagewrightExtension second;
    MakeRandomObject(second, 8);
    CPagewrightExtension object;
    Load(object, StoreBlock(first));
    Load(object, StoreBlock(second));
    EXPECT_TRUE(object.m_aButtons == second.m_aButtons);
    for (auto it = first.m_mapBreakpointData.cbegin(); it != first.m_mapBreakpointData.cend();
         ++it) {
        // A key that both maps hold must end with the second value, and a key only in the first
        // must keep its own, which is the default passed here.
        const CString expected = second.m_mapBreakpointData.value(it.key(), it.value());
        EXPECT_EQ(object.m_mapBreakpointData.value(it.key()), expected);
    }
}

}  // namespace
