#pragma once
// Sites and bars of a given size for the benchmarks that publish whole
// sites: pages in folders of ten under a home page, and the object's first
// button copied into a bar whose links are spread over the pages. QtCore only,
// so that programs which drive the host from outside can build them too.

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace bench_site {

inline constexpr int kPagesPerFolder = 10;

// Where page `page` (0 is the home page) is published.
inline QString PagePlace(int page) {
    return page == 0 ? QStringLiteral("index.html")
                     : QStringLiteral("f%1/page%2.html").arg(page / kPagesPerFolder).arg(page);
}

// The site structure file of `pages` pages: the home page, then the others
// in folders of ten.
inline QString SiteText(int pages) {
    QString text = QStringLiteral("<site><page name=\"Home\" url=\"index.html\"/>");
    for (int page = 1; page < pages; ++page) {
        if (page % kPagesPerFolder == 1 || page == 1) {
            text += QStringLiteral("<folder name=\"f%1\">").arg(page / kPagesPerFolder);
        }
        text += QStringLiteral("<page name=\"P%1\" url=\"%2\"/>").arg(page).arg(PagePlace(page));
        if (page % kPagesPerFolder == 0 || page + 1 == pages) {
            text += QStringLiteral("</folder>");
        }
    }
    return text + QStringLiteral("</site>");
}

// `root` (an object's fields as the host's JSON has them) with a bar of
// `buttons` buttons holding `links` links in all, as evenly as they go,
// the n-th link leading to page n modulo `pages`. Each button is the
// object's first one, with one group of the links.
inline QJsonObject WithMenu(QJsonObject root, int buttons, int links, int pages) {
    const QJsonObject first = root["m_aButtons"].toArray()[0].toObject();
    QJsonArray menu;
    for (int b = 0; b < buttons; ++b) {
        QJsonArray items;
        for (int l = b * links / buttons; l < (b + 1) * links / buttons; ++l) {
            const int page = l % pages;
            items.append(QJsonObject{{"m_strText", QStringLiteral("Link %1").arg(page)},
                                     {"m_strURL", PagePlace(page)},
                                     {"m_strTarget", ""},
                                     {"m_strIcon", ""},
                                     {"m_bActive", 0},
                                     {"m_aItems", QJsonArray()}});
        }
        QJsonObject group = first["m_aItems"].toArray()[0].toObject();
        group["m_aItems"] = items;
        QJsonObject button = first;
        button["m_strText"] = QStringLiteral("Button %1").arg(b);
        button["m_aItems"] = QJsonArray{group};
        menu.append(button);
    }
    root["m_aButtons"] = menu;
    return root;
}

}  // namespace bench_site
