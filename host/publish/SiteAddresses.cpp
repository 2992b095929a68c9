#include "host/publish/SiteAddresses.h"

#include <algorithm>

#include "host/AddressReading.h"
#include "host/SiteTree.h"
#include "output/SafePublishFolder.h"

namespace {

// Addresses with a scheme ("mailto:", "https:") or a "#" alone name no page.
bool MayNamePage(const QString& address) {
    return !address.isEmpty() && !address.contains(u':') && !address.startsWith(u'#');
}

}  // namespace

std::optional<QString> SitePlaceOf(const QString& url) {
    // A url with a scheme is no place, and one with a control character no
    // file a browser can ask for.
    if (url.startsWith(u'/') || url.startsWith(u'\\') || !SchemeOf(url).isEmpty() ||
        FirstControlCharacter(url) >= 0) {
        return std::nullopt;
    }
    const std::optional<QStringList> parts = SplitBelowFolder(url);
    if (!parts || parts->isEmpty()) {
        return std::nullopt;
    }
    return parts->join(u'/');
}

QString UpToSiteFolder(const QString& place) {
    return QStringLiteral("../").repeated(place.count(u'/'));
}

QString RelativeAddress(const QString& from, const QString& to) {
    const QStringList fromParts = from.split(u'/');
    const QStringList toParts = to.split(u'/');
    // Folders both lie in; the file names themselves are never shared.
    qsizetype common = 0;
    // The "+ 1" keeps the file names out. From "a/b/c.html" to "a/d.html" one folder is shared,
    // which leaves one step up: "../d.html".
    while (common + 1 < fromParts.size() && common + 1 < toParts.size() &&
           fromParts[common] == toParts[common]) {
        ++common;
    }
    QString address = QStringLiteral("../").repeated(fromParts.size() - 1 - common);
    address += toParts.mid(common).join(u'/');
    return address;
}

CSiteAddresses::CSiteAddresses(const CSitePages& pages) {
    for (const CSitePage& page : pages.Pages()) {
        const QString place = SitePlaceOf(page.url).value_or(QString());
        // With two pages at one place the first keeps it. A page without a place still gets an
        // empty entry in m_aPlaces, so indexes stay in step with the page list.
        if (!place.isEmpty() && !m_mapPages.contains(place)) {
            m_mapPages.insert(place, int(m_aPlaces.size()));
        }
        m_aPlaces.append(place);
    }
}

int CSiteAddresses::PageOf(const QString& address) const {
    // The module stores a page's url as the site file writes it
    // ("r&amp;d.html"); the browser, and so the host, reads "r&d.html".
    const QString reading = BrowserReading(address);
    if (!MayNamePage(reading)) {
        return -1;
    }
    QString page = reading.left(reading.indexOf(u'#'));
    if (page.startsWith(u"./")) {
        page.remove(0, 2);
    }
    // Compared by place, case and all, as the files are named; with its
    // escapes read ("my%20page.html") when it names no page as written.
    for (const QString& path : {page, PercentDecoded(page)}) {
        const std::optional<QString> place = SitePlaceOf(path);
        if (place && m_mapPages.contains(*place)) {
            return m_mapPages.value(*place);
        }
    }
    return -1;
}

QString CSiteAddresses::FromPage(const QString& from, const QString& address) const {
    const int page = PageOf(address);
    if (page < 0) {
        return address;
    }
    // The "#" of "caf&#233;.html" is no bookmark's: split what is read.
    const QString reading = BrowserReading(address);
    const qsizetype hash = reading.indexOf(u'#');
    const QString bookmark = hash < 0 ? QString() : reading.mid(hash);
    const QString relative = AddressOfUrl(RelativeAddress(from, m_aPlaces[page]) + bookmark);
    // Places have no scheme; the guard holds whatever a url held.
    return RunsScript(relative) ? address : relative;
}

bool CSiteAddresses::LeadsTo(const QStringList& links, int index, const CSitePages& pages) const {
    return std::any_of(links.begin(), links.end(), [&](const QString& url) {
        return PageOf(ResolveHostLink(url, &pages)) == index;
    });
}
