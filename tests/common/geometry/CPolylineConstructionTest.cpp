/*
 * Exercises the functions that build polylines from points and curves, read vertices, bulges and
 * segments back, and drop zero-length segments. The TEST cases keep their polylines in memory,
 * owned by a unique_ptr. The TEST_F cases have them posted to a document, receive an object id and
 * open it for reading to look at the result. A bulge belongs to the vertex that starts a segment
 * and is the tangent of a quarter of the included angle, positive for counterclockwise; many
 * expected numbers rest on that.
 */
#include "GeometryTestSupport.h"

#include "common/geometry/CMathUtil.h"
#include "common/geometry/CPolylineUtil.h"
#include "host/database/entities/Arc.h"
#include "host/database/entities/Circle.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/Polyline2d.h"
#include "host/database/entities/Polyline3d.h"
#include "host/editor/CoordinateSystems.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using cad::Point2d;
using cad::Point3d;
using cad::Polyline;

TEST(CPolylineUtilTest, NewPolylinesFromPointsAndEntities)
{
    // From 350 to 10 degrees the arc passes through zero, so its sweep is 20 degrees and not -340.
    // The bulge is then tan(5 degrees), about 0.087.
    const cad::Arc acrossZero(Point3d(0, 0, 0), 5, Degrees(350), Degrees(10));
    const std::unique_ptr<Polyline> fromArc(CPolylineUtil::NewPolyline(&acrossZero));
    ASSERT_EQ(fromArc->numVerts(), 2u);
    EXPECT_NEAR(Bulges(fromArc.get())[0], std::tan(Degrees(20) / 4), 1e-12);

    const cad::Circle circle(Point3d(0, 0, 7), cad::Vector3d::kZAxis, 2);
    const std::unique_ptr<Polyline> fromCircle(CPolylineUtil::NewPolyline(&circle));
    // A circle becomes two half circles between opposite points, each with bulge 1, since a single
    // segment cannot close on itself.
    EXPECT_EQ(PlaneVertices(fromCircle.get()), (std::vector<Point2d>{{2, 0}, {-2, 0}}));
    EXPECT_EQ(Bulges(fromCircle.get()), (std::vector<double>{1, 1}));
    EXPECT_TRUE(fromCircle->isClosed());
    // The circle lies at z = 7, but its height is not carried over to the polyline.
    EXPECT_EQ(fromCircle->elevation(), 0);

    const std::unique_ptr<Polyline> band(CPolylineUtil::New2dRectangle(Point2d(0, 0), Point2d(10, 0), 2));
    // The points give the middle line and the width is split evenly, 1 to either side. The fifth
    // vertex repeats the first although the polyline is also closed, so the vertex count is 5
    // rather than 4.
    EXPECT_EQ(PlaneVertices(band.get()), (std::vector<Point2d>{{0, -1}, {10, -1}, {10, 1}, {0, 1}, {0, -1}}));
    EXPECT_TRUE(band->isClosed());

    // After the two points come elevation, bulge and width. The bulge goes on the first vertex;
    // the last one starts no segment in an open polyline and keeps 0.
    const std::unique_ptr<Polyline> wide(CPolylineUtil::NewPolyline(Point2d(0, 0), Point2d(4, 0), 3.5, 0.5, 0.25));
    EXPECT_EQ(wide->elevation(), 3.5);
    EXPECT_EQ(Bulges(wide.get()), (std::vector<double>{0.5, 0}));
    double width = 0;
    EXPECT_EQ(wide->getConstantWidth(width), cad::Status::ok);
    EXPECT_EQ(width, 0.25);

    const cad::Line line(Point3d(1, 2, 3), Point3d(4, 5, 6));
    const std::unique_ptr<Polyline> fromLine(CPolylineUtil::NewPolyline(&line));
    EXPECT_EQ(PlaneVertices(fromLine.get()), (std::vector<Point2d>{{1, 2}, {4, 5}}));
    const std::unique_ptr<Polyline> withBulges(
        CPolylineUtil::NewPolyline(cad::Point2dArray{{0, 0}, {1, 0}, {1, 1}}, cad::DoubleArray{0, 1, 0}));
    EXPECT_FALSE(withBulges->isClosed());
    EXPECT_EQ(Bulges(withBulges.get()), (std::vector<double>{0, 1, 0}));
}

TEST(CPolylineUtilTest, VertexAndSegmentAccess)
{
    const std::unique_ptr<Polyline> open(MakePolyline({{0, 0}, {10, 0}, {10, 10}}, false, {0, 1, 0}));
    // The elevation is what gives the vertices read below their z of 2.
    open->setElevation(2);
    Point3d p;
    EXPECT_TRUE(CPolylineUtil::GetVert(open.get(), 1, p));
    EXPECT_EQ(p, Point3d(10, 0, 2));
    EXPECT_FALSE(CPolylineUtil::GetVert(open.get(), 3, p));
    cad::Point3dArray points{{9, 9, 9}};
    CPolylineUtil::GetVerts(open.get(), points); // appends
    EXPECT_EQ(points.size(), 4u);

    // In an open polyline the last vertex starts no segment, and -1 reports that. Segment 1 is a
    // half circle over a chord of 10, so its length is pi * 5.
    EXPECT_EQ(CPolylineUtil::GetSegmentLength(open.get(), 2), -1);
    EXPECT_NEAR(CPolylineUtil::GetSegmentLength(open.get(), 1), CMathUtil::PI() * 5, 1e-9);
    EXPECT_TRUE(CPolylineUtil::HasArcSegment(open.get()));
    EXPECT_EQ(CPolylineUtil::GetVertParams(open.get()), (cad::DoubleArray{0, 1, 2}));

    double in = 0, out = 0;
    // Vertex 0 of an open polyline has no incoming segment and index 3 is past the end, so both
    // fail. The last vertex succeeds even though nothing leaves it: its outgoing angle is the
    // direction in which the half circle arrives, pi.
    EXPECT_FALSE(CPolylineUtil::GetVertTagentAngles(open.get(), 0, in, out));
    EXPECT_FALSE(CPolylineUtil::GetVertTagentAngles(open.get(), 3, in, out));
    ASSERT_TRUE(CPolylineUtil::GetVertTagentAngles(open.get(), 2, in, out));
    // fmod keeps the sign of its first argument, so two full turns are added beforehand. An
    // incoming angle of -pi becomes 3 pi and then pi.
    EXPECT_NEAR(std::fmod(in + 4 * CMathUtil::PI(), 2 * CMathUtil::PI()), CMathUtil::PI(), 1e-9);
    EXPECT_NEAR(out, CMathUtil::PI(), 1e-9);

    const std::unique_ptr<Polyline> square(MakePolyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true));
    // Index 3 is the closing segment from (0, 10) back to (0, 0). It exists because the polyline
    // is closed, and no vertex is repeated for it.
    EXPECT_DOUBLE_EQ(CPolylineUtil::GetSegmentLength(square.get(), 3), 10);
    EXPECT_TRUE(CPolylineUtil::GetVertTagentAngles(square.get(), 4, in, out)); // the closing vertex
    EXPECT_NEAR(out, 0, 1e-9);
    EXPECT_FALSE(CPolylineUtil::HasArcSegment(square.get()));
    const std::unique_ptr<Polyline> closing(CPolylineUtil::GetSegmentPolyline(square.get(), 3));
    EXPECT_EQ(PlaneVertices(closing.get()), (std::vector<Point2d>{{0, 10}, {0, 0}}));
}

TEST(CPolylineUtilTest, SegmentCurvesAreLinesOrCounterclockwiseArcs)
{
    // The bulge list may be shorter than the vertex list; the remaining vertices keep 0.
    const std::unique_ptr<Polyline> pl(MakePolyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, false, {0, 1, -1}));
    pl->setColorIndex(3);
    const std::unique_ptr<cad::Curve> straight(CPolylineUtil::GetSegmentCurve(pl.get(), 0));
    ASSERT_TRUE(cad::Line::cast(straight.get()));
    EXPECT_EQ(straight->colorIndex(), 3);
    for (int i : {1, 2}) {
        const std::unique_ptr<cad::Curve> curve(CPolylineUtil::GetSegmentCurve(pl.get(), i));
        const auto* arc = cad::Arc::cast(curve.get());
        ASSERT_TRUE(arc) << i;
        // Both arcs have their normal along +Z, so direction is expressed by which end comes
        // first. Segment 2, with bulge -1, therefore has its start and end exchanged.
        EXPECT_NEAR(arc->normal().z, 1, 1e-12);
        EXPECT_NEAR(arc->radius(), 5, 1e-9);
        Point3d s, e;
        arc->getStartPoint(s);
        arc->getEndPoint(e);
        Point2d from, to;
        pl->getPointAt(static_cast<unsigned>(i), from);
        pl->getPointAt(static_cast<unsigned>(i + 1), to);
        // A clockwise segment runs the other way as a counterclockwise arc.
        EXPECT_TRUE((i == 1 ? s : e).convert2d().isEqualTo(from)) << i;
        EXPECT_TRUE((i == 1 ? e : s).convert2d().isEqualTo(to)) << i;
    }
}

TEST(CPolylineUtilTest, ZeroSegmentsAreRemoved)
{
    const std::unique_ptr<Polyline> open(MakePolyline({{0, 0}, {0, 0}, {5, 0}}, false));
    CPolylineUtil::RemoveZeroSegment(open.get());
    EXPECT_EQ(PlaneVertices(open.get()), (std::vector<Point2d>{{0, 0}, {5, 0}}));
    // Here the last vertex falls on the first, which makes the closing segment zero long. The last
    // vertex is the one removed, so the start point survives.
    const std::unique_ptr<Polyline> closed(MakePolyline({{0, 0}, {5, 0}, {5, 5}, {0, 0}}, true));
    CPolylineUtil::RemoveZeroSegment(closed.get());
    EXPECT_EQ(PlaneVertices(closed.get()), (std::vector<Point2d>{{0, 0}, {5, 0}, {5, 5}}));
}

TEST(CPolylineUtilTest, OlderPolylines)
{
    const cad::Polyline3d closed3d(cad::Polyline3d::Type::simplePoly, {{0, 0, 1}, {1, 0, 2}, {1, 1, 3}, {0, 1, 4}}, true);
    cad::Point3dArray points{{7, 7, 7}};
    CPolylineUtil::GetVerts(&closed3d, points);
    // The 3D form appends to the array and repeats the first vertex for a closed polyline: 1 point
    // already there, 4 vertices and 1 repeat make 6.
    EXPECT_EQ(points, (cad::Point3dArray{{7, 7, 7}, {0, 0, 1}, {1, 0, 2}, {1, 1, 3}, {0, 1, 4}, {0, 0, 1}}));

    const cad::DoubleArray bulges{0.5, 0, 0};
    const cad::Polyline2d pl2d(cad::Polyline2d::Type::simplePoly, {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}}, 2.0, false, 0,
                               0, &bulges);
    CPolylineUtil::GetVerts(&pl2d, points); // empties first
    // The z of 2 is the elevation given to the constructor, not the z of the points passed in.
    EXPECT_EQ(points, (cad::Point3dArray{{0, 0, 2}, {4, 0, 2}, {4, 4, 2}}));
    cad::DoubleArray read;
    CPolylineUtil::GetVertsAndBulges(&pl2d, points, read);
    EXPECT_EQ(read, bulges);

    cad::Polyline2d fitted(cad::Polyline2d::Type::simplePoly, {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {8, 4, 0}});
    ASSERT_EQ(fitted.splineFit(4), cad::Status::ok);
    CPolylineUtil::GetVertsAndBulges(&fitted, points, read);
    cad::Point3dArray all;
    // This overload returns frame vertices along with the fitted ones, which is why its count is
    // the larger.
    CPolylineUtil::GetVerts(&fitted, all);
    EXPECT_LT(points.size(), all.size()); // the frame vertices are left out
    EXPECT_EQ(points.front(), Point3d(0, 0, 0));
}

// A suite of its own is needed because GoogleTest does not allow TEST and TEST_F to share one
// suite name, and these tests need a document.
class CPolylineDrawingTest : public DocumentFixture {};

TEST_F(CPolylineDrawingTest, PostedPolylines)
{
    const cad::ObjectId widths = CPolylineUtil::Add(Point3d(0, 0, 5), Point3d(3, 4, 5), 0.5, L"0", db());
    {
        cad::ObjectGuard<Polyline> pl(widths, cad::OpenMode::forRead);
        ASSERT_TRUE(pl);
        double start = 0, end = 0;
        pl->getWidthsAt(1, start, end);
        EXPECT_EQ(start, 0.5);
        EXPECT_EQ(PlaneVertices(pl.object()), (std::vector<Point2d>{{0, 0}, {3, 4}}));
    }
    // After the tip-free end come the direction angle, the width and the length: angle 0 and
    // length 10 lead to (10, 0), while the width tapers from 3 to 0.
    const cad::ObjectId arrow = CPolylineUtil::AddArrow(Point3d(0, 0, 0), 0, 3, 10);
    {
        cad::ObjectGuard<Polyline> pl(arrow, cad::OpenMode::forRead);
        double start = 0, end = 0;
        pl->getWidthsAt(0, start, end);
        EXPECT_EQ(start, 3);
        EXPECT_EQ(end, 0);
        EXPECT_EQ(PlaneVertices(pl.object()), (std::vector<Point2d>{{0, 0}, {10, 0}}));
    }
    // The trailing 1 asks for a closed polyline, which the last check confirms.
    const cad::ObjectId pl3d =
        CPolylineUtil::Add3dPolyline(cad::Polyline3d::Type::simplePoly, {{0, 0, 0}, {1, 1, 1}}, 1);
    cad::ObjectGuard<cad::Polyline3d> three(pl3d, cad::OpenMode::forRead);
    ASSERT_TRUE(three);
    EXPECT_TRUE(three->isClosed());
}

TEST_F(CPolylineDrawingTest, RectanglesFollowTheUserSystem)
{
    const cad::ObjectId world = CPolylineUtil::AddRectangle(Point2d(10, 5), Point2d(0, 0), 0);
    {
        cad::ObjectGuard<Polyline> pl(world, cad::OpenMode::forRead);
        // The corners are given upper right first, yet the result starts at the lower left and
        // runs counterclockwise.
        EXPECT_EQ(PlaneVertices(pl.object()), (std::vector<Point2d>{{0, 0}, {10, 0}, {10, 5}, {0, 5}}));
        EXPECT_TRUE(pl->isClosed());
    }
    ASSERT_TRUE(cad::setCurrentUcs(cad::Matrix3d::rotation(CMathUtil::PI() / 2, cad::Vector3d::kZAxis)));
    // Centre, length and width give x = 5 or -5 and y = 2 or -2 in the world. With user X along
    // world Y and user Y along world -X, the lower left has the smallest y and the largest x: (5,
    // -2).
    const cad::ObjectId turned = CPolylineUtil::AddRectangle(Point2d(0, 0), 10, 4, 0.2);
    cad::ObjectGuard<Polyline> pl(turned, cad::OpenMode::forRead);
    const std::vector<Point2d> corners = PlaneVertices(pl.object());
    // The same world corners; the first is the user system's lower left,
    // and the sides run along the user X axis (world Y) and Y axis (world -X).
    const Point2d expected[] = {{5, -2}, {5, 2}, {-5, 2}, {-5, -2}};
    ASSERT_EQ(corners.size(), 4u);
    // The corners pass through a rotation, so they are compared with a tolerance instead of
    // exactly.
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(corners[i].isEqualTo(expected[i])) << i << ": " << corners[i].x << "," << corners[i].y;
}

TEST_F(CPolylineDrawingTest, PolylineDrawnByTheUser)
{
    // One point followed by an empty answer is too little for a polyline, and a null id comes
    // back. In the second run the empty answer ends the input after three points.
    answers(L"0,0\n\n");
    EXPECT_TRUE(CPolylineUtil::AddPolylineByUserInput().isNull());
    answers(L"0,0\n10,0\n10,10\n\n");
    const cad::ObjectId id = CPolylineUtil::AddPolylineByUserInput();
    cad::ObjectGuard<Polyline> pl(id, cad::OpenMode::forRead);
    ASSERT_TRUE(pl);
    EXPECT_EQ(PlaneVertices(pl.object()), (std::vector<Point2d>{{0, 0}, {10, 0}, {10, 10}}));
    EXPECT_NE(transcript().find(L"输入下一点<完成>:"), std::wstring::npos);
}

TEST_F(CPolylineDrawingTest, VerticesPrintedOnTheCommandLine)
{
    const std::unique_ptr<Polyline> pl(MakePolyline({{1, 2}, {3.5, 4}}, false, {0.25}));
    CPolylineUtil::PrintVertsAndBulges(pl.get());
    // The command line drops a leading line break at the start of a line.
    EXPECT_NE(transcript().find(L"第0个顶点: (1.0000, 2.0000), 凸度: 0.2500\n第1个顶点: (3.5000, 4.0000), 凸度: 0.0000"),
              std::wstring::npos);
}
