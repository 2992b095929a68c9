// pagewright_manpage FILE: writes the manual page from the command table,
// at build time, so that it never lags behind the program's help.

#include <QFile>
#include <cstdio>

#include "host/commands/Commands.h"
#include "host/commands/ManPage.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: pagewright_manpage FILE\n");
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    const QByteArray page = WriteManPage(ProgramHelp(), AllCommands(), ARBELON_VERSION);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(page) != page.size() ||
        !file.flush()) {
        std::fprintf(stderr, "pagewright_manpage: %s: cannot write\n", argv[1]);
        return 1;
    }
    return 0;
}
