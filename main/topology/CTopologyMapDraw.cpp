#include "main/topology/CTopologyMap.h"

#include "appcommon/CEntityUtility.h"
#include "common/base/CConvertUtil.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CLayerUtil.h"
#include "common/drawing/CTextUtil.h"
#include "common/drawing/CViewUtil.h"
#include "host/database/Database.h"
#include "host/database/ViewTableRecord.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/Text.h"
#include "host/editor/DocumentManager.h"
#include "host/editor/Views.h"
#include "host/geometry/Tol.h"
#include "host/platform/CommandLineOutput.h"
#include "host/platform/Format.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr double kGraphTextHeight = 0.15;
constexpr double kGraphTextWidthFactor = 0.7;
constexpr int kTrayEdgeColour = 1;
constexpr int kOtherEdgeColour = 4;

cad::Point3d EdgeMidPoint(const cad::Point3d& a, const cad::Point3d& b)
{
    return {(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2};
}

// Plan points filed in a flat grid over the points' box, about one cell
// per point and each cell at least four times the point tolerance wide, so
// that the points equal to a point lie in its cell or in those of the eight
// around it that the tolerance reaches. A cell holds its points as a list
// threaded through the points, newest first. Neighbouring points mostly sit
// in neighbouring cells, so the look-ups stay local in memory.
class PlanPointIndex {
public:
    explicit PlanPointIndex(const std::vector<cad::Point2d>& points) : m_tolerance(cad::Tol::global().equalPoint())
    {
        double minX = 0, minY = 0, maxX = 0, maxY = 0;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const cad::Point2d& p = points[i];
            minX = i == 0 ? p.x : std::min(minX, p.x);
            minY = i == 0 ? p.y : std::min(minY, p.y);
            maxX = i == 0 ? p.x : std::max(maxX, p.x);
            maxY = i == 0 ? p.y : std::max(maxY, p.y);
        }
        m_originX = minX;
        m_originY = minY;
        const double width = maxX - minX, height = maxY - minY;
        // A box beyond the numbers (or one of no size with no tolerance)
        // keeps every point in one cell.
        if (std::isfinite(width) && std::isfinite(height)) {
            const double cells = static_cast<double>(points.size()) + 1;
            const double fair = width * height > 0 ? std::sqrt(width * height / cells) : std::max(width, height) / cells;
            m_cellSize = std::max(4 * m_tolerance, fair);
            if (m_cellSize > 0) {
                // Long thin boxes: widen until the grid is small.
                while (std::floor(width / m_cellSize + 1) * std::floor(height / m_cellSize + 1) > 4 * cells)
                    m_cellSize *= 2;
                m_columns = static_cast<std::int64_t>(width / m_cellSize) + 1;
                m_rows = static_cast<std::int64_t>(height / m_cellSize) + 1;
            }
        }
        m_heads.assign(static_cast<std::size_t>(m_columns * m_rows), -1);
    }

    // The first point in list order equal to p, or -1.
    int Find(const std::vector<cad::Point2d>& planPoints, const cad::Point2d& p) const
    {
        const std::int64_t column = Column(p), row = Row(p);
        const double left = p.x - (m_originX + static_cast<double>(column) * m_cellSize);
        const double below = p.y - (m_originY + static_cast<double>(row) * m_cellSize);
        const std::int64_t fromColumn = std::max<std::int64_t>(left <= m_tolerance ? column - 1 : column, 0);
        const std::int64_t toColumn = std::min(m_cellSize - left <= m_tolerance ? column + 1 : column, m_columns - 1);
        const std::int64_t fromRow = std::max<std::int64_t>(below <= m_tolerance ? row - 1 : row, 0);
        const std::int64_t toRow = std::min(m_cellSize - below <= m_tolerance ? row + 1 : row, m_rows - 1);
        int found = -1;
        for (std::int64_t r = fromRow; r <= toRow; ++r)
            for (std::int64_t c = fromColumn; c <= toColumn; ++c)
                for (int i = m_heads[static_cast<std::size_t>(r * m_columns + c)]; i >= 0; i = m_next[static_cast<std::size_t>(i)])
                    if ((found < 0 || i < found) && planPoints[static_cast<std::size_t>(i)].isEqualTo(p))
                        found = i;
        return found;
    }
    // Files the next plan point (its number is the count filed so far).
    void Add(const cad::Point2d& p)
    {
        int& head = m_heads[static_cast<std::size_t>(Row(p) * m_columns + Column(p))];
        m_next.push_back(head);
        head = static_cast<int>(m_next.size()) - 1;
    }

private:
    // The cell of a coordinate; beside the box (or not a number): the nearest.
    static std::int64_t Clamp(double cell, std::int64_t count)
    {
        return cell >= 0 ? static_cast<std::int64_t>(std::min(cell, static_cast<double>(count - 1))) : 0;
    }
    std::int64_t Column(const cad::Point2d& p) const
    {
        return m_columns == 1 ? 0 : Clamp((p.x - m_originX) / m_cellSize, m_columns);
    }
    std::int64_t Row(const cad::Point2d& p) const { return m_rows == 1 ? 0 : Clamp((p.y - m_originY) / m_cellSize, m_rows); }

    double m_tolerance;
    double m_originX = 0, m_originY = 0;
    double m_cellSize = 1;
    std::int64_t m_columns = 1, m_rows = 1;
    std::vector<int> m_heads;  // the newest point of each cell, -1: none
    std::vector<int> m_next;   // per point, the one filed before it in its cell
};

// Plan edges by their lower end, as lists threaded through the plan edges.
class PlanEdgeIndex {
public:
    explicit PlanEdgeIndex(std::size_t planPoints) : m_heads(planPoints, -1) {}

    // The plan edge joining a and b either way, or -1.
    int Find(const std::vector<CEdgeData>& planEdges, std::int32_t a, std::int32_t b) const
    {
        const std::int32_t low = std::min(a, b), high = std::max(a, b);
        int found = -1;
        for (int i = m_heads[static_cast<std::size_t>(low)]; i >= 0; i = m_next[static_cast<std::size_t>(i)]) {
            const CEdgeData& edge = planEdges[static_cast<std::size_t>(i)];
            if (std::max(edge.m_start, edge.m_end) == high)
                found = i;  // the oldest comes last
        }
        return found;
    }
    void Add(std::int32_t a, std::int32_t b)
    {
        int& head = m_heads[static_cast<std::size_t>(std::min(a, b))];
        m_next.push_back(head);
        head = static_cast<int>(m_next.size()) - 1;
    }

private:
    std::vector<int> m_heads;
    std::vector<int> m_next;
};

cad::ObjectId PostColouredLine(const cad::Point3d& a, const cad::Point3d& b, int colour, const wchar_t* layerName)
{
    auto* line = new cad::Line(a, b);
    line->setColorIndex(colour);
    return CDwgDatabaseUtil::PostToModelSpace(line, layerName);
}

}  // namespace

void CTopologyMap::PrintGraphCounts() const
{
    cad::print(L"成功生成拓扑关系.\n节点数: %d\n", static_cast<int>(m_nodes.size()));
    cad::print(L"边的数量: %d\n", static_cast<int>(m_edges.size()));
}

void CTopologyMap::DrawGraph(const wchar_t* layerName, bool inDrawingCoordinates)
{
    cad::Database* database = cad::workingDatabase();
    CLayerUtil::CreateIfNotExist(layerName, kTrayEdgeColour, database);
    const cad::ObjectId textStyle = database ? database->textstyle() : cad::ObjectId();
    for (std::size_t node = 0; node < m_nodes.size(); ++node)
        CTextUtil::Add(GetNodePoint(static_cast<int>(node), inDrawingCoordinates), cad::format(L"%d", static_cast<int>(node)).c_str(),
            kGraphTextHeight, kGraphTextWidthFactor, textStyle, 0.0, layerName, database);
    for (const CEdgeData& edge : m_edges) {
        const cad::Point3d a = GetNodePoint(edge.m_start, inDrawingCoordinates);
        const cad::Point3d b = GetNodePoint(edge.m_end, inDrawingCoordinates);
        const int colour = edge.m_kind == TopologyEdgeKind::tray ? kTrayEdgeColour : kOtherEdgeColour;
        PostColouredLine(a, b, colour, layerName);
        auto* text = new cad::Text(EdgeMidPoint(a, b), CConvertUtil::ToString(edge.m_length, 2, false), textStyle,
            kGraphTextHeight, 0.0);
        text->setWidthFactor(kGraphTextWidthFactor);
        text->setColorIndex(colour);
        CDwgDatabaseUtil::PostToModelSpace(text, layerName, database);
    }
    PrintGraphCounts();
}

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
    PlanPointIndex pointIndex(nodePoints);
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
    PlanEdgeIndex edgeIndex(m_planPoints.size());
    for (const CEdgeData& edge : m_edges) {
        const std::int32_t a = planPointOfNode[static_cast<std::size_t>(edge.m_start)];
        const std::int32_t b = planPointOfNode[static_cast<std::size_t>(edge.m_end)];
        if (const int found = edgeIndex.Find(m_planEdges, a, b); found >= 0) {
            std::vector<std::wstring>& keys = m_planEdges[static_cast<std::size_t>(found)].m_routeKeys;
            keys.insert(keys.end(), edge.m_routeKeys.begin(), edge.m_routeKeys.end());
            continue;
        }
        CEdgeData planEdge;
        planEdge.m_kind = TopologyEdgeKind::tray;
        planEdge.m_start = a;
        planEdge.m_end = b;
        planEdge.m_length = edge.m_length;
        planEdge.m_routeKeys = edge.m_routeKeys;
        m_planEdges.push_back(std::move(planEdge));
        edgeIndex.Add(a, b);
    }
}

bool CTopologyMap::BuildPlanGraph(const cad::Point3d& insertionPoint)
{
    m_planPoints.clear();
    m_planEdges.clear();
    RelocationMap relocations;
    if (!BuildFromCurrentDrawing(relocations))
        return false;
    MakePlanGraph();
    cad::Point2d corner(1e40, 1e40);
    for (const cad::Point2d& point : m_planPoints) {
        corner.x = std::min(corner.x, point.x);
        corner.y = std::min(corner.y, point.y);
    }
    const double dx = insertionPoint.x - corner.x, dy = insertionPoint.y - corner.y;
    for (const CEdgeData& edge : m_planEdges) {
        const cad::Point2d& a = m_planPoints[static_cast<std::size_t>(edge.m_start)];
        const cad::Point2d& b = m_planPoints[static_cast<std::size_t>(edge.m_end)];
        CEntityUtility::AddLine(cad::Point3d(a.x + dx, a.y + dy, 0), cad::Point3d(b.x + dx, b.y + dy, 0));
    }
    SetLoaded(true);
    return true;
}

bool CTopologyMap::DrawPlanEdges(bool withLengths, double textHeight, const wchar_t* layerName)
{
    for (const CEdgeData& edge : m_edges) {
        const cad::Point3d a = GetNodePoint(edge.m_start, false), b = GetNodePoint(edge.m_end, false);
        CEntityUtility::AddLineOnLayer(a, b, layerName);
        if (withLengths)
            CTextUtil::AddInDcs(EdgeMidPoint(a, b), cad::format(L"%.2f", edge.m_length).c_str(), textHeight, 0.0, 1.0,
                layerName, nullptr);
    }
    PrintGraphCounts();
    cad::print(L"\n设备数量: %d", static_cast<int>(m_deviceNodes.size()));
    SetLoaded(true);
    return true;
}

bool CTopologyMap::DrawDrawingEdges(int drawing, bool withLengths, double textHeight)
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
        if (oneDrawing && (start.m_drawing != drawing || end.m_drawing != drawing))
            continue;
        const cad::Point3d a = oneDrawing ? ToDrawingPoint(drawing, start.GetPoint()) : start.GetPoint();
        const cad::Point3d b = oneDrawing ? ToDrawingPoint(drawing, end.GetPoint()) : end.GetPoint();
        CEntityUtility::AddLine(a, b);
        if (withLengths)
            CTextUtil::AddInDcs(EdgeMidPoint(a, b), cad::format(L"%.2f", edge.m_length).c_str(), textHeight, 0.0, 1.0,
                nullptr, nullptr);
    }
    PrintGraphCounts();
    SetLoaded(true);
    return true;
}
