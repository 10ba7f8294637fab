/*
 * Checks the geometry that the world-draw helpers send out: polylines, shells for faces, prisms
 * and cylinders, arrows and sampled arcs. A helper is given the recorder as its drawing context,
 * and the test reads the recorded points, face lists, edge data and colours. Faces are lists of a
 * vertex count followed by that many indices, and edge data runs in the order of the edges in that
 * list. Arc sampling needs no context and is tested apart; curved walls build on the same steps of
 * five degrees.
 */
#include "WorldDrawRecorder.h"

#include "common/drawing/CWorldDrawUtil.h"
#include "common/drawing/TableDrawingHelpers.h"
#include "common/geometry/CMathUtil.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const double kPi = CMathUtil::PI();

// Leaving out z still checks it, against 0, so a flat result that was lifted by mistake fails.
void ExpectPoint(const cad::Point3d& actual, double x, double y, double z = 0.0)
{
    EXPECT_NEAR(actual.x, x, 1e-9);
    EXPECT_NEAR(actual.y, y, 1e-9);
    EXPECT_NEAR(actual.z, z, 1e-9);
}

// Four corners counterclockwise from the origin; the first is not repeated at the end, so closing
// the outline is left to the helper under test.
cad::Point3dArray Square(double side, double z = 0.0)
{
    return {{0, 0, z}, {side, 0, z}, {side, side, z}, {0, side, z}};
}

} // namespace

class CWorldDrawUtilTest : public ::testing::Test {
protected:
    // Every drawing call leaves the context's colour as it found it.
    void TearDown() override { EXPECT_EQ(wd.color_, 7); }

    // gtest makes a new fixture for each test, so the lists start empty and indices count from the
    // first call in that test.
    WorldDrawRecorder wd;
};

TEST_F(CWorldDrawUtilTest, PolylinesNeedTwoPointsAndLiftTwoDimensionalOnes)
{
    // A single point draws nothing, and nothing is recorded for it.
    CWorldDrawUtil::Draw_Polyline(&wd, cad::Point3dArray{{1, 2, 3}});
    EXPECT_TRUE(wd.polylines.empty());

    CWorldDrawUtil::Draw_Polyline(&wd, cad::Point3d(0, 0, 0), cad::Point3d(5, 0, 1));
    CWorldDrawUtil::Draw_Polyline(&wd, cad::Point2dArray{{0, 0}, {1, 1}, {2, 0}}, 4.0);
    ASSERT_EQ(wd.polylines.size(), 2u);
    EXPECT_EQ(wd.polylines[0].points.size(), 2u);
    ASSERT_EQ(wd.polylines[1].points.size(), 3u);
    ExpectPoint(wd.polylines[1].points[1], 1, 1, 4);
}

TEST_F(CWorldDrawUtilTest, WidePlineTakesTheElevationAndOnRequestTheTraitsLinetype)
{
    wd.ltscale_ = 2.5;
    CWorldDrawUtil::Draw_Pline(&wd, cad::Point3d(0, 0, 7), cad::Point3d(10, 0, 99), 0.5, true);
    CWorldDrawUtil::Draw_Pline(&wd, cad::Point3d(0, 0, 0), cad::Point3d(10, 0, 0), 0.5, false);
    ASSERT_EQ(wd.plines.size(), 2u);
    EXPECT_DOUBLE_EQ(wd.plines[0].width, 0.5);
    // The z of the first point becomes the elevation of the whole polyline; the 99 of the second
    // is dropped.
    EXPECT_DOUBLE_EQ(wd.plines[0].elevation, 7.0);
    ExpectPoint(wd.plines[0].points[1], 10, 0, 7);
    // The scale of 2.5 is taken from the context only when the last argument is true; otherwise it
    // stays 1.0.
    EXPECT_DOUBLE_EQ(wd.plines[0].linetypeScale, 2.5);
    EXPECT_DOUBLE_EQ(wd.plines[1].linetypeScale, 1.0);

    CWorldDrawUtil::Draw_Pline(&wd, nullptr);
    EXPECT_EQ(wd.plines.size(), 2u);
}

TEST_F(CWorldDrawUtilTest, FaceEdgesHiddenOrShownInTheFaceColour)
{
    const cad::Point3dArray triangle{{0, 0, 0}, {4, 0, 0}, {0, 3, 0}};
    EXPECT_EQ(CWorldDrawUtil::DrawFace(&wd, triangle, 3, false), 1);
    EXPECT_EQ(CWorldDrawUtil::DrawFace(&wd, triangle, 5, true), 1);
    // Without a context the result is still 1, but no shell is recorded, so the count below stays
    // at 2.
    EXPECT_EQ(CWorldDrawUtil::DrawFace(nullptr, triangle, 5, true), 1);
    ASSERT_EQ(wd.shells.size(), 2u);

    const WorldDrawRecorder::Shell& hidden = wd.shells[0];
    EXPECT_EQ(hidden.faces, (std::vector<std::int32_t>{3, 0, 1, 2}));
    EXPECT_EQ(hidden.color, 3);
    ASSERT_TRUE(hidden.hasEdgeData);
    // Hiding works through one visibility and one colour for each edge; with edges shown, no edge
    // data is sent at all.
    EXPECT_EQ(hidden.edgeVisibility, (std::vector<std::uint8_t>{0, 0, 0}));
    EXPECT_EQ(hidden.edgeColors, (std::vector<std::int16_t>{3, 3, 3}));

    EXPECT_FALSE(wd.shells[1].hasEdgeData);
    EXPECT_EQ(wd.shells[1].color, 5);
}

TEST_F(CWorldDrawUtilTest, FaceWithAHoleCountsTheHoleNegatively)
{
    cad::Point3dArray hole{{1, 1, 0}, {2, 1, 0}, {2, 2, 0}, {1, 2, 0}};
    CWorldDrawUtil::DrawFace(&wd, Square(4), {hole}, cad::Matrix3d::translation({0, 0, 5}), 2);
    ASSERT_EQ(wd.shells.size(), 1u);
    // The outline takes indices 0 to 3 and the hole goes on from 4 to 7; the minus sign of -4
    // marks the loop as a hole in the face before it.
    EXPECT_EQ(wd.shells[0].faces, (std::vector<std::int32_t>{4, 0, 1, 2, 3, -4, 4, 5, 6, 7}));
    EXPECT_EQ(wd.shells[0].vertices.size(), 8u);
    // Vertex 4 is the first of the hole, so the transform moves holes along with the outline.
    ExpectPoint(wd.shells[0].vertices[4], 1, 1, 5);
    EXPECT_FALSE(wd.shells[0].hasEdgeData);
}

TEST_F(CWorldDrawUtilTest, TransformingFormsReturnThePointsAlsoWithoutAContext)
{
    const cad::Matrix3d up = cad::Matrix3d::translation({0, 0, 10});
    const cad::Point3dArray moved = CWorldDrawUtil::DrawFace(nullptr, Square(1), up, 1);
    // With a null context the caller still gets the transformed corners.
    ExpectPoint(moved[2], 1, 1, 10);
    EXPECT_TRUE(wd.shells.empty());

    const cad::Point3dArray side =
        CWorldDrawUtil::DrawSideFace(&wd, cad::Point3d(0, 0, 0), cad::Point3d(3, 0, 0), 2.0, up, 4);
    ASSERT_EQ(side.size(), 4u);
    // The order is base start, base end, top end, top start; the height 2 goes along z, so 10
    // becomes 12.
    ExpectPoint(side[0], 0, 0, 10);
    ExpectPoint(side[1], 3, 0, 10);
    ExpectPoint(side[2], 3, 0, 12);
    ExpectPoint(side[3], 0, 0, 12);
    ASSERT_EQ(wd.shells.size(), 1u);
    EXPECT_EQ(wd.shells[0].color, 4);
}

TEST_F(CWorldDrawUtilTest, PrismHasFourSidesABaseAndATop)
{
    CWorldDrawUtil::DrawPrism(&wd, Square(2, 1.0), 3.0, 6);
    // Shells 0 to 3 are the sides, 4 the base and 5 the top, which lies at 1 + 3 = 4.
    ASSERT_EQ(wd.shells.size(), 6u);
    ExpectPoint(wd.shells[3].vertices[1], 0, 0, 1); // the closing side runs back to the first point
    ExpectPoint(wd.shells[5].vertices[2], 2, 2, 4);

    wd.shells.clear();
    // A base of three points is refused as a whole, not drawn in part. The list is cleared first
    // so that this shows.
    CWorldDrawUtil::DrawPrism(&wd, cad::Point3dArray{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, 3.0, 6);
    EXPECT_TRUE(wd.shells.empty());
}

TEST_F(CWorldDrawUtilTest, CylinderStripShowsItsRimsAndTheLinesAskedFor)
{
    cad::Point3dArray lower, upper;
    for (int i = 0; i < 8; ++i) {
        const double a = i * kPi / 4;
        lower.emplace_back(std::cos(a), std::sin(a), 0);
        upper.emplace_back(std::cos(a), std::sin(a), 5);
    }
    // Each face goes lower i, upper i, upper i+1, lower i+1. Its first and third edges, the even
    // numbers, therefore run lengthwise, and the odd ones lie on the rims.
    auto lengthwise = [](const WorldDrawRecorder::Shell& s) {
        std::vector<std::size_t> shown;
        for (std::size_t e = 0; e < s.edgeVisibility.size(); ++e)
            if (e % 2 == 0 && s.edgeVisibility[e])
                shown.push_back(e);
        return shown;
    };
    auto rimsShown = [](const WorldDrawRecorder::Shell& s) {
        for (std::size_t e = 1; e < s.edgeVisibility.size(); e += 2)
            if (!s.edgeVisibility[e])
                return false;
        return true;
    };

    CWorldDrawUtil::DrawCylinderFace(&wd, lower, upper, {}, true, 3);
    CWorldDrawUtil::DrawCylinderFace(&wd, lower, upper, {0, 4}, true, 3);
    CWorldDrawUtil::DrawCylinderFace(&wd, lower, upper, {}, false, 3);
    ASSERT_EQ(wd.shells.size(), 3u);

    const WorldDrawRecorder::Shell& closed = wd.shells[0];
    // Eight faces of 1 + 4 entries make 40. The last one joins points 7 and 0, with the upper
    // points numbered from 8.
    EXPECT_EQ(closed.faces.size(), 40u);
    EXPECT_EQ(std::vector<std::int32_t>(closed.faces.end() - 5, closed.faces.end()),
              (std::vector<std::int32_t>{4, 7, 15, 8, 0}));
    EXPECT_TRUE(rimsShown(closed));
    EXPECT_TRUE(lengthwise(closed).empty());
    EXPECT_EQ(closed.edgeColors, std::vector<std::int16_t>(32, 3));

    // Each line shows from both faces that share it.
    EXPECT_EQ(lengthwise(wd.shells[1]), (std::vector<std::size_t>{0, 14, 16, 30}));

    const WorldDrawRecorder::Shell& open = wd.shells[2];
    EXPECT_EQ(open.faces.size(), 35u);
    // Seven faces are left, and the two free ends show though no line was asked for: edge 0 of the
    // first face and 4 * 6 + 2 = 26 of the last.
    EXPECT_EQ(lengthwise(open), (std::vector<std::size_t>{0, 26}));
    EXPECT_TRUE(rimsShown(open));
}

TEST_F(CWorldDrawUtilTest, ArrowStrokesReachTheHeadLengthBack)
{
    CWorldDrawUtil::DrawArrow(&wd, cad::Point3d(0, 0, 0), cad::Point3d(10, 0, 0), 3.0, 0.5);
    // The shaft comes first, then the two head strokes, each drawn towards the tip.
    ASSERT_EQ(wd.polylines.size(), 3u);
    // The back direction turned counterclockwise first.
    ExpectPoint(wd.polylines[1].points[0], 7, -3 * std::tan(0.5));
    // The length 3 is measured along the shaft, 10 - 3 = 7, and the angle 0.5 opens to each side,
    // so a stroke itself is longer than 3.
    ExpectPoint(wd.polylines[2].points[0], 7, 3 * std::tan(0.5));
    ExpectPoint(wd.polylines[2].points[1], 10, 0);
}

TEST_F(CWorldDrawUtilTest, RectangleIsCentredOnTheSegment)
{
    CWorldDrawUtil::Draw2dRectangle(&wd, cad::Point2d(0, 0), cad::Point2d(10, 0), 2.0);
    ASSERT_EQ(wd.polylines.size(), 1u);
    const cad::Point3dArray& c = wd.polylines[0].points;
    ASSERT_EQ(c.size(), 5u);
    // The width 2 is split into 1 on each side. The outline starts to the right of the direction
    // and repeats its first corner to close.
    ExpectPoint(c[0], 0, -1);
    ExpectPoint(c[1], 10, -1);
    ExpectPoint(c[2], 10, 1);
    ExpectPoint(c[3], 0, 1);
    ExpectPoint(c[4], 0, -1);
}

TEST(CWorldDrawUtilArcTest, OneStepPerFiveDegreesAtLeastOne)
{
    struct Case {
        double degrees;
        std::size_t points;
    };
    // The points are the whole steps of five degrees plus one: 92 / 5 gives 18 steps and 19
    // points. 4 degrees has no whole step and is raised to one, and 10 must count as two.
    for (const Case& c : {Case{92, 19}, Case{4, 2}, Case{9.9, 2}, Case{10, 3}, Case{179, 36}}) {
        const double a = c.degrees * CMathUtil::PI() / 180.0;
        const cad::Point3d start(10, 0, 2), end(10 * std::cos(a), 10 * std::sin(a), 2);
        const cad::Point3dArray samples = CWorldDrawUtil::GetArcSamplePoints(start, end, 10.0);
        ASSERT_EQ(samples.size(), c.points) << c.degrees;
        ExpectPoint(samples.front(), start.x, start.y, 2);
        ExpectPoint(samples.back(), end.x, end.y, 2);
        // The ends lie on a circle around the origin, so the distance from the origin is the
        // radius for each sample.
        for (const cad::Point3d& p : samples)
            EXPECT_NEAR(std::hypot(p.x, p.y), 10.0, 1e-9);
    }
}

TEST(CWorldDrawUtilArcTest, NegativeRadiusTakesTheArcFromEndToStart)
{
    const cad::Point3d a(0, 0, 0), b(6, 0, 0);
    const cad::Point3dArray backwards = CWorldDrawUtil::GetArcSamplePoints(a, b, -5.0);
    cad::Point3dArray forwards = CWorldDrawUtil::GetArcSamplePoints(b, a, 5.0);
    // The arc is the one from b to a, but its samples are still returned from the first argument
    // to the second, hence the reversal before comparing.
    std::reverse(forwards.begin(), forwards.end());
    ASSERT_EQ(backwards.size(), forwards.size());
    for (std::size_t i = 0; i < forwards.size(); ++i)
        ExpectPoint(backwards[i], forwards[i].x, forwards[i].y);
    ExpectPoint(backwards.front(), 0, 0);
    // Counterclockwise from b to a bulges to positive y.
    EXPECT_GT(backwards[backwards.size() / 2].y, 0.0);
}

TEST_F(CWorldDrawUtilTest, CurvedWallHasOneFacePerArcStep)
{
    const std::vector<cad::Point3dArray> faces = CWorldDrawUtil::DrawSideFace(
        &wd, cad::Point3d(10, 0, 0), cad::Point3d(0, 10, 0), 3.0, 10.0, cad::Matrix3d(), 2);
    // A quarter circle has 90 / 5 = 18 steps, and each is both drawn and returned. Here 3.0 is the
    // height of the wall and 10.0 the radius.
    ASSERT_EQ(faces.size(), 18u);
    EXPECT_EQ(wd.shells.size(), 18u);
    ExpectPoint(faces.front()[0], 10, 0);
    // Faces follow the arc from start to end, so corner 1 of the last one is the end point and
    // corner 2 lies above it.
    ExpectPoint(faces.back()[1], 0, 10);
    ExpectPoint(faces.back()[2], 0, 10, 3);
}

TEST_F(CWorldDrawUtilTest, WidePolylinesDrawThroughTheirPoints)
{
    DrawWidePolyline(&wd, cad::Point2dArray{{0, 0}, {5, 0}, {5, 5}}, 0.7, true);
    DrawWideSegment(&wd, cad::Point2d(1, 1), cad::Point2d(2, 2), 0.2);
    ASSERT_EQ(wd.plines.size(), 2u);
    EXPECT_EQ(wd.plines[0].points.size(), 3u);
    EXPECT_TRUE(wd.plines[0].closed);
    EXPECT_DOUBLE_EQ(wd.plines[0].width, 0.7);
    // A segment is recorded as an open polyline of two points.
    EXPECT_FALSE(wd.plines[1].closed);
    ExpectPoint(wd.plines[1].points[1], 2, 2);
}
