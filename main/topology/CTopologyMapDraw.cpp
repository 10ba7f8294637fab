/*
 * Draws the map's nodes and edges with a CDrawingPen and derives its plan graph, the same network
 * seen from above. BuildPlanGraph builds the map from the current drawing, has MakePlanGraph fold
 * m_nodes and m_edges into m_planPoints and m_planEdges, and draws the result at a chosen point.
 * DrawGraph, DrawPlanEdges and DrawDrawingEdges leave the plan graph alone and draw straight from
 * the nodes and edges, so they need a map that is already filled. They differ in the coordinates
 * used and in what is written beside the lines.
 */
#include "main/topology/CTopologyMap.h"

#include "main/topology/CPlanEdgeIndex.h"
#include "main/topology/CPlanPointIndex.h"

#include "common/base/CConvertUtil.h"
#include "common/drawing/CDrawingPen.h"
#include "common/drawing/CTextUtil.h"
#include "common/drawing/CViewUtil.h"
#include "host/database/ViewTableRecord.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/Text.h"
#include "host/editor/DocumentManager.h"
#include "host/editor/Views.h"
#include "host/platform/CommandLineOutput.h"
#include "host/platform/Format.h"

#include <algorithm>
#include <cstdint>

namespace {

// Height and width factor serve DrawGraph alone; the length texts of DrawPlanEdges and
// DrawDrawingEdges take their height from the caller.
constexpr double kGraphTextHeight = 0.15;
constexpr double kGraphTextWidthFactor = 0.7;
constexpr int kTrayEdgeColour = 1;
constexpr int kOtherEdgeColour = 4;

cad::Point3d EdgeMidPoint(const cad::Point3d& a, const cad::Point3d& b)
{
    return {(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2};
}

// An edge's length "%.2f" at the midpoint of its ends, facing the view.
void DrawEdgeLengthText(CDrawingPen& pen, const cad::Point3d& a, const cad::Point3d& b, double length,
    double textHeight, const std::wstring& layerName)
{
    pen.Add(CTextUtil::NewInDcs(EdgeMidPoint(a, b), cad::format(L"%.2f", length).c_str(), textHeight, 0.0, 1.0), layerName);
}

}  // namespace

void CTopologyMap::PrintGraphCounts() const
{
    // The counts are cast because %d reads an int, while size() gives a std::size_t.
    cad::print(L"成功生成拓扑关系.\n节点数: %d\n", static_cast<int>(m_nodes.size()));
    cad::print(L"边的数量: %d\n", static_cast<int>(m_edges.size()));
}

// Each node is marked with its index in m_nodes, the same number that m_start and m_end hold, so
// an edge can be traced by eye to its two ends. inDrawingCoordinates goes to GetNodePoint for
// nodes and edges alike, which keeps texts and lines in one coordinate system.
void CTopologyMap::DrawGraph(CDrawingPen& pen, const std::wstring& layerName, bool inDrawingCoordinates,
    const cad::ObjectId& textStyle) const
{
    const auto newText = [&](const cad::Point3d& position, const std::wstring& string) {
        auto* text = new cad::Text(position, string, textStyle, kGraphTextHeight, 0.0);
        text->setWidthFactor(kGraphTextWidthFactor);
        return text;
    };
    for (std::size_t node = 0; node < m_nodes.size(); ++node)
        pen.Add(newText(GetNodePoint(static_cast<int>(node), inDrawingCoordinates), cad::format(L"%d", static_cast<int>(node))),
            layerName);
    for (const CEdgeData& edge : GetEdges()) {
        const cad::Point3d a = GetNodePoint(edge.m_start, inDrawingCoordinates);
        const cad::Point3d b = GetNodePoint(edge.m_end, inDrawingCoordinates);
        // Trays get a colour of their own and the remaining kinds share the other; the line and
        // its length text use the same one.
        const int colour = edge.m_kind == TopologyEdgeKind::tray ? kTrayEdgeColour : kOtherEdgeColour;
        auto* line = new cad::Line(a, b);
        line->setColorIndex(colour);
        pen.Add(line, layerName);
        cad::Text* length = newText(EdgeMidPoint(a, b), CConvertUtil::ToString(edge.m_length, 2, false));
        length->setColorIndex(colour);
        pen.Add(length, layerName);
    }
}

// Nodes that Find matches in plan become one plan point, and edges between the same two plan
// points become one plan edge that gathers the route keys of them all. Both lists are rebuilt from
// nothing, so indexes into them from before the call no longer hold.
void CTopologyMap::MakePlanGraph()
{
    m_planPoints.clear();
    m_planEdges.clear();
    std::vector<cad::Point2d> nodePoints;
    nodePoints.reserve(m_nodes.size());
    for (std::size_t node = 0; node < m_nodes.size(); ++node) {
        const cad::Point3d point = GetNodePoint(static_cast<int>(node), true);
        nodePoints.emplace_back(point.x, point.y);
    }
    // The index is set up from all node points, but Find searches m_planPoints, which grows in the
    // loop below. Every push_back there is paired with an Add of the same point, so that the index
    // and the list stay in step.
    CPlanPointIndex pointIndex(nodePoints);
    // Maps a node's index to its plan point. If Find matches equal x and y, nodes at (0,0,0),
    // (0,0,3) and (5,0,0) give the plan points (0,0) and (5,0) and the table 0, 0, 1.
    std::vector<std::int32_t> planPointOfNode(m_nodes.size());
    for (std::size_t node = 0; node < m_nodes.size(); ++node) {
        int index = pointIndex.Find(m_planPoints, nodePoints[node]);
        if (index < 0) {
            index = static_cast<int>(m_planPoints.size());
            m_planPoints.push_back(nodePoints[node]);
            pointIndex.Add(nodePoints[node]);
        }
        planPointOfNode[node] = index;
    }
    // Sized by the number of plan points, so it can only be made once the loop above has found
    // them all.
    CPlanEdgeIndex edgeIndex(m_planPoints.size());
    // Runs before the loop reads any m_routeKeys; ToFileBytes keeps the same order.
    SettleRouteMarks();
    for (const CEdgeData& edge : m_edges) {
        const std::int32_t a = planPointOfNode[static_cast<std::size_t>(edge.m_start)];
        const std::int32_t b = planPointOfNode[static_cast<std::size_t>(edge.m_end)];
        // A further edge between the same plan points only adds its keys, without removing
        // duplicates; the length of the first edge stays.
        if (const int found = edgeIndex.Find(m_planEdges, a, b); found >= 0) {
            std::vector<std::wstring>& keys = m_planEdges[static_cast<std::size_t>(found)].m_routeKeys;
            keys.insert(keys.end(), edge.m_routeKeys.begin(), edge.m_routeKeys.end());
            continue;
        }
        CEdgeData planEdge;
        // Every plan edge is given the tray kind, whatever kind its source edge has, and its
        // entity list is not filled.
        planEdge.m_kind = TopologyEdgeKind::tray;
        planEdge.m_start = a;
        planEdge.m_end = b;
        // The length is taken over from the source edge and not measured in plan, so a sloping
        // edge keeps its own length.
        planEdge.m_length = edge.m_length;
        planEdge.m_routeKeys = edge.m_routeKeys;
        m_planEdges.push_back(std::move(planEdge));
        edgeIndex.Add(a, b);
    }
}

// Only the drawn lines are shifted, so that the lower left corner of the plan points' bounds falls
// on insertionPoint; m_planPoints keeps its coordinates. With noEntity the plan graph is left
// empty, nothing is drawn and SetLoaded is not called.
CTopologyMap::DrawingBuild CTopologyMap::BuildPlanGraph(CDrawingPen& pen, const cad::Point3d& insertionPoint)
{
    m_planPoints.clear();
    m_planEdges.clear();
    RelocationMap relocations;
    const DrawingBuild build = BuildFromCurrentDrawing(relocations);
    if (build == DrawingBuild::noEntity)
        return build;
    MakePlanGraph();
    // Starts above any expected coordinate so that the first point replaces it. Without points it
    // stays that large, but then there are no edges to use the offset either.
    cad::Point2d corner(1e40, 1e40);
    for (const cad::Point2d& point : m_planPoints) {
        corner.x = std::min(corner.x, point.x);
        corner.y = std::min(corner.y, point.y);
    }
    // With insertionPoint (100,50) and corner (20,10) the offset is (80,40), and a plan point at
    // (25,10) is drawn at (105,50).
    const double dx = insertionPoint.x - corner.x, dy = insertionPoint.y - corner.y;
    for (const CEdgeData& edge : m_planEdges) {
        const cad::Point2d& a = m_planPoints[static_cast<std::size_t>(edge.m_start)];
        const cad::Point2d& b = m_planPoints[static_cast<std::size_t>(edge.m_end)];
        pen.Line(cad::Point3d(a.x + dx, a.y + dy, 0), cad::Point3d(b.x + dx, b.y + dy, 0));
    }
    SetLoaded(true);
    return build;
}

// Takes its lines from m_edges, not from m_planEdges, and keeps the height of the nodes.
// textHeight matters only when withLengths is set, and the result is true in every case.
bool CTopologyMap::DrawPlanEdges(CDrawingPen& pen, bool withLengths, double textHeight, const std::wstring& layerName)
{
    for (const CEdgeData& edge : m_edges) {
        const cad::Point3d a = GetNodePoint(edge.m_start, false), b = GetNodePoint(edge.m_end, false);
        pen.Line(a, b, layerName);
        if (withLengths)
            DrawEdgeLengthText(pen, a, b, edge.m_length, textHeight, layerName);
    }
    PrintGraphCounts();
    cad::print(L"\n设备数量: %d", static_cast<int>(m_deviceNodes.size()));
    SetLoaded(true);
    return true;
}

// A valid drawing number limits the output to edges with both ends in that drawing, converted by
// ToDrawingPoint. Any other number, such as -1, draws all edges at their stored node points.
bool CTopologyMap::DrawDrawingEdges(CDrawingPen& pen, int drawing, bool withLengths, double textHeight)
{
    const bool oneDrawing = drawing >= 0 && static_cast<std::size_t>(drawing) < m_drawingFiles.size();
    cad::ViewTableRecord view;
    CViewUtil::GetCurrentView(view);
    const cad::Document* document = cad::DocumentManager::instance().curDocument();
    cad::print(L"%s\n", document ? document->fileName().c_str() : L"");
    cad::Views::setCurrentView(view);
    for (const CEdgeData& edge : m_edges) {
        const CNodeData& start = m_nodes[static_cast<std::size_t>(edge.m_start)];
        const CNodeData& end = m_nodes[static_cast<std::size_t>(edge.m_end)];
        // An edge between two drawings is skipped, since both ends are converted with the one
        // drawing's ToDrawingPoint.
        if (oneDrawing && (start.m_drawing != drawing || end.m_drawing != drawing))
            continue;
        const cad::Point3d a = oneDrawing ? ToDrawingPoint(drawing, start.GetPoint()) : start.GetPoint();
        const cad::Point3d b = oneDrawing ? ToDrawingPoint(drawing, end.GetPoint()) : end.GetPoint();
        pen.Line(a, b);
        if (withLengths)
            DrawEdgeLengthText(pen, a, b, edge.m_length, textHeight, std::wstring());
    }
    PrintGraphCounts();
    SetLoaded(true);
    return true;
}
