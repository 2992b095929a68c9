// The design window's plain logic: snapshots for undo, the recent files,
// width presets and breakpoint choices.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>

#include "host/HostError.h"
#include "host/designer/BreakpointChoices.h"
#include "host/designer/EngineSandbox.h"
#include "host/designer/RecentFiles.h"
#include "host/designer/SnapshotHistory.h"
#include "host/designer/WidthPreset.h"

namespace {

TEST(SnapshotHistory, UndoAndRedoWalkTheCommittedStates) {
    CSnapshotHistory history;
    history.Reset("a");
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.Commit("a")) << "an unchanged state is no step";
    EXPECT_TRUE(history.Commit("b"));
    EXPECT_TRUE(history.Commit("c"));
    EXPECT_EQ(history.Undo(), "b");
    EXPECT_EQ(history.Undo(), "a");
    EXPECT_FALSE(history.CanUndo());
    EXPECT_EQ(history.Redo(), "b");
    // A new step after an undo drops what could have been redone.
    EXPECT_TRUE(history.Commit("d"));
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(history.Undo(), "b");
    EXPECT_EQ(history.Undo(), "a");
}

TEST(SnapshotHistory, DirtyMeansDifferentFromTheSavedState) {
    CSnapshotHistory history;
    history.Reset("a");
    EXPECT_FALSE(history.IsDirty());
    history.Commit("b");
    EXPECT_TRUE(history.IsDirty());
    history.Undo();
    EXPECT_FALSE(history.IsDirty());
    history.Redo();
    history.MarkSaved();
    EXPECT_FALSE(history.IsDirty());
    history.Undo();
    EXPECT_TRUE(history.IsDirty()) << "the file now holds b";
    history.Reset("z");
    EXPECT_FALSE(history.IsDirty());
    EXPECT_FALSE(history.CanRedo());
}

TEST(SnapshotHistory, KeepsOnlyTheNewestSteps) {
    CSnapshotHistory history(3);
    history.Reset("0");
    for (int i = 1; i <= 10; ++i) {
        history.Commit(QByteArray::number(i));
    }
    EXPECT_EQ(history.Size(), 4);
    int undone = 0;
    while (history.CanUndo()) {
        history.Undo();
        ++undone;
    }
    EXPECT_EQ(undone, 3);
    EXPECT_EQ(history.Current(), "7");
}

class RecentFilesTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.path());
        m_oldOrganization = QCoreApplication::organizationName();
        m_oldApplication = QCoreApplication::applicationName();
        QCoreApplication::setOrganizationName(QStringLiteral("ArbelonTests"));
        QCoreApplication::setApplicationName(QStringLiteral("Recent"));
    }
    void TearDown() override {
        QCoreApplication::setOrganizationName(m_oldOrganization);
        QCoreApplication::setApplicationName(m_oldApplication);
    }
    QTemporaryDir m_dir;
    QString m_oldOrganization;
    QString m_oldApplication;
};

TEST_F(RecentFilesTest, NewestFirstWithoutRepeatsAndAtMostEight) {
    CRecentFiles recent = CRecentFiles::Load();
    EXPECT_TRUE(recent.Paths().isEmpty());
    for (int i = 1; i <= 10; ++i) {
        recent.Add(QStringLiteral("/p/%1.pwx").arg(i));
    }
    recent.Add(QStringLiteral("/p/5.pwx"));
    recent.Add(QStringLiteral("/p/./9.pwx"));
    recent.Store();
    const QStringList expected = {"/p/9.pwx", "/p/5.pwx", "/p/10.pwx", "/p/8.pwx",
                                  "/p/7.pwx", "/p/6.pwx", "/p/4.pwx",  "/p/3.pwx"};
    EXPECT_EQ(CRecentFiles::Load().Paths(), expected);
    recent.Remove(QStringLiteral("/p/10.pwx"));
    recent.Store();
    EXPECT_EQ(CRecentFiles::Load().Paths().size(), 7);
    EXPECT_FALSE(CRecentFiles::Load().Paths().contains(QStringLiteral("/p/10.pwx")));
}

TEST(WidthPreset, PhoneTabletDesktopAndFit) {
    const QList<CWidthPreset>& all = CWidthPreset::All();
    ASSERT_EQ(all.size(), 4);
    const int widths[] = {400, 768, 1200};
    const char* names[] = {"Phone", "Tablet", "Desktop", "Fit to Window"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(all[i].PlainName(), QString::fromLatin1(names[i]));
        EXPECT_EQ(all[i].WidthIn(900), i < 3 ? widths[i] : 900);
    }
    EXPECT_EQ(all[3].WidthIn(0), 1);
}

// The page dock's engine ends the program when it starts as root with its
// sandbox on; the dock must know beforehand.
TEST(EngineSandbox, RootIsRefusedUnlessTheSandboxIsSwitchedOff) {
    struct Case {
        bool root;
        QByteArray disable;
        QByteArray flags;
        bool refused;
    };
    const Case cases[] = {
        {false, {}, {}, false},
        {true, {}, {}, true},
        {true, "1", {}, false},
        {true, "", {}, false},  // set, though empty
        {true, {}, "--disable-gpu --no-sandbox", false},
        {true, {}, "--no-sandboxes", true},
        {true, {}, "--disable-gpu", true},
    };
    for (const Case& c : cases) {
        const CEngineSandbox sandbox{c.root, c.disable, c.flags};
        EXPECT_EQ(!sandbox.Refusal().isEmpty(), c.refused)
            << c.root << " [" << c.disable.constData() << "] [" << c.flags.constData() << "]";
    }
    const CEngineSandbox root{true, {}, {}};
    EXPECT_TRUE(root.Refusal().contains(QStringLiteral("root")));
}

TEST(BreakpointChoices, DefaultFirstThenTheWidthsWidestFirst) {
    const CBreakpointChoices choices = CBreakpointChoices::Parse(QStringLiteral("480,1024,480"));
    ASSERT_EQ(choices.Choices().size(), 3);
    EXPECT_EQ(choices.Choices()[0].label, QStringLiteral("All widths"));
    EXPECT_EQ(choices.Choices()[1].label, QStringLiteral("\u2264 1024 px"));
    EXPECT_EQ(choices.Choices()[0].value, -1);
    EXPECT_EQ(choices.Choices()[1].value, 1024);
    EXPECT_EQ(choices.Choices()[2].value, 480);
    EXPECT_EQ(choices.Widths(), (QList<int>{1024, 480}));
    EXPECT_EQ(CBreakpointChoices::Parse(QString()).Widths(), QList<int>{});
    EXPECT_EQ(
        CBreakpointChoices::Parse(QString::fromLatin1(CBreakpointChoices::kDefaultList)).Widths(),
        (QList<int>{768, 480}));
    for (const char* bad : {"768,x", "0", "-5"}) {
        EXPECT_THROW(CBreakpointChoices::Parse(QString::fromLatin1(bad)), CHostError) << bad;
    }
}

}  // namespace
