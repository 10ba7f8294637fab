#include "GraphicsFixture.h"
#include "TestDrawable.h"

#include "host/geometry/Tol.h"
#include "host/gi/GiTextStyle.h"
#include "host/graphics/GiExtentsCollector.h"

#include <cmath>

using namespace cad;

namespace {

void expectBox(const Extents3d& e, Point3d mn, Point3d mx)
{
    EXPECT_NEAR(e.minPoint().x, mn.x, 1e-9);
    EXPECT_NEAR(e.minPoint().y, mn.y, 1e-9);
    EXPECT_NEAR(e.minPoint().z, mn.z, 1e-9);
    EXPECT_NEAR(e.maxPoint().x, mx.x, 1e-9);
    EXPECT_NEAR(e.maxPoint().y, mx.y, 1e-9);
    EXPECT_NEAR(e.maxPoint().z, mx.z, 1e-9);
}

Extents3d extentsOf(const GiDrawable& d)
{
    Extents3d e;
    EXPECT_EQ(GiExtentsCollector::extentsOf(&d, e), Status::ok);
    return e;
}

} // namespace

TEST(ExtentsCollector, ArcsHaveExactBounds)
{
    struct Case {
        double start, sweep;
        Point3d mn, mx;
    } cases[] = {
        {0.0, kPi / 2, {0, 0, 0}, {1, 1, 0}},
        {kPi / 4, kPi / 2, {-std::sqrt(0.5), std::sqrt(0.5), 0}, {std::sqrt(0.5), 1, 0}},
        {0.0, -kPi / 2, {0, -1, 0}, {1, 0, 0}},
        {kPi, 3 * kPi / 2, {-1, -1, 0}, {1, 1, 0}},
    };
    for (const Case& c : cases) {
        TestDrawable arc([&](GiWorldDraw* wd) {
            wd->geometry().circularArc(Point3d(0, 0, 0), 1.0, Vector3d::kZAxis,
                                       Vector3d(std::cos(c.start), std::sin(c.start), 0), c.sweep);
        });
        expectBox(extentsOf(arc), c.mn, c.mx);
    }
}

TEST(ExtentsCollector, NestedTransformsApplyToEveryPrimitive)
{
    // Inner: a line, a circle and a text in its own coordinates.
    TestDrawable inner([](GiWorldDraw* wd) {
        const Point3d line[2] = {{0, 0, 0}, {2, 0, 0}};
        wd->geometry().polyline(2, line);
        wd->geometry().circle(Point3d(5, 0, 0), 1.0, Vector3d::kZAxis);
        wd->geometry().text(Point3d(0, 3, 0), Vector3d::kZAxis, Vector3d::kXAxis, L"Ag", -1, false,
                            GiTextStyle(L"txt.shx", L"", 1.0, 1.0));
    });
    // Outer: the inner drawable moved by (10, 0) and turned a quarter turn,
    // then scaled non-uniformly twice as wide, nested two levels deep.
    TestDrawable middle([&](GiWorldDraw* wd) {
        wd->geometry().pushModelTransform(Matrix3d::translation(Vector3d(10, 0, 0)) *
                                          Matrix3d::rotation(kPi / 2, Vector3d::kZAxis));
        wd->geometry().draw(&inner);
        wd->geometry().popModelTransform();
    });
    TestDrawable outer([&](GiWorldDraw* wd) {
        wd->geometry().pushModelTransform(Matrix3d::scaling(2.0, 1.0, 1.0));
        wd->geometry().draw(&middle);
        wd->geometry().popModelTransform();
        wd->geometry().circle(Point3d(0, 0, 0), 1.0, Vector3d::kZAxis); // not transformed
    });

    // Inner extents: line (0,0)-(2,0), circle x 4..6 y -1..1, text "Ag" at
    // (0,3): ink x 0..1.3, y 3-0.3..4.
    expectBox(extentsOf(inner), {0, -1, 0}, {6, 4, 0});
    // Rotated a quarter turn (x, y) -> (-y, x), moved by 10: x 6..11, y 0..6.
    expectBox(extentsOf(middle), {6, 0, 0}, {11, 6, 0});
    // Scaled twice in x: x 12..22; the untransformed unit circle adds -1..1.
    expectBox(extentsOf(outer), {-1, -1, 0}, {22, 6, 0});
}

TEST(ExtentsCollector, NonUniformScaleGivesEllipseBounds)
{
    TestDrawable d([](GiWorldDraw* wd) {
        wd->geometry().pushModelTransform(Matrix3d::rotation(kPi / 4, Vector3d::kZAxis) *
                                          Matrix3d::scaling(3.0, 1.0, 1.0));
        wd->geometry().circle(Point3d(0, 0, 0), 1.0, Vector3d::kZAxis);
        wd->geometry().popModelTransform();
    });
    // An ellipse with semi-axes 3 and 1 turned 45 degrees: half-width sqrt((9+1)/2).
    const double h = std::sqrt(5.0);
    expectBox(extentsOf(d), {-h, -h, 0}, {h, h, 0});
}

TEST(ExtentsCollector, ShellsAndEmptyDrawables)
{
    TestDrawable shell([](GiWorldDraw* wd) {
        const Point3d v[4] = {{0, 0, 0}, {4, 0, 0}, {4, 3, 2}, {0, 3, 2}};
        const std::int32_t faces[5] = {4, 0, 1, 2, 3};
        wd->geometry().shell(4, v, 5, faces);
    });
    expectBox(extentsOf(shell), {0, 0, 0}, {4, 3, 2});

    TestDrawable nothing([](GiWorldDraw* wd) { wd->geometry().xline(Point3d(0, 0, 0), Point3d(1, 1, 0)); });
    Extents3d e;
    EXPECT_EQ(GiExtentsCollector::extentsOf(&nothing, e), Status::invalidExtents);
    EXPECT_EQ(GiExtentsCollector::extentsOf(nullptr, e), Status::nullObjectPointer);
}

namespace {

// A custom entity that draws but leaves extents to the host.
class DrawnOnly : public Entity {
protected:
    bool subWorldDraw(GiWorldDraw* wd) override
    {
        const Point3d pts[3] = {{1, 1, 0}, {5, 2, 0}, {3, 7, 0}};
        wd->geometry().polygon(3, pts);
        return true;
    }
};

} // namespace

TEST(ExtentsCollector, EntitiesWithoutOwnExtentsUseTheirDrawing)
{
    DrawnOnly e;
    Extents3d ext;
    ASSERT_EQ(e.getGeomExtents(ext), Status::ok);
    expectBox(ext, {1, 1, 0}, {5, 7, 0});
}
