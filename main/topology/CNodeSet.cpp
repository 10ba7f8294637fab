#include "main/topology/CNodeSet.h"

#include "host/platform/CommandLineOutput.h"
#include "host/platform/Format.h"

#include <cmath>
#include <iterator>

namespace {
constexpr double kNodeSetSearchTolerance = 0.001;
constexpr double kNodeSetMatchTolerance = 0.01;
constexpr double kNodeSetDistinctTolerance = 1e-7;

bool NodeSetNear(double a, double b, double tolerance)
{
    return std::fabs(a - b) < tolerance;
}
}  // namespace

void CNodeSet::Add(const CNodeData& node)
{
    m_node.push_back(node);
    const std::size_t position = Search(node.m_x);
    const std::pair<double, int> entry{node.m_x, static_cast<int>(m_node.size() - 1)};
    if (position >= m_index.size())
        m_index.push_back(entry);
    else
        m_index.insert(m_index.begin() + static_cast<std::ptrdiff_t>(position), entry);
}

// A bisection that treats x values within 0.001 as equal, so that the walk of
// Find starts at the first of a run of near-equal entries.
std::size_t CNodeSet::Search(double x) const
{
    if (m_index.empty())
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
    for (std::size_t i = Search(point.x); i < m_index.size() && NodeSetNear(EntryX(i), point.x, kNodeSetMatchTolerance); ++i) {
        const CNodeData& node = m_node[static_cast<std::size_t>(m_index[i].second)];
        if (NodeSetNear(node.m_y, point.y, kNodeSetMatchTolerance) && NodeSetNear(node.m_z, point.z, kNodeSetMatchTolerance))
            return m_index[i].second;
    }
    return -1;
}

std::vector<CNodeData> CNodeSet::FindAllInPlan(const cad::Point2d& point) const
{
    std::vector<CNodeData> found;
    for (std::size_t i = Search(point.x); i < m_index.size() && NodeSetNear(EntryX(i), point.x, kNodeSetMatchTolerance); ++i) {
        const CNodeData& node = m_node[static_cast<std::size_t>(m_index[i].second)];
        if (NodeSetNear(node.m_y, point.y, kNodeSetMatchTolerance))
            found.push_back(node);
    }
    return found;
}

std::vector<cad::Point2d> CNodeSet::GetDistinctPlanPoints() const
{
    std::vector<cad::Point2d> points;
    for (const CNodeData& node : m_node) {
        bool taken = false;
        for (const cad::Point2d& point : points)
            taken = taken || (NodeSetNear(point.x, node.m_x, kNodeSetDistinctTolerance) && NodeSetNear(point.y, node.m_y, kNodeSetDistinctTolerance));
        if (!taken)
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
