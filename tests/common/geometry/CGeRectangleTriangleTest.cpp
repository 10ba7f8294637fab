/*
 * Checks rectangles, contour lines through a square cell, and triangles read as pieces of terrain.
 * Plan geometry and heights are kept apart: areas, circle centres and validity use x and y, while
 * elevation, slope and contours use z. Much of the attention goes to shapes without a usual
 * answer, such as empty rectangles, vertical triangles, collinear vertices and contours passing
 * exactly through a vertex.
 */
#include "common/geometry/CGeRectangle.h"
#include "common/geometry/CGeRectangleUtil.h"
#include "common/geometry/CGeTriangle.h"

#include <gtest/gtest.h>

#include <cmath>

using cad::Point2d;
using cad::Point3d;

TEST(CGeRectangleTest, EmptyAndDegenerateRectanglesAreInvalid)
{
    CGeRectangle r;
    EXPECT_FALSE(r.IsValid());
    double a = 0, b = 0, c = 0, d = 0;
    // A new rectangle has inverted limits, 1e40 as minimum and -1e40 as maximum, which is why it
    // is invalid until Set is called.
    r.Get(a, b, c, d);
    EXPECT_EQ(a, 1e40);
    EXPECT_EQ(c, -1e40);
    r.Set(0, 0, 1, 0);
    EXPECT_FALSE(r.IsValid());
    r.Set(0, 0, 1, 1);
    EXPECT_TRUE(r.IsValid());
}

TEST(CGeRectangleUtilTest, RectanglesMeetWithinTheTolerance)
{
    struct Case {
        Point2d a1, a2, b1, b2;
        double tol;
        bool meet;
    };
    // The gap in x is 0.5, so a tolerance of 0.1 fails and 0.6 succeeds. In the last row x
    // overlaps, but the gap of 1 in y exceeds 0.5.
    const Case cases[] = {
        {{0, 0}, {1, 1}, {1, 0}, {2, 1}, 0, true},       // touching
        {{0, 0}, {1, 1}, {1.5, 0}, {2, 1}, 0.1, false},  // apart
        {{0, 0}, {1, 1}, {1.5, 0}, {2, 1}, 0.6, true},   // within the tolerance
        {{1, 1}, {0, 0}, {2, 1}, {1.5, 0}, 0.6, true},   // corners in any order
        {{0, 0}, {1, 1}, {0.2, 3}, {0.8, 2}, 0.5, false}, // apart in y
    };
    for (const auto& c : cases)
        EXPECT_EQ(CGeRectangleUtil::IntersectWithRectangle(c.a1, c.a2, c.b1, c.b2, c.tol), c.meet) << c.b1.x;
    EXPECT_TRUE(CGeRectangleUtil::IsIn({0, 0}, {1, 1}, 1.05, 0.5, 0.1));
    EXPECT_FALSE(CGeRectangleUtil::IsIn({0, 0}, {1, 1}, Point2d(1.05, 0.5), 0.01));
}

TEST(CGeRectangleUtilTest, ContourCrossingsOfOneCell)
{
    std::vector<cad::Point2dArray> segments;
    // The corner values run round the unit cell from (0, 0) over (1, 0) and (1, 1) to (0, 1).
    // Level 1 lies halfway between 0 and 2, hence the crossings at 0.5 on the bottom and top
    // edges.
    double straight[4] = {0, 2, 2, 0};
    EXPECT_TRUE(CGeRectangleUtil::FindContourPointsInSquare(straight, 1, segments));
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_EQ(segments[0], (cad::Point2dArray{{0.5, 0}, {0.5, 1}}));

    segments.clear();
    // High and low corners alternate, so all four edges are crossed and the pairing is ambiguous.
    // The expected choice joins bottom with right and top with left.
    double saddle[4] = {0, 2, 0, 2};
    EXPECT_TRUE(CGeRectangleUtil::FindContourPointsInSquare(saddle, 1, segments));
    ASSERT_EQ(segments.size(), 2u);
    EXPECT_EQ(segments[0], (cad::Point2dArray{{0.5, 0}, {1, 0.5}}));
    EXPECT_EQ(segments[1], (cad::Point2dArray{{0.5, 1}, {0, 0.5}}));

    segments.clear();
    double level[4] = {1, 1, 1, 1};
    EXPECT_FALSE(CGeRectangleUtil::FindContourPointsInSquare(level, 1, segments));
    EXPECT_TRUE(segments.empty());
}

TEST(CGeTriangleTest, ElevationSlopeAndAspect)
{
    // The plane is z = x, so the slope of 1 is rise over run and not an angle, while the aspect is
    // in degrees.
    const CGeTriangle ramp(Point3d(0, 0, 0), Point3d(10, 0, 10), Point3d(0, 10, 0));
    EXPECT_NEAR(ramp.GetElevation(5, 5), 5, 1e-12);
    double slope = 0, aspect = 0;
    ramp.GetSlopeAndAspect(slope, aspect);
    EXPECT_NEAR(slope, 1, 1e-12);
    EXPECT_NEAR(aspect, 180, 1e-12); // the normal leans towards -x

    CGeTriangle flat(Point3d(0, 0, 3), Point3d(0, 10, 3), Point3d(10, 0, 3)); // clockwise
    flat.GetSlopeAndAspect(slope, aspect);
    EXPECT_NEAR(slope, 0, 1e-12);
    EXPECT_EQ(aspect, 0);

    // A vertical triangle has no single height at a plan position, so -9999 is returned.
    const CGeTriangle wall(Point3d(0, 0, 0), Point3d(10, 0, 0), Point3d(5, 0, 10));
    EXPECT_EQ(wall.GetElevation(1, 1), -9999);

    int order[3];
    // SortVerts yields indexes and moves no vertex: 0, 2, 1 runs counterclockwise.
    flat.SortVerts(order);
    EXPECT_EQ(order[1], 2);
    EXPECT_EQ(order[2], 1);
    // Vertex numbers end at 2; a write to 3 must be ignored and not spill into another vertex.
    flat.SetVert(3, Point3d(99, 99, 99));
    EXPECT_EQ(flat.GetVert(2), Point3d(10, 0, 3));
}

TEST(CGeTriangleTest, CircleAreaAndValidity)
{
    Point2d centre;
    // In a right triangle the centre is the middle of the hypotenuse, here (1, 1). Collinear
    // points have no such circle.
    EXPECT_TRUE(CGeTriangle(Point3d(0, 0, 0), Point3d(2, 0, 0), Point3d(0, 2, 0)).GetOuterCircleCenter(centre));
    EXPECT_NEAR(centre.x, 1, 1e-12);
    EXPECT_NEAR(centre.y, 1, 1e-12);
    EXPECT_FALSE(CGeTriangle(Point3d(0, 0, 0), Point3d(1, 1, 0), Point3d(2, 2, 0)).GetOuterCircleCenter(centre));

    // The plan has legs 4 and 3, so the area is 6 and its square 36. The smallest height stands on
    // the side of length 5: 2 * 6 / 5 = 2.4, between the two limits tried below.
    const CGeTriangle plan(Point3d(0, 0, 0), Point3d(4, 0, 9), Point3d(0, 3, 1));
    EXPECT_NEAR(plan.AreaSquare(), 36, 1e-9);
    EXPECT_TRUE(plan.AreaIsValid());
    EXPECT_TRUE(plan.IsValid(2.3));   // each vertex at least 2.4 from the opposite side
    EXPECT_FALSE(plan.IsValid(2.5));
    const Point2d g = plan.GetGravityCenter();
    EXPECT_NEAR(g.x, 4.0 / 3, 1e-12);
    double lo = 0, hi = 0;
    plan.GetMinMaxElevation(lo, hi);
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 9);
}

TEST(CGeTriangleTest, ContourThroughAVertexIsFoundOnce)
{
    const CGeTriangle t(Point3d(0, 0, 0), Point3d(10, 0, 5), Point3d(0, 10, 10));
    Point3d points[2];
    int edges[2] = {-1, -1};
    // Level 5 is the height of vertex 1, which edges 0 and 1 share. Only edge 0 reports it;
    // otherwise the contour would collapse to the same point twice.
    ASSERT_TRUE(t.GetContourPoint(5, points, edges, false));
    EXPECT_EQ(edges[0], 0);
    EXPECT_EQ(edges[1], 2);
    EXPECT_EQ(points[0], Point3d(10, 0, 5));
    EXPECT_EQ(points[1], Point3d(0, 5, 5)); // the middle of edge 2

    Point3d one[2] = {{}, {7, 7, 7}};
    int oneEdge[2] = {-1, -1};
    ASSERT_TRUE(t.GetContourPoint(1, one, oneEdge, true));
    EXPECT_EQ(oneEdge[0], 0);
    EXPECT_EQ(oneEdge[1], 2);
    EXPECT_FALSE(t.GetContourPoint(20, one, oneEdge, true));
}
