#include <gtest/gtest.h>

#include "core/PagewrightExtension.h"

TEST(DefaultMenu, FourButtonsOfFourGroupsOfFourLinks) {
    CPagewrightExtension object;
    ASSERT_EQ(object.m_aButtons.size(), 4);
    const QStringList captions{"ABOUT", "SERVICES", "PROJECTS", "SOCIAL MEDIA"};
    for (int b = 0; b < 4; ++b) {
        const CMenuItem& button = object.m_aButtons[b];
        EXPECT_EQ(button.m_strText, captions[b]);
        EXPECT_EQ(button.m_strURL, QString::number(b));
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
