/*
 * Checks the topology map by itself, with no drawing behind it: how the grid picks its cell size,
 * when two points count as one node, and how nodes, edges and flagged nodes are looked up.
 * PrepareTopologyGrid has to run before the first node is added, because a map without a grid
 * answers -1. Nodes and edges are numbered from 0 in the order of adding, so several tests use
 * plain integers for them. The two parameterised suites run one body over a table of named cases.
 */
#include "main/topology/CTopologyMap.h"

#include "TopologyTestGraphs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct GridCase {
    const char* name;
    double maxX, maxY;  // extents from (0, 0), before the margin
    double cellSize;
    int rows, columns;
};

class CTopologyMapGridTest : public ::testing::TestWithParam<GridCase> {};

TEST_P(CTopologyMapGridTest, CellsStayWithinAMillion)
{
    const GridCase& c = GetParam();
    CTopologyMap map;
    PrepareTopologyGrid(map, c.maxX, c.maxY);
    EXPECT_EQ(map.GetCellSize(), c.cellSize);
    EXPECT_EQ(map.GetRowCount(), c.rows);
    EXPECT_EQ(map.GetColumnCount(), c.columns);
}

// The margin adds 10 on each side. 980 by 480 becomes 1000 by 500, which cells of 50 cover in 20
// columns and 10 rows. 99980 becomes 100000, where cells of 50 would number four million, so the
// size doubles to 100 and gives exactly a million. 99981 needs 1001 rows of 100, which is over the
// limit, so the size goes to 200 and 100001 / 200 rounds up to 501 rows.
INSTANTIATE_TEST_SUITE_P(Extents, CTopologyMapGridTest,
    ::testing::Values(
        GridCase{"SmallPlanTakesCellsOf50", 980, 480, 50, 10, 20},
        GridCase{"AMillionCellsAreAllowed", 99980, 99980, 100, 1000, 1000},
        GridCase{"OneMoreRowDoublesAgain", 99980, 99981, 200, 501, 500}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CTopologyMapTest, HugeExtentsGiveCoarseCellsNotAHugeGrid)
{
    CTopologyMap map;
    PrepareTopologyGrid(map, 1e12, 1e12);
    // The product is taken as a double, since an int product of two large counts could overflow
    // and look small.
    EXPECT_LE(static_cast<double>(map.GetRowCount()) * map.GetColumnCount(), 1e6);
    EXPECT_GE(AddTopologyNode(map, 5e11, 5e11), 0);
}

struct NodeMatchCase {
    const char* name;
    double dx, dy, dz;
    bool sameNode;
};

class CTopologyMapNodeMatchTest : public ::testing::TestWithParam<NodeMatchCase> {};

TEST_P(CTopologyMapNodeMatchTest, NodesWithin1e5InEachAxisAreOne)
{
    const NodeMatchCase& c = GetParam();
    CTopologyMap map;
    PrepareTopologyGrid(map, 1000, 1000);
    const int first = AddTopologyNode(map, 120, 130, 3);
    const int second = AddTopologyNode(map, 120 + c.dx, 130 + c.dy, 3 + c.dz);
    EXPECT_EQ(first == second, c.sameNode);
    EXPECT_EQ(map.GetNodes().size(), c.sameNode ? 1u : 2u);
}

// With all three offsets at once the points are about 1.56e-5 apart, yet they match: the tolerance
// holds for each axis and not for the distance. The first node at (120, 130) is well inside its
// cell, 90 to 140 in x and y, so no cell border affects these cases.
INSTANTIATE_TEST_SUITE_P(Offsets, CTopologyMapNodeMatchTest,
    ::testing::Values(
        NodeMatchCase{"AllAxesJustInside", 0.9e-5, 0.9e-5, -0.9e-5, true},
        NodeMatchCase{"XJustOutside", 1.1e-5, 0, 0, false},
        NodeMatchCase{"YJustOutside", 0, -1.1e-5, 0, false},
        NodeMatchCase{"ZJustOutside", 0, 0, 1.1e-5, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CTopologyMapTest, ANodeAcrossACellBorderIsASecondNode)
{
    CTopologyMap map;
    PrepareTopologyGrid(map, 1000, 1000);
    // The extents start at -10 after the margin: x = 40 is a cell border.
    const int left = AddTopologyNode(map, 40 - 0.4e-5, 0);
    const int right = AddTopologyNode(map, 40 + 0.4e-5, 0);
    // The points are 0.8e-5 apart, inside the tolerance, but a match is sought just in the point's
    // own cell.
    EXPECT_NE(left, right);
    // Both nodes are within 1e-5 of this point; the one sharing its cell is found.
    EXPECT_EQ(map.FindNodeAt(40 - 0.1e-5, 0, 0), left);
}

TEST(CTopologyMapTest, NodesOutsideTheGridAreRefused)
{
    CTopologyMap map;
    EXPECT_EQ(AddTopologyNode(map, 0, 0), -1);  // no grid yet
    PrepareTopologyGrid(map, 100, 100);
    EXPECT_EQ(AddTopologyNode(map, 200, 50), -1);
    EXPECT_EQ(AddTopologyNode(map, 50, -60), -1);
    EXPECT_TRUE(map.GetNodes().empty());
    EXPECT_EQ(map.FindNodeAt(200, 50, 0), -1);
    // -1e300 divided by the cell size is far outside the range of int, so this also covers
    // coordinates that cannot become a cell number.
    EXPECT_TRUE(map.FindNodesInPlan(-1e300, 0).empty());
}

TEST(CTopologyMapTest, AMetNodeTakesTheNewFlag)
{
    CTopologyMap map;
    PrepareTopologyGrid(map, 100, 100);
    const int node = AddTopologyNode(map, 5, 5, 0, 1);
    EXPECT_EQ(AddTopologyNode(map, 5, 5, 0, 0), node);
    EXPECT_EQ(map.GetNodes()[0].m_flag, 0);
}

TEST(CTopologyMapTest, FindNodesInPlanIgnoresHeight)
{
    CTopologyMap map;
    PrepareTopologyGrid(map, 100, 100);
    const int high = AddTopologyNode(map, 5, 5, 3.2);
    const int low = AddTopologyNode(map, 5, 5, 0);
    AddTopologyNode(map, 5.1, 5, 0);
    // The result keeps the order of adding, high before low, and leaves out the node 0.1 away;
    // sorting by height is a separate step.
    EXPECT_EQ(map.FindNodesInPlan(5, 5), (std::vector<int>{high, low}));
    std::vector<int> nodes{high, low};
    map.SortNodesByHeight(nodes);
    EXPECT_EQ(nodes, (std::vector<int>{low, high}));
}

TEST(CTopologyMapTest, EdgeIndexIsTheFirstJoiningEdgeAndNeverASelfLoop)
{
    CTopologyMap map;
    PrepareTopologyGrid(map, 100, 100);
    const int a = AddTopologyNode(map, 0, 0), b = AddTopologyNode(map, 3, 4);
    AddTopologyEdge(map, a, a, 0);
    const int first = map.AddEdgeBetween(b, a);
    AddTopologyEdge(map, a, b, 9);
    // The loop is edge 0 and is stored, as the node's edge list below shows, but a lookup from a
    // node to itself still gives -1.
    EXPECT_EQ(map.GetEdgeIndex(a, a), -1);
    EXPECT_EQ(map.GetEdgeIndex(a, b), first);
    EXPECT_EQ(map.GetEdgeIndex(b, a), first);
    EXPECT_EQ(map.GetEdgeLength(first), 5);
    EXPECT_EQ(map.GetEdges()[static_cast<std::size_t>(first)].m_kind, TopologyEdgeKind::tray);
    EXPECT_EQ(map.GetNodes()[static_cast<std::size_t>(a)].m_edges, (std::vector<std::int32_t>{0, 1, 2}));
}

TEST(CTopologyMapTest, FlaggedNodeNearIsTheLastFlaggedOfTheFirstPassThatMeetsOne)
{
    // A chain 0 - 1 - ... - 11 with a branch 1 - 12; flags on 2, 12 and 11.
    CTopologyMap map;
    PrepareTopologyGrid(map, 1000, 100);
    for (int i = 0; i < 13; ++i)
        AddTopologyNode(map, i * 10.0, 0, 0, (i == 2 || i == 12 || i == 11) ? 1 : 0);
    for (int i = 0; i + 1 < 12; ++i)
        map.AddEdgeBetween(i, i + 1);
    map.AddEdgeBetween(1, 12);
    EXPECT_EQ(map.FindFlaggedNodeNear(0), 12);  // 2 and 12 meet in pass 3; 12 was reached last
    EXPECT_EQ(map.FindFlaggedNodeNear(2), 2);
    EXPECT_EQ(map.FindFlaggedNodeNear(11), 11);
    // Ten passes reach nine edges away, no further.
    CTopologyMap far;
    PrepareTopologyGrid(far, 1000, 100);
    for (int i = 0; i < 11; ++i)
        AddTopologyNode(far, i * 10.0, 0, 0, i >= 9 ? 1 : 0);
    for (int i = 0; i + 1 < 11; ++i)
        far.AddEdgeBetween(i, i + 1);
    EXPECT_EQ(far.FindFlaggedNodeNear(0), 9);
    EXPECT_EQ(far.FindFlaggedNodeNear(-1), std::nullopt);
    // Adding at the same points sets the flags of nodes 9 and 10 to 0 instead of making new nodes,
    // so no flag is left to find.
    for (int i = 9; i < 11; ++i)
        AddTopologyNode(far, i * 10.0, 0, 0, 0);
    EXPECT_EQ(far.FindFlaggedNodeNear(0), std::nullopt);
}

}  // namespace
