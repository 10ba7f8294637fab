/*
 * Stores points in one list and their list indices in a grid, so that a search reads a few cells
 * and then tests the points themselves. Create must come before Insert and the searches, which
 * otherwise show a warning and find nothing. Insert and Exist, like the closest-point search, work
 * from the candidates around one point, while the rectangle search walks a block of cells. An
 * index in the grid must keep matching its place in the list, so points are appended and not
 * removed.
 */
#include "common/geometry/CSpatialIndexPointArray.h"

#include "common/base/CRefusalUtil.h"
#include "common/geometry/CGeRectangleUtil.h"
#include "common/geometry/SpatialGrid.h"

#include <algorithm>
#include <cmath>

using cad::Point3d;

namespace {

// Hands its argument back, so that a caller can warn and test in one condition.
bool WarnWithoutGrid(bool hasGrid)
{
    if (!hasGrid)
        CRefusalUtil::ShowBox(L"必须先创建空间索引!", L"the work was not done: a point index was used before it was built");
    return hasGrid;
}

} // namespace

CSpatialIndexPointArray::CSpatialIndexPointArray() = default;

CSpatialIndexPointArray::CSpatialIndexPointArray(const CSpatialIndexPointArray& other) = default;

CSpatialIndexPointArray& CSpatialIndexPointArray::operator=(const CSpatialIndexPointArray& other) = default;

CSpatialIndexPointArray::~CSpatialIndexPointArray() = default;

bool CSpatialIndexPointArray::HasGrid() const
{
    return m_grid->hasCells();
}

void CSpatialIndexPointArray::Create(double minX, double minY, double maxX, double maxY, double cellSize)
{
    // Must be read before allocate, after which there are cells in either case. After Release it
    // is false, so the stored points are not put into the new grid.
    const bool rebucket = HasGrid();
    SpatialGrid& grid = *m_grid;
    grid.setRectangle(minX - m_dMargin, minY - m_dMargin, maxX + m_dMargin, maxY + m_dMargin);
    const double longest = std::max(grid.width(), grid.height());
    // The size is a divisor next, so a value near zero is replaced. Then the cap applies: a side
    // of 1990 grows to 2000 with the margins, and a cell size of 1 is raised to 2.
    if (std::abs(cellSize) < 1e-7)
        cellSize = 1.0;
    if (longest / cellSize > 1000)
        cellSize = longest / 1000;
    grid.allocate(cellSize);
    // Points outside the new rectangle keep their place in the list, since removing them would
    // shift the later indices, but searches do not reach them.
    if (rebucket)
        for (std::size_t i = 0; i < m_points.size(); ++i)
            if (IsIn(m_points[i]))
                grid.addPoint(m_points[i].x, m_points[i].y, static_cast<int>(i));
}

void CSpatialIndexPointArray::GetBlockOfPoint(double x, double y, int& row, int& col) const
{
    m_grid->cellOf(x, y, row, col);
}

bool CSpatialIndexPointArray::IsIn(const Point3d& pt) const
{
    return m_grid->contains(pt.x, pt.y);
}

std::vector<int> CSpatialIndexPointArray::GetNeighborPoints(int row, int col) const
{
    std::vector<int> indices;
    m_grid->collectNeighbourhood(row, col, indices);
    // Puts the candidates in the order of insertion, whatever order the cells were read in.
    std::sort(indices.begin(), indices.end());
    return indices;
}

// No value means the search could not be made; an empty list means nothing is stored nearby. The
// reach is certain for one cell size only: with cells of 1, a point 1.2 away may lie two cells off
// and be missed. Tolerances should therefore not exceed the cell size.
std::optional<std::vector<int>> CSpatialIndexPointArray::GetCandidatesAround(const Point3d& pt) const
{
    if (!WarnWithoutGrid(HasGrid()) || !IsIn(pt))
        return std::nullopt;
    int row = 0;
    int col = 0;
    GetBlockOfPoint(pt.x, pt.y, row, col);
    return GetNeighborPoints(row, col);
}

bool CSpatialIndexPointArray::GetClosestPoint(const Point3d& pt, Point3d& closest, double& dist, double zTol) const
{
    const std::optional<std::vector<int>> candidates = GetCandidatesAround(pt);
    return candidates && SpatialGrid::closestCandidate(m_points, *candidates, pt, zTol, closest, dist);
}

bool CSpatialIndexPointArray::Insert(const Point3d& pt, double xyTol, double zTol)
{
    if (!WarnWithoutGrid(HasGrid()) || !IsIn(pt))
        return false;
    Point3d closest;
    double dist = 0;
    if (!m_points.empty() && GetClosestPoint(pt, closest, dist, zTol) && dist <= xyTol)
        return false;
    // The size before the push is the index the new point will get, so the grid entry has to be
    // made first.
    m_grid->addPoint(pt.x, pt.y, static_cast<int>(m_points.size()));
    m_points.push_back(pt);
    return true;
}

// Differs from Insert's test, which uses the distance and includes the limit. With xyTol 0.5, a
// stored point off by 0.4 in both x and y exists here, yet at distance 0.57 it does not stop an
// insertion.
bool CSpatialIndexPointArray::Exist(const Point3d& pt, double xyTol, double zTol) const
{
    const std::optional<std::vector<int>> candidates = GetCandidatesAround(pt);
    return candidates && std::any_of(candidates->begin(), candidates->end(), [&](int i) {
        const Point3d& p = m_points[static_cast<std::size_t>(i)];
        return zTol > std::abs(pt.z - p.z) && xyTol > std::abs(pt.x - p.x) && xyTol > std::abs(pt.y - p.y);
    });
}

void CSpatialIndexPointArray::GetPointsInRectangle(const cad::Point2d& lowerLeft, const cad::Point2d& upperRight,
                                                   double tol, cad::Point3dArray& out) const
{
    out.clear();
    if (!WarnWithoutGrid(HasGrid()))
        return;
    int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
    GetBlockOfPoint(lowerLeft.x, lowerLeft.y, r1, c1);
    GetBlockOfPoint(upperRight.x, upperRight.y, r2, c2);
    // Corners given the wrong way round can end here with an empty result.
    if (r1 > r2 || c1 > c2)
        return;
    // Cells outside the grid have no neighbourhood.
    const SpatialGrid& grid = *m_grid;
    // Neighbourhoods of adjacent cells overlap, so one point can turn up nine times; the flags let
    // it out once. Reading neighbourhoods instead of single cells also reaches points that lie
    // outside the rectangle but within tol.
    std::vector<bool> listed(m_points.size(), false);
    for (int r = std::max(r1, 0); r <= std::min(r2, grid.rows - 1); ++r) {
        for (int c = std::max(c1, 0); c <= std::min(c2, grid.cols - 1); ++c) {
            for (const int i : GetNeighborPoints(r, c)) {
                const Point3d& p = m_points[static_cast<std::size_t>(i)];
                if (!listed[i] && CGeRectangleUtil::IsIn(lowerLeft, upperRight, p.x, p.y, tol)) {
                    listed[i] = true;
                    out.push_back(p);
                }
            }
        }
    }
}

// Insert and the searches warn and find nothing until Create is called again.
void CSpatialIndexPointArray::Release()
{
    m_grid->release();
}
