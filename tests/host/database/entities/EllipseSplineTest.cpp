/*
 * Checks the curve operations of ellipses, splines, construction lines and rays, and the point
 * entity, against values that can be worked out by hand. The tests build entities directly, call
 * an operation, check its status and then compare the geometry it gave back. Operations that yield
 * new entities put them into an OwnedEntities list, whose order the tests rely on. Several tests
 * transform or edit an entity midway, so later checks depend on the steps before them.
 */
#include "CurveTestSupport.h"

#include "host/database/entities/DbPoint.h"
#include "host/database/entities/Ellipse.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/Ray.h"
#include "host/database/entities/Spline.h"
#include "host/database/entities/Xline.h"
#include "host/geometry/Matrix3d.h"

#include <cmath>

using namespace cad;

namespace {

// The quarter of the unit circle as a rational quadratic spline.
std::unique_ptr<Spline> quarterCircle()
{
    // The middle weight is the cosine of half the sweep, cos 45 degrees, which makes the quadratic
    // an exact circular arc. At parameter 0.5 both coordinates come to (0.25 + 0.5w) / (0.5 +
    // 0.5w), about 0.7071.
    const double w = std::sqrt(0.5);
    return std::make_unique<Spline>(2, true, false, false, Point3dArray{{1, 0, 0}, {1, 1, 0}, {0, 1, 0}},
                                    DoubleArray{0, 0, 0, 1, 1, 1}, DoubleArray{1, w, 1});
}

// The distance at the end parameter is the whole length, so the curve must have an end; a ray or
// an xline won't do.
double lengthOf(const Curve& c)
{
    double end = 0.0, len = 0.0;
    c.getEndParam(end);
    c.getDistAtParam(end, len);
    return len;
}

} // namespace

class EllipseSplineTest : public DatabaseFixture {};

TEST_F(EllipseSplineTest, EllipseParametersAnglesAndLengths)
{
    // Half axes 4 and 2: the point at parameter t is (4 cos t, 2 sin t), so t is not the angle
    // seen from the centre except on the axes.
    const Ellipse e({0, 0, 0}, Vector3d::kZAxis, {4, 0, 0}, 0.5);
    EXPECT_TRUE(e.isClosed());
    EXPECT_DOUBLE_EQ(e.minorRadius(), 2.0);
    Point3d p;
    ASSERT_EQ(e.getPointAtParam(kPi / 2, p), Status::ok);
    expectPoint(p, {0, 2, 0});
    EXPECT_NEAR(e.paramAtAngle(std::atan(0.5)), kPi / 4, 1e-12) << "the point at t = 45 degrees lies at atan(1/2)";
    EXPECT_NEAR(e.angleAtParam(kPi / 4), std::atan(0.5), 1e-12);
    EXPECT_NEAR(lengthOf(e), 19.376896441095946, 1e-9);
    double param = 0.0;
    // By symmetry half the perimeter from (4, 0, 0) ends at the opposite vertex, at parameter pi.
    ASSERT_EQ(e.getParamAtDist(lengthOf(e) / 2, param), Status::ok);
    EXPECT_NEAR(param, kPi, 1e-9);
    ASSERT_EQ(e.getParamAtPoint({-4, 0, 0}, param), Status::ok);
    EXPECT_NEAR(param, kPi, 1e-9);
    EXPECT_EQ(e.getParamAtPoint({-4, 0.1, 0}, param), Status::notOnCurve);
    // The height of 3 above the plane has no effect on which point is nearest.
    ASSERT_EQ(e.getClosestPointTo({10, 0, 3}, p), Status::ok);
    expectPoint(p, {4, 0, 0});
    double area = 0.0;
    e.getArea(area);
    EXPECT_NEAR(area, 8 * kPi, 1e-12);

    // An arc from the angle 0 to 90 degrees, and its area against the chord.
    const Ellipse arc({0, 0, 0}, Vector3d::kZAxis, {4, 0, 0}, 0.5, 0.0, kPi / 2);
    EXPECT_FALSE(arc.isClosed());
    arc.getArea(area);
    // The quarter sector is 4 * 2 / 2 * pi / 2 = 2 pi, less the triangle of centre and both ends,
    // 4 * 2 / 2 = 4.
    EXPECT_NEAR(area, 4 * (kPi / 2 - 1), 1e-12);
    // The nearest point of the full ellipse lies outside the arc, so the nearer end is the answer;
    // with extension, below, the whole ellipse counts.
    ASSERT_EQ(arc.getClosestPointTo({-10, -1, 0}, p), Status::ok);
    expectPoint(p, {0, 2, 0});
    ASSERT_EQ(arc.getClosestPointTo({-10, 0, 0}, p, true), Status::ok);
    expectPoint(p, {-4, 0, 0}) ;
    Ellipse bad;
    EXPECT_EQ(bad.set({0, 0, 0}, Vector3d::kZAxis, {0, 0, 3}, 0.5), Status::invalidInput) << "major axis along the normal";
    // A ratio above 1 would make the minor axis the longer one.
    EXPECT_EQ(bad.set({0, 0, 0}, Vector3d::kZAxis, {3, 0, 0}, 1.5), Status::invalidInput);
}

TEST_F(EllipseSplineTest, EllipseSplitsOffsetsReversalAndTransforms)
{
    Ellipse e({1, 1, 0}, Vector3d::kZAxis, {4, 0, 0}, 0.5);
    {
        OwnedEntities out;
        // The cuts are given out of order, yet the pieces come back sorted: pi/2 to 3 pi/2, then 3
        // pi/2 to 5 pi/2. A closed curve gives as many pieces as cuts, so the single cut below
        // only opens it there.
        ASSERT_EQ(e.getSplitCurves(DoubleArray{3 * kPi / 2, kPi / 2}, out.items), Status::ok);
        ASSERT_EQ(out.size(), 2u);
        EXPECT_NEAR(out.at<Ellipse>(0)->startParam(), kPi / 2, 1e-12);
        EXPECT_NEAR(out.at<Ellipse>(1)->endParam(), 5 * kPi / 2, 1e-12) << "wraps round to the first cut";
        OwnedEntities opened;
        ASSERT_EQ(e.getSplitCurves(DoubleArray{kPi / 2}, opened.items), Status::ok);
        ASSERT_EQ(opened.size(), 1u);
        Point3d s;
        opened.at<Ellipse>(0)->getStartPoint(s);
        expectPoint(s, {1, 3, 0});
    }
    {
        OwnedEntities out;
        ASSERT_EQ(e.getOffsetCurves(1.0, out.items), Status::ok);
        // The offset of an ellipse is in general no ellipse, hence a spline. The points checked
        // are the vertices moved out by 1, such as x = 1 + 4 + 1 = 6.
        auto* spline = out.at<Spline>(0);
        ASSERT_NE(spline, nullptr);
        for (const Point3d& expected : {Point3d(6, 1, 0), Point3d(1, 4, 0), Point3d(-4, 1, 0)}) {
            Point3d p;
            spline->getClosestPointTo(expected, p);
            EXPECT_LT(p.distanceTo(expected), 1e-9) << "outwards, through the offset of each sample";
        }
    }
    Ellipse arc({0, 0, 0}, Vector3d::kZAxis, {4, 0, 0}, 0.5, 0.0, kPi / 2);
    Point3d endBefore;
    arc.getEndPoint(endBefore);
    ASSERT_EQ(arc.reverseCurve(), Status::ok);
    Point3d start;
    arc.getStartPoint(start);
    expectPoint(start, endBefore);
    // Reversing keeps the shape and swaps the ends by turning the normal round.
    EXPECT_TRUE(arc.normal().isEqualTo({0, 0, -1}));

    // A non-uniform scale is fine for an ellipse: here it makes a circle.
    Ellipse squashed({0, 0, 0}, Vector3d::kZAxis, {4, 0, 0}, 0.5);
    // The major half axis shrinks from 4 to 2 while the minor stays 2, so the ratio becomes 1.
    ASSERT_EQ(squashed.transformBy(Matrix3d::scaling(0.5, 1.0, 1.0)), Status::ok);
    EXPECT_NEAR(squashed.radiusRatio(), 1.0, 1e-12);
    EXPECT_NEAR(squashed.majorRadius(), 2.0, 1e-12);
    EXPECT_EQ(squashed.transformBy(Matrix3d::scaling(1.0, 0.0, 1.0)), Status::degenerateGeometry);
    OwnedEntities none;
    EXPECT_EQ(squashed.explode(none.items), Status::notApplicable);
}

TEST_F(EllipseSplineTest, SplineThroughFitPoints)
{
    const Point3dArray fit{{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}};
    Spline s(fit);
    ASSERT_FALSE(s.isNull());
    EXPECT_TRUE(s.hasFitData());
    EXPECT_EQ(s.degree(), 3);
    Point3d p;
    s.getStartPoint(p);
    expectPoint(p, fit.front());
    s.getEndPoint(p);
    expectPoint(p, fit.back());
    double param = 0.0;
    ASSERT_EQ(s.getParamAtPoint(fit[2], param), Status::ok);
    EXPECT_EQ(s.getParamAtPoint({2, 0.5, 0}, param), Status::notOnCurve);
    EXPECT_TRUE(s.isPlanar());
    Point3dArray samples;
    ASSERT_EQ(s.getSamplePoints(5, samples), Status::ok);
    ASSERT_EQ(samples.size(), 5u);
    expectPoint(samples.back(), fit.back());
    // One sample can't take in both ends.
    EXPECT_EQ(s.getSamplePoints(1, samples), Status::invalidInput);
    Point3dArray grips;
    s.getGripPoints(grips);
    EXPECT_EQ(grips, fit) << "a fitted spline is edited by its fit points";
    // Moves the fit point at index 1 from (1, 1, 0) to (1, 2, 0).
    ASSERT_EQ(s.moveGripPointsAt({1}, {0, 1, 0}), Status::ok);
    ASSERT_EQ(s.getParamAtPoint({1, 2, 0}, param), Status::ok) << "refitted through the moved point";
    OwnedEntities none;
    EXPECT_EQ(s.explode(none.items), Status::notApplicable);
}

TEST_F(EllipseSplineTest, RationalSplineSplitsExactly)
{
    const auto arc = quarterCircle();
    EXPECT_TRUE(arc->isRational());
    EXPECT_NEAR(lengthOf(*arc), kPi / 2, 1e-10);
    double area = 0.0;
    ASSERT_EQ(arc->getArea(area), Status::ok);
    // A quarter sector of radius 1, less the right triangle with legs of 1.
    EXPECT_NEAR(area, kPi / 4 - 0.5, 1e-10) << "between the arc and its chord";
    OwnedEntities out;
    ASSERT_EQ(arc->getSplitCurves(DoubleArray{0.25, 0.6}, out.items), Status::ok);
    ASSERT_EQ(out.size(), 3u);
    double total = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        auto* piece = out.at<Spline>(i);
        total += lengthOf(*piece);
        for (int k = 0; k <= 4; ++k) {
            // The piece is asked for its own range, so the check holds whichever parameters a
            // split piece carries; k steps through it in quarters, both ends included.
            double s = 0.0, e = 0.0;
            piece->getStartParam(s);
            piece->getEndParam(e);
            Point3d p;
            piece->getPointAtParam(s + (e - s) * k / 4, p);
            EXPECT_NEAR(p.asVector().length(), 1.0, 1e-12) << "every piece stays on the circle";
        }
    }
    EXPECT_NEAR(total, kPi / 2, 1e-10);
    Point3d cut, end;
    arc->getPointAtParam(0.25, cut);
    out.at<Spline>(0)->getEndPoint(end);
    expectPoint(end, cut, 1e-12);

    const auto reversed = quarterCircle();
    ASSERT_EQ(reversed->reverseCurve(), Status::ok);
    Point3d p;
    reversed->getStartPoint(p);
    expectPoint(p, {0, 1, 0});
    // The knots run from 0 to 1, so reversal maps t to 1 - t: 0.3 before is 0.7 after.
    arc->getPointAtParam(0.3, cut);
    reversed->getPointAtParam(0.7, p);
    expectPoint(p, cut, 1e-12);
}

TEST_F(EllipseSplineTest, ConstructionLinesAndRays)
{
    // The direction is stored at unit length, so parameters are distances from the base point: -5
    // gives x = 1 - 5 = -4.
    const Xline x({1, 1, 0}, {2, 0, 0});
    EXPECT_TRUE(x.unitDir().isEqualTo(Vector3d::kXAxis));
    Point3d p;
    ASSERT_EQ(x.getPointAtParam(-5.0, p), Status::ok);
    expectPoint(p, {-4, 1, 0});
    double param = 0.0;
    ASSERT_EQ(x.getParamAtPoint({3, 1, 0}, param), Status::ok);
    EXPECT_DOUBLE_EQ(param, 2.0);
    EXPECT_EQ(x.getStartParam(param), Status::notApplicable) << "no start";
    ASSERT_EQ(x.getClosestPointTo({-30, 5, 0}, p), Status::ok);
    expectPoint(p, {-30, 1, 0});
    Extents3d ext;
    EXPECT_EQ(x.getGeomExtents(ext), Status::invalidExtents);
    {
        OwnedEntities out;
        // Cuts at -1 and 2 fall at x = 0 and x = 3. Pieces come in order of parameter: a ray
        // pointing backwards, the line between, and a ray onwards.
        ASSERT_EQ(x.getSplitCurves(DoubleArray{2, -1}, out.items), Status::ok);
        ASSERT_EQ(out.size(), 3u);
        ASSERT_NE(out.at<Ray>(0), nullptr);
        expectPoint(out.at<Ray>(0)->basePoint(), {0, 1, 0});
        EXPECT_TRUE(out.at<Ray>(0)->unitDir().isEqualTo({-1, 0, 0}));
        expectPoint(out.at<Line>(1)->endPoint(), {3, 1, 0});
        ASSERT_NE(out.at<Ray>(2), nullptr);
    }
    {
        OwnedEntities out;
        ASSERT_EQ(x.getOffsetCurves(1.0, out.items), Status::ok);
        // A positive offset goes to the right of the direction, here towards -Y, which for the
        // counterclockwise ellipse above is outwards.
        expectPoint(out.at<Xline>(0)->basePoint(), {1, 0, 0});
    }
    const Ray r({0, 0, 0}, {0, 3, 0});
    EXPECT_EQ(r.getPointAtParam(-1.0, p), Status::invalidInput);
    ASSERT_EQ(r.getStartPoint(p), Status::ok);
    EXPECT_EQ(r.getEndPoint(p), Status::notApplicable);
    ASSERT_EQ(r.getClosestPointTo({4, -5, 0}, p), Status::ok);
    expectPoint(p, {0, 0, 0});
    // Unlike the elliptical arc, a ray is not lengthened behind its base point even when extension
    // is asked for.
    ASSERT_EQ(r.getClosestPointTo({4, -5, 0}, p, true), Status::ok);
    expectPoint(p, {0, 0, 0}) ;
    OwnedEntities pieces;
    // With the direction (0, 3, 0) brought to unit length, the cut at 4 lies at y = 4, not 12.
    ASSERT_EQ(r.getSplitCurves(DoubleArray{4}, pieces.items), Status::ok);
    ASSERT_EQ(pieces.size(), 2u);
    expectPoint(pieces.at<Line>(0)->endPoint(), {0, 4, 0});
    Ray flat({0, 0, 0}, {1, 0, 0});
    // The scale flattens X, the ray's direction, which leaves no direction to keep.
    EXPECT_EQ(flat.transformBy(Matrix3d::scaling(0.0, 1.0, 1.0)), Status::degenerateGeometry);
}

TEST_F(EllipseSplineTest, PointEntity)
{
    DbPoint pt({1, 2, 3});
    pt.setEcsRotation(kPi / 2);
    Point3dArray snaps;
    IntArray ids;
    pt.getOsnapPoints(OsnapMode::node, 0, {}, {}, Matrix3d(), snaps, ids);
    ASSERT_EQ(snaps.size(), 1u);
    expectPoint(snaps[0], {1, 2, 3});
    // The quarter turn about the origin takes (1, 2) to (-2, 1) and adds to the rotation already
    // set: pi/2 + pi/2 = pi.
    ASSERT_EQ(pt.transformBy(Matrix3d::rotation(kPi / 2, Vector3d::kZAxis)), Status::ok);
    expectPoint(pt.position(), {-2, 1, 3});
    EXPECT_NEAR(pt.ecsRotation(), kPi, 1e-12);
    const Line line({0, 0, 0}, {10, 0, 0});
    Point3dArray pts;
    // The moved point lies off the line, and finding no intersection is a success with an empty
    // list, not an error.
    EXPECT_EQ(line.intersectWith(&pt, Intersect::extendBoth, pts), Status::ok);
    EXPECT_TRUE(pts.empty());
}
