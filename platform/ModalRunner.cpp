/*
 * Runs dialogs and opens addresses, either for real or under an installed CModalScript. The
 * script's constructor sets g_script and its destructor clears it, and both functions look at it
 * on each call. Without a script, Run enters the dialog's own loop and OpenWithShell starts the
 * desktop's opener. With one, Run calls the next step on the shown dialog, and OpenWithShell
 * records the address and answers with the chosen outcome.
 */
#include "platform/ModalRunner.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>

namespace {

CModalScript* g_script = nullptr;

QString Describe(const QDialog& dialog) {
    const QString title = dialog.windowTitle();
    return title.isEmpty() ? QString::fromLatin1(dialog.metaObject()->className())
                           : QStringLiteral("\"%1\"").arg(title);
}

}  // namespace

CModalScript::CModalScript() {
    // A second script would take the steps meant for the first one's dialogs,
    // and its end would leave the first uninstalled. Checked in every build.
    if (g_script) {
        qFatal("CModalScript: a script is installed already; end it before starting another");
    }
    g_script = this;
}

CModalScript::~CModalScript() {
    g_script = nullptr;
}

CModalScript& CModalScript::Then(Step step) {
    m_steps.append(std::move(step));
    return *this;
}

int ModalRunner::Run(QDialog& dialog) {
    if (!g_script) {
        return dialog.exec();
    }
    CModalScript& script = *g_script;
    bool ended = false;
    int code = IDCANCEL;
    const QMetaObject::Connection connection =
        QObject::connect(&dialog, &QDialog::finished, [&](int result) {
            ended = true;
            code = result;
        });
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    // No event loop runs here, so events already posted are delivered by hand before the step sees
    // the dialog.
    QCoreApplication::sendPostedEvents();
    if (script.m_steps.isEmpty()) {
        script.m_failures.append(QStringLiteral("no step for %1").arg(Describe(dialog)));
    } else {
        // Taken off the list before it is called: a step that opens another dialog enters Run
        // again, which must find the following step in front.
        const CModalScript::Step step = script.m_steps.takeFirst();
        step(dialog);
    }
    if (!ended) {
        script.m_failures.append(QStringLiteral("%1 was left open").arg(Describe(dialog)));
        dialog.done(IDCANCEL);
        code = IDCANCEL;
    }
    // The lambda refers to locals of this call, so it must not stay connected after the return.
    QObject::disconnect(connection);
    dialog.hide();
    return code;
}

CModalScript& CModalScript::ShellOpens(EShell outcome) {
    m_shell = outcome;
    return *this;
}

namespace {

// The desktop's opener hands the address to the program for its type and
// answers only afterwards, so it is run as a child whose exit says whether
// anything opened it. A child still running when the program ends (a
// viewer some openers wait for) is let go, not killed.
bool RunOpener(const QString& opener, const QUrl& url, QObject* context,
               std::function<void()> failed) {
    auto* process = new QProcess(QCoreApplication::instance());
    process->setProgram(opener);
    process->setArguments({url.isLocalFile() ? url.toLocalFile() : url.toString()});
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    // With context as the receiver, the connection ends when that object is destroyed, and failed
    // is then not called. Freeing the process has a connection of its own and still happens.
    QObject::connect(process, &QProcess::finished, context,
                     [failed](int code, QProcess::ExitStatus status) {
                         if ((status != QProcess::NormalExit || code != 0) && failed) {
                             failed();
                         }
                     });
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, process,
                     [process] {
                         // Destroying a QProcess kills its running child. Without a parent, the
                         // object is not destroyed along with the application.
                         process->disconnect();
                         process->setParent(nullptr);
                     });
    process->start();
    if (!process->waitForStarted()) {
        // A process that could not start emits no finished signal, so deleteLater would not be
        // reached.
        delete process;
        return false;
    }
    return true;
}

}  // namespace

bool ModalRunner::OpenWithShell(const QUrl& url, QObject* context, std::function<void()> failed) {
    if (!context) {
        context = QCoreApplication::instance();
    }
    if (g_script) {
        g_script->m_opened.append(url);
        switch (g_script->m_shell) {
            case CModalScript::EShell::kOpens:
                return true;
            case CModalScript::EShell::kCannotStart:
                return false;
            case CModalScript::EShell::kFailsLater:
                if (failed) {
                    // Queued, so that failed runs only after the caller has received true, as with
                    // a real opener.
                    QMetaObject::invokeMethod(context, std::move(failed), Qt::QueuedConnection);
                }
                return true;
        }
    }
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) {
        // On this path the return value is the only answer; failed is not called.
        return QDesktopServices::openUrl(url);
    }
    return RunOpener(opener, url, context, std::move(failed));
}
