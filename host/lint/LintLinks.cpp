// The link checks: addresses that publish as broken links.

#include <QFileInfo>
#include <QStringList>

#include "host/SiteTree.h"
#include "host/lint/LintSite.h"
#include "host/lint/LintText.h"
#include "host/lint/ProjectLinter.h"

namespace {

// What the link dialog fills in when a kind of link is chosen.
constexpr QLatin1StringView kPlaceholders[] = {
    QLatin1StringView("http://"), QLatin1StringView("mailto:"), QLatin1StringView("file://")};

constexpr QLatin1StringView kSmartScheme("smartlink://");
constexpr QLatin1StringView kFileScheme("file://");

bool IsSiteRelation(const QString& keyword) {
    for (const char* relation : {"parent", "child", "next", "previous"}) {
        if (keyword.compare(QLatin1StringView(relation), Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

void CProjectLinter::CheckLink(const CMenuItem& link, const QString& where) {
    // A divider publishes no anchor, so its address goes nowhere.
    if (link.m_strText == u"---") {
        return;
    }
    const QString& url = link.m_strURL;
    const QString trimmed = url.trimmed();
    if (trimmed.isEmpty()) {
        Fail(where, QStringLiteral("the address is empty"));
        return;
    }
    for (const QLatin1StringView placeholder : kPlaceholders) {
        if (trimmed.compare(placeholder, Qt::CaseInsensitive) == 0) {
            Fail(where, QStringLiteral("the address is only %1, as the link dialog fills it in")
                            .arg(Quoted(trimmed)));
            return;
        }
    }
    const qsizetype colon = url.indexOf(u':');
    if (colon < 0) {
        CheckPageLink(url, where);
        return;
    }
    const QStringView scheme = QStringView(url).left(colon);
    if (scheme.compare(QLatin1StringView("file"), Qt::CaseInsensitive) == 0) {
        // Publishing copies the file named after "file://".
        const qsizetype start = url.indexOf(kFileScheme, 0, Qt::CaseInsensitive);
        const QString path = start >= 0 ? url.mid(start + kFileScheme.size()) : url.mid(colon + 1);
        const QFileInfo file(path);
        if (file.isDir()) {
            Fail(where, QStringLiteral("%1 is a folder, not a file").arg(Quoted(path)));
        } else if (!file.isFile()) {
            Fail(where, QStringLiteral("the file %1 does not exist").arg(Quoted(path)));
        }
        return;
    }
    if (scheme.compare(QLatin1StringView("smartlink"), Qt::CaseInsensitive) == 0) {
        const CSitePages* pages = m_options.site ? &m_options.site->Pages() : nullptr;
        if (ResolveHostLink(url, pages) != url) {
            return;
        }
        const QString keyword = url.startsWith(kSmartScheme, Qt::CaseInsensitive)
                                    ? url.mid(kSmartScheme.size())
                                    : QString();
        if (!IsSiteRelation(keyword)) {
            Fail(where, QStringLiteral("%1 is not a special link publishing knows (parent, child, "
                                       "next, previous, back, close, print, reload)")
                            .arg(Quoted(url)));
        } else if (pages == nullptr) {
            Fail(where,
                 QStringLiteral("%1 is resolved from the site structure, which was not given")
                     .arg(Quoted(url)));
        } else if (!m_options.site->HasCurrentPage()) {
            Fail(where, QStringLiteral("%1 cannot be resolved: the site marks no current page")
                            .arg(Quoted(url)));
        } else {
            Fail(where, QStringLiteral("%1 cannot be resolved: the current page has no %2 page")
                            .arg(Quoted(url), keyword.toLower()));
        }
    }
}

void CProjectLinter::CheckPageLink(const QString& url, const QString& where) {
    const CLintSite* site = m_options.site;
    if (site == nullptr) {
        return;
    }
    const qsizetype hash = url.indexOf(u'#');
    const QString page = hash < 0 ? url : url.left(hash);
    if (!page.isEmpty() && !site->HasPage(page)) {
        Fail(where, QStringLiteral("no page of the site has the address %1").arg(Quoted(page)));
        return;
    }
    const QString bookmark = hash < 0 ? QString() : url.mid(hash + 1);
    // "#name" alone points into the page being edited, when the site says
    // which one that is.
    if (bookmark.isEmpty() || (page.isEmpty() && !site->HasCurrentPage())) {
        return;
    }
    const QSet<QString> bookmarks = site->Bookmarks(page);
    if (bookmarks.contains(bookmark)) {
        return;
    }
    QString message =
        page.isEmpty()
            ? QStringLiteral("the current page has no bookmark %1").arg(Quoted(bookmark))
            : QStringLiteral("the page %1 has no bookmark %2").arg(Quoted(page), Quoted(bookmark));
    // Browsers match bookmarks with their letter case; say so when only the
    // case differs.
    for (const QString& name : bookmarks) {
        if (name.compare(bookmark, Qt::CaseInsensitive) == 0) {
            message += QStringLiteral(" (it has %1: bookmarks match with their letter case)")
                           .arg(Quoted(name));
            break;
        }
    }
    Fail(where, message);
}
