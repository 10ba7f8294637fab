/*
 * Adds nodes and edges to the map, from small local graphs or directly between two points. A local
 * graph, such as the chain AddRunChain makes, numbers its nodes from 0; MergeLocalGraph passes
 * them to AddNode and rewrites the edge ends to the numbers it gets back. The link methods add
 * single edges. Stack and attach pairs only collect points, two entries in a row for each pair.
 */
#include "main/topology/CTopologyMap.h"

#include <cmath>

namespace {
// A pipe segment shorter than this is treated as not measured, and its length is taken from its
// end points.
constexpr double kShortestMeasuredEdge = 1e-5;
constexpr double kFlatRun = 1e-7;
constexpr double kNegativeLength = -1e-7;
}  // namespace

// The result maps each local node index to its number in the map, negative where AddNode could not
// place it. It is complete even when withEdges is false.
std::vector<int> CTopologyMap::MergeLocalGraph(const std::vector<CNodeData>& nodes, const std::vector<CEdgeData>& edges,
    int entity, bool withEdges)
{
    std::vector<int> numbers;
    numbers.reserve(nodes.size());
    for (const CNodeData& node : nodes)
        numbers.push_back(AddNode(node));
    if (!withEdges)
        return numbers;
    // Taken by value because the ends are rewritten while the caller's list stays as it is.
    for (CEdgeData edge : edges) {
        edge.m_start = numbers[static_cast<std::size_t>(edge.m_start)];
        edge.m_end = numbers[static_cast<std::size_t>(edge.m_end)];
        // A node the grid could not take has nothing to hang the edge on.
        if (edge.m_start < 0 || edge.m_end < 0)
            continue;
        // Only pipe segments keep the length measured along their own vertices.
        if (edge.m_kind != TopologyEdgeKind::cablePath || edge.m_length < kShortestMeasuredEdge)
            edge.m_length = GetNodePoint(edge.m_start, false).distanceTo(GetNodePoint(edge.m_end, false));
        edge.m_entities.push_back(entity);
        // The edge number also goes into the entity's record, the list from which GetEntityEdges
        // and GetEntityLinkKeys work.
        const int index = AddEdge(edge);
        if (entity >= 0 && static_cast<std::size_t>(entity) < m_entities.size())
            m_entities[static_cast<std::size_t>(entity)].m_edges.push_back(index);
    }
    return numbers;
}

// distances are measured in plan from start, and height is interpolated along the plan length.
// From (0,0,0) to (10,0,5), a distance of 4 gives (4,0,2). Both output lists are emptied first.
void CTopologyMap::AddRunChain(const cad::Point3d& start, const cad::Point3d& end, const std::vector<double>& distances,
    TopologyEdgeKind kind, std::vector<CNodeData>& nodes, std::vector<CEdgeData>& edges) const
{
    nodes.clear();
    edges.clear();
    const double planLength = start.convert2d().distanceTo(end.convert2d());
    const double angle = std::atan2(end.y - start.y, end.x - start.x);
    for (double distance : distances) {
        // Without enough plan length the division would be by almost zero, so the height of start
        // is used.
        const double z = planLength > kFlatRun ? start.z + distance * (end.z - start.z) / planLength : start.z;
        const cad::Point3d point(start.x + distance * std::cos(angle), start.y + distance * std::sin(angle), z);
        nodes.emplace_back();
        nodes.back().SetPoint(ToTopologyPoint(0, point));
    }
    // Joins each node to the one before it, so fewer than two distances give no edge.
    for (std::size_t j = 1; j < nodes.size(); ++j) {
        CEdgeData edge;
        edge.m_kind = kind;
        edge.m_start = static_cast<std::int32_t>(j - 1);
        edge.m_end = static_cast<std::int32_t>(j);
        edges.push_back(edge);
    }
}

int CTopologyMap::AddLinkEdge(const cad::Point3d& a, const cad::Point3d& b, std::uint8_t flag, const cad::Handle& handle)
{
    // An existing node keeps its flag until the edge is really added.
    const auto nodeAt = [this](const cad::Point3d& p) {
        const int found = FindNodeAt(p.x, p.y, p.z);
        return found >= 0 ? found : AddNode(CNodeData(p.x, p.y, p.z));
    };
    const int first = nodeAt(a);
    const int second = nodeAt(b);
    // An existing edge between the two nodes also gives -1. Nodes added just above remain in the
    // map even then.
    if (first < 0 || second < 0 || GetEdgeIndex(first, second) >= 0)
        return -1;
    m_nodes[static_cast<std::size_t>(first)].m_flag = flag;
    CEdgeData edge;
    edge.m_kind = TopologyEdgeKind::link;
    edge.m_start = first;
    edge.m_end = second;
    edge.m_length = GetNodePoint(first, false).distanceTo(GetNodePoint(second, false));
    if (!handle.isNull()) {
        CEntityData entity;
        entity.m_handle = handle;
        edge.m_entities.push_back(AddEntity(entity));
    }
    return AddEdge(edge);
}

int CTopologyMap::AddLinkEdgeBetween(int a, int b, double length)
{
    CEdgeData edge;
    edge.m_kind = TopologyEdgeKind::link;
    edge.m_start = a;
    edge.m_end = b;
    // A negative length such as -1 asks for the distance between the nodes; 0, or a value just
    // below it from rounding, is kept as given.
    edge.m_length = length > kNegativeLength ? length : GetNodePoint(a, false).distanceTo(GetNodePoint(b, false));
    return AddEdge(edge);
}

// Pairs each node with the next one above it: heights 0, 3 and 6 give the pairs 0-3 and 3-6, four
// points in all. A point with a single node adds nothing.
void CTopologyMap::AddStackPairs()
{
    for (const cad::Point2d& point : m_stackPoints) {
        std::vector<int> stack = FindNodesInPlan(point.x, point.y);
        SortNodesByHeight(stack);
        for (std::size_t i = 1; i < stack.size(); ++i) {
            m_stackPairs.push_back(GetNodePoint(stack[i - 1], false));
            m_stackPairs.push_back(GetNodePoint(stack[i], false));
        }
    }
}

// The tray point always comes first, so even positions hold trays and odd ones devices.
void CTopologyMap::AddAttachPair(const cad::Point3d& tray, const cad::Point3d& device)
{
    m_attachPairs.push_back(tray);
    m_attachPairs.push_back(device);
}
