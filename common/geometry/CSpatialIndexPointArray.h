#pragma once

#include "common/VrelCommonLibExport.h"
#include "common/geometry/SpatialGridHandle.h"
#include "host/geometry/Point3d.h"

#include <optional>
#include <vector>

// A set of 3D points bucketed on a uniform grid over a fixed rectangle of
// the plane (margin 5.0 on every side). It refuses points too close to a
// stored one and finds stored points near a point, the closest one, and
// those in a rectangle; only the 3 by 3 cells around a point are searched.
class VRELCOMMONLIB_API CSpatialIndexPointArray {
public:
    CSpatialIndexPointArray();
    // A copy starts with the source's points and rectangle and a grid of its own.
    CSpatialIndexPointArray(const CSpatialIndexPointArray& other);
    CSpatialIndexPointArray& operator=(const CSpatialIndexPointArray& other);
    virtual ~CSpatialIndexPointArray();

    // At most 1000 cells along the longer side; a zero cell size means 1.
    // On an index that has a grid, the grid is made anew and the stored
    // points inside the new rectangle are put into it.
    void Create(double minX, double minY, double maxX, double maxY, double cellSize);
    // Refused (false) when a stored point lies within xyTol in the plane
    // (and within zTol in height), or pt is outside the rectangle.
    bool Insert(const cad::Point3d& pt, double xyTol, double zTol);
    // A square test in the plane: both coordinates strictly within xyTol.
    bool Exist(const cad::Point3d& pt, double xyTol, double zTol) const;
    bool GetClosestPoint(const cad::Point3d& pt, cad::Point3d& closest, double& dist, double zTol) const;
    // The first corner must be the lower left one.
    void GetPointsInRectangle(const cad::Point2d& lowerLeft, const cad::Point2d& upperRight, double tol,
                              cad::Point3dArray& out) const;
    // Frees the grid; the points stay.
    void Release();

private:
    void GetBlockOfPoint(double x, double y, int& row, int& col) const;
    bool IsIn(const cad::Point3d& pt) const;
    std::vector<int> GetNeighborPoints(int row, int col) const;
    // The stored points of pt's cell and the eight around it; none outside
    // the rectangle, nor (after a warning) without a grid.
    std::optional<std::vector<int>> GetCandidatesAround(const cad::Point3d& pt) const;
    bool HasGrid() const;

    cad::Point3dArray m_points;
    SpatialGridHandle m_grid;
    double m_dMargin = 5.0;
};
