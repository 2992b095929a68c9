/*
 * Keeps one program description, filled in before main() starts, and carries it out in a fixed
 * order: platform and application, scratch settings, benchmark flags, prepare, the run, finish. An
 * unknown flag or a message from prepare ends the program with exit code 1 before anything is
 * measured, and finish is then skipped.
 */
#include "bench/BenchMain.h"

#include <QApplication>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Built on first call, so a DefineBenchProgram() in another source file works whatever order the
// globals are initialised in.
CBenchProgram& Program() {
    static CBenchProgram program;
    return program;
}

QString g_scratch;

}  // namespace

bool DefineBenchProgram(CBenchProgram program) {
    Program() = std::move(program);
    return true;
}

QString BenchScratchFolder() {
    return g_scratch;
}

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        // Qt picks its platform when the application is constructed, so this must come before it.
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    // The user's own settings (the link history, recent files) are neither
    // read nor touched.
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir scratch;
    g_scratch = scratch.path();
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, g_scratch);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, g_scratch);
    QCoreApplication::setOrganizationName(QStringLiteral("ArbelonBench"));
    QCoreApplication::setApplicationName(QFileInfo(QString::fromLocal8Bit(argv[0])).fileName());

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    const CBenchProgram& program = Program();
    if (program.prepare) {
        if (const std::string wrong = program.prepare(); !wrong.empty()) {
            std::fprintf(stderr, "%s\n", wrong.c_str());
            return 1;
        }
    }
    // The ratios are used only when the program supplies no reporter.
    std::unique_ptr<benchmark::BenchmarkReporter> reporter =
        program.reporter ? program.reporter() : std::make_unique<CRatioReporter>(program.ratios);
    benchmark::RunSpecifiedBenchmarks(reporter.get());
    benchmark::Shutdown();
    if (program.finish) {
        program.finish();
    }
    return 0;
}
