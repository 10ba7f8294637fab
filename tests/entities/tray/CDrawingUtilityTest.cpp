/*
 * Checks the shared tray drawing helpers in three groups: those that send graphics to a draw
 * context, those that only compute points, counts or frames, and those that add faces to a
 * database. The first group draws into a recorder, and the tests look at which kind of graphic
 * arrived as well as at its coordinates. The last group needs a real drawing, so it runs on a
 * fixture that reads the faces back from model space.
 */
#include "TrayDrawRecorder.h"

#include "common/drawing/DrawingTestFixture.h"

#include "entities/tray/CCoordinateUtility.h"
#include "entities/tray/CDrawingUtility.h"

#include "host/database/entities/Face.h"
#include "host/geometry/Matrix3d.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kUtilityPi = std::numbers::pi;
const cad::Tol kUtilityTight(1e-9, 1e-9);

void ExpectPoint(const cad::Point3d& actual, const cad::Point3d& expected)
{
    EXPECT_TRUE(actual.isEqualTo(expected, kUtilityTight)) << actual.x << "," << actual.y << "," << actual.z;
}

} // namespace

// Thin lines and proxy graphics are primitives; wider lines a polyline of
// that width.
TEST(CDrawingUtilityTest, PlanLinesFollowTheWidthRule)
{
    struct Case {
        double width;
        cad::RegenType regen;
        bool asEntity;
    };
    // The limit lies above 0.0005 and 0.001 already counts as wide. Saving proxy graphics
    // overrides the width, so even 10 stays a primitive there, whereas explode gets the polyline
    // entity.
    for (const Case& c : {Case{0.0005, cad::RegenType::standardDisplay, false},
                          Case{0.001, cad::RegenType::standardDisplay, true},
                          Case{10.0, cad::RegenType::forExplode, true},
                          Case{10.0, cad::RegenType::saveWorldDrawForProxy, false}}) {
        TrayDrawRecorder wd(c.regen);
        CDrawingUtility::DrawLine(&wd, {0, 0}, {100, 0}, 30.0, c.width);
        ASSERT_EQ(wd.plines.size(), c.asEntity ? 1u : 0u) << c.width;
        ASSERT_EQ(wd.polylines.size(), c.asEntity ? 0u : 1u) << c.width;
        if (c.asEntity) {
            EXPECT_DOUBLE_EQ(wd.plines[0].width, c.width);
            EXPECT_DOUBLE_EQ(wd.plines[0].elevation, 30.0);
        } else {
            // The primitive has no elevation of its own, so the height must be in the z of its
            // points.
            ExpectPoint(wd.polylines[0].points[1], {100, 0, 30});
        }
    }
}

TEST(CDrawingUtilityTest, ClosedPolylineReturnsToItsFirstPoint)
{
    TrayDrawRecorder thin;
    CDrawingUtility::DrawPolyline(&thin, {{0, 0}, {10, 0}, {10, 10}}, 5.0, 0.0, true);
    ASSERT_EQ(thin.polylines.size(), 1u);
    // Three points become four because the closing side is drawn by repeating the first point; the
    // wide entity below carries a closed flag instead.
    ASSERT_EQ(thin.polylines[0].points.size(), 4u);
    ExpectPoint(thin.polylines[0].points[3], {0, 0, 5});

    // A wide one is drawn in the colour the drawing has at that moment.
    TrayDrawRecorder wide;
    wide.setColor(4);
    CDrawingUtility::DrawPolyline(&wide, {{0, 0}, {10, 0}, {10, 10}}, 5.0, 2.0, true);
    ASSERT_EQ(wide.plines.size(), 1u);
    EXPECT_TRUE(wide.plines[0].closed);
    EXPECT_EQ(wide.plineColors[0], 4);
}

TEST(CDrawingUtilityTest, ArcsByBulgeAndWidth)
{
    TrayDrawRecorder straight;
    // At zero width, neither a bulge of 0 nor a negative one makes an arc primitive; both calls
    // end as polyline primitives.
    CDrawingUtility::DrawArc(&straight, {0, 0}, {100, 0}, 7.0, 0.0, 0.0);
    CDrawingUtility::DrawArc(&straight, {0, 0}, {100, 0}, 7.0, -1.0, 0.0);
    EXPECT_EQ(straight.polylines.size(), 2u);
    EXPECT_TRUE(straight.arcs.empty());

    TrayDrawRecorder half;
    // Bulge is the tangent of a quarter of the sweep, so 1 means a half circle: chord 100, radius
    // 50, centre at (50, 0). The ends differ in height, 7 and 9, and the arc lies flat at the
    // start's.
    CDrawingUtility::DrawArc(&half, cad::Point3d(0, 0, 7), cad::Point3d(100, 0, 9), 1.0, 0.0);
    ASSERT_EQ(half.arcs.size(), 1u);
    ExpectPoint(half.arcs[0].center, {50, 0, 7});
    EXPECT_NEAR(half.arcs[0].radius, 50.0, 1e-9);
    EXPECT_NEAR(half.arcs[0].sweep, kUtilityPi, 1e-9);
    EXPECT_TRUE(half.arcs[0].startVector.isEqualTo({-50, 0, 0}, kUtilityTight));
    EXPECT_TRUE(half.arcs[0].normal.isEqualTo(cad::Vector3d::kZAxis));

    TrayDrawRecorder wide;
    CDrawingUtility::DrawArc(&wide, {0, 0}, {100, 0}, 7.0, 1.0, 10.0);
    ASSERT_EQ(wide.plines.size(), 1u);
    EXPECT_DOUBLE_EQ(wide.plines[0].width, 10.0);

    TrayDrawRecorder proxy(cad::RegenType::saveWorldDrawForProxy);
    // The same wide arc falls back to an arc primitive for proxy graphics, as wide lines do.
    CDrawingUtility::DrawArc(&proxy, {0, 0}, {100, 0}, 7.0, 1.0, 10.0);
    EXPECT_EQ(proxy.arcs.size(), 1u);
    EXPECT_TRUE(proxy.plines.empty());
}

// One chord per 5 degrees, ends included, on the arc at the start's height.
TEST(CDrawingUtilityTest, ArcPointsOnePerFiveDegrees)
{
    // A bulge of tan(π/8) is a 90 degree sweep: 90 / 5 = 18 chords and so 19 points. The second
    // point must lie at 5 degrees, which is π/36.
    const cad::Point3dArray quarter =
        CDrawingUtility::GetArcPoints({100, 0}, {0, 100}, 12.0, std::tan(kUtilityPi / 8.0));
    ASSERT_EQ(quarter.size(), 19u);
    ExpectPoint(quarter.front(), {100, 0, 12});
    ExpectPoint(quarter.back(), {0, 100, 12});
    for (const cad::Point3d& pt : quarter)
        EXPECT_NEAR(cad::Point3d(0, 0, 12).distanceTo(pt), 100.0, 1e-9);
    ExpectPoint(quarter[1], {100 * std::cos(kUtilityPi / 36), 100 * std::sin(kUtilityPi / 36), 12});

    // A sweep of 2 degrees is shorter than one step, yet both ends must still come back.
    const double twoDegrees = std::tan(2.0 * kUtilityPi / 180.0 / 4.0);
    EXPECT_EQ(CDrawingUtility::GetArcPoints({100, 0}, {0, 100}, 0.0, twoDegrees).size(), 2u);

    // A clockwise arc runs from its start to its end too.
    const cad::Point3dArray clockwise =
        CDrawingUtility::GetArcPoints({0, 100}, {100, 0}, 0.0, -std::tan(kUtilityPi / 8.0));
    ASSERT_EQ(clockwise.size(), 19u);
    ExpectPoint(clockwise.back(), {100, 0, 0});
}

TEST(CDrawingUtilityTest, ArrowIsCentredOnItsSegment)
{
    TrayDrawRecorder wd;
    CDrawingUtility::DrawArrow(&wd, {0, 0}, {100, 0}, 20.0, 10.0, 3.0);
    ASSERT_EQ(wd.polylines.size(), 1u);
    const cad::Point3dArray& pts = wd.polylines[0].points;
    ASSERT_EQ(pts.size(), 3u);
    // The arrow is 20 long and 10 wide about the midpoint (50, 0), so the tail is at x = 40, the
    // tip at 60 and the wings at y = ±5. The tip is the middle point, which lets one open polyline
    // draw both wings.
    ExpectPoint(pts[0], {40, -5, 3});
    ExpectPoint(pts[1], {60, 0, 3});
    ExpectPoint(pts[2], {40, 5, 3});
}

TEST(CDrawingUtilityTest, ArrowInRectPointsToTheFarEnd)
{
    TrayDrawRecorder wd;
    CDrawingUtility::DrawArrowInRect(&wd, {{0, 0, 0}, {100, 0, 0}, {100, 40, 0}, {0, 40, 0}});
    ASSERT_EQ(wd.polylines.size(), 1u);
    const cad::Point3dArray& pts = wd.polylines[0].points;
    // The tip lies 15 past the centre (50, 20). Both wings are 30 long at 30 degrees to the axis,
    // hence 30 * sin 30° = 15 to either side. The left wing comes first here, the reverse of
    // DrawArrow.
    ExpectPoint(pts[1], {65, 20, 0});
    ExpectPoint(pts[0], {65 - 30 * std::cos(kUtilityPi / 6), 20 + 15, 0});
    ExpectPoint(pts[2], {65 - 30 * std::cos(kUtilityPi / 6), 20 - 15, 0});
}

TEST(CDrawingUtilityTest, SegmentLinesEveryIntervalAndBoundedRows)
{
    TrayDrawRecorder wd;
    CDrawingUtility::DrawSegmentLines(&wd, {0, 0, 50}, {5000, 0, 50}, {0, 1}, 300.0, 0.0, 2000.0);
    // Lines stand at 0, 2000 and 4000; the next would be at 6000, past the end of the run.
    ASSERT_EQ(wd.polylines.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        ExpectPoint(wd.polylines[k].points[0], {2000.0 * k, 0, 50});
        ExpectPoint(wd.polylines[k].points[1], {2000.0 * k, 300, 50});
    }

    struct Case {
        double length, offset, interval;
        long count;
    };
    // The count is the whole intervals after the offset plus one: (5000 - 500) / 1000 gives 4, so
    // 5 lines. Up to 100000 lines are allowed, and one more gives 0 instead of a shortened row. An
    // interval that is zero, tiny or not a number, or an offset past the end, also gives 0.
    for (const Case& c : {Case{5000, 0, 0, 0}, Case{5000, 0, 1e-8, 0}, Case{5000, 0, 1e-3, 0},
                          Case{99999, 0, 1, 100000}, Case{100000, 0, 1, 0}, Case{5000, 6000, 1000, 0},
                          Case{5000, 0, std::nan(""), 0}, Case{5000, 500, 1000, 5}})
        EXPECT_EQ(CDrawingUtility::GetSegmentLineCount(c.length, c.offset, c.interval), c.count)
            << c.length << " " << c.offset << " " << c.interval;

    TrayDrawRecorder tooMany;
    // An interval of 0.001 would ask for about five million lines, so the drawing call must
    // respect the same limit and draw none.
    CDrawingUtility::DrawSegmentLines(&tooMany, {0, 0, 0}, {5000, 0, 0}, {0, 1}, 300.0, 0.0, 1e-3);
    EXPECT_TRUE(tooMany.polylines.empty());
}

TEST(CDrawingUtilityTest, FacesAndTheirPoints)
{
    const cad::Point3dArray rect = CDrawingUtility::GetVerticalRect({0, 0, 1}, {10, 0, 2}, 5.0);
    ASSERT_EQ(rect.size(), 4u);
    // The corners run along the bottom and back along the top. The height of 5 is added to each
    // end's own z, so a sloping bottom, 1 to 2, gives a top sloping from 6 to 7.
    ExpectPoint(rect[2], {10, 0, 7});
    ExpectPoint(rect[3], {0, 0, 6});
    ExpectPoint(CDrawingUtility::OffsetPointsZ(rect, -1.0)[0], {0, 0, 0});

    TrayDrawRecorder wd(cad::RegenType::hideOrShadeCommand);
    const cad::Matrix3d move = cad::Matrix3d::translation({100, 0, 0});
    // The matrix is applied to the returned points as well as to the drawn shell, so callers must
    // not transform the result again.
    const cad::Point3dArray moved = CDrawingUtility::DrawVerticalFace(&wd, {0, 0, 1}, {10, 0, 2}, 5.0, move);
    ExpectPoint(moved[0], {100, 0, 1});
    ASSERT_EQ(wd.shells.size(), 1u);
    // A shell's face list starts with the number of corners, followed by their vertex indices.
    EXPECT_EQ(wd.shells[0].faces, (std::vector<std::int32_t>{4, 0, 1, 2, 3}));
    ExpectPoint(wd.shells[0].vertices[2], {110, 0, 7});
}

TEST(CDrawingUtilityTest, AlignMatrixFollowsThePlanDirection)
{
    // The two points differ in height by 3, but the frame ignores that: its x axis stays level and
    // its z axis vertical, with the origin at the first point.
    const cad::Matrix3d frame = CCoordinateUtility::GetAlignMatrix(cad::Point3d(10, 10, 5), cad::Point3d(20, 10, 8));
    ExpectPoint(frame * cad::Point3d(1, 0, 0), {11, 10, 5});
    ExpectPoint(frame * cad::Point3d(0, 1, 0), {10, 11, 5});
    ExpectPoint(frame * cad::Point3d(0, 0, 1), {10, 10, 6});

    // Only the plan part (0, 3) of the vector counts and it is reduced to unit length, so the
    // frame turns by 90 degrees without scaling.
    const cad::Matrix3d turned = CCoordinateUtility::GetAlignMatrix(cad::Point3d(0, 0, 0), cad::Vector3d(0, 3, 9));
    ExpectPoint(turned * cad::Point3d(1, 0, 0), {0, 1, 0});
    ExpectPoint(turned * cad::Point3d(0, 1, 0), {-1, 0, 0});
}

class CDrawingUtilityExportTest : public DrawingTest {
protected:
    // Returns the faces still open for read, and the caller must close each one. An id that does
    // not open as a face is left out, so callers compare the count.
    std::vector<cad::Face*> OpenFaces(const cad::ObjectIdArray& ids)
    {
        std::vector<cad::Face*> faces;
        for (cad::ObjectId id : ids) {
            cad::Face* pFace = nullptr;
            if (cad::openObject(pFace, id, cad::OpenMode::forRead) == cad::Status::ok)
                faces.push_back(pFace);
        }
        return faces;
    }
    cad::ObjectIdArray ModelSpace() const
    {
        cad::ObjectGuard<cad::BlockTableRecord> space(db()->modelSpaceId(), cad::OpenMode::forRead);
        return space->entityIds();
    }
};

TEST_F(CDrawingUtilityExportTest, OnlyFourPointsMakeAFace)
{
    // Three points are not padded to a triangle; the call adds nothing to the drawing.
    CDrawingUtility::ExportFace({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, nullptr);
    EXPECT_TRUE(ModelSpace().empty());

    const cad::Point3dArray moved = CDrawingUtility::ExportVerticalFace({0, 0, 0}, {10, 0, 0}, 3.0,
                                                                        cad::Matrix3d::translation({0, 5, 0}), L"0");
    ExpectPoint(moved[2], {10, 5, 3});
    const std::vector<cad::Face*> faces = OpenFaces(ModelSpace());
    ASSERT_EQ(faces.size(), 1u);
    // Corner 2 is the top of the far end: (10, 0, 3) moved by 5 along y. The stored face must
    // match the points that were returned.
    cad::Point3d corner;
    faces[0]->getVertexAt(2, corner);
    ExpectPoint(corner, {10, 5, 3});
    for (std::uint16_t i = 0; i < 4; ++i) {
        bool visible = false;
        faces[0]->isEdgeVisibleAt(i, visible);
        EXPECT_TRUE(visible);
    }
    faces[0]->close();
}

TEST_F(CDrawingUtilityExportTest, ArcFacesFanOverAQuarterCircle)
{
    // The fan runs counterclockwise from the third argument to the second, with the first as its
    // centre. A quarter circle at 5 degrees a step gives 90 / 5 = 18 triangles.
    const cad::ObjectIdArray ids = CDrawingUtility::ExportArcFaces({0, 0, 0}, {0, 100, 0}, {100, 0, 0},
                                                                   cad::Matrix3d::translation({0, 0, 20}), 3, L"0");
    ASSERT_EQ(ids.size(), 18u);
    const std::vector<cad::Face*> faces = OpenFaces(ids);
    ASSERT_EQ(faces.size(), 18u);
    cad::Point3d apex, first, last;
    // Vertex 0 is the shared centre. Vertex 1 of the first face and vertex 2 of the last are the
    // two ends of the arc, lifted by 20 through the matrix.
    faces.front()->getVertexAt(0, apex);
    faces.front()->getVertexAt(1, first);
    faces.back()->getVertexAt(2, last);
    ExpectPoint(apex, {0, 0, 20});
    ExpectPoint(first, {100, 0, 20});
    ExpectPoint(last, {0, 100, 20});
    for (cad::Face* pFace : faces) {
        EXPECT_TRUE(pFace->isTriangle());
        EXPECT_EQ(pFace->colorIndex(), 3);
        pFace->close();
    }
}
