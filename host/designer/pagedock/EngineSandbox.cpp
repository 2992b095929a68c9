#include "host/designer/pagedock/EngineSandbox.h"

#include <unistd.h>

#include <QList>
#include <algorithm>
#include <array>

namespace {

// The proxy is the loopback address's discard port, where no proxy
// answers; loopback addresses are sent to it too, as every other host.
constexpr std::array kDockSwitches{
    "--proxy-server=http://127.0.0.1:9",
    "--proxy-bypass-list=<-loopback>",
    "--webrtc-ip-handling-policy=disable_non_proxied_udp",
    "--force-webrtc-ip-handling-policy=disable_non_proxied_udp",
};

// The user's switches that would choose another way out: the engine
// prefers some of them to any proxy server, and takes the last of the rest.
constexpr std::array kReplacedSwitches{
    "--proxy-server",
    "--proxy-bypass-list",
    "--no-proxy-server",
    "--proxy-pac-url",
    "--proxy-auto-detect",
    "--webrtc-ip-handling-policy",
    "--force-webrtc-ip-handling-policy",
};

bool Replaced(const QByteArray& word) {
    return std::any_of(kReplacedSwitches.begin(), kReplacedSwitches.end(), [&](const char* name) {
        return word == name || word.startsWith(QByteArray(name) + '=');
    });
}

}  // namespace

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

QByteArray CEngineSandbox::DockChromiumFlags() const {
    QByteArrayList words;
    for (const QByteArray& word : chromiumFlags.split(' ')) {
        if (!word.isEmpty() && !Replaced(word)) {
            words.append(word);
        }
    }
    for (const char* word : kDockSwitches) {
        words.append(word);
    }
    return words.join(' ');
}
