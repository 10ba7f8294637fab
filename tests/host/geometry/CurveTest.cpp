/*
 * Checks elliptical arcs and NURBS curves against shapes whose answers are known, such as circles,
 * an ellipse of known perimeter and a polyline. Both kinds are queried by parameter, and several
 * checks go round trip, from a parameter or a length to a point and back. A NURBS curve is given
 * by degree, knots, points and optional weights, or is fitted through points. A definition that
 * does not hold together gives a curve that reports itself invalid and has fixed, empty answers.
 */
#include "host/geometry/EllipArc3d.h"
#include "host/geometry/LineSeg3d.h"
#include "host/geometry/Matrix3d.h"
#include "host/geometry/NurbCurve3d.h"
#include "host/geometry/Plane.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace cad;

TEST(EllipArc3d, CircleShapedEllipseHasCircleLength)
{
    const EllipArc3d circle(Point3d(1, 2, 3), Vector3d::kXAxis, Vector3d::kYAxis, 2.5, 2.5);
    EXPECT_TRUE(circle.isClosed());
    EXPECT_TRUE(circle.isCircular());
    EXPECT_NEAR(circle.length(), kTwoPi * 2.5, 1e-9);
}

TEST(EllipArc3d, LengthPointsAndParams)
{
    // Semi-axes 2 and 1: the perimeter is 9.688448220547675 (known value).
    const EllipArc3d e(Point3d(0, 0, 0), Vector3d::kXAxis, Vector3d::kYAxis, 2.0, 1.0);
    EXPECT_NEAR(e.length(), 9.688448220547675, 1e-9);
    EXPECT_NEAR(e.radiusRatio(), 0.5, 1e-15);
    // The parameter t gives the point (2 cos t, sin t), so pi / 2 reaches the end of the minor
    // axis.
    EXPECT_TRUE(e.evalPoint(kPi / 2).isEqualTo({0, 1, 0}));
    EXPECT_NEAR(e.length(0, kPi / 2), e.length() / 4, 1e-9);
    EXPECT_NEAR(e.paramAtLength(0, e.length() / 4), kPi / 2, 1e-9);
    for (double t : {0.0, 0.4, 2.0, 4.0})
        EXPECT_NEAR(e.paramOf(e.evalPoint(t)), t, 1e-7);
    EXPECT_TRUE(e.closestPointTo({0, 5, 0}).isEqualTo({0, 1, 0}));
    EXPECT_TRUE(e.closestPointTo({9, 0, 0}).isEqualTo({2, 0, 0}));
    EXPECT_TRUE(e.isOn({0, -1, 0}));
    EXPECT_FALSE(e.isOn({0, 0, 0}));
    const Extents3d box = e.boundBlock();
    EXPECT_TRUE(box.minPoint().isEqualTo({-2, -1, 0}));
    EXPECT_TRUE(box.maxPoint().isEqualTo({2, 1, 0}));
    const Point3dArray samples = e.samplePoints(5);
    ASSERT_EQ(samples.size(), 5u);
    // Five samples over a closed curve are four steps of a quarter turn, so index 2 is half way
    // and the last repeats the first.
    EXPECT_TRUE(samples[2].isEqualTo({-2, 0, 0}));
    EXPECT_TRUE(samples[4].isEqualTo(samples[0]));
}

TEST(EllipArc3d, DrawingFormAndArcs)
{
    // Major axis along Y of length 4, ratio 0.25, normal +Z: minor along -X.
    const EllipArc3d e = EllipArc3d::fromMajorAxisVector(Point3d(1, 1, 0), Vector3d::kZAxis, Vector3d(0, 4, 0), 0.25,
                                                         0.0, kPi);
    EXPECT_TRUE(e.minorAxis().isEqualTo({-1, 0, 0}));
    EXPECT_NEAR(e.minorRadius(), 1.0, 1e-15);
    EXPECT_FALSE(e.isClosed());
    EXPECT_TRUE(e.startPoint().isEqualTo({1, 5, 0}));
    EXPECT_TRUE(e.endPoint().isEqualTo({1, -3, 0}));
    EXPECT_TRUE(e.evalPoint(kPi / 2).isEqualTo({0, 1, 0}));
    // The half ellipse runs from (1, 5, 0) through (0, 1, 0) to (1, -3, 0), so the box reaches to
    // the left of the centre but not to the right.
    const Extents3d box = e.boundBlock();
    EXPECT_TRUE(box.minPoint().isEqualTo({0, -3, 0}));
    EXPECT_TRUE(box.maxPoint().isEqualTo({1, 5, 0}));
}

TEST(EllipArc3d, TransformKeepsPointsAndFindsAxes)
{
    const EllipArc3d e(Point3d(0, 0, 0), Vector3d::kXAxis, Vector3d::kYAxis, 3.0, 1.0, 0.5, 2.5);
    const Matrix3d shear = [] {
        Matrix3d m;
        m.entry[0][1] = 1.0; // x += y
        return m;
    }();
    // The shear leaves the images of the old axes at a slant, and scaling y by 5 makes the minor
    // side longer than the major one. The axes must therefore be found anew, with the larger
    // first, and not just be transformed.
    for (const Matrix3d& m : {Matrix3d::rotation(0.4, Vector3d(1, 1, 1)) * Matrix3d::scaling(2.0),
                              Matrix3d::mirroring(Plane::kYZPlane), shear, Matrix3d::scaling(1, 5, 1)}) {
        EllipArc3d moved = e;
        moved.transformBy(m);
        EXPECT_TRUE(moved.startPoint().isEqualTo(m * e.startPoint()));
        EXPECT_TRUE(moved.endPoint().isEqualTo(m * e.endPoint()));
        EXPECT_TRUE(moved.majorAxis().isPerpendicularTo(moved.minorAxis()));
        EXPECT_GE(moved.majorRadius(), moved.minorRadius());
        EXPECT_TRUE(moved.isOn(m * e.evalPoint(1.3)));
    }
}

TEST(NurbCurve3d, DegreeOneEqualsItsPolyline)
{
    const Point3dArray pts = {{0, 0, 0}, {3, 0, 0}, {3, 4, 0}, {3, 4, 12}};
    // Four points of degree 1 need 4 + 1 + 1 = 6 knots. The inner knots 1 and 2 put point i at
    // parameter i.
    const NurbCurve3d spline(1, {0, 0, 1, 2, 3, 3}, pts);
    ASSERT_TRUE(spline.isValid());
    EXPECT_NEAR(spline.length(), 3 + 4 + 12, 1e-9);
    for (std::size_t i = 0; i < pts.size(); ++i)
        EXPECT_TRUE(spline.evalPoint(static_cast<double>(i)).isEqualTo(pts[i]));
    EXPECT_TRUE(spline.evalPoint(1.5).isEqualTo({3, 2, 0}));
    // The second leg is (0, 4, 0) over a parameter span of 1, so the leg itself is the derivative.
    EXPECT_TRUE(spline.firstDeriv(1.5).isEqualTo({0, 4, 0}));
    for (const LineSeg3d& leg : {LineSeg3d(pts[0], pts[1]), LineSeg3d(pts[1], pts[2]), LineSeg3d(pts[2], pts[3])}) {
        const Point3d q = leg.evalPoint(0.37);
        EXPECT_TRUE(spline.isOn(q));
        EXPECT_TRUE(spline.closestPointTo(q + Vector3d(0, 0, 0.0)).isEqualTo(q));
    }
    // Length 5 uses up the first leg of 3 and then 2 of the second leg's 4, which is parameter 1.5
    // and the point (3, 2, 0).
    EXPECT_NEAR(spline.length(0, spline.paramAtLength(0, 5.0)), 5.0, 1e-9);
    EXPECT_TRUE(spline.evalPoint(spline.paramAtLength(0, 5.0)).isEqualTo({3, 2, 0}));
}

TEST(NurbCurve3d, RationalQuadraticIsQuarterCircle)
{
    // The middle weight of a quarter circle is cos 45 degrees; with a weight of 1 the curve would
    // be a parabola and its distance from the origin would not stay 2.
    const double w = std::sqrt(0.5);
    const NurbCurve3d quarter(2, {0, 0, 0, 1, 1, 1}, {{2, 0, 0}, {2, 2, 0}, {0, 2, 0}}, {1, w, 1});
    ASSERT_TRUE(quarter.isValid());
    EXPECT_TRUE(quarter.isRational());
    for (double t = 0; t <= 1.0; t += 0.125)
        EXPECT_NEAR(quarter.evalPoint(t).asVector().length(), 2.0, 1e-12) << t;
    EXPECT_NEAR(quarter.length(), kPi, 1e-9);
    // The first derivative is tangent to the circle.
    for (double t : {0.0, 0.3, 0.8})
        EXPECT_NEAR(quarter.firstDeriv(t).dotProduct(quarter.evalPoint(t).asVector()), 0.0, 1e-9);
    const Point3d onArc(2 * std::cos(0.6), 2 * std::sin(0.6), 0);
    EXPECT_TRUE(quarter.evalPoint(quarter.paramOf(onArc)).isEqualTo(onArc));
    EXPECT_TRUE(quarter.closestPointTo(Point3d::kOrigin + onArc.asVector() * 3.0).isEqualTo(onArc));
    const Extents3d box = quarter.boundBlock();
    EXPECT_TRUE(box.minPoint().isEqualTo({0, 0, 0}));
    EXPECT_TRUE(box.maxPoint().isEqualTo({2, 2, 0}));
}

TEST(NurbCurve3d, InterpolatesFitPoints)
{
    const Point3dArray fit = {{0, 0, 0}, {1, 2, 0}, {3, 3, 0}, {6, 1, 0}, {8, 4, 1}};
    const NurbCurve3d free = NurbCurve3d::fromFitPoints(fit);
    ASSERT_TRUE(free.isValid());
    EXPECT_EQ(free.degree(), 3);
    EXPECT_TRUE(free.hasFitData());
    for (const Point3d& p : fit)
        EXPECT_TRUE(free.isOn(p)) << p.x;
    EXPECT_TRUE(free.startPoint().isEqualTo(fit.front()));
    EXPECT_TRUE(free.endPoint().isEqualTo(fit.back()));

    const NurbCurve3d tangent = NurbCurve3d::fromFitPoints(fit, Vector3d(0, 1, 0), Vector3d(1, 0, 0));
    ASSERT_TRUE(tangent.isValid());
    for (const Point3d& p : fit)
        EXPECT_TRUE(tangent.isOn(p)) << p.x;
    EXPECT_TRUE(tangent.firstDeriv(tangent.startParam()).isCodirectionalTo(Vector3d::kYAxis));
    EXPECT_TRUE(tangent.firstDeriv(tangent.endParam()).isCodirectionalTo(Vector3d::kXAxis));

    // Two points: a straight line whatever degree was asked.
    const NurbCurve3d two = NurbCurve3d::fromFitPoints({{0, 0, 0}, {0, 0, 0}, {4, 3, 0}});
    ASSERT_TRUE(two.isValid());
    EXPECT_EQ(two.degree(), 1);
    EXPECT_NEAR(two.length(), 5.0, 1e-9);
}

TEST(NurbCurve3d, InvalidDefinitionsAreSafe)
{
    const NurbCurve3d cases[] = {
        NurbCurve3d(),
        NurbCurve3d(2, {0, 0, 1, 1}, {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}),             // too few knots
        NurbCurve3d(1, {0, 0, 1, 1}, {{0, 0, 0}, {1, 0, 0}}, {1, -1}),                // negative weight
        NurbCurve3d(1, {0, 1, 0, 1}, {{0, 0, 0}, {1, 0, 0}}),                         // decreasing knots
        NurbCurve3d::fromFitPoints({{1, 1, 1}}),
    };
    // An invalid curve evaluates to the origin and yet does not contain it: evalPoint has to
    // return some point, while isOn has no curve to find it on.
    for (const NurbCurve3d& c : cases) {
        EXPECT_FALSE(c.isValid());
        EXPECT_EQ(c.length(), 0.0);
        EXPECT_TRUE(c.evalPoint(0.5).isEqualTo(Point3d::kOrigin));
        EXPECT_FALSE(c.isOn(Point3d::kOrigin));
        EXPECT_TRUE(c.boundBlock().isEmpty());
    }
}

TEST(NurbCurve3d, TransformMovesControlAndFitData)
{
    NurbCurve3d c = NurbCurve3d::fromFitPoints({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}});
    // The same parameter has to give matching points before and after, so the transform must not
    // disturb the knots.
    const Point3d mid = c.evalPoint(0.5);
    const Matrix3d m = Matrix3d::rotation(kPi / 2, Vector3d::kZAxis, Point3d(1, 0, 0));
    c.transformBy(m);
    EXPECT_TRUE(c.evalPoint(0.5).isEqualTo(m * mid));
    // Turned a quarter about (1, 0, 0), the fit point (2, 0, 0) goes to (1, 1, 0); the fit data
    // has to move along with the curve.
    EXPECT_TRUE(c.fitPoints()[2].isEqualTo({1, 1, 0}));
}
