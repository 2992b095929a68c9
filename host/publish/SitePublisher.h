#pragma once
// Publishing the bar into a folder, in the order a host drives the publish
// protocol. The publish command and the design window share it, so both
// produce the same site. A publish without a site is a site of one page,
// the object itself at index.html; with a site, every page at its url.
//
// The steps of a publish, in order:
//  1. The site read: the object is given the site structure.
//  2. The pages folder and the output folder checked, and the folder made,
//     before anything is written.
//  3. The object prepared: its publish folders, the default breakpoint, and
//     the bar painted at the design width (the style sheet uses the button
//     height that painting measures).
//  4. The shared files planned once: what the object copies (from a trial
//     run), the shared scripts and fonts it asks for, the keyboard script
//     and, for a site, the bar's style sheet (unless inlineCss).
//  5. Every page built from an object of its own, pages at once on every
//     core and taken in site order (loaded with the object's
//     block, its button to the page marked active; without a site, the
//     object itself): its addresses as seen from its folder, the markup,
//     the style sheets, the scripts, then the page assembled, or put into
//     the designer's page at its marker.
//  6. The pages folder's other files planned.
//  7. Everything written at once, the object's own files included, unless a
//     file in the way would be replaced unasked (then nothing is written).

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "host/Preview.h"
#include "host/loader/ExtensionModule.h"
#include "interface/PagewrightExtension.h"

inline constexpr const char* kDefaultPublishId = "arbelon1";

struct CPublishRequest {
    QString output;  // the folder; created when missing
    QString id = QString::fromLatin1(kDefaultPublishId);
    QStringList folders;     // "ext|folder" entries, already checked
    QList<int> breakpoints;  // widths in pixels, any order
    bool hasSite = false;
    // The site structure, when hasSite: every page of the site is published,
    // each at its url, instead of one index.html.
    QString siteText;
    // With hasSite: the folder of the designer's own pages. Each page is
    // taken from there (at its url) and the bar put in at its marker; a page
    // without one is copied as it is, a missing one published as our own.
    // The folder's other files come along (CPagesFolderFiles); when it is
    // the output folder, each page is replaced where it is.
    QString pagesFolder;
    int designWidth = kDesignWidth;
    QString nodeModules;  // where jquery and font-awesome are found
    QString title;        // the page's title
    // Told after each page of the site, written or not, how many are done of
    // how many.
    std::function<void(int done, int total)> progress;
    // Asked before anything is written, with each file in the way that the
    // program did not write or that changed since it wrote it ("PATH: why"
    // lines); true replaces them. Without it they are never replaced.
    std::function<bool(const QStringList& conflicts)> replace;
    // With hasSite: the bar's style sheet and its media queries inside every
    // page, instead of once as a file ("ID.css", in the folder --folders
    // gives css files) that every page links to.
    bool inlineCss = false;
    // How many pages of a site are built at once; 0: the
    // PAGEWRIGHT_PUBLISH_THREADS variable's number, else one per core. The
    // site is the same byte for byte however many.
    int threads = 0;
    // Removes the files the folder's record holds that this publish does not
    // write, when they are unchanged since they were written.
    bool prune = false;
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
    // With a pages folder apart from the output folder: its other files,
    // copied to the same places.
    QList<CPublishedCopy> fromPages;
    // The files in the way that were not replaced ("PATH: why", the why
    // "not written by pagewright" or "changed since pagewright wrote it");
    // with any, nothing was written.
    QStringList conflicts;
    int written = 0;    // files written
    int unchanged = 0;  // files that held their bytes already, left alone
    // Absolute paths of the files the folder's record holds that were not
    // published this time: kept as written, kept because they changed since,
    // and removed (with prune).
    QStringList leftOver;
    QStringList leftChanged;
    QStringList pruned;
};

// Publishes `object` as the request says, the steps above. `module` makes
// the pages' objects and answers for them (where a linked file is
// published, what CopyFiles copied). The object's addresses are rewritten
// and its breakpoint moves to the default, so callers that keep the object
// publish a copy. Every file goes through CSafePublishFolder. Throws
// CHostError only when the folder itself cannot be made or opened.
CPublishResult PublishSite(CPagewrightExtensionInterface& object, const CPublishRequest& request,
                           CExtensionModule& module);

// Where jquery and font-awesome are looked for when not given: the
// PAGEWRIGHT_NODE_MODULES variable, else the installed tree's shared files,
// else the npm packages of the build.
QString DefaultNodeModules();

// Breakpoint widths widest first, without repeats: the cascade order.
QList<int> CascadeOrder(QList<int> breakpoints);
