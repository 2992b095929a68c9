/*
 * Checks the default menu tree and the value semantics of CMenuItem. A fresh extension is walked
 * level by level, from buttons through groups to links. MakeButton then builds trees whose texts
 * carry their own indices, so the copy tests can tell which record ended up where after
 * assignment, self-assignment or assignment from a child. The last test writes through a pointer
 * after copying to show that the trees share no records.
 */
#include <gtest/gtest.h>

#include "core/PagewrightExtension.h"

TEST(DefaultMenu, FourButtonsOfFourGroupsOfFourLinks) {
    CPagewrightExtension object;
    ASSERT_EQ(object.m_aButtons.size(), 4);
    const QStringList captions{"ABOUT", "SERVICES", "PROJECTS", "SOCIAL MEDIA"};
    for (int b = 0; b < 4; ++b) {
        const CMenuItem& button = object.m_aButtons[b];
        EXPECT_EQ(button.m_strText, captions[b]);
        // A top-level record keeps a decimal number in m_strURL, "0" to "3" here, not an address;
        // a group holds the marker "PARENT".
        EXPECT_EQ(button.m_strURL, QString::number(b));
        // ASSERT rather than EXPECT: the loop below indexes up to 3, so a shorter array has to end
        // the test first.
        ASSERT_EQ(button.m_aItems.size(), 4);
        for (int g = 0; g < 4; ++g) {
            const CMenuItem& group = button.m_aItems[g];
            EXPECT_EQ(group.m_strText, QStringLiteral("Group %1").arg(g + 1));
            EXPECT_EQ(group.m_strURL, "PARENT");
            ASSERT_EQ(group.m_aItems.size(), 4);
            for (const CMenuItem& link : group.m_aItems) {
                EXPECT_EQ(link.m_strText, "Pagewright");
                EXPECT_EQ(link.m_strURL, kDefaultLinkURL);
                EXPECT_TRUE(link.m_aItems.isEmpty());
            }
        }
    }
}

namespace {

CMenuItem MakeButton(const QString& caption, int groups) {
    CMenuItem button;
    button.m_strText = caption;
    button.m_strURL = QStringLiteral("2");
    button.m_bActive = 1;
    for (int g = 0; g < groups; ++g) {
        CMenuItem group;
        group.m_strText = QStringLiteral("%1 group %2").arg(caption).arg(g);
        group.m_strURL = QString::fromLatin1(CMenuItem::kGroupMarker);
        for (int l = 0; l < 3; ++l) {
            CMenuItem link;
            link.m_strText = QStringLiteral("%1 link %2.%3").arg(caption).arg(g).arg(l);
            link.m_strURL = QStringLiteral("page%1.html").arg(l);
            link.m_strTarget = QStringLiteral("_blank");
            link.m_strIcon = QStringLiteral("home");
            group.m_aItems.append(link);
        }
        button.m_aItems.append(group);
    }
    return button;
}

}  // namespace

TEST(MenuItemCopy, AssigningFourGroupsOverSixLeavesFour) {
    CMenuItem target = MakeButton(QStringLiteral("six"), 6);
    const CMenuItem source = MakeButton(QStringLiteral("four"), 4);
    target = source;
    ASSERT_EQ(target.m_aItems.size(), 4);
    EXPECT_TRUE(target == source);
    // Group 3, link 2 is the last remaining leaf; its text shows that the old "six" children were
    // replaced, not just cut down to four.
    EXPECT_EQ(target.m_aItems[3].m_aItems[2].m_strText, "four link 3.2");
}

TEST(MenuItemCopy, SelfAssignmentAndAssignmentFromADescendant) {
    CMenuItem button = MakeButton(QStringLiteral("b"), 4);
    const CMenuItem before = button;
    const CMenuItem& alias = button;
    button = alias;
    EXPECT_TRUE(button == before);

    // The source lives inside the target's own child array.
    const CMenuItem group = button.m_aItems[1];
    // The old children may be released only after the source has been copied or secured; otherwise
    // this would read a destroyed record.
    button = button.m_aItems[1];
    EXPECT_TRUE(button == group);

    CMenuItem other = MakeButton(QStringLiteral("c"), 2);
    const CMenuItemArray links = other.m_aItems[0].m_aItems;
    other.m_aItems = other.m_aItems[0].m_aItems;
    EXPECT_TRUE(other.m_aItems == links);
}

// A copy owns its records: writing through a pointer taken into one tree
// (as the link enumeration does) never shows in another.
TEST(MenuItemCopy, CopiesAreIndependentThroughPointers) {
    CMenuItemArray buttons{MakeButton(QStringLiteral("a"), 2), MakeButton(QStringLiteral("b"), 2)};
    // This pointer must be taken before the copies are made. If a copy merely shared storage with
    // buttons, a later write through it would bypass any detach and appear in both trees.
    CMenuItem* link = &buttons[1].m_aItems[0].m_aItems[2];
    const CMenuItemArray copied(buttons);
    CMenuItemArray assigned;
    assigned = buttons;
    CMenuItem single = buttons[1];

    link->m_strURL = QStringLiteral("changed.html");
    EXPECT_EQ(buttons[1].m_aItems[0].m_aItems[2].m_strURL, "changed.html");
    EXPECT_EQ(copied[1].m_aItems[0].m_aItems[2].m_strURL, "page2.html");
    EXPECT_EQ(assigned[1].m_aItems[0].m_aItems[2].m_strURL, "page2.html");
    EXPECT_EQ(single.m_aItems[0].m_aItems[2].m_strURL, "page2.html");
}
