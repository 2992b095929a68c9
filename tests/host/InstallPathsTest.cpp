/*
 * Builds small directory trees in a temporary folder and checks which module, shared-files and
 * guide paths are worked out from the program's folder. The InstallTree tests first create their
 * files through Make, then pass an At path to the finders, so the answers depend on what is really
 * on disk. The guide test uses paths that it never creates.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "host/loader/InstallPaths.h"

namespace {

// A scratch tree with the given files (folders end in "/").
class InstallTree : public testing::Test {
protected:
    // Returns void because the ASSERT macros need it. A failed assertion leaves only this helper,
    // and the calling test goes on.
    void Make(std::initializer_list<const char*> entries) {
        ASSERT_TRUE(m_dir.isValid());
        for (const char* entry : entries) {
            const QString path = m_dir.filePath(QString::fromUtf8(entry));
            if (path.endsWith(u'/')) {
                ASSERT_TRUE(QDir().mkpath(path));
            } else {
                // Parents come first, since opening a file for writing does not create folders.
                ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
                QFile file(path);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            }
        }
    }
    QString At(const char* relative) const { return m_dir.filePath(QString::fromUtf8(relative)); }
    QTemporaryDir m_dir;
};

TEST_F(InstallTree, TheBuildTreeKeepsTheModuleBesideTheProgramAndTheBuildsPackages) {
    Make({"bin/pagewright", "bin/Arbelon.upgx"});
    EXPECT_FALSE(IsInstalledTree(At("bin")));
    EXPECT_EQ(FindModuleFile(At("bin")), At("bin/Arbelon.upgx"));
    // The second argument comes back unchanged here; in an installed tree it is passed over.
    EXPECT_EQ(FindSharedFiles(At("bin"), "/src/node_modules"), "/src/node_modules");
}

TEST_F(InstallTree, AnInstalledTreeFindsEverythingBelowItsPrefix) {
    Make({"usr/bin/pagewright", "usr/lib/pagewright/modules/Arbelon.upgx",
          "usr/share/pagewright/jquery/dist/jquery.min.js"});
    const QString bin = At("usr/bin");
    EXPECT_TRUE(IsInstalledTree(bin));
    EXPECT_EQ(FindModuleFile(bin), At("usr/lib/pagewright/modules/Arbelon.upgx"));
    EXPECT_EQ(FindSharedFiles(bin, "/src/node_modules"), At("usr/share/pagewright"));
}

TEST_F(InstallTree, ABrokenInstalledTreeNamesItsOwnPathsAndNeverTheBuilds) {
    // The modules folder exists but is empty and the shared folder is missing, so both answers
    // name paths that are not there.
    Make({"usr/bin/pagewright", "usr/lib/pagewright/modules/"});
    const QString bin = At("usr/bin");
    EXPECT_EQ(FindModuleFile(bin), At("usr/lib/pagewright/modules/Arbelon.upgx"));
    EXPECT_EQ(FindSharedFiles(bin, "/src/node_modules"), At("usr/share/pagewright"));
}

TEST_F(InstallTree, AModuleBesideTheProgramWinsOverTheInstalledOne) {
    Make({"usr/bin/pagewright", "usr/bin/Arbelon.upgx", "usr/lib/pagewright/modules/Arbelon.upgx"});
    EXPECT_EQ(FindModuleFile(At("usr/bin")), At("usr/bin/Arbelon.upgx"));
}

TEST(InstallPaths, TheGuideIsTheModulesNameEndingInPdf) {
    EXPECT_EQ(GuideFileFor("/usr/lib/pagewright/modules/Arbelon.upgx"),
              "/usr/lib/pagewright/modules/Arbelon.pdf");
    EXPECT_EQ(GuideFileFor("/opt/x/bin/Arbelon.upgx"), "/opt/x/bin/Arbelon.pdf");
}

}  // namespace
