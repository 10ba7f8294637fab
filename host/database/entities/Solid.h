#pragma once

#include "host/database/Entity.h"
#include "host/database/entities/QuadCorners.h"

namespace cad {

// A 2D solid: a filled quadrilateral (a triangle when the last two points
// coincide) in the plane of its normal, optionally extruded by a thickness
// along the normal. The outline runs through points 0, 1, 3 and 2, as the
// drawing files define it. Points are kept and given in world coordinates.
class CAD_API Solid : public Entity {
    CAD_RX_DECLARE_MEMBERS(Solid)
public:
    Solid();
    Solid(const Point3d& pt0, const Point3d& pt1, const Point3d& pt2, const Point3d& pt3);
    Solid(const Point3d& pt0, const Point3d& pt1, const Point3d& pt2);

    // Index 0 to 3; invalidIndex otherwise.
    Status getPointAt(std::uint16_t index, Point3d& point) const;
    Status setPointAt(std::uint16_t index, const Point3d& point);
    double thickness() const { return thickness_; }
    Status setThickness(double thickness);
    Vector3d normal() const { return normal_; }
    // A zero vector is refused (degenerateGeometry).
    Status setNormal(const Vector3d& normal);
    bool isTriangle() const;

    Status dwgOutFields(DwgFiler* filer) const override;
    Status dwgInFields(DwgFiler* filer) override;
    Status dxfOutFields(DxfFiler* filer) const override;
    Status dxfInFields(DxfFiler* filer) override;

protected:
    bool subWorldDraw(GiWorldDraw* wd) override;
    Status subGetGeomExtents(Extents3d& extents) const override;
    Status subTransformBy(const Matrix3d& xform) override;
    Status subGetGripPoints(Point3dArray& grips, IntArray& osnapModes, IntArray& geomIds) const override;
    Status subMoveGripPointsAt(const IntArray& indices, const Vector3d& offset) override;
    Status subGetOsnapPoints(OsnapMode mode, GsMarker gsSelectionMark, const Point3d& pickPoint,
                             const Point3d& lastPoint, const Matrix3d& viewXform, Point3dArray& snapPoints,
                             IntArray& geomIds) const override;
    // The outline edges: other entities meet the solid there.
    Status subGetGeomPieces(GeomPieceArray& pieces, bool extended) const override;
    void subList() const override;

private:
    // The corners in outline order (0, 1, 3, 2), three for a triangle.
    Point3dArray outline() const;
    // Visits each drawing-file field once, in file order (DxfField): the
    // corners and the normal as the file gives them.
    template <class Self, class Corners, class Normal, class Visit>
    static void forEachDxfField(Self& self, Corners& ocsCorners, Normal& normal, const Visit& visit);

    QuadCorners points_;
    double thickness_ = 0.0;
    Vector3d normal_ = Vector3d::kZAxis;
};

} // namespace cad
