#pragma once
// The addresses of a site's pages as a page sees them: links that name a
// page of the site, written relative to the folder of the page that holds
// them, so the published site works from every folder and from any place it
// is copied to.

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

class CSitePages;

// A page's place below the site's folder ("breads/rye.html"): its url (as
// the browser reads it, CSitePage) with "\\" read as "/" and without "./"
// components, or no value when the url is empty, leaves the site, has a
// scheme or holds a control character.
std::optional<QString> SitePlaceOf(const QString& url);

// `to` ("about.html") as written in a page at `from` ("breads/rye.html"):
// "../about.html". Both are site places.
QString RelativeAddress(const QString& from, const QString& to);

// "../" once for each folder `place` lies below the site's folder.
QString UpToSiteFolder(const QString& place);

class CSiteAddresses {
public:
    explicit CSiteAddresses(const CSitePages& pages);

    // The page a stored address names, as the link dialog reads it: the
    // page's url, with or without "./", with or without "#bookmark",
    // compared as the browser reads the address; -1 for an address that
    // names no page of the site.
    int PageOf(const QString& address) const;

    // `address` as written in the page at `from`: a page address relative to
    // that page's folder, written for the markup (AddressOfUrl), its
    // "#bookmark" kept. Other addresses are returned unchanged; an address
    // made here never runs script.
    QString FromPage(const QString& from, const QString& address) const;

    // The place of page `index`, or empty text for one that is not published.
    QString PlaceOf(int index) const { return m_aPlaces.value(index); }

    // Whether one of `links`, a button's stored addresses, leads to page
    // `index` of `pages`, its special links seen from the current page of
    // `pages` (the one a page is published as).
    bool LeadsTo(const QStringList& links, int index, const CSitePages& pages) const;

private:
    QHash<QString, int> m_mapPages;  // site place -> first page with it
    QStringList m_aPlaces;           // per page
};
