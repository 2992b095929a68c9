#pragma once
// What the audit needs to know of a site: the address of every page with its
// bookmarks, the page being edited, and the special links seen from it.

#include <QHash>
#include <QSet>
#include <QString>

#include "host/SiteTree.h"

class CXmlDocument;

class CLintSite {
public:
    static CLintSite FromDocument(CXmlDocument& document);

    // Whether a page has this address, given as the browser reads it
    // (BrowserReading); the site's urls are read so too, its "r&amp;d.html"
    // being "r&d.html". Both are compared by their place in the site as
    // publishing finds it (SitePlaceOf): "./about.html", "breads\\rye.html"
    // and "breads//rye.html" name the pages "about.html" and
    // "breads/rye.html"; an address that leaves the site names none.
    bool HasPage(const QString& url) const;
    // The bookmark names of the pages with this address (or of the current
    // page for an empty address), as the browser reads them.
    QSet<QString> Bookmarks(const QString& url) const;
    bool HasCurrentPage() const { return m_pages.Current() >= 0; }

    const CSitePages& Pages() const { return m_pages; }

private:
    static QString Key(const QString& url);

    CSitePages m_pages;
    QHash<QString, QSet<QString>> m_bookmarks;  // by Key (place) of the page's address
    QSet<QString> m_currentBookmarks;           // of the pages at the current page's address
};
