#include "host/lint/LintSite.h"

#include <vector>

#include "core/XmlDocument.h"
#include "host/AddressReading.h"
#include "host/publish/SiteAddresses.h"

namespace {

bool TagIs(const CXmlElement& element, QLatin1StringView tag) {
    return element.m_strName.compare(tag, Qt::CaseInsensitive) == 0;
}

}  // namespace

QString CLintSite::Key(const QString& url) {
    // Publishing's own rule, so that an address the audit accepts is one
    // publishing writes as a working link, and the other way round.
    return SitePlaceOf(url).value_or(QString());
}

CLintSite CLintSite::FromDocument(CXmlDocument& document) {
    CLintSite site;
    site.m_pages = CSitePages::FromDocument(document);
    const bool hasCurrent = site.m_pages.Current() >= 0;
    const QString currentUrl =
        hasCurrent ? site.m_pages.Pages()[site.m_pages.Current()].url : QString();
    const QString currentKey = Key(currentUrl);
    // Every page and the bookmarks directly inside it, without recursion.
    std::vector<CXmlElement*> stack{document.GetRoot()};
    while (!stack.empty()) {
        CXmlElement* element = stack.back();
        stack.pop_back();
        const bool isPage =
            element != document.GetRoot() && TagIs(*element, QLatin1StringView("page"));
        std::vector<QSet<QString>*> bookmarks;
        if (isPage) {
            const QString url = BrowserReading(element->GetAttribute(QStringLiteral("url")));
            const QString key = Key(url);
            // A page without a place is not published: no address names it,
            // though "#name" still points into it when it is the current one.
            if (!key.isEmpty()) {
                bookmarks.push_back(&site.m_bookmarks[key]);
            }
            if (hasCurrent && (currentKey.isEmpty() ? url == currentUrl : key == currentKey)) {
                bookmarks.push_back(&site.m_currentBookmarks);
            }
        }
        for (CXmlElement* child = document.GetFirstChild(element); child != nullptr;
             child = document.GetNextChild(element)) {
            if (!bookmarks.empty() && TagIs(*child, QLatin1StringView("bookmark"))) {
                const QString name =
                    DecodeCharacterReferences(child->GetAttribute(QStringLiteral("name")));
                for (QSet<QString>* names : bookmarks) {
                    names->insert(name);
                }
            }
            stack.push_back(child);
        }
    }
    return site;
}

bool CLintSite::HasPage(const QString& url) const {
    const QString key = Key(url);
    return !key.isEmpty() && m_bookmarks.contains(key);
}

QSet<QString> CLintSite::Bookmarks(const QString& url) const {
    if (url.isEmpty()) {
        return m_currentBookmarks;
    }
    return m_bookmarks.value(Key(url));
}
