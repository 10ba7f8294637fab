/*
 * Holds the graph that cable routes run on: nodes and edges lie in vectors and refer to each other
 * by index, and a grid over the plan lists the nodes of each cell so that a lookup by coordinates
 * scans one cell. The order matters: extents first, then CreateGrid, then nodes, then the edges
 * between them, since without a grid every node is refused. Growing the graph drops data derived
 * from its earlier state. GetInstance gives one shared map, whose content stays until it is
 * cleared.
 */
#include "main/topology/CTopologyMap.h"
#include "main/topology/CTopologyBuildLists.h"

#include "entities/device/OstrelNodeLinkTree.h"

#include <cmath>
#include <algorithm>

namespace {
constexpr double kNodeMatchTolerance = 1e-5;
constexpr double kInitialCellSize = 50.0;
constexpr double kTopologyMargin = 10.0;
constexpr double kMaxGridCells = 1000000.0;
constexpr int kFlagSearchPasses = 10;
// Edge lengths in metres are kept in these steps (micrometres).
constexpr double kEdgeLengthSteps = 1e6;

bool NodeCoordinateMatches(double a, double b)
{
    // The difference must be strictly below the tolerance: 5.0 and 5.000009 match, 5.0 and 5.00002
    // do not.
    return std::fabs(a - b) < kNodeMatchTolerance;
}
}  // namespace

CTopologyMap& CTopologyMap::GetInstance()
{
    static CTopologyMap instance;
    return instance;
}

CTopologyMap::CTopologyMap()
{
    // Minimum above maximum means no extents yet, so the first point compared replaces both
    // bounds.
    SetExtents(1e40, -1e40, 1e40, -1e40);
}

CTopologyMap::~CTopologyMap() = default;

// Everything that refers to nodes or edges by index is emptied together with them; an index left
// behind would point at nothing or at a later, unrelated entry.
void CTopologyMap::ClearGraph()
{
    m_nodes.clear();
    m_edges.clear();
    ClearRouteMarks();
    m_entities.clear();
    m_routes.Clear();
    m_deviceNodes.clear();
    m_nodeDevices.clear();
    m_attachPairs.clear();
    m_stackPoints.clear();
    m_stackPairs.clear();
    FreeGrid();
    FreePathWork();
    SetExtents(1e40, -1e40, 1e40, -1e40);
    m_pairEdges.clear();
    m_pairEdgeCount = 0;
}

void CTopologyMap::SetExtents(double minX, double maxX, double minY, double maxY)
{
    m_extents[0] = minX;
    m_extents[1] = maxX;
    m_extents[2] = minY;
    m_extents[3] = maxY;
}

void CTopologyMap::CreateGrid()
{
    m_margin = kTopologyMargin;
    // The margin goes into the extents themselves, so points on the drawing's edge lie inside the
    // grid. Each call widens them again, so the extents have to be set anew before another call.
    m_extents[0] -= m_margin;
    m_extents[1] += m_margin;
    m_extents[2] -= m_margin;
    m_extents[3] += m_margin;
    m_cellSize = kInitialCellSize;
    const double width = m_extents[1] - m_extents[0];
    const double height = m_extents[3] - m_extents[2];
    // Counts stay doubles until they fit: extents of a damaged drawing may
    // be far beyond what an integer holds.
    double rows = std::ceil(height / m_cellSize);
    double columns = std::ceil(width / m_cellSize);
    // Doubling the cell size cuts the count to about a quarter each time. For 100000 by 60000,
    // cells of 50 give 1200 x 2000 = 2400000, too many; cells of 100 give 600 x 1000 = 600000,
    // which fits.
    while (rows * columns > kMaxGridCells) {
        m_cellSize *= 2;
        rows = std::ceil(height / m_cellSize);
        columns = std::ceil(width / m_cellSize);
    }
    // Extents still inverted give negative counts, which become 0 here, so the grid has no cells.
    m_rows = static_cast<std::int32_t>(std::max(rows, 0.0));
    m_columns = static_cast<std::int32_t>(std::max(columns, 0.0));
    // Cells are made only when there are none. FreeGrid must come before a grid of another size,
    // because the counts just set are used to index this vector.
    if (m_cells.empty())
        m_cells.resize(static_cast<std::size_t>(m_rows) * static_cast<std::size_t>(m_columns));
}

void CTopologyMap::FreeGrid()
{
    m_cells.clear();
    m_cells.shrink_to_fit();
}

std::pair<long long, long long> CTopologyMap::GetCell(double x, double y) const
{
    // Beyond what a cell number can be, the answer only has to lie outside the grid.
    const auto truncated = [](double v) {
        constexpr double kFar = 1e15;
        // Clamped before the cast, since converting a double that does not fit an integer is
        // undefined; NaN is sent to the far negative side.
        return static_cast<long long>(std::fmax(-kFar, std::fmin(kFar, std::isnan(v) ? -kFar : v)));
    };
    // Row comes from y and column from x: with minimum 0, 0 and cells of 50, the point (130, 70)
    // gives row 1, column 2.
    return {truncated((y - m_extents[2]) / m_cellSize), truncated((x - m_extents[0]) / m_cellSize)};
}

const std::vector<std::int32_t>* CTopologyMap::CellAt(double x, double y) const
{
    if (m_cells.empty())
        return nullptr;
    const auto [row, column] = GetCell(x, y);
    if (row < 0 || row >= m_rows || column < 0 || column >= m_columns)
        return nullptr;
    // Cells are stored row by row: row 1, column 2 of a grid with 2000 columns is entry 2002.
    return &m_cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(m_columns) + static_cast<std::size_t>(column)];
}

std::vector<std::int32_t>* CTopologyMap::CellAt(double x, double y)
{
    // Casting const away is allowed here because this overload runs only on a map that is not
    // const.
    return const_cast<std::vector<std::int32_t>*>(static_cast<const CTopologyMap*>(this)->CellAt(x, y));
}

int CTopologyMap::AddNode(const CNodeData& node)
{
    const int existing = FindNodeAt(node.m_x, node.m_y, node.m_z);
    if (existing >= 0) {
        // A node at the same place is reused, and only its flag is replaced, even by 0; its edges
        // and other data stay.
        m_nodes[static_cast<std::size_t>(existing)].m_flag = node.m_flag;
        return existing;
    }
    std::vector<std::int32_t>* cell = CellAt(node.m_x, node.m_y);
    if (cell == nullptr)
        return -1;
    // Reached only when the graph really grows, so adding a duplicate keeps the path work.
    FreePathWork();
    m_nodes.push_back(node);
    const auto index = static_cast<std::int32_t>(m_nodes.size() - 1);
    // The vector and the cell must be extended together: the lookups see only nodes that a cell
    // lists.
    cell->push_back(index);
    return index;
}

int CTopologyMap::FindNodeAt(double x, double y, double z) const
{
    const std::vector<std::int32_t>* cell = CellAt(x, y);
    if (cell == nullptr)
        return -1;
    for (std::int32_t index : *cell) {
        const CNodeData& node = m_nodes[static_cast<std::size_t>(index)];
        if (NodeCoordinateMatches(node.m_x, x) && NodeCoordinateMatches(node.m_y, y) && NodeCoordinateMatches(node.m_z, z))
            return index;
    }
    return -1;
}

// Finds nodes that share a plan position at different heights, such as z 3 and z 6, in the order
// they were added; SortNodesByHeight can then order them.
std::vector<int> CTopologyMap::FindNodesInPlan(double x, double y) const
{
    std::vector<int> found;
    const std::vector<std::int32_t>* cell = CellAt(x, y);
    if (cell == nullptr)
        return found;
    for (std::int32_t index : *cell) {
        const CNodeData& node = m_nodes[static_cast<std::size_t>(index)];
        if (NodeCoordinateMatches(node.m_x, x) && NodeCoordinateMatches(node.m_y, y))
            found.push_back(index);
    }
    return found;
}

int CTopologyMap::AddEdge(const CEdgeData& edge)
{
    m_edges.push_back(edge);
    // Kept to the micrometre: the graph's frame starts at the drawing's
    // extents, so a run measured again after the drawing grew elsewhere
    // differs in its last binary places, and one route would add up to two
    // lengths that print differently.
    m_edges.back().m_length = std::round(edge.m_length * kEdgeLengthSteps) / kEdgeLengthSteps;
    // An adjacency table made earlier lacks the new edge, so it is emptied.
    m_adjacencyStart.clear();
    const auto index = static_cast<std::int32_t>(m_edges.size() - 1);
    // Both ends must be valid node indexes, so a caller has to sort out the -1 of AddNode first.
    // An edge from a node to itself is listed once, or walks over the node would meet it twice.
    m_nodes[static_cast<std::size_t>(edge.m_start)].m_edges.push_back(index);
    if (edge.m_end != edge.m_start)
        m_nodes[static_cast<std::size_t>(edge.m_end)].m_edges.push_back(index);
    return index;
}

int CTopologyMap::AddEdgeBetween(int a, int b)
{
    CEdgeData edge;
    edge.m_kind = TopologyEdgeKind::tray;
    edge.m_start = a;
    edge.m_end = b;
    // The straight distance in space, height included; AddEdge then rounds it.
    edge.m_length = m_nodes[static_cast<std::size_t>(a)].GetPoint().distanceTo(m_nodes[static_cast<std::size_t>(b)].GetPoint());
    return AddEdge(edge);
}

int CTopologyMap::GetEdgeIndex(int a, int b) const
{
    if (a == b || !IsNodeIndex(a))
        return -1;
    for (std::int32_t index : m_nodes[static_cast<std::size_t>(a)].m_edges) {
        const CEdgeData& edge = m_edges[static_cast<std::size_t>(index)];
        // The list holds only edges that touch a, so finding b at either end is enough. Of several
        // edges between the two, the first added is returned.
        if (edge.m_start == b || edge.m_end == b)
            return index;
    }
    return -1;
}

void CTopologyMap::SortNodesByHeight(std::vector<int>& nodes) const
{
    // Stable, so nodes of equal height keep the order they came in.
    std::stable_sort(nodes.begin(), nodes.end(), [this](int a, int b) {
        return m_nodes[static_cast<std::size_t>(a)].m_z < m_nodes[static_cast<std::size_t>(b)].m_z;
    });
}

std::optional<int> CTopologyMap::FindFlaggedNodeNear(int node) const
{
    if (!IsNodeIndex(node))
        return std::nullopt;
    std::vector<char> seen(m_nodes.size(), 0);
    std::vector<int> pass{node};
    seen[static_cast<std::size_t>(node)] = 1;
    // Searches outward one edge per round, starting with the node itself. Ten rounds cover nodes 0
    // to 9 edges away; a flagged node 10 edges away is not found.
    for (int round = 0; round < kFlagSearchPasses && !pass.empty(); ++round) {
        std::optional<int> flagged;
        for (int n : pass) {
            // The whole round is looked through, so of several flagged nodes at the same distance
            // the last one wins; a nearer round still comes before a farther one.
            if (m_nodes[static_cast<std::size_t>(n)].m_flag != 0)
                flagged = n;
        }
        if (flagged)
            return flagged;
        std::vector<int> next;
        for (int n : pass) {
            for (std::int32_t e : m_nodes[static_cast<std::size_t>(n)].m_edges) {
                const CEdgeData& edge = m_edges[static_cast<std::size_t>(e)];
                const int other = edge.m_start == n ? edge.m_end : edge.m_start;
                if (!seen[static_cast<std::size_t>(other)]) {
                    // Marked when queued, not when visited, so a node reached over two edges
                    // enters the next round once and cycles end.
                    seen[static_cast<std::size_t>(other)] = 1;
                    next.push_back(other);
                }
            }
        }
        pass.swap(next);
    }
    return std::nullopt;
}
