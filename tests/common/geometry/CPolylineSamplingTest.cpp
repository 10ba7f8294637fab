/*
 * Checks how CPolylineUtil turns curves into lightweight polylines and how it spaces points along
 * them. The first two tests hold CurveToPoly against exact geometry for arcs, circles and flat
 * polylines, and against sampled shapes for ellipses and splines. The others feed polylines from
 * MakePolyline to GetSamplePoints and GetVertsAndSamplePoints. The index arrays filled there are
 * positions in the returned point array, so points and indices are checked together.
 */
#include "GeometryTestSupport.h"

#include "common/geometry/CCurveUtil.h"
#include "common/geometry/CMathUtil.h"
#include "common/geometry/CPolylineUtil.h"
#include "host/database/entities/Arc.h"
#include "host/database/entities/Circle.h"
#include "host/database/entities/Ellipse.h"
#include "host/database/entities/Polyline2d.h"
#include "host/database/entities/Polyline3d.h"
#include "host/database/entities/Spline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using cad::Point2d;
using cad::Point3d;
using cad::Polyline;

namespace {

std::vector<double> Distances(const Polyline* pl, const cad::Point3dArray& points)
{
    std::vector<double> distances;
    for (const Point3d& p : points) {
        double d = 0;
        pl->getDistAtPoint(p, d);
        distances.push_back(d);
    }
    return distances;
}

// ASSERT_EQ returns from this helper only, so the calling test goes on after a size mismatch.
void ExpectNear(const std::vector<double>& actual, const std::vector<double>& expected, double tol)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], tol) << i;
}

} // namespace

TEST(CPolylineSamplingTest, ExactConversions)
{
    const cad::Arc threeQuarters(Point3d(1, 1, 0), 2, Degrees(90), Degrees(0));
    const std::unique_ptr<Polyline> arc(CPolylineUtil::CurveToPoly(&threeQuarters));
    ASSERT_TRUE(arc);
    // Counterclockwise from 90 to 0 degrees is a sweep of 270. A bulge is the tangent of a quarter
    // of that angle: tan(67.5°) is about 2.414, above 1 because the arc is more than a half
    // circle.
    EXPECT_NEAR(Bulges(arc.get())[0], std::tan(Degrees(270) / 4), 1e-12);
    EXPECT_POINT2D(PlaneVertices(arc.get())[0], 1, 3);
    EXPECT_POINT2D(PlaneVertices(arc.get())[1], 3, 1);
    EXPECT_NEAR(CCurveUtil::GetLength(arc.get()), threeQuarters.length(), 1e-9);

    const cad::Circle circle(Point3d(0, 0, 0), cad::Vector3d::kZAxis, 3);
    const std::unique_ptr<Polyline> round(CPolylineUtil::CurveToPoly(&circle));
    EXPECT_EQ(PlaneVertices(round.get()), (std::vector<Point2d>{{3, 0}, {-3, 0}}));
    EXPECT_TRUE(round->isClosed());
    // Two vertices joined by straight sides would enclose nothing, so an area of 9π shows that the
    // segments bulge into half circles.
    double area = 0;
    round->getArea(area);
    EXPECT_NEAR(area, 9 * cad::kPi, 1e-9);

    const cad::Polyline2d pl2d(cad::Polyline2d::Type::simplePoly, {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}}, 1.5, true);
    const std::unique_ptr<Polyline> flat(CPolylineUtil::CurveToPoly(&pl2d));
    EXPECT_EQ(PlaneVertices(flat.get()), (std::vector<Point2d>{{0, 0}, {4, 0}, {4, 4}}));
    EXPECT_EQ(flat->elevation(), 1.5);
    EXPECT_TRUE(flat->isClosed());

    // Null is the answer both for a curve that is a lightweight polyline already and for a 3D
    // polyline, so callers have to test the result.
    const std::unique_ptr<Polyline> lightweight(MakePolyline({{0, 0}, {1, 1}}, false));
    EXPECT_EQ(CPolylineUtil::CurveToPoly(lightweight.get()), nullptr);
    const cad::Polyline3d spatial(cad::Polyline3d::Type::simplePoly, {{0, 0, 0}, {1, 1, 1}});
    EXPECT_EQ(CPolylineUtil::CurveToPoly(&spatial), nullptr);
}

TEST(CPolylineSamplingTest, SampledConversionsOfEllipsesAndSplines)
{
    const cad::Ellipse full(Point3d(0, 0, 0), cad::Vector3d::kZAxis, cad::Vector3d(4, 0, 0), 0.5, 0, 2 * cad::kPi);
    const std::unique_ptr<Polyline> ellipse(CPolylineUtil::CurveToPoly(&full));
    ASSERT_TRUE(ellipse);
    EXPECT_TRUE(ellipse->isClosed());
    double area = 0;
    ellipse->getArea(area);
    // Chords stay within 0.1 of the ellipse, whose perimeter is about 19.4.
    EXPECT_NEAR(area, cad::kPi * 4 * 2, 19.4 * 0.1);
    // The vertices themselves lie on the ellipse; only the chords between them cut area off.
    for (const Point2d& p : PlaneVertices(ellipse.get()))
        EXPECT_NEAR(p.x * p.x / 16 + p.y * p.y / 4, 1, 1e-9);

    const cad::Spline spline(cad::Point3dArray{{0, 0, 0}, {1.5, 0.8, 0}, {3, -0.5, 0}, {4.5, 0.3, 0}});
    const std::unique_ptr<Polyline> sampled(CPolylineUtil::CurveToPoly(&spline));
    ASSERT_TRUE(sampled);
    EXPECT_FALSE(sampled->isClosed());
    const std::vector<Point2d> vertices = PlaneVertices(sampled.get());
    // One sample for each started 0.1 of length: 5.42 would give 55. Fewer vertices than that are
    // expected, so some samples must be left out.
    const int samples = static_cast<int>(std::ceil(CCurveUtil::GetLength(&spline) / 0.1));
    EXPECT_GT(vertices.size(), 4u);
    EXPECT_LT(vertices.size(), static_cast<std::size_t>(samples));
    EXPECT_EQ(vertices.front(), Point2d(0, 0));
    // The last sample lies one sample step before the spline's end.
    double start = 0, end = 0;
    spline.getStartParam(start);
    spline.getEndParam(end);
    Point3d last;
    spline.getPointAtParam(start + (samples - 1) * (end - start) / samples, last);
    EXPECT_TRUE(vertices.back().isEqualTo(last.convert2d()));
    EXPECT_GT(vertices.back().distanceTo(Point2d(4.5, 0.3)), 0.01);
    for (const Point2d& v : vertices)
        EXPECT_TRUE(CCurveUtil::IsOn(&spline, Point3d(v, 0), 1e-6, true));
}

TEST(CPolylineSamplingTest, PointsAlongSegments)
{
    cad::Point3dArray points;
    // The first two vertices coincide, and the zero-length segment between them must not give a
    // second point at the origin.
    const std::unique_ptr<Polyline> repeated(MakePolyline({{0, 0}, {0, 0}, {10, 0}}, false));
    CPolylineUtil::GetSamplePoints(repeated.get(), 0.1, points);
    EXPECT_EQ(points, (cad::Point3dArray{{0, 0, 0}, {10, 0, 0}}));

    // The point already in the array shows that this call appends. Three inner points cut the 10
    // units into four steps of 2.5.
    points = {{9, 9, 9}};
    const std::unique_ptr<Polyline> straight(MakePolyline({{0, 0}, {10, 0}}, false));
    CPolylineUtil::GetSamplePoints(straight.get(), 0.1, true, 3, points);
    EXPECT_EQ(points, (cad::Point3dArray{{9, 9, 9}, {0, 0, 0}, {2.5, 0, 0}, {5, 0, 0}, {7.5, 0, 0}, {10, 0, 0}}));

    // A half circle of radius 10: pieces of 1/16 of it are the first within
    // a chord height of 0.1.
    points.clear();
    // Eight pieces would stand 10(1 - cos(π/16)), about 0.19, off their chords; sixteen stand off
    // about 0.05. Twelve would already do at 0.086, so the 17 points fit repeated halving, not the
    // smallest possible count.
    const std::unique_ptr<Polyline> half(MakePolyline({{10, 0}, {-10, 0}}, false, {1}));
    CPolylineUtil::GetSamplePoints(half.get(), 0.1, points);
    ASSERT_EQ(points.size(), 17u);
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_NEAR(points[i].x, 10 * std::cos(cad::kPi * i / 16), 1e-9);
        EXPECT_NEAR(points[i].y, 10 * std::sin(cad::kPi * i / 16), 1e-9);
    }
}

TEST(CPolylineSamplingTest, StepsEndingOnEveryVertex)
{
    // The step is 1 throughout. Mode 0 puts the odd remainder at the start, mode 1 at the end. A
    // remainder of 0.5 gets a step of its own, while 0.1 is merged into its neighbour, giving one
    // step of 1.1.
    struct Case {
        double length;
        int mode;
        std::vector<double> distances;
    };
    const Case cases[] = {
        {10.5, 0, {0, 0.5, 1.5, 2.5, 3.5, 4.5, 5.5, 6.5, 7.5, 8.5, 9.5, 10.5}},
        {10.5, 1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10.5}},
        {10.1, 0, {0, 1.1, 2.1, 3.1, 4.1, 5.1, 6.1, 7.1, 8.1, 9.1, 10.1}},
        {10.1, 1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10.1}},
        {0.5, 1, {0, 0.5}},
    };
    for (const auto& c : cases) {
        const std::unique_ptr<Polyline> pl(MakePolyline({{0, 0}, {c.length, 0}}, false));
        cad::Point3dArray points;
        std::vector<int> vertices;
        CPolylineUtil::GetVertsAndSamplePoints(pl.get(), 1, c.mode, points, vertices);
        ExpectNear(Distances(pl.get(), points), c.distances, 1e-9);
        EXPECT_EQ(vertices, (std::vector<int>{0, static_cast<int>(c.distances.size()) - 1}));
    }

    // Segments of 2, 0 and 3 give points at 0, 1, 2, 3, 4 and 5. Four vertices yield only three
    // indices, so a place in that array is not a vertex number of the polyline.
    const std::unique_ptr<Polyline> corner(MakePolyline({{0, 0}, {2, 0}, {2, 0}, {2, 3}}, false));
    cad::Point3dArray points;
    std::vector<int> vertices;
    CPolylineUtil::GetVertsAndSamplePoints(corner.get(), 1, 0, points, vertices);
    EXPECT_EQ(points.size(), 6u);
    EXPECT_EQ(vertices, (std::vector<int>{0, 2, 5})); // the zero segment adds nothing
}

TEST(CPolylineSamplingTest, StepsBetweenVerticesAndKeyDistances)
{
    const std::unique_ptr<Polyline> pl(MakePolyline({{0, 0}, {10, 0}}, false));
    cad::Point3dArray points;
    std::vector<int> vertices, keys;
    // Here 2 is the longest step allowed: the spans of 2.5 are cut into two steps of 1.25, the
    // middle span of 5 into three of about 1.67. Key distances bound the spans just as vertices
    // do.
    CPolylineUtil::GetVertsAndSamplePoints(pl.get(), {2.5, 7.5}, 2, points, vertices, keys);
    ExpectNear(Distances(pl.get(), points), {0, 1.25, 2.5, 2.5 + 5.0 / 3, 2.5 + 10.0 / 3, 7.5, 8.75, 10}, 1e-9);
    EXPECT_EQ(vertices, (std::vector<int>{0, 7}));
    EXPECT_EQ(keys, (std::vector<int>{2, 5}));

    // A closed square: the closing vertex at its full length; a key distance
    // within 0.001 of a vertex shares its place.
    const std::unique_ptr<Polyline> square(MakePolyline({{0, 0}, {4, 0}, {4, 4}, {0, 4}}, true));
    points.clear();
    vertices.clear();
    keys.clear();
    // No span exceeds 5, so only the stops appear: 0, 4, 6, 8, 12 and 16. The key at 4.0005 shares
    // index 1 with the vertex at 4, and the start point returns as index 5.
    CPolylineUtil::GetVertsAndSamplePoints(square.get(), {4.0005, 6}, 5, points, vertices, keys);
    EXPECT_EQ(points.size(), 6u);
    EXPECT_EQ(vertices, (std::vector<int>{0, 1, 3, 4, 5}));
    EXPECT_EQ(keys, (std::vector<int>{1, 2}));
    EXPECT_TRUE(points.back().isEqualTo(Point3d(0, 0, 0)));
}
