#pragma once
// Hand-made object blocks for the fuzz seeds, the robustness tests and the
// hostile-input benchmark. The writer is independent of the object's own
// Serialize (only the field list is shared), so it can write what the object
// never does: the 8-bit string form, old and future versions, lengths and
// counts that promise more than follows.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "core/PagewrightExtension.h"
#include "core/PersistedFields.h"

enum class EStringForm { Wide, Narrow };

class CBlockWriter {
public:
    explicit CBlockWriter(EStringForm form = EStringForm::Wide) : m_form(form) {}

    CBlockWriter& Int(std::int32_t value);
    CBlockWriter& UInt(std::uint32_t value);
    CBlockWriter& UInt16(std::uint16_t value);
    CBlockWriter& Byte(std::uint8_t value);
    CBlockWriter& Count(std::uint32_t count);
    // In the writer's form; 8-bit text must be Windows-1252 (ASCII here).
    CBlockWriter& Str(const QString& text);
    // A length field in its canonical form, without the text behind it.
    CBlockWriter& WideHeader(std::uint32_t length);
    CBlockWriter& NarrowHeader(std::uint32_t length);
    CBlockWriter& Record(const CMenuItem& item);
    CBlockWriter& Items(const CMenuItemArray& items);
    CBlockWriter& Raw(const QByteArray& bytes);

    const QByteArray& Bytes() const { return m_bytes; }

private:
    EStringForm m_form;
    QByteArray m_bytes;
};

// The object's block as a block of `version`: the breakpoint map (keys
// sorted) only from version 101 on. With the wide form and version 101 this
// is what the object stores.
QByteArray WriteObjectBlock(const CPagewrightExtension& object, std::int32_t version,
                            EStringForm form = EStringForm::Wide);

// A chain of `depth` records, each the only child of the one above, as the
// buttons of an otherwise default block. Minimal 8-bit records, so the bytes
// are all there and only the depth is wrong.
QByteArray DeepMenuBlock(int depth);

struct CNamedBlock {
    std::string name;
    QByteArray bytes;
    // For a block that must be refused: where the refusal points (the first
    // byte of the value that cannot be complete, or just after a count or
    // length that promises more than follows) and the reason given.
    qsizetype offset = -1;
    std::string message;
};

inline constexpr const char* kEndOfData = "unexpected end of data";
inline constexpr const char* kNestedTooDeeply = "menu nested too deeply";

// Test parameters print as their names, not as bytes.
inline void PrintTo(const CNamedBlock& block, std::ostream* os) {
    *os << block.name;
}

// Blocks that must be refused, with the offset and reason of the refusal:
// counts and lengths promising more than follows, at every length-form
// boundary and in both string forms, with and without data behind the claim,
// nesting beyond the limit, and nothing at all. Truncations of valid blocks
// are not listed; callers cut those themselves.
std::vector<CNamedBlock> HostileBlocks();

// Valid blocks with settings at the ends of their ranges: every integer
// 2^31 - 1, or -2^31, or 0 without a menu; every colour transparent; font
// sizes alone at the extremes. They load; what the object makes of them at
// publish and design time must not fail.
std::vector<CNamedBlock> ExtremeBlocks();

struct CValidVariant {
    std::string name;
    QByteArray bytes;
    // What a fresh object stores after loading it.
    QByteArray expectedStore;
};

inline void PrintTo(const CValidVariant& variant, std::ostream* os) {
    *os << variant.name;
}

// Blocks that must load: the 8-bit form, versions 0, 100, 101, 102 and
// 2^31 - 1, lengths in the longer forms than needed, menus at the depth limit.
std::vector<CValidVariant> ValidVariants();

// A random object: every persisted setting random, a menu of up to
// `maxRecords` records in a random shape (now and then a deep chain), texts
// empty, short, of 254 to 65536 code units, with characters outside the
// basic plane and lone surrogates (none of these when `asciiOnly`, so the
// object also has the 8-bit form), and random breakpoint entries. The same
// seed gives the same object.
void MakeRandomObject(CPagewrightExtension& object, std::uint32_t seed, int maxRecords = 3000,
                      bool asciiOnly = false);

// A default object whose menu and settings touch every string length form.
void AddBoundaryStrings(CPagewrightExtension& object);
