// The recovery copy of unsaved work: written after a change, gone when the
// work is clean or the window quits cleanly, and offered at the next start
// when the window that wrote it is gone.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QStatusBar>
#include <QTest>
#include <functional>

#include "core/PagewrightExtension.h"
#include "host/ProjectFiles.h"
#include "host/designer/recovery/LeftBehindWork.h"
#include "host/designer/recovery/RecoveryOffer.h"
#include "host/designer/window/DesignWindow.h"
#include "host/gallery/LinkedModule.h"
#include "platform/MessageBox.h"
#include "tests/WaitUntil.h"
#include "tests/editor/DialogTestUtil.h"
#include "tests/host/DesignerFixtures.h"

namespace {

// An object whose property editor sets the title the test chose, with no
// dialog: every call is one change.
class CRetitledObject : public CPagewrightExtension {
public:
    explicit CRetitledObject(const QString& next) : m_next(next) {}
    void Properties(HWND) override {
        m_strMobileTitle = m_next;
        StoreBreakpointData();
    }

private:
    const QString& m_next;
};

// Objects retitled to what `next` holds when their editor runs.
CLinkedModule RetitledObjects(const QString& next) {
    CLinkedModule objects;
    objects.make = [&next] { return std::make_shared<CRetitledObject>(next); };
    objects.description = QStringLiteral("test objects");
    objects.modulePath = QStringLiteral(ARBELON_MODULE_PATH);
    return objects;
}

QString TitleOf(const QByteArray& block) {
    CPagewrightExtension object;
    LoadBlock(object, block, QStringLiteral("block"));
    return object.m_strMobileTitle;
}

class RecoveryTest : public CScratchProfileTest {
protected:
    void SetUp() override {
        CScratchProfileTest::SetUp();
        ASSERT_TRUE(m_files.isValid());
        m_project = m_files.filePath(QStringLiteral("shop.pwx"));
        ASSERT_TRUE(WriteFile(m_project, Block(QStringLiteral("Shop"))));
        m_saved = ReadFile(m_project);
        m_document = std::make_unique<CDesignDocument>(m_factory);
        m_window = NewWindow(*m_document);
    }
    void TearDown() override {
        m_window.reset();
        m_document.reset();
        CScratchProfileTest::TearDown();
    }

    std::unique_ptr<CDesignWindow> NewWindow(CDesignDocument& document) {
        auto window = std::make_unique<CDesignWindow>(
            document, CBreakpointChoices::Parse(QStringLiteral("768,480")));
        window->show();
        return window;
    }
    void Retitle(CDesignWindow& window, const QString& title) {
        m_nextTitle = title;
        window.EditProperties();
    }
    static QString Folder() { return CRecoveryCopy::DefaultFolder(); }
    static QStringList CopiesOnDisk() {
        return QDir(Folder()).entryList({QStringLiteral("*.recovery")}, QDir::Files);
    }
    // A copy as a killed program leaves it: written, its lock free.
    static QString LeaveCopy(const QString& project, const QString& title) {
        CRecoveryCopy copy;
        copy.Follow(project, Block(title), true);
        EXPECT_TRUE(copy.WriteNow());
        return copy.FilePath();
    }

    QTemporaryDir m_files;
    QString m_project;
    QByteArray m_saved;
    QString m_nextTitle;
    CLinkedModule m_factory = RetitledObjects(m_nextTitle);
    std::unique_ptr<CDesignDocument> m_document;
    std::unique_ptr<CDesignWindow> m_window;
};

TEST_F(RecoveryTest, UnsavedWorkIsWrittenSoonAfterAChangeAndGoesWhenClean) {
    ASSERT_TRUE(m_window->OpenAtStart(m_project));
    const CRecoveryCopy& copy = m_window->Recovery();
    EXPECT_TRUE(copy.FilePath().startsWith(QFileInfo(QSettings().fileName()).absolutePath()))
        << "beside the settings: " << copy.FilePath().toStdString();
    Retitle(*m_window, QStringLiteral("Unsaved"));
    EXPECT_FALSE(copy.Exists()) << "written by a timer, not by every change";
    ASSERT_TRUE((WaitUntil([&] { return copy.Exists(); }, CRecoveryCopy::kWriteDelayMs + 2000)));
    const CRecoveryContent content = DecodeRecoveryCopy(ReadFile(copy.FilePath()), copy.FilePath());
    EXPECT_EQ(content.project, QFileInfo(m_project).absoluteFilePath());
    EXPECT_EQ(content.block, m_document->StoredBlock());
    EXPECT_LE(qAbs(content.written.secsTo(QDateTime::currentDateTimeUtc())), 30);
    EXPECT_EQ(QFile(QFileInfo(copy.FilePath()).absolutePath()).permissions() & 0077, 0)
        << "the folder is the user's alone";

    // Undone back to the file, the work is clean: no copy. Redone, saved: none.
    m_window->Undo();
    EXPECT_FALSE(copy.Exists());
    m_window->Redo();
    EXPECT_TRUE(m_window->Recovery().WriteNow());
    EXPECT_TRUE(m_window->Save());
    EXPECT_FALSE(copy.Exists());
    EXPECT_TRUE(CopiesOnDisk().isEmpty());
}

// The wait fails through GoogleTest, so a copy that is never written fails
// the test above.
bool Never() {
    return false;
}

TEST(WaitUntil, FailsWhenTheConditionNeverHolds) {
    EXPECT_NONFATAL_FAILURE(EXPECT_TRUE(WaitUntil(Never, 50)), "not within 50 ms");
    int polls = 0;
    EXPECT_TRUE((WaitUntil([&] { return ++polls == 3; }, 5000)));
}

// Over a sequence of changes, each left to the timer: the copy holds the
// work while it is unsaved, and none is written once it is clean again.
TEST_F(RecoveryTest, TheTimedCopyFollowsChangeUndoToTheSavedStateAndRedo) {
    ASSERT_TRUE(m_window->OpenAtStart(m_project));
    const CRecoveryCopy& copy = m_window->Recovery();
    const auto waitForTheTimer = [&] { RunEventsFor(CRecoveryCopy::kWriteDelayMs + 500); };
    const auto copiedTitle = [&] {
        return TitleOf(DecodeRecoveryCopy(ReadFile(copy.FilePath()), copy.FilePath()).block);
    };

    Retitle(*m_window, QStringLiteral("Changed"));
    waitForTheTimer();
    ASSERT_TRUE(copy.Exists()) << "change";
    EXPECT_EQ(copiedTitle(), QStringLiteral("Changed"));

    m_window->Undo();
    waitForTheTimer();
    EXPECT_FALSE(copy.Exists()) << "undone back to the file: nothing to recover";
    EXPECT_TRUE(CopiesOnDisk().isEmpty());

    m_window->Redo();
    waitForTheTimer();
    ASSERT_TRUE(copy.Exists()) << "redo";
    EXPECT_EQ(copiedTitle(), QStringLiteral("Changed"));
    EXPECT_EQ(ReadFile(m_project), m_saved);
}

// Saved, changed again, then killed: the copy left behind holds the change
// over the saved file, and the next start offers it.
TEST_F(RecoveryTest, SaveChangeKillLeavesTheChangeForTheNextStart) {
    ASSERT_TRUE(m_window->OpenAtStart(m_project));
    Retitle(*m_window, QStringLiteral("Saved"));
    ASSERT_TRUE(m_window->Save());
    Retitle(*m_window, QStringLiteral("After the save"));
    RunEventsFor(CRecoveryCopy::kWriteDelayMs + 500);
    ASSERT_TRUE(m_window->Recovery().Exists());
    m_window.reset();  // gone without closing: no question, no clean quit
    EXPECT_EQ(TitleOf(ReadFile(m_project)), QStringLiteral("Saved"));
    QStringList setAside;
    const QList<CLeftBehindCopy> copies = FindLeftBehindWork(Folder(), setAside);
    EXPECT_TRUE(setAside.isEmpty());
    ASSERT_EQ(copies.size(), 1);
    EXPECT_EQ(copies[0].content.project, QFileInfo(m_project).absoluteFilePath());
    EXPECT_EQ(TitleOf(copies[0].content.block), QStringLiteral("After the save"));
}

// Closed with the changes saved or given up, nothing is left to offer.
TEST_F(RecoveryTest, ACleanQuitDeletesTheCopy) {
    for (const QString& answer : {QStringLiteral("Discard"), QStringLiteral("Save")}) {
        SCOPED_TRACE(answer.toStdString());
        auto window = NewWindow(*m_document);
        ASSERT_TRUE(window->OpenAtStart(m_project));
        Retitle(*window, QStringLiteral("Unsaved"));
        ASSERT_TRUE(window->Recovery().WriteNow());
        Script({Press(answer)}, [&] { EXPECT_TRUE(window->close()); });
        EXPECT_FALSE(window->Recovery().Exists());
    }
    // A window ended without closing (killed, in effect) keeps it.
    {
        auto window = NewWindow(*m_document);
        Retitle(*window, QStringLiteral("Left"));
        ASSERT_TRUE(window->Recovery().WriteNow());
    }
    EXPECT_EQ(CopiesOnDisk().size(), 1);
}

TEST_F(RecoveryTest, RestoredWorkIsUnsavedOnItsProjectAndTheFileWaitsForSave) {
    const QString left = LeaveCopy(QFileInfo(m_project).absoluteFilePath(), QStringLiteral("Lost"));
    ASSERT_TRUE(m_window->OpenAtStart(m_project));
    QString question;
    Script({Press(QStringLiteral("Restore"), &question)},
           [&] { OfferLeftBehindWork(*m_window, m_project); });
    // It says what it restores: the project, when, and the bar's buttons.
    EXPECT_TRUE(question.contains(QStringLiteral("shop.pwx"))) << question.toStdString();
    EXPECT_TRUE(
        question.contains(QStringLiteral("Written: ") +
                          QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd"))))
        << question.toStdString();
    EXPECT_TRUE(question.contains(QStringLiteral("SOCIAL MEDIA"))) << question.toStdString();
    EXPECT_FALSE(question.contains(QStringLiteral("changed since"))) << question.toStdString();

    EXPECT_EQ(TitleOf(m_document->StoredBlock()), QStringLiteral("Lost"));
    EXPECT_TRUE(m_document->IsDirty());
    EXPECT_TRUE(m_window->isWindowModified());
    EXPECT_EQ(m_document->Path(), QFileInfo(m_project).absoluteFilePath());
    EXPECT_EQ(ReadFile(m_project), m_saved) << "untouched until saved";
    // The window keeps the work in a copy of its own; the old one is gone.
    EXPECT_FALSE(QFileInfo::exists(left));
    EXPECT_TRUE(m_window->Recovery().Exists());
    EXPECT_EQ(TitleOf(DecodeRecoveryCopy(ReadFile(m_window->Recovery().FilePath()), {}).block),
              QStringLiteral("Lost"));

    m_window->Undo();
    EXPECT_EQ(TitleOf(m_document->StoredBlock()), QStringLiteral("Shop")) << "the file as saved";
    m_window->Redo();
    EXPECT_EQ(ReadFile(m_project), m_saved);
    ASSERT_TRUE(m_window->Save());
    EXPECT_EQ(TitleOf(ReadFile(m_project)), QStringLiteral("Lost"));
    EXPECT_TRUE(CopiesOnDisk().isEmpty());
}

// Killed between a save and the copy's deletion: the copy holds what the
// file does, restores as clean and is not offered again.
TEST_F(RecoveryTest, ACopyOfTheSavedStateRestoresCleanAndGoes) {
    LeaveCopy(QFileInfo(m_project).absoluteFilePath(), QStringLiteral("Shop"));
    ASSERT_TRUE(m_window->OpenAtStart(m_project));
    Script({Press(QStringLiteral("Restore"))}, [&] { OfferLeftBehindWork(*m_window, m_project); });
    EXPECT_FALSE(m_document->IsDirty());
    EXPECT_TRUE(CopiesOnDisk().isEmpty());
}

// The question also says when the project was saved after the copy.
TEST_F(RecoveryTest, DiscardDeletesTheCopyAndLeavesTheProject) {
    const QString left = LeaveCopy(QFileInfo(m_project).absoluteFilePath(), QStringLiteral("Lost"));
    {
        QFile file(m_project);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(60),
                                     QFileDevice::FileModificationTime));
    }
    ASSERT_TRUE(m_window->OpenAtStart(m_project));
    QString question;
    Script({Press(QStringLiteral("Discard"), &question)},
           [&] { OfferLeftBehindWork(*m_window, m_project); });
    EXPECT_TRUE(question.contains(QStringLiteral("The project file has been changed since.")))
        << question.toStdString();
    EXPECT_FALSE(QFileInfo::exists(left));
    EXPECT_EQ(TitleOf(m_document->StoredBlock()), QStringLiteral("Shop"));
    EXPECT_FALSE(m_document->IsDirty());
    EXPECT_EQ(ReadFile(m_project), m_saved);
    Script({}, [&] { OfferLeftBehindWork(*m_window, m_project); });
}

// Started on a project, only its copies are offered; started without one,
// every copy is, and restoring one opens its project.
TEST_F(RecoveryTest, WhichCopiesAreOffered) {
    const QString project = QFileInfo(m_project).absoluteFilePath();
    const QString untitled = LeaveCopy(QString(), QStringLiteral("Untitled work"));
    QTest::qWait(5);  // the project's copy is the newer one
    LeaveCopy(project, QStringLiteral("Shop work"));

    ASSERT_TRUE(m_window->OpenAtStart(m_project));
    QString question;
    Script({Press(QStringLiteral("Discard"), &question)},
           [&] { OfferLeftBehindWork(*m_window, m_project); });
    EXPECT_TRUE(question.contains(QStringLiteral("shop.pwx"))) << question.toStdString();
    EXPECT_TRUE(QFileInfo::exists(untitled));

    LeaveCopy(project, QStringLiteral("Shop work"));
    CDesignDocument document(m_factory);
    auto bare = NewWindow(document);
    QString first;
    Script({Press(QStringLiteral("Restore"), &first)}, [&] { OfferLeftBehindWork(*bare, {}); });
    EXPECT_TRUE(first.contains(QStringLiteral("shop.pwx"))) << "newest first";
    EXPECT_EQ(document.Path(), project);
    EXPECT_EQ(TitleOf(document.StoredBlock()), QStringLiteral("Shop work"));
    EXPECT_TRUE(QFileInfo::exists(untitled)) << "one window restores one copy; the rest wait";
    EXPECT_TRUE(bare->statusBar()->currentMessage().contains(QStringLiteral("1 more")));

    // The restored work is in the live window's copy: only the untitled one is left.
    CDesignDocument fresh(m_factory);
    auto next = NewWindow(fresh);
    QString second;
    Script({Press(QStringLiteral("Restore"), &second)}, [&] { OfferLeftBehindWork(*next, {}); });
    EXPECT_TRUE(second.contains(QStringLiteral("Untitled"))) << second.toStdString();
    EXPECT_TRUE(fresh.Path().isEmpty());
    EXPECT_EQ(TitleOf(fresh.StoredBlock()), QStringLiteral("Untitled work"));
    EXPECT_TRUE(fresh.IsDirty());
}

TEST_F(RecoveryTest, TwoWindowsOnOneProjectKeepACopyEach) {
    CDesignDocument document(m_factory);
    auto second = NewWindow(document);
    ASSERT_TRUE(m_window->OpenAtStart(m_project));
    ASSERT_TRUE(second->OpenAtStart(m_project));
    Retitle(*m_window, QStringLiteral("First"));
    Retitle(*second, QStringLiteral("Second"));
    ASSERT_TRUE(m_window->Recovery().WriteNow());
    ASSERT_TRUE(second->Recovery().WriteNow());
    EXPECT_NE(m_window->Recovery().FilePath(), second->Recovery().FilePath());
    EXPECT_EQ(CopiesOnDisk().size(), 2);
    const auto title = [](const CRecoveryCopy& copy) {
        return TitleOf(DecodeRecoveryCopy(ReadFile(copy.FilePath()), copy.FilePath()).block);
    };
    EXPECT_EQ(title(m_window->Recovery()), QStringLiteral("First"));
    EXPECT_EQ(title(second->Recovery()), QStringLiteral("Second"));
}

// A window still open holds its lock: its copy is its own, not left behind.
TEST_F(RecoveryTest, ALiveWindowsCopyIsNotOffered) {
    auto other = NewWindow(*m_document);
    Retitle(*other, QStringLiteral("Still open"));
    ASSERT_TRUE(other->Recovery().WriteNow());
    QStringList setAside;
    EXPECT_TRUE(FindLeftBehindWork(Folder(), setAside).isEmpty());
    Script({}, [&] { OfferLeftBehindWork(*m_window, {}); });
    EXPECT_TRUE(other->Recovery().Exists());

    other.reset();  // gone without a clean quit
    const QList<CLeftBehindCopy> left = FindLeftBehindWork(Folder(), setAside);
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(TitleOf(left[0].content.block), QStringLiteral("Still open"));
    EXPECT_TRUE(setAside.isEmpty());
}

// A copy that cannot be read is said in one line and moved aside, never
// deleted; the readable ones are still offered.
TEST_F(RecoveryTest, ACopyThatCannotBeReadIsSetAside) {
    QByteArray damagedBlock =
        EncodeRecoveryCopy({{}, QDateTime::currentDateTimeUtc(), "\x01\x02", {}});
    const struct {
        const char* name;
        QByteArray bytes;
        const char* says;
    } cases[] = {
        {"garbage", "not json\n", "not a recovery copy (its first line is no JSON object)"},
        {"cut", damagedBlock.left(damagedBlock.size() - 1),
         "the recovery copy lacks its time or part of its block"},
        {"other", "{\"kind\": \"something else\", \"version\": 1}\n",
         "not a recovery copy of version 1"},
        {"damaged", damagedBlock, "the recovered block is damaged: "},
    };
    QDir().mkpath(Folder());
    for (const auto& c : cases) {
        ASSERT_TRUE(WriteFile(Folder() + u'/' + QLatin1String(c.name) + ".recovery", c.bytes));
    }
    LeaveCopy(QString(), QStringLiteral("Readable"));
    QString message;
    Script({[&](QDialog& d) {
                message = dynamic_cast<QMessageBox&>(d).text();
                d.done(IDOK);
            },
            Press(QStringLiteral("Discard"))},
           [&] { OfferLeftBehindWork(*m_window, {}); });
    const QStringList lines = message.split(u'\n');
    ASSERT_EQ(lines.size(), 4) << message.toStdString();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = Folder() + u'/' + QLatin1String(c.name) + ".recovery";
        EXPECT_EQ(ReadFile(path + ".unreadable"), c.bytes);
        EXPECT_FALSE(QFileInfo::exists(path));
        EXPECT_TRUE(message.contains(QStringLiteral("pagewright: %1: %2").arg(path, c.says)))
            << message.toStdString();
    }
    EXPECT_TRUE(CopiesOnDisk().isEmpty());
}

}  // namespace
