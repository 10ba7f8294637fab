/*
 * Draws a small fixed scene through a lambda and asks GiHitTester whether a point with an
 * aperture, or a window, touches what was drawn. One TestDrawable serves the point test and the
 * window test, so its coordinates are the basis of the expected values in both. Drawables made
 * inside a test cover an endless line and a view other than the plan.
 */
#include "TestDrawable.h"

#include "host/geometry/Tol.h"
#include "host/gi/GiTextStyle.h"
#include "host/graphics/GiHitTester.h"

#include <gtest/gtest.h>

using namespace cad;

namespace {

// A line along x, a text above it, a filled square to the right and a
// circle further right.
TestDrawable scene([](GiWorldDraw* wd) {
    const Point3d line[2] = {{0, 0, 0}, {10, 0, 0}};
    wd->geometry().polyline(2, line);
    wd->geometry().text(Point3d(0, 5, 0), Vector3d::kZAxis, Vector3d::kXAxis, L"AB", -1, false,
                        GiTextStyle(L"txt.shx", L"", 1.0, 1.0));
    const Point3d square[4] = {{20, 0, 0}, {30, 0, 0}, {30, 10, 0}, {20, 10, 0}};
    // The interior of the polygon counts as a hit, while the circle below counts only along its
    // curve. The tests rely on that difference.
    wd->geometry().polygon(4, square);
    wd->geometry().circle(Point3d(50, 0, 0), 5.0, Vector3d::kZAxis);
});

} // namespace

TEST(HitTester, PointsWithinTheAperture)
{
    struct Case {
        Point3d at;
        double aperture;
        bool hit;
        const char* what;
    } cases[] = {
        {{5, 0.05, 0}, 0.1, true, "on the line"},
        {{5, 0.5, 0}, 0.1, false, "beside the line"},
        {{0.5, 5.5, 0}, 0.01, true, "inside the text box"},
        {{1.5, 5.5, 0}, 0.01, false, "after the text's ink"},
        {{25, 5, 0}, 0.01, true, "inside the fill"},
        {{55, 0, 0}, 0.1, true, "on the circle"},
        {{50, 0, 0}, 1.0, false, "in the circle's hole"},
        {{15, 5, 0}, 1.0, false, "in empty space"},
    };
    // The streamed text names the failing case, since the loop would otherwise report the same
    // source line for each of them.
    for (const Case& c : cases)
        EXPECT_EQ(GiHitTester::hitsPoint(&scene, c.at, c.aperture), c.hit) << c.what;
}

TEST(HitTester, WindowAndCrossing)
{
    EXPECT_TRUE(GiHitTester::insideWindow(&scene, {-1, -6}, {56, 11}));
    // The circle reaches x = 50 + 5 = 55, so a right edge at 56 holds the scene and one at 54 cuts
    // it.
    EXPECT_FALSE(GiHitTester::insideWindow(&scene, {-1, -6}, {54, 11})) << "the circle sticks out";
    EXPECT_TRUE(GiHitTester::crossesWindow(&scene, {4, -1}, {6, 1})) << "the line passes through";
    EXPECT_TRUE(GiHitTester::crossesWindow(&scene, {24, 4}, {26, 6})) << "the window lies in the fill";
    // This window fits between the line's end at x = 10 and the square's start at x = 20, and
    // stays below the text at y = 5.
    EXPECT_FALSE(GiHitTester::crossesWindow(&scene, {11, 1}, {19, 4}));
    // The window's corners are about 2.8 from the centre, well inside the radius of 5, so no part
    // of the curve is met.
    EXPECT_FALSE(GiHitTester::crossesWindow(&scene, {48, -2}, {52, 2})) << "inside the circle's hole";

    TestDrawable xline([](GiWorldDraw* wd) { wd->geometry().xline(Point3d(0, 0, 0), Point3d(1, 1, 0)); });
    EXPECT_FALSE(GiHitTester::insideWindow(&xline, {-100, -100}, {100, 100})) << "never inside a window";
    EXPECT_TRUE(GiHitTester::crossesWindow(&xline, {-100, -90}, {-80, -70}));
    // The line is y = x, so where x is 10 or more y is too, above the window's top at 5.
    EXPECT_FALSE(GiHitTester::crossesWindow(&xline, {10, 0}, {20, 5}));
}

TEST(HitTester, TestsInTheViewPlane)
{
    // A vertical segment seen from the front (view x = world x, view y = world z).
    TestDrawable post([](GiWorldDraw* wd) {
        const Point3d pts[2] = {{0, 0, 0}, {0, 0, 10}};
        wd->geometry().polyline(2, pts);
    });
    Matrix3d front;
    front.setCoordSystem(Point3d(0, 0, 0), Vector3d(1, 0, 0), Vector3d(0, 0, 1), Vector3d(0, -1, 0));
    // The front matrix takes view coordinates to world, so the test needs its inverse. World (0,
    // 50, 5) becomes view (0, 5, -50): halfway up the post, with the 50 left over as depth.
    const Matrix3d worldToView = front.inverse();
    EXPECT_TRUE(GiHitTester::hitsPoint(&post, Point3d(0, 50, 5), 0.1, worldToView)) << "depth does not count";
    EXPECT_FALSE(GiHitTester::hitsPoint(&post, Point3d(0, 50, 5), 0.1)) << "from above it is a point at the origin";
    EXPECT_TRUE(GiHitTester::insideWindow(&post, {-1, -1}, {1, 11}, worldToView));
}
