#pragma once

#include "host/geometry/Point3d.h"

#include <vector>

namespace cad {
class Entity;
class Extents3d;
} // namespace cad

// The uniform grid of buckets the spatial indexes share: a rectangle of the
// plane cut into square cells, each holding the indices of the items it
// covers. A point's cell is ((y - minY) / side, (x - minX) / side), each
// truncated toward zero and not clamped: cells outside the grid do not
// exist and hold nothing. Not exported: each index owns one.
class SpatialGrid {
public:
    double minX = 1e40;
    double minY = 1e40;
    double maxX = -1e40;
    double maxY = -1e40;
    int rows = 0;
    int cols = 0;
    double cellSize = 0.0;

    // The empty rectangle; an existing grid is released.
    void reset();
    void setRectangle(double x1, double y1, double x2, double y2);
    double width() const { return maxX - minX; }
    double height() const { return maxY - minY; }

    // Cells of the side over the rectangle (at least one each way), buckets
    // empty. A side so small that the cells would not fit in memory is
    // widened until they do.
    void allocate(double side);
    // Cells of the given counts and side, without the adjustments of allocate.
    void allocate(double side, int rowCount, int colCount);
    void release();
    bool hasCells() const { return !cells_.empty(); }

    void cellOf(double x, double y, int& row, int& col) const;
    bool isValidCell(int row, int col) const { return row >= 0 && row < rows && col >= 0 && col < cols; }
    std::vector<int>& bucket(int row, int col) { return cells_[static_cast<std::size_t>(row) * cols + col]; }
    const std::vector<int>& bucket(int row, int col) const
    {
        return cells_[static_cast<std::size_t>(row) * cols + col];
    }
    // Inclusive test against the rectangle.
    bool contains(double x, double y) const { return minX <= x && x <= maxX && minY <= y && y <= maxY; }

    // Puts the index into the bucket of the point's cell, when that exists.
    void addPoint(double x, double y, int index);
    // Puts the index into every cell the box covers, when the box meets the
    // rectangle (within 1e-7).
    void addBox(double x1, double y1, double x2, double y2, int index);

    // The entity's geometric extents, bucketed by addBox; false when the
    // host cannot compute them (or, with visibleOnly, for an invisible entity).
    bool addEntity(const cad::Entity* entity, int index, bool visibleOnly);
    // Whether the entity's extents exist and meet the rectangle of the two
    // corners (any order) within tol.
    static bool entityMeets(const cad::Entity* entity, double x1, double y1, double x2, double y2, double tol);
    // Whether the box meets that rectangle within tol.
    static bool boxMeets(const cad::Extents3d& box, double x1, double y1, double x2, double y2, double tol);
    // Of the points at the candidate indices within zTol in height, the one
    // nearest to pt in the plane; false when there is none (dist is left
    // alone when there are no candidates).
    static bool closestCandidate(const cad::Point3dArray& points, const std::vector<int>& candidates,
                                 const cad::Point3d& pt, double zTol, cad::Point3d& closest, double& dist);

    // Indices of the cells between the cells of two corners (any order),
    // row by row, each index once in order of first encounter.
    void collectInRange(double x1, double y1, double x2, double y2, std::vector<int>& out) const;
    // Indices of the 3 by 3 cells around the cell of (row, col), row by row,
    // each index once in order of first encounter; nothing when the cell
    // does not exist.
    void collectNeighbourhood(int row, int col, std::vector<int>& out) const;

private:
    // Marks indices seen during one collection, so repeats across cells are
    // skipped in constant time.
    bool firstSight(int index) const;
    void startCollection() const;

    std::vector<std::vector<int>> cells_;
    mutable std::vector<unsigned> marks_;
    mutable unsigned generation_ = 0;
};
