#pragma once

#include "host/database/Entity.h"
#include "host/database/entities/BoundaryLoop.h"

namespace cad {

// A plane area bounded by closed loops: the first loop is the outside, the
// others are holes in it. Loops are kept in the coordinates of the plane
// (normal and elevation, arbitrary-axis X and Y) as lines, circular and
// elliptical arcs and splines. Boolean operations are not offered.
class AreaProperties2d;
class Matrix2d;

class CAD_API Region : public Entity {
    CAD_RX_DECLARE_MEMBERS(Region)
public:
    Region();
    ~Region() override;

    // Regions from curves (owned by the caller, none taken over): each
    // closed curve, and each set of curves meeting end to end, bounds an
    // area; an area wholly inside another becomes a hole of it (an area
    // inside a hole is a region again). The curves must lie in one plane.
    // New regions, outside any database, are appended; invalidInput when
    // the curves close no area or do not lie in one plane.
    static Status createFromCurves(const EntityArray& curveSegments, EntityArray& regions);

    bool isNull() const { return loops_.empty(); }
    int numLoops() const { return static_cast<int>(loops_.size()); }
    // Loop 0 is the outside; invalidIndex otherwise.
    Status getLoopAt(int index, BoundaryLoop& loop) const;
    // The outside and the holes, in plane coordinates; invalidInput unless
    // the outside has holes only inside it.
    Status setLoops(const std::vector<BoundaryLoop>& loops);
    Vector3d normal() const { return normal_; }
    double elevation() const { return elevation_; }
    Status setNormal(const Vector3d& normal);
    Status setElevation(double elevation);
    Status getPlane(Plane& plane) const;
    Matrix3d planeToWorld() const;

    Status getArea(double& area) const;
    Status getPerimeter(double& perimeter) const;
    // Area properties in the 2D coordinates that origin and the axes (unit,
    // perpendicular, in the region's plane) define: moments of inertia
    // about those axes, the product of inertia, principal moments and axes
    // through the centroid, radii of gyration, and the extents.
    // invalidInput for axes that do not lie in the plane.
    Status getAreaProp(const Point3d& origin, const Vector3d& xAxis, const Vector3d& yAxis, double& perimeter,
                       double& area, Point2d& centroid, double momInertia[2], double& prodInertia,
                       double prinMoments[2], Vector2d prinAxes[2], double radiiGyration[2], Point2d& extentsLow,
                       Point2d& extentsHigh) const;

    Status dwgOutFields(DwgFiler* filer) const override;
    Status dwgInFields(DwgFiler* filer) override;
    Status dxfOutFields(DxfFiler* filer) const override;
    Status dxfInFields(DxfFiler* filer) override;

protected:
    bool subWorldDraw(GiWorldDraw* wd) override;
    Status subGetGeomExtents(Extents3d& extents) const override;
    Status subTransformBy(const Matrix3d& xform) override;
    // The curves of the loops, in world coordinates.
    Status subExplode(EntityArray& pieces) const override;
    Status subGetGripPoints(Point3dArray& grips, IntArray& osnapModes, IntArray& geomIds) const override;
    Status subMoveGripPointsAt(const IntArray& indices, const Vector3d& offset) override;
    Status subGetOsnapPoints(OsnapMode mode, GsMarker gsSelectionMark, const Point3d& pickPoint,
                             const Point3d& lastPoint, const Matrix3d& viewXform, Point3dArray& snapPoints,
                             IntArray& geomIds) const override;
    Status subGetGeomPieces(GeomPieceArray& pieces, bool extended) const override;
    void subList() const override;

private:
    AreaProperties2d properties(const Matrix2d& toFrame) const;

    Vector3d normal_ = Vector3d::kZAxis;
    double elevation_ = 0.0;
    std::vector<BoundaryLoop> loops_;
    // Solid-modeler data read from other programs' files, written back as read.
    std::vector<TypedValue> modelerData_;
};

} // namespace cad
