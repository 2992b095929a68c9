/*
 * Asks about left-behind copies one at a time and acts on the answer. FindLeftBehindWork supplies
 * the list, AskAboutCopy turns one entry into a modal question, and the loop restores, deletes or
 * keeps it. The list lives until OfferLeftBehindWork returns, and so do the locks inside it, so
 * the copies cannot be offered by a second program while a question is open. Once they are freed,
 * a copy that was kept can be found again at the next start.
 */
#include "host/designer/recovery/RecoveryOffer.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <algorithm>

#include "host/StoredBlock.h"
#include "host/designer/recovery/LeftBehindWork.h"
#include "host/designer/window/DesignWindow.h"
#include "host/designer/window/MessageBoxes.h"
#include "platform/ModalRunner.h"

namespace {

constexpr qsizetype kCaptionsShown = 8;

// The captions of the bar's first buttons, as a reminder of which work this is.
QString ButtonCaptions(const QByteArray& block) {
    const CMenuItemArray buttons = ReadStoredBlock(block).m_aButtons;
    QStringList captions;
    // first() must not be asked for more than there is, hence the min. With 11 buttons the text
    // names eight and ends in "and 3 more".
    for (const CMenuItem& button : buttons.first(std::min(buttons.size(), kCaptionsShown))) {
        captions.append(button.m_strText.isEmpty() ? QStringLiteral("(no caption)")
                                                   : button.m_strText);
    }
    if (buttons.size() > kCaptionsShown) {
        captions.append(QStringLiteral("and %1 more").arg(buttons.size() - kCaptionsShown));
    }
    return captions.isEmpty() ? QStringLiteral("none") : captions.join(QStringLiteral(", "));
}

QString Describe(const CRecoveryContent& content) {
    const QString name = content.project.isEmpty() ? QStringLiteral("Untitled")
                                                   : QFileInfo(content.project).fileName();
    const QString where = content.project.isEmpty()
                              ? QStringLiteral("an untitled project, never saved")
                              : QDir::toNativeSeparators(content.project);
    // Saved since, by another window or program: Restore then stands on
    // that version, and Undo goes back to it.
    const QDateTime modified = ProjectModified(content.project);
    // A different time counts in either direction, so a file put back from an older backup is
    // mentioned too. So is a file that did not exist when the copy was written, as its stored time
    // is invalid. A project file that is gone adds no line.
    const QString since = modified.isValid() && modified != content.projectModified
                              ? QStringLiteral("\nThe project file has been changed since.")
                              : QString();
    // One arg() call with all five strings replaces the markers in a single pass, so a "%1" inside
    // a file name or a caption stays as it is. Chained calls would fill it in.
    return QStringLiteral(
               "Unsaved changes to %1 were kept when Pagewright last stopped without "
               "quitting.\n\nProject: %2\nWritten: %3\nButtons: %4%5\n\nRestore opens them "
               "as unsaved changes; the project file is not changed until you save. Discard "
               "deletes them.")
        .arg(name, where,
             QLocale().toString(content.written.toLocalTime(),
                                QStringLiteral("yyyy-MM-dd HH:mm:ss")),
             ButtonCaptions(content.block), since);
}

}  // namespace

ERecoveryAnswer AskAboutCopy(const CLeftBehindCopy& copy, QWidget* owner) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Recover Unsaved Work"),
                    Describe(copy.content), QMessageBox::NoButton, owner);
    QPushButton* restore = box.addButton(QStringLiteral("&Restore"), QMessageBox::AcceptRole);
    restore->setObjectName(QStringLiteral("restoreButton"));
    restore->setAccessibleName(QStringLiteral("Restore"));
    QPushButton* discard = box.addButton(QStringLiteral("&Discard"), QMessageBox::DestructiveRole);
    discard->setObjectName(QStringLiteral("discardButton"));
    discard->setAccessibleName(QStringLiteral("Discard"));
    // Return restores: losing work takes a deliberate choice.
    box.setDefaultButton(restore);
    ModalRunner::Run(box);
    if (box.clickedButton() == restore) {
        return ERecoveryAnswer::kRestore;
    }
    // kUndecided stands for a box that ended without either button clicked; the caller then keeps
    // the copy.
    return box.clickedButton() == discard ? ERecoveryAnswer::kDiscard : ERecoveryAnswer::kUndecided;
}

void OfferLeftBehindWork(CDesignWindow& window, const QString& project) {
    QStringList setAside;
    const QList<CLeftBehindCopy> copies =
        FindLeftBehindWork(CRecoveryCopy::DefaultFolder(), setAside);
    if (!setAside.isEmpty()) {
        ShowMessage(&window, setAside.join(u'\n'), QMessageBox::Warning);
    }
    // Copies store absolute paths and the comparison below is by exact text, so a relative path
    // has to be made absolute first.
    const QString wanted = project.isEmpty() ? QString() : QFileInfo(project).absoluteFilePath();
    bool restored = false;
    int kept = 0;
    for (const CLeftBehindCopy& copy : copies) {
        if (!wanted.isEmpty() && copy.content.project != wanted) {
            // Not counted in `kept`: the closing message speaks of copies this start could have
            // offered.
            continue;
        }
        if (restored) {
            // One window holds one project's work; the rest wait.
            ++kept;
            continue;
        }
        switch (AskAboutCopy(copy, &window)) {
            case ERecoveryAnswer::kRestore:
                // When Recover returns false the copy stays on disk, counts as kept, and the loop
                // goes on to offer the next one.
                restored = window.Recover(copy.content);
                // Deleted once the window keeps the work in its own copy, or
                // once it holds nothing the file does not (a kill just after a save).
                if (restored && (window.Recovery().Exists() || !window.isWindowModified())) {
                    copy.Delete();
                }
                kept += restored ? 0 : 1;
                break;
            case ERecoveryAnswer::kDiscard:
                // Discarding does not end the loop, so older copies are still asked about.
                copy.Delete();
                break;
            case ERecoveryAnswer::kUndecided:
                ++kept;
                break;
        }
    }
    if (kept > 0) {
        // The second argument carries the rest of the noun and its verb: 1 gives "1 more recovery
        // copy is kept", 3 gives "3 more recovery copies are kept".
        window.statusBar()->showMessage(
            QStringLiteral("%1 more recovery cop%2 kept for the next start")
                .arg(kept)
                .arg(kept == 1 ? QStringLiteral("y is") : QStringLiteral("ies are")));
    }
}
