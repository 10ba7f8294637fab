/*
 * Pins down the static point helpers on small inputs with known answers: comparison, plan
 * geometry, searches, filtering and angular sorting. Many helpers exist for 2D and 3D points, and
 * the tests show where the two differ, above all in whether z counts and whether an input array is
 * rewritten. The boundary cases matter most: a gap equal to the tolerance, ties between equally
 * good points, and empty input. Sorting also leaves its start point in a static member, which
 * outlives the call.
 */
#include "common/geometry/CGePointUtil.h"
#include "common/geometry/CMathUtil.h"

#include <gtest/gtest.h>

#include <cmath>

using cad::Point2d;
using cad::Point3d;

TEST(CGePointUtilTest, EqualityIsAStrictBoxTestPerCoordinate)
{
    EXPECT_FALSE(CGePointUtil::IsEqual(Point3d(0, 0, 0), Point3d(1e-7, 0, 0), 1e-7));
    EXPECT_TRUE(CGePointUtil::IsEqual(Point3d(0, 0, 0), Point3d(1e-7, 0, 0), 2e-7));
    // The bool before the tolerance says whether z counts: a height gap of 5 is ignored with false
    // and decides with true.
    EXPECT_TRUE(CGePointUtil::IsEqual(Point3d(0, 0, 0), Point3d(0, 0, 5), false, 1e-7));
    EXPECT_FALSE(CGePointUtil::IsEqual(Point3d(0, 0, 0), Point3d(0, 0, 5), true, 1e-7));
    // About 1.27e-7 apart, but each coordinate is within the tolerance.
    EXPECT_TRUE(CGePointUtil::IsEqual(Point2d(0, 0), Point2d(0.9e-7, 0.9e-7), 1e-7));

    // Arrays are compared position by position, and a different length makes them unequal.
    const std::vector<Point3d> a{{0, 0, 0}, {1, 1, 1}};
    EXPECT_TRUE(CGePointUtil::IsEqual(a, {{0, 0, 3}, {1, 1, 1}}, false, 1e-7));
    EXPECT_FALSE(CGePointUtil::IsEqual(a, {{0, 0, 3}, {1, 1, 1}}, true, 1e-7));
    EXPECT_FALSE(CGePointUtil::IsEqual(a, {{0, 0, 0}}, true, 1e-7));
    EXPECT_TRUE(CGePointUtil::IsEqual(std::vector<Point3d>{}, std::vector<Point3d>{}, true, 1e-7));
}

TEST(CGePointUtilTest, PolarPointsDistancesAndAngles)
{
    const Point3d polar = CGePointUtil::PolarPoint(Point3d(1, 2, 3), CMathUtil::PI() / 2, 2);
    EXPECT_NEAR(polar.x, 1, 1e-12);
    EXPECT_NEAR(polar.y, 4, 1e-12);
    EXPECT_EQ(polar.z, 3);

    // Elevation 5 lies halfway along a segment rising from 0 to 10. Elevation 20 lies beyond its
    // end, and the point is extrapolated rather than refused.
    const Point3d onSegment = CGePointUtil::GetPointByElevation(Point3d(0, 0, 0), Point3d(10, 0, 10), 5);
    EXPECT_EQ(onSegment, Point3d(5, 0, 5));
    EXPECT_EQ(CGePointUtil::GetPointByElevation(Point3d(0, 0, 0), Point3d(10, 0, 10), 20), Point3d(20, 0, 20));

    // The distance is taken in plan: 3 * 3 + 4 * 4 = 25, and the height difference of 12 adds
    // nothing.
    EXPECT_DOUBLE_EQ(CGePointUtil::GetDistanceSquare(Point3d(0, 0, 0), Point3d(3, 4, 12)), 25);
    EXPECT_DOUBLE_EQ(CGePointUtil::Get2dDistance(Point3d(0, 0, 0), Point3d(3, 4, 12)), 5);
    // Straight down gives 3 * PI / 2 and not -PI / 2, so callers get a positive angle here.
    EXPECT_NEAR(CGePointUtil::GetAngleOnXOY(Point3d(0, 0, 0), Point3d(0, -1, 0)), 3 * CMathUtil::PI() / 2, 1e-12);
    EXPECT_EQ(CGePointUtil::GetMiddlePoint(Point3d(0, 2, 4), Point3d(2, 4, 6)), Point3d(1, 3, 5));
}

TEST(CGePointUtilTest, SearchesOverPointArrays)
{
    EXPECT_EQ(CGePointUtil::FindPoint(cad::Point3dArray{}, Point3d(), 1e-7), -1);
    // With duplicates the first match wins, index 1 and not 2; -1 stands for no match.
    EXPECT_EQ(CGePointUtil::FindPoint(cad::Point3dArray{{5, 5, 0}, {1, 1, 0}, {1, 1, 0}}, Point3d(1, 1, 0), 1e-7), 1);
    // The results fit a count of pairs: three coincident points form 3 pairs, two form 1.
    EXPECT_EQ(CGePointUtil::GetEqualPointCount({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, true, 1e-7), 3);
    EXPECT_EQ(CGePointUtil::GetEqualPointCount({{0, 0, 0}, {0, 0, 1}}, false, 1e-7), 1);
    EXPECT_EQ(CGePointUtil::GetEqualPointCount({{0, 0, 0}, {0, 0, 1}}, true, 1e-7), 0);
    EXPECT_TRUE(CGePointUtil::HasEqualPoint({{1, 1, 1}, {2, 2, 2}}, {{3, 3, 3}, {2, 2, 2}}, 1e-7));
    EXPECT_FALSE(CGePointUtil::HasEqualPoint({}, {{2, 2, 2}}, 1e-7));

    // Both points are 1 away, so the tie goes to the earlier one. An empty array yields the
    // origin, which a caller cannot tell from a real point there.
    EXPECT_EQ(CGePointUtil::FindClosestPoint({{1, 0, 0}, {-1, 0, 0}}, Point3d()), Point3d(1, 0, 0));
    EXPECT_EQ(CGePointUtil::FindClosestPoint({}, Point3d(4, 4, 4)), Point3d(0, 0, 0));

    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    EXPECT_TRUE(CGePointUtil::GetExtent({{3, 1, 0}, {-2, 5, 9}, {0, -4, 0}}, minX, minY, maxX, maxY));
    EXPECT_EQ(minX, -2);
    EXPECT_EQ(minY, -4);
    EXPECT_EQ(maxX, 3);
    EXPECT_EQ(maxY, 5);

    // No point, no extent: the results stay as they were.
    EXPECT_FALSE(CGePointUtil::GetExtent({}, minX, minY, maxX, maxY));
    EXPECT_EQ(minX, -2);
    EXPECT_EQ(maxY, 5);
}

TEST(CGePointUtilTest, FilterEqualPointsComparesWithEveryEarlierPoint)
{
    // The third point equals the second, which stands before it, although
    // the second goes too.
    cad::Point3dArray points{{0, 0, 0}, {0.5e-7, 0, 0}, {1e-7, 0, 0}, {5, 5, 0}};
    // The third point is 1e-7 from the first, outside the 0.8e-7 tolerance, but only 0.5e-7 from
    // the second. Comparing with the surviving points alone would keep it.
    CGePointUtil::FilterEqualPoints(points, 0.8e-7);
    EXPECT_EQ(points, (cad::Point3dArray{{0, 0, 0}, {5, 5, 0}}));

    cad::Point3dArray nearP{{1, 0, 7}, {3, 0, 0}, {0.5, 0, 0}};
    // This overload removes the points near a given plan position. (1, 0, 7) is at distance 1
    // because its z is ignored, and (3, 0, 0) is the only one farther away than that.
    CGePointUtil::FilterEqualPoints(nearP, Point2d(0, 0), 1);
    EXPECT_EQ(nearP, (cad::Point3dArray{{3, 0, 0}})); // exactly tol away goes too
}

TEST(CGePointUtilTest, ClockwiseSortsAboutTheStartPoint)
{
    cad::Point2dArray ccw{{0, 0}, {1, 1}, {0, 1}, {1, 0}};
    cad::Point2dArray cw = ccw;
    // The first point is the centre and stays in front; the others follow by direction, here 0, 45
    // and 90 degrees.
    EXPECT_TRUE(CGePointUtil::SortPointsClockwise(ccw, false));
    EXPECT_EQ(ccw, (cad::Point2dArray{{0, 0}, {1, 0}, {1, 1}, {0, 1}}));
    EXPECT_TRUE(CGePointUtil::SortPointsClockwise(cw, true));
    EXPECT_EQ(cw, (cad::Point2dArray{{0, 0}, {0, 1}, {1, 1}, {1, 0}}));

    cad::Point3dArray spatial{{1, 1, 0}, {0, 0, 0}, {1, 0, 0}};
    const cad::Point3dArray unchanged = spatial;
    // The start point must be among the points, z included. Otherwise the call returns false and
    // leaves the order alone.
    EXPECT_FALSE(CGePointUtil::SortPointsClockwise(spatial, Point3d(9, 9, 0), false));
    EXPECT_FALSE(CGePointUtil::SortPointsClockwise(spatial, Point3d(0, 0, 5), false)); // z counts
    EXPECT_EQ(spatial, unchanged);
    // The start point is moved to the front although it stood at index 1.
    EXPECT_TRUE(CGePointUtil::SortPointsClockwise(spatial, Point3d(0, 0, 0), false));
    EXPECT_EQ(spatial, (cad::Point3dArray{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}));
    EXPECT_EQ(CGePointUtil::m_startPt, Point3d(0, 0, 0));

    // Crossing the positive X axis counterclockwise counts as later.
    cad::Point2dArray acrossX{{0, 0}, {1, 0.1}, {1, -0.1}};
    // The order follows the shorter turn between two directions. Sorting by angles from 0 to 2 *
    // PI would put (1, 0.1) first, as (1, -0.1) lies just below a full turn.
    CGePointUtil::SortPointsClockwise(acrossX, false);
    EXPECT_EQ(acrossX, (cad::Point2dArray{{0, 0}, {1, -0.1}, {1, 0.1}}));
}

TEST(CGePointUtilTest, PolygonCornersBecomeAVertexRing)
{
    cad::Point3dArray corners{{1, 1, 0}, {0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    cad::Point3dArray ring;
    // The 3D overload also rewrites its input: corners comes back sorted and closed, with the
    // start repeated as a fifth point, while ring stays open.
    CGePointUtil::SortPolygonVerts(corners, ring);
    EXPECT_EQ(ring, (cad::Point3dArray{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}));
    EXPECT_EQ(corners, (cad::Point3dArray{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}}));

    // Two lowest points: the one with the smaller x starts.
    cad::Point2dArray flat{{5, 0}, {2, 0}, {4, 3}};
    const cad::Point2dArray original = flat;
    // The stale point must be gone afterwards, so the 2D overload replaces the content of the
    // ring. Unlike the 3D one it leaves its input as it was.
    cad::Point2dArray flatRing{{9, 9}};
    CGePointUtil::SortPolygonVerts(flat, flatRing);
    EXPECT_EQ(flatRing, (cad::Point2dArray{{2, 0}, {5, 0}, {4, 3}}));
    EXPECT_EQ(flat, original);
}

// The two overloads treat too few corners differently: the 3D one leaves the old ring in place,
// the 2D one empties it. A 3D caller therefore can't take a filled ring as a sign of success.
TEST(CGePointUtilTest, FewerThanThreeCornersMakeNoRing)
{
    const cad::Point3dArray inputs[] = {{}, {{1, 1, 0}}, {{1, 1, 0}, {0, 0, 0}}};
    for (const cad::Point3dArray& input : inputs) {
        cad::Point3dArray points = input;
        cad::Point3dArray ring{{9, 9, 9}};
        CGePointUtil::SortPolygonVerts(points, ring);
        EXPECT_EQ(ring, (cad::Point3dArray{{9, 9, 9}})) << input.size();
        EXPECT_EQ(points, input) << input.size();

        cad::Point2dArray flat;
        for (const Point3d& p : input)
            flat.push_back(p.convert2d());
        cad::Point2dArray flatRing{{9, 9}};
        CGePointUtil::SortPolygonVerts(flat, flatRing);
        EXPECT_TRUE(flatRing.empty()) << input.size();
    }
}

TEST(CGePointUtilTest, OrderingsAndCoincidentPointGroups)
{
    // The x values 1 and 1 + 0.5e-7 count as equal, so y decides and 2 comes before 5. A plain
    // comparison of x would put (1, 5) first.
    std::vector<Point2d> points{{1, 5}, {1 + 0.5e-7, 2}, {0, 9}};
    CGePointUtil::SortPointsXAscYAsc(points);
    EXPECT_EQ(points, (std::vector<Point2d>{{0, 9}, {1 + 0.5e-7, 2}, {1, 5}}));

    const cad::Point3dArray groups{{0, 0, 0}, {5, 5, 0}, {0, 0, 0}, {0, 0, 0}};
    cad::IntArray indexes{7};
    // With true only the first index of the coincident group is returned, with false the whole
    // group. The old 7 is replaced, and without any coincident points the result is empty.
    CGePointUtil::GetSamePointSet(groups, 1e-7, true, indexes);
    EXPECT_EQ(indexes, (cad::IntArray{0}));
    CGePointUtil::GetSamePointSet(groups, 1e-7, false, indexes);
    EXPECT_EQ(indexes, (cad::IntArray{0, 2, 3}));
    CGePointUtil::GetSamePointSet({{0, 0, 0}, {1, 1, 0}}, 1e-7, false, indexes);
    EXPECT_TRUE(indexes.empty());
}

// Both searches contain a tie: a0-b0 and a1-b1 are 3 apart, a0-b1 and a1-b0 are 7 apart. The
// results are the caller's own pointers, the one from the first list in front, so they are valid
// only as long as those points live.
TEST(CGePointUtilTest, NearestAndFarthestPairsPreferTheEarliest)
{
    Point3d a0(0, 0, 0), a1(10, 0, 0), b0(3, 0, 0), b1(7, 0, 0);
    const auto closest = CGePointUtil::FindClosestPoints({&a0, &a1}, {&b0, &b1});
    ASSERT_EQ(closest.size(), 2u);
    EXPECT_EQ(closest[0], &a0);
    EXPECT_EQ(closest[1], &b0);
    const auto farthest = CGePointUtil::FindFarthestPoints({&a0, &a1}, {&b0, &b1});
    EXPECT_EQ(farthest[0], &a0);
    EXPECT_EQ(farthest[1], &b1);
}
