#pragma once
// What the link dialog looks up in the site structure: the page being edited,
// a page by name and the bookmarks of a page. Tags and the values compared
// here ignore letter case; attribute names do not.

#include <QString>
#include <QStringList>

class CXmlDocument;
class CXmlElement;

class CSiteSearch {
public:
    // The first element, in document order below the root, whose
    // "current_page" is "true"; null when there is none.
    static CXmlElement* FindCurrentPage(CXmlDocument& document);
    // The first element of any tag whose "name" equals `name`; null when there
    // is none. An empty name finds nothing, not some element without a name.
    static CXmlElement* FindPageByName(CXmlDocument& document, const QString& name);
    // The first "page" whose "url" is `address`, a leading "./" on either
    // side not counting; null when there is none. This is how the page picker
    // stores a page, so it names that page exactly where two share a name. An
    // empty address finds nothing.
    static CXmlElement* FindPageByUrl(CXmlDocument& document, const QString& address);
    // The "name" of every direct child of `element` tagged "bookmark", in
    // document order; empty for a null element.
    static QStringList GetBookmarkNames(CXmlDocument& document, CXmlElement* element);

    static bool IsFolder(const CXmlElement& element);
    static bool IsPage(const CXmlElement& element);
};
