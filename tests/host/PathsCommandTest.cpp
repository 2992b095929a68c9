// pagewright paths, run from the build tree as the program stands there.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// Runs the built program as a process of its own and returns its standard output. The variable for
// the packages is taken out of the inherited environment first, so a setting on the developer's
// machine cannot change the result, and goes back in only when the caller gives a value. Standard
// error serves as the message when the exit status is wrong, and is handed out through err on
// request.
QByteArray Paths(const QStringList& args, const QByteArray& nodeModules = {}, int status = 0,
                 QByteArray* err = nullptr) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("PAGEWRIGHT_NODE_MODULES"));
    if (!nodeModules.isEmpty()) {
        environment.insert(QStringLiteral("PAGEWRIGHT_NODE_MODULES"),
                           QString::fromUtf8(nodeModules));
    }
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(ARBELON_HOST_PATH), args);
    EXPECT_TRUE(process.waitForFinished(30000));
    const QByteArray errors = process.readAllStandardError();
    EXPECT_EQ(process.exitCode(), status) << errors.toStdString();
    if (err != nullptr) {
        *err = errors;
    }
    return process.readAllStandardOutput();
}

// Builds one expected line. Whether it ends in the missing note is read from the disk at that
// moment, so the test holds whether or not, say, the guide has been built.
QByteArray Line(const char* what, const QString& path) {
    QByteArray line = QByteArray(what) + ": " + QFileInfo(path).absoluteFilePath().toUtf8();
    return line + (QFileInfo::exists(path) ? "" : " (missing)") + '\n';
}

TEST(PathsCommand, TheBuildTreeUsesTheModuleBesideTheProgramAndTheBuildsPackages) {
    const QString module = QStringLiteral(ARBELON_MODULE_PATH);
    const QString guide = QFileInfo(module).absolutePath() + QStringLiteral("/Arbelon.pdf");
    EXPECT_EQ(Paths({"paths"}), Line("module", module) + Line("guide", guide) +
                                    Line("shared files", QStringLiteral(ARBELON_NODE_MODULES)));
}

TEST(PathsCommand, HonoursTheModuleOptionAndTheEnvironment) {
    // The guide follows the module: same folder and base name, with the ending pdf. Neither file
    // has to exist for the command to succeed, as the expected status is still 0.
    const QString module = QDir::temp().filePath(QStringLiteral("nowhere/Other.upgx"));
    const QByteArray out = Paths({"--module", module, "paths"}, "/no/such/packages");
    EXPECT_EQ(out, Line("module", module) +
                       Line("guide", QDir::temp().filePath(QStringLiteral("nowhere/Other.pdf"))) +
                       "shared files: /no/such/packages (missing)\n");
}

TEST(PathsCommand, AModuleThatCannotBeLoadedIsMarkedWithTheLoadersReason) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString module = dir.filePath(QStringLiteral("Arbelon.upgx"));
    QFile file(module);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 256 bytes are more than an ELF header takes, so the loader objects to the content and not to
    // the length of the file.
    file.write(QByteArray(256, 'x'));
    file.close();
    QByteArray err;
    // The status is 1, yet all three lines are still printed; the loader's reason goes to standard
    // error alone.
    const QByteArray out = Paths({"--module", module, "paths"}, "/no/such/packages", 1, &err);
    const QByteArray expected = "module: " + module.toUtf8() + " (cannot load)\n" +
                                Line("guide", dir.filePath(QStringLiteral("Arbelon.pdf"))) +
                                "shared files: /no/such/packages (missing)\n";
    EXPECT_EQ(out.toStdString(), expected.toStdString());
    const QByteArray reason = "pagewright: " + module.toUtf8() +
                              ": cannot load the module: " + module.toUtf8() +
                              ": invalid ELF header\n";
    EXPECT_EQ(err.toStdString(), reason.toStdString());
}

}  // namespace
