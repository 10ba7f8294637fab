/*
 * Checks the riser OstrelVerticalLink, two level elbows joined by an upright run, from its getters
 * and filed record to drawing, grips, transforms and explode. Borders, plan lines and snap points
 * are compared with one ten-corner outline and picked from it by corner number, so a change of
 * shape shows up in several tests at once. Drawing goes through the fixture's Draw, whose answer
 * has to be read before the next Draw replaces it.
 */
#include "TrayPieceTestSupport.h"

#include "common/drawing/CLayerUtil.h"
#include "host/database/entities/Polyline3d.h"
#include "host/geometry/Matrix3d.h"
#include "host/geometry/Plane.h"

#include <numbers>

namespace {


cad::Point3dArray Vertices(const cad::Polyline3d& polyline) { return polyline.curvePoints(); }

// The default riser's outline: e 200, t 50, w 100, h 2000.
const cad::Point3dArray kDefaultOutline{{0, 50, 0},      {200, 50, 0},     {250, 50, 0},     {250, 50, 2000},
                                        {450, 50, 2000}, {450, -50, 2000}, {250, -50, 2000}, {250, -50, 0},
                                        {200, -50, 0},   {0, -50, 0}};

} // namespace

TEST_F(TrayPieceTest, RiserDefaultsPathAndBorders)
{
    // The length is two elbows plus the thickness, 2 * 200 + 50 = 450; the vertical piece is the
    // height less both elbows, 2000 - 2 * 200 = 1600.
    const OstrelVerticalLink riser;
    EXPECT_EQ(riser.GetLength(), 450.0);
    EXPECT_EQ(riser.GetVerticalBridgeLength(), 1600.0);
    EXPECT_TRUE(riser.GetEndPoint().isEqualTo({450, 0, 2000}));
    ExpectPoints(riser.GetPathPoints(), {{0, 0, 0}, {200, 0, 0}, {250, 0, 0}, {250, 0, 2000}, {450, 0, 2000}});

    // Corners i and 9 - i face each other across the width, so {2, 3, 6, 7} is the upright face at
    // x = 250, {0, 1, 8, 9} the lower elbow up to x = 200 and {3, 4, 5, 6} the upper one from x =
    // 250 to 450. The caller owns the returned polylines, hence the unique_ptr.
    const struct {
        std::unique_ptr<cad::Polyline3d> border;
        std::vector<int> corners;
    } borders[] = {
        {std::unique_ptr<cad::Polyline3d>(riser.GetVBridge3dBorderPolyline()), {2, 3, 6, 7}},
        {std::unique_ptr<cad::Polyline3d>(riser.GetConcave3dBorderPolyline()), {0, 1, 8, 9}},
        {std::unique_ptr<cad::Polyline3d>(riser.GetConvex3dBorderPolyline()), {3, 4, 5, 6}},
    };
    for (const auto& b : borders) {
        EXPECT_TRUE(b.border->isClosed());
        cad::Point3dArray expected;
        for (const int i : b.corners)
            expected.push_back(kDefaultOutline[i]);
        ExpectPoints(Vertices(*b.border), expected);
    }

    // Elbows taller than the riser are not corrected.
    OstrelVerticalLink low;
    // With elbows of 200 this gives 300 - 400 = -100, so users of the length can meet a negative
    // value.
    low.SetHeight(300);
    EXPECT_EQ(low.GetVerticalBridgeLength(), -100.0);
}

// Only the direction's plan part counts: its z changes nothing.
TEST_F(TrayPieceTest, RiserFollowsItsDirectionInPlan)
{
    OstrelVerticalLink riser;
    riser.SetStartPoint({1000, 0, 500});
    // The plan part (0, 2) counts as the unit vector (0, 1), so the end lies at y = 0 + 450 and z
    // = 500 + 2000.
    riser.SetDirection({0, 2, 7});
    EXPECT_TRUE(riser.GetEndPoint().isEqualTo({1000, 450, 2500}));
    ExpectPoints(riser.GetPathPoints(),
                 {{1000, 0, 500}, {1000, 200, 500}, {1000, 250, 500}, {1000, 250, 2500}, {1000, 450, 2500}});
    const std::unique_ptr<cad::Polyline3d> lower(riser.GetConcave3dBorderPolyline());
    ExpectPoints(Vertices(*lower), {{950, 0, 500}, {950, 200, 500}, {1050, 200, 500}, {1050, 0, 500}});
}

TEST_F(TrayPieceTest, RiserFilesItsFieldsInOrder)
{
    using T = cad::FilerItemType;
    // The component base files its items first; the riser's own record starts with the uint16 at
    // item 2. Reading relies on this order, so a moved field would misread existing records.
    const cad::FilerItems items = FiledItems(*FullRiser());
    const std::vector<T> expected{T::uint16, T::string, T::uint16, T::point3d, T::real,  T::real,  T::real,
                                  T::real,   T::string, T::string, T::string,  T::vector3d};
    ASSERT_EQ(items.size(), expected.size());
    for (std::size_t i = 0; i < items.size(); ++i)
        EXPECT_EQ(items[i].type, expected[i]) << i;

    EXPECT_EQ(std::get<std::wstring>(items[10].value), L"垂直段");
    // The direction is filed as it was set, neither brought to unit length nor stripped of its z.
    EXPECT_EQ(std::get<cad::Point3d>(items[11].value), cad::Point3d(0, 3, 0.5));
}

// The plan: the closed outline, three cross lines, two of them again at the
// other level, and a chevron in each elbow; proxies get the same.
TEST_F(TrayPieceTest, RiserDrawsItsPlan)
{
    for (const cad::RegenType type : {cad::RegenType::standardDisplay, cad::RegenType::forExplode,
                                      cad::RegenType::saveWorldDrawForProxy}) {
        OstrelVerticalLink riser;
        const TrayDrawRecorder plan = Draw(riser, type);
        EXPECT_TRUE(DrawAnswer());
        // 10 outline edges + 3 cross lines + 2 repeated ones + 2 chevrons = 17; the equal
        // primitive count shows that no shell, arc or pline came with them.
        ASSERT_EQ(plan.polylines.size(), 17u);
        EXPECT_EQ(plan.primitiveCount(), 17u);
        // Each edge is a separate two-point line, and the modulo closes the ring: edge 9 runs from
        // corner 9 back to corner 0.
        for (int i = 0; i < 10; ++i)
            ExpectPoints(plan.polylines[i].points, {kDefaultOutline[i], kDefaultOutline[(i + 1) % 10]});
        ExpectPoints(plan.polylines[10].points, {kDefaultOutline[1], kDefaultOutline[8]});
        ExpectPoints(plan.polylines[11].points, {kDefaultOutline[2], kDefaultOutline[7]});
        ExpectPoints(plan.polylines[12].points, {kDefaultOutline[3], kDefaultOutline[6]});
        ExpectPoints(plan.polylines[13].points, {{250, 50, 250}, {250, -50, 250}});
        ExpectPoints(plan.polylines[14].points, {{250, 50, 1750}, {250, -50, 1750}});
        // The chevrons point along the direction: their tips lie ahead.
        for (const std::size_t k : {15u, 16u}) {
            ASSERT_EQ(plan.polylines[k].points.size(), 3u);
            EXPECT_GT(plan.polylines[k].points[1].x, plan.polylines[k].points[0].x);
            EXPECT_NEAR(plan.polylines[k].points[1].y, 0.0, 1e-9);
        }
    }
    OstrelVerticalLink riser;
    EXPECT_EQ(Draw(riser, cad::RegenType::other).primitiveCount(), 0u);
}

// Nine faces: the lower plate with its walls standing up, the vertical
// plate with its walls standing back against the direction, the upper
// plate with its walls.
TEST_F(TrayPieceTest, RiserDrawsItsFacesIn3d)
{
    for (const cad::RegenType type : {cad::RegenType::hideOrShadeCommand, cad::RegenType::renderCommand}) {
        OstrelVerticalLink riser;
        const TrayDrawRecorder faces = Draw(riser, type);
        EXPECT_TRUE(DrawAnswer());
        ASSERT_EQ(faces.shells.size(), 9u);
        EXPECT_EQ(faces.primitiveCount(), 9u);
        // The order is plate, then its two walls, for the lower, vertical and upper part in turn.
        // The lower walls stop at x = 200, where the vertical part's walls begin. The upper walls
        // slant back from x = 250 at z = 2000 to x = 200 at z = 2050, the top of the vertical
        // walls.
        const cad::Point3dArray expected[] = {
            {{0, 50, 0}, {250, 50, 0}, {250, -50, 0}, {0, -50, 0}},
            {{0, 50, 0}, {200, 50, 0}, {200, 50, 50}, {0, 50, 50}},
            {{200, -50, 0}, {0, -50, 0}, {0, -50, 50}, {200, -50, 50}},
            {{250, 50, 0}, {250, 50, 2000}, {250, -50, 2000}, {250, -50, 0}},
            {{250, 50, 0}, {250, 50, 2050}, {200, 50, 2050}, {200, 50, 0}},
            {{250, -50, 2050}, {250, -50, 0}, {200, -50, 0}, {200, -50, 2050}},
            {{250, 50, 2000}, {450, 50, 2000}, {450, -50, 2000}, {250, -50, 2000}},
            {{250, 50, 2000}, {450, 50, 2000}, {450, 50, 2050}, {200, 50, 2050}},
            {{450, -50, 2000}, {250, -50, 2000}, {200, -50, 2050}, {450, -50, 2050}},
        };
        for (std::size_t k = 0; k < 9; ++k) {
            SCOPED_TRACE(k);
            ExpectPoints(faces.shells[k].vertices, expected[k]);
        }
    }
}

TEST_F(TrayPieceTest, RiserGripSnapsAndExtents)
{
    OstrelVerticalLink riser;
    riser.SetStartPoint({0, 0, 3000});
    cad::Point3dArray grips;
    ASSERT_EQ(riser.getGripPoints(grips), cad::Status::ok);
    ExpectPoints(grips, {{0, 0, 3000}});
    cad::Point3dArray stretch;
    ASSERT_EQ(riser.getStretchPoints(stretch), cad::Status::ok);
    ExpectPoints(stretch, grips);

    // Grip and stretch move the start in plan only; other indices do nothing.
    ASSERT_EQ(riser.moveGripPointsAt({0, 3}, {100, 50, 200}), cad::Status::ok);
    // Index 3 has no grip, so the first move applied once and gave (100, 50, 3000); this one adds
    // 10 in x, and both z offsets are dropped.
    ASSERT_EQ(riser.moveStretchPointsAt({0}, {10, 0, -70}), cad::Status::ok);
    EXPECT_TRUE(riser.GetStartPoint().isEqualTo({110, 50, 3000}));

    riser.SetStartPoint({0, 0, 0});
    cad::Point3dArray snaps;
    cad::IntArray ids;
    ASSERT_EQ(riser.getOsnapPoints(cad::OsnapMode::mid, 0, {100, 50, 0}, {0, 0, 0}, cad::Matrix3d(), snaps, ids),
              cad::Status::ok);
    // The start point, the ten outline corners and ten more points, among them the two edge
    // middles looked up below.
    ASSERT_EQ(snaps.size(), 21u);
    EXPECT_TRUE(snaps[0].isEqualTo({0, 0, 0}));
    ExpectPoints(cad::Point3dArray(snaps.begin() + 1, snaps.begin() + 11), kDefaultOutline);
    EXPECT_TRUE(HasPoint(snaps, {100, 50, 0}));     // middle of the lower elbow's side
    EXPECT_TRUE(HasPoint(snaps, {250, 50, 1000}));  // middle of the rising edge

    // The box follows the outline: it ends at z = 2000, not at the 2050 that the walls of the 3D
    // faces reach.
    cad::Extents3d extents;
    ASSERT_EQ(riser.getGeomExtents(extents), cad::Status::ok);
    EXPECT_TRUE(extents.minPoint().isEqualTo({0, -50, 0}));
    EXPECT_TRUE(extents.maxPoint().isEqualTo({450, 50, 2000}));
}

// Width and elbow length follow the scale, height and thickness do not; a
// rotated or mirrored riser keeps pointing along its run.
TEST_F(TrayPieceTest, RiserTransforms)
{
    OstrelVerticalLink scaled;
    ASSERT_EQ(scaled.transformBy(cad::Matrix3d::scaling(2.0, {0, 0, 0})), cad::Status::ok);
    EXPECT_EQ(scaled.GetWidth(), 200.0);
    EXPECT_EQ(scaled.GetElbowLength(), 400.0);
    EXPECT_EQ(scaled.GetThickness(), 50.0);
    EXPECT_EQ(scaled.GetHeight(), 2000.0);
    // 2 * 400 + 50 = 850 rather than twice 450, because the thickness stays at 50.
    EXPECT_EQ(scaled.GetLength(), 850.0);

    const struct {
        const char* name;
        cad::Matrix3d xform;
    } cases[] = {
        {"move", cad::Matrix3d::translation({10, 20, 30})},
        {"rotation", cad::Matrix3d::rotation(cad::kPi / 2, cad::Vector3d::kZAxis, {100, 0, 0})},
        {"mirror", cad::Matrix3d::mirroring(cad::Plane({0, 0, 0}, cad::Vector3d(1, 1, 0)))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OstrelVerticalLink riser;
        riser.SetDirection({1, 0, 0.25});
        // Taken before the transform, which changes the riser itself. The mirror maps (x, y) to
        // (-y, -x), so the path's end (450, 0, 2000) must turn up at (0, -450, 2000).
        cad::Point3dArray path = riser.GetPathPoints();
        for (cad::Point3d& pt : path)
            pt.transformBy(c.xform);
        ASSERT_EQ(riser.transformBy(c.xform), cad::Status::ok);
        ExpectPoints(riser.GetPathPoints(), path, 1e-9);
        // The path ignores the direction's z, so the comparison above could not notice its loss.
        EXPECT_EQ(riser.GetDirection().z, 0.25);
    }
}

// The three borders on the riser's layer go into model space of its own
// drawing; the pieces are the host's explode of the plan.
TEST_F(TrayPieceTest, RiserExplodesIntoItsOwnDrawing)
{
    // A second database beside the fixture's db(), so that borders posted to the wrong drawing
    // show up in the entity counts.
    cad::Database other(true, true);
    CLayerUtil::Add(L"桥架", 4, &other);
    const cad::ObjectId id = addToModelSpace(&other, FullRiser().release());
    {
        // The guard has its own scope so that the riser is no longer open for write when it is
        // opened for read below.
        cad::ObjectGuard<OstrelVerticalLink> layered(id, cad::OpenMode::forWrite);
        layered->setLayer(L"桥架");
    }
    const std::size_t before = ModelSpaceIds(db()).size();
    cad::ObjectGuard<OstrelVerticalLink> riser(id, cad::OpenMode::forRead);
    cad::EntityArray pieces;
    ASSERT_EQ(riser->explode(pieces), cad::Status::ok);
    EXPECT_EQ(pieces.size(), 17u);
    for (cad::Entity* piece : pieces)
        delete piece;
    EXPECT_EQ(ModelSpaceIds(db()).size(), before);

    const cad::ObjectIdArray ids = ModelSpaceIds(&other);
    // The riser itself is entity 0; the borders follow in the order vertical, concave, convex,
    // hence ids[k + 1] below.
    ASSERT_EQ(ids.size(), 4u);
    const std::unique_ptr<cad::Polyline3d> borders[] = {
        std::unique_ptr<cad::Polyline3d>(riser->GetVBridge3dBorderPolyline()),
        std::unique_ptr<cad::Polyline3d>(riser->GetConcave3dBorderPolyline()),
        std::unique_ptr<cad::Polyline3d>(riser->GetConvex3dBorderPolyline()),
    };
    for (std::size_t k = 0; k < 3; ++k) {
        cad::ObjectGuard<cad::Polyline3d> posted(ids[k + 1], cad::OpenMode::forRead);
        ASSERT_TRUE(posted);
        EXPECT_EQ(posted->layer(), L"桥架");
        ExpectPoints(Vertices(*posted.object()), Vertices(*borders[k]));
    }
}

TEST_F(TrayPieceTest, RiserGettersNeedTheRiserOpen)
{
    const cad::ObjectId id = add(FullRiser().release());
    cad::ObjectGuard<OstrelVerticalLink> riser(id, cad::OpenMode::forRead);
    // The guard gives up the riser without closing it, so close() is called by hand. The pointer
    // stays usable because the drawing owns the riser.
    OstrelVerticalLink* pRiser = riser.release();
    pRiser->close();
    // A closed riser answers zero instead of its stored width, which is still 300 once it is
    // reopened.
    EXPECT_EQ(pRiser->GetWidth(), 0.0);
    EXPECT_EQ(pRiser->GetConcaveModel(), L"");
    cad::ObjectGuard<OstrelVerticalLink> again(id, cad::OpenMode::forRead);
    EXPECT_EQ(again->GetWidth(), 300.0);
}
