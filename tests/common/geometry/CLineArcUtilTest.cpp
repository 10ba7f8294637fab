/*
 * Checks the line and arc helpers, first on bare coordinates and then on line entities in a
 * drawing. The main thing to keep apart is which calls treat a line as endless and which stop at
 * its ends, since the same points can give opposite answers. Intersection calls report integer
 * codes or a bool, and the tables fix what each code stands for. The arrow tests contrast lines
 * added to the drawing with lines handed to the caller, who must delete them.
 */
#include "GeometryTestSupport.h"

#include "common/geometry/CArcUtil.h"
#include "common/geometry/CLineUtil.h"
#include "common/geometry/CMathUtil.h"
#include "host/database/entities/Arc.h"
#include "host/database/entities/Line.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using cad::Point2d;
using cad::Point3d;

TEST(CLineUtilTest, SideOfALineBoundsTheCrossProduct)
{
    // On this line of length 1 the cross product equals the point's y: 1e-8 stays within 1e-7 and
    // gives 0, 2e-7 gives 1 for left, and -2e-7 gives -1 for right.
    EXPECT_EQ(CLineUtil::PtInLeftOfLine(0, 0, 1, 0, 0.5, 1e-8, 1e-7), 0);
    EXPECT_EQ(CLineUtil::PtInLeftOfLine(0, 0, 1, 0, 0.5, 2e-7, 1e-7), 1);
    EXPECT_EQ(CLineUtil::PtInLeftOfLine(Point2d(0, 0), Point2d(1, 0), Point2d(0.5, -2e-7), 1e-7), -1);
    // The line is endless here: x = 20 lies past the end at 10, and only the offset of 0.5 counts.
    // The z of 9 is ignored.
    EXPECT_TRUE(CLineUtil::PtIsInLine(Point3d(0, 0, 0), Point3d(10, 0, 0), Point3d(20, 0.5, 9), 1));
    EXPECT_FALSE(CLineUtil::PtIsInLine(Point2d(1, 1), Point2d(1, 1), Point2d(1, 1), 1)); // degenerate
    // With both ends equal there is no direction, so the distance to that point is taken: 3 * 3 +
    // 4 * 4 = 25.
    EXPECT_DOUBLE_EQ(CLineUtil::PtDistanceToLineSquare(Point2d(1, 1), Point2d(1, 1), Point2d(4, 5)), 25);
    // The distance is measured to the endless line, so it is 3 although the foot of the
    // perpendicular lies before the start.
    EXPECT_DOUBLE_EQ(CLineUtil::PtDistanceToLine(Point3d(0, 0, 0), Point3d(10, 0, 0), Point3d(-5, 3, 0)), 3);
    EXPECT_TRUE(CLineUtil::PointIsOn(Point2d(0, 0), Point2d(10, 0), Point2d(5, 1e-8), 1e-7));
    // PointIsOn stops at the ends: x = 11 is 1 past the end, more than the tolerance of 0.5.
    EXPECT_FALSE(CLineUtil::PointIsOn(Point3d(0, 0, 0), Point3d(10, 0, 0), Point3d(11, 0, 0), 0.5));
    EXPECT_TRUE(CLineUtil::ThreePointIsCollinearXOY(Point3d(0, 0, 0), Point3d(1, 1, 5), Point3d(2, 2, -3), 1e-7));
    EXPECT_FALSE(CLineUtil::ThreePointIsCollinear(Point3d(0, 0, 0), Point3d(1, 1, 5), Point3d(2, 2, -3), 1e-7));
}

TEST(CLineUtilTest, SegmentMeetingsAreClassified)
{
    struct Case {
        Point2d p1, p2, p3, p4;
        bool infinite;
        int expected;
    };
    // With infinite set, 1 means only that the lines meet, here at (5, 0), far from both segments.
    // Without it, 1 means that two ends coincide.
    const Case cases[] = {
        {{0, 0}, {2, 0}, {1, -1}, {1, 1}, false, 3},  // crossing
        {{0, 0}, {2, 0}, {2, 0}, {2, 1}, false, 1},   // end meets end
        {{0, 0}, {2, 0}, {1, 0}, {1, 1}, false, 2},   // an end on the inside
        {{0, 0}, {2, 0}, {3, -1}, {3, 1}, false, 0},  // apart
        {{0, 0}, {2, 0}, {0, 1}, {2, 1}, false, -1},  // parallel
        {{0, 0}, {1, 0}, {5, 1}, {5, 2}, true, 1},    // the lines meet
    };
    for (const auto& c : cases)
        EXPECT_EQ(CLineUtil::IntersectWithLine(c.p1, c.p2, c.p3, c.p4, c.infinite, 1e-7), c.expected) << c.p3.x;

    struct NoTol {
        Point2d p1, p2, p3, p4;
        int expected;
        double offset;
    };
    // The offset tells how far the meeting point lies outside a segment, as a fraction of that
    // segment's length. In the second row the lines meet at (1, 0), 1 before a segment of length
    // 2, hence 0.5. A crossing leaves the offset at its old value, and parallel lines set 1000.
    const NoTol noTol[] = {{{0, 0}, {1, 0}, {2, -1}, {2, 1}, 0, 1},
                           {{0, 0}, {2, 0}, {1, 1}, {1, 3}, 0, 0.5},
                           {{0, 0}, {2, 0}, {1, -1}, {1, 1}, 3, -7},
                           {{0, 0}, {2, 0}, {0, 1}, {2, 1}, -1, 1000}};
    for (const auto& c : noTol) {
        double offset = -7;
        EXPECT_EQ(CLineUtil::IntersectWithLineNoTol(c.p1, c.p2, c.p3, c.p4, offset), c.expected);
        EXPECT_DOUBLE_EQ(offset, c.offset);
    }

    Point2d at;
    EXPECT_TRUE(CLineUtil::GetIntersectPoint(Point2d(0, 0), Point2d(2, 2), Point2d(0, 2), Point2d(2, 0), at));
    EXPECT_POINT2D(at, 1, 1);
    // The lines meet at (1, 1), but the second segment ends at (0.5, 1.5). GetExtendIntersectPoint
    // below accepts the same points because it extends them.
    EXPECT_FALSE(CLineUtil::GetIntersectPoint(Point2d(0, 0), Point2d(1, 1), Point2d(0, 2), Point2d(0.5, 1.5), at));
    // This overload takes a point and an angle for each line: a horizontal through the origin and
    // a vertical through (5, 5).
    EXPECT_TRUE(CLineUtil::GetIntersectPoint(Point2d(0, 0), 0.0, Point2d(5, 5), CMathUtil::PI() / 2, at));
    EXPECT_POINT2D(at, 5, 0);
    EXPECT_TRUE(CLineUtil::GetExtendIntersectPoint(Point2d(0, 0), Point2d(1, 1), Point2d(0, 2), Point2d(0.5, 1.5),
                                                   1e-7, at));
    EXPECT_POINT2D(at, 1, 1);
}

TEST(CLineUtilTest, InterpolationByHeight)
{
    const Point3d low(0, 0, 0), high(10, 0, 10);
    Point2d at;
    EXPECT_TRUE(CLineUtil::InterpolatePoint(low, high, 0, at, false));
    EXPECT_EQ(at, Point2d(0, 0));
    // With the flag set, a height equal to the low end finds nothing, and one equal to the high
    // end gives a point just short of it. A contour through a shared vertex is thus kept off the
    // vertex itself.
    EXPECT_FALSE(CLineUtil::InterpolatePoint(low, high, 0, at, true));
    EXPECT_TRUE(CLineUtil::InterpolatePoint(low, high, 10, at, true));
    EXPECT_LT(at.x, 10);
    EXPECT_GT(at.x, 9.99);
    Point3d out(5, 5, 5);
    // The output is overwritten even though the call fails, so a caller can't count on its old
    // value.
    EXPECT_FALSE(CLineUtil::InterpolatePoint(low, Point3d(4, 4, 0), 0, out, false)); // level segment
    EXPECT_EQ(out, Point3d(0, 0, 0));
    // In this overload the last argument is a ratio and not a height: 1.5 goes half a length past
    // the end.
    EXPECT_EQ(CLineUtil::InterpolatePoint(low, high, 1.5), Point3d(15, 0, 15));
}

TEST(CArcUtilTest, LeftOfAnArc)
{
    // Half circle over the chord (0,0)-(2,0) about (1,0).
    EXPECT_TRUE(CArcUtil::PtInLeftOfArc(Point2d(1, 0), Point2d(0, 0), Point2d(2, 0), Point2d(1, -0.5)));
    EXPECT_FALSE(CArcUtil::PtInLeftOfArc(Point2d(1, 0), Point2d(0, 0), Point2d(2, 0), Point2d(1, -3)));
    EXPECT_TRUE(CArcUtil::PtInLeftOfArc(Point2d(1, 0), Point2d(0, 0), Point2d(2, 0), Point2d(1, 3)));

    // Radius 5 over the chord (0,0)-(8,0): the centre (4,3) left, or (4,-3) right.
    EXPECT_TRUE(CArcUtil::PtInLeftOfArc(Point2d(0, 0), Point2d(8, 0), 5, Point2d(4, 7)));   // inside the circle
    EXPECT_FALSE(CArcUtil::PtInLeftOfArc(Point2d(0, 0), Point2d(8, 0), 5, Point2d(4, -9)));  // outside, right
    // The sign of the radius picks the centre. (4, -7) is 4 from (4, -3), so it is inside, and
    // with a negative radius the inside counts as right.
    EXPECT_FALSE(CArcUtil::PtInLeftOfArc(Point2d(0, 0), Point2d(8, 0), -5, Point2d(4, -7))); // inside, negative
    EXPECT_TRUE(CArcUtil::PtInLeftOfArc(Point2d(0, 0), Point2d(8, 0), -5, Point2d(4, 9)));
    // A chord longer than the diameter takes the half circle on it.
    EXPECT_TRUE(CArcUtil::PtInLeftOfArc(Point2d(0, 0), Point2d(8, 0), 1, Point2d(4, -0.5)));
    EXPECT_FALSE(CArcUtil::PtInLeftOfArc(Point2d(0, 0), Point2d(8, 0), 1, Point2d(4, -3.9)));
}

TEST(CArcUtilTest, ReverseKeepsThePoints)
{
    // Only the direction may change: the ends trade places, and the normal turns over so that the
    // arc still covers the same part of the circle.
    cad::Arc arc(Point3d(0, 0, 0), 2, 0.3, 1.8);
    Point3d start, end;
    arc.getStartPoint(start);
    arc.getEndPoint(end);
    CArcUtil::Reverse(&arc);
    Point3d newStart, newEnd;
    arc.getStartPoint(newStart);
    arc.getEndPoint(newEnd);
    EXPECT_TRUE(newStart.isEqualTo(end));
    EXPECT_TRUE(newEnd.isEqualTo(start));
    EXPECT_EQ(arc.normal(), cad::Vector3d(0, 0, -1));

    cad::Line line(Point3d(1, 2, 3), Point3d(4, 5, 6));
    CLineUtil::Reverse(&line);
    EXPECT_EQ(line.startPoint(), Point3d(4, 5, 6));
}

class CLineUtilDrawingTest : public DrawingFixture {};

TEST_F(CLineUtilDrawingTest, ArrowsOfLines)
{
    // The arrow is centred on the given point, so length 10 makes a shaft from x = -5 to 5. The
    // shaft comes first in the result, then two wings of length 1.5, each PI / 8 off the backward
    // direction.
    const cad::ObjectIdArray ids = CLineUtil::AddArrow(Point3d(0, 0, 0), 10, 0, L"0");
    ASSERT_EQ(ids.size(), 3u);
    const double pi = CMathUtil::PI();
    const Point3d expectedEnds[] = {Point3d(5, 0, 0), Point3d(5 + 1.5 * std::cos(pi - pi / 8), 1.5 * std::sin(pi - pi / 8), 0),
                                    Point3d(5 + 1.5 * std::cos(pi + pi / 8), 1.5 * std::sin(pi + pi / 8), 0)};
    for (int i = 0; i < 3; ++i) {
        cad::ObjectGuard<cad::Line> line(ids[i], cad::OpenMode::forRead);
        ASSERT_TRUE(line);
        EXPECT_TRUE(line->endPoint().isEqualTo(expectedEnds[i])) << i;
    }
    cad::ObjectGuard<cad::Line> shaft(ids[0], cad::OpenMode::forRead);
    EXPECT_EQ(shaft->startPoint(), Point3d(-5, 0, 0));

    // Here the head length is measured along the shaft and not along the wing: 2 back from x = 10
    // gives 8, and 2 * tan(PI / 4) = 2 to each side.
    const auto wings = CLineUtil::NewArrow(Point3d(0, 0, 0), Point3d(10, 0, 0), 2, pi / 4);
    ASSERT_EQ(wings.size(), 3u);
    // Each wing reaches back the head length along the shaft.
    EXPECT_TRUE(wings[1]->startPoint().isEqualTo(Point3d(8, -2, 0)));
    EXPECT_TRUE(wings[2]->startPoint().isEqualTo(Point3d(8, 2, 0)));
    EXPECT_EQ(wings[1]->endPoint(), Point3d(10, 0, 0));
    // These lines belong to the caller and never entered the drawing, so model space still holds
    // just the three lines from AddArrow.
    for (cad::Line* l : wings)
        delete l;
    EXPECT_EQ(modelSpace().size(), 3u);
}
