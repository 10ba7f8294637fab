/*
 * Supplies the default behaviour that curve kinds inherit. The basic queries answer notApplicable
 * until a kind overrides them, and the composite ones are built on top: requests by point or
 * distance are first turned into a parameter, and nearest-point searches run over the pieces from
 * getGeomPieces. A kind therefore gains the composite operations by overriding the basic ones, and
 * a failing step hands its status straight to the caller.
 */
#include "host/database/Curve.h"

#include "host/base/RxClass.h"
#include "host/database/entities/GeomPiece.h"

namespace cad {

CAD_RX_DEFINE_HOST_CLASS(Curve, Entity, L"", nullptr)

bool Curve::isClosed() const { return false; }
bool Curve::isPeriodic() const { return false; }
bool Curve::isPlanar() const { return false; }
Status Curve::getPlane(Plane&) const { return Status::notApplicable; }
// Nothing is written to the out parameter here, so callers have to check the status before they
// read it.
Status Curve::getStartParam(double&) const { return Status::notApplicable; }
Status Curve::getEndParam(double&) const { return Status::notApplicable; }
Status Curve::getStartPoint(Point3d&) const { return Status::notApplicable; }
Status Curve::getEndPoint(Point3d&) const { return Status::notApplicable; }
Status Curve::getPointAtParam(double, Point3d&) const { return Status::notApplicable; }
Status Curve::getParamAtPoint(const Point3d&, double&) const { return Status::notApplicable; }
Status Curve::getDistAtParam(double, double&) const { return Status::notApplicable; }
Status Curve::getParamAtDist(double, double&) const { return Status::notApplicable; }
// Overriding just one overload of a name in a derived class hides the others from calls made
// through that class, unless a using declaration brings them back.
Status Curve::getFirstDeriv(double, Vector3d&) const { return Status::notApplicable; }
Status Curve::getSecondDeriv(double, Vector3d&) const { return Status::notApplicable; }
Status Curve::getOffsetCurves(double, EntityArray&) const { return Status::notApplicable; }
Status Curve::getSplitCurves(const DoubleArray&, EntityArray&) const { return Status::notApplicable; }
Status Curve::extend(double) { return Status::notApplicable; }
Status Curve::extend(bool, const Point3d&) { return Status::notApplicable; }
Status Curve::getArea(double&) const { return Status::notApplicable; }
Status Curve::reverseCurve() { return Status::notApplicable; }
Status Curve::getSpline(Spline*&) const { return Status::notApplicable; }

// The operations below are defined through the parameter protocol, so each
// curve kind only supplies that.

Status Curve::getDistAtPoint(const Point3d& point, double& dist) const
{
    double param = 0.0;
    const Status s = getParamAtPoint(point, param);
    return s == Status::ok ? getDistAtParam(param, dist) : s;
}

Status Curve::getPointAtDist(double dist, Point3d& point) const
{
    double param = 0.0;
    const Status s = getParamAtDist(dist, param);
    return s == Status::ok ? getPointAtParam(param, point) : s;
}

Status Curve::getFirstDeriv(const Point3d& point, Vector3d& deriv) const
{
    double param = 0.0;
    const Status s = getParamAtPoint(point, param);
    return s == Status::ok ? getFirstDeriv(param, deriv) : s;
}

Status Curve::getClosestPointTo(const Point3d& given, Point3d& closest, bool extend) const
{
    GeomPieceArray pieces;
    if (const Status s = getGeomPieces(pieces, extend); s != Status::ok)
        return s;
    return GeomPiece::closestPointTo(pieces, given, closest) ? Status::ok : Status::degenerateGeometry;
}

Status Curve::getClosestPointTo(const Point3d& given, const Vector3d& direction, Point3d& closest, bool extend) const
{
    // The pieces flattened along the direction; the nearest flat point is
    // lifted back onto its piece.
    if (direction.length() <= kNoDirection)
        return Status::invalidInput;
    GeomPieceArray pieces;
    if (const Status s = getGeomPieces(pieces, extend); s != Status::ok)
        return s;
    // The plane passes through the given point, which is therefore its own projection, so each
    // distance below is measured within the plane.
    const Plane plane(given, direction);
    // Distances are never negative, so -1 marks that no piece has been seen yet; an empty piece
    // list leaves it there and ends in degenerateGeometry with closest untouched.
    double best = -1.0;
    for (const GeomPiece& piece : pieces) {
        const GeomPiece flat = piece.projectedOnto(plane);
        const Point3d p = flat.closestPointTo(given);
        const double d = p.distanceTo(given);
        // Strictly smaller, so the earliest piece wins among equally near ones.
        if (best < 0.0 || d < best) {
            best = d;
            closest = piece.liftFrom(flat, p, direction);
        }
    }
    return best < 0.0 ? Status::degenerateGeometry : Status::ok;
}

Status Curve::getOffsetCurvesGivenPlaneNormal(const Vector3d&, double offsetDist, EntityArray& offsetCurves) const
{
    return getOffsetCurves(offsetDist, offsetCurves);
}

Status Curve::getSplitCurves(const Point3dArray& points, EntityArray& curveSegments) const
{
    // Every point becomes a parameter before any curve is made, so a point that fails returns with
    // curveSegments untouched. The parameters keep the order of the points.
    DoubleArray params;
    for (const Point3d& p : points) {
        double param = 0.0;
        if (const Status s = getParamAtPoint(p, param); s != Status::ok)
            return s;
        params.push_back(param);
    }
    return getSplitCurves(params, curveSegments);
}

} // namespace cad
