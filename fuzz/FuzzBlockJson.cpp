// The host program's JSON form of a block, against the object's own reader.
// An input starting with "{" is JSON for load-json; anything else is a block
// for dump. Properties: dump accepts exactly the blocks the object loads to
// their last byte; its JSON turns back into the same block up to string
// forms; and whatever load-json accepts, the object loads.

#include <cstdint>

#include "core/PagewrightExtension.h"
#include "fuzz/FuzzCheck.h"
#include "host/BlockJson.h"
#include "host/HostError.h"
#include "platform/Archive.h"
#include "tests/core/ArchiveTestUtil.h"

namespace {

// True when the object loads the whole of `block`.
bool LoadsWhole(CPagewrightExtension& object, QByteArray block) {
    CArchive ar(&block, CArchive::load);
    try {
        object.Serialize(ar);
    } catch (const CArchiveException&) {
        return false;
    }
    return ar.BytesLeft() == 0;
}

bool Dump(const QByteArray& block, QByteArray& json) {
    try {
        json = BlockToJson(block);
    } catch (const CArchiveException& e) {
        FUZZ_CHECK(e.Offset() >= 0 && e.Offset() <= block.size());
        return false;
    }
    return true;
}

void FromBlock(const QByteArray& block) {
    QByteArray json;
    const bool dumped = Dump(block, json);
    CPagewrightExtension object;
    FUZZ_CHECK(dumped == LoadsWhole(object, block));
    if (!dumped) {
        return;
    }
    // Back to a block: the object reads it to the same settings, so both
    // store the same bytes; and dumping it again gives the same JSON.
    QByteArray again;
    try {
        again = JsonToBlock(json);
    } catch (const CHostError& e) {
        std::fprintf(stderr, "load-json refused dump's output: %s\n", qPrintable(e.Message()));
        FUZZ_CHECK(false);
    }
    CPagewrightExtension reloaded;
    FUZZ_CHECK(LoadsWhole(reloaded, again));
    FUZZ_CHECK(StoreBlock(reloaded) == StoreBlock(object));
    QByteArray json2;
    FUZZ_CHECK(Dump(again, json2));
    FUZZ_CHECK(json2 == json);
}

void FromJson(const QByteArray& json) {
    QByteArray block;
    try {
        block = JsonToBlock(json);
    } catch (const CHostError& e) {
        // One line, whatever the keys and texts say.
        FUZZ_CHECK(!e.Message().isEmpty() && !e.Message().contains(u'\n') &&
                   !e.Message().contains(u'\r'));
        return;
    }
    CPagewrightExtension object;
    FUZZ_CHECK(LoadsWhole(object, block));
    QByteArray dumped;
    FUZZ_CHECK(Dump(block, dumped));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const QByteArray input = FuzzBytes(data, size);
    if (input.startsWith('{')) {
        FromJson(input);
    } else {
        FromBlock(input);
    }
    return 0;
}
