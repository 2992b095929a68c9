#include "host/designer/EngineSandbox.h"

#include <unistd.h>

#include <QList>

CEngineSandbox CEngineSandbox::Current() {
    return {geteuid() == 0, qgetenv("QTWEBENGINE_DISABLE_SANDBOX"),
            qgetenv("QTWEBENGINE_CHROMIUM_FLAGS")};
}

QString CEngineSandbox::Refusal() const {
    // The engine takes the variable being set at all as the switch, and the
    // flag as one word among the others.
    const bool switchedOff =
        !disableSandbox.isNull() || chromiumFlags.split(' ').contains("--no-sandbox");
    if (!root || switchedOff) {
        return {};
    }
    return QStringLiteral(
        "The page cannot be shown: Pagewright runs as root, and the browser engine refuses to "
        "run as root with its sandbox on. Run Pagewright as a normal user.");
}
