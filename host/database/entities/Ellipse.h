#pragma once

#include "host/database/Curve.h"

namespace cad {

class EllipArc3d;

// An ellipse or elliptical arc: centre, unit normal, major axis (a vector
// from the centre, its length the major radius), the ratio of minor to
// major radius (0 < ratio <= 1), and start and end parameters. The
// parameter is the eccentric angle t of centre + cos(t) * major +
// sin(t) * ratio * (normal x major); angles are the polar angles of the
// points from the major axis.
class CAD_API Ellipse : public Curve {
    CAD_RX_DECLARE_MEMBERS(Ellipse)
public:
    Ellipse() = default;
    Ellipse(const Point3d& center, const Vector3d& normal, const Vector3d& majorAxis, double radiusRatio,
            double startAngle = 0.0, double endAngle = kTwoPi);

    // Refuses a zero major axis, a normal along it and ratios outside (0, 1];
    // the major axis is made perpendicular to the normal.
    Status set(const Point3d& center, const Vector3d& normal, const Vector3d& majorAxis, double radiusRatio,
               double startAngle = 0.0, double endAngle = kTwoPi);
    Point3d center() const { return center_; }
    Status setCenter(const Point3d& center);
    Vector3d normal() const { return normal_; }
    Vector3d majorAxis() const { return majorAxis_; }
    Vector3d minorAxis() const;
    double majorRadius() const { return majorAxis_.length(); }
    double minorRadius() const { return majorRadius() * ratio_; }
    double radiusRatio() const { return ratio_; }
    Status setRadiusRatio(double ratio);
    double startAngle() const { return angleAtParam(startParam_); }
    Status setStartAngle(double angle);
    double endAngle() const { return angleAtParam(endParam()); }
    Status setEndAngle(double angle);
    double startParam() const { return startParam_; }
    Status setStartParam(double param);
    double endParam() const;
    Status setEndParam(double param);
    double paramAtAngle(double angle) const;
    double angleAtParam(double param) const;
    bool isNull() const { return majorRadius() <= kNoDirection; }
    EllipArc3d geometry() const;

    bool isClosed() const override;
    bool isPeriodic() const override { return isClosed(); }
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
    // A spline through points moved to the right of the direction of travel.
    Status getOffsetCurves(double offsetDist, EntityArray& offsetCurves) const override;
    // Elliptical arcs between the parameters; a closed ellipse is cut round
    // its whole turn.
    Status getSplitCurves(const DoubleArray& params, EntityArray& curveSegments) const override;
    using Curve::getSplitCurves;
    Status extend(double newParam) override;
    Status extend(bool extendStart, const Point3d& toPoint) override;
    // The whole ellipse, or the area between an arc and its chord.
    Status getArea(double& area) const override;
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
    Status subGetOsnapPoints(OsnapMode mode, GsMarker gsSelectionMark, const Point3d& pickPoint,
                             const Point3d& lastPoint, const Matrix3d& viewXform, Point3dArray& snapPoints,
                             IntArray& geomIds) const override;
    Status subGetGeomPieces(GeomPieceArray& pieces, bool extended) const override;
    void subList() const override;

private:
    double sweep() const;
    Ellipse* copyWith(double startParam, double endParam) const;
    Status setFrom(const EllipArc3d& arc);
    // Visits each drawing-file field once, in file order (DxfField); the
    // end parameter is filed from its own variable (the writer files the
    // normalized end, the reader takes the end as written).
    template <class Self, class Visit> static void forEachDxfField(Self& self, double& endParam, const Visit& visit);

    Point3d center_;
    Vector3d normal_ = Vector3d::kZAxis;
    Vector3d majorAxis_ = Vector3d::kXAxis;
    double ratio_ = 1.0;
    double startParam_ = 0.0;
    double endParam_ = kTwoPi;
};

} // namespace cad
