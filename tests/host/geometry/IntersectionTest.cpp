/*
 * Exercises curve intersection in the plane and in space. The 2D tests feed pairs of segments,
 * rays, arcs and circles to CurveCurveIntersector2d, bounded or with one or both operands
 * extended, and compare the ordered results through samePoints. The segment and segment-arc tables
 * also call the curves' own member forms, which have to agree with the intersector on whether, or
 * how often, the pair meets. The space test works with CurveCurveIntersector3d and checks counts
 * and coordinates directly.
 */
#include "host/geometry/CircArc2d.h"
#include "host/geometry/CircArc3d.h"
#include "host/geometry/CurveCurveIntersector2d.h"
#include "host/geometry/CurveCurveIntersector3d.h"
#include "host/geometry/LineSeg2d.h"
#include "host/geometry/LineSeg3d.h"
#include "host/geometry/Ray2d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

using namespace cad;

namespace {

// Compares point lists as sets in the given order, within 1e-9.
::testing::AssertionResult samePoints(const Point2dArray& got, const Point2dArray& want)
{
    // The text is built before anything is compared, so that both failure paths below can print
    // the points actually found.
    std::ostringstream points;
    for (const Point2d& p : got)
        points << '(' << p.x << ',' << p.y << ')';
    const std::string text = points.str();
    // The sizes have to match first, because the loop below indexes want with positions taken from
    // got.
    if (got.size() != want.size())
        return ::testing::AssertionFailure() << "got " << text;
    // Position matters: {4,3}, {-4,3} does not match {-4,3}, {4,3}, so the tables also pin the
    // order in which points are returned.
    for (std::size_t i = 0; i < got.size(); ++i)
        if (!got[i].isEqualTo(want[i], Tol(1e-9, 1e-9)))
            return ::testing::AssertionFailure() << "got " << text;
    return ::testing::AssertionSuccess();
}

// Equal end points are accepted and give a zero-length segment, which the tables use as a
// degenerate operand.
LineSeg2d seg(double x1, double y1, double x2, double y2) { return LineSeg2d(Point2d(x1, y1), Point2d(x2, y2)); }

} // namespace

TEST(Intersect2d, SegmentSegment)
{
    struct Case {
        const char* name;
        LineSeg2d a, b;
        // bounded lists points lying on both segments, extended the points where their infinite
        // lines meet. For "apart" the line y = 0 meets x = 3 at (3,0), beyond the first segment's
        // end at 2, so only extended has a point. Coincident lines have no single crossing, so
        // extended is empty for the colinear rows, yet two segments that share just an end still
        // report it when bounded.
        Point2dArray bounded, extended;
    } cases[] = {
        {"crossing", seg(0, 0, 2, 0), seg(1, -1, 1, 1), {{1, 0}}, {{1, 0}}},
        {"end to end", seg(0, 0, 2, 0), seg(2, 0, 2, 1), {{2, 0}}, {{2, 0}}},
        {"end on inside", seg(0, 0, 2, 0), seg(1, 0, 1, 1), {{1, 0}}, {{1, 0}}},
        {"apart", seg(0, 0, 2, 0), seg(3, -1, 3, 1), {}, {{3, 0}}},
        {"end just short", seg(0, 0, 2, 0), seg(1, 1e-6, 1, 1), {}, {{1, 0}}},
        {"end within tolerance", seg(0, 0, 2, 0), seg(1, 5e-8, 1, 1), {{1, 0}}, {{1, 0}}},
        {"parallel", seg(0, 0, 2, 0), seg(0, 1, 2, 1), {}, {}},
        {"colinear overlap", seg(0, 0, 2, 0), seg(1, 0, 3, 0), {}, {}},
        {"colinear touching", seg(0, 0, 2, 0), seg(2, 0, 3, 0), {{2, 0}}, {}},
        {"colinear apart", seg(0, 0, 2, 0), seg(3, 0, 4, 0), {}, {}},
        {"zero length on segment", seg(0, 0, 2, 0), seg(1, 0, 1, 0), {}, {}},
    };
    // The two "end" rows straddle the default point tolerance of 1e-7: a gap of 1e-6 is a miss,
    // 5e-8 a hit. The hit must be (1,0), where the lines cross, since the segment's own end
    // (1,5e-8) would fail the 1e-9 comparison.
    for (const Case& c : cases) {
        EXPECT_TRUE(samePoints(CurveCurveIntersector2d::intersect(c.a, c.b), c.bounded)) << c.name;
        EXPECT_TRUE(samePoints(CurveCurveIntersector2d::intersect(c.a, c.b, Extend::both), c.extended)) << c.name;
        Point2d p;
        // Only the returned flag is compared with the table; the value left in p is not examined.
        EXPECT_EQ(c.a.intersectWith(c.b, p), !c.bounded.empty()) << c.name;
        EXPECT_EQ(c.a.intersectExtendedWith(c.b, p), !c.extended.empty()) << c.name;
    }
}

TEST(Intersect2d, ExtendingOneOperand)
{
    // b stands at x = 3, past a's end at x = 2, while b itself spans y = 0. Lengthening a is
    // therefore what makes them meet, and lengthening b alone changes nothing.
    const LineSeg2d a = seg(0, 0, 2, 0), b = seg(3, -1, 3, 1);
    EXPECT_TRUE(samePoints(CurveCurveIntersector2d::intersect(a, b, Extend::first), {{3, 0}}));
    EXPECT_TRUE(samePoints(CurveCurveIntersector2d::intersect(a, b, Extend::second), {}));
    // With the operands swapped, a is the second one, so Extend::second now lengthens a. The flag
    // follows argument position.
    EXPECT_TRUE(samePoints(CurveCurveIntersector2d::intersect(b, a, Extend::second), {{3, 0}}));
    // The ray starts above a and points away from it. Extended, it also runs backwards and reaches
    // a's start at (0,0).
    const Ray2d ray(Point2d(0, 5), Vector2d(0, 1));
    EXPECT_TRUE(samePoints(CurveCurveIntersector2d::intersect(ray, a), {}));
    EXPECT_TRUE(samePoints(CurveCurveIntersector2d::intersect(ray, a, Extend::first), {{0, 0}}));
}

TEST(Intersect2d, SegmentArc)
{
    // Upper half of the circle of radius 5 about the origin, counterclockwise.
    const CircArc2d upper(Point2d(0, 0), 5.0, 0.0, kPi);
    struct Case {
        const char* name;
        LineSeg2d line;
        // Points come in the line's direction, here increasing x. On y = 3 the circle of radius 5
        // is met at x = -4 and 4; a segment starting at (0,3) keeps just (4,3) until it is
        // extended. A tangent line gives one point, not the same one twice.
        Point2dArray bounded, extended;
    } cases[] = {
        {"through both sides", seg(-10, 3, 10, 3), {{-4, 3}, {4, 3}}, {{-4, 3}, {4, 3}}},
        {"below the arc", seg(-10, -3, 10, -3), {}, {{-4, -3}, {4, -3}}},
        {"ending inside", seg(0, 3, 10, 3), {{4, 3}}, {{-4, 3}, {4, 3}}},
        {"short of the circle", seg(0, 0, 1, 1), {}, {{-5 / std::sqrt(2.0), -5 / std::sqrt(2.0)}, {5 / std::sqrt(2.0), 5 / std::sqrt(2.0)}}},
        {"tangent at the top", seg(-10, 5, 10, 5), {{0, 5}}, {{0, 5}}},
        {"through an arc end", seg(5, -1, 5, 1), {{5, 0}}, {{5, 0}}},
        {"missing", seg(-10, 6, 10, 6), {}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(samePoints(CurveCurveIntersector2d::intersect(c.line, upper), c.bounded)) << c.name;
        EXPECT_TRUE(samePoints(CurveCurveIntersector2d::intersect(c.line, upper, Extend::both), c.extended)) << c.name;
        // Arc first: the same points, counted by the member form.
        int n = -1;
        // n starts at -1, which no row expects, so a call that left it unset would fail the count
        // check.
        Point2d p1, p2;
        upper.intersectWith(c.line, n, p1, p2);
        EXPECT_EQ(n, static_cast<int>(c.bounded.size())) << c.name;
    }
    // The segment runs straight through the centre of this zero-radius circle, and still no point
    // is reported.
    const CircArc2d zero(Point2d(0, 0), 0.0);
    EXPECT_TRUE(CurveCurveIntersector2d::intersect(seg(-1, 0, 1, 0), zero).empty());
    // A zero-length segment has no direction to extend along, so even Extend::both finds nothing.
    EXPECT_TRUE(CurveCurveIntersector2d::intersect(seg(1, 1, 1, 1), upper, Extend::both).empty());
}

TEST(Intersect2d, ArcArcAndCircles)
{
    const CircArc2d unit(Point2d(0, 0), 1.0);
    struct Case {
        const char* name;
        CircArc2d a, b;
        // For radii 1 and centres 1 apart the crossings lie at x = 0.5, y = ±sqrt(1 - 0.25), lower
        // one first. Inner tangency is distance equal to the difference of the radii, 2 = 3 - 1,
        // and gives (3,0) whichever circle comes first. Coincident circles share infinitely many
        // points and report none.
        Point2dArray extended;
    } cases[] = {
        {"two points", unit, CircArc2d(Point2d(1, 0), 1.0), {{0.5, -std::sqrt(0.75)}, {0.5, std::sqrt(0.75)}}},
        {"tangent outside", unit, CircArc2d(Point2d(3, 0), 2.0), {{1, 0}}},
        {"tangent inside", CircArc2d(Point2d(0, 0), 3.0), CircArc2d(Point2d(2, 0), 1.0), {{3, 0}}},
        {"tangent inside, small first", CircArc2d(Point2d(2, 0), 1.0), CircArc2d(Point2d(0, 0), 3.0), {{3, 0}}},
        {"apart", unit, CircArc2d(Point2d(5, 0), 1.0), {}},
        {"nested", CircArc2d(Point2d(0, 0), 3.0), CircArc2d(Point2d(0.5, 0), 1.0), {}},
        {"coincident", unit, CircArc2d(Point2d(0, 0), 1.0), {}},
        {"concentric", unit, CircArc2d(Point2d(0, 0), 2.0), {}},
        {"zero radius", unit, CircArc2d(Point2d(1, 0), 0.0), {}},
    };
    // Extend::both makes angular ranges irrelevant, leaving centres and radii to decide the
    // result.
    for (const Case& c : cases)
        EXPECT_TRUE(samePoints(CurveCurveIntersector2d::intersect(c.a, c.b, Extend::both), c.extended)) << c.name;

    // Bounded arcs: only the upper crossing lies on both upper halves.
    const CircArc2d upperA(Point2d(0, 0), 1.0, 0.0, kPi), upperB(Point2d(1, 0), 1.0, 0.0, kPi);
    EXPECT_TRUE(samePoints(CurveCurveIntersector2d::intersect(upperA, upperB), {{0.5, std::sqrt(0.75)}}));
    // Angles from pi to 2 pi give the lower half of the second circle, which holds just the
    // crossing at negative y, while upperA holds just the one at positive y. Extending one arc to
    // its full circle leaves the crossing that lies on the other arc.
    const CircArc2d lowerB(Point2d(1, 0), 1.0, kPi, kTwoPi);
    EXPECT_TRUE(samePoints(CurveCurveIntersector2d::intersect(upperA, lowerB), {}));
    EXPECT_TRUE(samePoints(CurveCurveIntersector2d::intersect(upperA, lowerB, Extend::second), {{0.5, std::sqrt(0.75)}}));
    EXPECT_TRUE(samePoints(CurveCurveIntersector2d::intersect(upperA, lowerB, Extend::first), {{0.5, -std::sqrt(0.75)}}));
}

TEST(Intersect3d, LinesAndArcsInSpace)
{
    // A circle of radius 2 in the plane x = 1.
    const CircArc3d circle(Point3d(1, 0, 0), Vector3d::kXAxis, 2.0);
    // The segment pierces the plane x = 1 at (1,2,0), exactly one radius from the centre.
    auto crossings = CurveCurveIntersector3d::intersect(LineSeg3d(Point3d(0, 2, 0), Point3d(5, 2, 0)), circle);
    // ASSERT stops the test here, because the next line indexes the result.
    ASSERT_EQ(crossings.size(), 1u);
    EXPECT_TRUE(crossings[0].isEqualTo({1, 2, 0}));
    // This one pierces the plane at distance 1 from the centre, inside the disc but not on the
    // curve.
    EXPECT_TRUE(CurveCurveIntersector3d::intersect(LineSeg3d(Point3d(0, 1, 0), Point3d(5, 1, 0)), circle).empty());
    // In the circle's plane: two points, in the line's direction.
    crossings = CurveCurveIntersector3d::intersect(LineSeg3d(Point3d(1, 0, 5), Point3d(1, 0, -5)), circle);
    ASSERT_EQ(crossings.size(), 2u);
    EXPECT_TRUE(crossings[0].isEqualTo({1, 0, 2}));
    EXPECT_TRUE(crossings[1].isEqualTo({1, 0, -2}));

    // Two unit circles in perpendicular planes through a common diameter line.
    const CircArc3d flat(Point3d(0, 0, 0), Vector3d::kZAxis, 1.0), upright(Point3d(0, 0, 0), Vector3d::kYAxis, 1.0);
    // The planes z = 0 and y = 0 share the X axis, so the circles meet at x = 1 and x = -1.
    crossings = CurveCurveIntersector3d::intersect(flat, upright);
    ASSERT_EQ(crossings.size(), 2u);
    // The order of the two points is left open: each |x| is 1 for the first, and a zero sum puts
    // the second opposite.
    EXPECT_NEAR(std::fabs(crossings[0].x), 1.0, 1e-12);
    EXPECT_NEAR(crossings[0].x + crossings[1].x, 0.0, 1e-12);
    // Parallel planes apart: none; coplanar: as in 2D.
    EXPECT_TRUE(CurveCurveIntersector3d::intersect(flat, CircArc3d(Point3d(0, 0, 1), Vector3d::kZAxis, 1.0)).empty());
    // Opposite normals still count as one plane. Centres 1 apart with radii 1 give two points, as
    // in the 2D table.
    EXPECT_EQ(CurveCurveIntersector3d::intersect(flat, CircArc3d(Point3d(1, 0, 0), -Vector3d::kZAxis, 1.0)).size(), 2u);
}
