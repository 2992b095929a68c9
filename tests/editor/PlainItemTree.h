/*
 * Keeps a tree of owned nodes whose addresses serve as the item handles, and converts between
 * records, trees and a text notation. A hidden root owns the top-level nodes and is never handed
 * out, so a null parent handle means "top level". Code under test changes the tree through the
 * interface; a test builds its input with Records and compares the outcome through Describe or
 * DescribeRecords, which print trees and records alike. A handle is good until its node or an
 * ancestor of it is deleted.
 */
#pragma once
// A tree of nodes in memory behind the editor's tree interface, for tests of
// the rules without widgets; and a short notation for trees of records:
// "A(a1 a2) B()" is group A with links a1 and a2, then an empty group B.
// Labels beginning with a capital letter are groups, the others links, at
// any depth; so "x A(B(c))" is a link at the top level and a group inside a
// group.

#include <QStringList>
#include <algorithm>
#include <memory>
#include <vector>

#include "core/MenuItem.h"
#include "editor/ItemTree.h"

// A node owns its children through pointers, so its address, and with it the handle, stays the
// same when the list around it grows or shifts.
struct CPlainNode {
    CString label;
    int image = -1;
    std::unique_ptr<CMenuItem> data;
    // Not owning. Null in the hidden root, by which DeleteItem and Sibling recognise a node that
    // has no place among siblings.
    CPlainNode* parent = nullptr;
    std::vector<std::unique_ptr<CPlainNode>> children;
    bool expanded = false;
};

class CPlainItemTree : public CItemTree {
public:
    static CPlainNode* Node(HTREEITEM h) {
        // The TVI_ values are markers and not addresses, so they must become null here before
        // anything is dereferenced. A null handle comes out as null too.
        return h == TVI_ROOT || h == TVI_FIRST || h == TVI_LAST ? nullptr
                                                                : reinterpret_cast<CPlainNode*>(h);
    }
    static HTREEITEM Handle(CPlainNode* n) { return reinterpret_cast<HTREEITEM>(n); }

    // The first top-level node, as in a real tree control; null while the tree is empty.
    HTREEITEM GetRootItem() const override { return ChildAt(&m_root, 0); }
    HTREEITEM GetChildItem(HTREEITEM h) const override {
        return h == TVI_ROOT ? GetRootItem() : Node(h) ? ChildAt(Node(h), 0) : nullptr;
    }
    HTREEITEM GetNextSiblingItem(HTREEITEM h) const override { return Sibling(h, 1); }
    HTREEITEM GetPrevSiblingItem(HTREEITEM h) const override { return Sibling(h, -1); }
    HTREEITEM GetParentItem(HTREEITEM h) const override {
        CPlainNode* n = Node(h);
        // A top-level node reports no parent, since the hidden root must not leak out as a handle.
        return n && n->parent != &m_root ? Handle(n->parent) : nullptr;
    }
    HTREEITEM GetSelectedItem() const override { return Handle(m_selected); }
    // Null or one of the TVI_ markers clears the selection.
    void SelectItem(HTREEITEM h) override { m_selected = Node(h); }

    // Places the node first for TVI_FIRST, right behind "after" when that is a child of the same
    // parent, and last in every other case, including a node from elsewhere in the tree. Under
    // children a b c, inserting after a gives index 1. Without a valid parent nothing is inserted,
    // null comes back and the data passed in is destroyed.
    HTREEITEM InsertItem(const CString& label, int image, HTREEITEM parent, HTREEITEM after,
                         std::unique_ptr<CMenuItem> data) override {
        CPlainNode* under = parent == TVI_ROOT ? &m_root : Node(parent);
        if (!under) {
            return nullptr;
        }
        auto node = std::make_unique<CPlainNode>();
        node->label = label;
        node->image = image;
        node->data = std::move(data);
        node->parent = under;
        size_t index = under->children.size();
        if (after == TVI_FIRST) {
            index = 0;
        } else if (CPlainNode* a = Node(after); a && a->parent == under) {
            index = IndexOf(a) + 1;
        }
        // Taken before the move, which leaves the local pointer empty.
        CPlainNode* raw = node.get();
        under->children.insert(under->children.begin() + std::ptrdiff_t(index), std::move(node));
        ++m_nInserted;
        return Handle(raw);
    }
    CMenuItem* GetItemData(HTREEITEM h) const override {
        return Node(h) ? Node(h)->data.get() : nullptr;
    }
    CString GetItemText(HTREEITEM h) const override { return Node(h) ? Node(h)->label : CString(); }
    void SetItemText(HTREEITEM h, const CString& label) override {
        if (Node(h)) {
            Node(h)->label = label;
        }
    }
    int GetItemImage(HTREEITEM h) const override { return Node(h) ? Node(h)->image : -1; }
    void Expand(HTREEITEM h) override {
        // A node without children stays unexpanded, so expanding it before its children are
        // inserted has no effect.
        if (CPlainNode* n = Node(h); n && !n->children.empty()) {
            n->expanded = true;
        }
    }
    void DeleteItem(HTREEITEM h) override {
        CPlainNode* n = Node(h);
        if (!n || !n->parent) {
            return;
        }
        // Climbs from the selection to the top, and drops the selection if the deleted node is on
        // that path. This has to happen before the erase, which frees the nodes the climb reads.
        for (CPlainNode* up = m_selected; up; up = up->parent) {
            if (up == n) {
                m_selected = nullptr;
            }
        }
        // Counts the whole subtree while it still exists: deleting "A(a1 a2)" adds 3.
        m_nDeleted += Count(n);
        auto& siblings = n->parent->children;
        siblings.erase(siblings.begin() + std::ptrdiff_t(IndexOf(n)));
    }

    // The first node with that label, depth first; null when none.
    HTREEITEM Find(const QString& label) const {
        std::vector<const CPlainNode*> pending{&m_root};
        while (!pending.empty()) {
            const CPlainNode* n = pending.back();
            pending.pop_back();
            if (n != &m_root && n->label == label) {
                return Handle(const_cast<CPlainNode*>(n));
            }
            // Children are pushed last to first so that the first one is popped next; "A(a1) B" is
            // therefore visited as A, a1, B.
            for (auto it = n->children.rbegin(); it != n->children.rend(); ++it) {
                pending.push_back(it->get());
            }
        }
        return nullptr;
    }

    // The tree in the notation above, by labels.
    QString Describe() const { return DescribeChildren(&m_root); }

    // Less one for the hidden root, which Count includes.
    size_t NodeCount() const { return Count(&m_root) - 1; }
    // Inserted nodes are counted one by one, deleted ones with their descendants, so the
    // difference of the two counters is NodeCount(). Tests can tell from them whether a tree was
    // patched or rebuilt.
    size_t m_nInserted = 0;
    size_t m_nDeleted = 0;

private:
    // The node must have a parent; the hidden root has no index.
    static size_t IndexOf(const CPlainNode* n) {
        const auto& siblings = n->parent->children;
        return size_t(std::find_if(siblings.begin(), siblings.end(),
                                   [n](const auto& s) { return s.get() == n; }) -
                      siblings.begin());
    }
    static HTREEITEM ChildAt(const CPlainNode* n, size_t i) {
        return i < n->children.size() ? Handle(n->children[i].get()) : nullptr;
    }
    HTREEITEM Sibling(HTREEITEM h, int step) const {
        CPlainNode* n = Node(h);
        if (!n || !n->parent) {
            return nullptr;
        }
        // Signed, so that the step back from the first sibling gives -1 and not a huge index. The
        // step past the last one is caught in ChildAt.
        const std::ptrdiff_t i = std::ptrdiff_t(IndexOf(n)) + step;
        return i < 0 ? nullptr : ChildAt(n->parent, size_t(i));
    }
    static size_t Count(const CPlainNode* n) {
        size_t count = 0;
        std::vector<const CPlainNode*> pending{n};
        while (!pending.empty()) {
            const CPlainNode* x = pending.back();
            pending.pop_back();
            ++count;
            for (const auto& c : x->children) {
                pending.push_back(c.get());
            }
        }
        return count;
    }
    static QString DescribeChildren(const CPlainNode* n) {
        QStringList parts;
        for (const auto& c : n->children) {
            // An empty group still prints its brackets, "B()", which sets it apart from a link.
            const bool group = c->data && c->data->m_strURL == QLatin1String("PARENT");
            parts << c->label + (group || !c->children.empty()
                                     ? QStringLiteral("(%1)").arg(DescribeChildren(c.get()))
                                     : QString());
        }
        return parts.join(' ');
    }

    CPlainNode m_root;
    CPlainNode* m_selected = nullptr;
};

// Records from the notation: a group carries "PARENT", a link the address
// "http://<label>" and the target "_blank".
inline CMenuItemArray Records(const QString& text) {
    CMenuItemArray top;
    // The arrays still open, innermost last. Only the innermost one is appended to, so the records
    // that hold the outer pointers do not move while they are in use.
    std::vector<CMenuItemArray*> open{&top};
    QString word;
    // Ends the current word and files it as a record; with "opening" its item list becomes the
    // innermost array. An empty word does nothing, so the space after ")" adds no record. A "("
    // must therefore follow its label directly, or nothing is opened for the matching ")" to
    // close.
    const auto flush = [&](bool opening) {
        if (word.isEmpty()) {
            return;
        }
        CMenuItem record;
        record.m_strText = word;
        if (word[0].isUpper()) {
            record.m_strURL = QStringLiteral("PARENT");
        } else {
            record.m_strURL = QStringLiteral("http://") + word;
            record.m_strTarget = QStringLiteral("_blank");
        }
        open.back()->append(record);
        if (opening) {
            open.push_back(&open.back()->back().m_aItems);
        }
        word.clear();
    };
    for (const QChar ch : text) {
        if (ch == '(') {
            flush(true);
        } else if (ch == ')') {
            // The last word inside the brackets is filed before the array is closed: in "A(a1 a2)"
            // a2 would otherwise end up beside A.
            flush(false);
            open.pop_back();
        } else if (ch == ' ') {
            flush(false);
        } else {
            word += ch;
        }
    }
    // Files a label that ends the text, as no space or bracket follows it.
    flush(false);
    return top;
}

// The notation of records, as Describe() gives for a tree.
inline QString DescribeRecords(const CMenuItemArray& items) {
    QStringList parts;
    for (const CMenuItem& r : items) {
        const bool group = r.m_strURL == QLatin1String("PARENT");
        parts << r.m_strText + (group || !r.m_aItems.isEmpty()
                                    ? QStringLiteral("(%1)").arg(DescribeRecords(r.m_aItems))
                                    : QString());
    }
    return parts.join(' ');
}
