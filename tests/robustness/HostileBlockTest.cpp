// Damaged and hostile object blocks against the object's own Serialize:
// every one is refused with the archive's error and leaves the object as it
// was; every valid variant loads to exactly what it describes.

#include <gtest/gtest.h>

#include <set>

#include "core/PagewrightExtension.h"
#include "fuzz/BlockBuilder.h"
#include "platform/Archive.h"
#include "tests/core/ArchiveTestUtil.h"

namespace {

struct LoadResult {
    bool refused = false;
    qsizetype offset = -1;  // of the error, or the bytes consumed
    std::string message;
};

LoadResult Load(CPagewrightExtension& object, QByteArray bytes) {
    CArchive ar(&bytes, CArchive::load);
    try {
        object.Serialize(ar);
    } catch (const CArchiveException& e) {
        return {true, e.Offset(), e.what()};
    }
    return {false, ar.Position(), {}};
}

// A loaded object unlike a fresh one, so that a partial load would show.
void MakeNonFresh(CPagewrightExtension& object) {
    static const QByteArray custom = ValidVariants().front().bytes;
    ASSERT_FALSE(Load(object, custom).refused);
}

std::string CaseName(const std::string& name) {
    std::string out;
    for (char c : name) {
        out += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    return out;
}

class HostileBlock : public testing::TestWithParam<CNamedBlock> {};

TEST_P(HostileBlock, IsRefusedAndChangesNothing) {
    const CNamedBlock& block = GetParam();
    for (const bool fresh : {true, false}) {
        CPagewrightExtension object;
        if (!fresh) {
            MakeNonFresh(object);
        }
        const QByteArray before = StoreBlock(object);
        const int linksBefore = object.GetURLCount();
        const LoadResult result = Load(object, block.bytes);
        ASSERT_TRUE(result.refused) << (fresh ? "fresh" : "loaded") << " object";
        EXPECT_EQ(result.offset, block.offset);
        EXPECT_EQ(result.message, block.message);
        EXPECT_EQ(StoreBlock(object), before) << "a refused block changed the object";
        // The link index is not left pointing into a menu that was replaced.
        EXPECT_EQ(object.GetURLCount(), linksBefore);
        EXPECT_EQ(object.GetURL(linksBefore - 1),
                  object.m_aButtons.back().m_aItems.back().m_aItems.back().m_strURL);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, HostileBlock, testing::ValuesIn(HostileBlocks()),
                         [](const testing::TestParamInfo<CNamedBlock>& info) {
                             return CaseName(info.param.name);
                         });

class ValidVariant : public testing::TestWithParam<CValidVariant> {};

TEST_P(ValidVariant, LoadsToWhatItDescribes) {
    const CValidVariant& variant = GetParam();
    CPagewrightExtension object;
    const LoadResult result = Load(object, variant.bytes);
    ASSERT_FALSE(result.refused) << "refused at byte offset " << result.offset;
    EXPECT_EQ(result.offset, variant.bytes.size()) << "the block was not read to its end";
    const QByteArray stored = StoreBlock(object);
    ASSERT_EQ(stored.size(), variant.expectedStore.size());
    EXPECT_TRUE(stored == variant.expectedStore);
}

INSTANTIATE_TEST_SUITE_P(Table, ValidVariant, testing::ValuesIn(ValidVariants()),
                         [](const testing::TestParamInfo<CValidVariant>& info) {
                             return CaseName(info.param.name);
                         });

// The writer the tables are made with writes what the object writes.
TEST(BlockWriter, AgreesWithTheObject) {
    CPagewrightExtension fresh;
    EXPECT_EQ(WriteObjectBlock(fresh, kArchiveVersion), StoreBlock(fresh));
    CPagewrightExtension boundary;
    AddBoundaryStrings(boundary);
    EXPECT_TRUE(WriteObjectBlock(boundary, kArchiveVersion) == StoreBlock(boundary));
}

// Cuts a valid block at `cut` and checks the refusal, by a fresh object and
// by one that loaded another block before (whose settings a load that reset
// the object first would lose).
void ExpectTruncationRefused(const QByteArray& block, qsizetype cut, const QByteArray& freshBlock,
                             const QByteArray& loadedBlock) {
    for (const bool fresh : {true, false}) {
        CPagewrightExtension object;
        if (!fresh) {
            MakeNonFresh(object);
        }
        const LoadResult result = Load(object, block.left(cut));
        ASSERT_TRUE(result.refused)
            << "a block cut at " << cut << " of " << block.size() << " loaded";
        // The error points at the value that could not be completed.
        ASSERT_LE(result.offset, cut) << "cut at " << cut;
        ASSERT_EQ(result.message, kEndOfData) << "cut at " << cut;
        ASSERT_TRUE(StoreBlock(object) == (fresh ? freshBlock : loadedBlock))
            << "cut at " << cut << " changed the " << (fresh ? "fresh" : "loaded") << " object";
    }
}

TEST(TruncatedBlock, EveryCutOfSmallBlocksIsRefused) {
    CPagewrightExtension fresh;
    const QByteArray freshBlock = StoreBlock(fresh);
    CPagewrightExtension custom;
    MakeNonFresh(custom);
    const QByteArray loadedBlock = StoreBlock(custom);
    const QByteArray blocks[] = {
        freshBlock,
        WriteObjectBlock(fresh, kArchiveVersion, EStringForm::Narrow),
        WriteObjectBlock(fresh, 100),
        StoreBlock(custom),
        WriteObjectBlock(custom, 0, EStringForm::Narrow),
        DeepMenuBlock(kMaxMenuDepth),
    };
    for (const QByteArray& block : blocks) {
        for (qsizetype cut = 0; cut < block.size(); ++cut) {
            ExpectTruncationRefused(block, cut, freshBlock, loadedBlock);
        }
    }
}

TEST(TruncatedBlock, CutsAroundEveryLengthOfLongStringsAreRefused) {
    CPagewrightExtension fresh;
    const QByteArray freshBlock = StoreBlock(fresh);
    CPagewrightExtension custom;
    MakeNonFresh(custom);
    const QByteArray loadedBlock = StoreBlock(custom);
    CPagewrightExtension boundary;
    AddBoundaryStrings(boundary);
    for (const EStringForm form : {EStringForm::Wide, EStringForm::Narrow}) {
        const QByteArray block = WriteObjectBlock(boundary, kArchiveVersion, form);
        // Every cut near a length field or the end of a text, sparsely elsewhere.
        std::set<qsizetype> cuts;
        for (qsizetype at = 0; at < block.size(); ++at) {
            if (std::uint8_t(block[at]) == 0xFF) {
                for (qsizetype d = 0; d < 11 && at + d < block.size(); ++d) {
                    cuts.insert(at + d);
                }
            }
        }
        for (qsizetype cut = 0; cut < block.size(); cut += 16381) {
            cuts.insert(cut);
        }
        cuts.insert(block.size() - 1);
        for (const qsizetype cut : cuts) {
            ExpectTruncationRefused(block, cut, freshBlock, loadedBlock);
        }
    }
}

}  // namespace
