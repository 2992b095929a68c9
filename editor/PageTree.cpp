/*
 * Flattens the site structure into a vector in which a node's index is its identity: parents,
 * selections and the dialog's items refer to nodes by that number. Fill rebuilds the vector, and
 * m_expanded runs beside it with one flag per node. The other methods answer the picker's
 * questions from these two and treat an index out of range as no node. Nodes hold plain element
 * pointers that later calls dereference, so the document must stay alive and unchanged while they
 * are in use.
 */
#include "editor/PageTree.h"

#include "core/XmlDocument.h"
#include "editor/PagePrompt.h"
#include "editor/SiteSearch.h"
#include "editor/SiteWalk.h"

// The root exists before any Fill, so index kRoot is valid even when the picker has no site
// structure.
CPageTree::CPageTree() {
    m_nodes.push_back({QStringLiteral("Web Site"), kImageSite, nullptr, -1});
    m_expanded.assign(1, false);
}

void CPageTree::Fill(CXmlDocument& document) {
    m_nodes.resize(1);
    m_expanded.assign(1, false);
    const QString name = QStringLiteral("name");
    // The node at each depth of the current chain of folders and pages; an
    // element is only reached through nodes, since skipped ones are not
    // entered.
    std::vector<int> chain{kRoot};
    CSiteWalk walk(document);
    while (CXmlElement* element = walk.Next()) {
        const bool folder = CSiteSearch::IsFolder(*element);
        if (!folder && !CSiteSearch::IsPage(*element)) {
            walk.SkipChildren();
            continue;
        }
        const size_t depth = size_t(walk.Depth());
        // Cutting the chain to the depth leaves the parent last. With folder node 1 at depth 1 the
        // chain is {0, 1}: a page at depth 2 keeps both and gets parent 1, while a sibling at
        // depth 1 cuts it to {0} and gets parent 0.
        chain.resize(depth);
        m_nodes.push_back({element->GetAttribute(name), folder ? kImageFolder : kImagePage, element,
                           chain.back()});
        chain.push_back(int(m_nodes.size()) - 1);
    }
    m_expanded.assign(m_nodes.size(), false);
}

int CPageTree::Find(const QString& label) const {
    if (label.isEmpty()) {
        return -1;
    }
    for (size_t i = 0; i < m_nodes.size(); ++i) {
        if (m_nodes[i].strLabel.compare(label, Qt::CaseInsensitive) == 0) {
            return int(i);
        }
    }
    return -1;
}

int CPageTree::FindElement(const CXmlElement* element) const {
    if (!element) {
        return -1;
    }
    for (size_t i = 0; i < m_nodes.size(); ++i) {
        if (m_nodes[i].pElement == element) {
            return int(i);
        }
    }
    return -1;
}

CPageTree::Opening CPageTree::Open(const QString& strPageName, const QString& strLastExpanded,
                                   const CXmlElement* page) const {
    Opening opening;
    if (!strPageName.isEmpty() && strPageName != PagePrompt()) {
        opening.nSelect = FindElement(page);
        // A page name that matches no node selects nothing; the remembered folder is not tried
        // instead.
        if (opening.nSelect < 0) {
            opening.nSelect = Find(strPageName);
        }
    } else if (!strLastExpanded.isEmpty()) {
        opening.nExpand = Find(strLastExpanded);
    }
    return opening;
}

std::optional<bool> CPageTree::OkEnabledOnSelect(int node) const {
    if (!Valid(node) || !m_nodes[size_t(node)].pElement) {
        return std::nullopt;
    }
    return !CSiteSearch::IsFolder(*m_nodes[size_t(node)].pElement);
}

CPageTree::Confirmation CPageTree::Confirm(int selectedNode) const {
    Confirmation confirmation;
    if (!Valid(selectedNode) || selectedNode == kRoot) {
        return confirmation;
    }
    CXmlElement* element = m_nodes[size_t(selectedNode)].pElement;
    // A folder is reported as selected too, but only a page ends the dialog.
    confirmation.bSetSelected = true;
    confirmation.pSelected = element;
    confirmation.bEndDialog = element && !CSiteSearch::IsFolder(*element);
    return confirmation;
}

void CPageTree::NoteExpanded(int node) {
    if (Valid(node)) {
        m_expanded[size_t(node)] = true;
    }
}

bool CPageTree::OnExpanded(int node, int selectedNode) {
    if (!Valid(node)) {
        return false;
    }
    // Read before the flag is set below, or no expansion would count as the first.
    const bool first = !m_expanded[size_t(node)];
    m_expanded[size_t(node)] = true;
    return node != kRoot && first && node != selectedNode;
}

bool CPageTree::WasExpanded(int node) const {
    return Valid(node) && m_expanded[size_t(node)];
}
