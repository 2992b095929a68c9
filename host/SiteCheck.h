#pragma once
// The checks a site structure file must pass before the host publishes or
// audits against it. The module's parser never fails: it reads what it can
// and drops the rest, so a slip in the file turns into links that go
// nowhere. This finds those slips, each with its place in the file.

#include <QByteArray>
#include <QList>
#include <QString>

struct CSiteFault {
    int line = 0;    // from 1
    int column = 0;  // from 1, in characters
    QString message;
};

// The faults of a site structure text, in the order of the file:
//  - text that is not well-formed XML;
//  - markup the module reads otherwise than XML does: an attribute value in
//    single quotes or holding ">", an element name followed by a tab or a
//    line break, ">" inside a comment;
//  - a page without a url, a url that leaves the site's folder (a scheme,
//    an absolute path, ".." above the top) or names no file, one with a
//    control character, and a url that names the same file as an earlier
//    page's. Urls are judged as browsers read them: entities decoded
//    ("&#106;avascript:" has a scheme, "r&amp;d.html" is the file
//    "r&d.html"), the spaces and control characters around them dropped.
QList<CSiteFault> CheckSiteText(const QString& text);

// "FILE:LINE:COLUMN: message" for each fault, one line each.
QByteArray FormatSiteFaults(const QString& file, const QList<CSiteFault>& faults);
