/*
 * Checks circle and curve helpers, first on entities that live only in memory and then on entities
 * posted to a drawing. The first group covers circles through points, lengths, tangents,
 * sub-curves, parameters and sampling, with results that can be worked out by hand. The drawing
 * tests pass object ids instead: they look for covered curves, split and break lines, and add and
 * erase mark circles. Curves returned by pointer belong to the caller, which is why the tests hold
 * them in unique_ptr or delete them.
 */
#include "GeometryTestSupport.h"

#include "common/drawing/CXDataUtil.h"
#include "common/geometry/CCircleUtil.h"
#include "common/geometry/CCurveUtil.h"
#include "common/geometry/CMathUtil.h"
#include "host/database/entities/Arc.h"
#include "host/database/entities/Circle.h"
#include "host/database/entities/Line.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using cad::Point2d;
using cad::Point3d;

TEST(CCircleUtilTest, CircleThroughThreePoints)
{
    Point2d centre;
    double radius = 0;
    EXPECT_TRUE(CCircleUtil::GetArcParams(Point2d(0, 0), Point2d(1, 1), Point2d(2, 0), centre, radius));
    EXPECT_POINT2D(centre, 1, 0);
    EXPECT_NEAR(radius, 1, 1e-12);
    // The third point is off the line by 4e-7 here and by 4e-6 below; the limit for collinear
    // points lies between the two.
    EXPECT_TRUE(CCircleUtil::ThreePointIsCollinear(Point2d(0, 0), Point2d(1, 1), Point2d(2, 2 + 4e-7)));
    EXPECT_FALSE(CCircleUtil::ThreePointIsCollinear(Point2d(0, 0), Point2d(1, 1), Point2d(2, 2 + 4e-6)));
}

TEST(CCurveUtilTest, LengthsPointsAndTangents)
{
    const cad::Line line(Point3d(0, 0, 0), Point3d(9, 0, 0));
    EXPECT_DOUBLE_EQ(CCurveUtil::GetLength(&line), 9);
    EXPECT_NEAR(CCurveUtil::GetPointAtRatio(&line, 0.333).x, 2.997, 1e-12);
    EXPECT_EQ(CCurveUtil::GetMiddlePoint(&line), Point3d(4.5, 0, 0));
    // The point is 5 from the start and about 5.83 from the end. At the midpoint below neither end
    // is closer, and the answer is false.
    EXPECT_TRUE(CCurveUtil::PointIsCloseToStartPoint(&line, Point3d(4, 3, 0)));
    EXPECT_FALSE(CCurveUtil::PointIsCloseToStartPoint(&line, Point3d(4.5, 0, 0))); // equally near both

    const cad::Arc quarter(Point3d(0, 0, 0), 1, 0, CMathUtil::PI() / 2);
    EXPECT_NEAR(CCurveUtil::GetLength(&quarter), CMathUtil::PI() / 2, 1e-12);
    // The arc runs counterclockwise, so at its end (0, 1) it heads towards negative x, which is
    // the angle pi.
    EXPECT_NEAR(CCurveUtil::GetTangentAngleAtPoint(&quarter, Point3d(0, 1, 0)), CMathUtil::PI(), 1e-9);
    // The chord of a quarter of the unit circle passes the centre at sqrt(0.5), about 0.707, which
    // leaves a height of about 0.293.
    EXPECT_NEAR(CCurveUtil::CalculateChordHeight(&quarter, 0, CMathUtil::PI() / 2), 1 - std::sqrt(0.5), 1e-12);

    const cad::Circle circle(Point3d(0, 0, 0), cad::Vector3d::kZAxis, 2);
    // Start and end of a circle coincide, and the start wins: 0 stands for the start, 1 for the
    // end and -1 for neither.
    EXPECT_EQ(CCurveUtil::IsStartEndPoint(&circle, Point2d(2, 0), 1e-7), 0);
    EXPECT_EQ(CCurveUtil::IsStartEndPoint(&line, Point2d(9, 0), 1e-7), 1);
    EXPECT_EQ(CCurveUtil::IsStartEndPoint(&line, Point2d(5, 0), 1e-7), -1);
}

TEST(CCurveUtilTest, SubCurves)
{
    const cad::Line longLine(Point3d(0, 0, 0), Point3d(10, 0, 0));
    const cad::Line part(Point3d(2, 0, 0), Point3d(7, 0, 0));
    // The overload with a tolerance is the quick test, the one without it the full test. Both ask
    // whether the first curve lies on the second, so swapping the curves changes the answer.
    EXPECT_TRUE(CCurveUtil::IsSubCurve(&part, &longLine, 1e-5, false));
    EXPECT_TRUE(CCurveUtil::IsSubCurve(&part, &longLine, false));
    EXPECT_FALSE(CCurveUtil::IsSubCurve(&longLine, &part, false));

    // Follows the line except for a detour between 0.6 and 0.9 of its length:
    // the quick test misses the detour, the full test finds it.
    const std::unique_ptr<cad::Polyline> detour(
        MakePolyline({{0, 0}, {6, 0}, {6, 1}, {9, 1}, {9, 0}, {10, 0}}, false));
    const cad::Line base(Point3d(0, 0, 0), Point3d(10, 0, 0));
    EXPECT_TRUE(CCurveUtil::IsSubCurve(detour.get(), &base, 1e-5, false));
    EXPECT_FALSE(CCurveUtil::IsSubCurve(detour.get(), &base, false));

    const std::unique_ptr<cad::Curve> middle(CCurveUtil::GetSubCurve(&longLine, 2, 7));
    ASSERT_TRUE(middle);
    Point3d s, e;
    CCurveUtil::GetStartAndEndPoint(middle.get(), s, e);
    EXPECT_EQ(s, Point3d(2, 0, 0));
    EXPECT_EQ(e, Point3d(7, 0, 0));
    // A piece that begins at the curve's own start needs only one cut; its end is checked here.
    const std::unique_ptr<cad::Curve> head(CCurveUtil::GetSubCurve(&longLine, 0, 4));
    ASSERT_TRUE(head);
    CCurveUtil::GetStartAndEndPoint(head.get(), s, e);
    EXPECT_EQ(e, Point3d(4, 0, 0));
    // A start before the curve gives null instead of being moved to the curve's start.
    EXPECT_EQ(CCurveUtil::GetSubCurve(&longLine, -1, 4), nullptr);
}

TEST(CCurveUtilTest, ParametersOfPoints)
{
    const cad::Line line(Point3d(0, 0, 0), Point3d(10, 0, 0));
    // With the last argument true, points at the ends of the curve yield no parameter. With false
    // they are kept, and the result is in ascending order whatever the order of the points.
    EXPECT_TRUE(CCurveUtil::GetParams(&line, {{0, 0, 0}, {10, 0, 0}}, true).empty());
    EXPECT_EQ(CCurveUtil::GetParams(&line, {{10, 0, 0}, {0, 0, 0}}, false), (cad::DoubleArray{0, 10}));
    // A point may lie slightly beside the curve: 0.005 is accepted and gives the parameter of the
    // nearest point, 0.02 is dropped.
    EXPECT_EQ(CCurveUtil::GetParams(&line, {{5, 0.005, 0}}, false), (cad::DoubleArray{5}));
    EXPECT_TRUE(CCurveUtil::GetParams(&line, {{5, 0.02, 0}}, false).empty());
    // A parameter within 1e-7 below a collected one is merged into it.
    EXPECT_EQ(CCurveUtil::GetParams(&line, {{3 + 5e-8, 0, 0}, {3, 0, 0}}, false).size(), 1u);

    // The array starts with a point to show that results are appended. Parameter 40 lies beyond
    // the line's end at 10 and adds nothing.
    cad::Point3dArray points{{9, 9, 9}};
    CCurveUtil::GetPointsFromParams(&line, {2.5, 40}, points);
    EXPECT_EQ(points, (cad::Point3dArray{{9, 9, 9}, {2.5, 0, 0}}));
}

TEST(CCurveUtilTest, SamplingAlongACurve)
{
    const cad::Line line(Point3d(0, 0, 0), Point3d(10, 0, 0));
    // Steps of 3 leave a rest of 1, and the end point is not added. Steps of 3.5 leave a rest of
    // 3, and there the end follows as the last sample.
    EXPECT_EQ(CCurveUtil::GetSamplePoints(&line, 3), (cad::Point3dArray{{0, 0, 0}, {3, 0, 0}, {6, 0, 0}, {9, 0, 0}}));
    EXPECT_EQ(CCurveUtil::GetSamplePoints(&line, 3.5),
              (cad::Point3dArray{{0, 0, 0}, {3.5, 0, 0}, {7, 0, 0}, {10, 0, 0}}));
    // A step as long as the whole curve gives no samples, not even the two ends.
    EXPECT_TRUE(CCurveUtil::GetSamplePoints(&line, 10).empty());

    // Straight until the corner: the start, the first sample after the
    // turn and the end are kept.
    const std::unique_ptr<cad::Polyline> corner(MakePolyline({{0, 0}, {10, 0}, {10, 10}}, false));
    // Steps of 3 along the curve pass the corner at length 10 between the samples at 9 and 12; the
    // one at 12 is (10, 2).
    EXPECT_EQ(CCurveUtil::GetSamplePointsByAngle(corner.get(), 0.5, 3),
              (cad::Point3dArray{{0, 0, 0}, {10, 2, 0}, {10, 10, 0}}));
}

class CCurveUtilDrawingTest : public DrawingFixture {};

TEST_F(CCurveUtilDrawingTest, CoveredCurvesAndSplits)
{
    const cad::ObjectId first = post(new cad::Line(Point3d(0, 0, 0), Point3d(10, 0, 0)));
    const cad::ObjectId second = post(new cad::Line(Point3d(0, 0, 0), Point3d(10, 0, 0)));
    const cad::ObjectId inner = post(new cad::Line(Point3d(2, 0, 0), Point3d(4, 0, 0)));
    const cad::ObjectId apart = post(new cad::Line(Point3d(0, 5, 0), Point3d(10, 5, 0)));
    // Of the two equal lines just one is reported. If both were, a caller erasing the covered
    // curves would lose the line altogether.
    EXPECT_EQ(CCurveUtil::FindCoveredCurves({first, second, inner, apart}, false), (cad::ObjectIdArray{first, inner}));

    cad::EntityArray pieces;
    // Cutting at the two ends would leave the line in one piece, which counts as failure, as does
    // an empty list of parameters.
    EXPECT_EQ(CCurveUtil::GetSplitCurves(apart, cad::Point3dArray{{0, 5, 0}, {10, 5, 0}}, pieces),
              cad::Status::failure);
    EXPECT_EQ(CCurveUtil::GetSplitCurves(apart, cad::DoubleArray{}, pieces), cad::Status::failure);
    ASSERT_EQ(CCurveUtil::GetSplitCurves(apart, cad::Point3dArray{{4, 5, 0}}, pieces), cad::Status::ok);
    EXPECT_EQ(pieces.size(), 2u);
    for (cad::Entity* e : pieces)
        delete e;
    EXPECT_EQ(CCurveUtil::GetSplitCurves(cad::ObjectId(), cad::DoubleArray{1}, pieces), cad::Status::failure);

    Point3d s(7, 7, 7), e(7, 7, 7);
    // An id without an entity leaves the caller's points as they were.
    CCurveUtil::GetStartAndEndPoint(cad::ObjectId(), s, e);
    EXPECT_EQ(s, Point3d(7, 7, 7));
}

TEST_F(CCurveUtilDrawingTest, BreakAtIntersections)
{
    const cad::ObjectId horizontal = post(new cad::Line(Point3d(0, 0, 0), Point3d(10, 0, 0)));
    const cad::ObjectId vertical = post(new cad::Line(Point3d(5, -5, 0), Point3d(5, 5, 0)));
    const cad::ObjectId lonely = post(new cad::Line(Point3d(0, 20, 0), Point3d(10, 20, 0)));
    CCurveUtil::BreakAtIntPoints({horizontal, vertical, lonely});
    EXPECT_TRUE(horizontal.isErased());
    EXPECT_TRUE(vertical.isErased());
    EXPECT_FALSE(lonely.isErased());
    const cad::ObjectIdArray all = modelSpace();
    // The crossing at (5, 0) cuts both lines into two pieces of 5. With the untouched line that
    // makes five curves, with a total length of 4 * 5 + 10 = 30.
    ASSERT_EQ(all.size(), 5u);
    double total = 0;
    for (const cad::ObjectId& id : all) {
        cad::ObjectGuard<cad::Curve> curve(id, cad::OpenMode::forRead);
        total += CCurveUtil::GetLength(curve.object());
    }
    EXPECT_NEAR(total, 30, 1e-9);
}

TEST_F(CCurveUtilDrawingTest, MarkCirclesComeAndGo)
{
    const cad::ObjectId mark = CCircleUtil::AddMarkCircle(Point3d(1, 1, 0), 2, L"CHECKER", L"0", db.get());
    const cad::ObjectId plain = CCircleUtil::Add(Point3d(5, 5, 0), 1, L"0", db.get());
    const cad::ObjectId otherApp = CCircleUtil::AddMarkCircle(Point3d(1, 1, 0), 2, L"OTHER", nullptr, nullptr);
    {
        // The guard sits in its own block so that the circle is closed again before it is erased
        // below.
        cad::ObjectGuard<cad::Circle> circle(mark, cad::OpenMode::forRead);
        ASSERT_TRUE(circle);
        EXPECT_EQ(circle->colorIndex(), 1);
        EXPECT_TRUE(CXDataUtil::HasString(circle.object(), L"CHECKER", L"MarkCircle"));
    }
    // The application name stored with the mark decides: the circle without a mark and the one
    // marked for another application both stay.
    CCircleUtil::EraseAllMarkCircles(L"CHECKER");
    EXPECT_TRUE(mark.isErased());
    EXPECT_FALSE(plain.isErased());
    EXPECT_FALSE(otherApp.isErased());
}
