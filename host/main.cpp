// pagewright: loads the Arbelon module and drives it from the command line.

#include <QApplication>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "host/commands/Commands.h"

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

// The command the words name, skipping the options before it.
QByteArray CommandWord(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const QByteArray word(argv[i]);
        if (word == "--module") {
            ++i;
        } else if (!word.startsWith('-')) {
            return word;
        }
    }
    return {};
}

// The design window shows itself on the display; every other command, and
// asking the window for its help, paints offscreen.
bool WantsDisplay(int argc, char** argv) {
    if (CommandWord(argc, argv) != "edit") {
        return false;
    }
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "--help") == 0 || qstrcmp(argv[i], "-h") == 0) {
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // Text measurement and painting need a GUI platform. A command shows
    // nothing on a screen, so it takes the offscreen one whatever the
    // session's is: a display's platform would connect to it, load its input
    // and GL integration and cost the command several times its work.
    if (!WantsDisplay(argc, argv)) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    } else if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") &&
               !qEnvironmentVariableIsSet("DISPLAY") &&
               !qEnvironmentVariableIsSet("WAYLAND_DISPLAY")) {
        std::fputs("pagewright: edit: no display (set DISPLAY, or QT_QPA_PLATFORM)\n", stderr);
        return 1;
    }
    qInstallMessageHandler(QuietMessages);
    // No GL context is shared or made here (Qt::AA_ShareOpenGLContexts would
    // make one as the application starts): the page dock's engine, loaded
    // with its library, makes its own when the dock is first shown.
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
