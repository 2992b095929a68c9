#include "editor/SiteWalk.h"

#include "core/XmlDocument.h"

CSiteWalk::CSiteWalk(CXmlDocument& document, CXmlElement* from) : m_document(document) {
    PushChildren(from ? from : document.GetRoot(), 1);
}

CXmlElement* CSiteWalk::Next() {
    if (m_pPending) {
        PushChildren(m_pPending, m_nDepth + 1);
        m_pPending = nullptr;
    }
    if (m_stack.empty()) {
        m_nDepth = 0;
        return nullptr;
    }
    const auto [element, depth] = m_stack.back();
    m_stack.pop_back();
    m_pPending = element;
    m_nDepth = depth;
    return element;
}

// The children are read in one go: the document keeps a single reading
// position per element, so a walk that left it pending would be thrown off by
// anyone else reading the same element's children in between (the caller
// looking at an element's bookmarks, for one).
void CSiteWalk::PushChildren(CXmlElement* parent, int depth) {
    m_children.clear();
    for (CXmlElement* child = m_document.GetFirstChild(parent); child;
         child = m_document.GetNextChild(parent)) {
        m_children.push_back(child);
    }
    for (auto it = m_children.rbegin(); it != m_children.rend(); ++it) {
        m_stack.emplace_back(*it, depth);
    }
}
