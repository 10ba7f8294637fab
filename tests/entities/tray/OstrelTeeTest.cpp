#include "FittingTestSupport.h"

#include <algorithm>
#include <cmath>

using namespace fitting_test;

namespace {


// L = 300, L1 = 200, W = 100, T = 50, start angle 0, at (0, 0, z).
std::unique_ptr<OstrelTee> MakeTee(TeeType type, double z = 0.0, short style = 0)
{
    auto tee = std::make_unique<OstrelTee>(cad::Point3d(0, 0, z), 300.0, 200.0, 100.0, 50.0, type, 0.0);
    tee->SetDisplayStyle(style);
    return tee;
}

const cad::Point3dArray kLevelOutline{{150, 50, 0},  {100, 50, 0},   {50, 100, 0},   {50, 150, 0},   {-50, 150, 0},
                                      {-50, 100, 0}, {-100, 50, 0}, {-150, 50, 0}, {-150, -50, 0}, {150, -50, 0}};

// Index of the tee's own version item in its filed items.
constexpr std::size_t kTeeVersionItem = 16;

} // namespace

TEST_F(FittingTest, TeeBranchEndsAndOutlineByKind)
{
    const auto level = MakeTee(kTeeLevel);
    ExpectPoints(level->GetVerts(), {{150, 0, 0}, {0, 150, 0}, {-150, 0, 0}});
    ExpectPoints(level->GetBoundaryPoints(), kLevelOutline);
    EXPECT_EQ(level->GetLinkType(), L"水平等径");

    const auto lower = MakeTee(kTeeLower, 1000);
    ExpectPoints(lower->GetVerts(), {{150, 0, 1000}, {-25, 0, 1200}, {-150, 0, 1000}});
    EXPECT_EQ(lower->GetLinkType(), L"下垂直等径");
    const auto upper = MakeTee(kTeeUpper, 1000);
    ExpectPoints(upper->GetVerts(), {{150, 0, 1000}, {-25, 0, 850}, {-150, 0, 1000}});
    EXPECT_EQ(upper->GetLinkType(), L"上垂直等径");
    // Riser tees: a plan rectangle over the through run.
    ExpectPoints(upper->GetBoundaryPoints(),
                 {{150, 50, 1000}, {-150, 50, 1000}, {-150, -50, 1000}, {150, -50, 1000}});

    // An unknown kind keeps the branch ends it had.
    auto tee = MakeTee(kTeeLevel);
    tee->Set({0, 0, 0}, 500.0, 300.0, 100.0, 50.0, static_cast<TeeType>(3), 1.0);
    EXPECT_EQ(tee->GetLinkType(), L"");
    ExpectPoints(tee->GetVerts(), level->GetVerts());
    EXPECT_EQ(Draw(*tee).primitiveCount(), 0u);
    EXPECT_EQ(Draw(*tee, cad::RegenType::hideOrShadeCommand).primitiveCount(), 0u);

    // A default tee is level, with its three branch ends.
    const OstrelTee fresh;
    EXPECT_EQ(fresh.GetTeeType(), kTeeLevel);
    EXPECT_EQ(fresh.GetVerts().size(), 3u);
}

// Thin lines show the pieces as primitives: cap 0, the first corner, cap 1,
// the second corner, cap 2, the back line.
TEST_F(FittingTest, TeePlanByCornerStyleAndCaps)
{
    auto chamfered = MakeTee(kTeeLevel, 20.0, 2);
    TrayDrawRecorder drawn = Draw(*chamfered);
    const cad::Point3dArray& p = Flat(kLevelOutline);
    const auto at20 = [](cad::Point3dArray points) {
        for (cad::Point3d& pt : points)
            pt.z = 20;
        return points;
    };
    ASSERT_EQ(drawn.polylines.size(), 6u);
    EXPECT_TRUE(drawn.arcs.empty());
    ExpectPoints(drawn.polylines[0].points, at20({p[0], p[9]}));
    ExpectPoints(drawn.polylines[1].points, at20({p[0], p[1], p[2], p[3]}));
    ExpectPoints(drawn.polylines[2].points, at20({p[3], p[4]}));
    ExpectPoints(drawn.polylines[3].points, at20({p[4], p[5], p[6], p[7]}));
    ExpectPoints(drawn.polylines[4].points, at20({p[7], p[8]}));
    ExpectPoints(drawn.polylines[5].points, at20({p[8], p[9]}));

    // Style 1: both inner corners are quarter arcs, about (100, 100) and
    // (-100, 100).
    drawn = Draw(*MakeTee(kTeeLevel, 0.0, 1));
    ASSERT_EQ(drawn.arcs.size(), 2u);
    EXPECT_TRUE(Near(drawn.arcs[0].center, {100, 100, 0}));
    EXPECT_TRUE(Near(drawn.arcs[1].center, {-100, 100, 0}));
    for (const auto& arc : drawn.arcs) {
        EXPECT_NEAR(arc.radius, 50.0, 1e-9);
        EXPECT_NEAR(arc.sweep, cad::kPi / 2.0, 1e-9);
    }

    // Cap 1 off: the branch end is open; the back line stays.
    chamfered->SetIsDrawCap(1, false);
    chamfered->SetIsDrawCap(3, false);  // no such branch
    drawn = Draw(*chamfered);
    ASSERT_EQ(drawn.polylines.size(), 5u);
    ExpectPoints(drawn.polylines[2].points, at20({p[4], p[5], p[6], p[7]}));
    ExpectPoints(drawn.polylines[4].points, at20({p[8], p[9]}));
}

TEST_F(FittingTest, TeeExplodesIntoEightPolylines)
{
    auto tee = MakeTee(kTeeLevel, 20.0);
    tee->SetIsDrawCenterLine(true);
    tee->SetCenterLineWidth(0.5);
    tee->SetLineWidth(3.0);
    tee->setColorIndex(5);
    const Pieces pieces = Explode(*tee);
    ASSERT_EQ(pieces.status, cad::Status::ok);
    // Two centre lines, three caps, two corners and the back line.
    ASSERT_EQ(pieces.entities.size(), 8u);
    ExpectPoints(pieces.points(0), {{150, 0, 20}, {-150, 0, 20}});
    ExpectPoints(pieces.points(1), {{0, 150, 20}, {0, 0, 20}});
    double width = 0;
    pieces.polyline(1)->getConstantWidth(width);
    EXPECT_DOUBLE_EQ(width, 0.5);
    EXPECT_EQ(pieces.polyline(3)->numVerts(), 4u);
    pieces.polyline(3)->getConstantWidth(width);
    EXPECT_DOUBLE_EQ(width, 3.0);
    for (std::size_t i = 0; i < pieces.entities.size(); ++i) {
        EXPECT_EQ(pieces.polyline(i)->colorIndex(), 5);
        EXPECT_DOUBLE_EQ(pieces.polyline(i)->elevation(), 20.0);
    }

    // In arc style each corner is a line, a bulged segment and a line.
    tee->SetDisplayStyle(3);
    tee->SetIsDrawCenterLine(false);
    const Pieces arcs = Explode(*tee);
    ASSERT_EQ(arcs.entities.size(), 10u);
    ExpectPoints(arcs.points(2), {{50, 100, 20}, {100, 50, 20}});
    double bulge = 0;
    arcs.polyline(2)->getBulgeAt(0, bulge);
    EXPECT_NEAR(bulge, kQuarterBulge, 1e-12);
}

// A riser tee seen from above: the run, four lines across it and two
// arrows, outward for a lower tee and inward for an upper one.
TEST_F(FittingTest, RiserTeePlanSymbol)
{
    const double w2 = 200.0 / 3.0;
    const double gap = (75.0 - w2) / 2.0;  // the arrow centred on its 75-long segment
    // The first arrow's first point lies to the right of the way it points.
    const struct {
        TeeType type;
        double base, tip, right;
    } cases[] = {{kTeeLower, 25 + gap, 100 - gap, -50.0 / 3.0}, {kTeeUpper, 100 - gap, 25 + gap, 50.0 / 3.0}};
    for (const auto& c : cases) {
        auto tee = MakeTee(c.type, 1000.0);
        const TrayDrawRecorder drawn = Draw(*tee);
        ASSERT_EQ(drawn.polylines.size(), 7u);
        ExpectPoints(drawn.polylines[0].points, {{150, 50, 1000},
                                                 {-150, 50, 1000},
                                                 {-150, -50, 1000},
                                                 {150, -50, 1000},
                                                 {150, 50, 1000}});
        const double across[] = {100, 25, -25, -100};
        for (std::size_t i = 0; i < 4; ++i)
            ExpectPoints(drawn.polylines[1 + i].points, {{across[i], 50, 1000}, {across[i], -50, 1000}});
        ExpectPoints(drawn.polylines[5].points, {{c.base, c.right, 1000}, {c.tip, 0, 1000}, {c.base, -c.right, 1000}},
                     1e-9);
        ExpectPoints(drawn.polylines[6].points,
                     {{-c.base, -c.right, 1000}, {-c.tip, 0, 1000}, {-c.base, c.right, 1000}}, 1e-9);
        EXPECT_EQ(Explode(*tee).entities.size(), 7u);
    }
}

TEST_F(FittingTest, TeeListsItsStartAngleFirst)
{
    const cad::ObjectId id = add(new OstrelTee({0, 0, 0}, 300.0, 200.0, 100.0, 50.0, kTeeLevel, cad::kPi));
    cad::ObjectGuard<OstrelTee>(id, cad::OpenMode::forRead)->list();
    EXPECT_EQ(transcript(), L"起始角度:180.000000\nOstrelTee  Layer: \"0\"  Handle = " + id.handle().toString());
}

TEST_F(FittingTest, TeeFilesItsKindAngleAndCapsByVersion)
{
    auto tee = MakeTee(kTeeUpper, 5.0);
    tee->SetIsDrawCap(2, false);
    const auto copy = Copy(*tee);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetTeeType(), kTeeUpper);
    EXPECT_EQ(copy->GetLength1(), 200.0);
    ExpectPoints(copy->GetVerts(), tee->GetVerts(), 0.0);
    copy->Set({0, 0, 0}, 300.0, 200.0, 100.0, 50.0, kTeeLevel, 0.0);
    EXPECT_EQ(Draw(*copy).polylines.size(), 5u);  // cap 2 stays off

    cad::MemoryFiler older = Items(*tee);
    older.items()[kTeeVersionItem].value = std::uint64_t{1};
    older.items().resize(older.items().size() - 3);
    OstrelTee fromOlder;
    ASSERT_EQ(fromOlder.dwgInFields(&older), cad::Status::ok);
    EXPECT_EQ(fromOlder.GetTeeType(), kTeeUpper);
    ExpectPoints(fromOlder.GetVerts(), tee->GetVerts(), 0.0);
    fromOlder.Set({0, 0, 0}, 300.0, 200.0, 100.0, 50.0, kTeeLevel, 0.0);
    EXPECT_EQ(Draw(fromOlder).polylines.size(), 6u);  // all caps on

    cad::MemoryFiler newer = Items(*tee);
    newer.items()[kTeeVersionItem].value = std::uint64_t{3};
    OstrelTee proxy;
    EXPECT_EQ(proxy.dwgInFields(&newer), cad::Status::makeMeProxy);
}

TEST_F(FittingTest, LevelTeeBodyAndExport)
{
    auto tee = MakeTee(kTeeLevel, 0.0, 0);
    tee->SetHasCover(true);
    const TrayDrawRecorder drawn = Draw(*tee, cad::RegenType::hideOrShadeCommand);
    // Three walls per corner chain, the back wall, the floor and the cover.
    ASSERT_EQ(drawn.shells.size(), 9u);
    ExpectPoints(drawn.shells[7].vertices, kLevelOutline);
    ExpectPoints(drawn.shells[8].vertices, Raised(kLevelOutline, 50));
    ExpectPoints(drawn.shells[6].vertices, {{-150, -50, 0}, {150, -50, 0}, {150, -50, 50}, {-150, -50, 50}});

    tee->SetDisplayStyle(1);
    const TrayDrawRecorder filleted = Draw(*tee, cad::RegenType::renderCommand);
    EXPECT_EQ(filleted.shells.size(), 43u);  // 20 + 20 + 1 walls, floor, cover
    EXPECT_EQ(filleted.shells[41].vertices.size(), 44u);

    // The export's floor has the fans whatever the style: 7 walls, then per
    // level two fans of 18 and the run's and the branch's quadrilaterals.
    tee->SetDisplayStyle(0);
    tee->Export3DFace();
    const auto faces = Faces();
    ASSERT_EQ(faces.size(), 7u + 2 * 38u);
    ExpectPoints(faces[43].corners, {{150, 50, 0}, {-150, 50, 0}, {-150, -50, 0}, {150, -50, 0}});
    ExpectPoints(faces[44].corners, {{50, 50, 0}, {50, 150, 0}, {-50, 150, 0}, {-50, 50, 0}});
    EXPECT_TRUE(Near(faces[7].corners[0], {50, 50, 0}));
    EXPECT_TRUE(Near(faces[25].corners[0], {-50, 50, 0}));
    ExpectPoints(faces[82].corners, {{50, 50, 50}, {50, 150, 50}, {-50, 150, 50}, {-50, 50, 50}});
}

// A riser tee stands upright: its side profiles lie on both sides of the
// run and its branch reaches the branch end above or below.
TEST_F(FittingTest, RiserTeeBodyStandsUpToItsBranchEnd)
{
    const struct {
        TeeType type;
        std::size_t walls;
        double runBottom, runTop;
    } cases[] = {{kTeeLower, 4, 1000, 1050}, {kTeeUpper, 5, 1000, 1050}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        auto tee = MakeTee(c.type, 1000.0);
        const TrayDrawRecorder drawn = Draw(*tee, cad::RegenType::hideOrShadeCommand);
        ASSERT_EQ(drawn.shells.size(), 2 + c.walls);
        const cad::Point3dArray& side = drawn.shells[0].vertices;
        ASSERT_EQ(side.size(), 10u);
        const double y = side[0].y;
        EXPECT_NEAR(std::abs(y), 50.0, 1e-9);
        for (const cad::Point3d& pt : side)
            EXPECT_NEAR(pt.y, y, 1e-9);
        for (const cad::Point3d& pt : drawn.shells[1].vertices)
            EXPECT_NEAR(pt.y, -y, 1e-9);
        // The run between the floor level and the tray height; points 3 and
        // 4 at the branch end, beside branch end 1.
        for (const std::size_t i : {0u, 1u, 6u, 7u, 8u, 9u})
            EXPECT_TRUE(std::abs(side[i].z - c.runBottom) < 1e-9 || std::abs(side[i].z - c.runTop) < 1e-9)
                << i << ": " << side[i].z;
        const cad::Point3d branchEnd = tee->GetVert(1);
        EXPECT_TRUE(Near(side[4], {branchEnd.x, y, branchEnd.z}));
        EXPECT_TRUE(Near(side[3], {branchEnd.x + 50, y, branchEnd.z}));

        // The walls are written; the ten-corner profiles are not.
        const std::size_t before = Faces().size();
        tee->Export3DFace();
        EXPECT_EQ(Faces().size() - before, c.walls);
    }
}
