#pragma once
// What a publish is asked for, in the terms both the publish command and the
// design window have: one function turns them into the request, so that the
// same project, site, pages folder and options give the same bytes however
// the publish starts.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "host/Preview.h"
#include "host/publish/SitePublisher.h"

struct CPublishInputs {
    QString output;  // the folder
    QString id = QString::fromLatin1(kDefaultPublishId);
    QStringList folders;  // "ext|folder" entries, already checked
    // The widths whose style sheets are published. Without them, those the
    // project has font sizes for: a width is published because the design
    // stores sizes for it, never because a window offers it for editing.
    std::optional<QList<int>> breakpoints;
    // The site structure, already checked: with it every page of the site is
    // published at its url, and with `pagesFolder` into the designer's pages.
    std::optional<QString> siteText;
    QString pagesFolder;
    bool inlineCss = false;  // with a site: the style sheet inside every page
    int designWidth = kDesignWidth;
    QString nodeModules;  // where jquery and font-awesome are found
    QString project;      // the project's file, empty for the default object
};

// The request publishing the object stored as `block` as `inputs` say. The
// caller adds, if it likes, progress and whether files in the way are
// replaced.
CPublishRequest BuildPublishRequest(const CPublishInputs& inputs, const QByteArray& block);
