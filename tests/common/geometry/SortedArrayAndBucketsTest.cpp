/*
 * Pins the edge behaviour of lookups in plain arrays, of a sorted array of doubles and of a grid
 * of points. They all compare with tolerances, but not alike, so many values here sit right at a
 * limit. The grid needs Create before anything else; without it each call puts up a message and
 * yields nothing.
 */
#include "common/geometry/CAcArrayUtil.h"
#include "common/geometry/CDoubleSortedArray.h"
#include "GeometryTestSupport.h"

#include "common/geometry/CSpatialIndexPointArray.h"

#include <gtest/gtest.h>

#include <cmath>

using cad::Point2d;
using cad::Point3d;

TEST(CAcArrayUtilTest, ToleranceIsStrict)
{
    EXPECT_EQ(CAcArrayUtil::FindItem({1.0, 2.0}, 2.5, 0.75), 1);
    // 2.0 is exactly 0.5 from 2.5, and a distance equal to the tolerance is no match.
    EXPECT_EQ(CAcArrayUtil::FindItem({1.0, 2.0}, 2.5, 0.5), -1);
    EXPECT_EQ(CAcArrayUtil::FindItem({}, 2.5, 9), -1);
    const cad::Point3dArray points{{1, 2, 3}, {4, 5, 6}};
    EXPECT_EQ(CAcArrayUtil::ArrayToVector(CAcArrayUtil::VectorToArray(points)), points);
}

TEST(CDoubleSortedArrayTest, MatchesOnlyTheNextValueAtOrAbove)
{
    CDoubleSortedArray values(0.1);
    EXPECT_FALSE(values.Remove(1.0));
    EXPECT_EQ(values.Insert(1.0), 0);
    EXPECT_EQ(values.Insert(0.95), 0); // 1.0 is the next value and within 0.1
    EXPECT_EQ(values.Size(), 1);
    EXPECT_FALSE(values.Exist(1.05)); // nothing at or above 1.05
    // 1.0 lies only 0.05 below but is not considered, so two values closer than the tolerance end
    // up side by side.
    EXPECT_EQ(values.Insert(1.05), 1);
    values.Insert(std::vector<double>{3.0, -2.0});
    // The 42 must vanish: GetArray replaces what the array held.
    cad::DoubleArray out{42};
    values.GetArray(out);
    EXPECT_EQ(out, (cad::DoubleArray{-2.0, 1.0, 1.05, 3.0}));
    // Removal looks upwards as well, so 2.95 takes out 3.0.
    EXPECT_TRUE(values.Remove(2.95));
    EXPECT_FALSE(values.Exist(3.0));
    EXPECT_EQ(values.GetAt(1), 1.0);

    CDoubleSortedArray copy = values;
    copy.Insert(10);
    EXPECT_EQ(values.Size(), 3);
    std::vector<double> vec;
    copy.GetVector(vec);
    EXPECT_EQ(vec.back(), 10);
    EXPECT_EQ(CDoubleSortedArray().Insert(5), 0);
}


TEST(CSpatialIndexPointArrayTest, RefusesPointsTooCloseToAStoredOne)
{
    CSpatialIndexPointArray points;
    points.Create(0, 0, 100, 100, 1);
    ASSERT_TRUE(points.Insert(Point3d(10, 10, 0), 0.5, 1e-7));
    EXPECT_FALSE(points.Insert(Point3d(10.5, 10, 0), 0.5, 1e-7)); // exactly xyTol away
    EXPECT_TRUE(points.Insert(Point3d(10.5, 10, 3), 0.5, 1e-7));  // another height
    EXPECT_FALSE(points.Insert(Point3d(500, 10, 0), 0.5, 1e-7));  // outside

    // Insert refused this very point above, because it counts a distance equal to xyTol as too
    // close. Exist does not, so a false from it is no promise that Insert will accept the point.
    EXPECT_FALSE(points.Exist(Point3d(10.5, 10, 0), 0.5, 1e-7));        // on the edge of the square
    EXPECT_TRUE(points.Exist(Point3d(10.35, 10.35, 0), 0.5, 1e-7));     // about 0.99 xyTol away

    Point3d closest;
    double dist = 0;
    // (10.5, 10, 3) is nearer in plan, but its height differs by more than the tolerance of 1e-7,
    // so the point at distance 1 is the answer.
    ASSERT_TRUE(points.GetClosestPoint(Point3d(11, 10, 0), closest, dist, 1e-7));
    EXPECT_EQ(closest, Point3d(10, 10, 0));
    EXPECT_DOUBLE_EQ(dist, 1);
    // Two cells away is never looked at.
    EXPECT_FALSE(points.GetClosestPoint(Point3d(12.1, 10, 0), closest, dist, 1e-7));
}

TEST(CSpatialIndexPointArrayTest, CellSizesAndRectangles)
{
    CSpatialIndexPointArray wide;
    wide.Create(0, 0, 5000, 100, 1); // at most 1000 cells along the longer side: 5.01
    ASSERT_TRUE(wide.Insert(Point3d(100, 50, 0), 0.1, 1e-7));
    Point3d closest;
    double dist = 0;
    // A distance of 4 is less than one cell and 11 is more than two, so the reach follows the real
    // cell size of 5.01, not the 1 asked for.
    EXPECT_TRUE(wide.GetClosestPoint(Point3d(104, 50, 0), closest, dist, 1e-7));   // within the neighbourhood
    EXPECT_FALSE(wide.GetClosestPoint(Point3d(111, 50, 0), closest, dist, 1e-7)); // two cells of 5.01 away

    CSpatialIndexPointArray grid;
    grid.Create(0, 0, 10, 10, 0); // a zero cell size means 1
    for (const Point3d& p : {Point3d(1, 1, 0), Point3d(5, 5, 7), Point3d(9, 1, 0)})
        grid.Insert(p, 0.1, 100);
    cad::Point3dArray found;
    grid.GetPointsInRectangle(Point2d(0, 0), Point2d(6, 6), 0, found);
    EXPECT_EQ(found, (cad::Point3dArray{{1, 1, 0}, {5, 5, 7}}));
    // Corners given the wrong way round match nothing, and the two points found before are
    // dropped.
    grid.GetPointsInRectangle(Point2d(6, 6), Point2d(0, 0), 0, found);
    EXPECT_TRUE(found.empty());

    // The copy must hold points of its own to survive the release of the grid it came from.
    CSpatialIndexPointArray copy = grid;
    grid.Release();
    EXPECT_TRUE(copy.Exist(Point3d(9, 1, 0), 0.1, 1e-7));
}

TEST(CSpatialIndexPointArrayTest, WithoutAGridEveryQueryIsRefused)
{
    // One line answers one message box, and each of the four calls below puts up one; a further
    // call would need a further line.
    const ScriptedUi ui(L"[message] press ok\n[message] press ok\n[message] press ok\n[message] press ok\n");
    CSpatialIndexPointArray none;
    Point3d closest;
    double dist = 0;
    EXPECT_FALSE(none.Insert(Point3d(), 1, 1));
    EXPECT_FALSE(none.Exist(Point3d(), 1, 1));
    EXPECT_FALSE(none.GetClosestPoint(Point3d(), closest, dist, 1));
    cad::Point3dArray found{{1, 1, 1}};
    none.GetPointsInRectangle(Point2d(0, 0), Point2d(1, 1), 0, found);
    EXPECT_TRUE(found.empty());
    EXPECT_EQ(ScriptedUi::messageBoxes(), std::vector<std::wstring>(4, L"必须先创建空间索引!"));
}
