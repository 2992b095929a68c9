#pragma once
// Depth-first walk in document order over the elements below one element of
// a site structure, without recursion, so that any depth is safe.

#include <utility>
#include <vector>

class CXmlDocument;
class CXmlElement;

class CSiteWalk {
public:
    // Walks the descendants of `from` (the document's root when null); `from`
    // itself is not visited.
    explicit CSiteWalk(CXmlDocument& document, CXmlElement* from = nullptr);

    // The next element: each one before its subtree, its subtree before its
    // next sibling. Null once the walk is over.
    CXmlElement* Next();
    // Depth of the element Next() returned last: 1 for a child of `from`.
    int Depth() const { return m_nDepth; }
    // Leaves out everything below the element Next() returned last.
    void SkipChildren() { m_pPending = nullptr; }

private:
    void PushChildren(CXmlElement* parent, int depth);

    CXmlDocument& m_document;
    // Elements still to visit with their depth, the next one last.
    std::vector<std::pair<CXmlElement*, int>> m_stack;
    std::vector<CXmlElement*> m_children;
    CXmlElement* m_pPending = nullptr;
    int m_nDepth = 0;
};
