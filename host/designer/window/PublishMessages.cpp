/*
 * Puts the outcome of a publish into words. AskToReplace is the question asked during a publish,
 * when files are in the way; ReportPublished comes afterwards and chooses between the conflict
 * line, the page report and the site report. Its return value tells whether the publish was
 * complete: conflicts and failures make it false, warnings do not.
 */
#include "host/designer/window/PublishMessages.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>

#include "host/HostError.h"
#include "host/designer/window/MessageBoxes.h"

#include "host/publish/SitePublisher.h"
#include "platform/MessageBox.h"
#include "platform/TemplateControls.h"
#include "platform/WindowMessages.h"

namespace {

// As many lines as a message shows on a small screen without scrolling.
constexpr qsizetype kScreenful = 15;

}  // namespace

QString ReplaceQuestionText(const QStringList& conflicts, const QString& folder) {
    // The closing slash keeps a neighbour such as "/out2/a.html" from matching the folder "/out",
    // and is cut off with the prefix, so "/out/css/a.css" is listed as "css/a.css". A path outside
    // the folder is listed whole.
    const QString root = QDir(folder).absolutePath() + u'/';
    QString text = QStringLiteral(
                       "The folder %1 holds files that Pagewright did not write, or "
                       "that changed since it wrote them:\n\n")
                       .arg(QDir::toNativeSeparators(QDir(folder).absolutePath()));
    // One line is given up for the "and N more" text when the list is too long: 15 conflicts are
    // all listed, while 16 give 14 names and "and 2 more", again 15 lines.
    const qsizetype shown = conflicts.size() > kScreenful ? kScreenful - 1 : conflicts.size();
    for (qsizetype i = 0; i < shown; ++i) {
        const QString& conflict = conflicts[i];
        const QString line = conflict.startsWith(root) ? conflict.mid(root.size()) : conflict;
        // A file name may hold a line break; replacing it keeps one line for each file, which the
        // limit above counts on.
        text += QDir::toNativeSeparators(line).replace(u'\n', u' ') + u'\n';
    }
    if (shown < conflicts.size()) {
        text += QStringLiteral("and %1 more\n").arg(conflicts.size() - shown);
    }
    text += QStringLiteral(
        "\nReplace them with the published files, or cancel and publish nothing? To put the "
        "bar into pages of your own, publish the site with them as its pages folder.");
    return text;
}

bool AskToReplace(const QStringList& conflicts, const QString& folder, QWidget* owner) {
    QMessageBox box(owner ? owner : QApplication::activeWindow());
    box.setWindowTitle(QGuiApplication::applicationDisplayName());
    box.setIcon(QMessageBox::Warning);
    box.setText(ReplaceQuestionText(conflicts, folder));
    QPushButton* replace = box.addButton(QStringLiteral("&Replace"), QMessageBox::AcceptRole);
    QPushButton* cancel = box.addButton(QMessageBox::Cancel);
    // The ids let a run that ends without a click still carry an answer, which the return
    // statement below reads from the result.
    SetDlgCtrlID(replace, IDOK);
    SetDlgCtrlID(cancel, IDCANCEL);
    replace->setAccessibleName(StripMnemonic(replace->text()));
    cancel->setAccessibleName(StripMnemonic(cancel->text()));
    // Replacing is never what Return does by accident.
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    const int result = ModalRunner::Run(box);
    // A click is recognised by its button. The result of the run counts only when no button was
    // clicked, and then IDOK means Replace; anything else publishes nothing.
    return box.clickedButton() == replace || (box.clickedButton() == nullptr && result == IDOK);
}

QString NothingPublishedLine(const QStringList& conflicts, const QString& folder) {
    return QStringLiteral("Nothing published into %1: %2 file(s) in the way were kept")
        .arg(QDir::toNativeSeparators(folder))
        .arg(conflicts.size());
}

// Each entry begins with a line break, so the text can be appended straight to a message.
QString LeftOverLines(const CPublishResult& result) {
    QString lines;
    for (const QString& path : result.leftOver) {
        lines += QStringLiteral("\nNo longer in the site, kept: ") + QDir::toNativeSeparators(path);
    }
    for (const QString& path : result.leftChanged) {
        lines += QStringLiteral("\nNo longer in the site, kept (changed since it was written): ") +
                 QDir::toNativeSeparators(path);
    }
    for (const QString& path : result.pruned) {
        lines +=
            QStringLiteral("\nNo longer in the site, removed: ") + QDir::toNativeSeparators(path);
    }
    // One more line break sets the block off with a blank line; with nothing left over the text
    // stays empty and adds no gap.
    return lines.isEmpty() ? lines : u'\n' + lines;
}

namespace {

// A complete publish without warnings is told in the status bar alone. Failures and warnings each
// get their own box, so both can appear one after the other, but only failures make the result
// false.
bool ReportPage(QMainWindow& window, const CPublishResult& result) {
    const bool whole = result.failures.isEmpty();
    const QString index = QDir::toNativeSeparators(result.index);
    const QString copied =
        result.copied.isEmpty()
            ? QString()
            : QStringLiteral(", %1 linked file(s) copied").arg(result.copied.size());
    window.statusBar()->showMessage(whole ? QStringLiteral("Published %1%2").arg(index, copied)
                                          : QStringLiteral("Published %1 with %2 file(s) missing%3")
                                                .arg(index)
                                                .arg(result.failures.size())
                                                .arg(copied));
    if (!whole) {
        QStringList lines;
        // as_const keeps the loop from detaching the shared list, that is, from copying it.
        for (const QString& failure : std::as_const(result.failures)) {
            lines.append(FileFailureLine(failure));
        }
        ShowMessage(&window,
                    QStringLiteral("These files were not published:\n\n") + lines.join(u'\n'),
                    QMessageBox::Critical);
    }
    if (!result.warnings.isEmpty()) {
        ShowMessage(&window, QString::fromUtf8(result.warnings).trimmed(), QMessageBox::Warning);
    }
    return whole;
}

bool ReportSite(QMainWindow& window, const CPublishResult& result, const CPublishReport& report) {
    // Counts line breaks, so it relies on each warning ending with one: "a\nb\n" counts as 2. The
    // trailing break is trimmed only where the text is shown.
    const qsizetype warnings = QString::fromUtf8(result.warnings).count(u'\n');
    QString summary = QStringLiteral(
                          "Published %1 page(s) into %2: %3 without a marker, %4 warning(s), "
                          "%5 failure(s), %6 file(s) written, %7 unchanged")
                          .arg(result.pages.size())
                          .arg(QDir::toNativeSeparators(report.folder))
                          .arg(result.unmarked.size())
                          .arg(warnings)
                          .arg(result.failures.size())
                          .arg(result.written)
                          .arg(result.unchanged);
    // Without a pages folder the count would have no meaning, so the summary leaves it out.
    if (report.pagesFolder) {
        summary += QStringLiteral("; %1 other file(s) copied from the pages folder")
                       .arg(result.fromPages.size());
    }
    window.statusBar()->showMessage(OneLine(summary));
    // The box repeats the summary and adds, in this order, the warnings, the failed files and the
    // files no longer in the site; the status bar has room for the summary only.
    QString details = summary;
    if (!result.warnings.isEmpty()) {
        details += QStringLiteral("\n\n") + QString::fromUtf8(result.warnings).trimmed();
    }
    for (const QString& failure : std::as_const(result.failures)) {
        details += u'\n' + FileFailureLine(failure);
    }
    details += LeftOverLines(result);
    const bool whole = result.failures.isEmpty();
    // Unlike the page report, this shows a box for a complete publish too, with the icon telling
    // the two outcomes apart.
    ShowMessage(&window, details, whole ? QMessageBox::Information : QMessageBox::Critical);
    return whole;
}

}  // namespace

bool ReportPublished(QMainWindow& window, const CPublishResult& result,
                     const CPublishReport& report) {
    // Conflicts are looked at first, because the counts of the other reports describe a publish
    // that took place. There is no box here, and the false result also keeps PreviewInBrowser from
    // opening a page.
    if (!result.conflicts.isEmpty()) {
        window.statusBar()->showMessage(NothingPublishedLine(result.conflicts, report.folder));
        return false;
    }
    return report.site ? ReportSite(window, result, report) : ReportPage(window, result);
}
