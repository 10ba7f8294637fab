/*
 * Sorts item indices into a uniform grid of square cells and answers range and neighbourhood
 * queries from the buckets. The rectangle must be set before the cells are allocated, because cell
 * counts and positions are derived from it, and adding or collecting does nothing until buckets
 * exist. Filling and querying both locate cells through cellOf, so the two agree on borders. The
 * collect methods are const but share marks_ and generation_, so two collections on one grid must
 * not overlap in time.
 */
#include "common/geometry/SpatialGrid.h"

#include "common/geometry/CGeRectangleUtil.h"
#include "host/database/Entity.h"

#include <algorithm>
#include <cmath>

namespace {

// A grid larger than this would not fit in memory with room to spare.
constexpr double kMaxCells = 1 << 21;

// Truncation toward zero, kept inside the int range (far-off values land
// outside every grid).
int TruncatedCell(double value)
{
    // Written as a negated test so that NaN, which fails every comparison, is caught here too and
    // yields -1000000000; casting it to int would be undefined.
    if (!(std::abs(value) < 1e9))
        return value > 0 ? 1000000000 : -1000000000;
    return static_cast<int>(value);
}

int CellCount(double length, double side)
{
    // Rounds up so a partial cell at the far edge counts: length 25 with side 10 gives 3. Zero,
    // negative and NaN quotients fall back to 1.
    const double count = std::ceil(length / side);
    return count > 0 && count < 1e9 ? static_cast<int>(count) : 1;
}

} // namespace

void SpatialGrid::reset()
{
    release();
    rows = 0;
    cols = 0;
    cellSize = 0.0;
    // Inverted limits make width and height negative and contains false for any point.
    minX = minY = 1e40;
    maxX = maxY = -1e40;
}

void SpatialGrid::setRectangle(double x1, double y1, double x2, double y2)
{
    minX = x1;
    minY = y1;
    maxX = x2;
    maxY = y2;
}

void SpatialGrid::allocate(double side)
{
    // Without the clamps, the two negative sides of an empty rectangle would multiply to a large
    // positive area.
    const double area = std::max(width(), 0.0) * std::max(height(), 0.0);
    // A 4096 by 4096 rectangle with side 1 needs 16777216 cells, eight times the limit, so the
    // side becomes sqrt(8), about 2.83. Rounding up the counts can still pass the limit slightly.
    if (std::isfinite(area) && area / (side * side) > kMaxCells)
        side = std::sqrt(area / kMaxCells);
    allocate(side, CellCount(height(), side), CellCount(width(), side));
}

void SpatialGrid::allocate(double side, int rowCount, int colCount)
{
    cellSize = side;
    rows = rowCount;
    cols = colCount;
    cells_.assign(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols), {});
}

void SpatialGrid::release()
{
    cells_.clear();
    cells_.shrink_to_fit();
    // generation_ can keep its value: new marks start at 0, and startCollection does not leave the
    // generation at 0.
    marks_.clear();
    marks_.shrink_to_fit();
}

void SpatialGrid::cellOf(double x, double y, int& row, int& col) const
{
    row = TruncatedCell((y - minY) / cellSize);
    col = TruncatedCell((x - minX) / cellSize);
}

void SpatialGrid::addPoint(double x, double y, int index)
{
    int row = 0;
    int col = 0;
    cellOf(x, y, row, col);
    if (hasCells() && isValidCell(row, col))
        bucket(row, col).push_back(index);
}

void SpatialGrid::addBox(double x1, double y1, double x2, double y2, int index)
{
    // The corners are not sorted here, unlike in collectInRange: (x1, y1) must be the lower one,
    // or the loops below run over nothing.
    if (!hasCells() ||
        !CGeRectangleUtil::IntersectWithRectangle({x1, y1}, {x2, y2}, {minX, minY}, {maxX, maxY}, 1e-7))
        return;
    int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
    cellOf(x1, y1, r1, c1);
    cellOf(x2, y2, r2, c2);
    r1 = std::max(r1, 0);
    c1 = std::max(c1, 0);
    r2 = std::min(r2, rows - 1);
    c2 = std::min(c2, cols - 1);
    for (int r = r1; r <= r2; ++r)
        for (int c = c1; c <= c2; ++c)
            bucket(r, c).push_back(index);
}

bool SpatialGrid::addEntity(const cad::Entity* entity, int index, bool visibleOnly)
{
    if (visibleOnly && entity->visibility() != cad::Visibility::visible)
        return false;
    cad::Extents3d box;
    if (entity->getGeomExtents(box) != cad::Status::ok)
        return false;
    // The result reports that extents were found, not that a bucket took the index; a box outside
    // the rectangle also returns true.
    addBox(box.minPoint().x, box.minPoint().y, box.maxPoint().x, box.maxPoint().y, index);
    return true;
}

bool SpatialGrid::entityMeets(const cad::Entity* entity, double x1, double y1, double x2, double y2, double tol)
{
    cad::Extents3d box;
    return entity->getGeomExtents(box) == cad::Status::ok && boxMeets(box, x1, y1, x2, y2, tol);
}

bool SpatialGrid::boxMeets(const cad::Extents3d& box, double x1, double y1, double x2, double y2, double tol)
{
    return CGeRectangleUtil::IntersectWithRectangle(box.minPoint().convert2d(), box.maxPoint().convert2d(),
                                                    {x1, y1}, {x2, y2}, tol);
}

bool SpatialGrid::closestCandidate(const cad::Point3dArray& points, const std::vector<int>& candidates,
                                   const cad::Point3d& pt, double zTol, cad::Point3d& closest, double& dist)
{
    if (candidates.empty())
        return false;
    dist = 1e40;
    for (const int i : candidates) {
        const cad::Point3d& p = points[static_cast<std::size_t>(i)];
        // The comparison is strict, so a zTol of 0 rejects all points, and NaN heights are skipped
        // as well.
        if (!(zTol > std::abs(pt.z - p.z)))
            continue;
        const double d = std::hypot(pt.x - p.x, pt.y - p.y);
        if (d < dist) {
            dist = d;
            closest = p;
        }
    }
    // If height ruled out every candidate, dist is still 1e40 and closest is untouched.
    return dist < 1e39;
}

void SpatialGrid::startCollection() const
{
    // A new generation number makes all old marks stale without clearing them. When the counter
    // wraps to 0 the marks are wiped, or old ones could match again.
    if (++generation_ == 0) {
        std::fill(marks_.begin(), marks_.end(), 0u);
        generation_ = 1;
    }
}

bool SpatialGrid::firstSight(int index) const
{
    const auto i = static_cast<std::size_t>(index);
    // The index must not be negative. Growth at least doubles the size: index 4 with 4 marks gives
    // max(5, 8) = 8.
    if (i >= marks_.size())
        marks_.resize(std::max(i + 1, marks_.size() * 2), 0u);
    if (marks_[i] == generation_)
        return false;
    marks_[i] = generation_;
    return true;
}

void SpatialGrid::collectInRange(double x1, double y1, double x2, double y2, std::vector<int>& out) const
{
    if (!hasCells())
        return;
    int ra = 0, ca = 0, rb = 0, cb = 0;
    cellOf(x1, y1, ra, ca);
    cellOf(x2, y2, rb, cb);
    // Clamping only the near side up and the far side down leaves an empty loop for a range
    // outside the grid: row 7 of 5 gives 7 to 4. Results are appended to out, which is not
    // cleared.
    const int r1 = std::max(std::min(ra, rb), 0);
    const int r2 = std::min(std::max(ra, rb), rows - 1);
    const int c1 = std::max(std::min(ca, cb), 0);
    const int c2 = std::min(std::max(ca, cb), cols - 1);
    startCollection();
    for (int r = r1; r <= r2; ++r)
        for (int c = c1; c <= c2; ++c)
            for (const int index : bucket(r, c))
                if (firstSight(index))
                    out.push_back(index);
}

void SpatialGrid::collectNeighbourhood(int row, int col, std::vector<int>& out) const
{
    if (!hasCells() || !isValidCell(row, col))
        return;
    startCollection();
    for (int r = row - 1; r <= row + 1; ++r)
        for (int c = col - 1; c <= col + 1; ++c)
            if (isValidCell(r, c))
                for (const int index : bucket(r, c))
                    if (firstSight(index))
                        out.push_back(index);
}
