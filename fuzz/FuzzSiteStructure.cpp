// Site-structure text of any content: the parser takes it without failing,
// and the whole tree can be walked, depth first, through the document's own
// child iteration. A second text replaces the first tree completely.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/XmlDocument.h"
#include "fuzz/FuzzCheck.h"

namespace {

struct WalkResult {
    qsizetype elements = 0;
    qsizetype maxDepth = 0;
};

// The walk a page picker makes: nested iterations over different elements,
// never two over the same one.
WalkResult Walk(CXmlDocument& document) {
    WalkResult result;
    CXmlElement* root = document.GetRoot();
    FUZZ_CHECK(root->m_pParent == nullptr);
    std::vector<CXmlElement*> path{root};
    CXmlElement* child = document.GetFirstChild(root);
    while (true) {
        if (child != nullptr) {
            FUZZ_CHECK(child->m_pParent == path.back());
            FUZZ_CHECK(!child->m_strName.contains(u'<') && !child->m_strName.contains(u'>'));
            // The attributes the dialogs read.
            (void)child->GetAttribute(QStringLiteral("name"));
            (void)child->GetAttribute(QStringLiteral("url"));
            (void)child->GetAttribute(QStringLiteral("current_page"));
            ++result.elements;
            path.push_back(child);
            result.maxDepth = std::max(result.maxDepth, qsizetype(path.size()) - 1);
            child = document.GetFirstChild(child);
            continue;
        }
        path.pop_back();
        if (path.empty()) {
            break;
        }
        child = document.GetNextChild(path.back());
    }
    // Exhausted iterations stay exhausted.
    FUZZ_CHECK(document.GetNextChild(root) == nullptr);
    return result;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    // The first byte picks how the rest becomes text: UTF-8 most of the time
    // (the dictionary's markers then stay intact), or raw UTF-16 code units,
    // which reach lone surrogates and every other unit.
    if (size == 0) {
        CXmlDocument document;
        document.Parse(QString());
        FUZZ_CHECK(document.GetRoot()->m_strName.isEmpty());
        FUZZ_CHECK(document.GetFirstChild(document.GetRoot()) == nullptr);
        return 0;
    }
    const bool utf16 = (data[0] & 0x0F) == 0x0F;
    ++data;
    --size;
    QString text;
    if (utf16) {
        text.resize(qsizetype(size / 2));
        std::memcpy(text.data(), data, size / 2 * 2);
    } else {
        text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    }

    CXmlDocument document;
    FUZZ_CHECK(document.Parse(text) == 1);
    const WalkResult first = Walk(document);
    // Every element but the root comes from its own "<".
    FUZZ_CHECK(first.elements <= text.count(u'<'));

    // A second parse of the same text gives the same tree, not an extended
    // one; a parse of a part of it gives at most as many elements.
    document.Parse(text);
    const WalkResult second = Walk(document);
    FUZZ_CHECK(second.elements == first.elements && second.maxDepth == first.maxDepth);
    document.Parse(text.left(text.size() / 2));
    FUZZ_CHECK(Walk(document).elements <= first.elements);
    return 0;
}
