/*
 * Checks the basic value types: angles and direction tests of vectors, rotation of points, the
 * default tolerance, planes and scales. Many cases sit at the edges, such as zero or tiny vectors,
 * angles near a full turn and collinear plane points, where a fallback result is expected. The
 * tolerance test changes state shared by the whole process and has to put it back.
 */
#include "host/geometry/Matrix3d.h"
#include "host/geometry/Plane.h"
#include "host/geometry/Point3d.h"
#include "host/geometry/Scale3d.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace cad;

TEST(Vector2d, AngleIsCounterclockwiseInHalfOpenTurn)
{
    struct Case {
        Vector2d v;
        // Angles lie from 0 up to but not including 2 pi. For (1,-1e-17) the raw angle is about
        // -1e-17, and adding 2 pi rounds to exactly 2 pi, so that result has to be folded back to
        // 0.
        double angle;
    } cases[] = {{{1, 0}, 0.0}, {{0, 1}, kPi / 2}, {{-1, 0}, kPi}, {{0, -1}, 1.5 * kPi}, {{1, -1e-17}, 0.0}};
    for (const Case& c : cases) {
        const double a = c.v.angle();
        EXPECT_GE(a, 0.0);
        EXPECT_LT(a, kTwoPi);
        EXPECT_NEAR(a, c.angle, 1e-12) << c.v.x << "," << c.v.y;
    }
}

TEST(Vector2d, AngleToIsUnsigned)
{
    // (0,-1) is three quarters of a turn counterclockwise, but without a reference the smaller
    // angle, pi/2, is reported.
    EXPECT_NEAR(Vector2d(1, 0).angleTo({0, -1}), kPi / 2, 1e-12);
    EXPECT_NEAR(Vector2d(1, 0).angleTo({-1, 0}), kPi, 1e-12);
    EXPECT_EQ(Vector2d().angleTo({1, 0}), 0.0);
}

TEST(Vector3d, AngleToAboutReferenceCoversFullTurn)
{
    EXPECT_NEAR(Vector3d::kXAxis.angleTo(Vector3d::kYAxis, Vector3d::kZAxis), kPi / 2, 1e-12);
    // The reference vector decides which way is counterclockwise; flipping it turns pi/2 into 2 pi
    // - pi/2.
    EXPECT_NEAR(Vector3d::kXAxis.angleTo(Vector3d::kYAxis, -Vector3d::kZAxis), 1.5 * kPi, 1e-12);
    EXPECT_NEAR(Vector3d::kXAxis.angleTo(Vector3d::kYAxis), kPi / 2, 1e-12);
}

TEST(Vector3d, DirectionTestsUnderTolerance)
{
    const Vector3d x(2, 0, 0);
    // Parallel accepts the opposite sense, codirectional does not.
    EXPECT_TRUE(x.isParallelTo({-5, 0, 0}));
    EXPECT_FALSE(x.isCodirectionalTo({-5, 0, 0}));
    EXPECT_TRUE(x.isCodirectionalTo({5, 1e-9, 0}));
    EXPECT_FALSE(x.isCodirectionalTo({5, 1e-3, 0}));
    // The directions differ by about 0.2 radians, well inside the second tolerance value of 1.0.
    EXPECT_TRUE(x.isCodirectionalTo({5, 1, 0}, Tol(1e-7, 1.0))); // coarse angular tolerance
    EXPECT_TRUE(x.isPerpendicularTo({0, 0, 3}));
    // A short vector still has a direction under a coarse tolerance.
    EXPECT_TRUE(Vector3d(0.5, 0, 0).isCodirectionalTo({1, 0.1, 0}, Tol(1e-7, 1.0)));
    // Zero vectors are parallel, codirectional and perpendicular to nothing.
    EXPECT_FALSE(Vector3d().isParallelTo(x));
    EXPECT_FALSE(x.isPerpendicularTo(Vector3d()));
    EXPECT_FALSE(Vector2d().isCodirectionalTo({1, 0}));
}

TEST(Vector3d, NormalizeKeepsZeroAndTinyVectors)
{
    Vector3d zero;
    // Normalizing must not divide by a zero length, which would fill the coordinates with NaN.
    zero.normalize();
    EXPECT_EQ(zero.length(), 0.0);
    EXPECT_FALSE(std::isnan(zero.x));
    EXPECT_NEAR(Vector3d(3, 4, 0).normal().length(), 1.0, 1e-15);
    // A vector this short is left as it is, not stretched to length 1, so callers cannot assume a
    // unit result.
    EXPECT_NEAR(Vector3d(1e-9, 0, 0).normal().length(), 1e-9, 1e-20);
    EXPECT_NEAR(Vector2d(0, -7).normal().y, -1.0, 1e-15);
}

TEST(Vector3d, PerpVectorFollowsArbitraryAxisRule)
{
    EXPECT_TRUE(Vector3d::kZAxis.perpVector().isEqualTo(Vector3d::kXAxis));
    // Near the Z axis the perpendicular is world Y cross the normal: Y x Z = X, and Y x -Z = -X.
    // For the X axis below it is Z x X = Y.
    EXPECT_TRUE(Vector3d(0, 0, -1).perpVector().isEqualTo({-1, 0, 0}));
    EXPECT_TRUE(Vector3d::kXAxis.perpVector().isEqualTo(Vector3d::kYAxis));
    const Vector3d n(1, 2, 3);
    EXPECT_NEAR(n.perpVector().dotProduct(n), 0.0, 1e-12);
}

TEST(Point3d, RotateAndTransform)
{
    Point3d p(2, 1, 5);
    // The offset from the centre, (1,0,5), turns to (0,1,5); z is untouched because the axis is Z.
    p.rotateBy(kPi / 2, Vector3d::kZAxis, Point3d(1, 1, 0));
    EXPECT_TRUE(p.isEqualTo({1, 2, 5}));
    Point2d q(1, 0);
    q.rotateBy(kPi, Point2d(2, 0));
    EXPECT_TRUE(q.isEqualTo({3, 0}));
    EXPECT_NEAR(Point3d(0, 0, 0).distanceTo({3, 4, 12}), 13.0, 1e-12);
}

TEST(Tol, GlobalIsSettableAndUsedByDefault)
{
    // This copy is needed to restore the setting at the end; otherwise later tests in the same
    // process would compare points with 1e-3.
    const Tol saved = Tol::global();
    EXPECT_DOUBLE_EQ(saved.equalPoint(), 1e-7);
    EXPECT_FALSE(Point3d(0, 0, 0).isEqualTo({1e-4, 0, 0}));
    // global() hands out the live object, so the change takes effect at once for comparisons that
    // pass no tolerance.
    Tol::global().setEqualPoint(1e-3);
    EXPECT_TRUE(Point3d(0, 0, 0).isEqualTo({1e-4, 0, 0}));
    Tol::setGlobal(saved);
    EXPECT_FALSE(Point3d(0, 0, 0).isEqualTo({1e-4, 0, 0}));
}

TEST(Plane, ThreePointFormHasOriginInTheMiddle)
{
    // (point on U, origin, point on V)
    const Plane pl(Point3d(11, 0, 0), Point3d(10, 0, 0), Point3d(10, 0, 1));
    Point3d o;
    Vector3d u, v;
    pl.getCoordSystem(o, u, v);
    EXPECT_TRUE(o.isEqualTo({10, 0, 0}));
    EXPECT_TRUE(u.isEqualTo(Vector3d::kXAxis));
    EXPECT_TRUE(v.isEqualTo(Vector3d::kZAxis));
    // The normal is U cross V, and X x Z = -Y; swapping the two outer points would reverse it.
    EXPECT_TRUE(pl.normal().isEqualTo({0, -1, 0}));
}

TEST(Plane, AxesFromNormalAndAfterTransform)
{
    const Plane byNormal(Point3d(0, 0, 2), Vector3d(0, 0, 5));
    Point3d o;
    Vector3d u, v;
    byNormal.getCoordSystem(o, u, v);
    EXPECT_TRUE(u.isEqualTo(Vector3d::kXAxis));
    EXPECT_TRUE(v.isEqualTo(Vector3d::kYAxis));
    // The normal was given with length 5, but the distance is in true units, 5 - 2 = 3, so it must
    // be normalized first.
    EXPECT_NEAR(byNormal.signedDistanceTo({4, 4, 5}), 3.0, 1e-12);
    EXPECT_TRUE(byNormal.closestPointTo({4, 4, 5}).isEqualTo({4, 4, 2}));

    Plane moved(Point3d::kOrigin, Vector3d::kXAxis, Vector3d::kYAxis);
    // The translation acts first, taking the origin to (1,2,3), and the turn then moves it to
    // (-2,1,3). In the other order it would stay at (1,2,3). The axes are only rotated.
    moved.transformBy(Matrix3d::rotation(kPi / 2, Vector3d::kZAxis) * Matrix3d::translation({1, 2, 3}));
    moved.getCoordSystem(o, u, v);
    EXPECT_TRUE(o.isEqualTo({-2, 1, 3}));
    EXPECT_TRUE(u.isEqualTo(Vector3d::kYAxis));
    EXPECT_TRUE(v.isEqualTo({-1, 0, 0}));
}

TEST(Plane, DegenerateInputGivesWorldXY)
{
    // Three points on one line define no normal, and neither does a zero vector below; both fall
    // back to +Z.
    const Plane collinear(Point3d(0, 0, 0), Point3d(1, 0, 0), Point3d(2, 0, 0));
    EXPECT_TRUE(collinear.normal().isEqualTo(Vector3d::kZAxis));
    const Plane zeroNormal(Point3d(1, 1, 1), Vector3d());
    EXPECT_TRUE(zeroNormal.normal().isEqualTo(Vector3d::kZAxis));
    Point3d hit;
    // The direction runs parallel to the plane one unit above it, so there is no hit.
    EXPECT_FALSE(Plane::kXYPlane.intersectWith(Point3d(0, 0, 1), Vector3d::kXAxis, hit));
}

TEST(Scale3d, EqualityUnderTolerance)
{
    // One argument sets all three factors. A difference of 1e-9 is within the default tolerance,
    // 1e-3 is not.
    EXPECT_TRUE(Scale3d(2).isEqualTo(Scale3d(2, 2, 2 + 1e-9)));
    EXPECT_FALSE(Scale3d(2).isEqualTo(Scale3d(2, 2, 2.001)));
}
