// Point and vector operations of the entity utility.

#include "appcommon/CEntityUtility.h"

#include "host/editor/SystemVariables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

using cad::Point2d;
using cad::Point3d;
using Points = std::vector<Point3d>;

namespace {

constexpr double kPi = std::numbers::pi;

// Compares each coordinate with an absolute tolerance of 1e-12. Exact equality would fail on
// values that went through sine and cosine, since cos(pi / 2) comes out near 6e-17 in doubles and
// not as 0.
void ExpectPoint(const Point3d& actual, const Point3d& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-12);
    EXPECT_NEAR(actual.y, expected.y, 1e-12);
    EXPECT_NEAR(actual.z, expected.z, 1e-12);
}

} // namespace

TEST(CEntityUtilityPointsTest, PolarAndOffsetPointsKeepTheBaseElevation)
{
    struct Case {
        Point3d base;
        double angle, distance;
        Point3d expected;
    };
    // The angle is in radians, counted counterclockwise from the x axis, and the base elevation is
    // carried over. From (1, 2, 3) at pi / 2 over 5, only y grows, to 7; at pi / 4 over the square
    // root of 2, x and y each gain 1.
    const Case polar[] = {
        {{1, 2, 3}, 0, 5, {6, 2, 3}},
        {{1, 2, 3}, kPi / 2, 5, {1, 7, 3}},
        {{0, 0, -4}, kPi, 2, {-2, 0, -4}},
        {{0, 0, 0}, kPi / 4, std::sqrt(2.0), {1, 1, 0}},
    };
    for (const Case& c : polar)
        ExpectPoint(CEntityUtility::GetPolarPoint(c.base, c.angle, c.distance), c.expected);

    // A channel's corners: left and right of its direction.
    const cad::Vector2d direction(1, 0);
    // Left is the direction turned a quarter counterclockwise: (1, 0) becomes (0, 1), and two
    // units along it give (0, 2, 5).
    ExpectPoint(CEntityUtility::GetLeftOffsetPoint({0, 0, 5}, direction, 2), {0, 2, 5});
    ExpectPoint(CEntityUtility::GetRightOffsetPoint({0, 0, 5}, direction, 2), {0, -2, 5});
    // The length of the direction must not scale the offset. Left of (0, -3) is the positive x
    // side, so a distance of 1 gives x 11; without normalizing it would be 13.
    ExpectPoint(CEntityUtility::GetLeftOffsetPoint({10, 0, 0}, cad::Vector2d(0, -3), 1), {11, 0, 0});
    EXPECT_EQ(direction.x, 1);
    EXPECT_EQ(direction.y, 0);
}

TEST(CEntityUtilityPointsTest, PlaneVectorsAnglesAndMidpoints)
{
    const Point3d from(1, 1, 9), to(1, -3, 2);
    // The vector is the second point minus the first, in plan: (1 - 1, -3 - 1) is (0, -4). The
    // elevations 9 and 2 play no part.
    const cad::Vector2d v = CEntityUtility::GetVector2d(from, to);
    EXPECT_EQ(v.x, 0);
    EXPECT_EQ(v.y, -4);
    // Angles run from 0 up to 2 pi.
    EXPECT_NEAR(CEntityUtility::GetAngle2d(from, to), 1.5 * kPi, 1e-12);
    // The reversed pair gives (0, 4), which points straight up at a quarter turn, half a turn away
    // from the angle above.
    EXPECT_NEAR(CEntityUtility::GetAngle2d(to, from), 0.5 * kPi, 1e-12);

    // Elevation is averaged as well: 4 and -4 give 0.
    ExpectPoint(CEntityUtility::GetMidPoint({0, 2, 4}, {2, 4, -4}), {1, 3, 0});
    // Halves first: the sum of two huge coordinates would overflow.
    const double big = 1.5e308;
    // Doubles of this size lie far more than 1e-12 apart, so the tolerance demands the exact value
    // here, and an infinite result fails.
    ExpectPoint(CEntityUtility::GetMidPoint({big, 0, 0}, {big, 0, 0}), {big, 0, 0});
    const Point2d mid = CEntityUtility::GetMidPoint2d({0, 0}, {3, -1});
    EXPECT_EQ(mid.x, 1.5);
    EXPECT_EQ(mid.y, -0.5);
    ExpectPoint(CEntityUtility::AddVector({1, 2, 3}, cad::Vector3d(1, -2, 0.5)), {2, 0, 3.5});

    // The plan point keeps x and y, and the elevation 9 is dropped.
    const Point2d flat = CEntityUtility::ToPoint2d({7, 8, 9});
    EXPECT_EQ(flat.x, 7);
    EXPECT_EQ(flat.y, 8);
    const cad::Point2dArray flats = CEntityUtility::ToPoint2dArray({{1, 2, 3}, {4, 5, 6}});
    ASSERT_EQ(flats.size(), 2u);
    EXPECT_EQ(flats[1].x, 4);
    EXPECT_EQ(flats[1].y, 5);
}

// The limit of 1e-4 is inclusive and applies to the straight distance. Two offsets of 0.8e-4 each
// stay below it on their own, yet together are about 1.13e-4 apart and make two different points.
TEST(CEntityUtilityPointsTest, PointsAreTheSameWithinOneTenThousandth)
{
    struct Case {
        double offset;
        bool same;
    };
    const Case cases[] = {{0, true}, {0.5e-4, true}, {1e-4, true}, {2e-4, false}, {1, false}};
    for (const Case& c : cases) {
        const Point3d a(10, 20, 30);
        // Adding the offset to 20 rounds it slightly, so the 1e-4 case sits right on the edge of
        // the limit. Another base value may round differently.
        const Point3d b(10, 20 + c.offset, 30);
        EXPECT_EQ(CEntityUtility::IsSamePoint(a, b), c.same) << c.offset;
        EXPECT_EQ(CEntityUtility::IsSamePoint2d(a.convert2d(), b.convert2d()), c.same) << c.offset;
        // The match stands behind a point that does not match, so the search has to go past the
        // first entry.
        EXPECT_EQ(CEntityUtility::IsPointInList(b, {{0, 0, 0}, a}), c.same) << c.offset;
        EXPECT_EQ(CEntityUtility::IsPointInArray(b, {a}), c.same) << c.offset;
        EXPECT_EQ(CEntityUtility::IsPoint2dInArray(b.convert2d(), {{5, 5}, a.convert2d()}), c.same) << c.offset;
    }
    // The distance counts, not each coordinate on its own.
    EXPECT_FALSE(CEntityUtility::IsSamePoint({0, 0, 0}, {0.8e-4, 0.8e-4, 0}));
    // An empty list contains nothing, not even the origin.
    EXPECT_FALSE(CEntityUtility::IsPointInList({0, 0, 0}, {}));
}

TEST(CEntityUtilityPointsTest, ExtentsOfPointsKeepTheFirstElevation)
{
    // The preset of -1 shows whether a failing call writes to its outputs; for an empty list the
    // low corner must come back as it was.
    Point3d low(-1, -1, -1), high(-1, -1, -1);
    EXPECT_FALSE(CEntityUtility::GetPointsExtents({}, low, high));
    EXPECT_EQ(low, Point3d(-1, -1, -1));

    // The corners are put together from different points: x runs from -1 to 4 and y from -2 to 5.
    // Both corners take elevation 7 from the first point, although 0 and 100 follow.
    ASSERT_TRUE(CEntityUtility::GetPointsExtents({{2, 3, 7}, {-1, 5, 0}, {4, -2, 100}}, low, high));
    ExpectPoint(low, {-1, -2, 7});
    ExpectPoint(high, {4, 5, 7});
    // The outputs still hold the previous box, so this also shows that a call starts afresh
    // instead of growing what it is given. One point yields a box of no size.
    ASSERT_TRUE(CEntityUtility::GetPointsExtents({{2, 3, 7}}, low, high));
    ExpectPoint(low, {2, 3, 7});
    ExpectPoint(high, {2, 3, 7});
}

TEST(CEntityUtilityPointsTest, PointAtAnElevationNeedsTwoHeights)
{
    Point2d pt(9, 9);
    // Height 2.5 is a quarter of the rise from 0 to 10, so the point lies a quarter along the
    // segment, at (2.5, 5).
    ASSERT_TRUE(CEntityUtility::GetPointAtElevation({0, 0, 0}, {10, 20, 10}, 2.5, pt));
    EXPECT_NEAR(pt.x, 2.5, 1e-12);
    EXPECT_NEAR(pt.y, 5, 1e-12);
    // Beyond the segment the line goes on.
    ASSERT_TRUE(CEntityUtility::GetPointAtElevation({0, 0, 10}, {10, 0, 0}, 20, pt));
    // The ratio is (20 - 10) / (0 - 10), which is -1: one whole segment length back before the
    // start.
    EXPECT_NEAR(pt.x, -10, 1e-12);

    // With both ends at height 3 the ratio would divide by zero. The call fails although the
    // wanted height is 3 too, and leaves the point untouched.
    pt = Point2d(9, 9);
    EXPECT_FALSE(CEntityUtility::GetPointAtElevation({0, 0, 3}, {10, 20, 3}, 3, pt));
    EXPECT_EQ(pt.x, 9);
    EXPECT_EQ(pt.y, 9);
}

TEST(CEntityUtilityPointsTest, CircleThroughThreePoints)
{
    Point2d center;
    double radius = 0;
    // All three points lie 5 from the origin in plan; their elevations 1, 2 and 3 are ignored.
    ASSERT_TRUE(CEntityUtility::GetCircleThrough3Points({5, 0, 1}, {0, 5, 2}, {-5, 0, 3}, center, radius));
    EXPECT_NEAR(center.x, 0, 1e-9);
    EXPECT_NEAR(center.y, 0, 1e-9);
    EXPECT_NEAR(radius, 5, 1e-9);

    // Points on one straight line have no circle through them. The call returns false and the
    // radius keeps its preset.
    radius = -1;
    EXPECT_FALSE(CEntityUtility::GetCircleThrough3Points({0, 0, 0}, {1, 1, 0}, {2, 2, 0}, center, radius));
    EXPECT_EQ(radius, -1);
}

TEST(CEntityUtilityPointsTest, NearestAndFarthestPairsTakeTheFirstOnATie)
{
    struct Case {
        Points first, second;
        // A result holds the point from the first list, then the one from the second, or nothing
        // when either list is empty.
        Points nearest, farthest;
    };
    // In the three-dimensional case (1, 0, 5) is about 5.1 away and (3, 0, 0) is 3 away. Measured
    // in plan the two would swap roles.
    const Case cases[] = {
        {{{0, 0, 0}, {10, 0, 0}}, {{11, 0, 0}, {30, 0, 0}}, {{10, 0, 0}, {11, 0, 0}}, {{0, 0, 0}, {30, 0, 0}}},
        // Ties at both ends: (0,0)-(1,0) and (2,0)-(1,0) at 1, (0,0)-(5,0)
        // and (2,0)-(-3,0) at 5; the pair met first stays.
        {{{0, 0, 0}, {2, 0, 0}}, {{1, 0, 0}, {-3, 0, 0}, {5, 0, 0}}, {{0, 0, 0}, {1, 0, 0}}, {{0, 0, 0}, {5, 0, 0}}},
        {{{2, 0, 0}, {0, 0, 0}}, {{1, 0, 0}, {5, 0, 0}, {-3, 0, 0}}, {{2, 0, 0}, {1, 0, 0}}, {{2, 0, 0}, {-3, 0, 0}}},
        // The distance is three-dimensional.
        {{{0, 0, 0}}, {{1, 0, 5}, {3, 0, 0}}, {{0, 0, 0}, {3, 0, 0}}, {{0, 0, 0}, {1, 0, 5}}},
        {{}, {{1, 0, 0}}, {}, {}},
        {{{1, 0, 0}}, {}, {}, {}},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(CEntityUtility::GetNearestPointPair(c.first, c.second), c.nearest) << i;
        EXPECT_EQ(CEntityUtility::GetFarthestPointPair(c.first, c.second), c.farthest) << i;
    }
}

TEST(CEntityUtilityPointsTest, TopDownOrderReadsRowsLeftToRight)
{
    // The heights 10.00005 and 10 count as one row, so x decides and 1 comes before 3. Strict
    // comparison of y would put the slightly higher point first.
    std::vector<Point2d> points{{5, 0}, {3, 10 + 0.5e-4}, {1, 10}, {0, 20}, {-2, 0}};
    CEntityUtility::SortPoints2dTopDown(points);
    const std::vector<Point2d> expected{{0, 20}, {1, 10}, {3, 10 + 0.5e-4}, {-2, 0}, {5, 0}};
    ASSERT_EQ(points.size(), expected.size());
    // The coordinates are compared exactly, since sorting may only move points and must not level
    // the heights within a row.
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_EQ(points[i].x, expected[i].x) << i;
        EXPECT_EQ(points[i].y, expected[i].y) << i;
    }

    // Elevation travels with its point but has no say in the order: by z alone the point with 9
    // would lead or the one with 7.
    Points points3d{{1, 0, 7}, {0, 1, 8}, {2, 0, 9}};
    CEntityUtility::SortPoints3dTopDown(points3d);
    EXPECT_EQ(points3d, (Points{{0, 1, 8}, {1, 0, 7}, {2, 0, 9}}));
}

TEST(CEntityUtilityPointsTest, PointsBecomeAListOfPointItems)
{
    // The chain holds one item per point, in the order given, and an empty list gives an empty
    // chain.
    const cad::ResBuf chain = CEntityUtility::PointsToResbufChain({{1, 2, 3}, {4, 5, 6}});
    ASSERT_EQ(chain.size(), 2u);
    EXPECT_EQ(chain[0].code(), cad::rtype::point3d);
    EXPECT_EQ(chain[0].asPoint(), Point3d(1, 2, 3));
    EXPECT_EQ(chain[1].asPoint(), Point3d(4, 5, 6));
    EXPECT_TRUE(CEntityUtility::PointsToResbufChain({}).empty());
}
