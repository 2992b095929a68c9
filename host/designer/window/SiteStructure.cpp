/*
 * Reads a site structure file and remembers its refusal when it has faults. Load hands back the
 * text or sets m_refusal, and Refused repeats that refusal to whoever is about to publish. A later
 * file that reads without faults lifts it.
 */
#include "host/designer/window/SiteStructure.h"

#include <QMainWindow>
#include <QStatusBar>

#include "host/HostError.h"
#include "host/ProjectFiles.h"
#include "host/designer/window/MessageBoxes.h"
#include "host/designer/window/WindowErrors.h"

std::optional<QString> CSiteStructure::Load(QMainWindow& window, const QString& path) {
    QByteArray faults;
    QString text;
    bool refused = false;
    const bool read = Attempt(window, [&] {
        try {
            text = ReadCheckedSiteFile(path, faults);
        } catch (const CHostError& e) {
            // The reader fills `faults` before it throws when the content is at fault; still
            // empty, the exception goes on to Attempt, which shows it.
            if (faults.isEmpty()) {
                throw;  // not read at all: one line, as for any file
            }
            refused = true;
            m_refusal = CRefusal{QStringLiteral("pagewright: ") + e.Message(),
                                 QString::fromUtf8(faults).trimmed()};
        }
    });
    // Tested before `read`, because the refusal was caught inside the lambda and Attempt therefore
    // returned true.
    if (refused) {
        window.statusBar()->showMessage(m_refusal->summary);
        ShowMessage(&window,
                    QStringLiteral("%1\n\n%2\n\nThe window keeps the site structure it had; "
                                   "nothing is published until one without faults is loaded.")
                        .arg(m_refusal->summary, m_refusal->faults),
                    QMessageBox::Critical);
        return std::nullopt;
    }
    // An earlier refusal stays in force here, since nothing has replaced the faulty file.
    if (!read) {
        return std::nullopt;
    }
    m_refusal.reset();
    return text;
}

bool CSiteStructure::Refused(QMainWindow& window) const {
    if (!m_refusal) {
        return false;
    }
    window.statusBar()->showMessage(m_refusal->summary);
    ShowMessage(&window,
                QStringLiteral("%1: nothing is published until a site structure without faults "
                               "is loaded (File > Site Structure...).\n\n%2")
                    .arg(m_refusal->summary, m_refusal->faults),
                QMessageBox::Critical);
    return true;
}
