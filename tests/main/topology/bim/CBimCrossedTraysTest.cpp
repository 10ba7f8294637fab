#include "main/topology/bim/CBimCrossedTrays.h"

#include "main/topology/CTopologyMap.h"

#include "../TopologyTestGraphs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Nodes 0 to 4 on a line joined by edges 0 to 3; the entities A1 (edges 0
// and 1), C3 (edge 2) and B2 (edge 3) of drawing 0, and D4 of drawing 1
// built into edge 0.
class CBimCrossedTraysTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        map_.AppendDrawingMapping(cad::Point3d(0, 0, 0), cad::Point3d(100000, 100000, 0), 1);
        PrepareTopologyGrid(map_, 200, 200);
        for (int i = 0; i < 5; ++i)
            AddTopologyNode(map_, 10.0 + 10.0 * i, 10.0);
        for (int i = 0; i < 4; ++i)
            AddTopologyEdge(map_, i, i + 1, 10.0);
        AddEntity(L"A1", 0, {0, 1});
        AddEntity(L"C3", 0, {2});
        AddEntity(L"B2", 0, {3});
        AddEntity(L"D4", 1, {0});
    }

    void AddEntity(const wchar_t* handle, int drawing, std::vector<std::int32_t> edges)
    {
        CEntityData entity;
        entity.m_handle = cad::Handle(handle);
        entity.m_drawing = drawing;
        entity.m_edges = std::move(edges);
        map_.AddEntity(entity);
    }

    // The drawing points of the nodes, in order.
    cad::Point3dArray Route(const std::vector<int>& nodes) const
    {
        cad::Point3dArray points;
        for (int node : nodes)
            points.push_back(map_.GetNodePoint(node, true));
        return points;
    }

    CTopologyMap map_;
};

// The candidates a route runs along, each once and in candidate order
// whatever the route's direction and order; those it does not touch, of
// another drawing or unknown, never.
TEST_F(CBimCrossedTraysTest, ACandidateIsNamedOnceInCandidateOrderWhenTheRouteRunsAlongOneOfItsEdges)
{
    const CBimCrossedTrays crossed(map_, {L"C3", L"A1", L"B2", L"D4", L"FF"});
    struct Case {
        std::vector<int> nodes;
        const wchar_t* expected;
    };
    for (const Case& c : {Case{{0, 1, 2}, L"A1"}, Case{{1, 2, 3}, L"C3,A1"}, Case{{4, 3}, L"B2"},
                          Case{{0, 1, 0, 1}, L"A1"}, Case{{4, 3, 2, 1, 0}, L"C3,A1,B2"}, Case{{2}, L""},
                          Case{{}, L""}}) {
        EXPECT_EQ(crossed.Of(Route(c.nodes)), c.expected) << c.nodes.size();
    }
    // A point between nodes breaks the route there.
    cad::Point3dArray broken = Route({0, 1});
    broken.push_back(cad::Point3d(-5000, -5000, 0));
    broken.push_back(map_.GetNodePoint(4, true));
    broken.push_back(map_.GetNodePoint(3, true));
    EXPECT_EQ(crossed.Of(broken), L"A1,B2");
}

} // namespace
