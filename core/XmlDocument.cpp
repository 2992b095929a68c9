#include "core/XmlDocument.h"

// Placeholder until the parser lands: keeps the text, builds no tree.
CXmlDocument::~CXmlDocument() = default;

int CXmlDocument::Parse(const QString& text) {
    m_strSource = text;
    return 1;
}

CXmlElement* CXmlDocument::GetFirstChild(CXmlElement*) {
    return nullptr;
}
CXmlElement* CXmlDocument::GetNextChild(CXmlElement*) {
    return nullptr;
}
