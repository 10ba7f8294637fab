/*
 * Checks one-dimensional ranges and axis-aligned boxes in two and three dimensions. An Interval
 * may be open at either end, and the tests follow how that affects containment, length and
 * intersection. The boxes start out empty, grow as points or other boxes are added, and are
 * bounded anew after a transform; an empty box must stay empty through merging and transforming,
 * and meet nothing.
 */
#include "host/geometry/Extents2d.h"
#include "host/geometry/Extents3d.h"
#include "host/geometry/Interval.h"
#include "host/geometry/Matrix2d.h"
#include "host/geometry/Matrix3d.h"

#include <gtest/gtest.h>

using namespace cad;

TEST(Interval, BoundsAndContainment)
{
    const Interval i(5.0, 1.0); // either order
    EXPECT_EQ(i.lowerBound(), 1.0);
    EXPECT_EQ(i.upperBound(), 5.0);
    // The default tolerance of 1e-12 widens containment: 5 + 1e-13 is inside, 5 + 1e-9 is not.
    EXPECT_DOUBLE_EQ(i.tolerance(), 1e-12);
    EXPECT_TRUE(i.isBounded());
    EXPECT_TRUE(i.contains(5.0 + 1e-13));
    EXPECT_FALSE(i.contains(5.0 + 1e-9));
    EXPECT_EQ(i.length(), 4.0);
    EXPECT_EQ(i.clamp(7.0), 5.0);

    const Interval all;
    EXPECT_TRUE(all.isUnbounded());
    EXPECT_TRUE(all.contains(1e300));
    // -1 marks a range without finite length, so callers must test for bounds before using
    // length() as a size.
    EXPECT_EQ(all.length(), -1.0);
    // Setting one end of an unbounded interval leaves the other open, here giving everything from
    // 0 upwards.
    Interval ray;
    ray.setLower(0.0);
    EXPECT_TRUE(ray.isBoundedBelow());
    EXPECT_FALSE(ray.isBoundedAbove());
    EXPECT_FALSE(ray.contains(-1.0));
    EXPECT_TRUE(ray.contains(i));
    EXPECT_FALSE(i.contains(ray));
}

TEST(Interval, Intersection)
{
    Interval common;
    EXPECT_TRUE(Interval(0, 2).intersectWith(Interval(1, 3), common));
    EXPECT_EQ(common, Interval(1, 2));
    EXPECT_TRUE(Interval(0, 1).intersectWith(Interval(1, 3), common)); // touching
    // Touching ranges count as intersecting, and their common part is the single value 1.
    EXPECT_TRUE(common.isSingleton());
    EXPECT_FALSE(Interval(0, 1).isOverlapping(Interval(1.5, 3)));
    Interval ray;
    ray.setUpper(0.5);
    EXPECT_TRUE(ray.intersectWith(Interval(0, 2), common));
    EXPECT_EQ(common, Interval(0, 0.5));
}

TEST(Extents3d, EmptyAddAndTransform)
{
    Extents3d e;
    EXPECT_TRUE(e.isEmpty());
    // Emptiness is stored as inverted bounds, minimum 1e20 and maximum -1e20, so the first point
    // added becomes both corners without a special case.
    EXPECT_EQ(e.minPoint().x, 1e20);
    EXPECT_EQ(e.maxPoint().z, -1e20);
    EXPECT_FALSE(e.contains(Point3d::kOrigin));
    // Merging an empty box must not let its inverted bounds count as points.
    e.addExt(Extents3d());
    EXPECT_TRUE(e.isEmpty());
    e.addPoint({1, 2, 3});
    EXPECT_TRUE(e.minPoint().isEqualTo({1, 2, 3}));
    EXPECT_TRUE(e.maxPoint().isEqualTo({1, 2, 3}));
    e.addPoints({{-1, 0, 0}, {3, 4, 5}});
    EXPECT_TRUE(e.minPoint().isEqualTo({-1, 0, 0}));
    EXPECT_TRUE(e.maxPoint().isEqualTo({3, 4, 5}));
    EXPECT_TRUE(e.center().isEqualTo({1, 2, 2.5}));

    Extents3d box(Point3d(0, 0, 0), Point3d(2, 1, 0));
    // A quarter turn takes (x, y) to (-y, x), so corner (2,1) lands on (-1,2). The old minimum
    // corner is no longer the minimum in x, hence the bounds must be sorted again.
    box.transformBy(Matrix3d::rotation(kPi / 2, Vector3d::kZAxis));
    EXPECT_TRUE(box.minPoint().isEqualTo({-1, 0, 0}));
    EXPECT_TRUE(box.maxPoint().isEqualTo({0, 2, 0}));
    Extents3d empty;
    empty.transformBy(Matrix3d::translation({1, 1, 1}));
    EXPECT_TRUE(empty.isEmpty());
}

TEST(Extents3d, ContainsAndIntersects)
{
    const Extents3d a(Point3d(0, 0, 0), Point3d(1, 1, 1)), b(Point3d(1, 0, 0), Point3d(2, 1, 1));
    EXPECT_TRUE(a.intersects(b)); // sharing a face
    EXPECT_FALSE(a.intersects(Extents3d(Point3d(1.5, 0, 0), Point3d(2, 1, 1))));
    // The gap in x is 0.5, which a tolerance of 0.6 bridges.
    EXPECT_TRUE(a.intersects(Extents3d(Point3d(1.5, 0, 0), Point3d(2, 1, 1)), 0.6));
    EXPECT_FALSE(a.intersects(Extents3d()));
    EXPECT_TRUE(a.contains({1, 1, 1}));
    EXPECT_FALSE(a.contains({1.1, 1, 1}));
}

TEST(Extents2d, AddTransformAndTests)
{
    Extents2d e;
    e.addPoints({{0, 0}, {2, 1}});
    e.transformBy(Matrix2d::rotation(kPi / 2));
    EXPECT_TRUE(e.minPoint().isEqualTo({-1, 0}));
    EXPECT_TRUE(e.maxPoint().isEqualTo({0, 2}));
    EXPECT_TRUE(e.contains({-0.5, 1}));
    // The boxes share just the corner (0,2), and that is enough.
    EXPECT_TRUE(e.intersects(Extents2d({0, 2}, {1, 3})));
    EXPECT_FALSE(e.intersects(Extents2d()));
}
