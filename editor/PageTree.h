#pragma once
// The page picker's tree without its widget: which nodes it shows, where it
// opens, which choices it accepts and when it remembers an expanded folder.
// The dialog owns the profile value "LastExpanded" (section "Settings") and
// passes it in and out; nothing here touches settings.

#include <QString>
#include <optional>
#include <vector>

class CXmlDocument;
class CXmlElement;

class CPageTree {
public:
    enum Image { kImageSite = 0, kImagePage = 1, kImageFolder = 2 };
    static constexpr int kRoot = 0;

    struct Node {
        QString strLabel;
        int nImage = kImageSite;
        CXmlElement* pElement = nullptr;  // null for the root only
        int nParent = -1;                 // a node before this one; -1 for the root
    };

    // What the picker does once it is filled; -1 for nothing.
    struct Opening {
        int nSelect = -1;  // select (the tree shows it, expanding its ancestors)
        int nExpand = -1;  // scroll into view and expand
    };

    // What OK (or a double-click) does with the selected node.
    struct Confirmation {
        bool bSetSelected = false;  // m_pSelected takes pSelected
        CXmlElement* pSelected = nullptr;
        bool bEndDialog = false;  // ends with IDOK
    };

    CPageTree();

    // Rebuilds the nodes: the root "Web Site", then every "folder" and "page"
    // below the document's root in document order, each after its parent.
    // Elements of other tags are left out with all they contain.
    void Fill(CXmlDocument& document);

    // In depth-first order, root first: a node's parent always comes before it.
    const std::vector<Node>& Nodes() const { return m_nodes; }
    int Count() const { return int(m_nodes.size()); }

    // The first node, root included, labelled `label` regardless of case; -1
    // when none is. An empty label finds nothing.
    int Find(const QString& label) const;

    // The node that carries `element`; -1 for none (and for null).
    int FindElement(const CXmlElement* element) const;

    // The page name the link dialog passes in, and the remembered
    // "LastExpanded" value (empty when absent). `page`, the element the link
    // names when the dialog found it, is selected in preference to the first
    // node with the name: several pages of a site may share one.
    Opening Open(const QString& strPageName, const QString& strLastExpanded,
                 const CXmlElement* page = nullptr) const;

    // Whether OK is enabled once `node` becomes selected: only nodes with an
    // element decide (not a folder); the root leaves OK as it was.
    std::optional<bool> OkEnabledOnSelect(int node) const;

    Confirmation Confirm(int selectedNode) const;

    // Every expansion, whoever caused it, counts for "expanded before".
    void NoteExpanded(int node);
    // The user expanded `node` while `selectedNode` was selected (-1 for
    // none). True when its label becomes "LastExpanded": only a node other
    // than the root, expanded for the first time in this tree and not
    // selected. Counts the expansion either way.
    bool OnExpanded(int node, int selectedNode);

    bool WasExpanded(int node) const;

private:
    bool Valid(int node) const { return node >= 0 && node < Count(); }

    std::vector<Node> m_nodes;
    std::vector<bool> m_expanded;
};
