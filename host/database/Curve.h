#pragma once

#include "host/database/Entity.h"

namespace cad {

class Spline;

// The curve protocol of lines, arcs, circles, polylines, ellipses, splines
// and rays. Parameters run from the start to the end parameter; for
// polylines the parameter of vertex i is i. Operations a curve kind does not
// support answer notApplicable.
class CAD_API Curve : public Entity {
    CAD_RX_DECLARE_MEMBERS(Curve)
public:
    virtual bool isClosed() const;
    virtual bool isPeriodic() const;
    virtual bool isPlanar() const;
    virtual Status getPlane(Plane& plane) const;

    virtual Status getStartParam(double& param) const;
    virtual Status getEndParam(double& param) const;
    virtual Status getStartPoint(Point3d& point) const;
    virtual Status getEndPoint(Point3d& point) const;
    virtual Status getPointAtParam(double param, Point3d& point) const;
    virtual Status getParamAtPoint(const Point3d& point, double& param) const;
    virtual Status getDistAtParam(double param, double& dist) const;
    virtual Status getParamAtDist(double dist, double& param) const;
    virtual Status getDistAtPoint(const Point3d& point, double& dist) const;
    virtual Status getPointAtDist(double dist, Point3d& point) const;
    virtual Status getFirstDeriv(double param, Vector3d& deriv) const;
    virtual Status getFirstDeriv(const Point3d& point, Vector3d& deriv) const;
    virtual Status getSecondDeriv(double param, Vector3d& deriv) const;
    // The closest point of the curve (or of its extension when extend: lines
    // unbounded, arcs full circles, open polylines prolonged at both ends).
    // By default the nearest point of the curve's pieces (getGeomPieces).
    virtual Status getClosestPointTo(const Point3d& given, Point3d& closest, bool extend = false) const;
    // The closest point as seen along a direction: both are projected onto
    // the plane normal to it; the result lies on the curve.
    virtual Status getClosestPointTo(const Point3d& given, const Vector3d& direction, Point3d& closest,
                                     bool extend = false) const;
    // New curves outside any database, owned by the caller.
    virtual Status getOffsetCurves(double offsetDist, EntityArray& offsetCurves) const;
    virtual Status getOffsetCurvesGivenPlaneNormal(const Vector3d& normal, double offsetDist,
                                                   EntityArray& offsetCurves) const;
    virtual Status getSplitCurves(const DoubleArray& params, EntityArray& curveSegments) const;
    virtual Status getSplitCurves(const Point3dArray& points, EntityArray& curveSegments) const;
    virtual Status extend(double newParam);
    virtual Status extend(bool extendStart, const Point3d& toPoint);
    virtual Status getArea(double& area) const;
    virtual Status reverseCurve();
    virtual Status getSpline(Spline*& spline) const;
};

} // namespace cad
