#include "host/lint/LintSite.h"

#include <vector>

#include "core/XmlDocument.h"
#include "host/AddressReading.h"

namespace {

bool TagIs(const CXmlElement& element, QLatin1StringView tag) {
    return element.m_strName.compare(tag, Qt::CaseInsensitive) == 0;
}

}  // namespace

QString CLintSite::Key(const QString& url) {
    return url.startsWith(u"./") ? url.mid(2) : url;
}

CLintSite CLintSite::FromDocument(CXmlDocument& document) {
    CLintSite site;
    site.m_pages = CSitePages::FromDocument(document);
    if (site.m_pages.Current() >= 0) {
        site.m_strCurrentKey = Key(site.m_pages.Pages()[site.m_pages.Current()].url);
    }
    // Every page and the bookmarks directly inside it, without recursion.
    std::vector<CXmlElement*> stack{document.GetRoot()};
    while (!stack.empty()) {
        CXmlElement* element = stack.back();
        stack.pop_back();
        const bool isPage =
            element != document.GetRoot() && TagIs(*element, QLatin1StringView("page"));
        QSet<QString>* bookmarks = nullptr;
        if (isPage) {
            bookmarks = &site.m_bookmarks[Key(
                BrowserReading(element->GetAttribute(QStringLiteral("url"))))];
        }
        for (CXmlElement* child = document.GetFirstChild(element); child != nullptr;
             child = document.GetNextChild(element)) {
            if (bookmarks != nullptr && TagIs(*child, QLatin1StringView("bookmark"))) {
                bookmarks->insert(
                    DecodeCharacterReferences(child->GetAttribute(QStringLiteral("name"))));
            }
            stack.push_back(child);
        }
    }
    return site;
}

bool CLintSite::HasPage(const QString& url) const {
    return m_bookmarks.contains(Key(url));
}

QSet<QString> CLintSite::Bookmarks(const QString& url) const {
    if (url.isEmpty()) {
        return HasCurrentPage() ? m_bookmarks.value(m_strCurrentKey) : QSet<QString>();
    }
    return m_bookmarks.value(Key(url));
}
