/*
 * Finds elements of the site structure by attribute or tag. The three page lookups differ only in
 * the test they hand to FindFirst, which walks the document with CSiteWalk and stops at the first
 * match. Results are pointers to the document's own elements, not copies.
 */
#include "editor/SiteSearch.h"

#include "core/XmlDocument.h"
#include "editor/SiteWalk.h"

namespace {

bool EqualsNoCase(const QString& a, QLatin1StringView b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Enters every element whatever its tag, unlike CPageTree::Fill, so a match may lie inside an
// element that the page picker leaves out.
template <class Test>
CXmlElement* FindFirst(CXmlDocument& document, Test test) {
    CSiteWalk walk(document);
    while (CXmlElement* element = walk.Next()) {
        if (test(*element)) {
            return element;
        }
    }
    return nullptr;
}

// "./about.html" and "about.html" name the same page.
QStringView WithoutDotSlash(const QString& address) {
    // The view shares the buffer of `address`, so that string must outlive it. One prefix is
    // removed at most: "././a.html" becomes "./a.html".
    QStringView view(address);
    return view.startsWith(u"./") ? view.mid(2) : view;
}

}  // namespace

CXmlElement* CSiteSearch::FindCurrentPage(CXmlDocument& document) {
    return FindFirst(document, [](const CXmlElement& element) {
        return EqualsNoCase(element.GetAttribute(QStringLiteral("current_page")),
                            QLatin1StringView("true"));
    });
}

CXmlElement* CSiteSearch::FindPageByName(CXmlDocument& document, const QString& name) {
    if (name.isEmpty()) {
        return nullptr;
    }
    const QString attribute = QStringLiteral("name");
    return FindFirst(document, [&](const CXmlElement& element) {
        return element.GetAttribute(attribute).compare(name, Qt::CaseInsensitive) == 0;
    });
}

CXmlElement* CSiteSearch::FindPageByUrl(CXmlDocument& document, const QString& address) {
    const QStringView wanted = WithoutDotSlash(address);
    // Tested after the prefix is gone, so "./" alone finds nothing either, instead of matching a
    // page whose url is empty.
    if (wanted.isEmpty()) {
        return nullptr;
    }
    const QString attribute = QStringLiteral("url");
    return FindFirst(document, [&](const CXmlElement& element) {
        if (!IsPage(element)) {
            return false;
        }
        // Kept in a named string because the view taken from it on the next line needs the text to
        // stay alive.
        const QString url = element.GetAttribute(attribute);
        return WithoutDotSlash(url).compare(wanted, Qt::CaseInsensitive) == 0;
    });
}

QStringList CSiteSearch::GetBookmarkNames(CXmlDocument& document, CXmlElement* element) {
    QStringList names;
    if (!element) {
        return names;
    }
    // This moves the document's reading position for `element`. A CSiteWalk in progress is not
    // disturbed, since it collects an element's children in one go.
    for (CXmlElement* child = document.GetFirstChild(element); child;
         child = document.GetNextChild(element)) {
        if (EqualsNoCase(child->m_strName, QLatin1StringView("bookmark"))) {
            names.append(child->GetAttribute(QStringLiteral("name")));
        }
    }
    return names;
}

bool CSiteSearch::IsFolder(const CXmlElement& element) {
    return EqualsNoCase(element.m_strName, QLatin1StringView("folder"));
}

bool CSiteSearch::IsPage(const CXmlElement& element) {
    return EqualsNoCase(element.m_strName, QLatin1StringView("page"));
}
