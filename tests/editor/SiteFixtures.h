#pragma once
// Site structures the editor tests share.

#include <QString>
#include <memory>

#include "core/XmlDocument.h"

inline std::unique_ptr<CXmlDocument> ParseSite(const QString& text) {
    auto document = std::make_unique<CXmlDocument>();
    document->Parse(text);
    return document;
}

// Folder "Products" holding the current page "Shoes" (bookmarks "top" and
// "Sizes"), then "About" (bookmarks "team" and "history") and "Home"; an
// element of another tag with a page inside it; a folder holding a folder.
inline const QString kSampleSite = QStringLiteral(
    "<?xml version=\"1.0\"?>"
    "<site>"
    "<folder name=\"Products\">"
    "<page name=\"Shoes\" url=\"products/shoes.html\" current_page=\"true\">"
    "<bookmark name=\"top\"/><bookmark name=\"Sizes\"/></page>"
    "</folder>"
    "<page name=\"About\" url=\"about.html\">"
    "<bookmark name=\"team\"/><bookmark name=\"history\"/></page>"
    "<page name=\"Home\" url=\"index.html\"/>"
    "<extra name=\"Hidden\"><page name=\"Inside\" url=\"inside.html\"/></extra>"
    "<FOLDER name=\"Archive\"><Folder name=\"2015\"><PAGE name=\"Old\" url=\"old.html\"/>"
    "</Folder></FOLDER>"
    "</site>");

// `depth` folders, each inside the one before, named "f1" to "f<depth>".
inline QString NestedSite(int depth) {
    QString text = QStringLiteral("<site>");
    text.reserve(depth * 30);
    for (int i = 1; i <= depth; ++i) {
        text += QStringLiteral("<folder name=\"f%1\">").arg(i);
    }
    for (int i = 0; i < depth; ++i) {
        text += QStringLiteral("</folder>");
    }
    return text + QStringLiteral("</site>");
}
