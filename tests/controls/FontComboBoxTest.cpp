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

TEST(FontComboBox, FillsOnItsFirstShowUnlessTheDialogFilledIt) {
    CFontComboBox shown;
    shown.setAttribute(Qt::WA_DontShowOnScreen);
    shown.show();
    EXPECT_TRUE(shown.IsFilled());
    EXPECT_GT(shown.count(), 0);

    CFontComboBox filled;
    filled.Fill();
    ASSERT_GT(filled.count(), 1);
    filled.setCurrentIndex(1);
    filled.setAttribute(Qt::WA_DontShowOnScreen);
    filled.show();
    EXPECT_EQ(filled.currentIndex(), 1);
}

}  // namespace
