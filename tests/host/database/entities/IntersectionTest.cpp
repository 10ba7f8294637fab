/*
 * Checks the points that intersectWith reports for pairs of lines, arcs, circles, ellipses,
 * splines, polylines, rays and xlines, and for a custom entity that is described by its drawing.
 * The helper meet runs one query, expects an ok status and returns the points, while expectCounts
 * repeats that for the four kinds of extension over a table of pairs. It matters which operand is
 * asked and which is passed, since two of the kinds extend just one of them. Projection onto a
 * plane goes through the overload that takes a Plane, which the tests call directly.
 */
#include "CurveTestSupport.h"

#include "host/base/RxClass.h"
#include "host/database/entities/Arc.h"
#include "host/database/entities/Circle.h"
#include "host/database/entities/Ellipse.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/Polyline.h"
#include "host/database/entities/Ray.h"
#include "host/database/entities/Spline.h"
#include "host/database/entities/Xline.h"
#include "host/gi/GiCommonDraw.h"

#include <cmath>

using namespace cad;

namespace {

// A custom entity known only through what it draws: a square outline and
// a circle in its middle.
class DrawnSquare : public Entity {
    CAD_RX_DECLARE_MEMBERS(DrawnSquare)
public:
    Point3d center;
    // Half the side length, halved again for the radius of the inner circle: 2.0 puts the edges 2
    // from the centre and gives a circle of radius 1.
    double half = 1.0;

    static void rxInit() { rxInitClass<DrawnSquare>(L"DrawnSquare", L"Entity", 29, 0, 0, L"DRAWNSQUARE", L"TestApp"); }

protected:
    // The class overrides no intersection method, so its meeting points have to come from the two
    // primitives drawn here. Changing the drawing changes the counts expected below.
    bool subWorldDraw(GiWorldDraw* wd) override
    {
        // The corners run counterclockwise from the lower left. The polygon closes from the last
        // corner back to the first, and that closing edge is the one hit at x = -2 below.
        const Point3d pts[4] = {center + Vector3d(-half, -half, 0), center + Vector3d(half, -half, 0),
                                center + Vector3d(half, half, 0), center + Vector3d(-half, half, 0)};
        wd->geometry().polygon(4, pts);
        wd->geometry().circle(center, half / 2, Vector3d::kZAxis);
        return true;
    }
};

CAD_RX_DEFINE_MEMBERS(DrawnSquare)

std::unique_ptr<Polyline> polyline(std::initializer_list<Point2d> pts, bool closed = false)
{
    auto pl = std::make_unique<Polyline>();
    // Inserting at the current vertex count appends, so vertex indices follow the list order.
    // setBulgeAt relies on that further down.
    for (const Point2d& p : pts)
        pl->addVertexAt(pl->numVerts(), p);
    pl->setClosed(closed);
    return pl;
}

// Uses EXPECT rather than ASSERT because a gtest ASSERT cannot be used in a function that returns
// a value. After a bad status the caller still gets whatever points were collected.
Point3dArray meet(const Entity& a, const Entity& b, Intersect type)
{
    Point3dArray pts;
    EXPECT_EQ(a.intersectWith(&b, type, pts), Status::ok);
    return pts;
}

// How many points two entities meet in, for each kind of extension.
struct CountCase {
    const char* name;
    // Both entities are borrowed, so they must outlive the expectCounts call; the tests keep them
    // as locals.
    const Entity* a;
    const Entity* b;
    std::size_t counts[4]; // on both, extend this, extend arg, extend both
};

void expectCounts(std::initializer_list<CountCase> cases)
{
    // The order must match CountCase::counts, because one index k selects both the kind and its
    // expected number.
    const Intersect kinds[] = {Intersect::onBothOperands, Intersect::extendThis, Intersect::extendArg,
                               Intersect::extendBoth};
    for (const CountCase& c : cases)
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(meet(*c.a, *c.b, kinds[k]).size(), c.counts[k]) << c.name << ", kind " << k;
}

} // namespace

class IntersectionTest : public DatabaseFixture {
protected:
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        // Registers the custom class before a test body creates a DrawnSquare. This runs once per
        // test, so registration has to tolerate being repeated within one process.
        DrawnSquare::rxInit();
    }
};

TEST_F(IntersectionTest, ExtensionKindsBetweenLinesArcsAndPolylines)
{
    const Line horizontal({0, 0, 0}, {10, 0, 0});
    // Starts 1 above the horizontal line. Prolonged downwards it passes through (5, 0), so a point
    // appears only when this line is among the extended ones.
    const Line vertical({5, 1, 0}, {5, 5, 0});
    const Arc quarter({0, 0, 0}, 5.0, 0.0, kPi / 2);
    // Ends at y = 1, short of the arc at (3, 4). Extending the line alone gives that point;
    // completing the arc to a circle as well adds (3, -4).
    const Line shortUp({3, 0, 0}, {3, 1, 0});
    // Crosses the full circle at (-3, -4) but not the quarter arc. Prolonged too, it also reaches
    // (3, -4), hence 1 and then 2.
    const Line below({-6, -4, 0}, {-2, -4, 0});
    // The first segment prolongs backwards along y = 0 and the last one upwards along x = 10, so
    // each end is tested by a different line.
    const auto open = polyline({{0, 0}, {10, 0}, {10, 10}});
    const Line left({-5, -5, 0}, {-5, 5, 0});
    // The upward prolongation at x = 10 passes left of this line, which starts at x = 12, so both
    // operands must extend to meet at (10, 20).
    const Line high({12, 20, 0}, {14, 20, 0});
    expectCounts({
        {"line x line", &horizontal, &vertical, {0, 0, 1, 1}},
        {"line x line swapped", &vertical, &horizontal, {0, 1, 0, 1}},
        {"arc x line reaching it when extended", &quarter, &shortUp, {0, 0, 1, 2}},
        {"arc as circle x line", &quarter, &below, {0, 1, 0, 2}},
        {"polyline start prolonged", open.get(), &left, {0, 1, 0, 1}},
        {"polyline end prolonged", open.get(), &high, {0, 0, 0, 1}},
    });

    EXPECT_TRUE(hasPoint(meet(quarter, shortUp, Intersect::extendArg), {3, 4, 0}));
    EXPECT_TRUE(hasPoint(meet(quarter, below, Intersect::extendThis), {-3, -4, 0}));
    EXPECT_TRUE(hasPoint(meet(*open, left, Intersect::extendThis), {-5, 0, 0}));
    EXPECT_TRUE(hasPoint(meet(*open, high, Intersect::extendBoth), {10, 20, 0}));
}

TEST_F(IntersectionTest, CirclesAndClosedPolylines)
{
    const auto square = polyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true);
    // Centred on the right edge x = 10, so it cuts that edge 3 below and 3 above y = 5 and stays
    // clear of the other sides.
    const Circle circle({10, 5, 0}, Vector3d::kZAxis, 3.0);
    const Point3dArray pts = meet(circle, *square, Intersect::onBothOperands);
    ASSERT_EQ(pts.size(), 2u);
    EXPECT_TRUE(hasPoint(pts, {10, 2, 0}));
    EXPECT_TRUE(hasPoint(pts, {10, 8, 0}));
    EXPECT_EQ(meet(circle, *square, Intersect::extendBoth).size(), 2u) << "closed polylines do not extend";

    auto bulged = polyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true);
    // Index 1 is the segment from (10, 0) to (10, 10). A bulge is the tangent of a quarter of the
    // arc's angle, so 1.0 means 180 degrees: radius 5 about (10, 5), bowing to the right of upward
    // travel.
    bulged->setBulgeAt(1, 1.0); // half circle out to x = 15
    const Line across({0, 5, 0}, {20, 5, 0});
    const Point3dArray hit = meet(across, *bulged, Intersect::onBothOperands);
    ASSERT_EQ(hit.size(), 2u);
    EXPECT_TRUE(hasPoint(hit, {15, 5, 0}));

    // A line through a vertex meets two segments there: one point.
    const Line diagonal({-1, -1, 0}, {1, 1, 0});
    // The shared vertex is (0, 0), where the first segment starts and the closing one ends, so
    // duplicates must be merged across the seam as well.
    EXPECT_EQ(meet(diagonal, *square, Intersect::onBothOperands).size(), 1u);
    // The lowest point of the circle is (0, 10), a corner of the square. The top edge is tangent
    // there and the left edge ends there, yet one point is expected.
    const Circle touching({0, 15, 0}, Vector3d::kZAxis, 5.0);
    const Point3dArray tangent = meet(touching, *square, Intersect::onBothOperands);
    ASSERT_EQ(tangent.size(), 1u) << "tangent contact is one point";
    EXPECT_TRUE(hasPoint(tangent, {0, 10, 0}));
}

TEST_F(IntersectionTest, CustomEntitiesMeetThroughWhatTheyDraw)
{
    DrawnSquare square;
    square.half = 2.0;
    const Line line({-5, 0, 0}, {5, 0, 0});
    // The line y = 0 crosses the left edge at -2, the circle at -1 and 1, and the right edge at 2.
    Point3dArray pts = meet(square, line, Intersect::onBothOperands);
    ASSERT_EQ(pts.size(), 4u) << "two edges and the circle";
    EXPECT_TRUE(hasPoint(pts, {-2, 0, 0}));
    EXPECT_TRUE(hasPoint(pts, {1, 0, 0}));
    EXPECT_EQ(meet(line, square, Intersect::onBothOperands).size(), 4u);
    // Starts at x = 3, beyond the right edge at 2. The four points return only when the line is
    // extended, which is extendArg when it is passed and extendThis when it is asked.
    const Line outside({3, 0, 0}, {5, 0, 0});
    EXPECT_EQ(meet(square, outside, Intersect::onBothOperands).size(), 0u);
    EXPECT_EQ(meet(square, outside, Intersect::extendArg).size(), 4u);
    EXPECT_EQ(meet(outside, square, Intersect::extendThis).size(), 4u);

    // Points are appended to what the list already holds.
    Point3dArray list{{99, 99, 99}};
    ASSERT_EQ(line.intersectWith(&square, Intersect::onBothOperands, list), Status::ok);
    // One point was there before and four are added.
    EXPECT_EQ(list.size(), 5u);
    EXPECT_EQ(line.intersectWith(nullptr, Intersect::onBothOperands, list), Status::nullEntityPointer);
}

TEST_F(IntersectionTest, ProjectedOntoAPlane)
{
    const Line low({0, 0, 0}, {10, 0, 0});
    const Line high({5, -5, 3}, {5, 5, 3});
    EXPECT_TRUE(meet(low, high, Intersect::onBothOperands).empty()) << "skew lines do not meet in space";
    Point3dArray pts;
    // In plan the lines cross at (5, 0) although they are 3 apart in Z. The result takes its
    // height from the entity asked, so swapping the operands changes z from 0 to 3.
    ASSERT_EQ(low.intersectWith(&high, Intersect::onBothOperands, Plane(), pts), Status::ok);
    ASSERT_EQ(pts.size(), 1u);
    expectPoint(pts[0], {5, 0, 0}); // on the entity asked
    pts.clear();
    ASSERT_EQ(high.intersectWith(&low, Intersect::onBothOperands, Plane(), pts), Status::ok);
    ASSERT_EQ(pts.size(), 1u);
    expectPoint(pts[0], {5, 0, 3});

    // A tilted circle seen from above is an ellipse.
    const Circle tilted({0, 0, 5}, Vector3d(1, 0, 1), 2.0);
    const Line axis({-5, 0, 0}, {5, 0, 0});
    pts.clear();
    ASSERT_EQ(tilted.intersectWith(&axis, Intersect::onBothOperands, Plane(), pts), Status::ok);
    ASSERT_EQ(pts.size(), 2u);
    // The circle lies in the plane x + (z - 5) = 0, so z = 5 - x. Its radius of 2 shortens in plan
    // to 2 / sqrt(2) = sqrt(2) along X, and fabs accepts the two points in either order.
    for (const Point3d& p : pts) {
        EXPECT_NEAR(std::fabs(p.x), std::sqrt(2.0), 1e-7);
        EXPECT_NEAR(p.z, 5.0 - p.x, 1e-7) << "lifted back onto the circle";
    }
}

TEST_F(IntersectionTest, EllipsesSplinesAndUnboundedLines)
{
    // x^2/16 + y^2/4 = 1, and its first quadrant alone.
    const Ellipse ellipse({0, 0, 0}, Vector3d::kZAxis, {4, 0, 0}, 0.5);
    const Ellipse quarter({0, 0, 0}, Vector3d::kZAxis, {4, 0, 0}, 0.5, 0.0, kPi / 2);
    // At x = 2 the ellipse gives y^2 = 4 * (1 - 4/16) = 3. The quarter holds only the positive
    // root until it is extended to the whole ellipse.
    const Line chord({2, -5, 0}, {2, 5, 0});
    // Stops at y = 1, below the ellipse at about 1.73, and lies outside the quarter's range, so
    // nothing is found until both are extended.
    const Line stub({-2, 0, 0}, {-2, 1, 0});
    const Xline xline({0, 1, 0}, {1, 0, 0});
    // Starts at the centre and leaves the ellipse once. The count stays 1 for all kinds, so
    // extension must not prolong a ray backwards.
    const Ray ray({0, 0, 0}, {1, 1, 0});
    const Circle circle({4, 0, 0}, Vector3d::kZAxis, 1.0);
    // Passing through these points, y rises from -1 to 3, falls to -3 and returns to 1, so y = 1
    // is met twice on the way and once at the end (6, 1).
    const Spline wave(Point3dArray{{-6, -1, 0}, {-2, 3, 0}, {2, -3, 0}, {6, 1, 0}});
    const Spline other(Point3dArray{{0, -6, 0}, {1, 0, 0}, {0, 6, 0}});
    expectCounts({
        {"ellipse x line", &ellipse, &chord, {2, 2, 2, 2}},
        {"quarter x line", &quarter, &chord, {1, 2, 1, 2}},
        {"quarter x stub", &quarter, &stub, {0, 0, 0, 2}},
        {"ellipse x xline", &ellipse, &xline, {2, 2, 2, 2}},
        {"ellipse x ray", &ellipse, &ray, {1, 1, 1, 1}},
        {"ellipse x circle", &ellipse, &circle, {2, 2, 2, 2}},
        {"spline x xline", &wave, &xline, {3, 3, 3, 3}},
        {"spline x spline", &wave, &other, {1, 1, 1, 1}},
        {"spline x ellipse", &wave, &ellipse, {2, 2, 2, 2}},
    });

    const Point3dArray pts = meet(ellipse, chord, Intersect::onBothOperands);
    EXPECT_TRUE(hasPoint(pts, {2, std::sqrt(3.0), 0}, 1e-9));
    EXPECT_TRUE(hasPoint(pts, {2, -std::sqrt(3.0), 0}, 1e-9));
    for (const Point3d& p : meet(wave, xline, Intersect::onBothOperands))
        EXPECT_NEAR(p.y, 1.0, 1e-9) << "refined onto both curves";
    // Ellipse and circle: x^2/16 + y^2/4 = 1 and (x - 4)^2 + y^2 = 1.
    for (const Point3d& p : meet(ellipse, circle, Intersect::onBothOperands)) {
        EXPECT_NEAR(p.x * p.x / 16 + p.y * p.y / 4, 1.0, 1e-9);
        EXPECT_NEAR((p.x - 4) * (p.x - 4) + p.y * p.y, 1.0, 1e-9);
    }
    // Coincident curves share infinitely many points; the answer is an ok status with an empty
    // list, as meet checks the status too.
    EXPECT_TRUE(meet(ellipse, ellipse, Intersect::onBothOperands).empty()) << "coincident curves do not intersect";
    const Circle touching({0, 4, 0}, Vector3d::kZAxis, 2.0);
    const Point3dArray contact = meet(ellipse, touching, Intersect::onBothOperands);
    ASSERT_EQ(contact.size(), 1u) << "a tangent contact is one point";
    // The tolerance is looser than above because near a tangent contact a tiny gap between the
    // curves allows a much larger slide along them.
    expectPoint(contact[0], {0, 2, 0}, 1e-6);
}
