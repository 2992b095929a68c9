// pagewright: loads the Arbelon module and drives it from the command line.

#include <QApplication>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "host/Commands.h"

namespace {

// Qt's own diagnostics (missing runtime folders, font fallbacks) would break
// the rule that a failure is one line on standard error; they are shown only
// when PAGEWRIGHT_QT_MESSAGES is set.
void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg || type == QtCriticalMsg ||
        qEnvironmentVariableIsSet("PAGEWRIGHT_QT_MESSAGES")) {
        std::fprintf(stderr, "pagewright: qt: %s\n", message.toLocal8Bit().constData());
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Text measurement and painting need a GUI platform; without a display
    // the offscreen one serves.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    qInstallMessageHandler(QuietMessages);
    QApplication app(argc, argv);
    // The module keeps its small settings (the URL history) beside the host's.
    QCoreApplication::setOrganizationName(QStringLiteral("Pagewright"));
    QCoreApplication::setApplicationName(QStringLiteral("Pagewright"));
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();

    CCommandContext context;
    int status = RunPagewright(args, context);
    const size_t size = size_t(context.out.size());
    if ((size != 0 && std::fwrite(context.out.constData(), 1, size, stdout) != size) ||
        std::fflush(stdout) != 0) {
        // A full disk or a closed pipe must not pass for success.
        context.err += QByteArray("pagewright: cannot write to standard output: ") +
                       std::strerror(errno) + '\n';
        status = 1;
    }
    std::fwrite(context.err.constData(), 1, size_t(context.err.size()), stderr);
    return status;
}
