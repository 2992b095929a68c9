/*
 * Checks how CFontComboBox lists font faces and how it marks a face that is not installed.
 * ListedFaces and MissingFaceText are called without a box, on given names; the other tests look
 * at a box's items after Fill, AddMissingFace or a first show. Fill replaces the whole list, so
 * entries from AddMissingFace last only until the next Fill.
 */
#include <gtest/gtest.h>

#include <QFontDatabase>

#include "controls/FontComboBox.h"

namespace {

QStringList Items(const QComboBox& box) {
    QStringList items;
    for (int i = 0; i < box.count(); ++i) {
        items << box.itemText(i);
    }
    return items;
}

// Only a leading @ drops a name, even when it is the whole name; Wing@dings stays. Eight names go
// in and five come out.
TEST(FontComboBox, LeavesOutVerticalFacesAndSortsWithoutRegardToCase) {
    const QStringList faces{
        QStringLiteral("Zeta Sans"),  QStringLiteral("@MS Mincho"), QStringLiteral("alpha"),
        QStringLiteral("Beta"),       QStringLiteral("@Batang"),    QStringLiteral("DejaVu Sans"),
        QStringLiteral("Wing@dings"), QStringLiteral("@"),
    };
    EXPECT_EQ(
        CFontComboBox::ListedFaces(faces),
        (QStringList{QStringLiteral("alpha"), QStringLiteral("Beta"), QStringLiteral("DejaVu Sans"),
                     QStringLiteral("Wing@dings"), QStringLiteral("Zeta Sans")}));
    EXPECT_TRUE(CFontComboBox::ListedFaces({}).isEmpty());
}

TEST(FontComboBox, ListsEveryInstalledFaceSymbolFacesIncluded) {
    CFontComboBox box;
    EXPECT_EQ(box.count(), 0);
    box.Fill();
    const QStringList items = Items(box);
    // Equal counts, with each installed family found in the list, rule out extra or repeated
    // items. The FontAwesome check needs that font on the machine running the test.
    qsizetype installed = 0;
    for (const QString& family : QFontDatabase::families()) {
        if (!family.startsWith(u'@')) {
            ++installed;
            EXPECT_TRUE(items.contains(family)) << family.toStdString();
        }
    }
    EXPECT_EQ(items.size(), installed);
    EXPECT_TRUE(items.contains(QStringLiteral("FontAwesome")));
    for (qsizetype i = 1; i < items.size(); ++i) {
        EXPECT_LE(items[i - 1].compare(items[i], Qt::CaseInsensitive), 0)
            << items[i - 1].toStdString() << " before " << items[i].toStdString();
    }
    // Filling again replaces the items.
    box.Fill();
    EXPECT_EQ(box.count(), items.size());
}

TEST(FontComboBox, AMissingFaceIsMarkedWithTheFamilyShownInstead) {
    const struct {
        const char* face;
        const char* shown;
        const char* text;
    } cases[] = {
        {"Arial", "Liberation Sans", "Arial (shown as Liberation Sans)"},
        {"Arial", "", "Arial (not installed)"},
        {"Arial", "arial", "Arial (not installed)"},  // drawn as itself: no stand-in
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CFontComboBox::MissingFaceText(c.face, c.shown), QString::fromLatin1(c.text));
    }
}

TEST(FontComboBox, AMissingFacesEntryTakesItsSortedPlaceAndStandsForTheFace) {
    CFontComboBox box;
    box.addItems({"Arial Black", "courier", "Verdana"});
    const int index = box.AddMissingFace(QStringLiteral("Arial"));
    EXPECT_EQ(index, 0);
    // Indexes count the entries added before: Cour lands after Arial and Arial Black at 2, and
    // Zapf goes last at 5. FaceAt gives the bare face name for marked and plain entries alike.
    EXPECT_EQ(box.AddMissingFace(QStringLiteral("Cour")), 2);
    EXPECT_EQ(box.AddMissingFace(QStringLiteral("Zapf")), 5);
    EXPECT_EQ(Items(box).size(), 6);
    EXPECT_TRUE(box.itemText(0).startsWith(QStringLiteral("Arial (")));
    EXPECT_EQ(box.FaceAt(0), QStringLiteral("Arial"));
    EXPECT_EQ(box.FaceAt(2), QStringLiteral("Cour"));
    EXPECT_EQ(box.FaceAt(3), QStringLiteral("courier"));
    EXPECT_EQ(box.FaceAt(5), QStringLiteral("Zapf"));
    // The box's tip tells in full what the marked entry says.
    box.setCurrentIndex(0);
    EXPECT_TRUE(box.toolTip().startsWith(QStringLiteral("Arial is not installed here")));
    box.setCurrentIndex(1);
    EXPECT_TRUE(box.toolTip().isEmpty());
    // Filling again drops it.
    box.Fill();
    EXPECT_EQ(box.findData(QStringLiteral("Arial")), -1);
}

TEST(FontComboBox, FillsOnItsFirstShowUnlessTheDialogFilledIt) {
    // WA_DontShowOnScreen lets show() run its usual events without putting a window on the screen.
    CFontComboBox shown;
    shown.setAttribute(Qt::WA_DontShowOnScreen);
    shown.show();
    EXPECT_TRUE(shown.IsFilled());
    EXPECT_GT(shown.count(), 0);

    CFontComboBox filled;
    filled.Fill();
    ASSERT_GT(filled.count(), 1);
    // Selects an entry other than the first, so a second fill on show would be noticed by the lost
    // selection.
    filled.setCurrentIndex(1);
    filled.setAttribute(Qt::WA_DontShowOnScreen);
    filled.show();
    EXPECT_EQ(filled.currentIndex(), 1);
}

}  // namespace
