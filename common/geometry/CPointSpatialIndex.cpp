/*
 * Answers nearby-point and rectangle queries by sorting the indices of a caller's points into grid
 * cells and testing only the cells concerned. The creating methods fix the rectangle, allocate the
 * cells and then fill them, in that order. Queries turn coordinates into a cell, collect indices
 * from one or more buckets and, where exact positions matter, read the points back through
 * m_pPoints. The index holds no coordinates of its own, so its results are positions in the
 * caller's array.
 */
#include "common/geometry/CPointSpatialIndex.h"

#include "common/base/CRefusalUtil.h"
#include "common/geometry/SpatialGrid.h"

#include <algorithm>
#include <cmath>

using cad::Point3d;

CPointSpatialIndex::CPointSpatialIndex() = default;

CPointSpatialIndex::CPointSpatialIndex(const CPointSpatialIndex& other) = default;

CPointSpatialIndex& CPointSpatialIndex::operator=(const CPointSpatialIndex& other) = default;

CPointSpatialIndex::~CPointSpatialIndex() = default;

void CPointSpatialIndex::Create(double minX, double minY, double maxX, double maxY, int perCell,
                                cad::Point3dArray* points)
{
    // Has to precede allocate(), since the cell side is worked out from the width and height set
    // here.
    m_grid->setRectangle(minX - m_dMargin, minY - m_dMargin, maxX + m_dMargin, maxY + m_dMargin);
    const int count = points ? static_cast<int>(points->size()) : 0;
    // perCell must not be 0, as this is an integer division. The lower limit of 1 covers an empty
    // array and one with fewer points than perCell.
    const int wanted = std::max(count / perCell, 1);
    // Shares the area equally among the wanted cells. 1000 points at 10 per cell want 100 cells;
    // over 200 by 100 that is 200 per cell and a side of about 14.1.
    m_grid->allocate(std::sqrt(m_grid->width() * m_grid->height() / wanted));
    Bucket(points);
}

void CPointSpatialIndex::PointsRectangle(const cad::Point3dArray& points, double& minX, double& minY, double& maxX,
                                         double& maxY) const
{
    const SpatialGrid& grid = *m_grid;
    // A minimum above the maximum marks a grid whose rectangle has not been set.
    const bool hasRectangle = grid.minX <= grid.maxX;
    // The margin is taken off because Create and CreateBySide add it again; otherwise each rebuild
    // would widen the box by 5 on every side. Without a rectangle the inverted 1e40 limits give
    // way to the first point.
    minX = hasRectangle ? grid.minX + m_dMargin : 1e40;
    minY = hasRectangle ? grid.minY + m_dMargin : 1e40;
    maxX = hasRectangle ? grid.maxX - m_dMargin : -1e40;
    maxY = hasRectangle ? grid.maxY - m_dMargin : -1e40;
    for (const Point3d& p : points) {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    if (minX > maxX) {
        // No points and no rectangle yet: a box at the origin.
        minX = minY = maxX = maxY = 0.0;
    }
}

void CPointSpatialIndex::Create(int perCell, cad::Point3dArray* points)
{
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    // A null array counts as empty here, so the box falls back on the current rectangle or on the
    // origin.
    PointsRectangle(points ? *points : cad::Point3dArray(), minX, minY, maxX, maxY);
    Create(minX, minY, maxX, maxY, perCell, points);
}

void CPointSpatialIndex::CreateBySide(double minX, double minY, double maxX, double maxY, double side,
                                      cad::Point3dArray* points)
{
    m_grid->setRectangle(minX - m_dMargin, minY - m_dMargin, maxX + m_dMargin, maxY + m_dMargin);
    m_grid->allocate(side);
    Bucket(points);
}

void CPointSpatialIndex::CreateBySide(double side, cad::Point3dArray* points)
{
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    PointsRectangle(points ? *points : cad::Point3dArray(), minX, minY, maxX, maxY);
    CreateBySide(minX, minY, maxX, maxY, side, points);
}

void CPointSpatialIndex::Bucket(cad::Point3dArray* points)
{
    // Stored even when null, which makes IsValid() false. The buckets receive array positions, so
    // reordering the array would make them refer to other points.
    m_pPoints = points;
    if (!points)
        return;
    for (std::size_t i = 0; i < points->size(); ++i)
        m_grid->addPoint((*points)[i].x, (*points)[i].y, static_cast<int>(i));
}

bool CPointSpatialIndex::IsValid() const
{
    // Both parts are needed: a grid created without points can have cells but no array, and
    // Release() leaves m_pPoints as it was.
    return m_grid->hasCells() && m_pPoints != nullptr;
}

void CPointSpatialIndex::GetExtent(double& minX, double& minY, double& maxX, double& maxY) const
{
    minX = m_grid->minX;
    minY = m_grid->minY;
    maxX = m_grid->maxX;
    maxY = m_grid->maxY;
}

void CPointSpatialIndex::GetBlockOfPoint(double x, double y, int& row, int& col) const
{
    m_grid->cellOf(x, y, row, col);
}

bool CPointSpatialIndex::IsIn(double x, double y) const
{
    return m_grid->contains(x, y);
}

bool CPointSpatialIndex::IsValid(int row, int col) const
{
    return m_grid->hasCells() && m_grid->isValidCell(row, col);
}

void CPointSpatialIndex::AppendBlockPoints(int row, int col, std::vector<int>& out) const
{
    const std::vector<int>& bucket = m_grid->bucket(row, col);
    out.insert(out.end(), bucket.begin(), bucket.end());
}

void CPointSpatialIndex::GetPointsInExtent(double minX, double minY, double maxX, double maxY,
                                           std::vector<int>& out) const
{
    if (!IsValid())
        return;
    int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
    GetBlockOfPoint(minX, minY, r1, c1);
    GetBlockOfPoint(maxX, maxY, r2, c2);
    const cad::Point3dArray& points = *m_pPoints;
    // Clamping to the grid lets the query rectangle reach beyond it without touching cells that do
    // not exist.
    for (int r = std::max(r1, 0); r <= std::min(r2, m_grid->rows - 1); ++r) {
        for (int c = std::max(c1, 0); c <= std::min(c2, m_grid->cols - 1); ++c) {
            for (const int i : m_grid->bucket(r, c)) {
                const Point3d& p = points[static_cast<std::size_t>(i)];
                // Cells on the rim of the range also hold points outside the rectangle, so each
                // point is tested; points on the border count as inside.
                if (minX <= p.x && p.x <= maxX && minY <= p.y && p.y <= maxY)
                    out.push_back(i);
            }
        }
    }
}

std::vector<int> CPointSpatialIndex::FindPoint(double x, double y, double tol) const
{
    std::vector<int> found;
    int row = 0;
    int col = 0;
    GetBlockOfPoint(x, y, row, col);
    if (!IsValid() || !IsValid(row, col))
        return found;
    for (const int i : m_grid->bucket(row, col)) {
        const Point3d& p = (*m_pPoints)[static_cast<std::size_t>(i)];
        // The tolerance describes a square, not a circle, and the comparison is strict, so a tol
        // of 0 finds nothing.
        if (tol > std::abs(p.x - x) && tol > std::abs(p.y - y))
            found.push_back(i);
    }
    return found;
}

std::vector<int> CPointSpatialIndex::GetNeighborPoints(int row, int col) const
{
    std::vector<int> indices;
    if (!IsValid(row, col))
        return indices;
    // Cells beyond the edge are left out, so a corner cell of a larger grid yields four cells
    // instead of nine.
    for (int r = row - 1; r <= row + 1; ++r)
        for (int c = col - 1; c <= col + 1; ++c)
            if (IsValid(r, c))
                AppendBlockPoints(r, c, indices);
    return indices;
}

std::vector<int> CPointSpatialIndex::GetNeighborPoints(double x, double y) const
{
    int row = 0;
    int col = 0;
    GetBlockOfPoint(x, y, row, col);
    return GetNeighborPoints(row, col);
}

bool CPointSpatialIndex::GetClosestPoint(const Point3d& pt, Point3d& closest, double& dist, double zTol) const
{
    // Comes first because the array is dereferenced below.
    if (!IsValid()) {
        CRefusalUtil::ShowBox(L"必须先创建空间索引!", L"the work was not done: a point index was used before it was built");
        return false;
    }
    if (!IsIn(pt.x, pt.y))
        return false;
    // Points beyond the adjoining cells are not seen, so the cell size limits how far away a
    // neighbour can be found. Choose the side in CreateBySide with the search distance in mind.
    const std::vector<int> candidates = GetNeighborPoints(pt.x, pt.y);
    return SpatialGrid::closestCandidate(*m_pPoints, candidates, pt, zTol, closest, dist);
}

void CPointSpatialIndex::Release()
{
    m_grid->release();
}
