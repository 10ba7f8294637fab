#pragma once

#include "host/database/Curve.h"
#include "host/geometry/NurbCurve3d.h"

namespace cad {

// A NURBS curve: degree, knots, control points and weights (none: not
// rational), closed and periodic flags, and optionally the fit points (with
// tolerance and end tangents) it was interpolated through. The parameter is
// the knot parameter.
class CAD_API Spline : public Curve {
    CAD_RX_DECLARE_MEMBERS(Spline)
public:
    Spline() = default;
    // Through the fit points; zero tangents leave the ends free.
    explicit Spline(const Point3dArray& fitPoints, int degree = 3, double fitTolerance = 0.0);
    Spline(const Point3dArray& fitPoints, const Vector3d& startTangent, const Vector3d& endTangent, int degree = 3,
           double fitTolerance = 0.0);
    Spline(int degree, bool rational, bool closed, bool periodic, const Point3dArray& controlPoints,
           const DoubleArray& knots, const DoubleArray& weights, double controlPointTolerance = 1e-10,
           double knotTolerance = 1e-10);

    // Replaces the definition; refuses one that does not make a curve.
    Status setNurbsData(int degree, bool rational, bool closed, bool periodic, const Point3dArray& controlPoints,
                        const DoubleArray& knots, const DoubleArray& weights, double controlPointTolerance = 1e-10,
                        double knotTolerance = 1e-10);
    Status getNurbsData(int& degree, bool& rational, bool& closed, bool& periodic, Point3dArray& controlPoints,
                        DoubleArray& knots, DoubleArray& weights, double& controlPointTolerance,
                        double& knotTolerance) const;
    // Interpolates the fit points and keeps them with the curve.
    Status setFitData(const Point3dArray& fitPoints, int degree, double fitTolerance, const Vector3d& startTangent,
                      const Vector3d& endTangent);
    Status getFitData(Point3dArray& fitPoints, int& degree, double& fitTolerance, Vector3d& startTangent,
                      Vector3d& endTangent) const;
    bool hasFitData() const { return !fitPoints_.empty(); }
    Status purgeFitData();

    int degree() const { return curve_.degree(); }
    bool isRational() const { return curve_.isRational(); }
    bool isNull() const { return !curve_.isValid(); }
    int numControlPoints() const { return static_cast<int>(curve_.controlPoints().size()); }
    Status getControlPointAt(int index, Point3d& point) const;
    Status setControlPointAt(int index, const Point3d& point);
    int numFitPoints() const { return static_cast<int>(fitPoints_.size()); }
    Status getFitPointAt(int index, Point3d& point) const;
    Status setFitPointAt(int index, const Point3d& point);
    double fitTolerance() const { return fitTolerance_; }
    Status getSamplePoints(int numSamples, Point3dArray& points) const;
    const NurbCurve3d& geometry() const { return curve_; }
    // The normal of the plane the control points lie in; false when they
    // lie in none.
    bool getPlaneNormal(Vector3d& normal) const;

    bool isClosed() const override;
    bool isPeriodic() const override { return periodic_; }
    bool isPlanar() const override;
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
    // Planar splines only: a spline through points moved to the right.
    Status getOffsetCurves(double offsetDist, EntityArray& offsetCurves) const override;
    // Exact pieces (knot insertion); fit data is not carried over.
    Status getSplitCurves(const DoubleArray& params, EntityArray& curveSegments) const override;
    using Curve::getSplitCurves;
    // Of the polygon of closely spaced points, closed by the chord.
    Status getArea(double& area) const override;
    Status reverseCurve() override;
    Status getSpline(Spline*& spline) const override;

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
    // Points dense enough to follow every knot span.
    Point3dArray densePoints() const;
    Status refit();

    NurbCurve3d curve_;
    bool closed_ = false;
    bool periodic_ = false;
    double controlPointTolerance_ = 1e-10;
    double knotTolerance_ = 1e-10;
    Point3dArray fitPoints_;
    Vector3d startTangent_;
    Vector3d endTangent_;
    double fitTolerance_ = 0.0;
};

} // namespace cad
