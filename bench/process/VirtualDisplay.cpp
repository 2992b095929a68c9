/*
 * Settles which X display to use: a given name is kept as it is, otherwise Xvfb is started and the
 * number it prints becomes the name. The destructor ends only a server started here, so this
 * object must outlive the programs drawing on it.
 */
#include "bench/process/VirtualDisplay.h"

CVirtualDisplay::~CVirtualDisplay() {
    if (IsOwn()) {
        m_xvfb.terminate();
        if (!m_xvfb.waitForFinished(5000)) {
            m_xvfb.kill();
            m_xvfb.waitForFinished(5000);
        }
    }
}

QString CVirtualDisplay::Open(const QString& given) {
    if (!given.isEmpty()) {
        m_name = given;
        return {};
    }
    // Xvfb picks a free display and writes its number to the descriptor
    // -displayfd names: here its standard output.
    m_xvfb.setProgram(QStringLiteral("Xvfb"));
    m_xvfb.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"),
                         QStringLiteral("-screen"), QStringLiteral("0"),
                         QStringLiteral("1600x900x24"), QStringLiteral("-nolisten"),
                         QStringLiteral("tcp")});
    // Standard output stays readable here, since the display number arrives on it.
    m_xvfb.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_xvfb.start();
    if (!m_xvfb.waitForStarted(5000)) {
        return QStringLiteral("cannot start Xvfb: ") + m_xvfb.errorString();
    }
    while (!m_xvfb.canReadLine()) {
        if (!m_xvfb.waitForReadyRead(10000)) {
            return QStringLiteral("Xvfb named no display");
        }
    }
    // A line "99" becomes ":99".
    m_name = QLatin1Char(':') + QString::fromLatin1(m_xvfb.readLine().trimmed());
    return {};
}
