#pragma once

#include "host/database/Entity.h"

namespace cad {

// A point entity: position in world coordinates, thickness along the
// normal, and the rotation of the plane's X axis its display symbol uses.
class CAD_API DbPoint : public Entity {
    CAD_RX_DECLARE_MEMBERS(DbPoint)
public:
    DbPoint() = default;
    explicit DbPoint(const Point3d& position) : position_(position) {}

    Point3d position() const { return position_; }
    Status setPosition(const Point3d& position);
    double thickness() const { return thickness_; }
    Status setThickness(double thickness);
    Vector3d normal() const { return normal_; }
    Status setNormal(const Vector3d& normal);
    double ecsRotation() const { return ecsRotation_; }
    Status setEcsRotation(double rotation);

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
    // A point meets nothing.
    Status subGetGeomPieces(GeomPieceArray& pieces, bool extended) const override;
    void subList() const override;

private:
    // Visits each drawing-file field once, in file order (DxfField).
    template <class Self, class Visit> static void forEachDxfField(Self& self, const Visit& visit);

    Point3d position_;
    double thickness_ = 0.0;
    Vector3d normal_ = Vector3d::kZAxis;
    double ecsRotation_ = 0.0;
};

} // namespace cad
