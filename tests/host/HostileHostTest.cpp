// The host program against folders and files laid out to subvert it: each
// row plants its files, runs the program as a user would, and says what must
// come out. A library planted anywhere leaves a marker when it runs; no row
// may leave one.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <ostream>
#include <string>

namespace {

// A hang guard, not a timing: the deep site file took 50 s when every
// element walked back through the levels above it, and takes well under a
// second now (bench/host/SiteTreeBench.cpp measures the growth).
constexpr int kGuardMs = 10000;

constexpr int kDeepSiteLevels = 500000;

void WriteFile(const QString& path, const QByteArray& data) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(data), data.size());
}

void CopyFile(const QString& from, const QString& to) {
    QDir().mkpath(QFileInfo(to).absolutePath());
    QFile::remove(to);
    ASSERT_TRUE(QFile::copy(from, to)) << to.toStdString();
}

// The planted library under every name and subfolder a loader might try
// before, or instead of, modules/Arbelon.upgx.
void PlantBesideModule(const QDir& dir) {
    for (const char* name : {"haswell/Arbelon.upgx", "glibc-hwcaps/x86-64-v3/Arbelon.upgx",
                             "tls/Arbelon.upgx", "x86_64/Arbelon.upgx", "libArbelon.upgx.so",
                             "Arbelon.upgx.so", "libArbelon.upgx", "haswell/libArbelon.upgx.so"}) {
        CopyFile(QStringLiteral(ARBELON_PLANTED_LIBRARY),
                 dir.filePath(QStringLiteral("modules/") + QLatin1StringView(name)));
    }
}

void PlantModuleCopy(const QDir& dir) {
    CopyFile(QStringLiteral(ARBELON_MODULE_PATH),
             dir.filePath(QStringLiteral("modules/Arbelon.upgx")));
    PlantBesideModule(dir);
}

void PlantDamagedModule(const QDir& dir) {
    WriteFile(dir.filePath(QStringLiteral("modules/Arbelon.upgx")),
              QByteArray("this is no library, whatever its name says").repeated(4));
    PlantBesideModule(dir);
}

// Folders nested half a million deep between the site and its current page.
void PlantDeepSite(const QDir& dir) {
    WriteFile(dir.filePath(QStringLiteral("deep.xml")),
              "<site><page name=\"Top\" url=\"top.html\">" +
                  QByteArray("<folder name=\"f\">").repeated(kDeepSiteLevels) +
                  "<page name=\"Deep\" url=\"deep.html\" current_page=\"true\"/>" +
                  QByteArray("</folder>").repeated(kDeepSiteLevels) + "</page></site>");
}

struct CHostileRow {
    const char* name;  // the row's name in the test list
    const char* what;
    std::function<void(const QDir&)> plant;
    QStringList args;  // "@" stands for the row's folder
    int status;
    QByteArray mentions;  // in standard output on success, else standard error
};

void PrintTo(const CHostileRow& row, std::ostream* out) {
    *out << row.what;
}

class HostileHost : public testing::TestWithParam<CHostileRow> {};

TEST_P(HostileHost, DoesWhatItMustAndRunsNothingPlanted) {
    const CHostileRow& row = GetParam();
    QTemporaryDir temporary;
    ASSERT_TRUE(temporary.isValid());
    const QDir dir(temporary.path());
    row.plant(dir);
    const QString marker = dir.filePath(QStringLiteral("planted-library-ran"));

    QStringList args;
    for (const QString& arg : row.args) {
        args.append(QString(arg).replace(u'@', dir.path()));
    }
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PAGEWRIGHT_PLANTED_MARKER"), marker);
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(ARBELON_HOST_PATH), args);
    if (!process.waitForFinished(kGuardMs)) {
        process.kill();
        process.waitForFinished();
        FAIL() << row.what << ": still running after " << kGuardMs / 1000 << " s";
    }
    const QByteArray out = process.readAllStandardOutput();
    const QByteArray err = process.readAllStandardError();
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << row.what;
    EXPECT_EQ(process.exitCode(), row.status) << row.what << "\n" << err.toStdString();
    const QByteArray mentions = QByteArray(row.mentions).replace('@', dir.path().toUtf8());
    EXPECT_TRUE((row.status == 0 ? out : err).contains(mentions))
        << row.what << ": " << mentions.toStdString() << "\nout: " << out.toStdString()
        << "\nerr: " << err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(marker)) << row.what << ": a planted library ran";
}

const CHostileRow kRows[] = {
    {"PlantedLibrariesBesideACopiedModule",
     "a library planted in haswell/ and under other names beside a copied module: paths names "
     "the copy",
     PlantModuleCopy,
     {"--module", "@/modules/Arbelon.upgx", "paths"},
     0,
     "module: @/modules/Arbelon.upgx\n"},
    {"PlantedLibrariesWhileMakingAProject",
     "the same planted libraries while the copied module makes a project",
     PlantModuleCopy,
     {"--module", "@/modules/Arbelon.upgx", "new", "-o", "@/bar.pwx"},
     0,
     ""},
    {"PlantedLibrariesBesideADamagedModule",
     "the same planted libraries beside a module file that is no library: the loader's reason",
     PlantDamagedModule,
     {"--module", "@/modules/Arbelon.upgx", "new"},
     1,
     "@/modules/Arbelon.upgx: cannot load the module: @/modules/Arbelon.upgx: invalid ELF header"},
    {"DeepSitePublished",
     "a site file 500 000 levels deep, published",
     PlantDeepSite,
     {"publish", "--site", "@/deep.xml", "-o", "@/site"},
     0,
     "@/site/top.html\n@/site/deep.html\n"},
    {"DeepSiteAudited",
     "a site file 500 000 levels deep, audited",
     PlantDeepSite,
     {"lint", "--site", "@/deep.xml"},
     0,
     "0 errors"},
};

INSTANTIATE_TEST_SUITE_P(Rows, HostileHost, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<CHostileRow>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
