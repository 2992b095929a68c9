// A build that says it checks assertions really does: the stage of the test
// command that relies on them would otherwise pass without checking any.

#include <gtest/gtest.h>

#include <QtGlobal>
#include <cassert>

#ifdef ARBELON_ASSERTIONS_LIVE
TEST(BuildConfigurationDeathTest, AssertAndQAssertAreChecked) {
    EXPECT_DEATH(assert(false && "assert is checked"), "assert is checked");
    EXPECT_DEATH(Q_ASSERT_X(false, "BuildConfiguration", "Q_ASSERT is checked"),
                 "Q_ASSERT is checked");
}
#endif
