/*
 * Checks the geometry of a straight run and what it draws for each kind of regeneration. Each test
 * builds a run from two points, sets the options it needs, draws it into a recorder and inspects
 * the recorded polylines, wide polylines and shells. The runs come out 300 wide and 100 high with
 * sections of 2000 unless a test changes that, which is where 150, 100 and 2000 in the expected
 * values come from. Plan drawing lies flat at one elevation, while the shells for hidden and
 * shaded views follow the run in space. The helpers tell lines, marks and arrows apart by point
 * count and position alone.
 */
#include "BridgeTestSupport.h"

#include "host/database/entities/Polyline.h"
#include "host/database/entities/Polyline3d.h"
#include "host/geometry/Matrix3d.h"

#include <algorithm>
#include <memory>

namespace {

// Whether a two-point line from a to b (either way) was drawn.
bool HasLine(const TrayDrawRecorder& wd, const cad::Point3d& a, const cad::Point3d& b)
{
    // Both directions are accepted, so a test does not depend on which way round the outline is
    // drawn.
    return std::any_of(wd.polylines.begin(), wd.polylines.end(), [&](const auto& line) {
        return line.points.size() == 2 && ((NearBridgePoint(line.points[0], a) && NearBridgePoint(line.points[1], b)) ||
                                           (NearBridgePoint(line.points[0], b) && NearBridgePoint(line.points[1], a)));
    });
}

// The x of the marks across a run along x (lines from y -w/2 to w/2).
std::vector<double> MarkPositions(const TrayDrawRecorder& wd, double dHalfWidth)
{
    // The direction counts here: a mark goes from -w/2 to w/2. The end cap goes the same way and
    // is counted as a mark, while the start cap goes from w/2 to -w/2 and is not, so a mark at x =
    // 0 is told apart from the cap that covers it.
    std::vector<double> xs;
    for (const auto& line : wd.polylines)
        if (line.points.size() == 2 && std::abs(line.points[0].x - line.points[1].x) < 1e-7 &&
            std::abs(line.points[0].y + dHalfWidth) < 1e-7 && std::abs(line.points[1].y - dHalfWidth) < 1e-7)
            xs.push_back(line.points[0].x);
    return xs;
}

// Arrows are recognised by their three points: base corner, tip, base corner. The sides, caps and
// marks have two.
std::vector<TrayDrawRecorder::Polyline> Arrows(const TrayDrawRecorder& wd)
{
    std::vector<TrayDrawRecorder::Polyline> arrows;
    std::copy_if(wd.polylines.begin(), wd.polylines.end(), std::back_inserter(arrows),
                 [](const auto& line) { return line.points.size() == 3; });
    return arrows;
}

} // namespace

TEST_F(BridgeTest, SlopeKindsAndElevations)
{
    struct Case {
        cad::Point3d start, end;
        BridgeObliqueType type;
    };
    // Offsets of 0.00005 count as zero, both in plan for a vertical run and in height for a level
    // one. The last case has neither length nor height and could pass for both; it must come out
    // level.
    for (const Case& c : {Case{{0, 0, 0}, {0, 0.00005, 3000}, BridgeObliqueType::Vertical},
                          Case{{0, 0, 0}, {1000, 0, 0.00005}, BridgeObliqueType::Level},
                          Case{{0, 0, 0}, {1000, 0, 100}, BridgeObliqueType::Sloped},
                          Case{{0, 0, 0}, {0, 0, 0}, BridgeObliqueType::Level}}) {
        std::unique_ptr<OstrelBridge> run(NewRun(c.start, c.end));
        EXPECT_EQ(run->GetObliqueType(), c.type) << c.end.x << "," << c.end.y << "," << c.end.z;
    }

    std::unique_ptr<OstrelBridge> sloped(NewRun({0, 0, 0}, {1000, 0, 100}));
    // The offset of 20 to the side does not matter: halfway along a rise of 100 gives 50. The
    // slope is also carried on past the end, so 1500 gives 150.
    EXPECT_DOUBLE_EQ(sloped->GetElevationAtPoint({500, 20, 0}), 50);
    EXPECT_DOUBLE_EQ(sloped->GetElevationAtPoint({0, 0, 0}), 0);
    EXPECT_DOUBLE_EQ(sloped->GetElevationAtPoint({1500, 0, 0}), 150); // beyond the run
    std::unique_ptr<OstrelBridge> alongY(NewRun({0, 0, 10}, {100, 1000, 110}));
    // This run extends further along y than x, so the height is taken from y alone: 10 + 100 * 500
    // / 1000 = 60. The x of 999 lies far off the run and has no effect.
    EXPECT_DOUBLE_EQ(alongY->GetElevationAtPoint({999, 500, 0}), 60);
    std::unique_ptr<OstrelBridge> vertical(NewRun({0, 0, 10}, {0, 0, 3000}));
    // A vertical run has no position in plan to interpolate by, so the start elevation is the
    // answer.
    EXPECT_DOUBLE_EQ(vertical->GetElevationAtPoint({0, 0, 0}), 10);
}

TEST_F(BridgeTest, NormalTurnsUpInTheRunsVerticalPlane)
{
    std::unique_ptr<OstrelBridge> level(NewRun({0, 0, 0}, {0, 2000, 0}));
    ASSERT_TRUE(level->CalculateNormal());
    // The normal is not a unit vector: its length is the run's length in plan, 2000 here. Code
    // that needs a direction has to normalise it first.
    EXPECT_TRUE(level->GetNormal().isEqualTo({0, 0, 2000}, kBridgeTight));

    std::unique_ptr<OstrelBridge> sloped(NewRun({0, 0, 0}, {3000, 0, 4000}));
    ASSERT_TRUE(sloped->CalculateNormal());
    const cad::Vector3d normal = sloped->GetNormal();
    // The expected vector is (-2400, 0, 1800): square to the run, since -2400 * 3000 + 1800 * 4000
    // = 0, turned up, and 3000 long like the plan length, not 5000 like the run itself.
    EXPECT_NEAR(normal.dotProduct(cad::Vector3d(3000, 0, 4000)), 0.0, 1e-6);
    EXPECT_GT(normal.z, 0.0);
    EXPECT_NEAR(normal.y, 0.0, 1e-9);
    EXPECT_NEAR(normal.length(), 3000.0, 1e-6);

    std::unique_ptr<OstrelBridge> vertical(NewRun({0, 0, 0}, {0, 0.00005, 3000}));
    vertical->SetNormal({1, 0, 0});
    // For a vertical run no upward normal can be derived, so the call reports false and must keep
    // the normal that was set before.
    EXPECT_FALSE(vertical->CalculateNormal());
    EXPECT_TRUE(vertical->GetNormal().isEqualTo({1, 0, 0}));
}

TEST_F(BridgeTest, FrameAndBoundary)
{
    std::unique_ptr<OstrelBridge> run(NewRun({100, 0, 50}, {100, 1000, 50}));
    const cad::Matrix3d frame = run->GetTranslateMatrix();
    // The frame has its origin at the start point, x along the run, y to its left and z up. For
    // this run along world y, a local step in x therefore becomes a world step in y.
    EXPECT_TRUE(NearBridgePoint(frame * cad::Point3d(1, 0, 0), {100, 1, 50}));
    EXPECT_TRUE(NearBridgePoint(frame * cad::Point3d(0, 1, 0), {99, 0, 50})); // left of the run
    EXPECT_TRUE(NearBridgePoint(frame * cad::Point3d(0, 0, 1), {100, 0, 51}));

    const cad::Point3dArray corners = run->GetBoundaryPoints();
    ASSERT_EQ(corners.size(), 4u);
    // Corners go right of the start, right of the end, left of the end, left of the start. The
    // centre line lies at x = 100, so 150 to either side gives 250 and -50.
    EXPECT_TRUE(NearBridgePoint(corners[0], {250, 0, 50}));
    EXPECT_TRUE(NearBridgePoint(corners[1], {250, 1000, 50}));
    EXPECT_TRUE(NearBridgePoint(corners[2], {-50, 1000, 50}));
    EXPECT_TRUE(NearBridgePoint(corners[3], {-50, 0, 50}));

    std::unique_ptr<cad::Polyline> boundary(run->GetBoundaryPolyline());
    EXPECT_TRUE(boundary->isClosed());
    EXPECT_EQ(boundary->numVerts(), 4u);
    // The plan polylines drop to elevation 0 although the run lies at 50; the 3D ones below keep
    // the height.
    EXPECT_EQ(boundary->elevation(), 0.0);
    std::unique_ptr<cad::Polyline> center(run->GetCenterPolyline());
    EXPECT_EQ(center->numVerts(), 2u);
    EXPECT_EQ(center->elevation(), 0.0);
    std::unique_ptr<cad::Polyline3d> boundary3d(run->Get3dBoundaryPolyline());
    EXPECT_TRUE(boundary3d->isClosed());
    EXPECT_EQ(boundary3d->numVertices(), 4);
    std::unique_ptr<cad::Polyline3d> center3d(run->Get3dCenterPolyline());
    EXPECT_FALSE(center3d->isClosed());
    cad::Point3d end;
    center3d->getEndPoint(end);
    EXPECT_TRUE(NearBridgePoint(end, {100, 1000, 50}));
}

// A level run: outline, caps, centre line in its own colour and section
// marks every section length, the first on the start cap.
TEST_F(BridgeTest, LevelRunPlanSymbol)
{
    std::unique_ptr<OstrelBridge> run(NewRun({0, 0, 0}, {6000, 0, 0}));
    run->SetHasBreakLine(true);
    run->SetIsDrawCenterLine(true);
    run->SetCenterLineColorIndex(1);
    TrayDrawRecorder wd = Draw(*run, cad::RegenType::standardDisplay);
    EXPECT_TRUE(HasLine(wd, {0, -150, 0}, {6000, -150, 0}));
    EXPECT_TRUE(HasLine(wd, {6000, 150, 0}, {0, 150, 0}));
    EXPECT_TRUE(HasLine(wd, {6000, -150, 0}, {6000, 150, 0}));
    EXPECT_TRUE(HasLine(wd, {0, 150, 0}, {0, -150, 0}));
    EXPECT_TRUE(Arrows(wd).empty());
    // The end cap runs like a mark; without it the marks stand alone.
    run->SetIsDrawEndCap(false);
    const std::vector<double> marks = MarkPositions(Draw(*run, cad::RegenType::standardDisplay), 150);
    // 6000 / 2000 gives three sections and four marks, the last one on the end of the run.
    ASSERT_EQ(marks.size(), 4u);
    for (std::size_t k = 0; k < marks.size(); ++k)
        EXPECT_NEAR(marks[k], 2000.0 * k, 1e-7);
    run->SetIsDrawEndCap(true);
    // The centre line is drawn with its width as a polyline, in its colour;
    // the context's colour is back afterwards.
    ASSERT_EQ(wd.plines.size(), 1u);
    EXPECT_DOUBLE_EQ(wd.plines[0].width, 0.5);
    EXPECT_EQ(wd.plineColors[0], 1);
    // The recorder's colour was 7 before the run switched to 1 for its centre line. Without the
    // switch back, whatever is drawn next would take on the centre line's colour.
    EXPECT_EQ(wd.color_, 7);
    std::vector<TrayDrawRecorder::Polyline> red;
    // At width 0 the centre line is recorded as a plain polyline instead of a wide one, so it has
    // to be looked for by colour among the other lines.
    run->SetCenterLineWidth(0);
    wd = Draw(*run, cad::RegenType::standardDisplay);
    std::copy_if(wd.polylines.begin(), wd.polylines.end(), std::back_inserter(red),
                 [](const auto& line) { return line.color == 1; });
    ASSERT_EQ(red.size(), 1u);
    EXPECT_TRUE(NearBridgePoint(red[0].points[1], {6000, 0, 0}));

    // Drawing for explode is the plan symbol too; other reasons draw nothing.
    EXPECT_EQ(Draw(*run, cad::RegenType::forExplode).polylines.size(), wd.polylines.size());
    EXPECT_EQ(Draw(*run, cad::RegenType::other).primitiveCount(), 0u);
}

TEST_F(BridgeTest, HiddenCapsAreLeftOutAlsoInProxyGraphics)
{
    std::unique_ptr<OstrelBridge> run(NewRun({0, 0, 0}, {6000, 0, 0}));
    run->SetIsDrawEndCap(false);
    // A line width above zero turns the outline into wide polylines, so the two sides and the
    // start cap are found in plines.
    run->SetLineWidth(5);
    const TrayDrawRecorder plan = Draw(*run, cad::RegenType::standardDisplay);
    EXPECT_EQ(plan.plines.size(), 3u);
    for (const auto& line : plan.plines)
        EXPECT_DOUBLE_EQ(line.width, 5);

    const TrayDrawRecorder proxy = Draw(*run, cad::RegenType::saveWorldDrawForProxy);
    // Proxy graphics carry the same three lines without their width, as plain polylines.
    EXPECT_TRUE(proxy.plines.empty());
    ASSERT_EQ(proxy.polylines.size(), 3u);
    EXPECT_FALSE(HasLine(proxy, {6000, -150, 0}, {6000, 150, 0}));
    EXPECT_TRUE(HasLine(proxy, {0, 150, 0}, {0, -150, 0}));
    run->SetIsDrawStartCap(false);
    EXPECT_EQ(Draw(*run, cad::RegenType::saveWorldDrawForProxy).polylines.size(), 2u);
}

TEST_F(BridgeTest, SlopedRunMarksOneSectionApartAlongTheSlope)
{
    // A 3-4-5 slope: the run is 5000 long but 3000 in plan. A section of 2000 along the slope
    // covers 2000 * 3000 / 5000 = 1200 in plan, giving marks at 0, 1200 and 2400; the next, at
    // 3600, would lie beyond the end.
    std::unique_ptr<OstrelBridge> run(NewRun({0, 0, 0}, {3000, 0, 4000}));
    run->SetHasBreakLine(true);
    run->SetIsDrawEndCap(false);
    const TrayDrawRecorder wd = Draw(*run, cad::RegenType::standardDisplay);
    const std::vector<double> marks = MarkPositions(wd, 150);
    ASSERT_EQ(marks.size(), 3u);
    EXPECT_NEAR(marks[0], 0, 1e-7);
    EXPECT_NEAR(marks[1], 1200, 1e-7);
    EXPECT_NEAR(marks[2], 2400, 1e-7);
    for (const auto& line : wd.polylines)
        for (const cad::Point3d& pt : line.points)
            EXPECT_EQ(pt.z, 0.0); // every line at the start elevation
}

// Arrows point downhill, are centred on the run, o = w/3 wide, 2o long.
TEST_F(BridgeTest, SlopeArrowsPointDownhill)
{
    std::unique_ptr<OstrelBridge> rising(NewRun({0, 0, 0}, {1200, 0, 300}));
    const std::vector<TrayDrawRecorder::Polyline> arrows = Arrows(Draw(*rising, cad::RegenType::standardDisplay));
    ASSERT_EQ(arrows.size(), 3u); // 1200 / (4 * 100)
    for (const auto& arrow : arrows)
        EXPECT_LT(arrow.points[1].x, arrow.points[0].x); // the tip towards the start
    // From the end: bases at 1100, 700, 300, tips at 900, 500, 100.
    EXPECT_TRUE(NearBridgePoint(arrows[0].points[0], {1100, -50, 0}));
    // Each arrow is centred in its own stretch of 400, counted back from the end: the first centre
    // is 1200 - 200 = 1000, with base and tip 100 to either side. The base is 100 wide, hence y =
    // -50 at its corner.
    EXPECT_TRUE(NearBridgePoint(arrows[0].points[1], {900, 0, 0}));
    EXPECT_TRUE(NearBridgePoint(arrows[2].points[1], {100, 0, 0}));

    std::unique_ptr<OstrelBridge> falling(NewRun({0, 0, 300}, {1200, 0, 0}));
    for (const auto& arrow : Arrows(Draw(*falling, cad::RegenType::standardDisplay)))
        EXPECT_GT(arrow.points[1].x, arrow.points[0].x);

    // A short run still gets one arrow, centred, overrunning the run.
    std::unique_ptr<OstrelBridge> shortRun(NewRun({0, 0, 300}, {100, 0, 0}));
    const std::vector<TrayDrawRecorder::Polyline> one = Arrows(Draw(*shortRun, cad::RegenType::standardDisplay));
    // 100 / 400 gives no whole arrow, so the count is raised to one. Its centre is at 50, and at
    // its full length of 200 it reaches from -50 to 150.
    ASSERT_EQ(one.size(), 1u);
    EXPECT_TRUE(NearBridgePoint(one[0].points[0], {-50, 50, 300}));
    EXPECT_TRUE(NearBridgePoint(one[0].points[1], {150, 0, 300}));
}

// Rows that cannot be drawn sensibly are left out: no arrows on a run of no
// width, no marks or arrows beyond the bound of a row.
TEST_F(BridgeTest, UnboundedRowsAreNotDrawn)
{
    std::unique_ptr<OstrelBridge> flat(NewRun({0, 0, 0}, {1000, 0, 100}));
    // With no width the arrows have no size and their spacing is zero, so no count can be derived
    // from it. The four polylines left are the two sides and two caps.
    flat->SetWidth(0);
    const TrayDrawRecorder noWidth = Draw(*flat, cad::RegenType::standardDisplay);
    EXPECT_TRUE(Arrows(noWidth).empty());
    EXPECT_EQ(noWidth.polylines.size(), 4u);

    std::unique_ptr<OstrelBridge> tiny(NewRun({0, 0, 0}, {1e6, 0, 100}));
    // An arrow takes four thirds of the width, 0.004, which makes 2.5e8 arrows on this run. A row
    // that long has to be dropped as a whole, not cut short, and the outline is still drawn.
    tiny->SetWidth(0.003); // 1e6 / 0.004 arrows
    tiny->SetHasBreakLine(true);
    tiny->SetSegLength(1e-3); // 1e9 marks
    const TrayDrawRecorder tooMany = Draw(*tiny, cad::RegenType::standardDisplay);
    EXPECT_TRUE(Arrows(tooMany).empty());
    EXPECT_EQ(tooMany.polylines.size(), 4u);
}

TEST_F(BridgeTest, VerticalRunShowsAThreeSidedBox)
{
    std::unique_ptr<OstrelBridge> run(NewRun({1000, 0, 3000}, {1000, 0, 500}));
    // The normal must be set by hand, since it cannot be calculated for a vertical run. It decides
    // which way the box extends and which side stays open.
    run->SetNormal({0, 1, 0});
    run->SetHasBreakLine(true);
    const TrayDrawRecorder wd = Draw(*run, cad::RegenType::standardDisplay);
    // The single polyline is the box; the section marks asked for above do not apply to a vertical
    // run.
    ASSERT_EQ(wd.polylines.size(), 1u);
    const cad::Point3dArray& box = wd.polylines[0].points;
    ASSERT_EQ(box.size(), 4u);
    // The box is 300 wide around x = 1000 and extends by the height of 100 along the normal. The
    // side at y = 100 has no line. It lies at 500, the elevation of the end point, not at the
    // start's 3000.
    EXPECT_TRUE(NearBridgePoint(box[0], {850, 100, 500}));
    EXPECT_TRUE(NearBridgePoint(box[1], {850, 0, 500}));
    EXPECT_TRUE(NearBridgePoint(box[2], {1150, 0, 500}));
    EXPECT_TRUE(NearBridgePoint(box[3], {1150, 100, 500}));
}

// Hidden and shaded views get the open channel: two sides, the bottom and
// the cover.
TEST_F(BridgeTest, ChannelFacesForHideAndRender)
{
    std::unique_ptr<OstrelBridge> run(NewRun({0, 0, 1000}, {2000, 0, 1000}));
    const TrayDrawRecorder open = Draw(*run, cad::RegenType::hideOrShadeCommand);
    ASSERT_EQ(open.shells.size(), 3u);
    EXPECT_TRUE(open.polylines.empty());
    // The shells come in a fixed order: right side, left side, bottom. The right side starts at
    // the run's start and the left side at its end; both stand 100 high, from 1000 to 1100.
    EXPECT_TRUE(NearBridgePoint(open.shells[0].vertices[0], {0, -150, 1000}));
    EXPECT_TRUE(NearBridgePoint(open.shells[0].vertices[2], {2000, -150, 1100}));
    EXPECT_TRUE(NearBridgePoint(open.shells[1].vertices[0], {2000, 150, 1000}));
    EXPECT_TRUE(NearBridgePoint(open.shells[2].vertices[2], {2000, 150, 1000}));

    run->SetHasCover(true);
    const TrayDrawRecorder covered = Draw(*run, cad::RegenType::renderCommand);
    // The cover is added as the fourth shell and leaves the indices of the first three alone. It
    // lies on top of the sides, at 1000 + 100.
    ASSERT_EQ(covered.shells.size(), 4u);
    for (const cad::Point3d& pt : covered.shells[3].vertices)
        EXPECT_NEAR(pt.z, 1100, 1e-9);

    // A sloped run's channel follows the slope; a run without length has none.
    std::unique_ptr<OstrelBridge> sloped(NewRun({0, 0, 0}, {3000, 0, 4000}));
    // The sides are raised along the normal, so it has to be brought in line with the slope before
    // drawing.
    sloped->CalculateNormal();
    const TrayDrawRecorder slopedFaces = Draw(*sloped, cad::RegenType::hideOrShadeCommand);
    ASSERT_EQ(slopedFaces.shells.size(), 3u);
    // The upper corner at the start is the start point moved by 100 along the unit normal (-0.8,
    // 0, 0.6), which gives (-80, 0, 60), and by 150 to the right.
    EXPECT_TRUE(NearBridgePoint(slopedFaces.shells[0].vertices[3], {-80, -150, 60}));
    std::unique_ptr<OstrelBridge> point(NewRun({5, 5, 5}, {5, 5, 5}));
    // Without a length there is no direction to build a channel on, so no shell is drawn. The plan
    // symbol still draws its four outline lines.
    EXPECT_EQ(Draw(*point, cad::RegenType::hideOrShadeCommand).primitiveCount(), 0u);
    EXPECT_EQ(Draw(*point, cad::RegenType::standardDisplay).polylines.size(), 4u);
}
