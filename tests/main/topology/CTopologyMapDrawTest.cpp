// Drawing the connection graph: the numbered 3D diagram, the plan graph
// (nodes merged on plan points, edges on plan edges) and its diagram.
#include "main/topology/CTopologyMap.h"

#include "TopologyBuildTestSupport.h"
#include "TopologyTestGraphs.h"

#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CRecordingPen.h"
#include "common/drawing/DrawingTestFixture.h"

#include "host/database/LayerTableRecord.h"
#include "host/database/entities/Text.h"
#include "host/geometry/Tol.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

struct DrawnLine {
    cad::Point3d start, end;
    int colour;
    std::wstring layer;
};
struct DrawnText {
    cad::Point3d position;
    std::wstring text;
    int colour;
    double height;
};

// Turns what a pen recorded into plain lists of lines and texts that tests can compare by value.
// The recorded order is kept, and tests rely on it when they address a line or text by index.
class CTopologyMapDrawTest : public DrawingTest {
protected:
    // The cast yields null for an entity of another type, so anything that is neither a line nor a
    // text is skipped. The layer is passed in because the pen's stroke holds it beside the entity,
    // and only lines keep it.
    static void collect(const cad::Entity* entity, const std::wstring& layer, std::vector<DrawnLine>& lines,
        std::vector<DrawnText>& texts)
    {
        if (const auto* line = cad::rxCast<cad::Line>(entity))
            lines.push_back({line->startPoint(), line->endPoint(), line->colorIndex(), layer});
        else if (const auto* text = cad::rxCast<cad::Text>(entity))
            texts.push_back({text->position(), text->textString(), text->colorIndex(), text->height()});
    }

    // Appends to the lists without clearing them, so they must be empty at the start if indices
    // are to match the pen's strokes.
    static void collect(const CRecordingPen& pen, std::vector<DrawnLine>& lines, std::vector<DrawnText>& texts)
    {
        for (const CRecordingPen::Stroke& stroke : pen.Strokes())
            collect(stroke.entity.get(), stroke.layer, lines, texts);
    }
};

TEST_F(CTopologyMapDrawTest, AnEmptyGraphDrawsNothingAndItsCountsAreBothZero)
{
    CTopologyMap map;
    CRecordingPen pen;
    map.DrawGraph(pen, L"拓扑关系", false, cad::ObjectId());
    EXPECT_TRUE(pen.Strokes().empty());
    // Drawing prints no counts itself; they come from this separate call, which also works on an
    // empty graph.
    map.PrintGraphCounts();
    EXPECT_TRUE(printed(L"成功生成拓扑关系.\n节点数: 0\n边的数量: 0\n")) << transcript();
}

TEST_F(CTopologyMapDrawTest, TraySegmentsAreRedAndEveryOtherKindCyanWithTheirLengthTexts)
{
    // Pairs each edge kind with its expected colour index: 1 is red and 4 is cyan. A new kind
    // needs a row here to be covered.
    const struct {
        TopologyEdgeKind kind;
        int colour;
    } kinds[] = {{TopologyEdgeKind::tray, 1}, {TopologyEdgeKind::channel, 4}, {TopologyEdgeKind::cablePath, 4},
        {TopologyEdgeKind::leadSymbol, 4}, {TopologyEdgeKind::link, 4}, {TopologyEdgeKind::fitting, 4}};
    CTopologyMap map;
    PrepareTopologyGrid(map, 100, 100);
    for (std::size_t i = 0; i < std::size(kinds); ++i) {
        // Each edge gets a row of its own, 10 apart, so its midpoint (2, y) identifies its length
        // text later.
        const double y = 10.0 * static_cast<double>(i);
        CEdgeData edge;
        edge.m_start = AddTopologyNode(map, 0, y);
        edge.m_end = AddTopologyNode(map, 4, y);
        edge.m_kind = kinds[i].kind;
        // The lengths run from 4 to 6.5 while each line is drawn 4 long. A text computed from the
        // geometry instead of the stored length would be noticed from the second row on.
        edge.m_length = 4 + 0.5 * static_cast<double>(i);
        map.AddEdge(edge);
    }
    CRecordingPen pen;
    map.DrawGraph(pen, L"拓扑关系", false, cad::ObjectId());

    std::vector<DrawnLine> lines;
    std::vector<DrawnText> texts;
    collect(pen, lines, texts);
    ASSERT_EQ(lines.size(), std::size(kinds));
    // Six edges have twelve separate end nodes, so 12 numbers and 6 lengths make 18 texts.
    ASSERT_EQ(texts.size(), 3 * std::size(kinds));  // a number per node, a length per edge
    for (std::size_t i = 0; i < std::size(kinds); ++i) {
        SCOPED_TRACE(i);
        const double y = 10.0 * static_cast<double>(i);
        EXPECT_EQ(lines[i].start, cad::Point3d(0, y, 0));
        EXPECT_EQ(lines[i].colour, kinds[i].colour);
        EXPECT_EQ(lines[i].layer, L"拓扑关系");
        const auto length = std::find_if(texts.begin(), texts.end(),
            [&](const DrawnText& t) { return t.position.isEqualTo(cad::Point3d(2, y, 0)); });
        ASSERT_NE(length, texts.end());
        EXPECT_EQ(length->colour, kinds[i].colour);
        EXPECT_EQ(length->height, 0.15);
    }
    // The node numbers come before the lengths and follow node order, so the twelfth text carries
    // the number 11.
    EXPECT_EQ(texts[0].text, L"0");
    EXPECT_EQ(texts[11].text, L"11");
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const DrawnText& t) { return t.text == L"4.00"; }));
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const DrawnText& t) { return t.text == L"6.50"; }));
    EXPECT_TRUE(transcript().empty()) << "the caller prints the counts";
    map.PrintGraphCounts();
    EXPECT_TRUE(printed(L"节点数: 12\n边的数量: 6\n")) << transcript();
}

TEST(CTopologyMapPlanGraphTest, ARiserCollapsesToOnePlanPointWithSelfLoops)
{
    CTopologyMap map;
    PrepareTopologyGrid(map, 100, 100);
    // The first three nodes differ only in height and fall on one plan point, numbered 0. The
    // fourth stands 4 away and becomes point 1.
    const int foot = AddTopologyNode(map, 5, 5, 0), middle = AddTopologyNode(map, 5, 5, 1.5);
    const int top = AddTopologyNode(map, 5, 5, 3), along = AddTopologyNode(map, 9, 5, 3);
    for (const auto& [a, b] : {std::pair{foot, middle}, std::pair{middle, top}}) {
        CEdgeData riser;
        riser.m_start = a;
        riser.m_end = b;
        riser.m_kind = TopologyEdgeKind::fitting;
        riser.m_length = 1.5;
        map.AddEdge(riser);
    }
    AddTopologyEdge(map, top, along, 4);
    map.MakePlanGraph();

    ASSERT_EQ(map.GetPlanPoints().size(), 2u);
    const std::vector<CEdgeData>& edges = map.GetPlanEdges();
    ASSERT_EQ(edges.size(), 2u) << "both riser steps join the plan point to itself: one plan edge";
    EXPECT_EQ(edges[0].m_start, 0);
    EXPECT_EQ(edges[0].m_end, 0);
    // Both steps of the riser were fitting edges, yet the plan edge reads as tray: the kind of the
    // source edge is not carried over into the plan graph.
    EXPECT_EQ(edges[0].m_kind, TopologyEdgeKind::tray);
    EXPECT_EQ(edges[1].m_start, 0);
    EXPECT_EQ(edges[1].m_end, 1);
}

TEST(CTopologyMapPlanGraphTest, TwoEdgesOverOnePlanEdgeKeepTheFirstLengthAndEveryRouteKey)
{
    CTopologyMap map;
    PrepareTopologyGrid(map, 100, 100);
    // A tray at 3 m above another at 0 m, the upper one drawn the other way.
    const int lowA = AddTopologyNode(map, 0, 0, 0), lowB = AddTopologyNode(map, 10, 0, 0);
    // In plan these two nodes coincide with the lower pair, so only heights tell the trays apart.
    const int highA = AddTopologyNode(map, 0, 0, 3), highB = AddTopologyNode(map, 10, 0, 3);
    CEdgeData low;
    low.m_start = lowA;
    low.m_end = lowB;
    low.m_length = 10;
    low.m_routeKeys = {L"A-B"};
    map.AddEdge(low);
    // The copy is given new ends, length and keys. Its ends are swapped, so it merges with the
    // first edge only if direction is ignored.
    CEdgeData high = low;
    high.m_start = highB;
    high.m_end = highA;
    high.m_length = 12;
    high.m_routeKeys = {L"C-D", L"A-B"};
    map.AddEdge(high);
    map.MakePlanGraph();

    ASSERT_EQ(map.GetPlanEdges().size(), 1u);
    const CEdgeData& edge = map.GetPlanEdges().front();
    // The edge added first sets the length, so 10 stays and 12 is dropped.
    EXPECT_EQ(edge.m_length, 10);
    // Keys are appended as they come, without removing duplicates, which is why A-B appears twice.
    EXPECT_EQ(edge.m_routeKeys, (std::vector<std::wstring>{L"A-B", L"C-D", L"A-B"}));
}

// The plan graph as a linear scan makes it: the first equal plan point and
// the first plan edge between the same two points, in list order.
void LinearPlanGraph(const CTopologyMap& map, std::vector<cad::Point2d>& points, std::vector<CEdgeData>& edges)
{
    // Holds the plan point of each node, by node index, so that edges can be translated from nodes
    // to plan points in the second loop.
    std::vector<int> planOf;
    for (std::size_t node = 0; node < map.GetNodes().size(); ++node) {
        const cad::Point3d p = map.GetNodePoint(static_cast<int>(node), true);
        // The search takes the first point within the tolerance, not the nearest. When several
        // points qualify, the order of the nodes decides.
        const auto found = std::find_if(points.begin(), points.end(),
            [&](const cad::Point2d& q) { return q.isEqualTo(cad::Point2d(p.x, p.y)); });
        // If nothing was found, the difference equals the current size, which is exactly the index
        // the new point gets below. It has to be computed before the point is appended, because
        // appending may invalidate the iterator.
        planOf.push_back(static_cast<int>(found - points.begin()));
        if (found == points.end())
            points.emplace_back(p.x, p.y);
    }
    for (const CEdgeData& edge : map.GetEdges()) {
        const int a = planOf[static_cast<std::size_t>(edge.m_start)], b = planOf[static_cast<std::size_t>(edge.m_end)];
        // An edge matches in either direction, so a to b and b to a share one plan edge. A
        // self-loop matches only another one on the same point.
        const auto found = std::find_if(edges.begin(), edges.end(), [&](const CEdgeData& e) {
            return (e.m_start == a && e.m_end == b) || (e.m_start == b && e.m_end == a);
        });
        if (found != edges.end()) {
            // A merged edge adds its route keys and nothing else; the length of the first edge
            // stays.
            found->m_routeKeys.insert(found->m_routeKeys.end(), edge.m_routeKeys.begin(), edge.m_routeKeys.end());
            continue;
        }
        // Only ends, length and keys are filled in; the other fields keep their defaults.
        CEdgeData plan;
        plan.m_start = a;
        plan.m_end = b;
        plan.m_length = edge.m_length;
        plan.m_routeKeys = edge.m_routeKeys;
        edges.push_back(plan);
    }
}

TEST(CTopologyMapPlanGraphTest, IndexedMergingAgreesWithTheLinearScanAroundTheTolerance)
{
    // Nodes stacked on plan points, each copy moved off its point by a
    // fraction of the tolerance or a little more than it, across cell
    // borders of the index too; edges between random nodes, repeated.
    const double tolerance = cad::Tol::global().equalPoint();
    // Closeness within a tolerance is not transitive. Nodes moved by 0.99 and by -0.45 of it both
    // equal the unmoved point, yet they are 1.44 tolerances apart and differ from each other.
    // Which nodes merge thus depends on their order, and the index must reproduce the order of the
    // scan.
    const double offsets[] = {0.0, 0.3 * tolerance, -0.45 * tolerance, 0.99 * tolerance, 1.5 * tolerance, -3 * tolerance};
    // The fixed seed makes every run use the same nodes and edges, so a failure can be repeated.
    std::mt19937 random(7);
    CTopologyMap map;
    PrepareTopologyGrid(map, 100, 100);
    for (int i = 0; i < 400; ++i) {
        // This makes 20 columns 0.25 apart and 20 rows 0.5 apart, so every second column and every
        // row falls on a multiple of 0.5, where small offsets push nodes across a cell border.
        const double x = 0.25 * (i % 20), y = 0.5 * (i / 20);  // on and beside the 0.5 cells
        for (int level = 0; level < 3; ++level) {
            const double dx = offsets[random() % std::size(offsets)], dy = offsets[random() % std::size(offsets)];
            AddTopologyNode(map, x + dx, y + dy, level);
        }
    }
    // The count is read back from the map so that the random indices below stay within its node
    // list.
    const int nodes = static_cast<int>(map.GetNodes().size());
    for (int i = 0; i < 3000; ++i) {
        CEdgeData edge;
        // Start and end are drawn independently and may be the same node.
        edge.m_start = static_cast<int>(random() % nodes);
        edge.m_end = static_cast<int>(random() % nodes);
        // Length and key both carry the running number. A plan edge's length thus tells which
        // source edge came first, and its keys tell which ones were merged into it and in what
        // order.
        edge.m_length = i;
        edge.m_routeKeys = {std::to_wstring(i)};
        map.AddEdge(edge);
    }
    map.MakePlanGraph();

    std::vector<cad::Point2d> points;
    std::vector<CEdgeData> edges;
    LinearPlanGraph(map, points, edges);
    ASSERT_EQ(map.GetPlanPoints().size(), points.size());
    // The comparison is exact: a plan point must keep the coordinates of the first node that made
    // it, not those of a later or averaged one.
    for (std::size_t i = 0; i < points.size(); ++i)
        ASSERT_EQ(map.GetPlanPoints()[i].x, points[i].x) << i;
    ASSERT_EQ(map.GetPlanEdges().size(), edges.size());
    for (std::size_t i = 0; i < edges.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(map.GetPlanEdges()[i].m_start, edges[i].m_start);
        EXPECT_EQ(map.GetPlanEdges()[i].m_end, edges[i].m_end);
        EXPECT_EQ(map.GetPlanEdges()[i].m_length, edges[i].m_length);
        EXPECT_EQ(map.GetPlanEdges()[i].m_routeKeys, edges[i].m_routeKeys);
    }
}

// Uses the build fixture because the diagram is made from trays in a real drawing and not from a
// graph put together by hand.
class CTopologyMapPlanDiagramTest : public TopologyBuildTest {};

TEST_F(CTopologyMapPlanDiagramTest, TheDiagramsLowerLeftCornerLiesAtTheInsertionPointAndItHasNoTexts)
{
    addTray({1000, 2000, 0}, {6000, 2000, 0});
    addTray({6000, 2000, 0}, {6000, 9000, 0});
    // Counted before the call, so that any entity the map posted itself would show up as a
    // difference.
    const std::size_t before = CDwgDatabaseUtil::GetAllEntityIds(nullptr, db()).size();
    CRecordingPen pen;
    // Checked beforehand so that the loaded state found at the end can be put down to this call.
    ASSERT_FALSE(map_.IsLoaded());
    ASSERT_EQ(map_.BuildPlanGraph(pen, {-300, 400, 7}), CTopologyMap::DrawingBuild::built);
    EXPECT_EQ(CDwgDatabaseUtil::GetAllEntityIds(nullptr, db()).size(), before) << "the caller posts";

    std::vector<DrawnLine> lines;
    for (const CRecordingPen::Stroke& stroke : pen.Strokes()) {
        const auto* line = cad::rxCast<cad::Line>(stroke.entity.get());
        ASSERT_NE(line, nullptr) << "lines only";
        EXPECT_TRUE(stroke.layer.empty()) << "on the current layer";
        lines.push_back({line->startPoint(), line->endPoint(), line->colorIndex(), stroke.layer});
    }
    ASSERT_EQ(lines.size(), map_.GetPlanEdges().size());
    ASSERT_FALSE(lines.empty());
    // The limits start far outside the drawing, so the first point replaces them.
    double minX = 1e40, minY = 1e40, maxY = -1e40;
    for (const DrawnLine& line : lines)
        for (const cad::Point3d& p : {line.start, line.end}) {
            minX = std::min(minX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
            // The insertion point has a height of 7, but the diagram is flat: only its x and y are
            // used.
            EXPECT_EQ(p.z, 0);
        }
    EXPECT_NEAR(minX, -300, 1e-9);
    EXPECT_NEAR(minY, 400, 1e-9);
    // The trays reach from y = 2000 to 9000, so the top lies 7000 above the corner at 400.
    EXPECT_NEAR(maxY, 7400, 1e-6) << "drawing coordinates: 7000 units above the corner";
    EXPECT_TRUE(map_.IsLoaded()) << "the map drawn holds the topology now";
    EXPECT_FALSE(CTopologyMap::GetInstance().IsLoaded()) << "the module's map is another";
}

TEST_F(CTopologyMapPlanDiagramTest, AnEmptyDrawingGivesNoPlanGraph)
{
    CRecordingPen pen;
    EXPECT_EQ(map_.BuildPlanGraph(pen, {0, 0, 0}), CTopologyMap::DrawingBuild::noEntity);
    EXPECT_TRUE(pen.Strokes().empty());
    EXPECT_TRUE(printed(L"无法创建拓扑关系, 当前图形中不包含任何的实体.")) << transcript();
}

// Two drawings stacked: drawing 0 of (1000, 2000)-(51000, 32000) at 1:100,
// drawing 1 of 20,000 x 10,000 units at 1:50 above it; an edge in each and
// one between them.
class CTopologyMapEdgeListTest : public CTopologyMapDrawTest {
protected:
    void SetUp() override
    {
        // The base fixture has to be set up first; the map is filled on top of it.
        CTopologyMapDrawTest::SetUp();
        // At 1:100 this drawing takes 5000 by 3000 topology units. The second one is stacked above
        // it, which is why nodes at y = 3100 belong to drawing 1.
        map_.AppendDrawingMapping({1000, 2000, 0}, {51000, 32000, 0}, 100);
        map_.AppendDrawingMapping({0, 0, 0}, {20000, 10000, 0}, 50);
        map_.SetDrawingFiles({L"一层.dxf", L"二层.dxf"});
        // The order matters: the grid's extents come from the mappings, and the grid has to exist
        // before nodes are added.
        map_.SetGridExtentsFromMappings();
        map_.CreateGrid();
        const auto node = [&](double x, double y, int drawing) {
            CNodeData data(x, y, 0);
            // The node states its drawing itself; the edge lists are filtered and converted by
            // this number.
            data.m_drawing = static_cast<std::int16_t>(drawing);
            return map_.AddNode(data);
        };
        const int a = node(100, 100, 0), b = node(200, 100, 0), c = node(10, 3100, 1), d = node(20, 3100, 1);
        AddTopologyEdge(map_, a, b, 100);
        AddTopologyEdge(map_, c, d, 10);
        // This edge joins nodes of different drawings, so it belongs to neither drawing's own
        // list.
        AddTopologyEdge(map_, b, c, 3000.5);
        map_.PlaceDevice(L"2F", a);
    }
    CTopologyMap map_;
};

TEST_F(CTopologyMapEdgeListTest, OneDrawingsEdgesComeInItsOwnCoordinatesWithTheirLengths)
{
    CRecordingPen pen;
    ASSERT_FALSE(map_.IsLoaded());
    EXPECT_TRUE(map_.DrawDrawingEdges(pen, 0, true, 2.5));
    std::vector<DrawnLine> lines;
    std::vector<DrawnText> texts;
    collect(pen, lines, texts);
    ASSERT_EQ(lines.size(), 1u);
    // Node (100, 100) becomes 1000 units each way at 1:100. Added to the drawing's corner at
    // (1000, 2000) this gives (2000, 3000).
    EXPECT_TRUE(lines[0].start.isEqualTo({2000, 3000, 0}));
    EXPECT_TRUE(lines[0].end.isEqualTo({3000, 3000, 0}));
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, L"100.00");
    EXPECT_EQ(texts[0].height, 2.5);
    // The counts cover the whole graph even though a single edge was drawn.
    EXPECT_TRUE(printed(L"节点数: 4\n边的数量: 3\n")) << transcript();
    EXPECT_TRUE(map_.IsLoaded());
}

TEST_F(CTopologyMapEdgeListTest, AnIndexOfNoDrawingGivesEveryEdgeInTopologyCoordinates)
{
    CRecordingPen pen;
    // Only 0 and 1 are drawings here, so one index lies below the range and one just above it.
    for (const int drawing : {-1, 2}) {
        SCOPED_TRACE(drawing);
        EXPECT_TRUE(map_.DrawDrawingEdges(pen, drawing, false, 2.5));
    }
    std::vector<DrawnLine> lines;
    std::vector<DrawnText> texts;
    collect(pen, lines, texts);
    // Both passes draw into the same pen, so three edges appear twice. Index 2 is the last edge of
    // the first pass, the one between the drawings.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_TRUE(texts.empty());
    EXPECT_EQ(lines[2].start, cad::Point3d(200, 100, 0));
    EXPECT_EQ(lines[2].end, cad::Point3d(10, 3100, 0));
}

TEST_F(CTopologyMapEdgeListTest, PlanEdgesGoOnTheLayerWithLengthsAndTheDeviceCount)
{
    CRecordingPen pen;
    ASSERT_FALSE(map_.IsLoaded());
    EXPECT_TRUE(map_.DrawPlanEdges(pen, true, 0.5, L"拓扑边"));
    std::vector<DrawnLine> lines;
    std::vector<DrawnText> texts;
    collect(pen, lines, texts);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1].start, cad::Point3d(10, 3100, 0));
    EXPECT_EQ(lines[1].layer, L"拓扑边");
    ASSERT_EQ(texts.size(), 3u);
    // The text shows the stored length of 3000.5; the distance between the drawn ends is about
    // 3006.
    EXPECT_EQ(texts[2].text, L"3000.50");
    // The text stands at the middle of the line from (200, 100) to (10, 3100).
    EXPECT_EQ(texts[2].position, cad::Point3d(105, 1600, 0));
    EXPECT_TRUE(printed(L"边的数量: 3\n")) << transcript();
    // The one device is the one placed on the first node in SetUp.
    EXPECT_TRUE(printed(L"设备数量: 1")) << transcript();
    EXPECT_TRUE(map_.IsLoaded());
}

}  // namespace
