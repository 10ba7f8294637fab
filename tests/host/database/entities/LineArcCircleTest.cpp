/*
 * Checks the curve interface of Line, Arc and Circle: parameters and distances, closest points,
 * offsets, splits, extension, reversal, transforms, grips and snaps. Lines are parameterised by
 * distance from the start and arcs by angle, and the expected values follow from that. Several
 * tests modify a curve and go on using it, so later expectations depend on the calls before them.
 * Refused operations are checked by their status, and in places by the curve staying as it was.
 */
#include "CurveTestSupport.h"

#include "host/database/entities/Arc.h"
#include "host/database/entities/Circle.h"
#include "host/database/entities/Line.h"
#include "host/geometry/CircArc3d.h"
#include "host/geometry/Matrix3d.h"

#include <cmath>

using namespace cad;

class LineArcCircleTest : public DatabaseFixture {};

TEST_F(LineArcCircleTest, LineParametersAreDistancesFromTheStart)
{
    Line line({1, 2, 0}, {7, 10, 0}); // length 10
    double p = 0.0, d = 0.0;
    ASSERT_EQ(line.getEndParam(p), Status::ok);
    EXPECT_DOUBLE_EQ(p, 10.0);
    Point3d at;
    ASSERT_EQ(line.getPointAtParam(5.0, at), Status::ok);
    expectPoint(at, {4, 6, 0});
    ASSERT_EQ(line.getParamAtPoint({4, 6, 0}, p), Status::ok);
    EXPECT_NEAR(p, 5.0, 1e-12);
    // Moving the point 0.1 in Y puts it 0.06 away from the line, which is enough to be refused
    // rather than snapped to the nearest parameter.
    EXPECT_EQ(line.getParamAtPoint({4, 6.1, 0}, p), Status::notOnCurve);
    // Parameters past the end are refused, not extrapolated.
    EXPECT_EQ(line.getPointAtParam(10.5, at), Status::invalidInput);
    ASSERT_EQ(line.getDistAtPoint({4, 6, 0}, d), Status::ok);
    EXPECT_NEAR(d, 5.0, 1e-12);
    // The direction is (0.6, 0.8), so 2.5 along it adds (1.5, 2) to the start (1, 2).
    ASSERT_EQ(line.getPointAtDist(2.5, at), Status::ok);
    expectPoint(at, {2.5, 4, 0});
    Vector3d v;
    // With distance as the parameter, the first derivative is the unit direction and has the same
    // value anywhere on the line.
    ASSERT_EQ(line.getFirstDeriv(3.0, v), Status::ok);
    EXPECT_TRUE(v.isEqualTo({0.6, 0.8, 0}));
}

TEST_F(LineArcCircleTest, ClosestPointsWithAndWithoutExtension)
{
    Line line({0, 0, 0}, {10, 0, 0});
    Arc arc({0, 0, 0}, 5.0, 0.0, kPi / 2);
    Circle circle({0, 0, 0}, Vector3d::kZAxis, 2.0);
    // Without extension the answer stays on the curve: (-10, 1) goes to the arc's nearer end (0,
    // 5). With extension the arc counts as its full circle, which gives (-5, 0) for (-10, 0).
    // Heights off the curve's plane drop out, as with z = 7.
    struct Case {
        const Curve* curve;
        Point3d given;
        bool extend;
        Point3d expected;
    } cases[] = {
        {&line, {15, 3, 0}, false, {10, 0, 0}},
        {&line, {15, 3, 0}, true, {15, 0, 0}},
        {&line, {-4, -1, 2}, true, {-4, 0, 0}},
        {&arc, {-10, 1, 0}, false, {0, 5, 0}},
        {&arc, {-10, 0, 0}, true, {-5, 0, 0}},
        {&arc, {3, 3, 7}, false, {5 / std::sqrt(2.0), 5 / std::sqrt(2.0), 0}},
        {&circle, {0, -9, 0}, false, {0, -2, 0}},
    };
    for (const Case& c : cases) {
        Point3d p;
        ASSERT_EQ(c.curve->getClosestPointTo(c.given, p, c.extend), Status::ok);
        expectPoint(p, c.expected);
    }
    // Seen along Z, a point above the line projects straight down onto it.
    Line slanted({0, 0, 0}, {10, 0, 10});
    Point3d p;
    // The direction decides the result: the plan position x = 4 gives z = 4. The nearest point in
    // space would be the end (10, 0, 10), since the height of 100 pulls the foot past it.
    ASSERT_EQ(slanted.getClosestPointTo({4, 3, 100}, Vector3d::kZAxis, p), Status::ok);
    expectPoint(p, {4, 0, 4});
}

TEST_F(LineArcCircleTest, ArcParametersAreAngles)
{
    Arc arc({1, 1, 0}, 2.0, kPi * 350 / 180, kPi * 10 / 180); // crosses angle 0
    EXPECT_NEAR(arc.totalAngle(), kPi * 20 / 180, 1e-12);
    double start = 0.0, end = 0.0;
    arc.getStartParam(start);
    arc.getEndParam(end);
    // The end parameter continues past a full turn instead of wrapping, so the range runs from 350
    // to 370 degrees and end - start stays positive.
    EXPECT_NEAR(end - start, kPi * 20 / 180, 1e-12);
    Point3d p;
    ASSERT_EQ(arc.getPointAtParam(kTwoPi, p), Status::ok);
    expectPoint(p, {3, 1, 0});
    double param = 0.0;
    ASSERT_EQ(arc.getParamAtPoint({3, 1, 0}, param), Status::ok);
    // Angle 0 is reported as 2 pi, the equivalent value that lies inside the arc's own range.
    EXPECT_NEAR(param, kTwoPi, 1e-12);
    double dist = 0.0;
    ASSERT_EQ(arc.getDistAtParam(end, dist), Status::ok);
    EXPECT_NEAR(dist, arc.length(), 1e-12);
    EXPECT_EQ(arc.getParamAtPoint({1, 3, 0}, param), Status::notOnCurve) << "on the circle, outside the arc";
    double area = 0.0;
    Arc quarter({0, 0, 0}, 5.0, 0.0, kPi / 2);
    quarter.getArea(area);
    // A segment's area is r^2 / 2 * (angle - sin(angle)); with r = 5 and a quarter turn that is
    // 12.5 * (pi / 2 - 1), about 7.13.
    EXPECT_NEAR(area, 12.5 * (kPi / 2 - 1.0), 1e-12) << "between arc and chord";
}

TEST_F(LineArcCircleTest, OffsetsSplitsAndExtensions)
{
    Line line({0, 0, 0}, {10, 0, 0});
    {
        OwnedEntities out;
        ASSERT_EQ(line.getOffsetCurves(2.0, out.items), Status::ok);
        expectPoint(out.at<Line>(0)->startPoint(), {0, -2, 0}); // to the right of travel
    }
    {
        OwnedEntities out;
        // Only 3 and 7 lie strictly inside the line. Sorted and without the repeat they leave the
        // pieces 0 to 3, 3 to 7 and 7 to 10.
        ASSERT_EQ(line.getSplitCurves(DoubleArray{7, 3, 3, 0, 10, 12}, out.items), Status::ok);
        ASSERT_EQ(out.size(), 3u) << "ends, repeats and outside parameters do not cut";
        expectPoint(out.at<Line>(1)->startPoint(), {3, 0, 0});
        expectPoint(out.at<Line>(1)->endPoint(), {7, 0, 0});
    }
    {
        OwnedEntities out;
        ASSERT_EQ(line.getSplitCurves(Point3dArray{{4, 0, 0}}, out.items), Status::ok);
        ASSERT_EQ(out.size(), 2u);
        OwnedEntities none;
        EXPECT_EQ(line.getSplitCurves(Point3dArray{{4, 1, 0}}, none.items), Status::notOnCurve);
    }
    Arc arc({0, 0, 0}, 5.0, 0.0, kPi / 2);
    {
        OwnedEntities out;
        ASSERT_EQ(arc.getOffsetCurves(1.0, out.items), Status::ok);
        // The same sign rule as for the line: a counterclockwise arc has its outside to the right
        // of travel, so a positive offset enlarges the radius from 5 to 6.
        EXPECT_DOUBLE_EQ(out.at<Arc>(0)->radius(), 6.0);
        OwnedEntities none;
        // An offset of -5 would shrink the radius to 0, which is no arc.
        EXPECT_EQ(arc.getOffsetCurves(-5.0, none.items), Status::degenerateGeometry);
    }
    {
        OwnedEntities out;
        ASSERT_EQ(arc.getSplitCurves(DoubleArray{kPi / 4}, out.items), Status::ok);
        ASSERT_EQ(out.size(), 2u);
        EXPECT_NEAR(out.at<Arc>(0)->endAngle(), kPi / 4, 1e-12);
        EXPECT_NEAR(out.at<Arc>(1)->startAngle(), kPi / 4, 1e-12);
    }
    Circle circle({0, 0, 0}, Vector3d::kZAxis, 2.0);
    {
        OwnedEntities out;
        // The cuts are given out of order and are sorted first: one arc runs from 90 to 270
        // degrees, the other from 270 through 0 to 90.
        ASSERT_EQ(circle.getSplitCurves(DoubleArray{3 * kPi / 2, kPi / 2}, out.items), Status::ok);
        ASSERT_EQ(out.size(), 2u);
        EXPECT_NEAR(out.at<Arc>(0)->startAngle(), kPi / 2, 1e-12);
        EXPECT_NEAR(out.at<Arc>(1)->endAngle(), kPi / 2, 1e-12) << "the last arc wraps round";
        OwnedEntities none;
        // A closed curve needs two cuts to fall into pieces, so a single parameter is refused.
        EXPECT_EQ(circle.getSplitCurves(DoubleArray{1.0}, none.items), Status::invalidInput);
    }

    // From here line and arc are changed in place, so this must follow the blocks that need the
    // originals. A parameter before the start moves the start and leaves the end alone.
    ASSERT_EQ(line.extend(-2.0), Status::ok);
    expectPoint(line.startPoint(), {-2, 0, 0});
    // The flag false selects the end point. The target is projected onto the line's direction
    // first, so (12, 5) becomes (12, 0).
    ASSERT_EQ(line.extend(false, Point3d(12, 5, 0)), Status::ok);
    expectPoint(line.endPoint(), {12, 0, 0});
    EXPECT_EQ(line.extend(5.0), Status::invalidInput) << "inside the line";
    ASSERT_EQ(arc.extend(kPi), Status::ok);
    EXPECT_NEAR(arc.endAngle(), kPi, 1e-12);
    // The arc now ends at 180 degrees, so a start at -180 would make a full turn.
    EXPECT_EQ(arc.extend(-kPi), Status::invalidInput) << "a whole turn or more";
    // Only the direction of the point counts: (0, -3) is at 270 degrees although the radius is 5.
    // The arc then spans 270 degrees, from 270 round to 180.
    ASSERT_EQ(arc.extend(true, Point3d(0, -3, 0)), Status::ok);
    EXPECT_NEAR(arc.startAngle(), 3 * kPi / 2, 1e-12);
    // A circle has no ends to move.
    EXPECT_EQ(circle.extend(1.0), Status::notApplicable);
}

TEST_F(LineArcCircleTest, ReversalKeepsThePoints)
{
    Arc arc({0, 0, 0}, 5.0, 0.0, kPi / 2);
    ASSERT_EQ(arc.reverseCurve(), Status::ok);
    // Arcs run counterclockwise about their normal, so going the other way over the same points
    // requires the normal to flip.
    EXPECT_TRUE(arc.normal().isEqualTo({0, 0, -1}));
    Point3d start, end;
    arc.getStartPoint(start);
    arc.getEndPoint(end);
    expectPoint(start, {0, 5, 0});
    expectPoint(end, {5, 0, 0});
    EXPECT_NEAR(arc.totalAngle(), kPi / 2, 1e-12);
    Line line({0, 0, 0}, {1, 0, 0});
    line.reverseCurve();
    expectPoint(line.startPoint(), {1, 0, 0});
}

TEST_F(LineArcCircleTest, TransformsMirrorAndRefuseNonUniformScale)
{
    Circle circle({1, 0, 0}, Vector3d::kZAxis, 2.0);
    EXPECT_EQ(circle.transformBy(Matrix3d::scaling(2.0, 1.0, 1.0)), Status::cannotScaleNonUniformly);
    EXPECT_DOUBLE_EQ(circle.radius(), 2.0) << "a refused transform changes nothing";
    // The scaling is centred on the circle's own centre, so only the radius changes, from 2 to 6.
    ASSERT_EQ(circle.transformBy(Matrix3d::scaling(3.0, {1, 0, 0})), Status::ok);
    EXPECT_NEAR(circle.radius(), 6.0, 1e-12);
    EXPECT_EQ(circle.transformBy(Matrix3d::scaling(1.0, 1.0, 4.0)), Status::ok)
        << "scaling along the normal leaves the circle round";

    // Mirror in the YZ plane: the arc's points mirror, the normal stays.
    Arc arc({2, 0, 0}, 1.0, 0.0, kPi / 2); // from (3,0) to (2,1)
    ASSERT_EQ(arc.transformBy(Matrix3d::mirroring(Plane({0, 0, 0}, Vector3d::kXAxis))), Status::ok);
    EXPECT_TRUE(arc.normal().isEqualTo(Vector3d::kZAxis));
    expectPoint(arc.center(), {-2, 0, 0});
    Point3d start, end;
    arc.getStartPoint(start);
    arc.getEndPoint(end);
    // Mirroring sends (3, 0) to (-3, 0) and (2, 1) to (-2, 1). With the normal kept,
    // counterclockwise travel about (-2, 0) starts at (-2, 1), so the two ends trade places.
    expectPoint(start, {-2, 1, 0});
    expectPoint(end, {-3, 0, 0});
    EXPECT_EQ(arc.transformBy(Matrix3d::scaling(1.0, 2.0, 1.0)), Status::cannotScaleNonUniformly);

    Line line({0, 0, 0}, {1, 1, 0});
    ASSERT_EQ(line.transformBy(Matrix3d::scaling(2.0, 3.0, 1.0)), Status::ok) << "lines take any transform";
    expectPoint(line.endPoint(), {2, 3, 0});
}

TEST_F(LineArcCircleTest, GripsAndSnaps)
{
    Line line({0, 0, 0}, {10, 0, 0});
    Point3dArray grips;
    line.getGripPoints(grips);
    ASSERT_EQ(grips.size(), 3u);
    ASSERT_EQ(line.moveGripPointsAt({1}, {0, 1, 0}), Status::ok) << "the middle grip moves the line";
    expectPoint(line.startPoint(), {0, 1, 0});
    Point3dArray snaps;
    IntArray ids;
    line.getOsnapPoints(OsnapMode::perpendicular, 0, {}, {20, 5, 0}, Matrix3d(), snaps, ids);
    ASSERT_EQ(snaps.size(), 1u);
    // The line was moved to y = 1 by its grip, and the foot of (20, 5) lies beyond its end at x =
    // 10. The perpendicular snap therefore treats the line as unbounded.
    expectPoint(snaps[0], {20, 1, 0});

    Circle circle({0, 0, 0}, Vector3d::kZAxis, 5.0);
    // Snap calls add to the list, so it is emptied before each count.
    snaps.clear();
    circle.getOsnapPoints(OsnapMode::tangent, 0, {}, {10, 0, 0}, Matrix3d(), snaps, ids);
    ASSERT_EQ(snaps.size(), 2u);
    // From a point 10 away and a radius of 5, the contacts lie at acos(5 / 10) = 60 degrees either
    // side of the X axis, and the upper one comes first.
    expectPoint(snaps[0], {2.5, 2.5 * std::sqrt(3.0), 0});
    snaps.clear();
    Arc arc({0, 0, 0}, 5.0, 0.0, kPi / 2);
    arc.getOsnapPoints(OsnapMode::quad, 0, {}, {}, Matrix3d(), snaps, ids);
    EXPECT_EQ(snaps.size(), 2u) << "only the quadrants on the arc";
    ASSERT_EQ(circle.moveGripPointsAt({2}, {0, 2, 0}), Status::ok);
    // Grip 2 is the top point (0, 5); dragged to (0, 7) it resizes the circle about its fixed
    // centre.
    EXPECT_NEAR(circle.radius(), 7.0, 1e-12);
}

TEST_F(LineArcCircleTest, DegenerateInputGivesStatuses)
{
    Line point({1, 1, 1}, {1, 1, 1});
    Point3d p;
    ASSERT_EQ(point.getPointAtParam(0.0, p), Status::ok);
    Vector3d v;
    ASSERT_EQ(point.getFirstDeriv(0.0, v), Status::ok);
    // The direction of a zero-length line cannot come from dividing by its length, which would
    // give NaN; some finite vector is expected instead.
    EXPECT_TRUE(std::isfinite(v.x));
    EXPECT_EQ(point.extend(2.0), Status::degenerateGeometry);
    OwnedEntities out;
    EXPECT_EQ(point.getOffsetCurves(1.0, out.items), Status::degenerateGeometry);
    Circle circle;
    EXPECT_EQ(circle.setRadius(0.0), Status::invalidInput);
    // NaN needs its own check, because comparisons such as r <= 0 are false for it.
    EXPECT_EQ(circle.setRadius(std::nan("")), Status::invalidInput);
    EXPECT_EQ(circle.setNormal({0, 0, 0}), Status::invalidInput);
}
