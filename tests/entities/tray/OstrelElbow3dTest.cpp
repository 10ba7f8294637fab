// The elbow's 3D body as hide and shade draw it, and the 3D faces it
// writes into the drawing.
#include "FittingTestSupport.h"

#include "common/drawing/CLayerUtil.h"

#include <algorithm>
#include <cmath>

using namespace fitting_test;

namespace {


// W = 100, L = 200, T = 50, start angle 0, at the origin.
std::unique_ptr<OstrelElbow> MakeElbow(ElbowType type, short style, bool cover)
{
    auto elbow = std::make_unique<OstrelElbow>(cad::Point3d(0, 0, 0), 200.0, 100.0, 50.0, type, 0.0, cad::kPi / 2.0);
    elbow->SetDisplayStyle(style);
    elbow->SetHasCover(cover);
    return elbow;
}

std::vector<const WorldDrawRecorder::Shell*> ShellsOfSize(const TrayDrawRecorder& drawn, std::size_t corners)
{
    std::vector<const WorldDrawRecorder::Shell*> found;
    for (const auto& shell : drawn.shells)
        if (shell.vertices.size() == corners)
            found.push_back(&shell);
    return found;
}

} // namespace

TEST_F(FittingTest, LevelElbowBodyHasWallsAlongBothEdgesAndAFloor)
{
    const auto elbow = MakeElbow(kElbowLevel, 0, false);
    const TrayDrawRecorder drawn = Draw(*elbow, cad::RegenType::hideOrShadeCommand);
    // Three walls along the inner edge, two along the outer one, the floor.
    ASSERT_EQ(drawn.shells.size(), 6u);
    ExpectPoints(drawn.shells[0].vertices, {{150, 50, 0}, {100, 50, 0}, {100, 50, 50}, {150, 50, 50}});
    ExpectPoints(drawn.shells[4].vertices, {{-50, -50, 0}, {150, -50, 0}, {150, -50, 50}, {-50, -50, 50}});
    const cad::Point3dArray floor{{150, 50, 0},  {100, 50, 0},  {50, 100, 0},  {50, 150, 0},
                                  {-50, 150, 0}, {-50, -50, 0}, {150, -50, 0}};
    ExpectPoints(drawn.shells[5].vertices, floor);
    EXPECT_EQ(drawn.shells[5].faces, (std::vector<std::int32_t>{7, 0, 1, 2, 3, 4, 5, 6}));

    const TrayDrawRecorder covered = Draw(*MakeElbow(kElbowLevel, 0, true), cad::RegenType::renderCommand);
    ASSERT_EQ(covered.shells.size(), 7u);
    ExpectPoints(covered.shells[6].vertices, Raised(floor, 50));
}

// Fillets follow the arc one point per 5 degrees, on both edges with style 3.
TEST_F(FittingTest, FilletedElbowBodyFollowsItsArcs)
{
    const TrayDrawRecorder drawn = Draw(*MakeElbow(kElbowLevel, 3, false), cad::RegenType::hideOrShadeCommand);
    const auto floors = ShellsOfSize(drawn, 42);
    ASSERT_EQ(floors.size(), 1u);
    EXPECT_EQ(drawn.shells.size(), 41u);  // 20 walls per edge and the floor
    const cad::Point3dArray& floor = floors[0]->vertices;
    const double n = 200 - (50 + 100 * kQuarterBulge);
    EXPECT_TRUE(Near(floor[1], {100, 50, 0}));
    EXPECT_TRUE(Near(floor[19], {50, 100, 0}));
    EXPECT_TRUE(Near(floor[20], {50, 150, 0}));
    EXPECT_TRUE(Near(floor[21], {-50, 150, 0}));
    EXPECT_TRUE(Near(floor[22], {-50, -50 + n, 0}));
    EXPECT_TRUE(Near(floor[40], {-50 + n, -50, 0}));
    // Halfway along the inner fillet about (100, 100).
    EXPECT_NEAR(floor[10].distanceTo({100, 100, 0}), 50.0, 1e-9);
}

TEST_F(FittingTest, LevelElbowExportsWallsFanAndQuadrilaterals)
{
    CLayerUtil::Add(L"桥架三维", 3, db());
    auto elbow = MakeElbow(kElbowLevel, 3, true);
    elbow->setLayer(CLayerUtil::GetLayerId(L"桥架三维", db()));
    elbow->Export3DFace();
    const auto faces = Faces();
    // 40 walls; each floor: 18 fan triangles and two quadrilaterals.
    ASSERT_EQ(faces.size(), 80u);
    for (const auto& face : faces)
        EXPECT_EQ(face.layer, L"桥架三维");
    const auto triangles = std::count_if(faces.begin(), faces.end(), [](const auto& f) { return f.triangle; });
    EXPECT_EQ(triangles, 36);
    // After the walls: the fan about the apex (50, 50), then the floor's
    // quadrilaterals with the sharp outer corner.
    EXPECT_TRUE(Near(faces[40].corners[0], {50, 50, 0}));
    ExpectPoints(faces[58].corners, {{150, 50, 0}, {-50, 50, 0}, {-50, -50, 0}, {150, -50, 0}});
    ExpectPoints(faces[59].corners, {{50, 150, 0}, {-50, 150, 0}, {-50, 50, 0}, {50, 50, 0}});
    ExpectPoints(faces[78].corners, {{150, 50, 50}, {-50, 50, 50}, {-50, -50, 50}, {150, -50, 50}});
    EXPECT_EQ(elbow->database(), nullptr);  // the elbow itself is not changed
}

// A riser elbow's body: two side profiles (which export nothing, having
// more than four corners) and the strips across its width.
TEST_F(FittingTest, RiserElbowBodiesAndTheirExport)
{
    const struct {
        ElbowType type;
        std::size_t profileCorners;
        std::size_t strips;
    } cases[] = {{kElbowLowerOuter, 7, 3}, {kElbowLowerInner, 7, 2}, {kElbowLower135, 6, 2},
                 {kElbowUpper, 7, 3},      {kElbowUpper135, 6, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        auto elbow = MakeElbow(c.type, 0, true);  // the cover has no effect
        elbow->SetCenterPoint({0, 0, 1000});
        const TrayDrawRecorder drawn = Draw(*elbow, cad::RegenType::hideOrShadeCommand);
        ASSERT_EQ(drawn.shells.size(), 2 + c.strips);
        EXPECT_EQ(drawn.shells[0].vertices.size(), c.profileCorners);
        EXPECT_EQ(drawn.shells[1].vertices.size(), c.profileCorners);
        // The profiles lie on the two sides of the elbow, and the body
        // reaches both branch ends.
        for (const cad::Point3d& pt : drawn.shells[0].vertices)
            EXPECT_NEAR(std::abs(pt.y), 50.0, 1e-9);
        for (const cad::Point3d& branchEnd : elbow->GetVerts()) {
            const bool reached = std::any_of(drawn.shells[0].vertices.begin(), drawn.shells[0].vertices.end(),
                                             [&](const cad::Point3d& pt) {
                                                 return Near(pt, {branchEnd.x, pt.y, branchEnd.z}, 1e-6);
                                             });
            EXPECT_TRUE(reached);
        }

        const std::size_t before = Faces().size();
        elbow->Export3DFace();
        EXPECT_EQ(Faces().size() - before, c.strips);
    }
}

TEST_F(FittingTest, UpperElbowStripsRunAlongItsInnerFace)
{
    auto elbow = MakeElbow(kElbowUpper, 0, false);
    elbow->SetCenterPoint({0, 0, 1000});
    elbow->Export3DFace();
    const auto faces = Faces();
    ASSERT_EQ(faces.size(), 3u);
    // The level leg's floor from its end back by (L - T) / 2, then down the
    // riser to its end 150 below.
    ExpectPoints(faces[0].corners, {{150, -50, 1000}, {75, -50, 1000}, {75, 50, 1000}, {150, 50, 1000}});
    ExpectPoints(faces[1].corners, {{75, -50, 1000}, {0, -50, 925}, {0, 50, 925}, {75, 50, 1000}});
    ExpectPoints(faces[2].corners, {{0, -50, 925}, {0, -50, 850}, {0, 50, 850}, {0, 50, 925}});
}
