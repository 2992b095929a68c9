// The page dock's folder as its scheme handler reads it: only regular files
// under the folder, reached without a link at any step, and nothing that
// would block.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "host/designer/pagedock/PublishedFolder.h"

namespace {

void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

class PublishedFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_root.isValid());
        // The published folder, and a file beside it that must stay out.
        ASSERT_TRUE(QDir(m_root.path()).mkpath(QStringLiteral("site/css")));
        m_site = m_root.filePath(QStringLiteral("site"));
        Write(m_site + "/index.html", "<p>page</p>");
        Write(m_site + "/css/site.css", "p {}");
        Write(m_root.filePath(QStringLiteral("secret.txt")), "secret");
        ASSERT_TRUE(
            QFile::link(m_root.filePath(QStringLiteral("secret.txt")), m_site + "/linked.txt"));
        ASSERT_TRUE(QFile::link(m_root.path(), m_site + "/up"));
        ASSERT_TRUE(QFile::link(QStringLiteral("/etc"), m_site + "/etc"));
        ASSERT_EQ(::mkfifo(QFile::encodeName(m_site + "/fifo.html").constData(), 0600), 0);
    }

    QTemporaryDir m_root;
    QString m_site;
};

TEST_F(PublishedFolderTest, ReadsTheFilesUnderTheFolder) {
    const CPublishedFolder folder(m_site);
    EXPECT_EQ(folder.Read(QStringLiteral("index.html")), QByteArray("<p>page</p>"));
    EXPECT_EQ(folder.Read(QStringLiteral("/css/site.css")), QByteArray("p {}"));
    EXPECT_EQ(folder.Read(QStringLiteral("css//site.css")), QByteArray("p {}"));
}

TEST_F(PublishedFolderTest, RefusesWhatLeavesTheFolderOrIsNoFile) {
    const CPublishedFolder folder(m_site);
    const char* const refused[] = {
        "",                      // no file named
        "/",                     //
        "../secret.txt",         // out by name
        "css/../../secret.txt",  //
        "./index.html",          //
        "linked.txt",            // a link to a file outside
        "up/secret.txt",         // through a linked folder
        "etc/passwd",            // through a link to a system folder
        "fifo.html",             // would block: refused, not waited on
        "css",                   // a folder
        "missing.html",          //
        "index.html/x",          // a file taken for a folder
    };
    for (const char* place : refused) {
        EXPECT_EQ(folder.Read(QString::fromUtf8(place)), std::nullopt) << place;
    }
    EXPECT_EQ(folder.Read(QStringLiteral("index.html") + QChar(0)), std::nullopt);
}

}  // namespace
