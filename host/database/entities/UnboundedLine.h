#pragma once

#include "host/database/Curve.h"

namespace cad {

// What construction lines and rays share: a base point and a unit
// direction; the parameter is the distance from the base point along the
// direction. Not created itself.
class CAD_API UnboundedLine : public Curve {
    CAD_RX_DECLARE_MEMBERS(UnboundedLine)
public:
    Point3d basePoint() const { return base_; }
    Status setBasePoint(const Point3d& point);
    Vector3d unitDir() const { return dir_; }
    // Any non-zero vector; kept as a unit vector.
    Status setUnitDir(const Vector3d& direction);

    bool isPlanar() const override { return true; }
    Status getPlane(Plane& plane) const override;
    Status getPointAtParam(double param, Point3d& point) const override;
    Status getParamAtPoint(const Point3d& point, double& param) const override;
    Status getDistAtParam(double param, double& dist) const override;
    Status getParamAtDist(double dist, double& param) const override;
    Status getFirstDeriv(double param, Vector3d& deriv) const override;
    Status getSecondDeriv(double param, Vector3d& deriv) const override;
    using Curve::getFirstDeriv;
    // In the plane of the direction and world Z (right of the direction of travel).
    Status getOffsetCurves(double offsetDist, EntityArray& offsetCurves) const override;
    Status getOffsetCurvesGivenPlaneNormal(const Vector3d& normal, double offsetDist,
                                           EntityArray& offsetCurves) const override;
    Status getSplitCurves(const DoubleArray& params, EntityArray& curveSegments) const override;
    using Curve::getSplitCurves;
    Status getArea(double& area) const override;

    Status dwgOutFields(DwgFiler* filer) const override;
    Status dwgInFields(DwgFiler* filer) override;
    Status dxfOutFields(DxfFiler* filer) const override;
    Status dxfInFields(DxfFiler* filer) override;

protected:
    UnboundedLine() = default;
    UnboundedLine(const Point3d& base, const Vector3d& direction);

    // Whether the line runs to infinity behind its base point too.
    virtual bool bothWays() const = 0;
    virtual const wchar_t* subclassName() const = 0;

    Status subGetGeomExtents(Extents3d& extents) const override;
    Status subTransformBy(const Matrix3d& xform) override;
    Status subGetGripPoints(Point3dArray& grips, IntArray& osnapModes, IntArray& geomIds) const override;
    Status subMoveGripPointsAt(const IntArray& indices, const Vector3d& offset) override;
    Status subGetOsnapPoints(OsnapMode mode, GsMarker gsSelectionMark, const Point3d& pickPoint,
                             const Point3d& lastPoint, const Matrix3d& viewXform, Point3dArray& snapPoints,
                             IntArray& geomIds) const override;
    Status subGetGeomPieces(GeomPieceArray& pieces, bool extended) const override;
    void subList() const override;

    double lowestParam() const { return bothWays() ? -1e300 : 0.0; }

    Point3d base_;
    Vector3d dir_ = Vector3d::kXAxis;

private:
    // Visits each drawing-file field once, in file order (DxfField).
    template <class Self, class Visit> static void forEachDxfField(Self& self, const Visit& visit);
};

} // namespace cad
