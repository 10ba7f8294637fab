/*
 * Checks that regions can be built from curves in the drawing or from a loose curve, and that a
 * region can be turned back into closed polylines. The fixture posts lines, circles and an open
 * polyline to the drawing and hands their ids to CRegionUtil; the areas, layers, owners and
 * outline counts then show the result. Input that encloses nothing must give an empty list, a null
 * id or a null pointer.
 */
#include "DrawingTestFixture.h"

#include "common/drawing/CLayerUtil.h"
#include "common/drawing/CRegionUtil.h"

#include "host/database/entities/Circle.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/Polyline.h"
#include "host/database/entities/Region.h"
#include "host/database/entities/Text.h"

#include <memory>

using cad::Point2d;
using cad::Point3d;

namespace {

// Owns the polylines a region gives.
struct Outlines {
    explicit Outlines(std::vector<cad::Polyline*> list) : items(std::move(list)) {}
    // Runs as well when a failed ASSERT leaves the test early. The polylines are outside the
    // database, so nothing there would free them.
    ~Outlines()
    {
        for (cad::Polyline* p : items)
            delete p;
    }
    std::vector<cad::Polyline*> items;
};

} // namespace

class CRegionUtilTest : public DrawingTest {
protected:
    // Four separate lines, end to end and counter-clockwise from (at, at); square(10, 100) runs
    // from (100, 100) to (110, 110).
    cad::ObjectIdArray square(double size, double at = 0)
    {
        const Point3d a(at, at, 0), b(at + size, at, 0), c(at + size, at + size, 0), d(at, at + size, 0);
        return {add(new cad::Line(a, b)), add(new cad::Line(b, c)), add(new cad::Line(c, d)),
                add(new cad::Line(d, a))};
    }
    cad::ObjectId circle(Point3d centre, double radius)
    {
        return add(new cad::Circle(centre, cad::Vector3d(0, 0, 1), radius));
    }
    // Two legs of length 10 with no closing segment, so no area is bounded.
    cad::ObjectId openPolyline()
    {
        auto* pl = new cad::Polyline();
        pl->addVertexAt(0, Point2d(0, 0));
        pl->addVertexAt(1, Point2d(10, 0));
        pl->addVertexAt(2, Point2d(10, 10));
        return add(pl);
    }
    // Precondition: the id names a region.
    static double area(cad::ObjectId id)
    {
        double value = 0;
        cad::Region::cast(id.object())->getArea(value);
        return value;
    }
};

TEST_F(CRegionUtilTest, RegionsFromCurvesTogether)
{
    CLayerUtil::Add(L"AREAS", 4, db());
    const cad::ObjectId text = add(new cad::Text(Point3d(0, 0, 0), L"no curve"));
    struct Case {
        const char* what;
        cad::ObjectIdArray curves;
        std::vector<double> areas;
    };
    // The circle centres lie 10 apart and the radii are 1 and 2, so the two stay separate and give
    // pi * 1 * 1 and pi * 2 * 2.
    const Case cases[] = {
        {"four lines", square(10), {100}},
        {"two circles", {circle(Point3d(50, 0, 0), 1), circle(Point3d(60, 0, 0), 2)}, {cad::kPi, 4 * cad::kPi}},
        {"an open polyline", {openPolyline()}, {}},
        {"no curve among them", {text}, {}},
    };
    for (const Case& c : cases) {
        const cad::ObjectIdArray regions = CRegionUtil::Add(c.curves, L"AREAS");
        // An ASSERT, because the loop below uses the region's index to read the expected areas.
        ASSERT_EQ(regions.size(), c.areas.size()) << c.what;
        for (std::size_t i = 0; i < regions.size(); ++i) {
            EXPECT_NEAR(area(regions[i]), c.areas[i], 1e-9) << c.what;
            EXPECT_EQ(cad::Entity::cast(regions[i].object())->layer(), L"AREAS");
            EXPECT_TRUE(isClosed(regions[i]));
        }
        // The source curves must be closed again even when they gave no region.
        for (const cad::ObjectId& curve : c.curves)
            EXPECT_TRUE(isClosed(curve)) << c.what;
    }
}

TEST_F(CRegionUtilTest, RegionFromOneCurve)
{
    const cad::ObjectId id = CRegionUtil::Add(circle(Point3d(0, 0, 0), 1), nullptr);
    ASSERT_FALSE(id.isNull());
    EXPECT_EQ(cad::Entity::cast(id.object())->ownerId(), db()->modelSpaceId());
    EXPECT_TRUE(CRegionUtil::Add(openPolyline(), nullptr).isNull());

    const cad::Circle loose(Point3d(0, 0, 0), cad::Vector3d(0, 0, 1), 2);
    // The new region belongs to the caller, hence the unique_ptr.
    std::unique_ptr<cad::Region> region(CRegionUtil::NewRegion(&loose));
    ASSERT_NE(region, nullptr);
    EXPECT_FALSE(region->isDatabaseResident());
    const cad::Line line(Point3d(0, 0, 0), Point3d(1, 0, 0));
    EXPECT_EQ(CRegionUtil::NewRegion(&line), nullptr);
}

TEST_F(CRegionUtilTest, OutlinesOfARegionAreClosedPolylines)
{
    const cad::ObjectIdArray plain = CRegionUtil::Add(square(10), nullptr);
    ASSERT_EQ(plain.size(), 1u);
    const Outlines outline(CRegionUtil::CreatePolylineByRegion(plain[0]));
    ASSERT_EQ(outline.items.size(), 1u);
    EXPECT_TRUE(outline.items[0]->isClosed());
    // Four vertices and not five: the closed flag joins the last corner to the first without
    // repeating it.
    EXPECT_EQ(outline.items[0]->numVerts(), 4u);
    EXPECT_TRUE(isClosed(plain[0]));

    // A hole gives an outline of its own.
    cad::ObjectIdArray curves = square(10, 100);
    // Radius 2 about (105, 105) reaches from 103 to 107, within the square's 100 to 110, so the
    // circle cuts a hole instead of making a second region.
    curves.push_back(circle(Point3d(105, 105, 0), 2));
    const cad::ObjectIdArray holed = CRegionUtil::Add(curves, nullptr);
    ASSERT_EQ(holed.size(), 1u);
    const Outlines outlines(CRegionUtil::CreatePolylineByRegion(holed[0]));
    ASSERT_EQ(outlines.items.size(), 2u);
    for (const cad::Polyline* pl : outlines.items) {
        EXPECT_TRUE(pl->isClosed());
        EXPECT_FALSE(pl->isDatabaseResident());
    }

    EXPECT_TRUE(CRegionUtil::CreatePolylineByRegion(curves[0]).empty()); // no region
    EXPECT_TRUE(CRegionUtil::CreatePolylineByRegion(cad::ObjectId()).empty());
}
