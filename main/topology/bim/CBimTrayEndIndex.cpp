/*
 * Finds which tray runs touch a set of points without scanning the whole list of runs. Add stores
 * the two ends of a run and files its number under the grid cell of each end; Joined gathers the
 * numbers from the cells round the query points and then compares the stored ends with the points.
 * The cell map is only a coarse filter: the ends in m_ends, indexed by run number, decide the
 * answer.
 */
#include "main/topology/bim/CBimTrayEndIndex.h"

#include "common/geometry/CGePointUtil.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// Far above the meeting tolerance, so that two meeting points lie in the
// same cell or in neighbouring ones.
constexpr double kTrayEndCellSize = 1e-3;
constexpr double kTrayEndTolerance = 1e-7;

} // namespace

CBimTrayEndIndex::~CBimTrayEndIndex() = default;

std::size_t CBimTrayEndIndex::CellHash::operator()(const Cell& cell) const
{
    const std::hash<std::int64_t> hash;
    // Different multipliers make the order of the coordinates count; a plain XOR would give (1, 2,
    // 0) and (2, 1, 0) the same hash.
    return hash(cell.x) ^ (hash(cell.y) * 0x9E3779B97F4A7C15ULL) ^ (hash(cell.z) * 0xC2B2AE3D27D4EB4FULL);
}

CBimTrayEndIndex::Cell CBimTrayEndIndex::CellOf(const cad::Point3d& point)
{
    // floor keeps the cells equally wide across zero: -0.0005 gives -1 and 0.0005 gives 0, where
    // truncation would put both in cell 0.
    const auto index = [](double value) { return static_cast<std::int64_t>(std::floor(value / kTrayEndCellSize)); };
    return {index(point.x), index(point.y), index(point.z)};
}

void CBimTrayEndIndex::AddEnd(const cad::Point3d& point, int nRun)
{
    std::vector<int>& runs = m_cells[CellOf(point)];
    // Add files both ends of a run one after the other, so looking at the last entry is enough to
    // list a run once when its ends share a cell.
    if (runs.empty() || runs.back() != nRun)
        runs.push_back(nRun);
}

void CBimTrayEndIndex::Add(const cad::Point3d& start, const cad::Point3d& end)
{
    // The number is the index the run is about to take in m_ends, so it must be read before the
    // append.
    const int nRun = static_cast<int>(m_ends.size());
    m_ends.emplace_back(start, end);
    AddEnd(start, nRun);
    AddEnd(end, nRun);
}

std::vector<int> CBimTrayEndIndex::Joined(const cad::Point3dArray& points) const
{
    std::vector<int> candidates;
    for (const cad::Point3d& point : points) {
        const Cell centre = CellOf(point);
        // Meeting points can lie on two sides of a cell border, so the 27 cells round the point
        // are searched, not just its own.
        for (std::int64_t dx = -1; dx <= 1; ++dx)
            for (std::int64_t dy = -1; dy <= 1; ++dy)
                for (std::int64_t dz = -1; dz <= 1; ++dz) {
                    const auto found = m_cells.find({centre.x + dx, centre.y + dy, centre.z + dz});
                    if (found != m_cells.end())
                        candidates.insert(candidates.end(), found->second.begin(), found->second.end());
                }
    }
    // A run comes up repeatedly when query points lie close together or both its ends are in
    // searched cells. Sorting puts the repeats side by side for unique and gives the ascending
    // order of the answer.
    std::sort(candidates.begin(), candidates.end());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    std::vector<int> joined;
    for (const int nRun : candidates) {
        // The pair by name, not as a binding: clang before 16 cannot capture one.
        const auto& ends = m_ends[static_cast<std::size_t>(nRun)];
        // Points in neighbouring cells can still be almost 2e-3 apart on an axis, so a candidate
        // counts only once one of its ends matches within the tolerance.
        const bool bMeets = std::any_of(points.begin(), points.end(), [&](const cad::Point3d& point) {
            return CGePointUtil::IsEqual(ends.first, point, kTrayEndTolerance) ||
                   CGePointUtil::IsEqual(ends.second, point, kTrayEndTolerance);
        });
        if (bMeets)
            joined.push_back(nRun);
    }
    return joined;
}
