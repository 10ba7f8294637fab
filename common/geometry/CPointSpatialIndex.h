#pragma once

#include "common/VrelCommonLibExport.h"
#include "common/geometry/SpatialGridHandle.h"
#include "host/geometry/Point3d.h"

#include <vector>

// A uniform grid of buckets over a point array the caller owns and keeps
// alive and unchanged while the index is used (margin 5.0 on every side).
// Every point is indexed at creation; the index is not extended afterwards.
class VRELCOMMONLIB_API CPointSpatialIndex {
public:
    CPointSpatialIndex();
    // A copy has a grid of its own over the same caller's array.
    CPointSpatialIndex(const CPointSpatialIndex& other);
    CPointSpatialIndex& operator=(const CPointSpatialIndex& other);
    virtual ~CPointSpatialIndex();

    // About perCell points per cell.
    void Create(double minX, double minY, double maxX, double maxY, int perCell, cad::Point3dArray* points);
    // Over the points' bounding box united with the current rectangle.
    void Create(int perCell, cad::Point3dArray* points);
    void CreateBySide(double minX, double minY, double maxX, double maxY, double side, cad::Point3dArray* points);
    void CreateBySide(double side, cad::Point3dArray* points);
    bool IsValid() const;
    // The stored rectangle, margin included.
    void GetExtent(double& minX, double& minY, double& maxX, double& maxY) const;
    // Appends (out is not emptied) the indices of the points inside the
    // rectangle; the first corner must be the lower left one.
    void GetPointsInExtent(double minX, double minY, double maxX, double maxY, std::vector<int>& out) const;
    // The points at (x, y) within tol in both coordinates, searched in the
    // cell of (x, y) only.
    std::vector<int> FindPoint(double x, double y, double tol) const;
    std::vector<int> GetNeighborPoints(int row, int col) const;
    std::vector<int> GetNeighborPoints(double x, double y) const;
    // The nearest point in the plane among the 3 by 3 cells around pt.
    bool GetClosestPoint(const cad::Point3d& pt, cad::Point3d& closest, double& dist, double zTol) const;
    void Release();

private:
    void GetBlockOfPoint(double x, double y, int& row, int& col) const;
    bool IsIn(double x, double y) const;
    bool IsValid(int row, int col) const;
    void AppendBlockPoints(int row, int col, std::vector<int>& out) const;
    // The points' box united with the current rectangle (margin removed).
    void PointsRectangle(const cad::Point3dArray& points, double& minX, double& minY, double& maxX,
                         double& maxY) const;
    void Bucket(cad::Point3dArray* points);

    cad::Point3dArray* m_pPoints = nullptr;
    SpatialGridHandle m_grid;
    double m_dMargin = 5.0;
};
