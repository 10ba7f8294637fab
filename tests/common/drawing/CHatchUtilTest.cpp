/*
 * Checks making hatches from boundary entities or point lists, and turning their loops back into
 * polylines and areas. Hatches built from entities are associative: they watch their boundaries
 * and change with them. Those made by NewHatch stay outside the drawing and belong to the caller.
 * Closed boundaries become one loop each, while open lines must join end to end into a single
 * loop; a boundary that fails is reported on the command line and a null id returned. The
 * polylines handed back are the caller's to delete, which OwnedPolylines does.
 */
#include "DrawingTestFixture.h"

#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CHatchUtil.h"
#include "common/drawing/CLayerUtil.h"

#include "host/database/entities/Circle.h"
#include "host/database/entities/Hatch.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/Polyline.h"
#include "host/geometry/EllipArc3d.h"

#include <cmath>
#include <memory>
#include <numbers>

using cad::ObjectId;
using cad::ObjectIdArray;
using cad::Point2d;
using cad::Point3d;

namespace {

// Half a turn in radians; as the number pi it also gives the circle areas, r * r * kHalfTurn.
constexpr double kHalfTurn = std::numbers::pi;

// Owns the polylines a conversion hands over.
struct OwnedPolylines {
    // These pointers need a single holder: a copy of the struct would delete the same polylines
    // again.
    std::vector<cad::Polyline*> items;
    ~OwnedPolylines()
    {
        for (cad::Polyline* p : items)
            delete p;
    }
};

// Rounded to 1e-9, so that tan(pi / 4) reads 1.
std::vector<double> PolylineBulges(const cad::Polyline& polyline)
{
    std::vector<double> bulges;
    for (unsigned i = 0; i < polyline.numVerts(); ++i) {
        // A bulge belongs to the segment that starts at its vertex and is the tangent of a quarter
        // of the arc's angle: 0 is straight, 1 a half circle, and a negative value runs clockwise.
        double bulge = 0;
        polyline.getBulgeAt(i, bulge);
        bulges.push_back(std::round(bulge * 1e9) / 1e9);
    }
    return bulges;
}

double PolylineArea(const cad::Polyline& polyline)
{
    double area = 0;
    polyline.getArea(area);
    return std::fabs(area);
}

// The hatch is in no database, so the caller must own it. The loop has one bulge per vertex and
// leaves its closing side implied.
cad::Hatch* SquareHatch(double side)
{
    auto* hatch = new cad::Hatch();
    hatch->setPattern(cad::HatchPatternType::preDefined, L"SOLID");
    hatch->appendLoop(cad::Hatch::kExternal, cad::Point2dArray{{0, 0}, {side, 0}, {side, side}, {0, side}},
                      cad::DoubleArray(4, 0.0));
    return hatch;
}

} // namespace

class CHatchUtilTest : public DrawingTest {
protected:
    ObjectId polygon(const cad::Point2dArray& points) const
    {
        auto* polyline = new cad::Polyline();
        for (unsigned i = 0; i < points.size(); ++i)
            polyline->addVertexAt(i, points[i]);
        polyline->setClosed(true);
        return add(polyline);
    }
    ObjectId circle(double x, double y, double r) const
    {
        return add(new cad::Circle(Point3d(x, y, 0), cad::Vector3d::kZAxis, r));
    }
    ObjectId line(double x1, double y1, double x2, double y2) const
    {
        return add(new cad::Line(Point3d(x1, y1, 0), Point3d(x2, y2, 0)));
    }
    static const cad::Hatch* hatch(ObjectId id) { return cad::Hatch::cast(id.object()); }
};

TEST_F(CHatchUtilTest, BoundariesMakeOneLoopEachOrOneTogether)
{
    CLayerUtil::Add(L"FILL", 2, db());
    const ObjectIdArray squares{polygon({{0, 0}, {1, 0}, {1, 1}, {0, 1}}), polygon({{2, 0}, {3, 0}, {3, 1}, {2, 1}}),
                                polygon({{4, 0}, {5, 0}, {5, 1}, {4, 1}})};
    const ObjectId three = CHatchUtil::Add(squares, L"SOLID", 1.0, L"FILL", 1, db());
    ASSERT_FALSE(three.isNull());
    ASSERT_EQ(hatch(three)->numLoops(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(hatch(three)->loopTypeAt(i) & cad::Hatch::kExternal, cad::Hatch::kExternal);
    EXPECT_TRUE(hatch(three)->associative());
    EXPECT_EQ(hatch(three)->colorIndex(), 1);
    EXPECT_EQ(hatch(three)->layer(), L"FILL");
    EXPECT_EQ(hatch(three)->patternType(), cad::HatchPatternType::preDefined);
    EXPECT_TRUE(isClosed(three));

    // Each line starts where the one before ends, so the three close into one loop with the area
    // 10 * 10 / 2 = 50. The layer and the database may be null.
    const ObjectIdArray triangle{line(0, 0, 10, 0), line(10, 0, 0, 10), line(0, 10, 0, 0)};
    const ObjectId one = CHatchUtil::Add(triangle, cad::HatchPatternType::userDefined, L"_USER", 2.0, nullptr, 256,
                                         nullptr);
    ASSERT_FALSE(one.isNull());
    EXPECT_EQ(hatch(one)->numLoops(), 1);
    EXPECT_EQ(hatch(one)->patternType(), cad::HatchPatternType::userDefined);
    EXPECT_EQ(hatch(one)->colorIndex(), 256);
    EXPECT_DOUBLE_EQ(CHatchUtil::GetArea(hatch(one)), 50.0);
}

TEST_F(CHatchUtilTest, RingFollowsItsMovedBoundary)
{
    const ObjectId outer = circle(0, 0, 5), inner = circle(0, 0, 2);
    const ObjectId ring = CHatchUtil::Add({outer}, {inner}, L"ANSI31", 1.0, nullptr, 256, db());
    ASSERT_FALSE(ring.isNull());
    ASSERT_EQ(hatch(ring)->numLoops(), 2);
    EXPECT_EQ(hatch(ring)->loopTypeAt(1) & cad::Hatch::kExternal, 0);
    // The outer circle's 25 pi less the inner one's 4 pi leaves 21 pi.
    EXPECT_NEAR(CHatchUtil::GetArea(hatch(ring)), 21 * kHalfTurn, 1e-9);
    // The hatch is attached to both circles as a persistent reactor, which is how it hears of a
    // change to either.
    for (const ObjectId& boundary : {outer, inner})
        EXPECT_TRUE(boundary.object()->hasPersistentReactor(ring));

    {
        // The scope closes the circle before the hatch is measured again; the new area is 36 pi -
        // 4 pi = 32 pi.
        cad::ObjectGuard<cad::Circle> moved(outer, cad::OpenMode::forWrite);
        moved->setRadius(6);
    }
    EXPECT_NEAR(CHatchUtil::GetArea(hatch(ring)), 32 * kHalfTurn, 1e-9);
}

TEST_F(CHatchUtilTest, RefusedLoopsAreReportedAndNothingIsPosted)
{
    const int before = CDwgDatabaseUtil::GetEntityCount(db());
    const ObjectId open = line(0, 0, 1, 0);
    struct Case {
        ObjectIdArray outer, inner;
        const wchar_t* message;
    };
    const ObjectId square = polygon({{0, 0}, {9, 0}, {9, 9}, {0, 9}});
    // An open line on its own is reported with the number 2, and behind a closed square with the
    // number 1. Outer and inner lists have their own texts, so each case leads to a different
    // message.
    const std::vector<Case> cases = {
        {{open}, {}, L"创建填充时, 添加外边界失败2(错误代码:"},
        {{square, open}, {}, L"创建填充时, 添加外边界失败1(错误代码:"},
        {{square}, {open}, L"创建填充时, 添加内边界失败2(错误代码:"},
        {{square}, {square, open}, L"创建填充时, 添加内边界失败1(错误代码:"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, or text left from an earlier round would stay in the transcript
        // that is searched.
        cad::CommandLine::instance().clearTranscript();
        EXPECT_TRUE(CHatchUtil::Add(c.outer, c.inner, L"SOLID", 1.0, nullptr, 1, db()).isNull());
        EXPECT_TRUE(printed(c.message)) << cad::toUtf8(transcript());
    }
    EXPECT_EQ(CDwgDatabaseUtil::GetEntityCount(db()), before + 2); // only the two boundaries
}

TEST_F(CHatchUtilTest, PointListsCloseThemselves)
{
    struct Case {
        cad::Point3dArray points;
        Point2d last; // the loop's last vertex
    };
    // The first list lacks its closing vertex and gets (0, 0) added. The second ends 1e-5 from its
    // start, which counts as closed, so nothing is added; the third is closed exactly. That leaves
    // four vertices each time.
    const std::vector<Case> cases = {
        {{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, {0, 0}},
        {{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 1e-5, 0}}, {0, 1e-5}},
        {{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 0, 0}}, {0, 0}},
    };
    for (const Case& c : cases) {
        std::unique_ptr<cad::Hatch> made(CHatchUtil::NewHatch(c.points, L"SOLID", 1.0, 0.0, 3));
        ASSERT_TRUE(made);
        EXPECT_FALSE(made->isDatabaseResident());
        EXPECT_FALSE(made->associative());
        cad::Point2dArray vertices;
        cad::DoubleArray bulges;
        int type = 0;
        made->getLoopAt(0, type, vertices, bulges);
        EXPECT_EQ(vertices.size(), 4u);
        EXPECT_EQ(vertices.back(), c.last);
        // The vertex at 1e-5 makes the second area 50.00005, hence the wide tolerance.
        EXPECT_NEAR(CHatchUtil::GetArea(made.get()), 50.0, 1e-4);
    }

    std::unique_ptr<cad::Hatch> user(
        CHatchUtil::NewHatch({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}}, cad::HatchPatternType::userDefined, L"_USER", 1.0,
                             kHalfTurn / 4, 256));
    EXPECT_EQ(user->patternType(), cad::HatchPatternType::userDefined);
    EXPECT_DOUBLE_EQ(user->patternAngle(), kHalfTurn / 4);

    // Too few points for a polygon: said on the command line.
    EXPECT_EQ(CHatchUtil::NewHatch({}, L"SOLID", 1.0, 0.0, 1), nullptr);
    EXPECT_TRUE(printed(L"创建填充时, 添加外边界失败!"));
    const ObjectId posted = CHatchUtil::Add({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}}, L"SOLID", 1.0, nullptr, 4,
                                            db());
    ASSERT_FALSE(posted.isNull());
    EXPECT_EQ(hatch(posted)->colorIndex(), 4);
    EXPECT_TRUE(CHatchUtil::Add(cad::Point3dArray{{1, 1, 0}}, L"SOLID", 1.0, nullptr, 4, db()).isNull());
}

TEST_F(CHatchUtilTest, LoopsBecomeClosedPolylines)
{
    // A square with a hole of radius 2 and, in the hole, an island.
    std::unique_ptr<cad::Hatch> nested(SquareHatch(10));
    nested->appendLoop(cad::Hatch::kDefault,
                       cad::BoundaryEdges{cad::BoundaryEdge(cad::CircArc2d(Point2d(5, 5), 2, 0, 2 * kHalfTurn))});
    nested->appendLoop(cad::Hatch::kDefault, cad::Point2dArray{{4.5, 4.5}, {5.5, 4.5}, {5.5, 5.5}},
                       cad::DoubleArray(3, 0.0));
    OwnedPolylines outer, inner;
    CHatchUtil::GetBoundaryPolylines(nested.get(), outer.items, inner.items);
    ASSERT_EQ(outer.items.size(), 1u);
    // The circle and the island carry no external mark, and both land in the inner list, though
    // the island lies deeper than the hole.
    ASSERT_EQ(inner.items.size(), 2u);
    EXPECT_NEAR(PolylineArea(*outer.items[0]), 100, 1e-9);
    // The whole circle as two half circles.
    EXPECT_EQ(PolylineBulges(*inner.items[0]), (std::vector<double>{1, 1, 0}));
    // The circle has three vertices: the third returns to the start, so the closing segment has no
    // length and its bulge is 0.
    EXPECT_TRUE(inner.items[0]->isClosed());
    // From the square's 100 come off 4 pi for the circle of radius 2 and 0.5 for the triangle with
    // legs of 1.
    EXPECT_NEAR(CHatchUtil::GetArea(nested.get()), 100 - 4 * kHalfTurn - 0.5, 1e-9);

    // An arc edge keeps its turn as a bulge: a half disc clockwise.
    std::unique_ptr<cad::Hatch> half(new cad::Hatch());
    // The line runs from (-1, 0) to (1, 0), where the clockwise arc takes over and returns below
    // the axis. The arc's vertex therefore gets bulge -1, and a third vertex closes the outline at
    // the start.
    half->appendLoop(cad::Hatch::kExternal,
                     cad::BoundaryEdges{cad::BoundaryEdge(cad::LineSeg2d(Point2d(-1, 0), Point2d(1, 0))),
                                        cad::BoundaryEdge(cad::CircArc2d(Point2d(0, 0), 1, 0, kHalfTurn,
                                                                         cad::Vector2d::kXAxis, true))});
    const std::vector<cad::Polyline*> listed = CHatchUtil::GetBoundaryPolylines(half.get(), false);
    // Takes over the polylines before the ASSERT below, which would leave the test early and leak
    // them if it failed.
    OwnedPolylines owned{listed};
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0]->numVerts(), 3u);
    EXPECT_EQ(PolylineBulges(*listed[0]), (std::vector<double>{0, -1, 0}));
    EXPECT_NEAR(PolylineArea(*listed[0]), kHalfTurn / 2, 1e-9);
}

TEST_F(CHatchUtilTest, EllipticalEdgesAreSampledFinerForSorting)
{
    std::unique_ptr<cad::Hatch> oval(new cad::Hatch());
    oval->appendLoop(cad::Hatch::kExternal,
                     cad::BoundaryEdges{cad::BoundaryEdge(cad::EllipArc3d(Point3d(0, 0, 0), cad::Vector3d::kXAxis,
                                                                          cad::Vector3d::kYAxis, 10, 5))});
    OwnedPolylines outer, inner;
    CHatchUtil::GetBoundaryPolylines(oval.get(), outer.items, inner.items);
    OwnedPolylines coarse{CHatchUtil::GetBoundaryPolylines(oval.get(), false)};
    ASSERT_EQ(outer.items.size(), 1u);
    ASSERT_EQ(coarse.items.size(), 1u);
    // The overload that sorts loops into outer and inner spends more points on an ellipse than the
    // one that lists them.
    EXPECT_GT(outer.items[0]->numVerts(), coarse.items[0]->numVerts());
    // An ellipse with radii 10 and 5 covers 50 pi; the sampled outline must come within a
    // thousandth of that.
    EXPECT_NEAR(PolylineArea(*outer.items[0]), 50 * kHalfTurn, 50 * kHalfTurn * 1e-3);
}

TEST_F(CHatchUtilTest, FirstLoopNotMarkedOutermostIsChosen)
{
    std::unique_ptr<cad::Hatch> marked(SquareHatch(10));
    // The marked triangle goes in front and has the area 20 * 20 / 2 = 200, so the result of 100
    // shows that it was passed over and the square behind it chosen.
    marked->insertLoopAt(0, cad::Hatch::kExternal | cad::Hatch::kOutermost, cad::Point2dArray{{0, 0}, {20, 0}, {0, 20}},
                         cad::DoubleArray(3, 0.0));
    OwnedPolylines chosen{CHatchUtil::GetBoundaryPolylines(marked.get(), true)};
    ASSERT_EQ(chosen.items.size(), 1u);
    EXPECT_NEAR(PolylineArea(*chosen.items[0]), 100, 1e-9);

    std::unique_ptr<cad::Hatch> allMarked(new cad::Hatch());
    allMarked->appendLoop(cad::Hatch::kOutermost, cad::Point2dArray{{0, 0}, {1, 0}, {1, 1}}, cad::DoubleArray(3, 0.0));
    // No loop is left to choose, and the answer is an empty list, not a fallback to the first
    // loop.
    EXPECT_TRUE(CHatchUtil::GetBoundaryPolylines(allMarked.get(), true).empty());
    EXPECT_TRUE(CHatchUtil::GetBoundaryPolylines(nullptr, false).empty());
    EXPECT_EQ(CHatchUtil::GetArea(nullptr), 0.0);
}
