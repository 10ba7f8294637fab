/*
 * Checks the point layouts that the line, arc and rectangle previews compute while the user drags.
 * Each test builds an entity with its count, spacing and margin, moves the drag point, and then
 * asks for the insert points. GetInsertPoints must follow SetDragPoint, because the dragged
 * geometry fixes direction, length and, in spacing mode, the count. A false result means that the
 * run was refused, and the points are then empty.
 */
#include "plan/device/CArcBlockJigEntity.h"
#include "plan/device/CLineBlockJigEntity.h"
#include "plan/device/CRectBlockJigEntity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;
// Margins are shares of one step, left free before the first and after the last device.
constexpr double kHalfMargin = 0.5;
constexpr double kNoMargin = 0.0;

// The ASSERT leaves only this helper when the sizes differ, which protects the indexing below; the
// calling test goes on.
void ExpectPoints(const cad::Point3dArray& actual, const cad::Point3dArray& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-6) << "point " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-6) << "point " << i;
        EXPECT_NEAR(actual[i].z, expected[i].z, 1e-6) << "point " << i;
    }
}

// The same angle up to whole turns.
void ExpectAngle(double actual, double expected)
{
    // std::remainder brings the difference into the range from -pi to pi, so -pi/2 and 3 pi/2
    // compare as equal.
    EXPECT_NEAR(std::remainder(actual - expected, 2.0 * kPi), 0.0, 1e-9) << actual << " vs " << expected;
}

// A line from the origin. In count mode the spacing is not used and the tests pass 0; in spacing
// mode the count is replaced by what fits.
CLineBlockJigEntity Line(int count, double spacing, double margin, bool countMode)
{
    return CLineBlockJigEntity(cad::Point3d(0, 0, 0), cad::ObjectId(), count, spacing, 0.0, margin, countMode, 1.0,
                               true, L"");
}

TEST(LineLayout, SpreadsAlongTheSegmentAndTurnsWithIt)
{
    CLineBlockJigEntity line = Line(5, 0, kHalfMargin, true);
    cad::Point3dArray points;
    line.SetDragPoint(cad::Point3d(1000, 0, 0));
    ASSERT_TRUE(line.GetInsertPoints(points));
    // Five devices with half a step at both ends give 1000 / 5 = 200 as the step and 100 as the
    // first position.
    ExpectPoints(points, {{100, 0, 0}, {300, 0, 0}, {500, 0, 0}, {700, 0, 0}, {900, 0, 0}});
    EXPECT_DOUBLE_EQ(line.GetDirection(), 0.0);

    line.SetDragPoint(cad::Point3d(0, 1000, 0));
    ASSERT_TRUE(line.GetInsertPoints(points));
    ExpectPoints(points, {{0, 100, 0}, {0, 300, 0}, {0, 500, 0}, {0, 700, 0}, {0, 900, 0}});
    EXPECT_DOUBLE_EQ(line.GetDirection(), kPi / 2.0);

    line.SetDragPoint(cad::Point3d(0, -1000, 0));
    ASSERT_TRUE(line.GetInsertPoints(points));
    // Directions run from 0 up to a full turn, so straight down is 1.5 pi and not -pi/2.
    EXPECT_DOUBLE_EQ(line.GetDirection(), 1.5 * kPi);
}

TEST(LineLayout, SpacingModeCountsWhatFitsAndHeightsInterpolate)
{
    CLineBlockJigEntity line = Line(2, 300, kNoMargin, false);
    cad::Point3dArray points;
    line.SetDragPoint(cad::Point3d(1000, 0, 0));
    ASSERT_TRUE(line.GetInsertPoints(points));
    // 1000 / 300 leaves room for three whole steps, hence four devices; the last 100 stays empty
    // and the count of 2 passed in is replaced.
    ExpectPoints(points, {{0, 0, 0}, {300, 0, 0}, {600, 0, 0}, {900, 0, 0}});
    EXPECT_EQ(line.GetCount(), 4);

    CLineBlockJigEntity sloped(cad::Point3d(0, 0, 0), cad::ObjectId(), 3, 0, 0.0, kNoMargin, true, 1.0, false, L"");
    sloped.SetDragPoint(cad::Point3d(0, 600, 800));
    ASSERT_TRUE(sloped.GetInsertPoints(points));
    // The middle device lies halfway in height as well: 300 along y and 400 up.
    ExpectPoints(points, {{0, 0, 0}, {0, 300, 400}, {0, 600, 800}});
}

TEST(LineLayout, ZeroLengthPutsEveryDeviceOnTheStart)
{
    CLineBlockJigEntity line(cad::Point3d(5, 6, 0), cad::ObjectId(), 3, 0, 0.0, kHalfMargin, true, 1.0, false, L"");
    line.SetDragPoint(cad::Point3d(5, 6, 0));
    cad::Point3dArray points;
    // A run without length still succeeds and keeps its count, unlike a rectangle without area,
    // which yields no devices. With no direction to measure, 0 is reported.
    ASSERT_TRUE(line.GetInsertPoints(points));
    ExpectPoints(points, {{5, 6, 0}, {5, 6, 0}, {5, 6, 0}});
    EXPECT_DOUBLE_EQ(line.GetDirection(), 0.0);
}

TEST(LineLayout, ATinySpacingRefusesTheRun)
{
    // 1e6 / 0.0001 would need about 1e10 devices, so the layout refuses instead of filling memory.
    CLineBlockJigEntity line = Line(2, 0.0001, kNoMargin, false);
    line.SetDragPoint(cad::Point3d(1e6, 0, 0));
    cad::Point3dArray points;
    EXPECT_FALSE(line.GetInsertPoints(points));
    EXPECT_TRUE(points.empty());
}

// The chord lies on the x axis and the third point is left to the test. Start and end have heights
// 50 and 70, yet the expected points are all at height 0.
CArcBlockJigEntity Arc(int count, double margin)
{
    return CArcBlockJigEntity(cad::Point3d(-1000, 0, 50), cad::Point3d(1000, 0, 70), cad::ObjectId(), count, 0, 0.0,
                              margin, true, 1.0, true, L"");
}

// The order is counter-clockwise whichever point was given as the start. With the third point
// below, the run goes from the start at -1000 to the end; with it above, it begins at the end
// point, 1000, instead.
TEST(ArcLayout, RunsCounterClockwiseThroughTheThirdPointOnEitherSide)
{
    const struct {
        cad::Point3d third;
        cad::Point3dArray points;
        std::vector<double> rotations;
    } cases[] = {
        {{0, -1000, 10}, {{-1000, 0, 0}, {0, -1000, 0}, {1000, 0, 0}}, {kPi / 2.0, kPi, -kPi / 2.0}},
        {{0, 1000, 10}, {{1000, 0, 0}, {0, 1000, 0}, {-1000, 0, 0}}, {-kPi / 2.0, 0.0, kPi / 2.0}},
    };
    for (const auto& c : cases) {
        CArcBlockJigEntity arc = Arc(3, kNoMargin);
        arc.SetDragPoint(c.third);
        cad::Point3dArray points;
        std::vector<double> angles;
        ASSERT_TRUE(arc.GetInsertPoints(points, angles));
        ExpectPoints(points, c.points);
        // The angles returned are those of the radius at each device. The tabled rotations are a
        // quarter turn less: at (-1000, 0) the radius points to pi and the rotation is pi/2.
        for (size_t i = 0; i < angles.size(); ++i)
            ExpectAngle(angles[i] - kPi / 2.0, c.rotations[i]);
    }
}

TEST(ArcLayout, AThirdPointOnTheLargerArcNearAnEndSweepsTheLargerArc)
{
    // A third point just beyond the start, on the far side of the centre:
    // nearer to the chord's midpoint than the radius, yet on the larger arc
    // of three quarters, which the devices share evenly.
    CArcBlockJigEntity arc(cad::Point3d(1000, 0, 0), cad::Point3d(0, 1000, 0), cad::ObjectId(), 4, 0, 0.0, kNoMargin,
                           true, 1.0, false, L"");
    arc.SetDragPoint(cad::Point3d(1000 * std::cos(-0.2), 1000 * std::sin(-0.2), 0));
    cad::Point3dArray points;
    std::vector<double> angles;
    ASSERT_TRUE(arc.GetInsertPoints(points, angles));
    // The sweep is 1.5 pi, so four devices without margins stand a quarter turn apart. They start
    // at (0, 1000), the given end, because that is where the counter-clockwise run through the
    // third point begins.
    ExpectPoints(points, {{0, 1000, 0}, {-1000, 0, 0}, {0, -1000, 0}, {1000, 0, 0}});
    cad::Point2d centre;
    double radius = 0, start = 0, sweep = 0;
    ASSERT_TRUE(arc.GetArc(centre, radius, start, sweep));
    EXPECT_NEAR(sweep * radius, 1.5 * kPi * 1000, 1e-6);
}

TEST(ArcLayout, ThreePointsOnOneLineGiveNoArc)
{
    // The third point lies between the ends, beyond them, and on the end point itself. None of
    // them defines a circle, although the heights of the points differ.
    for (const cad::Point3d& third : {cad::Point3d(0, 0, 0), cad::Point3d(3000, 0, 0), cad::Point3d(1000, 0, 0)}) {
        CArcBlockJigEntity arc = Arc(3, kNoMargin);
        arc.SetDragPoint(third);
        cad::Point3dArray points;
        std::vector<double> angles;
        EXPECT_FALSE(arc.GetInsertPoints(points, angles));
        EXPECT_TRUE(points.empty());
    }
}

// A rectangle from the origin with the same spacing for rows and columns. countFlag keeps the
// given rows and columns, spacingFlag keeps the given spacing, and with both set the dragged size
// no longer changes the pattern.
CRectBlockJigEntity Rect(double rowAngle, int rows, int columns, double spacing, double margin, bool countFlag,
                         bool spacingFlag)
{
    return CRectBlockJigEntity(cad::Point3d(0, 0, 0), cad::ObjectId(), rows, columns, spacing, spacing, rowAngle, 0.0,
                               margin, countFlag, spacingFlag, 1.0, L"");
}

TEST(RectLayout, FillsTheRectangleRowByRow)
{
    CRectBlockJigEntity rect = Rect(0.0, 3, 4, 0, kHalfMargin, true, false);
    rect.SetDragPoint(cad::Point3d(3000, 2000, 0));
    cad::Point3dArray points;
    ASSERT_TRUE(rect.GetInsertPoints(points));
    cad::Point3dArray expected;
    // Columns are 3000 / 4 = 750 apart and start at 375; rows are 2000 / 3 apart and start at half
    // of that. The column varies fastest.
    for (double y : {2000.0 / 6, 3 * 2000.0 / 6, 5 * 2000.0 / 6})
        for (double x : {375.0, 1125.0, 1875.0, 2625.0})
            expected.emplace_back(x, y, 0);
    ExpectPoints(points, expected);
}

TEST(RectLayout, SpacingFlagCountsWhatFitsAndGrowsTowardsTheCorner)
{
    CRectBlockJigEntity rect = Rect(0.0, 1, 1, 1000, kNoMargin, false, true);
    rect.SetDragPoint(cad::Point3d(3000, 2000, 0));
    cad::Point3dArray points;
    ASSERT_TRUE(rect.GetInsertPoints(points));
    // 2000 / 1000 + 1 = 3 rows and 3000 / 1000 + 1 = 4 columns replace the 1 and 1 passed in.
    EXPECT_EQ(rect.GetRows(), 3);
    EXPECT_EQ(rect.GetColumns(), 4);
    EXPECT_EQ(points.size(), 12u);
    ExpectPoints({points.front(), points.back()}, {{0, 0, 0}, {3000, 2000, 0}});

    CRectBlockJigEntity down = Rect(0.0, 2, 2, 0, kNoMargin, true, false);
    down.SetDragPoint(cad::Point3d(-300, -200, 0));
    ASSERT_TRUE(down.GetInsertPoints(points));
    // Dragging to the lower left makes both steps negative. The vector still held twelve points,
    // so this also shows that the call replaces its contents.
    ExpectPoints(points, {{0, 0, 0}, {-300, 0, 0}, {0, -200, 0}, {-300, -200, 0}});
}

TEST(RectLayout, RowAngleThirtyTurnsRowsAndOutline)
{
    const double angle = kPi / 6.0;
    CRectBlockJigEntity rect = Rect(angle, 2, 3, 1000, kNoMargin, true, true);
    const cad::Vector3d along(std::cos(angle), std::sin(angle), 0), across(-std::sin(angle), std::cos(angle), 0);
    // The corner is given in the turned axes, 2500 along the rows and 1500 across them, so the
    // expected values stay plain numbers.
    const cad::Point3d corner = cad::Point3d::kOrigin + along * 2500 + across * 1500;
    rect.SetDragPoint(corner);
    cad::Point3dArray points;
    ASSERT_TRUE(rect.GetInsertPoints(points));
    cad::Point3dArray expected;
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 3; ++column)
            expected.push_back(cad::Point3d::kOrigin + across * (1000.0 * row) + along * (1000.0 * column));
    // With both flags the steps stay 1000. Spreading the count over the rectangle would give 1250
    // along and 1500 across.
    ExpectPoints(points, expected);
    ExpectPoints(rect.GetOutline(), {cad::Point3d::kOrigin, cad::Point3d::kOrigin + across * 1500, corner,
                                     cad::Point3d::kOrigin + along * 2500});
}

TEST(RectLayout, NoRectangleNoDevicesAndOneRowStandsInTheMiddle)
{
    CRectBlockJigEntity rect = Rect(0.0, 3, 3, 0, kHalfMargin, true, false);
    rect.SetDragPoint(cad::Point3d(0, 0, 0));
    cad::Point3dArray points;
    // An empty rectangle is not a refusal: the call succeeds and yields no points.
    ASSERT_TRUE(rect.GetInsertPoints(points));
    EXPECT_TRUE(points.empty());

    CRectBlockJigEntity single = Rect(0.0, 1, 2, 0, kNoMargin, true, false);
    single.SetDragPoint(cad::Point3d(1000, 400, 0));
    ASSERT_TRUE(single.GetInsertPoints(points));
    // One row without a margin has no step to divide the height by, so it goes to the middle, 400
    // / 2 = 200, while the two columns take the edges.
    ExpectPoints(points, {{0, 200, 0}, {1000, 200, 0}});
}

TEST(RectLayout, TooManyColumnsPlaceNothing)
{
    // 1000 / 0.5 + 1 = 2001 columns are beyond the limit of 1000 devices in a run, although only 3
    // rows would be needed.
    CRectBlockJigEntity rect = Rect(0.0, 1, 1, 0.5, kNoMargin, false, true);
    rect.SetDragPoint(cad::Point3d(1000, 1, 0));
    cad::Point3dArray points;
    EXPECT_FALSE(rect.GetInsertPoints(points));
    EXPECT_TRUE(points.empty());
}

} // namespace
