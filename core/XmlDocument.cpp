/*
 * Turns tagged text into a tree of elements in one pass, ignoring the text between tags and
 * reporting no errors. Parse keeps its own copy of the source, clears the old tree and runs a
 * Builder, which moves m_pCurrent down when a tag opens and up when one closes. Attributes are
 * pointers into the kept source, or into data blocks when the tag text had to be rebuilt. Elements
 * and data live in two chains of blocks that Clear releases together, so element pointers last
 * only until the next Parse or Clear. GetFirstChild and GetNextChild then walk the children
 * through a cursor stored in the parent.
 */
#include "core/XmlDocument.h"

#include <QChar>
#include <algorithm>
#include <cstring>
#include <new>
#include <vector>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// Start opens an element, End closes the current one, SelfClosing does both, and Skip leaves the
// tree alone.
enum class TagClass { Skip, Start, End, SelfClosing };

// Blocks grow geometrically so that a small site costs little and a large one
// needs few allocations; the caps keep the unused tail of the last block small.
constexpr size_t kFirstElementBlock = 32;
// Element limits count elements and data limits count bytes. Each chain reaches its cap after
// eight doublings: 32 to 8192 elements, 1024 to 262144 bytes.
constexpr size_t kMaxElementBlock = 8192;
constexpr size_t kFirstDataBlock = 1024;
constexpr size_t kMaxDataBlock = 256 * 1024;
constexpr size_t kTagBufferReserve = 4096;

bool IsSpace(char16_t c) {
    return QChar::isSpace(char32_t(c));
}

// Narrows the range in place. A range of nothing but spaces ends with begin equal to end, which is
// how callers recognise an empty one.
void Trim(const char16_t*& begin, const char16_t*& end) {
    while (begin != end && IsSpace(*begin)) {
        ++begin;
    }
    while (end != begin && IsSpace(end[-1])) {
        --end;
    }
}

const char16_t* Find(const char16_t* begin, const char16_t* end, char16_t c) {
    return std::find(begin, end, c);
}

// The next "<" or ">". Almost all of the text is skipped here, so it looks at
// eight characters at a time: "<" and ">" are the only characters that equal
// ">" once bit 1 is set.
const char16_t* FindAngle(const char16_t* p, const char16_t* end) {
#ifdef __SSE2__
    const __m128i bit1 = _mm_set1_epi16(2);
    const __m128i gt = _mm_set1_epi16(u'>');
    // With fewer than eight characters left, the plain loop below takes over, so the load never
    // reads past the end.
    while (end - p >= 8) {
        const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const int mask = _mm_movemask_epi8(_mm_cmpeq_epi16(_mm_or_si128(chars, bit1), gt));
        if (mask != 0) {
            // The mask has two bits per character, so the bit position is halved. A match at index
            // 3 sets bits 6 and 7; the lowest is 6, which gives 3. The count is undefined for
            // zero, hence the test above.
            return p + __builtin_ctz(unsigned(mask)) / 2;
        }
        p += 8;
    }
#endif
    while (p != end && (*p | 2) != u'>') {
        ++p;
    }
    return p;
}

// Element names repeat endlessly ("folder", "page", "bookmark"): elements share
// one string per name instead of allocating their own.
class NameCache {
public:
    const QString& Get(const char16_t* begin, const char16_t* end) {
        const size_t length = size_t(end - begin);
        // The hash below reads the first and last characters, so an empty name has to leave here.
        if (length == 0) {
            return m_empty;
        }
        // The hash only picks a slot; the comparison of length and characters decides whether the
        // name matches. On a collision the newer name takes the slot, and elements holding the
        // older one keep their shared string.
        const size_t hash =
            (length * 0x9e37u) ^ (begin[0] * 31u) ^ (end[-1] * 7u) ^ begin[length / 2];
        QString& name = m_slots[hash % kSlots];
        if (size_t(name.size()) != length ||
            std::memcmp(name.constData(), begin, length * sizeof(char16_t)) != 0) {
            name = QString(reinterpret_cast<const QChar*>(begin), qsizetype(length));
        }
        return name;
    }

private:
    static constexpr size_t kSlots = 64;
    QString m_slots[kSlots];
    QString m_empty;
};

}  // namespace

// A header with its payload directly behind it in the same allocation. The alignment makes the
// header's size a multiple of 16, so the payload starts at a 16-byte offset. nUsed and nCapacity
// count elements in one chain and bytes in the other.
struct alignas(16) CXmlDocument::Block {
    Block* pNext;
    size_t nUsed;
    size_t nCapacity;

    unsigned char* Data() { return reinterpret_cast<unsigned char*>(this + 1); }
    CXmlElement* Elements() { return reinterpret_cast<CXmlElement*>(Data()); }

    // Takes the payload size in bytes and, separately, the capacity in the chain's own unit. No
    // element is constructed here.
    static Block* Create(size_t bytes, size_t capacity, Block* next) {
        Block* block = static_cast<Block*>(::operator new(sizeof(Block) + bytes));
        block->pNext = next;
        block->nUsed = 0;
        block->nCapacity = capacity;
        return block;
    }
};

// One pass over the text. A tag runs from its "<" to the next ">", whatever
// lies between, so it is always one stretch of the source and its text can
// stay a view into it, except when further "<" inside have to be dropped.
class CXmlDocument::Builder {
public:
    explicit Builder(CXmlDocument& document) : m_doc(document) {}

    void Run(const char16_t* p, const char16_t* const end) {
        for (;;) {
            p = FindAngle(p, end);
            if (p == end) {
                return;
            }
            if (*p == u'>') {
                // Nothing is open, so there is no tag to close.
                ++p;
                continue;
            }
            const char16_t* const open = p;
            bool nested = false;
            for (;;) {
                // The search restarts behind the "<" just found. Another "<" before the ">" does
                // not begin a new tag; it only marks this one as nested.
                p = FindAngle(p + 1, end);
                if (p == end) {
                    return;  // a tag still open at the end is ignored
                }
                if (*p == u'>') {
                    break;
                }
                nested = true;
            }
            Tag(open, p, nested);
            ++p;
        }
    }

private:
    void Tag(const char16_t* open, const char16_t* close, bool nested) {
        TagClass tagClass = TagClass::Start;
        const char16_t* begin = open + 1;
        const char16_t* end = close;
        if (nested) {
            tagClass = Classify(open, close);
            if (tagClass == TagClass::Skip) {
                return;
            }
            // This range lies in m_tag, which the next nested tag overwrites, so Open is told
            // below that the text is not stable.
            begin = m_tag.data();
            end = begin + m_tag.size();
        } else {
            if (begin != end) {
                if (*begin == u'!' || *begin == u'?') {
                    return;
                }
                if (*begin == u'/') {
                    tagClass = TagClass::End;
                    ++begin;
                }
            }
            // A closing slash overrides the End class set above. "</>" is therefore opened and
            // closed, with empty text, just as Classify would have it.
            if (close - 1 != open && close[-1] == u'/') {
                tagClass = TagClass::SelfClosing;
                // The slash of "</>" was never part of the text.
                if (close - 1 >= begin) {
                    --end;
                }
            }
        }
        // A self-closing tag passes both tests, so it is opened and then closed at once. An end
        // tag only closes the current element; its name is not compared.
        if (tagClass != TagClass::End) {
            Open(begin, end, !nested);
        }
        if (tagClass != TagClass::Start) {
            Close();
        }
    }

    // The general rule, character by character, for tags with a "<" inside;
    // leaves the tag text in m_tag.
    TagClass Classify(const char16_t* open, const char16_t* close) {
        if (m_tag.capacity() == 0) {
            m_tag.reserve(kTagBufferReserve);
        }
        m_tag.clear();
        TagClass tagClass = TagClass::Start;
        char16_t previous = 0;
        bool previousKept = false;
        for (const char16_t* p = open; p <= close; ++p) {
            const char16_t c = *p;
            bool kept = false;
            // These pairs count anywhere inside the tag, not just at its start: "<a <!b>" is
            // skipped whole, and "<a </b>" is an end tag.
            if (previous == u'<' && (c == u'!' || c == u'?')) {
                return TagClass::Skip;
            }
            if (previous == u'<' && c == u'/') {
                tagClass = TagClass::End;
            } else if (previous == u'/' && c == u'>') {
                tagClass = TagClass::SelfClosing;
                // The slash is removed only if it was stored. "<a <b/>" collects "a b/" and
                // becomes "a b", whereas the slash of "</>" was used up as the end mark.
                if (previousKept) {
                    m_tag.pop_back();
                }
            } else if (c != u'<' && c != u'>') {
                m_tag.push_back(c);
                kept = true;
            }
            previous = c;
            previousKept = kept;
        }
        return tagClass;
    }

    void Open(const char16_t* begin, const char16_t* end, bool stable) {
        const char16_t* const nameEnd = Find(begin, end, u' ');
        // Steps over the space only when there is one, so the pointer never passes the end.
        const char16_t* attributes = nameEnd == end ? end : nameEnd + 1;
        const char16_t* attributesEnd = end;
        Trim(attributes, attributesEnd);

        CXmlElement* element = &m_doc.m_root;
        // Until the root has a name, an opened tag is written into m_root itself. After that each
        // tag becomes a child of the current element, so in "<a/><b/>" the root is a and b is its
        // child.
        if (!m_doc.m_root.m_strName.isEmpty()) {
            CXmlElement* parent = m_doc.m_pCurrent;
            element = m_doc.NewElement();
            element->m_pParent = parent;
            // Linking behind the last child keeps source order without walking the siblings. In
            // "<a><b/><c/></a>", closing b makes it the last child, and c is then linked as its
            // sibling.
            if (m_pLastChild) {
                m_pLastChild->m_pNextSibling = element;
            } else {
                parent->m_pFirstChild = element;
            }
            m_doc.m_pCurrent = element;
            // The element just entered has no children yet.
            m_pLastChild = nullptr;
        }
        element->m_strName = m_names.Get(begin, nameEnd);

        // Attributes keep pointers to their text, so text held in m_tag is moved to storage that
        // lives as long as the tree. The name needs no such copy because it is a QString.
        if (!stable && attributes != attributesEnd) {
            const size_t length = size_t(attributesEnd - attributes);
            auto* copy = static_cast<char16_t*>(m_doc.AllocateData(length * sizeof(char16_t)));
            std::memcpy(copy, attributes, length * sizeof(char16_t));
            attributes = copy;
            attributesEnd = copy + length;
        }
        ParseAttributes(element, attributes, attributesEnd);
    }

    void Close() {
        CXmlElement* current = m_doc.m_pCurrent;
        // The root has no parent, so surplus end tags leave the cursor on it.
        if (current->m_pParent) {
            // The element being left is the last child its parent has so far.
            m_pLastChild = current;
            m_doc.m_pCurrent = current->m_pParent;
        }
    }

    void ParseAttributes(CXmlElement* element, const char16_t* p, const char16_t* const end) {
        element->m_pAttributes = nullptr;
        element->m_nAttributes = 0;
        if (p == end) {
            return;
        }
        // Attributes are gathered in a reused vector because their number is not known beforehand,
        // then copied to the document as one array.
        m_attributes.clear();
        for (;;) {
            const char16_t* const equals = Find(p, end, u'=');
            if (equals == end) {
                break;
            }
            const char16_t* name = p;
            const char16_t* nameEnd = equals;
            Trim(name, nameEnd);
            const char16_t* const open = Find(equals + 1, end, u'"');
            if (open == end) {
                // With no opening quote left, the attribute gets an empty value and the scan ends.
                m_attributes.push_back({name, nameEnd, end, end});
                break;
            }
            const char16_t* const close = Find(open + 1, end, u'"');
            // If the closing quote is missing, the value runs to the end of the tag text.
            m_attributes.push_back({name, nameEnd, open + 1, close});
            if (close == end) {
                break;
            }
            p = close + 1;
        }
        if (m_attributes.empty()) {
            return;
        }
        const size_t bytes = m_attributes.size() * sizeof(CXmlAttribute);
        void* storage = m_doc.AllocateData(bytes);
        // Copied as raw bytes and later freed without destructors, so CXmlAttribute has to stay
        // trivially copyable and own nothing.
        std::memcpy(storage, m_attributes.data(), bytes);
        element->m_pAttributes = static_cast<const CXmlAttribute*>(storage);
        element->m_nAttributes = qsizetype(m_attributes.size());
    }

    CXmlDocument& m_doc;
    // The cursor's last child, where the next child is linked in.
    CXmlElement* m_pLastChild = nullptr;
    NameCache m_names;
    std::vector<CXmlAttribute> m_attributes;
    std::vector<char16_t> m_tag;
};

QString CXmlElement::GetAttribute(const QString& name) const {
    const QStringView wanted(name);
    // Searches from the back, so the last of several attributes with the same name wins. Names
    // must match exactly, including case.
    for (qsizetype i = m_nAttributes; i-- > 0;) {
        const CXmlAttribute& attribute = m_pAttributes[i];
        if (QStringView(attribute.pName, attribute.pNameEnd) == wanted) {
            return QStringView(attribute.pValue, attribute.pValueEnd).toString();
        }
    }
    return QString();
}

CXmlDocument::CXmlDocument() : m_pCurrent(&m_root) {}

CXmlDocument::~CXmlDocument() {
    Clear();
}

int CXmlDocument::Parse(const QString& text) {
    // Taken first: the text may belong to the tree about to be destroyed.
    QString source = text;
    Clear();
    // Attribute pointers refer to this string's buffer, so it must not be modified while the tree
    // exists.
    m_strSource = std::move(source);
    const auto* begin = reinterpret_cast<const char16_t*>(m_strSource.constData());
    Builder(*this).Run(begin, begin + m_strSource.size());
    // The result is 1 for any text, even empty or malformed, so it says nothing about the content.
    return 1;
}

CXmlElement* CXmlDocument::GetFirstChild(CXmlElement* element) {
    if (!element) {
        return nullptr;
    }
    CXmlElement* first = element->m_pFirstChild;
    // The cursor already points at the child after the one returned. Each element has a single
    // cursor, so two walks over the same parent disturb each other, while nested walks over
    // different parents do not.
    element->m_posChild = first ? first->m_pNextSibling : nullptr;
    return first;
}

CXmlElement* CXmlDocument::GetNextChild(CXmlElement* element) {
    if (!element) {
        return nullptr;
    }
    CXmlElement* next = element->m_posChild;
    if (next) {
        element->m_posChild = next->m_pNextSibling;
    }
    return next;
}

void CXmlDocument::Clear() {
    for (Block* block = m_pElementBlocks; block;) {
        Block* next = block->pNext;
        CXmlElement* elements = block->Elements();
        // Only the first nUsed slots hold constructed elements. Their destructors must run because
        // the names are QStrings; the data blocks below hold plain data and are simply freed.
        for (size_t i = 0; i < block->nUsed; ++i) {
            elements[i].~CXmlElement();
        }
        ::operator delete(block);
        block = next;
    }
    for (Block* block = m_pDataBlocks; block;) {
        Block* next = block->pNext;
        ::operator delete(block);
        block = next;
    }
    m_pElementBlocks = nullptr;
    m_pDataBlocks = nullptr;
    // The root is a member and not in any block, so it is reset by hand. Its empty name is what
    // lets the next parse fill it again.
    m_root.m_strName.clear();
    m_root.m_pParent = nullptr;
    m_root.m_pFirstChild = nullptr;
    m_root.m_pNextSibling = nullptr;
    m_root.m_posChild = nullptr;
    m_root.m_pAttributes = nullptr;
    m_root.m_nAttributes = 0;
    m_pCurrent = &m_root;
    m_strSource.clear();
}

CXmlElement* CXmlDocument::NewElement() {
    Block* block = m_pElementBlocks;
    // A full block stays where it is and a larger one goes in front, so elements never move and
    // the pointers between them stay valid.
    if (!block || block->nUsed == block->nCapacity) {
        const size_t capacity =
            block ? std::min(block->nCapacity * 2, kMaxElementBlock) : kFirstElementBlock;
        block = Block::Create(capacity * sizeof(CXmlElement), capacity, block);
        m_pElementBlocks = block;
    }
    return new (block->Elements() + block->nUsed++) CXmlElement;
}

void* CXmlDocument::AllocateData(size_t bytes) {
    // Rounds up to a multiple of 8, so 10 becomes 16 and 16 stays 16. This keeps the next piece
    // aligned for the pointers in an attribute array.
    bytes = (bytes + 7) & ~size_t(7);
    Block* block = m_pDataBlocks;
    if (block && block->nCapacity - block->nUsed >= bytes) {
        void* data = block->Data() + block->nUsed;
        block->nUsed += bytes;
        return data;
    }
    if (bytes > kMaxDataBlock / 2) {
        // A block of its own, kept behind the current one so that its space
        // goes on being used.
        Block* own = Block::Create(bytes, bytes, block ? block->pNext : nullptr);
        own->nUsed = bytes;
        if (block) {
            block->pNext = own;
        } else {
            // As the head it counts as full, so the next small request starts a new block of
            // kMaxDataBlock bytes.
            m_pDataBlocks = own;
        }
        return own->Data();
    }
    size_t capacity = block ? std::min(block->nCapacity * 2, kMaxDataBlock) : kFirstDataBlock;
    // A request may exceed the planned size: a first one of 3000 bytes gets a block of 3000, not
    // 1024.
    capacity = std::max(capacity, bytes);
    block = Block::Create(capacity, capacity, block);
    block->nUsed = bytes;
    m_pDataBlocks = block;
    return block->Data();
}
