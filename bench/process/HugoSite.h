#pragma once
// The reference a whole site is weighed against: a static-site generator's
// source of the same pages (the home page, then folders of ten, each page at
// the same place), each page with a navigation of `links` links spread over
// the site and the current one marked. Layouts of its own, no theme.

#include <QString>

// Writes the source into `folder` (made if missing); the text of what went
// wrong, or empty.
QString WriteHugoSite(const QString& folder, int pages, int links);
