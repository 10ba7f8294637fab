#include "CurveTestSupport.h"

#include "host/database/entities/Arc.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/Polyline.h"
#include "host/geometry/CircArc2d.h"
#include "host/geometry/CircArc3d.h"
#include "host/geometry/LineSeg2d.h"
#include "host/geometry/Matrix3d.h"

#include <cmath>

using namespace cad;

namespace {

struct V {
    double x, y, bulge = 0.0;
};

std::unique_ptr<Polyline> makePolyline(std::initializer_list<V> vertices, bool closed = false)
{
    auto pl = std::make_unique<Polyline>();
    unsigned i = 0;
    for (const V& v : vertices)
        pl->addVertexAt(i++, Point2d(v.x, v.y), v.bulge);
    pl->setClosed(closed);
    return pl;
}

// (0,0) -> (10,0), a half circle bulging to +x up to (10,10), then (0,10).
std::unique_ptr<Polyline> hook() { return makePolyline({{0, 0}, {10, 0, 1.0}, {10, 10}, {0, 10}}); }

} // namespace

class PolylineTest : public DatabaseFixture {};

TEST_F(PolylineTest, VertexParametersDistancesAndPoints)
{
    const auto pl = hook();
    const double half = 5 * kPi; // the half circle's length
    struct Case {
        double param;
        Point3d point;
        double dist;
    } cases[] = {
        {0.0, {0, 0, 0}, 0.0},        {0.5, {5, 0, 0}, 5.0},
        {1.0, {10, 0, 0}, 10.0},      {1.5, {15, 5, 0}, 10 + half / 2},
        {2.0, {10, 10, 0}, 10 + half}, {3.0, {0, 10, 0}, 20 + half},
    };
    for (const Case& c : cases) {
        Point3d p;
        ASSERT_EQ(pl->getPointAtParam(c.param, p), Status::ok) << c.param;
        expectPoint(p, c.point);
        double param = -1.0, dist = -1.0;
        ASSERT_EQ(pl->getParamAtPoint(c.point, param), Status::ok) << c.param;
        EXPECT_NEAR(param, c.param, 1e-9);
        ASSERT_EQ(pl->getDistAtParam(c.param, dist), Status::ok);
        EXPECT_NEAR(dist, c.dist, 1e-9);
        ASSERT_EQ(pl->getParamAtDist(c.dist, param), Status::ok);
        EXPECT_NEAR(param, c.param, 1e-9);
    }
    double end = 0.0;
    pl->getEndParam(end);
    EXPECT_EQ(end, 3.0);
    Point3d p;
    EXPECT_EQ(pl->getPointAtParam(3.5, p), Status::invalidInput);
    double param = 0.0;
    EXPECT_EQ(pl->getParamAtPoint({5, 1, 0}, param), Status::notOnCurve);
    Vector3d d;
    ASSERT_EQ(pl->getFirstDeriv(1.5, d), Status::ok);
    EXPECT_TRUE(d.normal().isEqualTo({0, 1, 0})) << "up along the half circle";
    ASSERT_EQ(pl->getFirstDeriv(0.5, d), Status::ok);
    EXPECT_TRUE(d.isEqualTo({10, 0, 0})) << "one parameter unit covers the segment";
}

TEST_F(PolylineTest, PlaneCoordinatesFollowNormalAndElevation)
{
    auto pl = makePolyline({{0, 0}, {4, 0}});
    pl->setNormal({0, 0, -1});
    pl->setElevation(3.0);
    Point3d p;
    pl->getPointAt(1, p);
    expectPoint(p, {-4, 0, -3}); // the plane of -Z has -X as its X axis
    double param = 0.0;
    ASSERT_EQ(pl->getParamAtPoint({-2, 0, -3}, param), Status::ok);
    EXPECT_NEAR(param, 0.5, 1e-12);
}

TEST_F(PolylineTest, ClosestPointsExtendOnlyTheEnds)
{
    const auto pl = hook();
    struct Case {
        Point3d given;
        bool extend;
        Point3d expected;
    } cases[] = {
        {{20, 5, 0}, false, {15, 5, 0}},
        {{-5, 1, 0}, false, {0, 0, 0}},
        {{-5, 1, 0}, true, {-5, 0, 0}},  // first segment prolonged backwards
        {{-5, 11, 0}, true, {-5, 10, 0}}, // last segment prolonged forwards
        {{5, 4, 0}, true, {5, 0, 0}},
    };
    for (const Case& c : cases) {
        Point3d p;
        ASSERT_EQ(pl->getClosestPointTo(c.given, p, c.extend), Status::ok);
        expectPoint(p, c.expected);
    }
    auto closed = makePolyline({{0, 0}, {10, 0}, {10, 10}}, true);
    Point3d p;
    closed->getClosestPointTo({-5, -1, 0}, p, true);
    expectPoint(p, {0, 0, 0}); // closed polylines have no ends to prolong
}

TEST_F(PolylineTest, AreasWithBulgesInEitherDirection)
{
    struct Case {
        std::unique_ptr<Polyline> pl;
        double area;
    } cases[] = {
        {makePolyline({{0, 0}, {10, 0}, {10, 5}, {0, 5}}, true), 50.0},
        {makePolyline({{0, 5}, {10, 5}, {10, 0}, {0, 0}}, true), 50.0},
        {makePolyline({{0, 0}, {10, 0, 1.0}, {10, 10}, {0, 10}}, true), 100 + 12.5 * kPi},
        {makePolyline({{0, 10}, {10, 10, -1.0}, {10, 0}, {0, 0}}, true), 100 + 12.5 * kPi},
        {makePolyline({{0, 0}, {10, 0, -1.0}, {10, 10}, {0, 10}}, true), 100 - 12.5 * kPi},
        {makePolyline({{0, 0}, {10, 0}, {10, 10}}), 50.0}, // open: closed by the chord
        {makePolyline({{0, 0, 1.0}, {10, 0}}), 12.5 * kPi},
        {makePolyline({{0, 0}, {10, 0}}), 0.0},
    };
    for (const Case& c : cases) {
        double area = -1.0;
        ASSERT_EQ(c.pl->getArea(area), Status::ok);
        EXPECT_NEAR(area, c.area, 1e-9);
    }
}

TEST_F(PolylineTest, OffsetsJoinCornersAndFollowBulges)
{
    {
        // Counterclockwise: a positive distance goes outwards, corners mitred.
        auto square = makePolyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true);
        OwnedEntities out;
        ASSERT_EQ(square->getOffsetCurves(1.0, out.items), Status::ok);
        ASSERT_EQ(out.size(), 1u);
        auto* grown = out.at<Polyline>(0);
        EXPECT_TRUE(grown->isClosed());
        ASSERT_EQ(grown->numVerts(), 4u);
        Point2d p;
        grown->getPointAt(0, p);
        EXPECT_TRUE(p.isEqualTo({-1, -1}));
        double area = 0.0;
        grown->getArea(area);
        EXPECT_NEAR(area, 144.0, 1e-9);
        OwnedEntities in;
        ASSERT_EQ(square->getOffsetCurves(-1.0, in.items), Status::ok);
        in.at<Polyline>(0)->getArea(area);
        EXPECT_NEAR(area, 64.0, 1e-9);
    }
    {
        // The bulged side grows from radius 5 to 6.
        auto pl = makePolyline({{0, 0}, {10, 0, 1.0}, {10, 10}, {0, 10}}, true);
        OwnedEntities out;
        ASSERT_EQ(pl->getOffsetCurves(1.0, out.items), Status::ok);
        auto* grown = out.at<Polyline>(0);
        double area = 0.0;
        grown->getArea(area);
        EXPECT_NEAR(area, 11 * 12 + 18 * kPi, 1e-9);
        CircArc2d arc;
        ASSERT_EQ(grown->getArcSegAt(1, arc), Status::ok);
        EXPECT_NEAR(arc.radius(), 6.0, 1e-9);
        EXPECT_TRUE(arc.center().isEqualTo({10, 5}));
    }
    {
        // Open: the two offset segments meet at the new corner.
        auto pl = makePolyline({{0, 0}, {10, 0}, {10, 10}});
        OwnedEntities out;
        ASSERT_EQ(pl->getOffsetCurves(1.0, out.items), Status::ok);
        auto* moved = out.at<Polyline>(0);
        ASSERT_EQ(moved->numVerts(), 3u);
        const Point2d expected[] = {{0, -1}, {11, -1}, {11, 10}};
        for (unsigned i = 0; i < 3; ++i) {
            Point2d p;
            moved->getPointAt(i, p);
            EXPECT_TRUE(p.isEqualTo(expected[i])) << i;
        }
    }
    {
        // An arc that shrinks to nothing drops out.
        auto pl = makePolyline({{0, 0}, {2, 0, 1.0}, {2, 2}, {0, 2}});
        OwnedEntities out;
        ASSERT_EQ(pl->getOffsetCurves(-1.5, out.items), Status::ok);
        EXPECT_TRUE(out.at<Polyline>(0)->isOnlyLines());
    }
}

TEST_F(PolylineTest, SplitsKeepPartialBulgesAndWidths)
{
    auto pl = hook();
    pl->setConstantWidth(0.5);
    OwnedEntities out;
    ASSERT_EQ(pl->getSplitCurves(DoubleArray{1.5, 0.5, 3.0}, out.items), Status::ok);
    ASSERT_EQ(out.size(), 3u);
    auto* middle = out.at<Polyline>(1);
    ASSERT_EQ(middle->numVerts(), 3u);
    double bulge = 0.0;
    middle->getBulgeAt(1, bulge);
    EXPECT_NEAR(bulge, std::tan(kPi / 8), 1e-12) << "a quarter of the circle";
    Point3d end;
    middle->getEndPoint(end);
    expectPoint(end, {15, 5, 0});
    double width = 0.0;
    ASSERT_EQ(middle->getConstantWidth(width), Status::ok);
    EXPECT_DOUBLE_EQ(width, 0.5);
    double total = 0.0;
    for (Entity* e : out.items) {
        double len = 0.0, endParam = 0.0;
        Curve::cast(e)->getEndParam(endParam);
        Curve::cast(e)->getDistAtParam(endParam, len);
        total += len;
    }
    EXPECT_NEAR(total, pl->length(), 1e-9);

    // A closed polyline split once gives the part before and after the point.
    auto square = makePolyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true);
    OwnedEntities two;
    ASSERT_EQ(square->getSplitCurves(Point3dArray{{10, 5, 0}}, two.items), Status::ok);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two.at<Polyline>(0)->numVerts(), 3u);
    EXPECT_EQ(two.at<Polyline>(1)->numVerts(), 4u);
}

TEST_F(PolylineTest, ExtendProlongsTheEndSegments)
{
    auto pl = hook();
    ASSERT_EQ(pl->extend(-0.5), Status::ok);
    Point3d p;
    pl->getStartPoint(p);
    expectPoint(p, {-5, 0, 0});
    ASSERT_EQ(pl->extend(false, Point3d(-4, 12, 0)), Status::ok);
    pl->getEndPoint(p);
    expectPoint(p, {-4, 10, 0});
    EXPECT_EQ(pl->extend(1.5), Status::invalidInput);

    // An arc at the end grows along its circle.
    auto arcEnd = makePolyline({{0, 0, 1.0}, {10, 0}}); // half circle below the chord
    ASSERT_EQ(arcEnd->extend(false, Point3d(5, 10, 0)), Status::ok);
    arcEnd->getEndPoint(p);
    expectPoint(p, {5, 5, 0});
    double bulge = 0.0;
    arcEnd->getBulgeAt(0, bulge);
    EXPECT_NEAR(bulge, std::tan(1.5 * kPi / 4), 1e-12);
    auto closed = makePolyline({{0, 0}, {10, 0}, {10, 10}}, true);
    EXPECT_EQ(closed->extend(-1.0), Status::notApplicable);
}

TEST_F(PolylineTest, ReverseNegatesAndShiftsBulges)
{
    auto pl = makePolyline({{0, 0, 0.5}, {10, 0}, {10, 10}});
    pl->setWidthsAt(0, 1.0, 2.0);
    ASSERT_EQ(pl->reverseCurve(), Status::ok);
    const V expected[] = {{10, 10, 0.0}, {10, 0, -0.5}, {0, 0, 0.0}};
    for (unsigned i = 0; i < 3; ++i) {
        Point2d p;
        double b = 0.0;
        pl->getPointAt(i, p);
        pl->getBulgeAt(i, b);
        EXPECT_TRUE(p.isEqualTo({expected[i].x, expected[i].y})) << i;
        EXPECT_DOUBLE_EQ(b, expected[i].bulge) << i;
    }
    double sw = 0.0, ew = 0.0;
    pl->getWidthsAt(1, sw, ew);
    EXPECT_EQ(sw, 2.0);
    EXPECT_EQ(ew, 1.0);

    auto square = makePolyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true);
    square->reverseCurve();
    Point2d p;
    square->getPointAt(0, p);
    EXPECT_TRUE(p.isEqualTo({0, 0})) << "a closed polyline keeps its first vertex";
    square->getPointAt(1, p);
    EXPECT_TRUE(p.isEqualTo({0, 10}));
}

TEST_F(PolylineTest, VertexEditingAndSegments)
{
    auto pl = makePolyline({{0, 0}, {10, 0, 1.0}, {10, 10}});
    EXPECT_EQ(pl->addVertexAt(5, {1, 1}), Status::invalidIndex);
    EXPECT_EQ(pl->setBulgeAt(3, 0.0), Status::invalidIndex);
    EXPECT_EQ(pl->segType(0), Polyline::SegType::line);
    EXPECT_EQ(pl->segType(1), Polyline::SegType::arc);
    EXPECT_EQ(pl->segType(2), Polyline::SegType::empty) << "the last vertex of an open polyline starts nothing";
    CircArc3d arc;
    ASSERT_EQ(pl->getArcSegAt(1, arc), Status::ok);
    expectPoint(arc.center(), {10, 5, 0});
    LineSeg2d seg;
    EXPECT_EQ(pl->getLineSegAt(1, seg), Status::notApplicable);
    double param = 0.0;
    EXPECT_TRUE(pl->onSegAt(1, {15, 5}, param));
    EXPECT_NEAR(param, 1.5, 1e-9);
    EXPECT_FALSE(pl->onSegAt(0, {15, 5}, param));
    pl->addVertexAt(1, {10, 0});
    EXPECT_EQ(pl->segType(1), Polyline::SegType::coincident);
    pl->setConstantWidth(2.0);
    pl->addVertexAt(0, {-5, 0});
    double sw = 0.0, ew = 0.0;
    pl->getWidthsAt(0, sw, ew);
    EXPECT_EQ(sw, 2.0) << "new vertices take the constant width";
    pl->setWidthsAt(0, 1.0, 2.0);
    double w = 0.0;
    EXPECT_EQ(pl->getConstantWidth(w), Status::notApplicable);
    ASSERT_EQ(pl->reset(true, 2), Status::ok);
    EXPECT_EQ(pl->numVerts(), 2u);
    pl->reset(false, 0);
    EXPECT_EQ(pl->numVerts(), 0u);
    EXPECT_EQ(pl->segType(0), Polyline::SegType::empty);
    Point3d p;
    EXPECT_EQ(pl->getStartPoint(p), Status::degenerateGeometry);
    double area = -1.0;
    EXPECT_EQ(pl->getArea(area), Status::ok);
    EXPECT_EQ(area, 0.0);
}

TEST_F(PolylineTest, MirrorKeepsTheNormalAndFlipsBulges)
{
    auto pl = makePolyline({{1, 0, 0.5}, {5, 0}});
    pl->setWidthsAt(0, 1.0, 1.0);
    Point3d midBefore;
    pl->getPointAtParam(0.5, midBefore);
    ASSERT_EQ(pl->transformBy(Matrix3d::mirroring(Plane({0, 0, 0}, Vector3d::kXAxis))), Status::ok);
    EXPECT_TRUE(pl->normal().isEqualTo(Vector3d::kZAxis));
    double bulge = 0.0;
    pl->getBulgeAt(0, bulge);
    EXPECT_DOUBLE_EQ(bulge, -0.5);
    Point3d mid;
    pl->getPointAtParam(0.5, mid);
    expectPoint(mid, {-midBefore.x, midBefore.y, 0});
    EXPECT_EQ(pl->transformBy(Matrix3d::scaling(1.0, 2.0, 1.0)), Status::cannotScaleNonUniformly);
    auto straight = makePolyline({{1, 0}, {5, 5}});
    ASSERT_EQ(straight->transformBy(Matrix3d::scaling(1.0, 2.0, 1.0)), Status::ok);
    Point2d p;
    straight->getPointAt(1, p);
    EXPECT_TRUE(p.isEqualTo({5, 10}));
}

TEST_F(PolylineTest, ExplodesIntoLinesAndArcs)
{
    auto pl = makePolyline({{0, 0}, {10, 0, -1.0}, {10, 10}, {10, 10}}, true);
    pl->setColorIndex(3);
    OwnedEntities pieces;
    ASSERT_EQ(pl->explode(pieces.items), Status::ok);
    ASSERT_EQ(pieces.size(), 3u) << "the zero-length segment is left out";
    auto* arc = pieces.at<Arc>(1);
    ASSERT_NE(arc, nullptr);
    EXPECT_TRUE(arc->normal().isEqualTo(Vector3d::kZAxis)) << "clockwise segments become counterclockwise arcs";
    expectPoint(arc->center(), {10, 5, 0});
    Point3d s, e;
    arc->getStartPoint(s);
    arc->getEndPoint(e);
    expectPoint(s, {10, 10, 0});
    expectPoint(e, {10, 0, 0});
    EXPECT_EQ(pieces.at<Line>(2)->colorIndex(), 3);
    expectPoint(pieces.at<Line>(2)->endPoint(), {0, 0, 0});
}
