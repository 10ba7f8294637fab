// The toolbox's plane geometry: angles, curves, wide polylines and marks,
// sorting of points and the joining of single segments.

#include "appcommon/CCommonUtil.h"

#include "common/drawing/DrawingTestFixture.h"

#include "host/database/ObjectGuard.h"
#include "host/database/entities/Arc.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/Polyline.h"
#include "host/database/entities/Ray.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

using cad::ObjectGuard;
using cad::ObjectId;
using cad::ObjectIdArray;
using cad::OpenMode;
using cad::Point2d;
using cad::Point3d;

namespace {

constexpr double kToolboxPi = std::numbers::pi;

// NewBulgedSegment returns a raw pointer that the caller owns; wrapping it here frees the segment
// at the end of the test.
std::unique_ptr<cad::Polyline> JoinSegment(Point2d a, Point2d b, double bulge = 0.0)
{
    return std::unique_ptr<cad::Polyline>(CCommonUtil::NewBulgedSegment(a, b, bulge));
}

// The vertices and bulges of a polyline.
std::vector<std::pair<Point2d, double>> ToolboxVertices(const cad::Polyline& polyline)
{
    // A bulge belongs to the segment that starts at its vertex. The last vertex of an open
    // polyline starts none, so its bulge has no effect on the shape.
    std::vector<std::pair<Point2d, double>> out;
    for (unsigned i = 0; i < polyline.numVerts(); ++i) {
        Point2d p;
        double bulge = 0;
        polyline.getPointAt(i, p);
        polyline.getBulgeAt(i, bulge);
        out.emplace_back(p, bulge);
    }
    return out;
}

void ExpectToolboxVertices(const cad::Polyline& polyline, const std::vector<std::pair<Point2d, double>>& expected)
{
    const auto actual = ToolboxVertices(polyline);
    // A fatal failure leaves this helper but not the calling test. It keeps the loop below from
    // reading past the shorter list.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_TRUE(actual[i].first.isEqualTo(expected[i].first)) << "vertex " << i;
        EXPECT_NEAR(actual[i].second, expected[i].second, 1e-12) << "bulge " << i;
    }
}

} // namespace

using CCommonUtilGeometryTest = DrawingTest;

// Right subtracts a quarter turn, left adds one and back adds a half turn, after which the angle
// is brought into range. Right from 0 gives -pi/2, hence 3*pi/2; left from 7*pi/4 gives 9*pi/4,
// hence pi/4. Exactly 2*pi is kept and does not become 0.
TEST_F(CCommonUtilGeometryTest, TurnsComeBackIntoOneFullTurn)
{
    const struct {
        double (*turn)(double);
        double angle, expected;
    } cases[] = {{CCommonUtil::TurnRight, 0, 3 * kToolboxPi / 2},
                 {CCommonUtil::TurnLeft, 7 * kToolboxPi / 4, kToolboxPi / 4},
                 {CCommonUtil::TurnBack, kToolboxPi, 2 * kToolboxPi},
                 {CCommonUtil::TurnBack, 1.5 * kToolboxPi, kToolboxPi / 2},
                 {CCommonUtil::TurnLeft, kToolboxPi / 2, kToolboxPi},
                 {CCommonUtil::TurnRight, kToolboxPi / 4, 7 * kToolboxPi / 4}};
    for (const auto& c : cases)
        EXPECT_NEAR(c.turn(c.angle), c.expected, 1e-12) << c.angle;

    // The bulge is the tangent of a quarter of the arc's angle, so a half circle gives tan(pi/4) =
    // 1.
    EXPECT_NEAR(CCommonUtil::GetBulgeFromAngle(kToolboxPi), 1.0, 1e-12);
    EXPECT_EQ(CCommonUtil::GetBulgeFromAngle(0), 0.0);
    EXPECT_EQ(CCommonUtil::GetBulgeFromAngle(2 * kToolboxPi), 0.0); // a full circle has no bulge
}

TEST_F(CCommonUtilGeometryTest, PointsAndVectorsInThePlane)
{
    // The direction from (1, 1) to (1, 0) points straight down, which is 3*pi/2 rather than -pi/2.
    // The differing z values play no part.
    EXPECT_NEAR(CCommonUtil::GetAngle2d(Point3d(1, 1, 5), Point3d(1, 0, -3)), 3 * kToolboxPi / 2, 1e-12);
    EXPECT_DOUBLE_EQ(CCommonUtil::Distance2d(Point3d(0, 0, 0), Point3d(3, 4, 100)), 5.0);
    EXPECT_TRUE(CCommonUtil::GetVector2d(Point2d(1, 1), Point2d(4, 5)).isEqualTo(cad::Vector2d(3, 4)));
    EXPECT_TRUE(CCommonUtil::ToVector2d(cad::Vector3d(1, 2, 3)).isEqualTo(cad::Vector2d(1, 2)));
    // Left and right of a direction running up the y axis.
    const Point3d from(0, 0, 0), to(0, 10, 0), base(5, 5, 2);
    // Left of the y direction is towards smaller x: 5 - 2 = 3. The z of the base point is kept.
    EXPECT_TRUE(CCommonUtil::OffsetPointLeft(base, from, to, 2).isEqualTo(Point3d(3, 5, 2)));
    EXPECT_TRUE(CCommonUtil::OffsetPointRight(base, from, to, 2).isEqualTo(Point3d(7, 5, 2)));

    // Measured in the plane: 5 for the first leg and 4 for the second. The z of 9 at the middle
    // point adds nothing.
    EXPECT_DOUBLE_EQ(CCommonUtil::GetPathLength({Point3d(0, 0, 0), Point3d(3, 4, 9), Point3d(3, 0, 0)}), 9.0);
    EXPECT_EQ(CCommonUtil::GetPathLength({Point3d(1, 1, 1)}), 0.0);
    // The second point is 0.05 away and within the tolerance of 0.1; in the next check the
    // distance is 0.2.
    EXPECT_TRUE(CCommonUtil::ContainsPoint(Point3d(1, 1, 0), {Point3d(0, 0, 0), Point3d(1.05, 1, 0)}, 0.1));
    EXPECT_FALSE(CCommonUtil::ContainsPoint(Point2d(1, 1), {Point2d(1.2, 1)}, 0.1));

    // Rectangles that share an edge touch.
    const cad::Extents3d a(Point3d(0, 0, 0), Point3d(1, 1, 0)), b(Point3d(1, 0, 5), Point3d(2, 1, 5));
    const cad::Extents3d apart(Point3d(1.001, 0, 0), Point3d(2, 1, 0));
    // The two boxes lie at z 0 and z 5, so the overlap is judged in the plane alone.
    EXPECT_TRUE(CCommonUtil::ExtentsIntersect(a, b));
    EXPECT_FALSE(CCommonUtil::ExtentsIntersect(a, apart));
}

TEST_F(CCommonUtilGeometryTest, CurvesAlongTheirLength)
{
    // A half circle from (1, 0) over (0, 1) to (-1, 0): counter-clockwise.
    auto arc = std::make_unique<cad::Arc>(Point3d(0, 0, 0), 1.0, 0.0, kToolboxPi);
    EXPECT_NEAR(CCommonUtil::GetCurveLength(arc.get()), kToolboxPi, 1e-9);
    EXPECT_FALSE(CCommonUtil::IsClockwise(arc.get()));
    auto clockwise = JoinSegment(Point2d(-1, 0), Point2d(1, 0), -1.0); // over the top, left to right
    EXPECT_TRUE(CCommonUtil::IsClockwise(clockwise.get()));
    // At the top of a counter-clockwise arc the curve heads towards negative x, an angle of pi.
    EXPECT_NEAR(CCommonUtil::GetTangentAngle(Point3d(0, 1, 0), arc.get()), kToolboxPi, 1e-9);

    auto path = std::make_unique<cad::Polyline>();
    for (unsigned i = 0; i < 3; ++i)
        path->addVertexAt(i, Point2d(10.0 * i, 0));
    // The point lies 3 off the path, so it is matched to the nearest place on it. That is x = 15,
    // on the second segment from 10 to 20, with index 1.
    EXPECT_EQ(CCommonUtil::GetSegmentIndexAt(Point3d(15, 3, 0), path.get()), 1);
    EXPECT_EQ(CCommonUtil::GetSegmentIndexAt(Point3d(2, -1, 0), path.get()), 0);

    // Ordered by the distance along the curve; a repeated distance keeps the
    // first point.
    cad::Point3dArray points{Point3d(15, 0, 0), Point3d(5, 0, 0), Point3d(15, 0, 0), Point3d(0, 0, 0)};
    // The array itself is changed and may shrink: the distances 15, 5, 15 and 0 leave three points
    // out of four.
    CCommonUtil::SortPointsAlongCurve(points, path.get());
    EXPECT_EQ(points, (cad::Point3dArray{Point3d(0, 0, 0), Point3d(5, 0, 0), Point3d(15, 0, 0)}));

    const ObjectId line = add(new cad::Line(Point3d(1, 2, 3), Point3d(4, 5, 6)));
    Point3d start, end;
    ASSERT_TRUE(CCommonUtil::GetCurveEnds(line, start, end));
    EXPECT_TRUE(start.isEqualTo(Point3d(1, 2, 3)));
    EXPECT_TRUE(end.isEqualTo(Point3d(4, 5, 6)));
    EXPECT_FALSE(CCommonUtil::GetCurveEnds(ObjectId(), start, end));
}

TEST_F(CCommonUtilGeometryTest, IntersectionsAndTouchingEntities)
{
    const ObjectId apart = add(new cad::Line(Point3d(0, 10, 0), Point3d(10, 10, 0)));
    const ObjectId crossing = add(new cad::Line(Point3d(5, -5, 0), Point3d(5, 5, 0)));
    const ObjectId touching = add(new cad::Line(Point3d(10, 0, 0), Point3d(20, 0, 0)));
    const cad::Line probe(Point3d(0, 0, 0), Point3d(10, 0, 0));

    Point3d hit;
    // The line apart misses the probe and the null id is passed over. Crossing meets the probe at
    // x = 5, touching at x = 10, and the point at 5 is returned.
    ASSERT_TRUE(CCommonUtil::GetFirstIntersection(&probe, {apart, ObjectId(), crossing, touching}, hit));
    EXPECT_TRUE(hit.isEqualTo(Point3d(5, 0, 0)));
    EXPECT_FALSE(CCommonUtil::GetFirstIntersection(&probe, {apart}, hit));

    // Starts with an entry that must not survive: the search replaces the list instead of adding
    // to it.
    ObjectIdArray found{apart};
    ASSERT_TRUE(CCommonUtil::FindEntitiesTouching(&probe, {apart, crossing, touching, ObjectId()}, found));
    // Touching shares just the end point (10, 0, 0) with the probe, and that is enough to be
    // found.
    EXPECT_EQ(found, (ObjectIdArray{crossing, touching}));
    EXPECT_TRUE(CCommonUtil::FindEntitiesTouchingExcept(&probe, {apart, crossing, touching}, {crossing}, found));
    EXPECT_EQ(found, ObjectIdArray{touching});

    // A ray has no extents.
    const cad::Ray ray(Point3d(0, 0, 0), cad::Vector3d(1, 0, 0));
    // The list still holds touching from the search before. A failing search has to empty it too,
    // or the caller would go on with old ids.
    EXPECT_FALSE(CCommonUtil::FindEntitiesTouching(&ray, {crossing}, found));
    EXPECT_TRUE(found.empty());
}

TEST_F(CCommonUtilGeometryTest, WidePolylinesAndMarks)
{
    const ObjectId wide = CCommonUtil::AddWideSegment(Point3d(0, 0, 7), Point3d(10, 0, 7), 0.5, nullptr);
    {
        ObjectGuard<cad::Polyline> polyline(wide, OpenMode::forRead);
        ASSERT_TRUE(polyline);
        ExpectToolboxVertices(*polyline.object(), {{Point2d(0, 0), 0}, {Point2d(10, 0), 0}});
        // Both widths are read from the first vertex, since the width of a segment is stored where
        // the segment starts.
        double startWidth = 0, endWidth = 0;
        polyline->getWidthsAt(0, startWidth, endWidth);
        EXPECT_EQ(std::make_pair(startWidth, endWidth), std::make_pair(0.5, 0.5));
    }

    const ObjectIdArray cross = CCommonUtil::AddCrossMark(Point3d(10, 10, 0), 4, 1);
    ASSERT_EQ(cross.size(), 2u);
    // Size 4 is the full length of a stroke, so each end lies 2 from the centre. On a diagonal
    // that is 2 * cos(45 degrees) = sqrt(2) along x and y. The stroke width expected below is 2,
    // half the size.
    const double d = std::sqrt(2.0);
    const Point2d ends[2][2] = {{Point2d(10 + d, 10 + d), Point2d(10 - d, 10 - d)},
                                {Point2d(10 - d, 10 + d), Point2d(10 + d, 10 - d)}};
    for (int i = 0; i < 2; ++i) {
        ObjectGuard<cad::Polyline> stroke(cross[i], OpenMode::forRead);
        ASSERT_TRUE(stroke);
        EXPECT_EQ(stroke->colorIndex(), 1);
        ExpectToolboxVertices(*stroke.object(), {{ends[i][0], 0}, {ends[i][1], 0}});
        double width = 0;
        stroke->getConstantWidth(width);
        EXPECT_EQ(width, 2.0);
    }

    // The arrow drawn from its tail: the shaft starts there.
    const ObjectIdArray arrow = CCommonUtil::AddArrowFrom(Point3d(0, 0, 0), 10, kToolboxPi / 2, L"0");
    ASSERT_EQ(arrow.size(), 3u);
    ObjectGuard<cad::Line> shaft(arrow[0], OpenMode::forRead);
    ASSERT_TRUE(shaft);
    const Point3d a = shaft->startPoint(), b = shaft->endPoint();
    // Either direction of the shaft is accepted; what counts is that it spans from the tail to the
    // point 10 above it.
    EXPECT_TRUE((a.isEqualTo(Point3d(0, 0, 0)) && b.isEqualTo(Point3d(0, 10, 0))) ||
                (b.isEqualTo(Point3d(0, 0, 0)) && a.isEqualTo(Point3d(0, 10, 0))));
}

TEST_F(CCommonUtilGeometryTest, ReversingKeepsEverySegmentsArc)
{
    auto polyline = std::make_unique<cad::Polyline>();
    // The arc of 0.5 runs from (0, 0) to (10, 0). Once reversed, that segment starts at (10, 0),
    // so the bulge moves to that vertex, and its sign flips because the arc is now travelled the
    // other way. In the same way -0.25 at (10, 10) becomes 0.25 at (0, 10).
    polyline->addVertexAt(0, Point2d(0, 0), 0.5);
    polyline->addVertexAt(1, Point2d(10, 0), 0.0);
    polyline->addVertexAt(2, Point2d(10, 10), -0.25);
    polyline->addVertexAt(3, Point2d(0, 10));
    CCommonUtil::ReversePolyline(polyline.get());
    ExpectToolboxVertices(*polyline,
                          {{Point2d(0, 10), 0.25}, {Point2d(10, 10), 0.0}, {Point2d(10, 0), -0.5}, {Point2d(0, 0), 0.0}});
}

TEST_F(CCommonUtilGeometryTest, SegmentsJoinIntoOneChain)
{
    // A, B taken reversed, C.
    auto a = JoinSegment(Point2d(0, 0), Point2d(1, 0)), b = JoinSegment(Point2d(2, 0), Point2d(1, 0), 0.5),
         c = JoinSegment(Point2d(2, 0), Point2d(2, 1));
    // The joined polyline is a new object that the caller owns; the pieces are lent and stay with
    // their own pointers.
    std::unique_ptr<cad::Polyline> joined(CCommonUtil::JoinPolylines({a.get(), b.get(), c.get()}));
    ASSERT_TRUE(joined);
    // B runs from (2, 0) to (1, 0) with bulge 0.5. Taken reversed it starts at (1, 0), so -0.5 is
    // stored there.
    ExpectToolboxVertices(*joined, {{Point2d(0, 0), 0}, {Point2d(1, 0), -0.5}, {Point2d(2, 0), 0}, {Point2d(2, 1), 0}});
    // The pieces are read, not changed.
    ExpectToolboxVertices(*b, {{Point2d(2, 0), 0.5}, {Point2d(1, 0), 0}});

    // Given in another order, the chain still starts at its first open end.
    joined.reset(CCommonUtil::JoinPolylines({c.get(), a.get(), b.get()}));
    ASSERT_TRUE(joined);
    // C comes first and its end (2, 1) is open, so the chain starts there and walks C backwards. B
    // then fits as it was drawn and keeps its bulge of 0.5, and A is reversed.
    ExpectToolboxVertices(*joined, {{Point2d(2, 1), 0}, {Point2d(2, 0), 0.5}, {Point2d(1, 0), 0}, {Point2d(0, 0), 0}});

    // A closed ring of three.
    auto r1 = JoinSegment(Point2d(0, 0), Point2d(4, 0)), r2 = JoinSegment(Point2d(4, 0), Point2d(0, 3)),
         r3 = JoinSegment(Point2d(0, 0), Point2d(0, 3));
    joined.reset(CCommonUtil::JoinPolylines({r1.get(), r2.get(), r3.get()}));
    ASSERT_TRUE(joined);
    // A ring has no open end, so the walk begins with the first point of the first segment. The
    // ring is closed by repeating (0, 0) as a fourth vertex, and r3 is taken reversed to get back
    // there.
    ExpectToolboxVertices(*joined, {{Point2d(0, 0), 0}, {Point2d(4, 0), 0}, {Point2d(0, 3), 0}, {Point2d(0, 0), 0}});
}

TEST_F(CCommonUtilGeometryTest, SegmentsThatFormNoChainJoinToNothing)
{
    // Four segments meeting in one point.
    auto n = JoinSegment(Point2d(0, 1), Point2d(0, 0)), e = JoinSegment(Point2d(1, 0), Point2d(0, 0)),
         s = JoinSegment(Point2d(0, -1), Point2d(0, 0)), w = JoinSegment(Point2d(-1, 0), Point2d(0, 0));
    // The outer points are four open ends, where a single chain has two.
    EXPECT_EQ(CCommonUtil::JoinPolylines({n.get(), e.get(), s.get(), w.get()}), nullptr);
    EXPECT_EQ(CCommonUtil::JoinPolylines({}), nullptr);

    // A chain and a separate ring left over: the ring never attaches.
    auto chain = JoinSegment(Point2d(0, 0), Point2d(5, 0));
    // The ring adds no open ends, so the set has two of them, just like a proper chain. Counting
    // ends is not enough to refuse it; the segments left over after the walk have to be noticed as
    // well.
    auto r1 = JoinSegment(Point2d(10, 10), Point2d(11, 10)), r2 = JoinSegment(Point2d(11, 10), Point2d(10, 11)),
         r3 = JoinSegment(Point2d(10, 11), Point2d(10, 10));
    EXPECT_EQ(CCommonUtil::JoinPolylines({chain.get(), r1.get(), r2.get(), r3.get()}), nullptr);

    // Two chains apart: four open ends.
    auto other = JoinSegment(Point2d(20, 0), Point2d(25, 0));
    EXPECT_EQ(CCommonUtil::JoinPolylines({chain.get(), other.get()}), nullptr);
}

TEST_F(CCommonUtilGeometryTest, JoiningById)
{
    const ObjectId a = add(CCommonUtil::NewBulgedSegment(Point2d(0, 0), Point2d(1, 0), 0));
    // Uses the overload that takes 3D points, so both forms end up in one chain.
    const ObjectId b = add(CCommonUtil::NewBulgedSegment(Point3d(1, 0, 0), Point3d(1, 1, 0), 0));
    const ObjectId line = add(new cad::Line(Point3d(5, 5, 0), Point3d(6, 6, 0)));
    // The line is no polyline and is passed over without making the join fail, even though it
    // stands between the two pieces in the list.
    std::unique_ptr<cad::Polyline> joined(CCommonUtil::JoinPolylinesById({a, line, b}));
    ASSERT_TRUE(joined);
    ExpectToolboxVertices(*joined, {{Point2d(0, 0), 0}, {Point2d(1, 0), 0}, {Point2d(1, 1), 0}});
    // Whoever calls by id holds no open pointers, so the function must close what it opened, the
    // rejected line included.
    EXPECT_TRUE(isClosed(a) && isClosed(b) && isClosed(line));
}

TEST_F(CCommonUtilGeometryTest, PointsSortByRowsAndByColumns)
{
    std::vector<Point3d> points{Point3d(5, 0, 0), Point3d(1, 10, 0), Point3d(3, 10.00005, 0), Point3d(0, 0, 0)};
    // Rows run from the largest y down, and within a row x rises. The values 10 and 10.00005 count
    // as one row, so x = 1 comes before x = 3; an exact comparison of y would put the point at
    // 10.00005 first.
    CCommonUtil::SortPointsByRows(points);
    EXPECT_EQ(points,
              (std::vector<Point3d>{Point3d(1, 10, 0), Point3d(3, 10.00005, 0), Point3d(0, 0, 0), Point3d(5, 0, 0)}));

    std::vector<Point2d> flat{Point2d(2, 1), Point2d(1, 1), Point2d(0, 5)};
    // The 2D form follows the same order: y = 5 first, then x = 1 and x = 2 in the row at y = 1.
    CCommonUtil::SortPoints2dByRows(flat);
    EXPECT_EQ(flat, (std::vector<Point2d>{Point2d(0, 5), Point2d(1, 1), Point2d(2, 1)}));

    std::vector<Point3d> columns{Point3d(5, 0, 0), Point3d(1, 0, 0), Point3d(1.00005, 8, 0), Point3d(5, 3, 0)};
    // Columns run from the smallest x up, and within a column y falls. Since 1 and 1.00005 are one
    // column, the point at y = 8 precedes the one at y = 0 despite its slightly larger x.
    CCommonUtil::SortPointsByColumns(columns);
    EXPECT_EQ(columns,
              (std::vector<Point3d>{Point3d(1.00005, 8, 0), Point3d(1, 0, 0), Point3d(5, 3, 0), Point3d(5, 0, 0)}));
}
