/*
 * Checks how modal dialogs and shell opens behave with and without a CModalScript. While a script
 * exists, an opening dialog is handed the next queued step and shell opens are recorded instead of
 * carried out; without one, the desktop's opener is started as a process. The script keeps its
 * failures to itself, so the tests read them from it, and it must be destroyed before another is
 * made. The last test follows a message up the widget tree to the nearest CMessageTarget.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "platform/ModalRunner.h"
#include "platform/WindowMessages.h"

namespace {

// A dialog whose button opens another dialog modally.
class NestingDialog : public QDialog {
public:
    explicit NestingDialog(int depth) : m_depth(depth) {
        setWindowTitle(QStringLiteral("level %1").arg(depth));
        auto* button = new QPushButton(QStringLiteral("Open"), this);
        SetDlgCtrlID(button, 1000);
        // The inner dialog lives on the handler's stack and Run blocks until it ends, so
        // m_innerResult is set before the click that caused it returns.
        connect(button, &QPushButton::clicked, this, [this] {
            NestingDialog inner(m_depth + 1);
            m_innerResult = ModalRunner::Run(inner);
        });
    }
    // Neither IDOK nor IDCANCEL, so it tells "no inner run has ended" from both results.
    int m_innerResult = -1;

private:
    int m_depth;
};

TEST(ModalRunner, StepsActOnTheLiveDialogAndNestInOpeningOrder) {
    CModalScript script;
    QStringList opened;
    // The second step runs inside the first: click() opens the inner dialog, whose step closes it
    // while the outer step is still waiting. Steps are thus taken in the order dialogs open, not
    // in the order they close.
    script
        .Then([&](QDialog& outer) {
            opened << outer.windowTitle();
            ASSERT_TRUE(outer.isVisible());
            qobject_cast<QPushButton*>(FindDlgItem(&outer, 1000))->click();
            // The inner run has ended by the time click() returns.
            EXPECT_EQ(static_cast<NestingDialog&>(outer).m_innerResult, IDCANCEL);
            outer.done(IDOK);
        })
        .Then([&](QDialog& inner) {
            opened << inner.windowTitle();
            inner.done(IDCANCEL);
        });
    NestingDialog dialog(0);
    EXPECT_EQ(ModalRunner::Run(dialog), IDOK);
    EXPECT_EQ(opened, (QStringList{QStringLiteral("level 0"), QStringLiteral("level 1")}));
    EXPECT_TRUE(script.Failures().isEmpty()) << script.Failures().join('\n').toStdString();
    EXPECT_EQ(script.Pending(), 0);
}

TEST(ModalRunner, ADialogLeftOpenOrWithoutAStepIsCancelledAndReported) {
    CModalScript script;
    // Does nothing with its dialog, so the runner has to cancel it and say so.
    script.Then([](QDialog&) {});
    QDialog first;
    first.setWindowTitle(QStringLiteral("First"));
    EXPECT_EQ(ModalRunner::Run(first), IDCANCEL);
    QDialog second;
    EXPECT_EQ(ModalRunner::Run(second), IDCANCEL);
    // The first dialog accounts for one message and the second, which finds no step left, for the
    // other two.
    ASSERT_EQ(script.Failures().size(), 3);
    EXPECT_EQ(script.Failures()[0], QStringLiteral("\"First\" was left open"));
    EXPECT_TRUE(script.Failures()[1].startsWith(QStringLiteral("no step for")));
}

TEST(ModalRunner, ShellOpensAreRecordedUnderAScript) {
    CModalScript script;
    EXPECT_TRUE(ModalRunner::OpenWithShell(QUrl::fromLocalFile(QStringLiteral("/tmp/guide.pdf"))));
    ASSERT_EQ(script.OpenedWithShell().size(), 1);
    EXPECT_EQ(script.OpenedWithShell()[0].toLocalFile(), QStringLiteral("/tmp/guide.pdf"));
}

// One script at a time, in every build: a second one would take the steps
// meant for the first one's dialogs.
TEST(ModalRunnerDeathTest, ASecondScriptWhileOneIsInstalledEndsTheProgram) {
    // In this style the child process starts the test binary afresh and runs just this test, which
    // does not depend on the state of threads at a fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The block runs in the child process, so no script stays installed in this one. The text is
    // matched against what the child writes to stderr.
    EXPECT_DEATH(
        {
            CModalScript first;
            CModalScript second;
        },
        "a script is installed already");
}

TEST(ModalRunner, ScriptsOneAfterAnotherEachGetTheirOwnDialogs) {
    // The script is destroyed at the end of each round, which makes room for the next. Two
    // different codes show that a dialog is closed by its own round's step.
    for (const int code : {IDOK, IDCANCEL}) {
        CModalScript script;
        script.Then([code](QDialog& dialog) { dialog.done(code); });
        QDialog dialog;
        EXPECT_EQ(ModalRunner::Run(dialog), code);
        EXPECT_TRUE(script.Failures().isEmpty());
    }
}

// Without a script the desktop's opener runs; an opener that finds no
// program for the file (xdg-open's status 3) is reported once it has exited.
TEST(ModalRunner, AnOpenerThatFindsNoProgramIsReportedAfterItEnds) {
    QTemporaryDir bin;
    ASSERT_TRUE(bin.isValid());
    const QString opener = bin.filePath(QStringLiteral("xdg-open"));
    const QString seen = bin.filePath(QStringLiteral("seen"));
    const QByteArray path = qgetenv("PATH");
    // The search path is now this one directory, so the fake opener is the one found. Its text
    // gets by without a path: /bin/sh is named in full, and echo and exit are built into the
    // shell.
    qputenv("PATH", QFile::encodeName(bin.path()));
    for (const int status : {3, 0}) {
        SCOPED_TRACE(status);
        QFile script(opener);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
        script.write(QStringLiteral("#!/bin/sh\necho \"$1\" > '%1'\nexit %2\n")
                         .arg(seen)
                         .arg(status)
                         .toUtf8());
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Without this, the file written in the first round could satisfy the check in the second.
        QFile::remove(seen);
        QObject context;
        int failures = 0;
        // True means that the opener was started, so it is expected even in the round where it
        // will exit with 3. That failure comes later, through the callback.
        EXPECT_TRUE(ModalRunner::OpenWithShell(
            QUrl::fromLocalFile(QStringLiteral("/tmp/guide.pdf")), &context, [&] { ++failures; }));
        // The opener's process goes once its exit has been handled.
        EXPECT_TRUE(QTest::qWaitFor(
            [] { return QCoreApplication::instance()->findChildren<QProcess*>().isEmpty(); },
            10000));
        // Status 3 calls back exactly once, status 0 not at all.
        EXPECT_EQ(failures, status != 0 ? 1 : 0);
        QFile file(seen);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), "/tmp/guide.pdf\n");
    }
    qputenv("PATH", path);
}

TEST(WindowMessages, GoToTheNearestTargetWithTheirArguments) {
    // Keeps the last message and answers 7, a value different from the 0 given when no target is
    // found.
    struct Target : QWidget, CMessageTarget {
        LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
            got = {message, wParam, lParam};
            return 7;
        }
        std::tuple<UINT, WPARAM, LPARAM> got{};
    } target;
    // A plain widget between control and target: the message has to pass it, and FindDlgItem has
    // to look deeper than direct children. Declared after the target, both widgets are destroyed
    // before it and so leave their parent in time.
    QWidget middle(&target);
    QWidget control(&middle);
    SetDlgCtrlID(&control, 1234);
    EXPECT_EQ(FindDlgItem(&target, 1234), &control);
    EXPECT_EQ(FindDlgItem(&target, 99), nullptr);
    EXPECT_EQ(SendMessageToParent(&control, WM_USER + 1001, 0x00FF00, 1234), 7);
    // WM_USER is 1024, so WM_USER + 1001 arrives as 2025.
    EXPECT_EQ(target.got, std::make_tuple(UINT(2025), WPARAM(0x00FF00), LPARAM(1234)));
    QWidget orphan;
    EXPECT_EQ(SendMessageToParent(&orphan, 2025, 0, 0), 0);
}

}  // namespace
