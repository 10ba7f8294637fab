#include "main/topology/CNodeSet.h"

#include "common/base/CRefusalUtil.h"

#include "host/platform/Format.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <optional>
#include <unordered_map>
#include <utility>

namespace {
constexpr double kNodeSetSearchTolerance = 0.001;
constexpr double kNodeSetMatchTolerance = 0.01;
constexpr double kNodeSetDistinctTolerance = 1e-7;
// Ten times the match tolerance: the square around a pipe end mostly stays
// in the end's own cell, and a cell holds few ends.
constexpr double kNodeSetFilingCell = 0.1;

bool NodeSetNear(double a, double b, double tolerance)
{
    return std::fabs(a - b) < tolerance;
}

struct NodeSetCell {
    std::int64_t x;
    std::int64_t y;
};

// The cell of the given size holding the point; none for a coordinate that
// is not finite or too large to number its cell. Cells are centred on the
// multiples of their size, where round coordinates fall.
std::optional<NodeSetCell> NodeSetCellOf(double x, double y, double size)
{
    constexpr double kLargestCell = 1e15;
    const double cx = std::floor(x / size + 0.5);
    const double cy = std::floor(y / size + 0.5);
    if (!(std::fabs(cx) < kLargestCell && std::fabs(cy) < kLargestCell))
        return std::nullopt;
    return NodeSetCell{static_cast<std::int64_t>(cx), static_cast<std::int64_t>(cy)};
}

std::uint64_t NodeSetCellKey(const NodeSetCell& cell)
{
    // Two cells may share a key: they then share a list, whose points are
    // still compared by their coordinates, so a shared key costs time only.
    // Cells side by side along x get keys side by side, and so nearby slots
    // of the map: ends met one after another along a run stay in the cache.
    return static_cast<std::uint64_t>(cell.x) + (static_cast<std::uint64_t>(cell.y) << 32);
}
}  // namespace

void CNodeSet::Add(const CNodeData& node)
{
    const int index = static_cast<int>(m_node.size());
    m_node.push_back(node);
    m_index.insert(Search(node.m_x), {node.m_x, index});
    m_cellPrevious.push_back(-1);
    if (const std::optional<NodeSetCell> cell = NodeSetCellOf(node.m_x, node.m_y, kNodeSetFilingCell)) {
        const auto [last, first] = m_cellLast.try_emplace(NodeSetCellKey(*cell), index);
        if (!first)
            m_cellPrevious.back() = std::exchange(last->second, index);
    }
}

// A bisection that treats x values within 0.001 as equal, so that the walk of
// Find starts at the first of a run of near-equal entries.
std::size_t CNodeSet::Search(double x) const
{
    if (m_index.size() == 0)
        return 0;
    if (m_index.size() == 1)
        return x > EntryX(0) ? 1 : 0;
    std::size_t low = 0;
    std::size_t high = m_index.size() - 1;
    while (high - low >= 2) {
        const std::size_t mid = (low + high) / 2;
        if (x <= EntryX(mid - 1) || NodeSetNear(EntryX(mid - 1), x, kNodeSetSearchTolerance))
            high = mid;
        else if (x > EntryX(mid))
            low = mid;
        else
            return mid;
    }
    if (x <= EntryX(low) || NodeSetNear(EntryX(low), x, kNodeSetSearchTolerance))
        return low;
    if (x <= EntryX(high))
        return high;
    return high + 1;
}

// The walk meets only nodes near the point on every axis, so it looks for
// those alone; most ends have none and need no walk at all.
int CNodeSet::Find(const cad::Point3d& point) const
{
    const std::vector<int> near = NearNodes(point);
    if (near.empty())
        return -1;
    return m_index.FirstWanted(Search(point.x), point.x, kNodeSetMatchTolerance, near);
}

// A node within the tolerance of the point has its coordinates between the
// point's less and plus the tolerance as rounded, so its cell lies between
// theirs. Nodes off the grid are not filed: none of them is near a point
// whose square is on it, and a point off it is compared with every node.
// Cells that share a key give their nodes twice, which costs time only.
std::vector<int> CNodeSet::NearNodes(const cad::Point3d& point) const
{
    std::vector<int> near;
    const auto take = [&](int index) {
        const CNodeData& node = m_node[static_cast<std::size_t>(index)];
        if (NodeSetNear(node.m_x, point.x, kNodeSetMatchTolerance) && NodeSetNear(node.m_y, point.y, kNodeSetMatchTolerance)
            && NodeSetNear(node.m_z, point.z, kNodeSetMatchTolerance))
            near.push_back(index);
    };
    const std::optional<NodeSetCell> low =
        NodeSetCellOf(point.x - kNodeSetMatchTolerance, point.y - kNodeSetMatchTolerance, kNodeSetFilingCell);
    const std::optional<NodeSetCell> high =
        NodeSetCellOf(point.x + kNodeSetMatchTolerance, point.y + kNodeSetMatchTolerance, kNodeSetFilingCell);
    if (!low || !high) {
        for (std::size_t index = 0; index < m_node.size(); ++index)
            take(static_cast<int>(index));
        return near;
    }
    for (std::int64_t x = low->x; x <= high->x; ++x)
        for (std::int64_t y = low->y; y <= high->y; ++y)
            if (const auto found = m_cellLast.find(NodeSetCellKey({x, y})); found != m_cellLast.end())
                for (int index = found->second; index >= 0; index = m_cellPrevious[static_cast<std::size_t>(index)])
                    take(index);
    return near;
}

std::vector<CNodeData> CNodeSet::FindAllInPlan(const cad::Point2d& point) const
{
    std::vector<CNodeData> found;
    for (CNodeXIndex::Cursor entry(m_index, Search(point.x));
         !entry.AtEnd() && NodeSetNear((*entry).first, point.x, kNodeSetMatchTolerance); entry.Next()) {
        const CNodeData& node = m_node[static_cast<std::size_t>((*entry).second)];
        if (NodeSetNear(node.m_y, point.y, kNodeSetMatchTolerance))
            found.push_back(node);
    }
    return found;
}

// A node is distinct when no point kept before it lies within the tolerance
// on both axes. The kept points are filed by cells of the tolerance's size,
// so a node looks at the kept points of its cell and the eight around it
// instead of at all of them; coordinates too large or not finite for a cell
// are compared with the other such points one by one.
std::vector<cad::Point2d> CNodeSet::GetDistinctPlanPoints() const
{
    std::vector<cad::Point2d> points;
    std::unordered_map<std::uint64_t, std::vector<std::size_t>> keptByCell;
    std::vector<std::size_t> keptOffGrid;
    const auto near = [&points](std::size_t kept, const CNodeData& node) {
        return NodeSetNear(points[kept].x, node.m_x, kNodeSetDistinctTolerance) &&
               NodeSetNear(points[kept].y, node.m_y, kNodeSetDistinctTolerance);
    };
    for (const CNodeData& node : m_node) {
        const std::optional<NodeSetCell> cell = NodeSetCellOf(node.m_x, node.m_y, kNodeSetDistinctTolerance);
        bool taken = std::ranges::any_of(keptOffGrid, [&](std::size_t kept) { return near(kept, node); });
        for (std::int64_t dx = -1; cell && !taken && dx <= 1; ++dx)
            for (std::int64_t dy = -1; !taken && dy <= 1; ++dy)
                if (const auto found = keptByCell.find(NodeSetCellKey({cell->x + dx, cell->y + dy}));
                    found != keptByCell.end())
                    taken = std::ranges::any_of(found->second, [&](std::size_t kept) { return near(kept, node); });
        if (taken)
            continue;
        (cell ? keptByCell[NodeSetCellKey(*cell)] : keptOffGrid).push_back(points.size());
        points.emplace_back(node.m_x, node.m_y);
    }
    return points;
}

CNodeData CNodeSet::GetNode(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_node.size()) {
        CRefusalUtil::Print(
            cad::format(L"\nAssert宏生效.. index = %d -- m_node.size() = %d", index, static_cast<int>(m_node.size())),
            cad::format(L"the routes are incomplete: node %d of %d was asked for", index, static_cast<int>(m_node.size())));
        return CNodeData();
    }
    return m_node[static_cast<std::size_t>(index)];
}

void CNodeSet::Clear()
{
    m_node.clear();
    m_index.clear();
    m_cellLast.clear();
    m_cellPrevious.clear();
}
