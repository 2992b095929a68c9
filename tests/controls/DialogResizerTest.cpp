/*
 * Checks how CDialogResizer lays out a dialog's controls as the dialog changes size. Init takes a
 * table of control ids and edge flags, records each control's rectangle and the client size, and
 * on request adds a size grip and a minimum size. Later sizes arrive through the dialog's own
 * events or a direct OnSize call, and flagged edges move by the difference from the recorded
 * client size. The usual path is to build a PickerDialog, call Init, show it, resize it and
 * compare rectangles; showing comes first because Qt holds back a hidden widget's resize event.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QPushButton>
#include <QSizeGrip>
#include <QTreeWidget>
#include <ostream>

#include "controls/DialogResizer.h"
#include "platform/WinTypes.h"
#include "platform/WindowMessages.h"
#include "resources/Resource.h"

namespace {

using Resizer = CDialogResizer;

// The expected rectangles are worked out from these values, so a change here moves both the layout
// and the expectations. The tree and Cancel both end at x = 438, 12 pixels short of the client
// width.
const QSize kOpening(450, 413);
const QRect kTree(10, 13, 428, 359);
const QRect kOk(280, 380, 75, 23);
const QRect kCancel(363, 380, 75, 23);

// Flags 1 and 2 let the right and bottom edges follow the dialog, so the tree stretches; 4 and 8
// shift a control across and down, so the buttons keep their size. The entry with id -1 ends the
// table and is not recorded.
const Resizer::TableEntry kPickerTable[] = {
    {IDC_PAGE_TREE, 1 | 2}, {IDOK, 4 | 8}, {IDCANCEL, 4 | 8}, {-1, 0}};

// A page picker's layout: a tree over OK and Cancel at fixed positions.
struct PickerDialog {
    // Gives each control its id, since both the resizer's table and At() look controls up by id.
    // The dialog owns the controls as their parent. Init is left to each test, which picks its own
    // table and options.
    PickerDialog() {
        dialog.resize(kOpening);
        auto* tree = new QTreeWidget(&dialog);
        tree->setGeometry(kTree);
        SetDlgCtrlID(tree, IDC_PAGE_TREE);
        auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
        ok->setGeometry(kOk);
        SetDlgCtrlID(ok, IDOK);
        auto* cancel = new QPushButton(QStringLiteral("Cancel"), &dialog);
        cancel->setGeometry(kCancel);
        SetDlgCtrlID(cancel, IDCANCEL);
    }
    // Processes pending events so that the show and its first layout are done before a test
    // measures anything.
    void Show() {
        dialog.show();
        QCoreApplication::processEvents();
    }
    // The id must belong to an existing control, as the result is dereferenced unchecked. The
    // rectangle is in the coordinates of the control's parent.
    QRect At(int id) const { return FindDlgItem(&dialog, id)->geometry(); }
    // Call this only after an Init that made a grip; Grip() is null otherwise.
    QRect GripAt() const { return resizer.Grip()->geometry(); }

    QDialog dialog;
    // Declared after the dialog so that it is built on a finished dialog and destroyed before it.
    Resizer resizer{&dialog};
};

// Searches nested children too, so a second grip would be counted wherever it sat in the dialog.
int CountWithId(const QWidget& dialog, int id) {
    int count = 0;
    for (const QWidget* child : dialog.findChildren<QWidget*>()) {
        count += GetDlgCtrlID(child) == id ? 1 : 0;
    }
    return count;
}

// RECT's right and bottom lie one past the last pixel, so plain differences give the size: the
// tree's 438 - 10 is its width of 428.
QRect Rect(const RECT& rc) {
    return QRect(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
}

TEST(DialogResizer, InitRecordsTheControlsTheClientSizeAndTheGrip) {
    PickerDialog picker;
    picker.resizer.Init(kPickerTable, true, true);

    EXPECT_EQ(picker.resizer.InitialClientSize(), kOpening);
    EXPECT_EQ(picker.resizer.MinTrackSize(), kOpening);
    ASSERT_TRUE(picker.resizer.GripPresent());
    QSizeGrip* grip = picker.resizer.Grip();
    ASSERT_NE(grip, nullptr);
    EXPECT_EQ(GetDlgCtrlID(grip), 59393);  // the class library's size-box id
    EXPECT_EQ(grip->parentWidget(), &picker.dialog);
    EXPECT_FALSE(grip->accessibleName().isEmpty());
    // Sits in the bottom-right corner of the client area.
    EXPECT_EQ(grip->geometry().bottomRight(), QPoint(kOpening.width() - 1, kOpening.height() - 1));

    // The grip is recorded first with flags 4 | 8 | 16, so it moves with the corner as the buttons
    // do. The table's three controls follow in table order.
    const QList<Resizer::Entry>& entries = picker.resizer.Entries();
    ASSERT_EQ(entries.size(), 4);
    EXPECT_EQ(entries[0].id, Resizer::kGripId);
    EXPECT_EQ(entries[0].flags, 4 | 8 | 16);
    EXPECT_EQ(Rect(entries[0].rc), grip->geometry());
    EXPECT_EQ(entries[1].id, IDC_PAGE_TREE);
    EXPECT_EQ(entries[1].flags, 3);
    EXPECT_EQ(Rect(entries[1].rc), kTree);
    EXPECT_EQ(entries[2].id, IDOK);
    EXPECT_EQ(Rect(entries[2].rc), kOk);
    EXPECT_EQ(entries[3].id, IDCANCEL);
    EXPECT_EQ(Rect(entries[3].rc), kCancel);
}

TEST(DialogResizer, InitAgainStartsFromAnEmptyRecordAndNoMinimum) {
    PickerDialog picker;
    picker.resizer.Init(kPickerTable, true, true);
    picker.dialog.resize(500, 450);
    // The second Init runs at 500 x 450 and asks for neither grip nor minimum, so that size
    // becomes the new base, (-1, -1) stands for no minimum, and the tree's old entry must be gone.
    const Resizer::TableEntry okOnly[] = {{IDOK, 4 | 8}, {-1, 0}};
    picker.resizer.Init(okOnly, false, false);

    EXPECT_EQ(picker.resizer.InitialClientSize(), QSize(500, 450));
    EXPECT_EQ(picker.resizer.MinTrackSize(), QSize(-1, -1));
    EXPECT_FALSE(picker.resizer.GripPresent());
    ASSERT_EQ(picker.resizer.Entries().size(), 1);
    EXPECT_EQ(picker.resizer.Entries()[0].id, IDOK);
    // Without a minimum the dialog may shrink below its first opening size.
    EXPECT_LT(picker.dialog.minimumSize().width(), kOpening.width());
}

TEST(DialogResizer, GrowingStretchesTheTreeAndMovesTheButtonsWithTheCorner) {
    PickerDialog picker;
    picker.resizer.Init(kPickerTable, true, true);
    picker.Show();
    const QRect gripBefore = picker.GripAt();
    const int dx = 70;
    const int dy = 45;
    picker.dialog.resize(kOpening + QSize(dx, dy));

    EXPECT_EQ(picker.At(IDC_PAGE_TREE), kTree.adjusted(0, 0, dx, dy));
    EXPECT_EQ(picker.At(IDOK), kOk.translated(dx, dy));
    EXPECT_EQ(picker.At(IDCANCEL), kCancel.translated(dx, dy));
    EXPECT_EQ(picker.GripAt(), gripBefore.translated(dx, dy));
}

// One row of the flag table: the edge flags, how far the control is moved between Init and the
// resize, and where it must end up.
struct FlagCase {
    int flags;
    QPoint movedAfterRecording;
    QRect expected;
};

// GoogleTest finds this overload by argument type and uses it to print the parameter.
void PrintTo(const FlagCase& c, std::ostream* os) {
    *os << "flags " << c.flags << " moved (" << c.movedAfterRecording.x() << ", "
        << c.movedAfterRecording.y() << ")";
}

class DialogResizerFlag : public testing::TestWithParam<FlagCase> {};

// A control at (40, 50, 100 x 30) in a 300 x 200 dialog that grows by (25, 15).
TEST_P(DialogResizerFlag, MovesOnlyTheEdgesItNames) {
    const FlagCase& c = GetParam();
    QDialog dialog;
    dialog.resize(300, 200);
    auto* control = new QPushButton(QStringLiteral("Control"), &dialog);
    control->setGeometry(40, 50, 100, 30);
    SetDlgCtrlID(control, 1234);
    Resizer resizer(&dialog);
    const Resizer::TableEntry table[] = {{1234, c.flags}, {-1, 0}};
    resizer.Init(table, false, false);
    dialog.show();
    QCoreApplication::processEvents();

    // This move comes after Init, so the recorded rectangle still starts at (40, 50). With flag 1
    // and a move of (5, 5), the left edge stays at 45 while the right edge goes to the recorded
    // 140 + 25 = 165, which gives a width of 120.
    control->move(control->pos() + c.movedAfterRecording);
    dialog.resize(325, 215);
    EXPECT_EQ(control->geometry(), c.expected) << "flags " << c.flags;
}

INSTANTIATE_TEST_SUITE_P(
    Table, DialogResizerFlag,
    testing::Values(
        // In place: right edge, bottom edge, both vertical, both horizontal.
        FlagCase{0, {}, QRect(40, 50, 100, 30)}, FlagCase{1, {}, QRect(40, 50, 125, 30)},
        FlagCase{2, {}, QRect(40, 50, 100, 45)}, FlagCase{4, {}, QRect(65, 50, 100, 30)},
        FlagCase{8, {}, QRect(40, 65, 100, 30)}, FlagCase{16, {}, QRect(40, 50, 100, 30)},
        FlagCase{1 | 2, {}, QRect(40, 50, 125, 45)}, FlagCase{4 | 8, {}, QRect(65, 65, 100, 30)},
        FlagCase{1 | 4, {}, QRect(65, 50, 100, 30)},
        // Moved by (5, 5) after recording: an edge without a flag stays where
        // the control is now, a flagged one follows the recorded rectangle.
        FlagCase{0, {5, 5}, QRect(45, 55, 100, 30)}, FlagCase{1, {5, 5}, QRect(45, 55, 120, 30)},
        FlagCase{2, {5, 5}, QRect(45, 55, 100, 40)}, FlagCase{4, {5, 5}, QRect(65, 55, 100, 30)},
        FlagCase{8, {5, 5}, QRect(45, 65, 100, 30)}, FlagCase{16, {5, 5}, QRect(45, 55, 100, 30)}));

TEST(DialogResizer, ShrinkingStopsAtTheOpeningSizeOnlyWhenAMinimumIsWanted) {
    for (const bool minimum : {true, false}) {
        PickerDialog picker;
        picker.resizer.Init(kPickerTable, true, minimum);
        picker.Show();
        // The request is 150 narrower and 213 lower than the opening size. With a minimum Qt
        // clamps it back to the opening size; without one the buttons follow the corner by (-150,
        // -213), even to negative coordinates.
        picker.dialog.resize(300, 200);
        if (minimum) {
            EXPECT_EQ(picker.dialog.size(), kOpening);
            EXPECT_EQ(picker.At(IDC_PAGE_TREE), kTree);
            EXPECT_EQ(picker.At(IDOK), kOk);
        } else {
            EXPECT_EQ(picker.dialog.size(), QSize(300, 200));
            EXPECT_EQ(picker.At(IDOK), kOk.translated(-150, -213));
        }
    }
}

TEST(DialogResizer, AFixedSizeDialogBecomesResizable) {
    PickerDialog picker;
    // A fixed size sets equal minimum and maximum sizes, so the later growth works only if Init
    // lifts the maximum.
    picker.dialog.setFixedSize(kOpening);
    picker.resizer.Init(kPickerTable, false, true);
    picker.Show();
    picker.dialog.resize(kOpening + QSize(30, 20));
    EXPECT_EQ(picker.dialog.size(), kOpening + QSize(30, 20));
    EXPECT_EQ(picker.At(IDOK), kOk.translated(30, 20));
}

TEST(DialogResizer, MaximisedHidesTheGripAndRestoredShowsIt) {
    PickerDialog picker;
    picker.resizer.Init(kPickerTable, true, true);
    picker.Show();
    QSizeGrip* grip = picker.resizer.Grip();
    ASSERT_TRUE(grip->isVisible());

    // Calls OnSize directly, so the layout follows the size passed in while the dialog itself
    // keeps its own: 800 - 450 = 350 and 600 - 413 = 187.
    picker.resizer.OnSize(Resizer::SIZE_MAXIMIZED, 800, 600);
    EXPECT_FALSE(grip->isVisible());
    EXPECT_EQ(picker.At(IDOK), kOk.translated(350, 187));
    picker.resizer.OnSize(Resizer::SIZE_RESTORED, kOpening.width(), kOpening.height());
    EXPECT_TRUE(grip->isVisible());
    EXPECT_EQ(picker.At(IDOK), kOk);
}

TEST(DialogResizer, WindowStateChangesReachTheGripAndTheLayout) {
    PickerDialog picker;
    picker.resizer.Init(kPickerTable, true, true);
    picker.Show();
    QSizeGrip* grip = picker.resizer.Grip();

    picker.dialog.setWindowState(Qt::WindowMaximized);
    QCoreApplication::processEvents();
    EXPECT_FALSE(grip->isVisible());
    // The maximised size depends on the platform, so the growth is measured rather than fixed.
    // Both parts must be positive, or the layout checks below would prove nothing.
    const QSize grown = picker.dialog.size() - kOpening;
    ASSERT_GT(grown.width(), 0);
    ASSERT_GT(grown.height(), 0);
    EXPECT_EQ(picker.At(IDC_PAGE_TREE), kTree.adjusted(0, 0, grown.width(), grown.height()));
    EXPECT_EQ(picker.At(IDCANCEL), kCancel.translated(grown.width(), grown.height()));

    picker.dialog.setWindowState(Qt::WindowNoState);
    QCoreApplication::processEvents();
    EXPECT_TRUE(grip->isVisible());
    // Measured again, since the restored size need not equal the opening size.
    const QSize restored = picker.dialog.size() - kOpening;
    EXPECT_EQ(picker.At(IDCANCEL), kCancel.translated(restored.width(), restored.height()));
}

TEST(DialogResizer, MinimisingMovesNoControl) {
    PickerDialog picker;
    picker.resizer.Init(kPickerTable, true, true);
    picker.Show();
    picker.dialog.resize(kOpening + QSize(40, 30));
    // The reference is the layout after growing by (40, 30), not the opening one, so a jump back
    // to the recorded rectangles would fail too. Taken at face value, a 0 x 0 client area would
    // shift the buttons by (-450, -413).
    const QRect tree = picker.At(IDC_PAGE_TREE);
    const QRect ok = picker.At(IDOK);
    const QRect grip = picker.GripAt();

    // The platform reports a minimised window with an empty client area.
    picker.resizer.OnSize(Resizer::SIZE_MINIMIZED, 0, 0);
    picker.dialog.setWindowState(Qt::WindowMinimized);
    QCoreApplication::processEvents();
    picker.dialog.resize(kOpening + QSize(200, 100));
    QCoreApplication::processEvents();

    EXPECT_EQ(picker.At(IDC_PAGE_TREE), tree);
    EXPECT_EQ(picker.At(IDOK), ok);
    EXPECT_EQ(picker.GripAt(), grip);
}

TEST(DialogResizer, RepeatedResizingDoesNotDrift) {
    PickerDialog picker;
    // No minimum here, or the 20 x 20 step would be clamped. That step asks for a tree width of
    // 428 - 430 = -2, so the final check passes only if sizes come from the recorded rectangle and
    // not from the last one applied.
    picker.resizer.Init(kPickerTable, true, false);
    picker.Show();
    // Down past the tree's size (it empties), up, odd steps, then to the end.
    const QSize steps[] = {{20, 20}, {900, 700}, {451, 414}, {333, 222}, {611, 517}, {449, 412}};
    for (const QSize& size : steps) {
        picker.dialog.resize(size);
    }
    const int dx = 61;
    const int dy = 37;
    picker.dialog.resize(kOpening + QSize(dx, dy));

    EXPECT_EQ(picker.At(IDC_PAGE_TREE), kTree.adjusted(0, 0, dx, dy));
    EXPECT_EQ(picker.At(IDOK), kOk.translated(dx, dy));
    EXPECT_EQ(picker.At(IDCANCEL), kCancel.translated(dx, dy));
}

TEST(DialogResizer, ControlsMissingFromTheDialogAreIgnored) {
    PickerDialog picker;
    // Ids 4242 and 4343 match no control, so three of the five entries are recorded. Flags 3 and
    // 12 are 1 | 2 and 4 | 8.
    const Resizer::TableEntry table[] = {{4242, 3},  {IDC_PAGE_TREE, 3}, {4343, 12},
                                         {IDOK, 12}, {IDCANCEL, 12},     {-1, 0}};
    picker.resizer.Init(table, false, true);
    ASSERT_EQ(picker.resizer.Entries().size(), 3);
    EXPECT_EQ(picker.resizer.Entries()[0].id, IDC_PAGE_TREE);
    picker.Show();

    // One that goes away after recording is skipped as well.
    delete FindDlgItem(&picker.dialog, IDOK);
    picker.dialog.resize(kOpening + QSize(10, 20));
    EXPECT_EQ(picker.At(IDC_PAGE_TREE), kTree.adjusted(0, 0, 10, 20));
    EXPECT_EQ(picker.At(IDCANCEL), kCancel.translated(10, 20));
}

TEST(DialogResizer, AControlInsideAFrameMovesWithTheDialogCorner) {
    QDialog dialog;
    dialog.resize(300, 200);
    auto* frame = new QWidget(&dialog);
    frame->setGeometry(20, 30, 200, 150);
    auto* button = new QPushButton(QStringLiteral("Nested"), frame);
    button->setGeometry(10, 10, 60, 20);
    SetDlgCtrlID(button, 77);
    Resizer resizer(&dialog);
    const Resizer::TableEntry table[] = {{77, 4 | 8}, {-1, 0}};
    resizer.Init(table, false, false);
    ASSERT_EQ(resizer.Entries().size(), 1);
    // Rectangles are recorded in the dialog's client coordinates: (10, 10) inside a frame at (20,
    // 30) becomes (30, 40).
    EXPECT_EQ(Rect(resizer.Entries()[0].rc), QRect(30, 40, 60, 20));
    dialog.show();
    QCoreApplication::processEvents();

    dialog.resize(340, 225);
    EXPECT_EQ(frame->geometry(), QRect(20, 30, 200, 150));
    // Growth of (40, 25) takes the button to (70, 65) in the dialog, which is (50, 35) inside the
    // frame, as the unlisted frame has not moved.
    EXPECT_EQ(button->geometry(), QRect(50, 35, 60, 20));
}

TEST(DialogResizer, ADialogWithItsOwnGripControlGetsNoSecondGrip) {
    PickerDialog picker;
    auto* own = new QWidget(&picker.dialog);
    own->setGeometry(5, 5, 16, 16);
    // The id must be set before Init, which looks for an existing control with the grip's id. Such
    // a control is left alone: it is not recorded, moved or hidden when maximised.
    SetDlgCtrlID(own, Resizer::kGripId);
    picker.resizer.Init(kPickerTable, true, true);
    picker.Show();

    EXPECT_FALSE(picker.resizer.GripPresent());
    EXPECT_EQ(picker.resizer.Grip(), nullptr);
    EXPECT_EQ(CountWithId(picker.dialog, Resizer::kGripId), 1);
    EXPECT_EQ(picker.resizer.Entries().size(), 3);
    picker.dialog.resize(kOpening + QSize(50, 50));
    picker.resizer.OnSize(Resizer::SIZE_MAXIMIZED, 800, 600);
    EXPECT_EQ(own->geometry(), QRect(5, 5, 16, 16));
    EXPECT_TRUE(own->isVisible());
}

TEST(DialogResizer, RecordingAgainKeepsTheOneGripInTheCorner) {
    PickerDialog picker;
    picker.resizer.Init(kPickerTable, true, true);
    picker.Show();
    picker.dialog.resize(kOpening + QSize(20, 20));
    picker.resizer.Init(kPickerTable, true, true);

    EXPECT_EQ(CountWithId(picker.dialog, Resizer::kGripId), 1);
    ASSERT_TRUE(picker.resizer.GripPresent());
    picker.dialog.resize(kOpening + QSize(80, 60));
    // The second Init took 470 x 433 as its base. QRect's bottomRight is the last pixel inside,
    // hence 79 and 59 for growth of 80 and 60.
    EXPECT_EQ(picker.GripAt().bottomRight(), QPoint(kOpening.width() + 79, kOpening.height() + 59));
}

}  // namespace
