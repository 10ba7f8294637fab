#pragma once

#include "host/database/Curve.h"

namespace cad {

class CircArc3d;

// A circular arc: centre in world coordinates, radius, and start and end
// angles measured counterclockwise about the normal from the X axis of the
// normal's plane (the arbitrary-axis rule). The arc runs counterclockwise
// from start to end; the parameter is the angle, from the start angle to
// the start angle plus the sweep.
class CAD_API Arc : public Curve {
    CAD_RX_DECLARE_MEMBERS(Arc)
public:
    Arc() = default;
    Arc(const Point3d& center, double radius, double startAngle, double endAngle);
    Arc(const Point3d& center, const Vector3d& normal, double radius, double startAngle, double endAngle);

    Point3d center() const { return center_; }
    Status setCenter(const Point3d& center);
    double radius() const { return radius_; }
    Status setRadius(double radius);
    double startAngle() const { return startAngle_; }
    Status setStartAngle(double angle);
    double endAngle() const { return endAngle_; }
    Status setEndAngle(double angle);
    double thickness() const { return thickness_; }
    Status setThickness(double thickness);
    Vector3d normal() const { return normal_; }
    Status setNormal(const Vector3d& normal);
    // The included angle, in (0, 2 pi].
    double totalAngle() const;
    double length() const { return radius_ * totalAngle(); }
    // The arc as a geometric arc (angles measured from the plane's X axis).
    CircArc3d geometry() const;

    bool isPlanar() const override { return true; }
    Status getPlane(Plane& plane) const override;
    Status getStartParam(double& param) const override;
    Status getEndParam(double& param) const override;
    Status getStartPoint(Point3d& point) const override;
    Status getEndPoint(Point3d& point) const override;
    Status getPointAtParam(double param, Point3d& point) const override;
    Status getParamAtPoint(const Point3d& point, double& param) const override;
    Status getDistAtParam(double param, double& dist) const override;
    Status getParamAtDist(double dist, double& param) const override;
    Status getFirstDeriv(double param, Vector3d& deriv) const override;
    Status getSecondDeriv(double param, Vector3d& deriv) const override;
    using Curve::getFirstDeriv;
    // Radius plus the distance (outwards for a positive one).
    Status getOffsetCurves(double offsetDist, EntityArray& offsetCurves) const override;
    Status getSplitCurves(const DoubleArray& params, EntityArray& curveSegments) const override;
    using Curve::getSplitCurves;
    Status extend(double newParam) override;
    Status extend(bool extendStart, const Point3d& toPoint) override;
    // The area between the arc and its chord.
    Status getArea(double& area) const override;
    // The same points the other way: the normal turns round.
    Status reverseCurve() override;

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
    Status subGetStretchPoints(Point3dArray& points) const override;
    Status subMoveStretchPointsAt(const IntArray& indices, const Vector3d& offset) override;
    Status subGetOsnapPoints(OsnapMode mode, GsMarker gsSelectionMark, const Point3d& pickPoint,
                             const Point3d& lastPoint, const Matrix3d& viewXform, Point3dArray& snapPoints,
                             IntArray& geomIds) const override;
    Status subGetGeomPieces(GeomPieceArray& pieces, bool extended) const override;
    void subList() const override;

private:
    double endParam() const { return startAngle_ + totalAngle(); }
    Point3d pointAt(double angle) const;
    Arc* copyWith(double startAngle, double endAngle) const;
    // Start, middle and end as an arc through them, keeping the normal.
    Status setThrough(const Point3d& start, const Point3d& mid, const Point3d& end);
    // Visits each drawing-file field once, in file order (DxfField); the
    // centre is filed in the plane of the normal.
    template <class Self, class Visit>
    static void forEachDxfField(Self& self, Point3d& ocsCenter, const Visit& visit);

    Point3d center_;
    double radius_ = 1.0;
    double startAngle_ = 0.0;
    double endAngle_ = kPi;
    double thickness_ = 0.0;
    Vector3d normal_ = Vector3d::kZAxis;
};

} // namespace cad
