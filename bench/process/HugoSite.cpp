/*
 * Generates the input tree for a Hugo build: one configuration with the whole menu, one template
 * used for both the home page and the inner pages, and a content file per page that holds only a
 * title. The menu entries and the content files take their paths from the same
 * bench_site::PagePlace, which is what lets an entry refer to an existing page. Writing stops at
 * the first file that fails, and the caller gets a single message for the whole folder.
 */
#include "bench/process/HugoSite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "bench/SiteBuilder.h"

namespace {

// The page template: the navigation, then the page's title in <main>.
constexpr char kLayout[] =
    "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
    "<title>{{ .Title }}</title></head><body>\n"
    "<nav><ul>{{ $page := . }}{{ range .Site.Menus.main }}"
    "<li{{ if $page.IsMenuCurrent \"main\" . }} class=\"active\"{{ end }}>"
    "<a href=\"{{ .URL | relURL }}\">{{ .Name }}</a></li>{{ end }}</ul></nav>\n"
    "<main><h1>{{ .Title }}</h1>{{ .Content }}</main>\n</body></html>\n";

// Creates the parent folders first, since pages lie in nested folders. A short write counts as a
// failure too.
bool Write(const QString& path, const QByteArray& text) {
    QFile file(path);
    return QDir().mkpath(QFileInfo(path).path()) && file.open(QIODevice::WriteOnly) &&
           file.write(text) == text.size();
}

QByteArray Page(const QString& title) {
    return "---\ntitle: \"" + title.toUtf8() + "\"\n---\n";
}

}  // namespace

QString WriteHugoSite(const QString& folder, int pages, int links) {
    // Pages at name.html with links relative to each page, as the host
    // publishes them; no list, feed, sitemap or error pages besides.
    QByteArray config =
        "baseURL = \"/\"\ntitle = \"bench\"\nuglyURLs = true\nrelativeURLs = true\n"
        "disableKinds = [\"taxonomy\", \"term\", \"RSS\", \"sitemap\", \"robotsTXT\", "
        "\"404\", \"section\"]\n";
    for (int link = 0; link < links; ++link) {
        // Integer arithmetic spreads the links evenly from the home page on: with 1000 pages and
        // 50 links, link 1 goes to page 20 and link 49 to page 980.
        const int page = link * pages / links;
        // Entries that name their page, so that the page knows it is current.
        QString content = page == 0 ? QString() : bench_site::PagePlace(page);
        content.chop(content.isEmpty() ? 0 : 5);  // ".html"
        // The weight starts at 1 because Hugo treats a weight of 0 as unset, which would move the
        // first link out of its order.
        config += QStringLiteral(
                      "[[menu.main]]\nname = \"Link %1\"\npageRef = \"/%2\"\n"
                      "weight = %3\n")
                      .arg(page)
                      .arg(content)
                      .arg(link + 1)
                      .toUtf8();
    }
    bool written =
        Write(folder + QStringLiteral("/config.toml"), config) &&
        Write(folder + QStringLiteral("/layouts/_default/single.html"), kLayout) &&
        Write(folder + QStringLiteral("/layouts/index.html"), kLayout) &&
        Write(folder + QStringLiteral("/content/_index.md"), Page(QStringLiteral("Home")));
    // Starts at 1 because page 0 is the home page, already written as _index.md.
    for (int page = 1; written && page < pages; ++page) {
        QString place = bench_site::PagePlace(page);
        place.replace(QStringLiteral(".html"), QStringLiteral(".md"));
        written = Write(folder + QStringLiteral("/content/") + place,
                        Page(QStringLiteral("P%1").arg(page)));
    }
    return written ? QString() : QStringLiteral("cannot write the site source into ") + folder;
}
