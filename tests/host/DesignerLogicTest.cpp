// The design window's plain logic: snapshots for undo, the recent files,
// width presets, breakpoint choices and the selection on the painted bar.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>

#include "host/HostError.h"
#include "host/designer/document/BreakpointChoices.h"
#include "host/designer/document/SnapshotHistory.h"
#include "host/designer/pagedock/EngineSandbox.h"
#include "host/designer/view/BarSelection.h"
#include "host/designer/view/WidthPreset.h"
#include "host/designer/window/RecentFiles.h"
#include "tests/ScratchProfile.h"

namespace {

// Reset sets the oldest state, so there is nothing to undo until a Commit records a different one.
// Undo and Redo return the state they arrive at. Tracing the end: from a, b, c, two undos and a
// redo stand on b; committing d there leaves a, b, d, so the next undo gives b and c is gone.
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

// A name belongs to the step that led into a state, not to the state left behind. On c, UndoName
// is "Rename"; after one undo the current state is b, so UndoName becomes "Delete" and "Rename"
// moves to RedoName. At either end of the history the matching name is empty.
TEST(SnapshotHistory, EachStepKeepsTheNameOfItsChange) {
    CSnapshotHistory history;
    history.Reset("a");
    EXPECT_TRUE(history.UndoName().isEmpty());
    history.Commit("b", QStringLiteral("Delete"));
    history.Commit("c", QStringLiteral("Rename"));
    EXPECT_EQ(history.UndoName(), QStringLiteral("Rename"));
    EXPECT_TRUE(history.RedoName().isEmpty());
    history.Undo();
    EXPECT_EQ(history.UndoName(), QStringLiteral("Delete"));
    EXPECT_EQ(history.RedoName(), QStringLiteral("Rename"));
    history.Undo();
    EXPECT_TRUE(history.UndoName().isEmpty());
    EXPECT_EQ(history.RedoName(), QStringLiteral("Delete"));
    // A new step replaces what could have been redone, name and all.
    history.Commit("d", QStringLiteral("Move"));
    EXPECT_EQ(history.UndoName(), QStringLiteral("Move"));
    EXPECT_TRUE(history.RedoName().isEmpty());
    history.Reset("z");
    EXPECT_TRUE(history.UndoName().isEmpty());
}

// Dirty is judged against the saved mark, not by whether steps exist: undoing back to the saved
// state makes the document clean again, and undoing past it makes it dirty. Reset starts over,
// with the new state as the saved one and no redo left.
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

// The limit counts steps, not states. With a limit of 3, committing 1 to 10 leaves the four states
// 7, 8, 9 and 10, so three undos end on 7 and the older ones are dropped from the front.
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

// The first check expects an empty list from Load, so these tests need a profile in which no
// recent files are stored yet.
class RecentFilesTest : public CScratchProfile {};

// After the loop the list holds 10 down to 3, as 1 and 2 have fallen off the end. Adding 5 and
// then 9 moves each to the front instead of repeating it, which gives 9, 5, 10, 8, 7, 6, 4, 3.
TEST_F(RecentFilesTest, NewestFirstWithoutRepeatsAndAtMostEight) {
    CRecentFiles recent = CRecentFiles::Load();
    EXPECT_TRUE(recent.Paths().isEmpty());
    for (int i = 1; i <= 10; ++i) {
        recent.Add(QStringLiteral("/p/%1.pwx").arg(i));
    }
    recent.Add(QStringLiteral("/p/5.pwx"));
    // The path is cleaned before it is compared: "/p/./9.pwx" has to match the "/p/9.pwx" already
    // listed and be stored in that short form.
    recent.Add(QStringLiteral("/p/./9.pwx"));
    recent.Store();
    const QStringList expected = {"/p/9.pwx", "/p/5.pwx", "/p/10.pwx", "/p/8.pwx",
                                  "/p/7.pwx", "/p/6.pwx", "/p/4.pwx",  "/p/3.pwx"};
    EXPECT_EQ(CRecentFiles::Load().Paths(), expected);
    recent.Remove(QStringLiteral("/p/10.pwx"));
    recent.Store();
    // Removing an entry leaves seven; paths pushed out earlier by the limit do not come back.
    EXPECT_EQ(CRecentFiles::Load().Paths().size(), 7);
    EXPECT_FALSE(CRecentFiles::Load().Paths().contains(QStringLiteral("/p/10.pwx")));
}

// The first three presets ignore the width passed in, while the last one takes it as its own,
// hence 900 for it alone.
TEST(WidthPreset, PhoneTabletDesktopAndFit) {
    const QList<CWidthPreset>& all = CWidthPreset::All();
    ASSERT_EQ(all.size(), 4);
    const int widths[] = {400, 768, 1200};
    const char* names[] = {"Phone", "Tablet", "Desktop", "Fit to Window"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(all[i].PlainName(), QString::fromLatin1(names[i]));
        EXPECT_EQ(all[i].WidthIn(900), i < 3 ? widths[i] : 900);
    }
    // A view with no width yet still gives a width of 1, so callers never get zero from this
    // preset.
    EXPECT_EQ(all[3].WidthIn(0), 1);
}

// The page dock's engine ends the program when it starts as root with its
// sandbox on; the dock must know beforehand.
TEST(EngineSandbox, RootIsRefusedUnlessTheSandboxIsSwitchedOff) {
    struct Case {
        bool root;
        // A default-built QByteArray is null and stands for "not set". The row marked as set
        // though empty needs that difference, so a check with isEmpty() alone would mix up the
        // two.
        QByteArray disable;
        QByteArray flags;
        bool refused;
    };
    // Without root nothing is refused. For root, either the variable or the switch lifts the
    // refusal, and the switch must match as a whole word: "--no-sandboxes" merely starts like it
    // and does not count.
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
        // Refusal returns the reason as text, and an empty text means that the engine may start.
        EXPECT_EQ(!sandbox.Refusal().isEmpty(), c.refused)
            << c.root << " [" << c.disable.constData() << "] [" << c.flags.constData() << "]";
    }
    const CEngineSandbox root{true, {}, {}};
    EXPECT_TRUE(root.Refusal().contains(QStringLiteral("root")));
}

// The dock's engine keeps the user's switches but for the ones that would
// give it another way to the network than the dead proxy.
TEST(EngineSandbox, DockFlagsKeepTheUsersButNoOtherWayOut) {
    // These switches come last and in this order. The bypass entry takes away Chromium's built-in
    // exception for loopback addresses, so local requests go to the proxy as well, and the WebRTC
    // policies keep its UDP traffic from going around the proxy.
    const QByteArrayList dock = {
        "--proxy-server=http://127.0.0.1:9",
        "--proxy-bypass-list=<-loopback>",
        "--webrtc-ip-handling-policy=disable_non_proxied_udp",
        "--force-webrtc-ip-handling-policy=disable_non_proxied_udp",
    };
    EXPECT_EQ(CEngineSandbox{}.DockChromiumFlags().split(' '), dock);
    // Switches are compared by their full name up to the "=", so "--proxy-server=..." is dropped
    // but "--proxy-server-extra=1" stays. The double space after the first switch must not leave
    // an empty entry in the result.
    const CEngineSandbox user{
        false,
        {},
        "--disable-gpu  --proxy-server=http://proxy:3128 --no-proxy-server --proxy-pac-url=x "
        "--proxy-auto-detect --proxy-bypass-list=* --webrtc-ip-handling-policy=default "
        "--force-webrtc-ip-handling-policy=default --no-sandbox --proxy-server-extra=1"};
    EXPECT_EQ(user.DockChromiumFlags().split(' '),
              QByteArrayList({"--disable-gpu", "--no-sandbox", "--proxy-server-extra=1"}) + dock);
    // Set again by a second window's dock, the switches are the same.
    const CEngineSandbox again{false, {}, user.DockChromiumFlags()};
    // This holds because the dock's own switches are among those removed before they are appended
    // again; otherwise the list would grow with each window.
    EXPECT_EQ(again.DockChromiumFlags(), user.DockChromiumFlags());
}

// The repeated 480 is dropped and the widths are sorted downwards, so the input gives 1024 and
// 480. The choice for all widths goes in front with the value -1, and Widths() leaves it out.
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
    // One bad entry rejects the whole list: "768,x" throws instead of keeping the 768. Zero and
    // negative widths are refused too, which keeps -1 free for the default choice.
    for (const char* bad : {"768,x", "0", "-5"}) {
        EXPECT_THROW(CBreakpointChoices::Parse(QString::fromLatin1(bad)), CHostError) << bad;
    }
}

// Four buttons as a painting of pills puts them: the first two edge to
// edge, a gap, and the last cut by the right edge of a 220 px view.
CBarSelection PaintedBar(QSize view = {220, 60}) {
    // QRect built from two points includes both corners, so 10 to 59 is 50 px wide and a button
    // starting at 60 touches it. The last one covers 190 to 259, of which a 220 px view shows 190
    // to 219.
    CBarSelection bar;
    bar.Update({QRect(QPoint(10, 0), QPoint(59, 39)), QRect(QPoint(60, 0), QPoint(119, 39)),
                QRect(QPoint(130, 0), QPoint(179, 39)), QRect(QPoint(190, 0), QPoint(259, 39))},
               view);
    return bar;
}

TEST(BarSelection, AClickHitsAButtonItsEdgesIncludedAndOnlyWhereItShows) {
    // Pixels 120 to 129 are the gap between the second and third buttons. x = 220 lies inside the
    // last button's rectangle but outside the view, so it hits nothing.
    const struct {
        QPoint at;
        int button;
    } cases[] = {
        {{10, 0}, 0},    {{59, 39}, 0}, {{60, 20}, 1},  {{119, 20}, 1}, {{120, 20}, -1},
        {{129, 20}, -1}, {{130, 0}, 2}, {{179, 39}, 2}, {{190, 20}, 3}, {{219, 20}, 3},
        {{220, 20}, -1}, {{9, 20}, -1}, {{30, 40}, -1}, {{30, -1}, -1}, {{-1, 20}, -1},
    };
    const CBarSelection bar = PaintedBar();
    for (const auto& c : cases) {
        EXPECT_EQ(bar.HitTest(c.at), c.button) << c.at.x() << "," << c.at.y();
    }
    EXPECT_EQ(bar.Visible(3), QRect(QPoint(190, 0), QPoint(219, 39)));
    // Past the last button of a bar that ends inside the view.
    const CBarSelection wide = PaintedBar({400, 60});
    EXPECT_EQ(wide.HitTest({259, 20}), 3);
    EXPECT_EQ(wide.HitTest({260, 20}), -1);
    // A folded bar has no buttons to hit.
    CBarSelection folded;
    folded.Update({}, {400, 60});
    EXPECT_EQ(folded.HitTest({20, 20}), -1);
    // Select reports whether the visible selection changed; with no buttons it stays at -1.
    EXPECT_FALSE(folded.Select(0));
    EXPECT_EQ(folded.Selected(), -1);
}

// With nothing selected, the next key enters at the first button and the previous key at the last.
// From an end the target is the end itself, with no wrapping around.
TEST(BarSelection, KeysStopAtTheEnds) {
    using K = CBarSelection::EKey;
    const struct {
        int selected;
        K key;
        int target;
    } cases[] = {
        {-1, K::kNext, 0},    {-1, K::kPrevious, 3}, {-1, K::kFirst, 0},   {-1, K::kLast, 3},
        {0, K::kPrevious, 0}, {0, K::kNext, 1},      {2, K::kPrevious, 1}, {2, K::kNext, 3},
        {3, K::kNext, 3},     {3, K::kFirst, 0},     {1, K::kLast, 3},
    };
    for (const auto& c : cases) {
        CBarSelection bar = PaintedBar();
        bar.Select(c.selected);
        EXPECT_EQ(bar.KeyTarget(c.key), c.target) << c.selected << " key " << int(c.key);
    }
    CBarSelection empty;
    EXPECT_EQ(empty.KeyTarget(K::kNext), -1);
}

// Update pulls a selection past the end back to the last button and keeps that: after the
// two-button bar, index 3 has become 1 for good. An empty bar only hides the index, which is why 1
// and not 3 returns when the four buttons do.
TEST(BarSelection, TheSelectionStaysWhereTheButtonStillExists) {
    CBarSelection bar = PaintedBar();
    EXPECT_TRUE(bar.Select(3));
    EXPECT_FALSE(bar.Select(3)) << "no change";
    const QList<QRect> four = {QRect(0, 0, 50, 40), QRect(50, 0, 50, 40), QRect(100, 0, 50, 40),
                               QRect(150, 0, 50, 40)};
    bar.Update(four, {768, 60});
    EXPECT_EQ(bar.Selected(), 3) << "another width, the same button";
    bar.Update(four.mid(0, 2), {768, 60});
    EXPECT_EQ(bar.Selected(), 1) << "a shorter bar: its last button";
    bar.Update({}, {400, 60});
    EXPECT_EQ(bar.Selected(), -1) << "folded: nothing shows selected";
    bar.Update(four, {768, 60});
    EXPECT_EQ(bar.Selected(), 1) << "unfolded again";
    // True because the visible selection goes from 1 to none.
    EXPECT_TRUE(bar.Select(7));
    EXPECT_EQ(bar.Selected(), -1) << "an index off the bar selects none";
}

TEST(BarSelection, ADragAndAStepMoveByTheSameRule) {
    const CBarSelection bar = PaintedBar({400, 60});
    // Middles at 35, 90, 155 and 225.
    const struct {
        int x;
        int gap;
    } gaps[] = {{0, 0},   {34, 0},  {35, 1},  {89, 1},  {90, 2},
                {124, 2}, {155, 3}, {224, 3}, {225, 4}, {399, 4}};
    // The gap is the number of buttons whose middle is at or left of the pointer: x = 124 has
    // passed 35 and 90, so it is gap 2.
    for (const auto& c : gaps) {
        EXPECT_EQ(bar.DropGap({c.x, 20}), c.gap) << c.x;
    }
    // QList::move(from, to) with the button taken out first.
    const struct {
        // Gaps are counted with the dragged button still in place, so a gap beyond it shrinks by
        // one once it is taken out: from 1 into gap 3 lands at 2. The gaps on both sides of the
        // button, from and from + 1, leave it where it is.
        int from, gap, to;
    } landings[] = {{0, 0, 0}, {0, 1, 0}, {0, 2, 1}, {0, 4, 3}, {3, 0, 0},
                    {3, 3, 3}, {3, 4, 3}, {2, 1, 1}, {1, 3, 2}};
    for (const auto& c : landings) {
        EXPECT_EQ(CBarSelection::LandingIndex(c.from, c.gap), c.to) << c.from << "->" << c.gap;
    }
    // The last argument is the number of buttons. A step off either end, or with nothing selected,
    // gives -1 instead of staying put.
    EXPECT_EQ(CBarSelection::StepTarget(1, -1, 4), 0);
    EXPECT_EQ(CBarSelection::StepTarget(1, +1, 4), 2);
    EXPECT_EQ(CBarSelection::StepTarget(0, -1, 4), -1);
    EXPECT_EQ(CBarSelection::StepTarget(3, +1, 4), -1);
    EXPECT_EQ(CBarSelection::StepTarget(-1, +1, 4), -1);
    // A step is a drag into the gap beyond its neighbour.
    for (int from = 0; from < 4; ++from) {
        // The ends are left out because LandingIndex is not told the count and cannot report -1.
        // To the right the gap is from + 2, as from + 1 is the button's own far side.
        if (from > 0) {
            EXPECT_EQ(CBarSelection::LandingIndex(from, from - 1),
                      CBarSelection::StepTarget(from, -1, 4));
        }
        if (from < 3) {
            EXPECT_EQ(CBarSelection::LandingIndex(from, from + 2),
                      CBarSelection::StepTarget(from, +1, 4));
        }
    }
}

TEST(BarSelection, TheDropMarkSitsInTheGapInsideTheView) {
    const CBarSelection bar = PaintedBar();
    // The mark is 3 px thick and centred on the gap: 9 to 11 around the first button's left edge
    // at 10.
    EXPECT_EQ(bar.DropMark(0, 3), QRect(9, 0, 3, 40));
    EXPECT_EQ(bar.DropMark(1, 3), QRect(59, 0, 3, 40)) << "where two buttons meet";
    EXPECT_EQ(bar.DropMark(2, 3), QRect(124, 0, 3, 40)) << "halfway across the spacing";
    // Centred on the bar's end it would fall outside the 220 px view, so it is pushed back to 220
    // - 3 = 217.
    EXPECT_EQ(bar.DropMark(4, 3), QRect(217, 0, 3, 40)) << "the end is past the view's edge";
    // Four buttons have gaps 0 to 4, so 5 gives an empty rectangle.
    EXPECT_TRUE(bar.DropMark(5, 3).isEmpty());
}

// For stacked buttons only y counts. The middles are at 20, 65 and 110, so y = 70 is gap 2
// whatever x is. The mark turns too: it spans the button's width and sits between 40 and 45,
// covering rows 41 to 43.
TEST(BarSelection, StackedButtonsAreDraggedUpAndDown) {
    CBarSelection bar;
    bar.Update({QRect(0, 0, 300, 40), QRect(0, 45, 300, 40), QRect(0, 90, 300, 40)}, {300, 200});
    ASSERT_TRUE(bar.Stacked());
    EXPECT_EQ(bar.DropGap({250, 10}), 0);
    EXPECT_EQ(bar.DropGap({10, 70}), 2);
    EXPECT_EQ(bar.DropGap({10, 199}), 3);
    EXPECT_EQ(bar.DropMark(1, 3), QRect(0, 41, 300, 3));
    EXPECT_FALSE(PaintedBar().Stacked());
}

}  // namespace
