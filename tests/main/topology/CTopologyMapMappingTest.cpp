/*
 * Checks how a topology map converts between drawing units and metres when several drawings share
 * one plan, and how nodes and routes find their way back into the drawing they came from. The
 * fixture appends two mappings, whose order gives them the indexes 0 and 1 used throughout. Tests
 * that add nodes first derive the grid extents from those mappings, then create the grid, then add
 * nodes that carry their drawing index. Expected values follow from offset and scale: metres are
 * the distance from the drawing's lower corner times the scale, divided by 1000.
 */
#include "main/topology/CTopologyMap.h"

#include "TopologyTestGraphs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Compares with a small tolerance, since scaling back and forth leaves rounding in the last digits
// of a double.
void ExpectPoint(const cad::Point3d& actual, const cad::Point3d& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-9);
    EXPECT_NEAR(actual.y, expected.y, 1e-9);
    EXPECT_NEAR(actual.z, expected.z, 1e-9);
}

// A plan at 1:100 of (1000, 2000)-(51000, 32000), then a second drawing of
// 20,000 x 10,000 units at 1:50 stacked above it.
class CTopologyMapMappingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here makes gtest skip the test body, so the tests may index both
        // mappings without checking first.
        ASSERT_TRUE(map.AppendDrawingMapping({1000, 2000, 0}, {51000, 32000, 0}, 100));
        ASSERT_TRUE(map.AppendDrawingMapping({0, 0, 0}, {20000, 10000, 0}, 50));
    }
    CTopologyMap map;
};

TEST_F(CTopologyMapMappingTest, DrawingsAreStackedTenUnitsApartInMetres)
{
    const CDrawingMapping& first = map.GetMappings()[0];
    const CDrawingMapping& second = map.GetMappings()[1];
    ExpectPoint({first.m_topologyMinX, first.m_topologyMinY, 0}, {0, 0, 0});
    // 50000 units at 1:100 are 50000 * 100 / 1000 = 5000 m. The second drawing starts at y 3000 +
    // 10, and its 10000 units at 1:50 add 500 m, up to 3510.
    ExpectPoint({first.m_topologyMaxX, first.m_topologyMaxY, 0}, {5000, 3000, 0});
    ExpectPoint({second.m_topologyMinX, second.m_topologyMinY, 0}, {0, 3010, 0});
    ExpectPoint({second.m_topologyMaxX, second.m_topologyMaxY, 0}, {1000, 3510, 0});
    // Elevation is scaled like x and y but has no offset: 3000 / 10 = 300.
    ExpectPoint(map.ToTopologyPoint(0, {1000, 2000, 3000}), {0, 0, 300});
    ExpectPoint(map.ToDrawingPoint(0, {0, 0, 300}), {1000, 2000, 3000});
    ExpectPoint(map.ToTopologyPoint(1, {20000, 10000, 0}), {1000, 3510, 0});
    map.SetGridExtentsFromMappings();
    const double* extents = map.GetExtents();
    // The four values run min x, max x, min y, max y: the union of both drawings, widened by 10 m
    // on every side.
    EXPECT_EQ(std::vector<double>(extents, extents + 4), (std::vector<double>{-10, 5010, -10, 3520}));
}

TEST_F(CTopologyMapMappingTest, ThePointConversionsAgree)
{
    // Drawing 0 at 1:100 from (1000, 2000): (x - 1000) / 10, (y - 2000) / 10;
    // drawing 1 at 1:50 from (0, 0) placed at y 3010: x / 20, y / 20 + 3010.
    const struct {
        int drawing;
        cad::Point3d point;
        cad::Point3d expected;
    } cases[] = {
        {0, {1000, 2000, 3000}, {0, 0, 300}},
        {0, {51000, 32000, -500}, {5000, 3000, -50}},
        {1, {2000, 400, 100}, {100, 3030, 5}},
    };
    for (const auto& c : cases) {
        ExpectPoint(map.ToTopologyPoint3d(c.drawing, c.point), c.expected);
        const cad::Point2d plan = map.ToTopologyPoint2d(c.drawing, c.point.convert2d());
        ExpectPoint({plan.x, plan.y, 0}, {c.expected.x, c.expected.y, 0});
    }
}

TEST_F(CTopologyMapMappingTest, ThePlanGridIncludesItsBorders)
{
    map.SetGridExtentsFromMappings();  // x -10 to 5010, y -10 to 3520
    const struct {
        double x, y;
        bool inside;
    } cases[] = {
        {0, 0, true}, {-10, -10, true}, {5010, 3520, true}, {-10, 3520, true},
        {-10.001, 0, false}, {0, 3520.001, false}, {5010.001, 0, false}, {0, -10.001, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(map.IsInsideGrid(c.x, c.y), c.inside) << c.x << ", " << c.y;
}

TEST(CTopologyMapIndexesTest, AppendIndexesKeepsTargetAndSourceOrder)
{
    const struct {
        std::vector<std::int32_t> target, source, expected;
    } cases[] = {
        {{}, {}, {}},
        {{4, 1}, {}, {4, 1}},
        {{}, {7, 7, 2}, {7, 7, 2}},
        {{4, 1}, {1, 9}, {4, 1, 1, 9}},
    };
    // Iterates by copy because AppendIndexes changes its target in place.
    for (auto c : cases) {
        CTopologyMap::AppendIndexes(c.target, c.source);
        EXPECT_EQ(c.target, c.expected);
    }
    // Source and target are the same vector here, so the append must take the original two
    // elements once and not follow the growing list.
    std::vector<std::int32_t> self{3, 5};
    CTopologyMap::AppendIndexes(self, self);
    EXPECT_EQ(self, (std::vector<std::int32_t>{3, 5, 3, 5}));
}

TEST_F(CTopologyMapMappingTest, ADrawingWithoutScaleRecordMapsAThousandUnitsToOne)
{
    CTopologyMap unscaled;
    unscaled.AppendDrawingMapping({0, 0, 0}, {5000, 5000, 0}, 1);
    ExpectPoint(unscaled.ToTopologyPoint(0, {1000, 0, 0}), {1, 0, 0});
}

TEST_F(CTopologyMapMappingTest, ExtentsBeyondUseAreRefused)
{
    EXPECT_FALSE(map.AppendDrawingMapping({-2e15, 0, 0}, {0, 0, 0}, 1));
    // A false result does not mean the list is unchanged: the two mappings of SetUp and this one
    // make three.
    EXPECT_EQ(map.GetMappings().size(), 3u);
}

TEST_F(CTopologyMapMappingTest, NodesKnowTheirDrawingAndNodesInTheGapHaveNone)
{
    EXPECT_EQ(map.FindMappingAt(2500, 1500), 0);
    EXPECT_EQ(map.FindMappingAt(500, 3005), -1);
    // Half of 1e-4 m below the lower border still counts as inside, so a point slightly off
    // through rounding keeps its drawing.
    EXPECT_EQ(map.FindMappingAt(500, 3010 - 0.5e-4), 1);
    map.SetGridExtentsFromMappings();
    map.CreateGrid();
    CNodeData inSecond(500, 3260, 1), inGap(500, 3005, 0);
    inSecond.m_drawing = 1;
    inGap.m_drawing = -1;
    const int a = map.AddNode(inSecond), b = map.AddNode(inGap);
    // Drawing 1 multiplies by 20 after removing its offset: 500 * 20 = 10000, (3260 - 3010) * 20 =
    // 5000, 1 * 20 = 20. The node without drawing comes back in plain topology coordinates.
    ExpectPoint(map.GetNodePoint(a, true), {10000, 5000, 20});
    ExpectPoint(map.GetNodePoint(b, true), {500, 3005, 0});
    EXPECT_EQ(map.FindNode({10000, 5000, 20}, 1), a);
    // The same point read in drawing 0 becomes (900, 300, 2), where no node lies; index 7 has no
    // mapping at all and also gives -1.
    EXPECT_EQ(map.FindNode({10000, 5000, 20}, 0), -1);
    EXPECT_EQ(map.FindNode({10000, 5000, 20}, 7), -1);
}

TEST_F(CTopologyMapMappingTest, RoutePointsComeBackInEachNodesDrawing)
{
    map.SetGridExtentsFromMappings();
    map.CreateGrid();
    CNodeData low(50, 30, 0), high(50, 3040, 0);
    high.m_drawing = 1;
    const int a = map.AddNode(low), b = map.AddNode(high);
    map.AddEdgeBetween(a, b);
    std::wstring error;
    double length = 0;
    ASSERT_TRUE(map.CalculateNodeRoute(L"A-B", a, b, {}, false, error, length));
    // A leading ".\" or "./" is dropped from the names, and a third name is kept although there
    // are two mappings.
    map.SetDrawingFiles({L".\\plan.dwg", L"./second.dwg", L"x"});
    EXPECT_EQ(map.GetDrawingFiles(), (std::vector<std::wstring>{L"plan.dwg", L"second.dwg", L"x"}));
    cad::Point3dArray points;
    ASSERT_TRUE(map.GetLinkRoutePoints(L"A-B", points));
    ASSERT_EQ(points.size(), 2u);
    // Node a goes back through drawing 0 as 50 * 10 + 1000 and 30 * 10 + 2000, node b through
    // drawing 1 as 50 * 20 and (3040 - 3010) * 20.
    ExpectPoint(points[0], {1500, 2300, 0});
    ExpectPoint(points[1], {1000, 600, 0});
    ASSERT_TRUE(map.GetLinkRoutePointsInDrawing(L"A-B", L".\\second.dwg", points));
    ASSERT_EQ(points.size(), 1u);
    ExpectPoint(points[0], {1000, 600, 0});
    // A file name that matches no drawing does not filter: the call succeeds with the whole route.
    ASSERT_TRUE(map.GetLinkRoutePointsInDrawing(L"A-B", L"other.dwg", points));
    EXPECT_EQ(points.size(), 2u);
    // An unknown key empties the array, so points of the previous call cannot be taken for its
    // route.
    EXPECT_FALSE(map.GetLinkRoutePoints(L"none", points));
    EXPECT_TRUE(points.empty());
}

}  // namespace
