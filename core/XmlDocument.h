#pragma once
// The site structure the host hands over as tag text: folders, pages and
// bookmarks, parsed tolerantly into a tree.
//
// The tree lives in storage the document owns: elements come from blocks that
// are released together, and attribute names and values stay views into the
// document's copy of the text until someone asks for them. Nothing here
// recurses, so neither deep nesting nor huge tags can exhaust the stack.

#include <QString>
#include <QStringView>

// One attribute as written: name and value are views into text the document
// keeps alive as long as the tree.
struct CXmlAttribute {
    const char16_t* pName;
    const char16_t* pNameEnd;
    const char16_t* pValue;
    const char16_t* pValueEnd;
};

class CXmlElement {
public:
    CXmlElement() = default;
    CXmlElement(const CXmlElement&) = delete;
    CXmlElement& operator=(const CXmlElement&) = delete;

    // The attribute's value, or empty text when there is none. Names are
    // compared exactly; a name written twice yields its last value.
    QString GetAttribute(const QString& name) const;
    // The attribute names as written, in order, duplicates included.
    qsizetype GetAttributeCount() const { return m_nAttributes; }
    QString GetAttributeName(qsizetype index) const {
        return QStringView(m_pAttributes[index].pName, m_pAttributes[index].pNameEnd).toString();
    }

    QString m_strName;
    CXmlElement* m_pParent = nullptr;

private:
    friend class CXmlDocument;

    CXmlElement* m_pFirstChild = nullptr;
    CXmlElement* m_pNextSibling = nullptr;
    // Where GetNextChild continues; set by GetFirstChild.
    CXmlElement* m_posChild = nullptr;
    // In the order written; duplicates are kept and resolved on lookup, so a
    // tag with very many attributes still parses in linear time.
    const CXmlAttribute* m_pAttributes = nullptr;
    qsizetype m_nAttributes = 0;
};

class CXmlDocument {
public:
    CXmlDocument();
    ~CXmlDocument();
    CXmlDocument(const CXmlDocument&) = delete;
    CXmlDocument& operator=(const CXmlDocument&) = delete;

    // Replaces the tree with the one the text describes. Never fails.
    int Parse(const QString& text);
    CXmlElement* GetRoot() { return &m_root; }
    CXmlElement* GetFirstChild(CXmlElement* element);
    CXmlElement* GetNextChild(CXmlElement* element);

private:
    struct Block;
    class Builder;

    void Clear();
    CXmlElement* NewElement();
    void* AllocateData(size_t bytes);

    QString m_strSource;
    CXmlElement m_root;
    CXmlElement* m_pCurrent = nullptr;

    // Newest block first. Element blocks hold nothing but elements, so the
    // tree is destroyed by a flat sweep; data blocks hold attribute arrays
    // and the few tag texts that could not stay views into the source.
    Block* m_pElementBlocks = nullptr;
    Block* m_pDataBlocks = nullptr;
};
