#include "platform/ModalRunner.h"

#include <QCoreApplication>
#include <QDesktopServices>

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
    QCoreApplication::sendPostedEvents();
    if (script.m_steps.isEmpty()) {
        script.m_failures.append(QStringLiteral("no step for %1").arg(Describe(dialog)));
    } else {
        const CModalScript::Step step = script.m_steps.takeFirst();
        step(dialog);
    }
    if (!ended) {
        script.m_failures.append(QStringLiteral("%1 was left open").arg(Describe(dialog)));
        dialog.done(IDCANCEL);
        code = IDCANCEL;
    }
    QObject::disconnect(connection);
    dialog.hide();
    return code;
}

bool ModalRunner::OpenWithShell(const QUrl& url) {
    if (g_script) {
        g_script->m_opened.append(url);
        return true;
    }
    return QDesktopServices::openUrl(url);
}
