/*
 * Checks how nodes and edges built elsewhere are joined into a topology map. Local graphs are
 * merged by position, runs are cut into chains of nodes, single links are added between two points
 * or nodes, and nodes above one another are paired. Local edges name their ends by index into the
 * local node list, and the merge turns these into the map's numbers. Except for the run chains,
 * which only fill the caller's lists, the tests prepare a grid first, because a node outside it
 * gets no number.
 */
#include "main/topology/CTopologyMap.h"

#include "TopologyTestGraphs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Start and end are indexes into the node list passed along with the edge, not numbers of the map.
CEdgeData LocalEdge(TopologyEdgeKind kind, int start, int end, double length)
{
    CEdgeData edge;
    edge.m_kind = kind;
    edge.m_start = start;
    edge.m_end = end;
    edge.m_length = length;
    return edge;
}

// Local node a lies on the existing node at the origin and takes its number. The tray edge a-b is
// given as 99 but measured as 5 from (0,0) to (3,4). The pipe edge b-c keeps 7.5 although its ends
// are 12 apart, and b-d, given as 0, becomes 5.
TEST(CTopologyMapJoinsTest, MergeReusesNodesAndMeasuresAllButPipeSegments)
{
    CTopologyMap map;
    PrepareTopologyGrid(map, 100, 100);
    const int existing = AddTopologyNode(map, 0, 0, 0, 1);
    // The record must exist before the merge, which writes its number on the new edges and the
    // edge numbers back on it.
    const int entity = map.AddEntity(CEntityData());
    CNodeData a(0, 0, 0), b(3, 4, 0), c(3, 4, 12), d(6, 8, 0);
    const std::vector<CEdgeData> edges{LocalEdge(TopologyEdgeKind::tray, 0, 1, 99),
        LocalEdge(TopologyEdgeKind::cablePath, 1, 2, 7.5), LocalEdge(TopologyEdgeKind::cablePath, 1, 3, 0)};

    const std::vector<int> numbers = map.MergeLocalGraph({a, b, c, d}, edges, entity, true);

    ASSERT_EQ(numbers.size(), 4u);
    EXPECT_EQ(numbers[0], existing);
    EXPECT_EQ(map.GetNodes()[static_cast<std::size_t>(existing)].m_flag, 0) << "a reused node takes the local node's flag";
    const auto& merged = map.GetEdges();
    ASSERT_EQ(merged.size(), 3u);
    EXPECT_DOUBLE_EQ(merged[0].m_length, 5.0) << "tray edges are measured between their nodes";
    EXPECT_DOUBLE_EQ(merged[1].m_length, 7.5) << "pipe edges keep the length along their vertices";
    EXPECT_DOUBLE_EQ(merged[2].m_length, 5.0) << "a pipe edge without length falls back to the distance";
    EXPECT_EQ(merged[1].m_start, numbers[1]);
    EXPECT_EQ(merged[1].m_end, numbers[2]);
    EXPECT_EQ(merged[0].m_entities, std::vector<std::int32_t>{entity});
    EXPECT_EQ(map.GetEntities()[static_cast<std::size_t>(entity)].m_edges, (std::vector<std::int32_t>{0, 1, 2}));
    // Node b is an end of all three edges, so it lists each of them.
    EXPECT_EQ(map.GetNodes()[static_cast<std::size_t>(numbers[1])].m_edges, (std::vector<std::int32_t>{0, 1, 2}));
}

// The last argument decides whether edges are added; with false the tray edge passed in is
// ignored. The record number -1 stands for no record.
TEST(CTopologyMapJoinsTest, MergeWithoutEdgesAddsOnlyNodes)
{
    CTopologyMap map;
    PrepareTopologyGrid(map, 100, 100);
    const std::vector<int> numbers =
        map.MergeLocalGraph({CNodeData(1, 1, 0), CNodeData(2, 1, 0)}, {LocalEdge(TopologyEdgeKind::tray, 0, 1, 0)}, -1, false);
    EXPECT_EQ(numbers, (std::vector<int>{0, 1}));
    EXPECT_TRUE(map.GetEdges().empty());
}

// A node outside the grid gets -1 but keeps its place in the answer, so local index i still
// matches numbers[i]. An edge with such an end is dropped, since it has no node to join.
TEST(CTopologyMapJoinsTest, MergeSkipsEdgesOfNodesOutsideTheGrid)
{
    CTopologyMap map;
    PrepareTopologyGrid(map, 100, 100);
    const std::vector<int> numbers = map.MergeLocalGraph(
        {CNodeData(1, 1, 0), CNodeData(1e6, 1, 0)}, {LocalEdge(TopologyEdgeKind::tray, 0, 1, 0)}, -1, true);
    EXPECT_EQ(numbers, (std::vector<int>{0, -1}));
    EXPECT_TRUE(map.GetEdges().empty());
}

// A run in drawing units, the distances along it at which nodes are wanted, and where they should
// lie. Distances are measured in plan, without the height.
struct RunCase {
    const char* name;
    cad::Point3d start, end;
    std::vector<double> distances;
    std::vector<cad::Point3d> expected;  // drawing points
};

class CTopologyMapRunChainTest : public ::testing::TestWithParam<RunCase> {};

TEST_P(CTopologyMapRunChainTest, NodesLieAtTheDistancesInDrawingZerosFrame)
{
    const RunCase& c = GetParam();
    CTopologyMap map;
    // The mapping has its origin away from zero and a scale of 100, so a result left in drawing
    // units, or without the offset, would fail.
    map.AppendDrawingMapping(cad::Point3d(1000, 2000, 0), cad::Point3d(51000, 32000, 0), 100);
    std::vector<CNodeData> nodes;
    std::vector<CEdgeData> edges;
    // The nodes and edges go to the caller's lists, not into the map, so no grid is needed. As
    // both lists start empty, the edges number the nodes from 0.
    map.AddRunChain(c.start, c.end, c.distances, TopologyEdgeKind::channel, nodes, edges);

    ASSERT_EQ(nodes.size(), c.expected.size());
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const cad::Point3d want = map.ToTopologyPoint(0, c.expected[i]);
        EXPECT_NEAR(nodes[i].m_x, want.x, 1e-9) << i;
        EXPECT_NEAR(nodes[i].m_y, want.y, 1e-9) << i;
        EXPECT_NEAR(nodes[i].m_z, want.z, 1e-9) << i;
        EXPECT_EQ(nodes[i].m_flag, 0);
    }
    // A chain of n nodes has n - 1 edges, each from node j to j + 1. The subtraction is unsigned
    // and needs at least one node, which each case expects and the assertion above ensures.
    ASSERT_EQ(edges.size(), nodes.size() - 1);
    for (std::size_t j = 0; j < edges.size(); ++j) {
        EXPECT_EQ(edges[j].m_kind, TopologyEdgeKind::channel);
        EXPECT_EQ(edges[j].m_start, static_cast<std::int32_t>(j));
        EXPECT_EQ(edges[j].m_end, static_cast<std::int32_t>(j + 1));
    }
}

// The sloped run is 4000 long in plan and rises 400, so at 1000 the height is 100 + 400 / 4 = 200.
// The diagonal one covers 3000 by 4000, a length of 5000, so 2500 is its middle. In the last case
// start and end share one plan point, so there is no length to interpolate over and the node keeps
// the height 300.
INSTANTIATE_TEST_SUITE_P(Runs, CTopologyMapRunChainTest,
    ::testing::Values(
        RunCase{"SlopedRunInterpolatesHeight", {2000, 3000, 100}, {2000, 7000, 500}, {0, 1000, 4000},
            {{2000, 3000, 100}, {2000, 4000, 200}, {2000, 7000, 500}}},
        RunCase{"DiagonalRunFollowsItsAngle", {1000, 2000, 0}, {4000, 6000, 0}, {0, 2500, 5000},
            {{1000, 2000, 0}, {2500, 4000, 0}, {4000, 6000, 0}}},
        RunCase{"RunWithoutPlanLengthKeepsStartHeight", {5000, 5000, 300}, {5000, 5000, 900}, {0},
            {{5000, 5000, 300}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CTopologyMapJoinsTest, LinkEdgeJoinsOnceAndFlagsTheFirstNode)
{
    CTopologyMap map;
    PrepareTopologyGrid(map, 100, 100);
    const int tray = AddTopologyNode(map, 10, 10, 3, 0);
    const int device = AddTopologyNode(map, 12, 10, 3, 1);

    // The third argument becomes the flag of the node at the first point, here the tray's, which
    // goes from 0 to 1. A handle that isn't null adds a record and ties it to the edge.
    const int edge = map.AddLinkEdge({10, 10, 3}, {12, 10, 3}, 1, cad::Handle(0x2A));
    ASSERT_GE(edge, 0);
    const CEdgeData& added = map.GetEdges()[static_cast<std::size_t>(edge)];
    EXPECT_EQ(added.m_kind, TopologyEdgeKind::link);
    EXPECT_DOUBLE_EQ(added.m_length, 2.0);
    ASSERT_EQ(added.m_entities.size(), 1u);
    EXPECT_EQ(map.GetEntities()[static_cast<std::size_t>(added.m_entities[0])].m_handle.value(), 0x2Au);
    EXPECT_EQ(map.GetNodes()[static_cast<std::size_t>(tray)].m_flag, 1);
    EXPECT_EQ(map.GetNodes()[static_cast<std::size_t>(device)].m_flag, 1) << "the second node keeps its flag";

    // The ends are swapped, so a pair counts as joined in either direction. The flag 0 would have
    // gone to the device node; it stays 1, and no record is added either.
    EXPECT_EQ(map.AddLinkEdge({12, 10, 3}, {10, 10, 3}, 0, cad::Handle()), -1) << "the pair is joined already";
    EXPECT_EQ(map.GetNodes()[static_cast<std::size_t>(device)].m_flag, 1) << "a refused join changes no flag";
    EXPECT_EQ(map.GetEdges().size(), 1u);
    EXPECT_EQ(map.GetEntities().size(), 1u);

    // No node lies at height 8, so one is made there. The null handle adds no record, and the
    // tray's flag is set again, this time to 0.
    const int fresh = map.AddLinkEdge({10, 10, 3}, {10, 10, 8}, 0, cad::Handle());
    ASSERT_GE(fresh, 0);
    EXPECT_EQ(map.GetNodes().size(), 3u) << "a missing end node is made";
    EXPECT_TRUE(map.GetEdges()[static_cast<std::size_t>(fresh)].m_entities.empty());
    EXPECT_EQ(map.GetNodes()[static_cast<std::size_t>(tray)].m_flag, 0);
}

TEST(CTopologyMapJoinsTest, LinkEdgeBetweenNodesKeepsAZeroLength)
{
    CTopologyMap map;
    PrepareTopologyGrid(map, 100, 100);
    const int a = AddTopologyNode(map, 0, 0);
    const int b = AddTopologyNode(map, 0, 6);
    // Zero is a real length here and is kept; only a negative one asks for the distance between
    // the nodes, which is 6. Unlike a join by points, a second edge between the same two nodes is
    // accepted, so node b ends up with edges 0 and 1.
    EXPECT_DOUBLE_EQ(map.GetEdgeLength(map.AddLinkEdgeBetween(a, b, 0)), 0.0);
    EXPECT_DOUBLE_EQ(map.GetEdgeLength(map.AddLinkEdgeBetween(a, b, -1)), 6.0);
    EXPECT_EQ(map.GetNodes()[static_cast<std::size_t>(b)].m_edges, (std::vector<std::int32_t>{0, 1}));
}

// The nodes are added at heights 3, 1 and 2, so the result shows that they are sorted before
// neighbours are paired. The pairs lie flat in one list, two points each: 1-2, then 2-3. The point
// (9,9) has a single node and gives no pair.
TEST(CTopologyMapJoinsTest, StackPairsJoinNodesAboveOnePointFromTheBottom)
{
    CTopologyMap map;
    PrepareTopologyGrid(map, 100, 100);
    AddTopologyNode(map, 5, 5, 3);
    AddTopologyNode(map, 5, 5, 1);
    AddTopologyNode(map, 5, 5, 2);
    AddTopologyNode(map, 9, 9, 0);
    map.AddStackPoint({5, 5});
    map.AddStackPoint({9, 9});
    map.AddStackPairs();
    const cad::Point3dArray expected{{5, 5, 1}, {5, 5, 2}, {5, 5, 2}, {5, 5, 3}};
    EXPECT_EQ(map.GetStackPairs(), expected);

    // The stack points are still there after the first run, so the same four points are added
    // again. A caller who wants each pair once must run this once per graph.
    map.AddStackPairs();
    EXPECT_EQ(map.GetStackPairs().size(), 8u) << "a second run appends the same pairs again";
    map.AddAttachPair({5, 5, 1}, {7, 5, 1});
    // Clearing the graph also empties both pair lists, so old pairs don't carry over into the next
    // one.
    map.ClearGraph();
    EXPECT_TRUE(map.GetStackPairs().empty());
    EXPECT_TRUE(map.GetAttachPairs().empty());
}

}  // namespace
