/*
 * Checks how many decimals a value needs: at least two, more for small or finer values (0.004
 * needs 3), and two for huge ones.
 */
#include "plan/device/CRealText.h"

#include <gtest/gtest.h>

TEST(RealText, KeepsTwoDecimalsUnlessTheyLoseTheValue)
{
    const struct {
        double value;
        int decimals;
    } cases[] = {{1.0, 2}, {0.1, 2}, {2.35, 2}, {100000.0, 2}, {1e-5, 5}, {0.004, 3}, {0.00001, 5}, {1.234, 3},
                 {0.0, 2},
                 {1e70, 2}, {-1e300, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(CRealText::DecimalsToKeep(c.value), c.decimals) << c.value;
}
