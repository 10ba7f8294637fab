/*
 * Checks the geometry, order and colours of the links that CSysDwgPatternUtil draws: fans, buses,
 * trunks, lines between blocks and links to a device rectangle. Some calls draw into the test
 * drawing and return ids, which are opened and read back. Others draw into a recording pen, whose
 * strokes are checked in order while the drawing stays as it was. The targets are mostly symbols
 * 100 wide and high, so a link that meets an outline ends 50 short of the insertion point.
 */
#include "main/sysdwg/CSysDwgPatternUtil.h"

#include "main/sysdwg/CSysDwgLineLabel.h"
#include "main/sysdwg/CSysDwgLineTarget.h"
#include "main/sysdwg/SysDwgTestSupport.h"

#include "common/drawing/CBlockUtil.h"
#include "common/drawing/CRecordingPen.h"
#include "common/geometry/CPolylineUtil.h"
#include "entities/device/OstrelDeviceRect.h"
#include "entities/device/OstrelWcDimension.h"
#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Circle.h"
#include "host/database/entities/Hatch.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/Polyline.h"
#include "host/database/entities/Text.h"
#include "host/geometry/Tol.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// Bulge of a quarter circle: the tangent of a fourth of the arc's angle, so tan(22.5°), about
// 0.414. It is positive for a counterclockwise arc and negative for a clockwise one.
const double kQuarter = std::tan(cad::kPi / 8.0);

// A polyline vertex; its bulge shapes the segment that starts there, and 0 means straight.
struct Vertex {
    double x, y, bulge;
    // Arc ends and bulges are computed values, so they are compared within 1e-9 instead of
    // exactly.
    bool operator==(const Vertex& o) const
    {
        return std::fabs(x - o.x) < 1e-9 && std::fabs(y - o.y) < 1e-9 && std::fabs(bulge - o.bulge) < 1e-9;
    }
};

// Lets gtest print the vertices when a comparison fails. It must stay in the namespace of Vertex
// to be found.
std::ostream& operator<<(std::ostream& out, const Vertex& v)
{
    return out << "(" << v.x << ", " << v.y << ", " << v.bulge << ")";
}

// Symbols of 100 by 100 about their insertion points.
class CSysDwgPatternUtilTest : public SysDwgTest {
protected:
    cad::ObjectId symbolAt(double x, double y)
    {
        // The block is defined on the first call and shared by later ones, so symbol_ stays null
        // until some symbol has been placed.
        if (symbol_.isNull())
            symbol_ = CBlockUtil::AddBlockDef(
                L"方块", {CPolylineUtil::NewPolyline(cad::Point2dArray{{-50, -50}, {50, -50}, {50, 50}, {-50, 50}}, true)},
                db());
        return add(new cad::BlockReference({x, y, 0}, symbol_));
    }
    CSysDwgLineTarget targetAt(double x, double y, std::vector<CDimensionItem> items = {})
    {
        CSysDwgLineTarget target;
        target.m_entityId = symbolAt(x, y);
        target.m_dimensionItems = std::move(items);
        // Unlike the colours passed for the lines, so a test can tell which of the two an entity
        // took.
        target.m_nColor = 3;
        return target;
    }
    // An id that does not open as a polyline gives an empty list, so the comparison fails instead
    // of the test crashing.
    static std::vector<Vertex> vertices(const cad::ObjectId& id)
    {
        cad::ObjectGuard<cad::Polyline> pl(id, cad::OpenMode::forRead);
        std::vector<Vertex> found;
        for (unsigned i = 0; pl && i < pl->numVerts(); ++i) {
            cad::Point2d pt;
            double bulge = 0.0;
            pl->getPointAt(i, pt);
            pl->getBulgeAt(i, bulge);
            found.push_back({pt.x, pt.y, bulge});
        }
        return found;
    }
    // Accepts derived classes as well; an id without a class counts as no match.
    template <class T> static bool is(const cad::ObjectId& id)
    {
        return id.objectClass() && id.objectClass()->isDerivedFrom(T::desc());
    }
    std::size_t countOf(const cad::RxClass* cls) const
    {
        std::size_t n = 0;
        // Compares the exact class, so entities of derived classes are not counted, unlike in
        // is().
        for (const cad::ObjectId& id : CDwgDatabaseUtil::GetAllEntityIds(nullptr, db()))
            n += id.objectClass() == cls;
        return n;
    }
    cad::ObjectId symbol_;
};

TEST_F(CSysDwgPatternUtilTest, FanLinksTurnOnceTowardsTheFacingEdgeOfEachTarget)
{
    struct Case {
        const char* what;
        int kind;
        bool verticalFirst;
        double tx, ty;
        std::vector<Vertex> path;
    };
    // Corner radius, which only the rounded paths show: the corner at (1000, 0) becomes an arc
    // from (990, 0) to (1000, -10). Turning right from east to south is clockwise, hence the
    // negative bulge; turning left from south to east gives the positive one.
    const double r = 10.0;
    for (const Case& c :
         {Case{"square, horizontal first, below right", CSysDwgPatternUtil::kSquare, false, 1000, -1000,
               {{0, 0, 0}, {1000, 0, 0}, {1000, -950, 0}}},
          Case{"level with the start counts as below: its top edge", CSysDwgPatternUtil::kSquare, false, 1000, 0,
               {{0, 0, 0}, {1000, 0, 0}, {1000, 50, 0}}},
          Case{"square, vertical first, above left", CSysDwgPatternUtil::kSquare, true, -1000, 1000,
               {{0, 0, 0}, {0, 1000, 0}, {-950, 1000, 0}}},
          Case{"rounded, horizontal first", CSysDwgPatternUtil::kRounded, false, 1000, -1000,
               {{0, 0, 0}, {990, 0, -kQuarter}, {1000, -10, 0}, {1000, -950, 0}}},
          Case{"rounded, vertical first", CSysDwgPatternUtil::kRounded, true, 1000, -1000,
               {{0, 0, 0}, {0, -990, kQuarter}, {10, -1000, 0}, {950, -1000, 0}}},
          Case{"no corner", 7, false, 1000, -1000, {{0, 0, 0}, {1000, -950, 0}}}}) {
        // Kind 7 selects no corner form and gives one straight segment, which still ends on the
        // facing edge at y = -950.
        const cad::ObjectIdArray ids = CSysDwgPatternUtil::DrawFanLinks(
            {0, 0}, {targetAt(c.tx, c.ty)}, c.kind, r, 350, 0.7, cad::ObjectId(), L"AFC", c.verticalFirst, 5);
        // The targets carry no dimension items, so each gives a polyline and nothing else.
        ASSERT_EQ(ids.size(), 1u) << c.what;
        EXPECT_EQ(vertices(ids[0]), c.path) << c.what;
    }
}

TEST_F(CSysDwgPatternUtilTest, FanJunctionDotsWithoutASizeTakeAQuarterOfTheTextHeight)
{
    // Given to the first target only, which is why the second adds two ids and not three.
    CDimensionItem item;
    item.m_strSubSystemName = L"AFC";
    const cad::ObjectIdArray ids =
        CSysDwgPatternUtil::DrawFanLinksHorizontal({0, 0}, {targetAt(1000, -1000, {item}), targetAt(-1000, 500)},
                                                   CSysDwgPatternUtil::kJunctionDot, 0.0, 350, 0.7, cad::ObjectId(),
                                                   L"AFC", 5);
    ASSERT_EQ(ids.size(), 5u); // dot, line and dimension; dot and line
    EXPECT_TRUE(is<cad::Hatch>(ids[0]));
    EXPECT_TRUE(is<cad::Polyline>(ids[1]));
    EXPECT_TRUE(is<OstrelWcDimension>(ids[2]));
    EXPECT_TRUE(is<cad::Hatch>(ids[3]));
    std::vector<cad::Point3d> centres;
    // The circles are looked up in the drawing, since the ids checked above are the hatches, the
    // line and the dimension. The guard is empty for entities of other kinds, which are passed
    // over.
    for (const cad::ObjectId& id : CDwgDatabaseUtil::GetAllEntityIds(nullptr, db())) {
        if (cad::ObjectGuard<cad::Circle> circle(id, cad::OpenMode::forRead); circle) {
            // 350 / 4 = 87.5 is the dot's diameter, so the radius is 43.75.
            EXPECT_DOUBLE_EQ(circle->radius(), 87.5 / 2);
            centres.push_back(circle->center());
        }
    }
    // Each dot sits on the corner of its link, at the target's x and the start's y.
    EXPECT_EQ(centres, (std::vector<cad::Point3d>{{1000, 0, 0}, {-1000, 0, 0}}));
    cad::ObjectGuard<OstrelWcDimension> dim(ids[2], cad::OpenMode::forRead);
    // On the last segment's middle, raised by a tenth of the text height.
    EXPECT_EQ(dim->GetSatrtPoint(), cad::Point3d(1000, -475 + 35, 0));
    EXPECT_NEAR(dim->GetRotation(), cad::kPi / 2, 1e-12);
    // The target's colour, not the 5 passed for the lines.
    EXPECT_EQ(dim->colorIndex(), 3);
}

// A target not in the drawing yet is read by its extents; the pen form
// draws each link's polyline and cable dimension, and leaves a junction
// dot's corner square without the dot, which needs the drawing.
TEST_F(CSysDwgPatternUtilTest, FanLinksIntoAPenReadTheTargetsExtents)
{
    CDimensionItem item;
    item.m_strSubSystemName = L"AFC";
    CSysDwgLineTarget target;
    // The box a symbol at (1000, -1000) would fill, so the path has to equal the one for a placed
    // target.
    target.m_extents = cad::Extents3d({950, -1050, 0}, {1050, -950, 0});
    target.m_dimensionItems = {item};
    target.m_nColor = 3;
    CRecordingPen pen;
    CSysDwgPatternUtil::DrawFanLinks(pen, {0, 0}, {target}, CSysDwgPatternUtil::kJunctionDot, 0.0, 350, 0.7,
                                     cad::ObjectId(), L"AFC", false, 5);
    // The link first, then its dimension; a dot would have added to these.
    ASSERT_EQ(pen.Strokes().size(), 2u);
    const std::vector<const cad::Polyline*> lines = pen.OfType<cad::Polyline>();
    ASSERT_EQ(lines.size(), 1u);
    std::vector<Vertex> path;
    for (unsigned i = 0; i < lines[0]->numVerts(); ++i) {
        cad::Point2d pt;
        double bulge = 0.0;
        lines[0]->getPointAt(i, pt);
        lines[0]->getBulgeAt(i, bulge);
        path.push_back({pt.x, pt.y, bulge});
    }
    EXPECT_EQ(path, (std::vector<Vertex>{{0, 0, 0}, {1000, 0, 0}, {1000, -950, 0}}));
    EXPECT_EQ(lines[0]->colorIndex(), 5);
    EXPECT_EQ(pen.Strokes()[0].layer, L"AFC");
    const std::vector<const OstrelWcDimension*> dims = pen.OfType<OstrelWcDimension>();
    ASSERT_EQ(dims.size(), 1u);
    EXPECT_EQ(dims[0]->GetSatrtPoint(), cad::Point3d(1000, -475 + 35, 0));
    EXPECT_EQ(dims[0]->colorIndex(), 3);
    // Shows that the dot was not put into the drawing behind the pen's back either.
    EXPECT_EQ(countOf(cad::Hatch::desc()), 0u);
}

TEST_F(CSysDwgPatternUtilTest, BusLinksNestAroundTheStartOneForEachKey)
{
    // Three points above and right of the start, step 100: the nearest
    // turns farthest out.
    const cad::ObjectIdArray ids = CSysDwgPatternUtil::DrawBusLinksToPoints(
        {0, 0, 0}, {{300, 1000, 0}, {100, 1000, 0}, {200, 1000, 0}, {100, 2000, 0}}, 0.0, 10.0, 100.0, true, L"AFC",
        256);
    // Links going up are keyed by x. The points (100, 1000) and (100, 2000) share the key 100 and
    // get one link, to the nearer of them, so four points give three links.
    ASSERT_EQ(ids.size(), 3u);
    // The starts are 10 apart and centred on the given start: -10, 0 and 10. The turns come at
    // 300, 200 and 100, the highest for x = 100. Were that link to turn at 100 instead, it would
    // cross the one rising from x = 0.
    EXPECT_EQ(vertices(ids[0]), (std::vector<Vertex>{{-10, 0, 0}, {-10, 300, 0}, {100, 300, 0}, {100, 1000, 0}}));
    EXPECT_EQ(vertices(ids[1]), (std::vector<Vertex>{{0, 0, 0}, {0, 200, 0}, {200, 200, 0}, {200, 1000, 0}}));
    EXPECT_EQ(vertices(ids[2]), (std::vector<Vertex>{{10, 0, 0}, {10, 100, 0}, {300, 100, 0}, {300, 1000, 0}}));
}

TEST_F(CSysDwgPatternUtilTest, BusLinksRefuseAStartBetweenThePointsAcrossTheLinks)
{
    struct Case {
        bool horizontal;
        cad::Point3d start;
        std::size_t links;
        const wchar_t* message;
    };
    // The y range is 0 to 1000 and the x range 0 to 500. A start on the limit of the range is
    // accepted, while y = 1 or x = 250 lies strictly inside and is refused.
    const cad::Point3dArray points{{0, 0, 0}, {500, 1000, 0}};
    for (const Case& c : {Case{true, {250, 0, 0}, 2, nullptr}, Case{true, {250, 1000, 0}, 2, nullptr},
                          Case{true, {250, 1, 0}, 0, L"水平方向绘制时不允许Y坐标在所有点中间!"},
                          Case{false, {250, 2000, 0}, 0, L"竖直方向绘制时不允许X坐标在所有点中间!"},
                          Case{false, {-1, 2000, 0}, 2, nullptr}}) {
        // Messages of earlier cases would otherwise still satisfy printed().
        cad::CommandLine::instance().clearTranscript();
        const cad::ObjectIdArray ids =
            CSysDwgPatternUtil::DrawBusLinksToPoints(c.start, points, 0.0, 10.0, 100.0, c.horizontal, L"", 256);
        EXPECT_EQ(ids.size(), c.links) << c.start.x << "," << c.start.y;
        if (c.message) {
            EXPECT_TRUE(printed(c.message));
        }
    }
}

TEST_F(CSysDwgPatternUtilTest, BusLinksToTargetsEndOnTheFacingEdgeAndCarryTheirTexts)
{
    CSysDwgLineTarget target = targetAt(500, 1000);
    // The empty text draws nothing, so a single text entity is expected below.
    target.m_texts = {L"光缆", L""};
    const cad::ObjectIdArray ids = CSysDwgPatternUtil::DrawBusLinksToTargets(
        {0, 0, 0}, {target}, 50.0, 10.0, 100.0, true, 300, 0.7, cad::ObjectId(), L"AFC", 256);
    ASSERT_EQ(ids.size(), 1u);
    // The first turn is at the offset 50 plus one step of 100, so y = 150. A single link needs no
    // spreading and leaves from the start itself.
    EXPECT_EQ(vertices(ids[0]), (std::vector<Vertex>{{0, 0, 0}, {0, 150, 0}, {500, 150, 0}, {500, 950, 0}}));
    EXPECT_EQ(countOf(cad::Text::desc()), 1u);
}

TEST_F(CSysDwgPatternUtilTest, TrunkBranchesEndOnTheTargetOutlines)
{
    // The trunk stands at x = offset, and the sign of the offset picks the side. With a radius of
    // 20 it stops at y = 980 and -980, and each branch begins there with the arc: from (500, 980)
    // to (520, 1000), then straight to the target's edge at 950.
    struct Case {
        const char* what;
        double radius;
        double offset;
        std::vector<Vertex> upper;
        cad::Point3d trunkFrom, trunkTo;
    };
    for (const Case& c : {Case{"square", 0.0, 500, {{500, 1000, 0}, {950, 1000, 0}}, {500, -1000, 0}, {500, 1000, 0}},
                          Case{"rounded", 20.0, 500, {{500, 980, -kQuarter}, {520, 1000, 0}, {950, 1000, 0}},
                               {500, -980, 0}, {500, 980, 0}},
                          Case{"rounded to the left", 20.0, -500, {{-500, 980, kQuarter}, {-520, 1000, 0}, {-950, 1000, 0}},
                               {-500, -980, 0}, {-500, 980, 0}}}) {
        // The targets have to lie on the side the trunk is moved to.
        const double x = c.offset > 0 ? 1000 : -1000;
        // Drawn with a pen to targets not in the drawing yet: the stub, the
        // trunk, then each branch with its label.
        symbolAt(0, 0); // the symbol's definition
        // Never added to the drawing; the targets only point at them, so they have to outlive the
        // drawing call.
        const cad::BlockReference upper({x, 1000, 0}, symbol_), lower({x, -1000, 0}, symbol_);
        std::vector<CSysDwgLineTarget> targets(2);
        targets[0].m_pBlockRef = &upper;
        targets[0].m_dimensionItems = {CDimensionItem()};
        targets[1].m_pBlockRef = &lower;
        // Counted after symbolAt(), which itself adds a symbol to the drawing.
        const std::size_t before = CDwgDatabaseUtil::GetAllEntityIds(nullptr, db()).size();
        CRecordingPen pen;
        CSysDwgPatternUtil::DrawTrunkLinksToTargets(pen, {0, 0, 0}, c.offset, targets, c.radius, 300, 0.7,
                                                    cad::ObjectId(), L"AFC", 256);
        EXPECT_EQ(CDwgDatabaseUtil::GetAllEntityIds(nullptr, db()).size(), before) << c.what;
        const std::vector<const cad::Line*> lines = pen.OfType<cad::Line>();
        // Only the stub and the trunk are lines, in that order; branches are polylines even with
        // square corners.
        ASSERT_EQ(lines.size(), 2u) << c.what;
        EXPECT_EQ(lines[1]->startPoint(), c.trunkFrom) << c.what;
        EXPECT_EQ(lines[1]->endPoint(), c.trunkTo) << c.what;
        // Stub, trunk, upper branch, its dimension, lower branch. The lower target has no
        // dimension item and so gets no label.
        ASSERT_EQ(pen.Strokes().size(), 5u) << c.what;
        const auto* branch = dynamic_cast<const cad::Polyline*>(pen.Strokes()[2].entity.get());
        ASSERT_TRUE(branch) << c.what;
        std::vector<Vertex> drawn;
        for (unsigned i = 0; i < branch->numVerts(); ++i) {
            cad::Point2d pt;
            double bulge = 0.0;
            branch->getPointAt(i, pt);
            branch->getBulgeAt(i, bulge);
            drawn.push_back({pt.x, pt.y, bulge});
        }
        EXPECT_EQ(drawn, c.upper) << c.what;
        EXPECT_TRUE(dynamic_cast<const OstrelWcDimension*>(pen.Strokes()[3].entity.get())) << c.what;
        EXPECT_TRUE(dynamic_cast<const cad::Polyline*>(pen.Strokes()[4].entity.get())) << c.what;
    }
}

TEST_F(CSysDwgPatternUtilTest, EmptyTargetListsDrawNothingButTheTrunkStub)
{
    EXPECT_TRUE(CSysDwgPatternUtil::DrawFanLinks({0, 0}, {}, 0, 0, 350, 0.7, cad::ObjectId(), L"AFC", true, 1).empty());
    EXPECT_TRUE(CSysDwgPatternUtil::DrawBusLinksToPoints({0, 0, 0}, {}, 0, 10, 100, true, L"AFC", 1).empty());
    CRecordingPen pen;
    CSysDwgPatternUtil::DrawTrunkLinksToTargets(pen, {0, 0, 0}, 500, {}, 0, 350, 0.7, cad::ObjectId(), L"AFC", 1);
    // Both straight lines are made even when there is no target to branch to.
    EXPECT_EQ(pen.OfType<cad::Line>().size(), 2u);
    EXPECT_EQ(pen.Strokes().size(), 2u);
    EXPECT_EQ(countOf(cad::Line::desc()), 0u);
}

TEST_F(CSysDwgPatternUtilTest, BlockLinkLinesRunBetweenTheOutlinesAndRectangleLinksToItsSide)
{
    const cad::ObjectId a = symbolAt(0, 0), b = symbolAt(1000, 0);
    const cad::ObjectId lineId = CSysDwgPatternUtil::DrawBlockLinkLine(a, b, L"AFC", 2);
    cad::ObjectGuard<cad::Line> line(lineId, cad::OpenMode::forRead);
    // The line joins the facing outlines, at 0 + 50 and 1000 - 50, not the insertion points.
    EXPECT_EQ(line->startPoint(), cad::Point3d(50, 0, 0));
    EXPECT_EQ(line->endPoint(), cad::Point3d(950, 0, 0));
    EXPECT_EQ(line->colorIndex(), 2);
    line.close();

    const cad::ObjectId rectId = add(new OstrelDeviceRect({0, 3000, 0}, 400, 400));
    CSysDwgLineTarget target = targetAt(2000, 3000);
    target.m_texts = {L"上", L"下"};
    const cad::ObjectIdArray ids =
        CSysDwgPatternUtil::DrawLinksToDeviceRect(rectId, {target}, 100, 0.7, cad::ObjectId(), L"AFC");
    // The link comes first, followed by an entity for each of the two texts.
    ASSERT_EQ(ids.size(), 3u);
    cad::ObjectGuard<cad::Line> link(ids[0], cad::OpenMode::forRead);
    // The link starts on the target's outline, 50 left of x = 2000, and runs towards the
    // rectangle.
    EXPECT_EQ(link->startPoint(), cad::Point3d(1950, 3000, 0));
    EXPECT_EQ(link->colorIndex(), 256);
    // The first id is a block reference and not a device rectangle, so nothing is drawn.
    EXPECT_TRUE(CSysDwgPatternUtil::DrawLinksToDeviceRect(a, {target}, 100, 0.7, cad::ObjectId(), L"AFC").empty());
}

} // namespace
