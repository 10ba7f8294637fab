/*
 * Checks two results read off the topology graph: pipe quantities along a stored route, and
 * hierarchical codes for devices below a root. The pipe tests build a short route from link, pipe
 * and tray edges, store it under a key and then ask for that key's quantities, so the route has to
 * be calculated before the query. Pipe edges refer to real drawing entities, which supply pipe
 * type and formula, while the edge supplies the length. The numbering tests place devices on nodes
 * and compare both the code table and the text sent to the command line.
 */
#include "main/topology/CTopologyMap.h"

#include "TopologyTestGraphs.h"
#include "appcommon/WiringTestSupport.h"

#include "host/platform/CommandLineOutput.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// One parameterised pipe step; a riser of 0 makes the step start at the floor node itself.
struct PipeStep {
    double riserBefore;  // a plan-coincident link edge right before the pipe step; 0: none
    double length;
    const wchar_t* formula;
};

struct PipeCase {
    const char* name;
    PipeStep step;
    double quantity;
};

// A route: node 0 at the floor, then (when there is a riser) node 1 above it,
// then the pipe step, then one tray step.
class CTopologyMapPipeQuantityTest : public WiringTest, public ::testing::WithParamInterface<PipeCase> {
protected:
    // Puts a pipe entity into the drawing and joins a and b by an edge that refers to it through
    // its handle. The drawn pipe is the same 1000 units long every time; the quantity follows the
    // length passed for the edge.
    int AddPipeEdge(int a, int b, double length, const wchar_t* formula, const wchar_t* type = L"焊接钢管")
    {
        WiringPipeSpec spec;
        spec.formula = formula;
        const cad::ObjectId id = addPipe({{0, 0}, {1000, 0}}, 0, spec);
        {
            // The inner block ends the write guard before the handle is recorded and the map uses
            // the pipe.
            cad::ObjectGuard<OstrelCablePath> pipe(id, cad::OpenMode::forWrite);
            pipe->SetPipeType(type);
        }
        CEntityData record;
        record.m_handle = id.handle();
        CEdgeData edge;
        edge.m_kind = TopologyEdgeKind::cablePath;
        edge.m_start = a;
        edge.m_end = b;
        edge.m_length = length;
        edge.m_entities = {map.AddEntity(record)};
        return map.AddEdge(edge);
    }
    // Unlike a pipe edge this one has no entity, so it brings no pipe type of its own.
    void AddLinkEdge(int a, int b, double length)
    {
        CEdgeData edge;
        edge.m_kind = TopologyEdgeKind::link;
        edge.m_start = a;
        edge.m_end = b;
        edge.m_length = length;
        map.AddEdge(edge);
    }
    // Uses EXPECT because gtest's ASSERT macros need a function returning void. The "left over"
    // entry shows that the query replaces the vector's content instead of adding to it.
    std::vector<CPipeQuantity> Quantities(int from, int to)
    {
        std::wstring error;
        double length = 0;
        EXPECT_TRUE(map.CalculateNodeRoute(L"A-B", from, to, {}, false, error, length));
        std::vector<CPipeQuantity> quantities{{L"left over", 1}};
        EXPECT_TRUE(map.GetLinkPipeQuantities(L"A-B", quantities));
        return quantities;
    }
    CTopologyMap map;
};

TEST_P(CTopologyMapPipeQuantityTest, EachPipeStepAddsItsLengthThroughTheFormulaRoundedUp)
{
    const PipeStep& step = GetParam().step;
    PrepareTopologyGrid(map, 100, 100);
    const int floor = AddTopologyNode(map, 0, 0, 0);
    int pipeStart = floor;
    if (step.riserBefore > 0) {
        pipeStart = AddTopologyNode(map, 0, 0, step.riserBefore);
        AddLinkEdge(floor, pipeStart, step.riserBefore);
    }
    // The end node takes the riser's height so that the pipe step is level; its length comes from
    // the case, not from the 50 m between the nodes.
    const int pipeEnd = AddTopologyNode(map, 50, 0, step.riserBefore);
    AddPipeEdge(pipeStart, pipeEnd, step.length, step.formula);
    const int last = AddTopologyNode(map, 60, 0, step.riserBefore);
    map.AddEdgeBetween(pipeEnd, last);
    const std::vector<CPipeQuantity> quantities = Quantities(floor, last);
    // The final tray step of the route yields no entry and adds nothing to the pipe's.
    ASSERT_EQ(quantities.size(), 1u);
    EXPECT_EQ(quantities[0].m_pipeType, L"焊接钢管");
    EXPECT_EQ(quantities[0].m_quantity, GetParam().quantity);
}

// Worked cases: 12.3 * 1.05 = 12.915 gives 13, and a 3 m riser with 10 m of pipe gives 13. The two
// middle cases bracket a tolerance of 1e-4: 4.00005 stays 4, while 4.0002 becomes 5.
INSTANTIATE_TEST_SUITE_P(Steps, CTopologyMapPipeQuantityTest,
    ::testing::Values(
        PipeCase{"FormulaTimes105", {0, 12.3, L"[数量]*1.05"}, 13},
        PipeCase{"NoFormula", {0, 12.3, L""}, 13},
        PipeCase{"HalfTheToleranceOverAWholeNumberIsDropped", {0, 4.00005, L""}, 4},
        PipeCase{"TwiceTheToleranceOverCountsAWholeMore", {0, 4.0002, L""}, 5},
        PipeCase{"RiserRightBeforeThePipe", {3, 10, L""}, 13}),
    [](const auto& info) { return std::string(info.param.name); });

// Runs without a parameter although the fixture has one, so GetParam must not be called here.
TEST_F(CTopologyMapPipeQuantityTest, ARiserTwoStepsBeforeAddsNothingAndTypesDifferingInCaseAreOne)
{
    PrepareTopologyGrid(map, 100, 100);
    const int floor = AddTopologyNode(map, 0, 0, 0);
    const int above = AddTopologyNode(map, 0, 0, 3);
    AddLinkEdge(floor, above, 3);
    const int corner = AddTopologyNode(map, 10, 0, 3);
    // This tray step parts the riser from the first pipe. The pipe steps of 10 and 2.5 m then give
    // 13; with the 3 m riser counted it would be 16.
    map.AddEdgeBetween(above, corner);
    const int middle = AddTopologyNode(map, 20, 0, 3);
    AddPipeEdge(corner, middle, 10, L"", L"PC");
    const int end = AddTopologyNode(map, 30, 0, 3);
    AddPipeEdge(middle, end, 2.5, L"", L"pc");
    const std::vector<CPipeQuantity> quantities = Quantities(floor, end);
    ASSERT_EQ(quantities.size(), 1u);
    // The merged entry keeps the spelling met first on the route.
    EXPECT_EQ(quantities[0].m_pipeType, L"PC");
    EXPECT_EQ(quantities[0].m_quantity, 13);
    std::vector<CPipeQuantity> none{{L"left over", 1}};
    EXPECT_FALSE(map.GetLinkPipeQuantities(L"none", none));
    EXPECT_TRUE(none.empty());
}

// Devices R at node 0, A at node 3, B at node 7, both joined to R directly.
class CTopologyMapNumberingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PrepareTopologyGrid(map, 100, 100);
        for (int i = 0; i < 8; ++i)
            AddTopologyNode(map, i * 10.0, 0);
        // The edge to node 7 is added before the one to node 3, so numbering by edge order would
        // put B first.
        map.AddEdgeBetween(0, 7);
        map.AddEdgeBetween(0, 3);
        // The sink captures this fixture, so TearDown has to remove it before the fixture is
        // destroyed.
        cad::setCommandLineSink([this](const std::wstring& text) { printed += text; });
    }
    void TearDown() override { cad::setCommandLineSink(nullptr); }

    CTopologyMap map;
    std::map<std::wstring, CPlaneTreeItem> codes;
    std::wstring printed;
};

TEST_F(CTopologyMapNumberingTest, ChildrenOfTheRootAreNumberedInNodeOrder)
{
    map.PlaceDevice(L"R", 0);
    map.PlaceDevice(L"B", 7);
    map.PlaceDevice(L"A", 3);
    EXPECT_TRUE(map.NumberTargetsFromRoot(L"R", codes));
    // Must hold before the lookups below, because operator[] would insert an empty item for a
    // missing code.
    ASSERT_EQ(codes.size(), 3u);
    EXPECT_EQ(codes[L"001"].m_handle, L"R");
    // A child's code is its parent's code plus three digits. The path length of 30 is the direct
    // edge from x = 0 to x = 30.
    EXPECT_EQ(codes[L"001001"].m_handle, L"A");
    EXPECT_EQ(codes[L"001001"].m_parent, L"R");
    EXPECT_EQ(codes[L"001001"].m_pathLength, 30);
    EXPECT_EQ(codes[L"001002"].m_handle, L"B");
    EXPECT_EQ(printed, L"\n001:R\n001001:A\n001002:B");
}

TEST_F(CTopologyMapNumberingTest, TheRootAloneHasOneCode)
{
    map.PlaceDevice(L"R", 0);
    EXPECT_TRUE(map.NumberTargetsFromRoot(L"R", codes));
    ASSERT_EQ(codes.size(), 1u);
    EXPECT_EQ(codes.begin()->first, L"001");
}

TEST_F(CTopologyMapNumberingTest, ARootWithoutNodeNumbersNothing)
{
    map.PlaceDevice(L"A", 3);
    // A root that is on no node is not an error: the call returns true and leaves no codes, and so
    // does a map without any nodes.
    EXPECT_TRUE(map.NumberTargetsFromRoot(L"R", codes));
    EXPECT_TRUE(codes.empty());
    CTopologyMap empty;
    EXPECT_TRUE(empty.NumberTargetsFromRoot(L"R", codes));
    EXPECT_TRUE(codes.empty());
}

}  // namespace
