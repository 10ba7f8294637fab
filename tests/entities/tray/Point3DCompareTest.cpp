/*
 * Checks that Point3DCompare orders points by x, then y, then z, treating coordinates closer than
 * 0.01 as equal, and that a map keyed with it merges nearly equal points.
 */
#include "entities/tray/Point3DCompare.h"

#include <gtest/gtest.h>

#include <map>

TEST(Point3DCompareTest, OrdersWithinOneHundredth)
{
    const Point3DCompare less;
    struct Case {
        cad::Point3d a, b;
        bool aFirst, bFirst;
    };
    // A gap of exactly 0.01 already separates two points, while 0.009 does not.
    for (const Case& c : {Case{{0, 0, 0}, {0.02, 0, 0}, true, false},
                          Case{{0, 0, 0}, {0.005, 0.009, 0.001}, false, false},
                          Case{{0, 0, 0}, {0.005, 1, 0}, true, false},
                          Case{{0, 0, 0}, {0, 0.01, 0}, true, false},
                          Case{{0, 0, 5}, {0.001, 0, 4}, false, true}}) {
        EXPECT_EQ(less(c.a, c.b), c.aFirst) << c.b.x << "," << c.b.y << "," << c.b.z;
        EXPECT_EQ(less(c.b, c.a), c.bFirst) << c.b.x << "," << c.b.y << "," << c.b.z;
    }

    std::map<cad::Point3d, int, Point3DCompare> ends;
    ends[{1000, 0, 0}] = 1;
    // Finds the entry at x = 1000, so 1 + 1 = 2 and no third key appears.
    ends[{1000.004, -0.003, 0}] += 1;
    ends[{0, 0, 0}] = 5;
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_EQ(ends.begin()->second, 5);
    EXPECT_EQ(ends.rbegin()->second, 2);
}
