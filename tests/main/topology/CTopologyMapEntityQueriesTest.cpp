// What the map answers about the drawing's objects: the objects a route
// runs through, the links over an entity or a point, the pipe of an edge.
#include "main/topology/CTopologyMap.h"

#include "main/topology/TopologyTestGraphs.h"

#include "common/drawing/DrawingTestFixture.h"

#include "host/database/entities/Line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Keys = std::vector<std::wstring>;

// One drawing at 1:1 (a thousand drawing units a topology unit): a pipe
// from (0,0) to (5000,0) and a tray on to (5000,5000), each built from a
// line of the drawing; the tray also from a record whose object is gone.
// The link A-B runs over both.
class CTopologyMapEntityQueriesTest : public DrawingTest {
protected:
    // The steps depend on each other. The grid takes its extents from the mapping, the nodes need
    // the grid, the edges need the node numbers, and the records need the edge numbers. The route
    // comes last, because it can only run over edges that are already there.
    void SetUp() override
    {
        DrawingTest::SetUp();
        ASSERT_TRUE(map_.AppendDrawingMapping({0, 0, 0}, {10000, 10000, 0}, 1));
        map_.SetGridExtentsFromMappings();
        map_.CreateGrid();
        map_.SetDrawingFiles({L"1F.dxf"});
        pipeLine_ = add(new cad::Line({0, 0, 0}, {5000, 0, 0}));
        trayLine_ = add(new cad::Line({5000, 0, 0}, {5000, 5000, 0}));
        loose_ = add(new cad::Line({0, 9000, 0}, {1000, 9000, 0}));
        const int start = AddTopologyNode(map_, 0, 0), corner = AddTopologyNode(map_, 5, 0),
                  end = AddTopologyNode(map_, 5, 5);
        // Records 0, 1 and 2 in the order added below.
        pipe_ = edge(start, corner, TopologyEdgeKind::cablePath, {0});
        // The edges name records 0, 1 and 2 before those exist, so the three record calls below
        // must keep their order. Swapping them would give the pipe edge the tray's line.
        tray_ = edge(corner, end, TopologyEdgeKind::tray, {1, 2});
        record(pipeLine_.handle(), pipe_);
        record(trayLine_.handle(), tray_);
        record(cad::Handle(0xFFFFF), tray_);
        std::wstring error;
        double length = 0;
        ASSERT_EQ(map_.FindShortestPath(L"A-B", start, end, false, error, length), 0) << error;
    }
    // Files a record that points back at one edge. The drawing number stays at its default, which
    // the lookups below match as drawing 0.
    void record(const cad::Handle& handle, int edge)
    {
        CEntityData data;
        data.m_handle = handle;
        data.m_edges = {edge};
        map_.AddEntity(data);
    }
    // Every edge gets length 5, which is also the distance between the nodes joined here.
    int edge(int a, int b, TopologyEdgeKind kind, const std::vector<std::int32_t>& records)
    {
        CEdgeData data;
        data.m_start = a;
        data.m_end = b;
        data.m_length = 5;
        data.m_kind = kind;
        data.m_entities = records;
        return map_.AddEdge(data);
    }
    CTopologyMap map_;
    cad::ObjectId pipeLine_, trayLine_, loose_;
    int pipe_ = -1, tray_ = -1;
};

TEST_F(CTopologyMapEntityQueriesTest, ARoutesObjectsAreItsEdgesObjectsInStepOrderThatTheDrawingHolds)
{
    // The list starts with an object off the route, so the test also shows that the call replaces
    // the contents instead of appending. Three records lie on the route but only two objects come
    // back, as the handle 0xFFFFF opens nothing.
    cad::ObjectIdArray ids{loose_};
    EXPECT_TRUE(map_.GetLinkRouteEntityIds(L"A-B", ids));
    EXPECT_EQ(ids, (cad::ObjectIdArray{pipeLine_, trayLine_}));
    // An unknown link still answers true; only the empty list tells that nothing was found.
    EXPECT_TRUE(map_.GetLinkRouteEntityIds(L"C-D", ids));
    EXPECT_TRUE(ids.empty()) << "an unknown link clears the list";
}

TEST_F(CTopologyMapEntityQueriesTest, AnEntityAnswersTheLinksOverItsEdgesOnlyInAKnownDrawing)
{
    // A leftover key shows whether the answer replaces what the caller passed in, on success here
    // and on refusal below.
    Keys keys{L"stale"};
    EXPECT_TRUE(map_.GetEntityLinkKeys(0, trayLine_, keys));
    EXPECT_EQ(keys, Keys{L"A-B"});
    EXPECT_FALSE(map_.GetEntityLinkKeys(1, trayLine_, keys)) << "one drawing file only";
    EXPECT_TRUE(keys.empty());
    EXPECT_FALSE(map_.GetEntityLinkKeys(-1, trayLine_, keys));
    EXPECT_FALSE(map_.GetEntityLinkKeys(0, loose_, keys)) << "no record of it";
    EXPECT_FALSE(map_.GetEntityLinkKeys(0, cad::ObjectId(), keys)) << "nothing to open";
}

// Points are given in drawing units with their drawing's number, so (5000,0) in drawing 0 is the
// corner node at (5,0).
TEST_F(CTopologyMapEntityQueriesTest, PointsAnswerTheLinksOfTheirNodesAndEdges)
{
    Keys keys;
    EXPECT_TRUE(map_.GetLinkKeysAtPoint({5000, 0, 0}, 0, keys));
    EXPECT_EQ(keys, Keys{L"A-B"});
    // The point lies in the middle of the pipe, yet only nodes are looked up, so a point along an
    // edge finds nothing.
    EXPECT_FALSE(map_.GetLinkKeysAtPoint({2500, 0, 0}, 0, keys)) << "no node there";
    EXPECT_TRUE(map_.GetEdgeLinkKeys({5000, 0, 0}, 0, {5000, 5000, 0}, 0, keys));
    EXPECT_EQ(keys, Keys{L"A-B"});
    // Both points are nodes on the route A-B, but the route passes the corner between them. The
    // call asks for one direct edge, not for a path.
    EXPECT_FALSE(map_.GetEdgeLinkKeys({0, 0, 0}, 0, {5000, 5000, 0}, 0, keys)) << "no edge joins them";
    EXPECT_FALSE(map_.GetEdgeLinkKeys({0, 0, 0}, 0, {2500, 0, 0}, 0, keys));
}

TEST_F(CTopologyMapEntityQueriesTest, AnEdgeNamesItsPipeAndARecordItsFirstEdge)
{
    int edge = -1;
    EXPECT_TRUE(map_.GetFirstEntityEdge(0, trayLine_.handle(), edge));
    EXPECT_EQ(edge, tray_);
    EXPECT_FALSE(map_.GetFirstEntityEdge(0, loose_.handle(), edge));
    int drawing = -1;
    cad::Handle handle;
    // The pipe edge lists record 0, and from it come both the drawing number and the handle of the
    // line.
    EXPECT_TRUE(map_.GetPipeOfEdge(pipe_, drawing, handle));
    EXPECT_EQ(drawing, 0);
    EXPECT_EQ(handle, pipeLine_.handle());
    EXPECT_FALSE(map_.GetPipeOfEdge(tray_, drawing, handle)) << "a tray is no pipe";
    // Edge numbers past the end or below zero are refused, so a caller may pass on a failed
    // lookup's -1.
    EXPECT_FALSE(map_.GetPipeOfEdge(99, drawing, handle));
    EXPECT_FALSE(map_.GetPipeOfEdge(-1, drawing, handle));
}

}  // namespace
