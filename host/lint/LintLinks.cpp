// The link checks: addresses that publish as broken links.

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>

#include "host/AddressReading.h"
#include "host/SiteTree.h"
#include "host/lint/LintSite.h"
#include "host/lint/LintText.h"
#include "host/lint/ProjectLinter.h"
#include "output/PublishPaths.h"

namespace {

// What the link dialog fills in when a kind of link is chosen.
constexpr QLatin1StringView kPlaceholders[] = {
    QLatin1StringView("http://"), QLatin1StringView("mailto:"), QLatin1StringView("file://")};

constexpr QLatin1StringView kSmartScheme("smartlink://");
constexpr QLatin1StringView kFileScheme("file://");

// `path` itself or a path below `folder`; both absolute and clean.
bool IsInside(const QString& path, const QString& folder) {
    // An empty folder stands for no project. Without this test every absolute path would count as
    // inside: it starts with the empty string, and its first character is a slash.
    if (folder.isEmpty()) {
        return false;
    }
    // The slash after the prefix matters: /srv/website/a starts with /srv/web, but its character
    // at index 8 is "s", so it lies outside. The root is asked for by itself, since it already
    // ends in the slash.
    return path == folder || folder == u"/" ||
           (path.startsWith(folder) && path.at(folder.size()) == u'/');
}

// The file a path names in the end: its links followed when it exists.
QString RealPath(const QString& path) {
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

// The special links that depend on where the current page stands in the site; CheckLink explains a
// failure of these and calls any other unresolved keyword unknown.
bool IsSiteRelation(const QString& keyword) {
    for (const char* relation : {"parent", "child", "next", "previous"}) {
        if (keyword.compare(QLatin1StringView(relation), Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

// What a designer types for the "To:" of an e-mail: a name, "@" and a
// domain, with nothing that makes it a path.
bool IsMailAddress(const QString& text) {
    const qsizetype at = text.indexOf(u'@');
    // At or below 0 means no "@" at all (-1) or nothing before it; the second test refuses an "@"
    // with nothing behind it.
    if (at <= 0 || at == text.size() - 1) {
        return false;
    }
    return std::none_of(text.begin(), text.end(),
                        [](QChar c) { return c == u'/' || c == u'#' || c == u'?' || c.isSpace(); });
}

}  // namespace

void CProjectLinter::CheckLink(const CMenuItem& link, const CAt& at) {
    // A divider publishes no anchor, so its address goes nowhere.
    if (link.m_strText == u"---") {
        return;
    }
    const QString& url = link.m_strURL;
    const QString trimmed = url.trimmed();
    if (trimmed.isEmpty()) {
        Fail(at, "address", QStringLiteral("the address is empty"));
        return;
    }
    for (const QLatin1StringView placeholder : kPlaceholders) {
        if (trimmed.compare(placeholder, Qt::CaseInsensitive) == 0) {
            Fail(at, "address",
                 QStringLiteral("the address is only %1, as the link dialog fills it in")
                     .arg(Quoted(trimmed)));
            return;
        }
    }
    if (IsFileLink(url)) {
        CheckFileLink(url, at);
        return;
    }
    // Judged as the browser reads it: "&#106;avascript:" and
    // " JaVa\tScript:" are "javascript:" addresses.
    const QString reading = BrowserReading(url);
    if (RunsScript(url)) {
        Fail(at, "address",
             QStringLiteral("%1 is a \"%2:\" address: following it runs script on the published "
                            "page (the page's own actions are the special links print, back, "
                            "reload and close)")
                 .arg(Quoted(url), SchemeOf(reading)));
        return;
    }
    CheckAddressForm(reading, at);
    // Only an address that begins with "file://" copies a file; anywhere
    // else the text is part of a web address and is published as it is.
    if (url.contains(kFileScheme, Qt::CaseInsensitive)) {
        Warn(at, "address",
             QStringLiteral("%1 holds \"file://\" after its start: it is published as it "
                            "is and no file is copied")
                 .arg(Quoted(url)));
    }
    const qsizetype colon = url.indexOf(u':');
    if (colon < 0 && IsMailAddress(trimmed)) {
        Fail(at, "email-scheme",
             QStringLiteral("%1 is an e-mail address without \"mailto:\", published as a page of "
                            "the site: write it as %2")
                 .arg(Quoted(url), Quoted(QStringLiteral("mailto:") + trimmed)));
        return;
    }
    if (colon < 0) {
        CheckPageLink(url, at);
        return;
    }
    const QStringView scheme = QStringView(url).left(colon);
    if (scheme.compare(QLatin1StringView("file"), Qt::CaseInsensitive) == 0) {
        Fail(at, "address",
             QStringLiteral("%1 is no file link publishing copies: those begin with "
                            "\"file://\"")
                 .arg(Quoted(url)));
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
            Fail(at, "address",
                 QStringLiteral("%1 is not a special link publishing knows (parent, child, "
                                "next, previous, back, close, print, reload)")
                     .arg(Quoted(url)));
        } else if (pages == nullptr) {
            Fail(at, "address",
                 QStringLiteral("%1 is resolved from the site structure, which was not given")
                     .arg(Quoted(url)));
        } else if (!m_options.site->HasCurrentPage()) {
            Fail(at, "address",
                 QStringLiteral("%1 cannot be resolved: the site marks no current page")
                     .arg(Quoted(url)));
        } else {
            Fail(at, "address",
                 QStringLiteral("%1 cannot be resolved: the current page has no %2 page")
                     .arg(Quoted(url), keyword.toLower()));
        }
    }
}

void CProjectLinter::CheckAddressForm(const QString& reading, const CAt& at) {
    // Web and site addresses only: the others are no paths a browser mends.
    const QString scheme = SchemeOf(reading);
    if (!scheme.isEmpty() && scheme != u"http" && scheme != u"https") {
        return;
    }
    QString repaired;
    const QString fault = AddressRepair(reading, repaired);
    if (!fault.isEmpty()) {
        Warn(at, "address",
             QStringLiteral("%1 holds %2, which an address cannot hold as written and browsers "
                            "repair each in their way: write %3")
                 .arg(Quoted(reading), fault, Quoted(repaired)));
    }
}

// Looks at the file on this machine. Errors end the check, warnings do not: a file that others
// cannot read and that lies outside both folders gets two warnings.
void CProjectLinter::CheckFileLink(const QString& url, const CAt& at) {
    // Publishing copies the file named after "file://".
    const QString path = FileLinkPath(url);
    // Comes first because an entry such as /proc/version can look like an ordinary file and would
    // get no more than a warning below.
    if (const QString system = SystemFolderOf(path); !system.isEmpty()) {
        Fail(at, "address",
             QStringLiteral("%1 lies under %2: publishing refuses the system's own files")
                 .arg(Quoted(path), system));
        return;
    }
    const QFileInfo file(path);
    // Told apart here because isFile is false for a folder too, and the next message would say it
    // does not exist.
    if (file.isDir()) {
        Fail(at, "address", QStringLiteral("%1 is a folder, not a file").arg(Quoted(path)));
        return;
    }
    if (!file.isFile()) {
        Fail(at, "address", QStringLiteral("the file %1 does not exist").arg(Quoted(path)));
        return;
    }
    if (!file.permission(QFileDevice::ReadOther)) {
        Warn(at, "address",
             QStringLiteral("the file %1 is not readable by others; its published copy "
                            "will be readable by everyone")
                 .arg(Quoted(path)));
    }
    // Links are followed on both sides, so a link in the home folder that leads to /srv/a.pdf
    // counts as lying in /srv, and a home folder that is itself a link still matches.
    const QString real = RealPath(path);
    const QString home =
        RealPath(m_options.homeFolder.isEmpty() ? QDir::homePath() : m_options.homeFolder);
    const QString project =
        m_options.projectFolder.isEmpty() ? QString() : RealPath(m_options.projectFolder);
    if (!IsInside(real, home) && !IsInside(real, project)) {
        Warn(at, "address",
             QStringLiteral("the file %1 lies outside your home folder and the project's "
                            "folder: check that it is meant to be published")
                 .arg(Quoted(path)));
    }
}

void CProjectLinter::CheckPageLink(const QString& url, const CAt& at) {
    const CLintSite* site = m_options.site;
    if (site == nullptr) {
        // "#" alone is the top of the page itself.
        if (url.trimmed() != u"#") {
            Warn(at, "address",
                 QStringLiteral("%1 is a page of the site or a bookmark, which cannot be checked "
                                "without the site structure")
                     .arg(Quoted(url)));
        }
        return;
    }
    // The link dialog stores a page's url as the site file writes it
    // ("r&amp;d.html"); both are read as the browser reads them.
    const QString reading = BrowserReading(url);
    const qsizetype hash = reading.indexOf(u'#');
    const QString page = hash < 0 ? reading : reading.left(hash);
    // "my%20page.html" is the page "my page.html" as a browser asks for it.
    const QString file = site->HasPage(page) ? page : PercentDecoded(page);
    if (!page.isEmpty() && !site->HasPage(file)) {
        Fail(at, "address",
             QStringLiteral("no page of the site has the address %1").arg(Quoted(page)));
        return;
    }
    const QString bookmark = hash < 0 ? QString() : reading.mid(hash + 1);
    // "#name" alone points into the page being edited, when the site says
    // which one that is.
    if (bookmark.isEmpty() || (page.isEmpty() && !site->HasCurrentPage())) {
        return;
    }
    const QSet<QString> bookmarks = site->Bookmarks(file);
    if (bookmarks.contains(bookmark) || bookmarks.contains(PercentDecoded(bookmark))) {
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
    Fail(at, "address", message);
}
