#pragma once
// Whether the browser engine can start in this process. Its sandbox refuses
// to run as root and then ends the whole program, unsaved work and all; the
// program never switches the sandbox off itself, so a root session is told
// why the page is not shown instead. The engine reads its switches when it
// starts, so the dock sets them just before.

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

    // The engine's switches for the page dock: the user's own, but for the
    // ones that choose a proxy or how WebRTC reaches the network, and then
    // the dock's. Every connection goes through a proxy that is not there
    // (loopback included), and WebRTC sends nothing but through it, so the
    // page reaches no host by a way the request interceptor does not see.
    QByteArray DockChromiumFlags() const;
};
