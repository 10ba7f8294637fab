/*
 * Pins down the four-way cross: its branch ends and outline, plan drawing, exploded pieces,
 * listing, filing and 3D body. Nearly every expectation is derived from one 16-point outline,
 * walked counterclockwise with four points per corner, so the plan, floor and cover are checked
 * against the same numbers. The tests share a fixture that draws into a recorder, explodes, copies
 * through filing and reads back exported faces. Expected indexes follow the order of drawing, so a
 * change in that order breaks them even when the shape stays right.
 */
#include "FittingTestSupport.h"

#include <cmath>

using namespace fitting_test;

namespace {


// L = 200, W = 100, T = 50 at (0, 0, z).
std::unique_ptr<OstrelCross> MakeCross(double startAngle = 0.0, double z = 0.0, short style = 0)
{
    auto cross = std::make_unique<OstrelCross>(cad::Point3d(0, 0, z), 200.0, 100.0, 50.0, startAngle);
    cross->SetDisplayStyle(style);
    return cross;
}

// Points 4k to 4k+3 belong to corner k, and the cap of the next branch joins 4k+3 to 4k+4. The
// ends lie at L/2 = 100 and the edges at W/2 = 50; each corner cut starts halfway between, at 75.
const cad::Point3dArray kOutline{{100, 50, 0},   {75, 50, 0},    {50, 75, 0},    {50, 100, 0},
                                 {-50, 100, 0},  {-50, 75, 0},   {-75, 50, 0},   {-100, 50, 0},
                                 {-100, -50, 0}, {-75, -50, 0},  {-50, -75, 0},  {-50, -100, 0},
                                 {50, -100, 0},  {50, -75, 0},   {75, -50, 0},   {100, -50, 0}};

// Index of the cross's own version item in its filed items.
constexpr std::size_t kCrossVersionItem = 16;

} // namespace

TEST_F(FittingTest, CrossBranchEndsAndOutline)
{
    const auto cross = MakeCross();
    ExpectPoints(cross->GetVerts(), {{100, 0, 0}, {0, 100, 0}, {-100, 0, 0}, {0, -100, 0}});
    ExpectPoints(cross->GetBoundaryPoints(), kOutline);
    EXPECT_EQ(cross->GetLinkType(), L"水平等径");

    // A start angle of 45 degrees turns the whole outline about the centre.
    cad::Point3dArray turned = kOutline;
    for (cad::Point3d& pt : turned)
        pt.rotateBy(cad::kPi / 4.0, cad::Vector3d::kZAxis);
    ExpectPoints(MakeCross(cad::kPi / 4.0)->GetBoundaryPoints(), turned);
}

TEST_F(FittingTest, CrossPlanByCornerStyleAndCaps)
{
    // Style 0: cap 0, then each corner as one four-point polyline followed
    // by the next cap.
    auto cross = MakeCross(0.0, 15.0);
    TrayDrawRecorder drawn = Draw(*cross);
    ASSERT_EQ(drawn.polylines.size(), 8u);
    const cad::Point3dArray p = Raised(kOutline, 15.0);
    // Cap 0 closes the ring from the last point back to the first, so it pairs indexes 0 and 15.
    ExpectPoints(drawn.polylines[0].points, {p[0], p[15]});
    for (std::size_t k = 0; k < 4; ++k)
        ExpectPoints(drawn.polylines[1 + 2 * k].points, {p[4 * k], p[4 * k + 1], p[4 * k + 2], p[4 * k + 3]});
    // Caps take the even places: polyline 6 is cap 3, between corner 2 (points 8 to 11) and corner
    // 3 (points 12 to 15).
    ExpectPoints(drawn.polylines[6].points, {p[11], p[12]});

    // Style 3: line, quarter arc, line per corner.
    cross->SetDisplayStyle(3);
    drawn = Draw(*cross);
    ASSERT_EQ(drawn.arcs.size(), 4u);
    // Four caps and two straight lines for each of the four corners; the arcs are recorded apart.
    EXPECT_EQ(drawn.polylines.size(), 12u);
    const cad::Point3d centres[] = {{75, 75, 15}, {-75, 75, 15}, {-75, -75, 15}, {75, -75, 15}};
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_TRUE(Near(drawn.arcs[k].center, centres[k]));
        EXPECT_NEAR(drawn.arcs[k].radius, 25.0, 1e-9);
        EXPECT_NEAR(drawn.arcs[k].sweep, cad::kPi / 2.0, 1e-9);
    }

    // All caps off leaves the ends open; the centre lines cross at the centre.
    cross->SetDisplayStyle(0);
    for (int i = 0; i < 4; ++i)
        cross->SetIsDrawCap(i, false);
    cross->SetIsDrawCenterLine(true);
    cross->SetCenterLineWidth(0.0);
    drawn = Draw(*cross);
    // Two centre lines, drawn first, and the four corners.
    ASSERT_EQ(drawn.polylines.size(), 6u);
    ExpectPoints(drawn.polylines[0].points, {{100, 0, 15}, {-100, 0, 15}});
    ExpectPoints(drawn.polylines[1].points, {{0, 100, 15}, {0, -100, 15}});
}

TEST_F(FittingTest, CrossExplodesIntoCornersAndCaps)
{
    auto cross = MakeCross(0.0, 15.0);
    cross->SetLineWidth(1.5);
    Pieces pieces = Explode(*cross);
    ASSERT_EQ(pieces.status, cad::Status::ok);
    ASSERT_EQ(pieces.entities.size(), 8u);
    EXPECT_EQ(pieces.polyline(1)->numVerts(), 4u);
    EXPECT_DOUBLE_EQ(pieces.polyline(1)->elevation(), 15.0);

    cross->SetDisplayStyle(1);
    pieces = Explode(*cross);
    // Four caps and three pieces per corner. Piece 0 is cap 0 and piece 1 the first line, so piece
    // 2 is the fillet of corner 0. It runs from (50, 75) to (75, 50), against the outline's order,
    // which is counterclockwise about (75, 75) and so gives a positive bulge.
    ASSERT_EQ(pieces.entities.size(), 16u);
    ExpectPoints(pieces.points(2), {{50, 75, 15}, {75, 50, 15}});
    double bulge = 0;
    pieces.polyline(2)->getBulgeAt(0, bulge);
    EXPECT_NEAR(bulge, kQuarterBulge, 1e-12);
}

TEST_F(FittingTest, CrossListsTheHostsLinesOnly)
{
    // The start angle of 1.0 must not show up in the listing.
    const cad::ObjectId id = add(new OstrelCross({0, 0, 0}, 200.0, 100.0, 50.0, 1.0));
    cad::ObjectGuard<OstrelCross>(id, cad::OpenMode::forRead)->list();
    EXPECT_EQ(transcript(), L"OstrelCross  Layer: \"0\"  Handle = " + id.handle().toString());
}

TEST_F(FittingTest, CrossFilesItsAngleAndCapsByVersion)
{
    auto cross = MakeCross(0.5, 7.0);
    cross->SetIsDrawCap(3, false);
    const auto copy = Copy(*cross);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetStartAngle(), 0.5);
    ExpectPoints(copy->GetVerts(), cross->GetVerts(), 0.0);
    // Seven instead of eight: the switched-off cap 3 came through the copy.
    EXPECT_EQ(Draw(*copy).polylines.size(), 7u);

    // Version 1 holds the start angle only: the caps stay on.
    cad::MemoryFiler older = Items(*cross);
    older.items()[kCrossVersionItem].value = std::uint64_t{1};
    // Drops the four cap switches from the end, as a version 1 record stops at the angle. The
    // source has cap 3 off, so eight polylines below prove that the default was used.
    older.items().resize(older.items().size() - 4);
    OstrelCross fromOlder;
    ASSERT_EQ(fromOlder.dwgInFields(&older), cad::Status::ok);
    EXPECT_EQ(fromOlder.GetStartAngle(), 0.5);
    ExpectPoints(fromOlder.GetVerts(), cross->GetVerts(), 0.0);
    EXPECT_EQ(Draw(fromOlder).polylines.size(), 8u);

    cad::MemoryFiler newer = Items(*cross);
    newer.items()[kCrossVersionItem].value = std::uint64_t{3};
    OstrelCross proxy;
    EXPECT_EQ(proxy.dwgInFields(&newer), cad::Status::makeMeProxy);
}

// Walls never close the branch ends; the exported floor always has the
// four fans.
TEST_F(FittingTest, CrossBodyAndExport)
{
    auto cross = MakeCross();
    cross->SetHasCover(true);
    TrayDrawRecorder drawn = Draw(*cross, cad::RegenType::hideOrShadeCommand);
    ASSERT_EQ(drawn.shells.size(), 14u);  // three walls per corner, floor, cover
    ExpectPoints(drawn.shells[12].vertices, kOutline);
    ExpectPoints(drawn.shells[13].vertices, Raised(kOutline, 50));
    ExpectPoints(drawn.shells[0].vertices, {{100, 50, 0}, {75, 50, 0}, {75, 50, 50}, {100, 50, 50}});

    cross->SetDisplayStyle(3);
    drawn = Draw(*cross, cad::RegenType::renderCommand);
    // Each corner has 18 arc steps of 5 degrees and two straight walls, so 80 walls come before
    // the floor and cover. The floor outline has 21 points per corner, 84 in all.
    ASSERT_EQ(drawn.shells.size(), 82u);  // 20 walls per corner
    EXPECT_EQ(drawn.shells[80].vertices.size(), 84u);

    cross->SetDisplayStyle(0);
    cross->Export3DFace();
    const auto faces = Faces();
    // 12 walls, then floor and cover with 74 faces each: four fans of 18 triangles and two
    // rectangles, 160 in total. The floor's fans fill 12 to 83 and its rectangles are 84 and 85;
    // the cover ends with face 159.
    ASSERT_EQ(faces.size(), 12u + 2 * (4 * 18u + 2));
    ExpectPoints(faces[84].corners, {{100, 50, 0}, {-100, 50, 0}, {-100, -50, 0}, {100, -50, 0}});
    ExpectPoints(faces[85].corners, {{50, 100, 0}, {-50, 100, 0}, {-50, -100, 0}, {50, -100, 0}});
    const cad::Point3d apexes[] = {{50, 50, 0}, {-50, 50, 0}, {-50, -50, 0}, {50, -50, 0}};
    for (std::size_t k = 0; k < 4; ++k)
        EXPECT_TRUE(Near(faces[12 + 18 * k].corners[0], apexes[k]));
    ExpectPoints(faces[159].corners, {{50, 100, 50}, {-50, 100, 50}, {-50, -100, 50}, {50, -100, 50}});
}
