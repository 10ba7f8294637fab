// The curve commands on small drawings: the chain offsets of OffsetCurves,
// JoinCurve's appending, ConvertToPolyline, BreakAtIntPoint and
// RevPolyline.

#include "CommandTestSupport.h"

#include "common/commands/CBreakAtIntPointCmd.h"
#include "common/commands/CConvertToPolylineCmd.h"
#include "common/commands/CJoinCurveCmd.h"
#include "common/commands/COffsetCurvesCmd.h"
#include "common/commands/CRevPolylineCmd.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CLinetypeUtil.h"
#include "common/geometry/CPolylineUtil.h"
#include "host/database/entities/Arc.h"
#include "host/database/entities/Circle.h"
#include "host/database/entities/Polyline.h"

#include <numbers>

using cad::Point2d;
using cad::Point3d;

// Runs five curve commands on small drawings and checks the entities they add, change or erase. A
// test draws its curves, queues the scripted answers, executes the command and then looks at the
// result. Commands that create entities are checked with a list of ids taken beforehand, which
// addedSince subtracts from the present ones; commands that edit a polyline in place are checked
// by reading its vertices again. That list has to be taken after the test's own curves are drawn,
// or they would count as new.
class CurveToolsTest : public CommandTest {
protected:
    cad::ObjectId addPolyline(const cad::Point2dArray& points) const
    {
        return add(CPolylineUtil::NewPolyline(points, false));
    }
    cad::Point2dArray vertices(cad::ObjectId id) const
    {
        cad::ObjectGuard<cad::Polyline> pl(id, cad::OpenMode::forRead);
        cad::Point2dArray points;
        cad::DoubleArray bulges;
        // The bulges are read because the call returns them, but they are dropped, so comparisons
        // cover positions and not arcs.
        CPolylineUtil::GetVertsAndBulges(pl.object(), points, bulges);
        return points;
    }
    // The model-space entities added since the ids were taken.
    cad::ObjectIdArray addedSince(const cad::ObjectIdArray& before) const
    {
        cad::ObjectIdArray added;
        // The result keeps the order of GetAllEntityIds, and the chain offset test matches its
        // expected values by that order.
        for (const cad::ObjectId& id : CDwgDatabaseUtil::GetAllEntityIds(nullptr, db()))
            if (std::find(before.begin(), before.end(), id) == before.end())
                added.push_back(id);
        return added;
    }
    static double distanceTo(cad::ObjectId id, const Point3d& pt, Point3d& closest)
    {
        cad::ObjectGuard<cad::Curve> curve(id, cad::OpenMode::forRead);
        // The foot point is handed back as well as the distance, because the distance alone would
        // not tell which side of the line an offset lies on.
        curve->getClosestPointTo(pt, closest);
        return closest.distanceTo(pt);
    }
};

TEST_F(CurveToolsTest, OffsetCurvesOffsetsALineAndArcChainKTimesPerSidePoint)
{
    const cad::ObjectId line = addLine({0, 0, 0}, {10, 0, 0});
    // A half circle from (10, 0) up to (10, 10) on the right.
    add(new cad::Arc(Point3d(10, 5, 0), 5, -std::numbers::pi / 2, std::numbers::pi / 2));
    const cad::ObjectIdArray before = CDwgDatabaseUtil::GetAllEntityIds(nullptr, db());
    // Both curves are selected, the distance is given as -1, and four side points follow. The sign
    // of the distance does not choose the side: the first point, below the line, gives y = -1. The
    // point (5,0) lies on the line and is refused without using up a step, so (5,3) gets k = 2 and
    // (5,-8) gets k = 3. How far away a point lies does not matter, only its side.
    answers(L"all\n\n-1\n5,-3\n5,0\n5,3\n5,-8\n\n");
    COffsetCurvesCmd().Execute();
    EXPECT_TRUE(printed(L"\n点不能在曲线上."));
    const cad::ObjectIdArray offsets = addedSince(before);
    ASSERT_EQ(offsets.size(), 3u);
    // k = 1 below the line, 2 above it (inside the arc), 3 below again.
    const double expectedY[] = {-1, 2, -3};
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        Point3d closest;
        distanceTo(offsets[i], Point3d(5, 0, 0), closest);
        EXPECT_NEAR(closest.y, expectedY[i], 1e-9) << i;
        // The temporary guard lives until the end of this statement, so the entity is still open
        // while it is cast.
        EXPECT_TRUE(cad::Polyline::cast(cad::ObjectGuard<cad::Entity>(offsets[i], cad::OpenMode::forRead).object()));
    }
    static_cast<void>(line);
}

TEST_F(CurveToolsTest, OffsetCurvesRefusesABranchAndOffsetsACircleAsAPolygon)
{
    addLine({0, 0, 0}, {10, 0, 0});
    addLine({10, 0, 0}, {20, 0, 0});
    // Three lines now meet at (10,0), so no single end-to-end chain can run through them.
    addLine({10, 0, 0}, {10, 10, 0});
    answers(L"all\n\n");
    COffsetCurvesCmd().Execute();
    EXPECT_TRUE(printed(L"\n选择的曲线不是首尾相连的."));

    const cad::ObjectId circle = add(new cad::Circle(Point3d(100, 0, 0), cad::Vector3d(0, 0, 1), 10));
    const cad::ObjectIdArray before = CDwgDatabaseUtil::GetAllEntityIds(nullptr, db());
    // The side point is 15 from the centre, outside the radius of 10, so the offset grows to 10 +
    // 2 = 12 and does not shrink to 8.
    answers(pick(circle) + L"\n\n2\n100,15\n\n");
    COffsetCurvesCmd().Execute();
    const cad::ObjectIdArray offsets = addedSince(before);
    ASSERT_EQ(offsets.size(), 1u);
    cad::ObjectGuard<cad::Polyline> polygon(offsets[0], cad::OpenMode::forRead);
    ASSERT_TRUE(polygon);
    EXPECT_TRUE(polygon->isOnlyLines());
    EXPECT_GT(polygon->numVerts(), 60u);
    Point3d vertex;
    polygon->getPointAt(0, vertex);
    // The tolerance allows for corners slightly off the true circle: a 60-sided polygon with
    // corners at radius 10 and its sides moved out by 2 has corners at 10 + 2/cos(3°), about
    // 12.003.
    EXPECT_NEAR(vertex.distanceTo(Point3d(100, 0, 0)), 12, 0.01);
}

TEST_F(CurveToolsTest, JoinCurveAppendsFromTheSecondVertexReversingWhenTheEndIsNearer)
{
    struct Case {
        const char* what;
        cad::Point2dArray appended;
        cad::Point2dArray joined;
    };
    // The first vertex of the appended polyline, after any reversal, is left out. Where the ends
    // touch this avoids a double (10,0); across the gap it means (12,0) disappears and the new
    // segment runs from (10,0) straight to (20,5).
    const Case cases[] = {
        {"start on the end", {{10, 0}, {20, 5}, {30, 5}}, {{0, 0}, {10, 0}, {20, 5}, {30, 5}}},
        {"end on the end", {{30, 5}, {20, 5}, {10, 0}}, {{0, 0}, {10, 0}, {20, 5}, {30, 5}}},
        {"a gap is bridged by the second vertex", {{12, 0}, {20, 5}}, {{0, 0}, {10, 0}, {20, 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const cad::ObjectId first = addPolyline({{0, 0}, {10, 0}});
        const cad::ObjectId other = addPolyline(c.appended);
        answers(pick(first) + L"\n" + pick(other) + L"\n\n\n");
        CJoinCurveCmd().Execute();
        // The result lives on in the first polyline under its old id, and the other one is erased.
        EXPECT_EQ(vertices(first), c.joined);
        EXPECT_TRUE(isErased(other));
    }
}

TEST_F(CurveToolsTest, ConvertToPolylineTurnsACircleIntoTwoArcsKeepingItsProperties)
{
    addLayer(L"Walls");
    // The linetype is loaded into the drawing before the circle is given it by name.
    ASSERT_TRUE(CLinetypeUtil::LoadSystemLinetype(L"DASHED", db()));
    auto* circle = new cad::Circle(Point3d(0, 0, 0), cad::Vector3d(0, 0, 1), 5);
    circle->setLayer(L"Walls");
    circle->setColorIndex(3);
    circle->setLinetype(L"DASHED");
    const cad::ObjectId circleId = add(circle);
    const cad::ObjectId polyline = addPolyline({{20, 0}, {30, 0}});
    const cad::ObjectIdArray before = CDwgDatabaseUtil::GetAllEntityIds(nullptr, db());
    // The existing polyline is selected along with the circle, which shows that the command leaves
    // polylines alone.
    answers(L"all\n\n");
    CConvertToPolylineCmd().Execute();
    EXPECT_TRUE(isErased(circleId));
    EXPECT_FALSE(isErased(polyline));
    const cad::ObjectIdArray made = addedSince(before);
    ASSERT_EQ(made.size(), 1u);
    cad::ObjectGuard<cad::Polyline> pl(made[0], cad::OpenMode::forRead);
    EXPECT_TRUE(pl->isClosed());
    // Two vertices on a closed polyline make two segments, one for each half of the circle.
    ASSERT_EQ(pl->numVerts(), 2u);
    EXPECT_EQ(pl->segType(0), cad::Polyline::SegType::arc);
    EXPECT_EQ(pl->segType(1), cad::Polyline::SegType::arc);
    EXPECT_EQ(pl->layer(), L"Walls");
    EXPECT_EQ(pl->colorIndex(), 3);
    EXPECT_EQ(pl->linetype(), L"DASHED");
}

TEST_F(CurveToolsTest, BreakAtIntPointSplitsCrossingCurvesAndRevPolylineTurnsTwiceBack)
{
    const cad::ObjectId across = addLine({0, 5, 0}, {10, 5, 0});
    const cad::ObjectId down = addLine({5, 0, 0}, {5, 10, 0});
    const cad::ObjectId apart = addLine({50, 0, 0}, {60, 0, 0});
    answers(L"all\n\n");
    CBreakAtIntPointCmd().Execute();
    EXPECT_TRUE(isErased(across));
    EXPECT_TRUE(isErased(down));
    EXPECT_FALSE(isErased(apart));
    // The lines cross at (5,5) and give two pieces each; with the line apart that makes 2 + 2 + 1
    // = 5, erased originals not counted.
    EXPECT_EQ(CDwgDatabaseUtil::GetAllEntityIds(nullptr, db()).size(), 5u);

    // The path is not symmetric, so a reversal that did nothing would show.
    const cad::Point2dArray points = {{0, 0}, {10, 0}, {10, 10}};
    const cad::ObjectId pl = addPolyline(points);
    answers(pick(pl) + L"\n");
    CRevPolylineCmd().Execute();
    EXPECT_EQ(vertices(pl), cad::Point2dArray(points.rbegin(), points.rend()));
    answers(pick(pl) + L"\n");
    CRevPolylineCmd().Execute();
    EXPECT_EQ(vertices(pl), points);
}
