#pragma once
// Whether the browser engine can start in this process. Its sandbox refuses
// to run as root and then ends the whole program, unsaved work and all; the
// program never switches the sandbox off itself, so a root session is told
// why the page is not shown instead.

#include <QByteArray>
#include <QString>

struct CEngineSandbox {
    bool root = false;
    QByteArray disableSandbox;  // QTWEBENGINE_DISABLE_SANDBOX
    QByteArray chromiumFlags;   // QTWEBENGINE_CHROMIUM_FLAGS

    // This process's.
    static CEngineSandbox Current();

    // Why the engine would refuse to start, or empty when it can.
    QString Refusal() const;
};
