// pagewright paths, run from the build tree as the program stands there.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace {

QByteArray Paths(const QStringList& args, const QByteArray& nodeModules = {}) {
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
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return process.readAllStandardOutput();
}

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
    const QString module = QDir::temp().filePath(QStringLiteral("nowhere/Other.upgx"));
    const QByteArray out = Paths({"--module", module, "paths"}, "/no/such/packages");
    EXPECT_EQ(out, Line("module", module) +
                       Line("guide", QDir::temp().filePath(QStringLiteral("nowhere/Other.pdf"))) +
                       "shared files: /no/such/packages (missing)\n");
}

}  // namespace
