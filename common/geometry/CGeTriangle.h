#pragma once

#include "common/VrelCommonLibExport.h"
#include "host/geometry/Point3d.h"

// One triangle of a triangulated surface: plan-view operations on x and y,
// z is the elevation. Edge 0 runs from vertex 0 to 1, edge 1 from 1 to 2,
// edge 2 from 2 to 0.
class VRELCOMMONLIB_API CGeTriangle {
public:
    CGeTriangle() = default;
    CGeTriangle(const cad::Point3d& p0, const cad::Point3d& p1, const cad::Point3d& p2);
    explicit CGeTriangle(cad::Point3d (&points)[3]);
    // Its first three points; it must hold three.
    explicit CGeTriangle(const cad::Point3dArray& points);
    virtual ~CGeTriangle();

    cad::Point3d GetVert(int i) const;
    // An index outside 0 .. 2 is ignored.
    void SetVert(int i, const cad::Point3d& p);
    cad::Point2d GetGravityCenter() const;
    void GetMinMaxElevation(double& minZ, double& maxZ) const;
    // (0, 1, 2) when counterclockwise in plan or collinear, else (0, 2, 1).
    void SortVerts(int (&order)[3]) const;
    // Exchanges points 1 and 2 when the three run clockwise.
    static void SortVerts(cad::Point3d (&points)[3]);
    // False for collinear vertices.
    bool GetOuterCircleCenter(cad::Point2d& centre) const;
    // Every vertex lies at least tol from the line through the other two.
    bool IsValid(double tol) const;
    // z of the triangle's plane at (x, y); -9999 for a vertical plane.
    double GetElevation(double x, double y) const;
    // The square of the plan area.
    double AreaSquare() const;
    bool AreaIsValid() const;
    // Where the contour at the level crosses the edges. With halfOpen a
    // contour through a vertex is found on one of its edges only. points[1]
    // and edges[1] are written only when a second crossing is stored.
    bool GetContourPoint(double level, cad::Point3d (&points)[2], int (&edges)[2], bool halfOpen) const;
    // The same with edge 0 starting at (x1, y0, z0) and edge 2 ending at
    // (x2, y0, z0).
    bool GetContourPointForTriangleSurface(double level, cad::Point3d (&points)[2], int (&edges)[2],
                                           bool halfOpen) const;
    // Slope as a ratio, aspect in degrees in [0, 360).
    void GetSlopeAndAspect(double& slope, double& aspect) const;

private:
    bool FindContourPoints(const cad::Point3d (&ends)[3][2], double level, cad::Point3d (&points)[2],
                           int (&edges)[2], bool halfOpen, bool replaceThroughVertex) const;

    cad::Point3d m_verts[3];
};
