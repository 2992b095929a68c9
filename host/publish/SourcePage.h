#pragma once
// The designer's own pages, read from their folder with the bar put in.

#include <QByteArray>
#include <QString>

#include "host/publish/PageEmbedder.h"

// A page taken from the designer's folder of pages, ready to write.
struct CSourcePage {
    enum class EOutcome {
        Embedded,    // `bytes` is the page with the bar
        NoMarker,    // `bytes` is the page unchanged
        Missing,     // no such file: publish a page of our own
        Unreadable,  // nothing to write; `warning` says why (or why refused)
    };
    EOutcome outcome = EOutcome::Missing;
    QByteArray bytes;
    // One line naming the source file, without the program's "warning:"
    // prefix, such as
    // "SRC/about.html: no <!-- arbelon --> marker; copied unchanged"; empty
    // for a page embedded without a warning.
    QString warning;
};

// Reads the page at `url` below `sourceFolder` (CSafeSourceFolder) and
// embeds the bar into it. A url that would leave the folder (absolute, ".."),
// a link on the way, a file that is not regular and a file under /proc, /sys
// or /dev are Unreadable, and nothing is waited on.
CSourcePage EmbedSourcePage(const CPageEmbedder& embedder, const QString& sourceFolder,
                            const QString& url);
