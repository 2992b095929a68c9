#pragma once
// Publishing one page around the bar into a folder, in the order a host
// drives the publish protocol. The publish command and the design window
// share it, so both produce the same site.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "host/Preview.h"
#include "host/loader/ModuleLoader.h"
#include "interface/PagewrightExtension.h"

inline constexpr const char* kDefaultPublishId = "arbelon1";

struct CPublishRequest {
    QString output;  // the folder; created when missing
    QString id = QString::fromLatin1(kDefaultPublishId);
    QStringList folders;     // "ext|folder" entries, already checked
    QList<int> breakpoints;  // widths in pixels, any order
    bool hasSite = false;
    QString siteText;  // the site structure, when hasSite
    // With hasSite: every page of the site, each at its url, instead of one
    // index.html. Each page is published from a new object made by
    // createObject and loaded with the object's block; realUrl is the
    // module's GetRealURL (CModule::GetRealURL).
    bool everyPage = false;
    // With everyPage: the folder of the designer's own pages. Each page is
    // taken from there (at its url) and the bar put in at its marker; a page
    // without one is copied as it is, a missing one published as our own.
    QString pagesFolder;
    std::function<std::shared_ptr<CPagewrightExtensionInterface>()> createObject;
    std::function<QString(CPagewrightExtensionInterface&, const QString&)> realUrl;
    int designWidth = kDesignWidth;
    QString nodeModules;  // where jquery and font-awesome are found
    QString title;        // the page's title
    // The object's report of its last CopyFiles (CModule::CopyFilesReport);
    // without it, or without the entry point, only CopyFiles' answer is known.
    std::function<std::optional<QString>(CPagewrightExtensionInterface&)> copyFilesReport;
    // With everyPage: told after each page of the site, written or not, how
    // many are done of how many.
    std::function<void(int done, int total)> progress;
};

struct CPublishedCopy {
    QString source;  // the linked file
    QString place;   // where it is in the site ("docs/notes.txt")
};

struct CPublishResult {
    QString index;      // absolute path of index.html (of the first page)
    QStringList pages;  // absolute path of every page written, in site order
    // With every page of a site: the absolute path of the site's current page
    // (the one a preview shows), when the site marks one; else empty.
    QString current;
    QByteArray warnings;           // "pagewright: warning: ..." lines
    QList<CPublishedCopy> copied;  // the linked files the object copied
    // One line per file that was not written or was refused: its path, ": "
    // and why. The rest of the site is written all the same.
    QStringList failures;
    // With a pages folder: the place of each page there that holds no marker
    // (copied as it is, and warned about).
    QStringList unmarked;
};

// Publishes `object` as the request says. The object's addresses are
// rewritten and its breakpoint moves to the default, so callers that keep
// the object publish a copy. Every file goes through CSafePublishFolder.
// Throws CHostError only when the folder itself cannot be made or opened.
CPublishResult PublishSite(CPagewrightExtensionInterface& object, const CPublishRequest& request);

// Where jquery and font-awesome are looked for when not given: the
// PAGEWRIGHT_NODE_MODULES variable, else the installed tree's shared files,
// else the npm packages of the build.
QString DefaultNodeModules();

// Breakpoint widths widest first, without repeats: the cascade order.
QList<int> CascadeOrder(QList<int> breakpoints);
