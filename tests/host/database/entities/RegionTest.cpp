/*
 * Builds regions out of loose curves and compares them with values worked out by hand. The path is
 * the same in each test: fresh curves go into a Curves list, Region::createFromCurves fills a
 * second owning list, and the test then measures, moves, explodes, draws or files the result.
 * Curves and regions belong to separate lists, so a region must be taken out of its list before a
 * database receives it. Counts are asserted before an element is used, because the later steps
 * index into the lists.
 */
#include "host/database/entities/CurveTestSupport.h"
#include "host/database/entities/DrawRecorder.h"
#include "host/database/entities/DxfGroups.h"

#include "host/database/ObjectGuard.h"
#include "host/database/entities/Arc.h"
#include "host/database/entities/Circle.h"
#include "host/database/entities/Ellipse.h"
#include "host/database/entities/Spline.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/Polyline.h"
#include "host/database/entities/Region.h"

#include <cmath>

using namespace cad;

namespace {

// Curves handed to createFromCurves, and the regions it makes, deleted at the end.
struct Curves : OwnedEntities {
    // Takes over a pointer made with new and returns the list itself, so calls can be chained.
    Curves& add(Entity* e)
    {
        items.push_back(e);
        return *this;
    }
    // Adds the four sides as separate lines, so createFromCurves has to join them into one loop
    // itself.
    Curves& square(double x0, double y0, double a)
    {
        const Point3d p[4] = {{x0, y0, 0}, {x0 + a, y0, 0}, {x0 + a, y0 + a, 0}, {x0, y0 + a, 0}};
        // The corners run counter-clockwise but each line runs from corner i + 1 back to corner i,
        // so the loop is traced clockwise. The modulo closes it: for i = 3 the line goes from p[0]
        // to p[3].
        for (int i = 0; i < 4; ++i)
            add(new Line(p[(i + 1) % 4], p[i])); // in any direction
        return *this;
    }
};

// Receives the output arguments of getAreaProp. The moments and product refer to the axes passed
// in, the principal moments to the centroid, and points are coordinates relative to the passed
// origin and axes.
struct AreaProps {
    double perimeter = 0, area = 0, product = 0;
    Point2d centroid, low, high;
    double moments[2] = {0, 0}, principal[2] = {0, 0}, radii[2] = {0, 0};
    Vector2d axes[2];
};

// The default frame is the world origin with the X and Y axes. The origin must lie in the region's
// plane and the axes must be perpendicular, or the status is invalidInput and the expectation here
// fails.
AreaProps areaProps(const Region& r, const Point3d& origin = Point3d(), const Vector3d& x = Vector3d::kXAxis,
                    const Vector3d& y = Vector3d::kYAxis)
{
    AreaProps p;
    // EXPECT rather than ASSERT, since ASSERT needs a function that returns void.
    EXPECT_EQ(r.getAreaProp(origin, x, y, p.perimeter, p.area, p.centroid, p.moments, p.product, p.principal, p.axes,
                            p.radii, p.low, p.high),
              Status::ok);
    return p;
}

} // namespace

class RegionTest : public DatabaseFixture {};

TEST_F(RegionTest, SquareWithCircularHoleMatchesClosedForms)
{
    // Side a = 10 from the origin, hole of radius r = 3 at its centre (5, 5).
    const double a = 10, r = 3, c = 5;
    Curves curves;
    curves.square(0, 0, a).add(new Circle({c, c, 0}, Vector3d::kZAxis, r));
    OwnedEntities regions;
    ASSERT_EQ(Region::createFromCurves(curves.items, regions.items), Status::ok);
    ASSERT_EQ(regions.size(), 1u) << "the circle becomes a hole";
    const Region& region = *regions.at<Region>(0);
    EXPECT_EQ(region.numLoops(), 2);

    const double holeArea = kPi * r * r;
    const double area = a * a - holeArea;
    double value = 0.0;
    region.getArea(value);
    EXPECT_NEAR(value, area, 1e-9);
    region.getPerimeter(value);
    // The rim of the hole counts too: 40 + 18.85 = 58.85.
    EXPECT_NEAR(value, 4 * a + 2 * kPi * r, 1e-9);

    const AreaProps p = areaProps(region);
    EXPECT_NEAR(p.area, area, 1e-9);
    EXPECT_NEAR(p.centroid.x, c, 1e-9);
    EXPECT_NEAR(p.centroid.y, c, 1e-9);
    // About the axes through the origin: square a^4 / 3, hole pi r^4 / 4 + A c^2.
    const double aboutAxis = a * a * a * a / 3 - (kPi * r * r * r * r / 4 + holeArea * c * c);
    // In numbers: 3333.33 - (63.62 + 706.86) = 2562.86. The hole's share is its own central moment
    // plus area times squared distance, by the parallel axis theorem.
    EXPECT_NEAR(p.moments[0], aboutAxis, 1e-7);
    EXPECT_NEAR(p.moments[1], aboutAxis, 1e-7);
    // The square gives (a^2 / 2)^2 = 2500. The hole's product about its own centre is 0 by
    // symmetry, so just the shift term 28.27 * 25 = 706.86 is taken off.
    EXPECT_NEAR(p.product, a * a * a * a / 4 - holeArea * c * c, 1e-7);
    // About the centroid: a^4 / 12 - pi r^4 / 4, in every direction.
    const double central = a * a * a * a / 12 - kPi * r * r * r * r / 4;
    // Both principal moments are equal, 833.33 - 63.62 = 769.72, so the test does not depend on
    // their order. The principal axes are left unchecked because no direction is preferred here.
    EXPECT_NEAR(p.principal[0], central, 1e-7);
    EXPECT_NEAR(p.principal[1], central, 1e-7);
    // The radius of gyration goes with the moment about the passed axis, not the central one:
    // sqrt(2562.86 / 71.73) = 5.98.
    EXPECT_NEAR(p.radii[0], std::sqrt(aboutAxis / area), 1e-9);
    EXPECT_NEAR(p.low.x, 0.0, 1e-12);
    EXPECT_NEAR(p.high.y, a, 1e-12);

    // Moved to the centroid the moments are the central ones and the product is 0.
    const AreaProps q = areaProps(region, {c, c, 0});
    // Consistent with the first call: 2562.86 - 71.73 * 25 gives 769.72 again.
    EXPECT_NEAR(q.moments[0], central, 1e-7);
    EXPECT_NEAR(q.product, 0.0, 1e-7);
    EXPECT_NEAR(q.centroid.x, 0.0, 1e-9);
    // Turned axes: x along the diagonal.
    const double s = std::sqrt(0.5);
    // The centroid (5, 5) projects to (5 + 5) * 0.7071 = 7.071 on the first axis and to -5s + 5s =
    // 0 on the second.
    const AreaProps t = areaProps(region, {}, {s, s, 0}, {-s, s, 0});
    EXPECT_NEAR(t.centroid.x, c * std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(t.centroid.y, 0.0, 1e-9);

    double perimeter, area2, product, moments[2], principal[2], radii[2];
    Point2d centroid, low, high;
    Vector2d axes[2];
    EXPECT_EQ(region.getAreaProp({}, {1, 0, 0}, {1, 1, 0}, perimeter, area2, centroid, moments, product, principal,
                                 axes, radii, low, high),
              Status::invalidInput)
        << "axes not perpendicular";
    EXPECT_EQ(region.getAreaProp({0, 0, 1}, {1, 0, 0}, {0, 1, 0}, perimeter, area2, centroid, moments, product,
                                 principal, axes, radii, low, high),
              Status::invalidInput)
        << "origin off the plane";
}

TEST_F(RegionTest, LoopsFromCurvesAndTheirNesting)
{
    // Holds a builder instead of finished curves, so that each case allocates its curves inside
    // the loop and its own Curves list owns them.
    struct Case {
        const char* name;
        std::function<void(Curves&)> build;
        Status status;
        std::size_t regions;
    };
    const auto circle = [](double x, double r) { return new Circle({x, 0, 0}, Vector3d::kZAxis, r); };
    // Nesting decides the count: a loop directly inside another is its hole, while a loop inside a
    // hole starts a new region. Radii 3, 2 and 1 therefore give a ring and a disc, which makes 2.
    const std::vector<Case> cases{
        {"square of four lines", [](Curves& c) { c.square(0, 0, 1); }, Status::ok, 1},
        {"two separate circles", [&](Curves& c) { c.add(circle(0, 1)).add(circle(5, 1)); }, Status::ok, 2},
        {"circle in circle", [&](Curves& c) { c.add(circle(0, 3)).add(circle(0, 1)); }, Status::ok, 1},
        {"island in a hole", [&](Curves& c) { c.add(circle(0, 3)).add(circle(0, 2)).add(circle(0, 1)); },
         Status::ok, 2},
        {"triangle of lines",
         [](Curves& c) {
             // The directions disagree on purpose: two lines start at (0, 3) and two end at (4,
             // 0), so a chain closes only if some lines are followed backwards.
             c.add(new Line({0, 0, 0}, {4, 0, 0})).add(new Line({0, 3, 0}, {4, 0, 0})).add(new Line({0, 3, 0}, {0, 0, 0}));
         },
         Status::ok, 1},
        {"half disc of a line and an arc",
         [](Curves& c) { c.add(new Line({-1, 0, 0}, {1, 0, 0})).add(new Arc({0, 0, 0}, 1, 0, kPi)); }, Status::ok, 1},
        {"a dangling line is left out",
         [&](Curves& c) { c.add(circle(0, 1)).add(new Line({5, 0, 0}, {6, 0, 0})); }, Status::ok, 1},
        {"open polyline",
         [](Curves& c) {
             // Ends at (1, 1), away from its start (0, 0). This is an error, unlike the single
             // loose line above, which is skipped beside a valid circle.
             auto* p = new Polyline();
             p->addVertexAt(0, {0, 0});
             p->addVertexAt(1, {1, 0});
             p->addVertexAt(2, {1, 1});
             c.add(p);
         },
         Status::invalidInput, 0},
        {"curves in two planes",
         [](Curves& c) { c.add(new Circle({0, 0, 0}, Vector3d::kZAxis, 1)).add(new Circle({0, 0, 1}, Vector3d::kZAxis, 1)); },
         Status::invalidInput, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Curves curves;
        c.build(curves);
        OwnedEntities regions;
        EXPECT_EQ(Region::createFromCurves(curves.items, regions.items), c.status);
        // Checked for the failing cases as well: an error must leave the output list empty.
        EXPECT_EQ(regions.size(), c.regions);
    }
    // A region in a tilted plane has the curves' normal.
    Curves tilted;
    // The normal is given with length sqrt(2), so the comparison below uses its unit form. The
    // area stays pi * 2^2 however the plane is tilted.
    tilted.add(new Circle({1, 2, 3}, Vector3d(0, -1, 1), 2));
    OwnedEntities regions;
    ASSERT_EQ(Region::createFromCurves(tilted.items, regions.items), Status::ok);
    EXPECT_TRUE(regions.at<Region>(0)->normal().isEqualTo(Vector3d(0, -1, 1).normal()));
    double area = 0.0;
    regions.at<Region>(0)->getArea(area);
    EXPECT_NEAR(area, 4 * kPi, 1e-9);
}

TEST_F(RegionTest, ExplodesIntoTheCurvesOfItsLoops)
{
    Curves curves;
    curves.square(0, 0, 10).add(new Circle({5, 5, 0}, Vector3d::kZAxis, 2));
    OwnedEntities regions;
    ASSERT_EQ(Region::createFromCurves(curves.items, regions.items), Status::ok);
    Region& region = *regions.at<Region>(0);
    // Set before exploding, so that the check in the loop shows the pieces inherit the region's
    // colour.
    region.setColorIndex(3);
    OwnedEntities pieces;
    ASSERT_EQ(region.explode(pieces.items), Status::ok);
    // Four sides and one circle: the hole's loop yields its curve as well.
    ASSERT_EQ(pieces.size(), 5u);
    int lines = 0, circles = 0;
    for (Entity* e : pieces.items) {
        // The comparison adds 1 or 0, so a piece of some other class raises neither count.
        lines += Line::cast(e) != nullptr;
        circles += Circle::cast(e) != nullptr;
        EXPECT_EQ(e->colorIndex(), 3);
    }
    EXPECT_EQ(lines, 4);
    EXPECT_EQ(circles, 1);
}

TEST_F(RegionTest, TransformDrawAndSnaps)
{
    Curves curves;
    // A half disc of radius 2 centred on (2, 0). Centring it away from the origin makes the
    // scaling below move it as well as enlarge it.
    curves.add(new Line({0, 0, 0}, {4, 0, 0})).add(new Arc({2, 0, 0}, 2, 0, kPi));
    OwnedEntities regions;
    ASSERT_EQ(Region::createFromCurves(curves.items, regions.items), Status::ok);
    Region& region = *regions.at<Region>(0);
    // Scaling about the origin gives radius 4 and centre (4, 0), hence the area 8 pi.
    ASSERT_EQ(region.transformBy(Matrix3d::scaling(2.0)), Status::ok);
    double area = 0.0;
    region.getArea(area);
    EXPECT_NEAR(area, 0.5 * kPi * 16, 1e-9);
    // Stretching y alone would turn the arc into part of an ellipse, so it is refused. The extents
    // checked below also show that the refused call left the region as it was.
    EXPECT_EQ(region.transformBy(Matrix3d::scaling(1, 3, 1)), Status::cannotScaleNonUniformly);
    ASSERT_EQ(region.transformBy(Matrix3d::translation({0, 0, 7})), Status::ok);
    EXPECT_NEAR(region.elevation(), 7.0, 1e-12);
    Extents3d ext;
    ASSERT_EQ(region.getGeomExtents(ext), Status::ok);
    // From the centre (4, 0) and radius 4: x from 0 to 8, y from 0 to 4, flat at the new
    // elevation.
    expectPoint(ext.minPoint(), {0, 0, 7});
    expectPoint(ext.maxPoint(), {8, 4, 7});

    DrawRecorder rec;
    region.worldDraw(&rec);
    // In a plain draw the line arrives as a polyline and the arc stays an arc.
    EXPECT_EQ(rec.polylines.size(), 1u);
    EXPECT_EQ(rec.arcs.size(), 1u);
    DrawRecorder shaded;
    // The regeneration type must be set before worldDraw, which picks a filled shell over the
    // outline by it.
    shaded.regen = RegenType::hideOrShadeCommand;
    region.worldDraw(&shaded);
    EXPECT_EQ(shaded.shells.size(), 1u);

    Point3dArray centres, ends;
    IntArray ids;
    region.getOsnapPoints(OsnapMode::center, 0, {}, {}, Matrix3d(), centres, ids);
    ASSERT_EQ(centres.size(), 1u);
    expectPoint(centres[0], {4, 0, 7});
    region.getOsnapPoints(OsnapMode::end, 0, {}, {}, Matrix3d(), ends, ids);
    // Two ends for each of the two curves: the corners they share are reported twice, not merged.
    EXPECT_EQ(ends.size(), 4u);

    // Intersections go through the boundary.
    Line across({4, -1, 7}, {4, 10, 7});
    Point3dArray hits;
    ASSERT_EQ(region.intersectWith(&across, Intersect::onBothOperands, hits), Status::ok);
    EXPECT_EQ(hits.size(), 2u);
}

TEST_F(RegionTest, CloneAndDrawingFileKeepTheLoops)
{
    Curves curves;
    curves.square(0, 0, 10).add(new Circle({5, 5, 0}, Vector3d::kZAxis, 2));
    OwnedEntities regions;
    ASSERT_EQ(Region::createFromCurves(curves.items, regions.items), Status::ok);
    auto* region = Region::cast(regions.items[0]);
    // The list lets go of the region before it is posted, otherwise both the list and the database
    // would hold it as their own.
    regions.items.clear();
    region->setLinetypeScale(3.0);
    // Tilts the plane, so that the normal is no longer the Z axis and a copy that fell back to a
    // default normal would be noticed.
    region->transformBy(Matrix3d::rotation(0.5, Vector3d::kXAxis));
    const ObjectId id = post(region);
    ObjectGuard<Region> r(id, OpenMode::forRead);

    // Compares a copy with the posted region. Loops are matched by index, so their order has to
    // survive too, and the added 1e-12 leaves room for rounding when tol is 0.
    const auto same = [&](const Region& c, double tol) {
        EXPECT_TRUE(c.normal().isEqualTo(r->normal()));
        EXPECT_NEAR(c.elevation(), r->elevation(), tol);
        ASSERT_EQ(c.numLoops(), 2);
        for (int i = 0; i < 2; ++i) {
            BoundaryLoop a, b;
            r->getLoopAt(i, a);
            c.getLoopAt(i, b);
            EXPECT_TRUE(a.isEqualTo(b, Tol(tol + 1e-12, tol + 1e-12))) << "loop " << i;
        }
    };
    same(*cloned(*r.object()), 0.0);
    same(*throughDxf(*r.object(), db.get()), 1e-12);

    const ResBuf groups = dxfGroups(*r.object());
    std::vector<std::wstring> subclasses;
    for (const TypedValue& v : groups)
        if (v.code() == 100)
            subclasses.push_back(v.asText());
    // The order matters as well as the names: the vector comparison fails if the markers are
    // swapped.
    EXPECT_EQ(subclasses, (std::vector<std::wstring>{L"AcDbEntity", L"AcDbModelerGeometry", L"CadHostRegion"}));

    // Another program's modeler data comes back as it was, loops or not.
    ResBuf foreign{{100, L"AcDbEntity"}, {8, L"0"}, {100, L"AcDbModelerGeometry"}, {70, 1},
                   {1, L"encoded line"}, {3, L"continued"}};
    // Group 1 starts a data line and group 3 continues it; neither holds anything the region can
    // turn into loops.
    MemoryDxfFiler in(foreign, db.get());
    Region theirs;
    ASSERT_EQ(theirs.dxfInFields(&in), Status::ok);
    EXPECT_TRUE(theirs.isNull());
    // The data passes through reading, cloning and writing, so the copy has to carry it along as
    // well.
    const ResBuf out = dxfGroups(*cloned(theirs));
    ASSERT_NE(out.find(1), nullptr);
    EXPECT_EQ(out.find(1)->asText(), L"encoded line");
    EXPECT_EQ(out.find(3)->asText(), L"continued");
}

TEST_F(RegionTest, EllipsesAndSplinesBoundRegionsToo)
{
    Curves curves;
    // Semi-axes 4 and 4 * 0.5 = 2, hence the area pi * 4 * 2 below.
    curves.add(new Ellipse({10, 0, 0}, Vector3d::kZAxis, {4, 0, 0}, 0.5));
    // A half disc closed by a spline through points of the lower half circle.
    Point3dArray fit;
    // Seventeen points from (28, 0) through (30, -2) at i = 8 to (32, 0). The computed sines at
    // both ends are not exactly 0, so joining the closing line takes a tolerance.
    for (int i = 0; i <= 16; ++i)
        fit.emplace_back(30 + 2 * std::cos(kPi + kPi * i / 16), 2 * std::sin(kPi + kPi * i / 16), 0);
    curves.add(new Spline(fit)).add(new Line({32, 0, 0}, {28, 0, 0}));
    OwnedEntities regions;
    ASSERT_EQ(Region::createFromCurves(curves.items, regions.items), Status::ok);
    ASSERT_EQ(regions.size(), 2u);
    double area = 0.0;
    // The checks rely on regions coming out in the order of their curves: the ellipse first, the
    // half disc second.
    regions.at<Region>(0)->getArea(area);
    EXPECT_NEAR(area, kPi * 4 * 2, 1e-4) << "along chords within 1e-7 of the size";
    regions.at<Region>(1)->getArea(area);
    // Half of pi * 2^2. The tolerance is wider than for the ellipse because the spline meets the
    // circle just at its fit points.
    EXPECT_NEAR(area, kPi * 2, 1e-3);

    OwnedEntities ellipse, halfDisc;
    ASSERT_EQ(regions.at<Region>(0)->explode(ellipse.items), Status::ok);
    ASSERT_EQ(ellipse.size(), 1u);
    // Although the area is measured along chords, exploding must give back the true ellipse with
    // its radii, not a chain of lines.
    const Ellipse* e = ellipse.at<Ellipse>(0);
    ASSERT_NE(e, nullptr);
    EXPECT_NEAR(e->majorRadius(), 4.0, 1e-12);
    EXPECT_NEAR(e->radiusRatio(), 0.5, 1e-12);
    ASSERT_EQ(regions.at<Region>(1)->explode(halfDisc.items), Status::ok);
    ASSERT_EQ(halfDisc.size(), 2u);
    EXPECT_NE(halfDisc.at<Spline>(0), nullptr);
    EXPECT_NE(halfDisc.at<Line>(1), nullptr);
}
