#pragma once
// What the design window says about a publish into a folder that already
// holds files: the question it asks before it replaces files the program did
// not write (or that changed since it wrote them), and what was left.

#include <QString>
#include <QStringList>

struct CPublishResult;

class QWidget;

// The files in `folder`, one "PATH: why" line each, named in a message
// relative to the folder (a screenful at most, then how many more), with
// the choices Replace and Cancel; true for Replace. Run through the
// modal-run seam; Cancel is the default.
bool AskToReplace(const QStringList& conflicts, const QString& folder, QWidget* owner);

// The message's text.
QString ReplaceQuestionText(const QStringList& conflicts, const QString& folder);

// The status line when the question was answered with Cancel.
QString NothingPublishedLine(const QStringList& conflicts, const QString& folder);

// The files the folder's record holds that were not published this time,
// one line each after a blank line; empty when there are none.
QString LeftOverLines(const CPublishResult& result);

class QMainWindow;

// What was published into `folder`, said once for every publish: the status
// line, and a message for files left out, warnings, or (for a site) the
// whole summary. A publish that asked about files in the way and was told
// Cancel says only that nothing was published. True when nothing failed.
struct CPublishReport {
    QString folder;
    bool site = false;         // every page, with the site's summary
    bool pagesFolder = false;  // the bar put into the designer's own pages
};
bool ReportPublished(QMainWindow& window, const CPublishResult& result,
                     const CPublishReport& report);
