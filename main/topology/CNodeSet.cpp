#include "main/topology/CNodeSet.h"

#include "host/platform/CommandLineOutput.h"
#include "host/platform/Format.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <optional>
#include <unordered_map>

namespace {
constexpr double kNodeSetSearchTolerance = 0.001;
constexpr double kNodeSetMatchTolerance = 0.01;
constexpr double kNodeSetDistinctTolerance = 1e-7;

bool NodeSetNear(double a, double b, double tolerance)
{
    return std::fabs(a - b) < tolerance;
}

struct NodeSetCell {
    std::int64_t x;
    std::int64_t y;
};

// The cell of the distinct-point tolerance's size holding the point; none
// for a coordinate that is not finite or too large to number its cell.
std::optional<NodeSetCell> NodeSetCellOf(double x, double y)
{
    constexpr double kLargestCell = 1e15;
    const double cx = std::floor(x / kNodeSetDistinctTolerance);
    const double cy = std::floor(y / kNodeSetDistinctTolerance);
    if (!(std::fabs(cx) < kLargestCell && std::fabs(cy) < kLargestCell))
        return std::nullopt;
    return NodeSetCell{static_cast<std::int64_t>(cx), static_cast<std::int64_t>(cy)};
}

std::uint64_t NodeSetCellKey(const NodeSetCell& cell)
{
    // Two cells may share a key: they then share a list, whose points are
    // still compared by their coordinates, so a shared key costs time only.
    const auto ux = static_cast<std::uint64_t>(cell.x);
    const auto uy = static_cast<std::uint64_t>(cell.y);
    return ux * 0x9E3779B97F4A7C15ull ^ (uy + 0x7F4A7C159E3779B9ull + (ux << 6) + (ux >> 2));
}
}  // namespace

void CNodeSet::Add(const CNodeData& node)
{
    m_node.push_back(node);
    const std::size_t position = Search(node.m_x);
    m_index.insert(position, {node.m_x, static_cast<int>(m_node.size() - 1)});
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

int CNodeSet::Find(const cad::Point3d& point) const
{
    for (CNodeXIndex::Cursor entry(m_index, Search(point.x));
         !entry.AtEnd() && NodeSetNear((*entry).first, point.x, kNodeSetMatchTolerance); entry.Next()) {
        const CNodeData& node = m_node[static_cast<std::size_t>((*entry).second)];
        if (NodeSetNear(node.m_y, point.y, kNodeSetMatchTolerance) && NodeSetNear(node.m_z, point.z, kNodeSetMatchTolerance))
            return (*entry).second;
    }
    return -1;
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
        const std::optional<NodeSetCell> cell = NodeSetCellOf(node.m_x, node.m_y);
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
        cad::printToCommandLine(cad::format(L"\nAssert宏生效.. index = %d -- m_node.size() = %d", index, static_cast<int>(m_node.size())));
        return CNodeData();
    }
    return m_node[static_cast<std::size_t>(index)];
}

void CNodeSet::Clear()
{
    m_node.clear();
    m_index.clear();
}
