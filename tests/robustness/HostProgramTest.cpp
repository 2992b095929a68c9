// Hostile and valid project files through the host program, each run inside
// a memory ceiling and a time limit. A damaged project is reported in one
// line with exit status 1 and is never overwritten.

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>

#include "core/PagewrightExtension.h"
#include "fuzz/BlockBuilder.h"
#include "host/commands/Commands.h"
#include "platform/Archive.h"
#include "tests/core/ArchiveTestUtil.h"
#include "tests/robustness/HostRunner.h"

namespace {

std::string CaseName(const std::string& name) {
    std::string out;
    for (char c : name) {
        out += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    return out;
}

struct CDamagedProject {
    std::string name;
    QByteArray bytes;
    qsizetype offset;     // reported in the error; with `exact` false, the most it may be
    std::string message;  // the reason the error gives
    bool exact = true;
};

void PrintTo(const CDamagedProject& project, std::ostream* os) {
    *os << project.name;
}

// The whole hostile table, cuts of a valid block at each kind of position,
// and a valid block with bytes after its end.
std::vector<CDamagedProject> DamagedProjects() {
    std::vector<CDamagedProject> projects;
    for (const CNamedBlock& block : HostileBlocks()) {
        projects.push_back({block.name, block.bytes, block.offset, block.message});
    }
    CPagewrightExtension fresh;
    const QByteArray block = StoreBlock(fresh);
    const qsizetype size = block.size();
    // The block opens with the version (bytes 0-3), the ID (4-7) and the
    // button count (8-9); four buttons of at least 10 bytes each must follow
    // it. It closes with the map: its count, the key "-1" (FF FE FF 02 and 4
    // bytes) and the value "10|12" (FF FE FF 05 and 10 bytes).
    const struct {
        qsizetype cut;
        qsizetype offset;
        bool exact;
    } cuts[] = {
        {1, 0, true},
        {4, 4, true},
        {6, 4, true},
        {9, 8, true},
        {10, 10, true},
        {11, 10, true},
        {13, 10, true},
        {14, 10, true},
        {16, 10, true},
        {20, 10, true},
        {200, 200, false},
        {1000, 1000, false},
        {size / 2, size / 2, false},
        {size - 20, size - 21, true},  // inside the key's marker
        {size - 1, size - 10, true},   // inside the value's text
    };
    for (const auto& c : cuts) {
        projects.push_back(
            {"cut-at-" + std::to_string(c.cut), block.left(c.cut), c.offset, kEndOfData, c.exact});
    }
    projects.push_back({"stray-byte-after-the-block", block + QByteArray(1, '\0'), size,
                        "unexpected data after the end of the block"});
    return projects;
}

class DamagedProject : public testing::TestWithParam<CDamagedProject> {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("project.pwx"));
        ASSERT_TRUE(WriteAll(m_path, GetParam().bytes));
    }

    // `byModule`: the module's own loader reads the block, and the offset is
    // the table's. The program's JSON converter reads blocks its own way and
    // may stop at another byte, never past the data.
    void ExpectRefused(const QStringList& args, bool byModule) {
        SCOPED_TRACE(args.join(u' ').toStdString());
        const CHostRun run = RunHost(args);
        ASSERT_TRUE(run.started);
        EXPECT_FALSE(run.timedOut) << "no answer within the time limit";
        EXPECT_FALSE(run.crashed) << run.err.toStdString();
        EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
        EXPECT_TRUE(IsOneLine(run.err)) << "stderr: " << run.err.toStdString();
        const CDamagedProject& project = GetParam();
        const QString prefix =
            QStringLiteral("pagewright: %1: damaged project block: %2 at byte offset ")
                .arg(m_path, QString::fromStdString(project.message));
        const QString err = QString::fromUtf8(run.err);
        if (byModule && project.exact) {
            EXPECT_EQ(err, prefix + QString::number(project.offset) + u'\n');
        } else {
            ASSERT_TRUE(err.startsWith(prefix) && err.endsWith(u'\n')) << run.err.toStdString();
            const qsizetype offset = err.mid(prefix.size()).chopped(1).toLongLong();
            EXPECT_LE(offset, byModule ? project.offset : project.bytes.size())
                << run.err.toStdString();
        }
        EXPECT_TRUE(run.out.isEmpty());
    }

    QTemporaryDir m_dir;
    QString m_path;
};

TEST_P(DamagedProject, IsReportedInOneLineAndNeverOverwritten) {
    ExpectRefused({QStringLiteral("emit"), QStringLiteral("urls"), m_path}, true);
    ExpectRefused({QStringLiteral("dump"), m_path}, false);
    ExpectRefused({QStringLiteral("resave"), m_path, QStringLiteral("-o"), m_path}, true);
    EXPECT_TRUE(ReadAll(m_path) == GetParam().bytes) << "the damaged project was overwritten";
    // Nothing left beside it either.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Table, DamagedProject, testing::ValuesIn(DamagedProjects()),
                         [](const testing::TestParamInfo<CDamagedProject>& info) {
                             return CaseName(info.param.name);
                         });

// Every cut of a valid block ends in the end-of-file error, reported at a
// byte the data reached. In this process, through the program's command
// table, for speed; the table above runs the program itself.
TEST(DamagedProjectCut, EveryCutIsReportedInOneLine) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString cut = dir.filePath(QStringLiteral("cut.pwx"));
    CPagewrightExtension fresh;
    const QByteArray block = StoreBlock(fresh);
    const QRegularExpression endOfData(
        QStringLiteral("^pagewright: %1: damaged project block: unexpected end of data at byte "
                       "offset (\\d+)\n$")
            .arg(QRegularExpression::escape(cut)));
    for (qsizetype size = 0; size < block.size(); ++size) {
        ASSERT_TRUE(WriteAll(cut, block.left(size)));
        CCommandContext context;
        context.moduleOverride = QStringLiteral(ARBELON_MODULE_PATH);
        ASSERT_EQ(RunPagewright({QStringLiteral("emit"), QStringLiteral("urls"), cut}, context), 1)
            << "cut at " << size;
        ASSERT_TRUE(context.out.isEmpty());
        const QRegularExpressionMatch match = endOfData.match(QString::fromUtf8(context.err));
        ASSERT_TRUE(match.hasMatch()) << "cut at " << size << ": " << context.err.toStdString();
        ASSERT_LE(match.captured(1).toLongLong(), size);
    }
}

TEST(HostProgramInput, FoldersAndMissingFilesAreRefusedInOneLine) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("folder.pwx"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString missing = dir.filePath(QStringLiteral("missing.pwx"));
    const QString out = dir.filePath(QStringLiteral("out.pwx"));
    CPagewrightExtension fresh;
    const QString valid = dir.filePath(QStringLiteral("valid.pwx"));
    ASSERT_TRUE(WriteAll(valid, StoreBlock(fresh)));
    const QString isFolder = folder + QStringLiteral(": is a directory");
    const QString isMissing = missing + QStringLiteral(": no such file");
    const struct {
        QStringList args;
        QString mentions;
    } cases[] = {
        {{QStringLiteral("emit"), QStringLiteral("urls"), folder}, isFolder},
        {{QStringLiteral("dump"), folder}, isFolder},
        {{QStringLiteral("resave"), folder, QStringLiteral("-o"), out}, isFolder},
        {{QStringLiteral("emit"), QStringLiteral("urls"), missing}, isMissing},
        {{QStringLiteral("resave"), missing, QStringLiteral("-o"), out}, isMissing},
        // A folder in place of the file to write.
        {{QStringLiteral("resave"), valid, QStringLiteral("-o"), folder}, isFolder},
        {{QStringLiteral("new"), QStringLiteral("-o"), folder}, isFolder},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const CHostRun run = RunHost(c.args);
        EXPECT_FALSE(run.timedOut || run.crashed);
        EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
        EXPECT_TRUE(IsOneLine(run.err)) << run.err.toStdString();
        EXPECT_TRUE(run.err.startsWith("pagewright: ")) << run.err.toStdString();
        EXPECT_TRUE(QString::fromUtf8(run.err).contains(c.mentions)) << run.err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(out));
        EXPECT_TRUE(QFileInfo(folder).isDir());
        EXPECT_TRUE(QDir(folder).isEmpty());
    }
}

// What load-json reports quotes the file's keys; they must not break the
// one line.
TEST(HostProgramInput, JsonErrorsStayOneLineWhateverTheKeysHold) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray documents[] = {
        R"({"\n m_bNoWrap": 1})",
        R"({"a\r\nb": 1})",
        R"({"version": 101, "m_nID": "\n"})",
        R"([1, 2)",
    };
    for (const QByteArray& json : documents) {
        SCOPED_TRACE(json.toStdString());
        const QString path = dir.filePath(QStringLiteral("in.json"));
        ASSERT_TRUE(WriteAll(path, json));
        const CHostRun run = RunHost({QStringLiteral("load-json"), path, QStringLiteral("-o"),
                                      dir.filePath(QStringLiteral("out.pwx"))});
        EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
        EXPECT_TRUE(IsOneLine(run.err)) << run.err.toStdString();
        EXPECT_FALSE(run.err.contains('\r')) << run.err.toStdString();
    }
}

class ValidProject : public testing::TestWithParam<CValidVariant> {};

TEST_P(ValidProject, LoadsAndResavesToTheCanonicalBlock) {
    const CValidVariant& variant = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("project.pwx"));
    ASSERT_TRUE(WriteAll(path, variant.bytes));

    CPagewrightExtension expected;
    {
        QByteArray bytes = variant.expectedStore;
        CArchive ar(&bytes, CArchive::load);
        expected.Serialize(ar);
    }
    const CHostRun urls = RunHost({QStringLiteral("emit"), QStringLiteral("urls"), path});
    ASSERT_EQ(urls.exitCode, 0) << urls.err.toStdString();
    EXPECT_FALSE(urls.crashed);
    EXPECT_TRUE(urls.err.isEmpty()) << urls.err.toStdString();
    EXPECT_EQ(urls.out.count('\n'), expected.GetURLCount());

    // Resaved onto itself: the block in its canonical form.
    const CHostRun resave = RunHost({QStringLiteral("resave"), path, QStringLiteral("-o"), path});
    ASSERT_EQ(resave.exitCode, 0) << resave.err.toStdString();
    EXPECT_TRUE(ReadAll(path) == variant.expectedStore);
}

INSTANTIATE_TEST_SUITE_P(Table, ValidProject, testing::ValuesIn(ValidVariants()),
                         [](const testing::TestParamInfo<CValidVariant>& info) {
                             return CaseName(info.param.name);
                         });

// Settings at the ends of their ranges are valid: every answer of the
// module, the preview and a whole publish still succeed, within the limits.
class ExtremeProject : public testing::TestWithParam<CNamedBlock> {};

TEST_P(ExtremeProject, EveryAnswerPreviewAndPublishSucceed) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("project.pwx"));
    ASSERT_TRUE(WriteAll(path, GetParam().bytes));
    const QString png = dir.filePath(QStringLiteral("preview.png"));
    const QString site = dir.filePath(QStringLiteral("site"));
    const QStringList commands[] = {
        {QStringLiteral("emit"), QStringLiteral("html"), path},
        {QStringLiteral("emit"), QStringLiteral("css"), path},
        {QStringLiteral("emit"), QStringLiteral("breakpoint-css=480"), path},
        {QStringLiteral("emit"), QStringLiteral("min-size"), path},
        {QStringLiteral("preview"), path, QStringLiteral("-o"), png},
        {QStringLiteral("publish"), path, QStringLiteral("-o"), site},
    };
    for (const QStringList& args : commands) {
        SCOPED_TRACE(args.join(u' ').toStdString());
        const CHostRun run = RunHost(args);
        EXPECT_FALSE(run.timedOut) << "no answer within the time limit";
        EXPECT_FALSE(run.crashed) << run.err.toStdString();
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ExtremeProject, testing::ValuesIn(ExtremeBlocks()),
                         [](const testing::TestParamInfo<CNamedBlock>& info) {
                             return CaseName(info.param.name);
                         });

// dump then load-json gives back the same block, for random objects whose
// texts reach lone surrogates and the long length forms, and for texts that
// begin with a byte-order mark (which a JSON reader may take for one).
TEST(HostProgramRoundTrip, DumpThenLoadJsonGivesTheSameBlock) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const std::uint32_t seed : {0u, 3u, 11u, 19u, 42u, 101u, 202u}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        CPagewrightExtension object;
        if (seed == 0) {
            const QString bom = QString(QChar(0xFEFF));
            object.m_strMobileTitle = bom + QStringLiteral("Menu");
            object.m_strFontName = bom;
            object.m_aButtons[0].m_strText = bom + bom;
            object.m_mapBreakpointData.insert(QStringLiteral("-1"), bom + QStringLiteral("10|12"));
            object.MenuChanged();
        } else {
            MakeRandomObject(object, seed, 2000);
        }
        const QByteArray block = StoreBlock(object);
        const QString project = dir.filePath(QStringLiteral("p%1.pwx").arg(seed));
        const QString json = dir.filePath(QStringLiteral("p%1.json").arg(seed));
        const QString back = dir.filePath(QStringLiteral("back%1.pwx").arg(seed));
        ASSERT_TRUE(WriteAll(project, block));
        const CHostRun dump =
            RunHost({QStringLiteral("dump"), project, QStringLiteral("-o"), json});
        ASSERT_EQ(dump.exitCode, 0) << dump.err.toStdString();
        const CHostRun load =
            RunHost({QStringLiteral("load-json"), json, QStringLiteral("-o"), back});
        ASSERT_EQ(load.exitCode, 0) << load.err.toStdString();
        ASSERT_EQ(ReadAll(back).size(), block.size());
        EXPECT_TRUE(ReadAll(back) == block);
    }
}

}  // namespace
