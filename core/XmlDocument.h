#pragma once
// The site structure the host hands over as tag text: folders, pages and
// bookmarks, parsed tolerantly into a tree.

#include <QHash>
#include <QList>
#include <QString>
#include <memory>

class CXmlElement {
public:
    CXmlElement() = default;
    CXmlElement(const CXmlElement&) = delete;
    CXmlElement& operator=(const CXmlElement&) = delete;

    // The attribute's value, or empty text when there is none.
    QString GetAttribute(const QString& name) const { return m_attributes.value(name); }

    QString m_strName;
    QList<CXmlElement*> m_children;
    QHash<QString, QString> m_attributes;
    CXmlElement* m_pParent = nullptr;
    qsizetype m_posChild = -1;
};

class CXmlDocument {
public:
    CXmlDocument() = default;
    ~CXmlDocument();
    CXmlDocument(const CXmlDocument&) = delete;
    CXmlDocument& operator=(const CXmlDocument&) = delete;

    int Parse(const QString& text);
    CXmlElement* GetRoot() { return &m_root; }
    CXmlElement* GetFirstChild(CXmlElement* element);
    CXmlElement* GetNextChild(CXmlElement* element);

private:
    QString m_strSource;
    CXmlElement m_root;
    CXmlElement* m_pCurrent = nullptr;
};
