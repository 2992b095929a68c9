#pragma once
// The one place where the editor runs anything modally: its dialogs, the
// property sheet, the system colour and file dialogs, message boxes, and
// opening a file with the desktop's shell. In a program it runs the dialog's
// own event loop. A test installs a CModalScript instead: each modal run then
// shows the dialog without a loop, hands it to the script's next step, which
// acts on its controls and ends it, and returns the code it ended with. Runs
// nest: a step that clicks a button opening another dialog consumes the next
// step from inside its own.

#include <QDialog>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

#include "platform/WinTypes.h"

namespace ModalRunner {

// Runs `dialog` modally and returns the code it was ended with
// (QDialog::done's argument).
int Run(QDialog& dialog);

// Opens a file or address with the desktop's default program; false when
// no program could be started. The desktop's opener may find later that
// nothing opens this kind of file: then `failed` runs, from the event loop,
// if `context` (the application when null) is still there.
bool OpenWithShell(const QUrl& url, QObject* context = nullptr, std::function<void()> failed = {});

}  // namespace ModalRunner

// Installed for its lifetime, one at a time: a script made while another is
// installed ends the program with a message (nesting is done with steps, not
// scripts). Steps run in the order dialogs open. A dialog a step leaves open is cancelled and noted
// as a failure; so is a dialog that opens when no step is left.
class CModalScript {
public:
    using Step = std::function<void(QDialog&)>;

    CModalScript();
    ~CModalScript();
    CModalScript(const CModalScript&) = delete;
    CModalScript& operator=(const CModalScript&) = delete;

    CModalScript& Then(Step step);

    // What OpenWithShell meets while installed: by default every address
    // opens; otherwise none can be started, or each is refused later.
    enum class EShell { kOpens, kCannotStart, kFailsLater };
    CModalScript& ShellOpens(EShell outcome);

    // What went wrong, one line each (empty when every run was handled).
    const QStringList& Failures() const { return m_failures; }
    // Steps not consumed yet.
    qsizetype Pending() const { return m_steps.size(); }
    // Every address handed to OpenWithShell while installed.
    const QList<QUrl>& OpenedWithShell() const { return m_opened; }

private:
    friend int ModalRunner::Run(QDialog&);
    friend bool ModalRunner::OpenWithShell(const QUrl&, QObject*, std::function<void()>);

    QList<Step> m_steps;
    EShell m_shell = EShell::kOpens;
    QStringList m_failures;
    QList<QUrl> m_opened;
};
