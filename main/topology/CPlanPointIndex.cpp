/*
 * Sorts points into a uniform grid so that a look-up compares a point with the few filed near it.
 * The constructor fixes the box, cell size and row and column counts, and files nothing itself.
 * Add then links each point into its cell's list, and Find walks the lists of the cells within
 * tolerance. Points must be added in the order they have in the vector handed to Find, as the
 * lists hold bare positions.
 */
#include "main/topology/CPlanPointIndex.h"

#include "host/geometry/Tol.h"

#include <algorithm>
#include <cmath>

namespace {

// The cell of a coordinate; beside the box (or not a number): the nearest.
std::int64_t ClampPlanCell(double cell, std::int64_t count)
{
    // A NaN fails the comparison and lands in cell 0. The upper bound is applied while the value
    // is still a double, since casting one too large for the integer is undefined.
    return cell >= 0 ? static_cast<std::int64_t>(std::min(cell, static_cast<double>(count - 1))) : 0;
}

}  // namespace

CPlanPointIndex::CPlanPointIndex(const std::vector<cad::Point2d>& points) : m_tolerance(cad::Tol::global().equalPoint())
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
    // A box beyond the numbers (or one of no size with no tolerance) keeps
    // every point in one cell.
    if (std::isfinite(width) && std::isfinite(height)) {
        const double cells = static_cast<double>(points.size()) + 1;
        // A box 30 by 10 with 2 points gives cells = 3 and a side of sqrt(300 / 3) = 10, so 4
        // columns and 2 rows. A box without area divides its longer side instead.
        const double fair = width * height > 0 ? std::sqrt(width * height / cells) : std::max(width, height) / cells;
        m_cellSize = std::max(4 * m_tolerance, fair);
        if (m_cellSize > 0) {
            // Long thin boxes: widen until the grid is small.
            while (std::floor(width / m_cellSize + 1) * std::floor(height / m_cellSize + 1) > 4 * cells)
                m_cellSize *= 2;
            m_columns = static_cast<std::int64_t>(width / m_cellSize) + 1;
            m_rows = static_cast<std::int64_t>(height / m_cellSize) + 1;
        } else {
            m_cellSize = 1;
        }
    }
    m_heads.assign(static_cast<std::size_t>(m_columns * m_rows), -1);
}

CPlanPointIndex::~CPlanPointIndex() = default;

std::int64_t CPlanPointIndex::Column(const cad::Point2d& p) const
{
    return m_columns == 1 ? 0 : ClampPlanCell((p.x - m_originX) / m_cellSize, m_columns);
}

std::int64_t CPlanPointIndex::Row(const cad::Point2d& p) const
{
    return m_rows == 1 ? 0 : ClampPlanCell((p.y - m_originY) / m_cellSize, m_rows);
}

int CPlanPointIndex::Find(const std::vector<cad::Point2d>& filed, const cad::Point2d& p) const
{
    const std::int64_t column = Column(p), row = Row(p);
    // Only the neighbouring cells that the tolerance around p reaches.
    const double left = p.x - (m_originX + static_cast<double>(column) * m_cellSize);
    const double below = p.y - (m_originY + static_cast<double>(row) * m_cellSize);
    // A point within the tolerance of a cell's edge may equal one filed across it. The bounds keep
    // the range inside the grid.
    const std::int64_t fromColumn = std::max<std::int64_t>(left <= m_tolerance ? column - 1 : column, 0);
    const std::int64_t toColumn = std::min(m_cellSize - left <= m_tolerance ? column + 1 : column, m_columns - 1);
    const std::int64_t fromRow = std::max<std::int64_t>(below <= m_tolerance ? row - 1 : row, 0);
    const std::int64_t toRow = std::min(m_cellSize - below <= m_tolerance ? row + 1 : row, m_rows - 1);
    // Lists run newest first and several cells may hold a match, so the search goes on after a hit
    // and keeps the lowest number.
    int found = -1;
    for (std::int64_t r = fromRow; r <= toRow; ++r)
        for (std::int64_t c = fromColumn; c <= toColumn; ++c)
            for (int i = m_heads[static_cast<std::size_t>(r * m_columns + c)]; i >= 0; i = m_next[static_cast<std::size_t>(i)])
                if ((found < 0 || i < found) && filed[static_cast<std::size_t>(i)].isEqualTo(p))
                    found = i;
    return found;
}

void CPlanPointIndex::Add(const cad::Point2d& p)
{
    int& head = m_heads[static_cast<std::size_t>(Row(p) * m_columns + Column(p))];
    m_next.push_back(head);
    head = static_cast<int>(m_next.size()) - 1;
}
