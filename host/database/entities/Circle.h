/*
 * Declares a flat, closed curve stored as four values: centre, radius, thickness and normal.
 * Diameter and circumference are worked out from the radius on each call, so the setters have no
 * derived value to keep in step. The setters report a Status, which callers need to check before
 * relying on the new value. The public overrides answer Curve's questions by parameter, point and
 * distance, while the protected ones cover drawing, extents, transforms, grips, snaps and listing.
 */
#pragma once

#include "host/database/Curve.h"

namespace cad {

// A forward declaration is enough here because geometry() is only declared; code that calls it
// needs the full type.
class CircArc3d;

// A circle: centre in world coordinates, radius and normal. The parameter
// is the angle from the X axis of the normal's plane (arbitrary-axis rule),
// 0 to 2 pi; start and end point are the point at angle 0.
class CAD_API Circle : public Curve {
    CAD_RX_DECLARE_MEMBERS(Circle)
public:
    Circle() = default;
    Circle(const Point3d& center, const Vector3d& normal, double radius);

    Point3d center() const { return center_; }
    Status setCenter(const Point3d& center);
    double radius() const { return radius_; }
    Status setRadius(double radius);
    double thickness() const { return thickness_; }
    Status setThickness(double thickness);
    Vector3d normal() const { return normal_; }
    Status setNormal(const Vector3d& normal);
    // Arc length is radius times angle, so this is the length of one full turn: radius 2 gives
    // about 12.566.
    double circumference() const { return kTwoPi * radius_; }
    double diameter() const { return 2.0 * radius_; }
    CircArc3d geometry() const;

    bool isClosed() const override { return true; }
    bool isPeriodic() const override { return true; }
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
    // Declaring this overload hides the others of the same name in Curve, so the using line below
    // brings them back.
    Status getFirstDeriv(double param, Vector3d& deriv) const override;
    Status getSecondDeriv(double param, Vector3d& deriv) const override;
    using Curve::getFirstDeriv;
    // Radius plus the distance (outwards for a positive one).
    Status getOffsetCurves(double offsetDist, EntityArray& offsetCurves) const override;
    // Arcs between consecutive parameters around the circle; at least two
    // distinct parameters are needed.
    Status getSplitCurves(const DoubleArray& params, EntityArray& curveSegments) const override;
    using Curve::getSplitCurves;
    Status getArea(double& area) const override;
    // The normal turns round.
    Status reverseCurve() override;

    // Binary fields carry no group codes, so dwgInFields has to read in the order written here.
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
    Point3dArray quadrants() const;

    Point3d center_;
    double radius_ = 1.0;
    // Signed: a negative value pushes the shape out against normal_.
    double thickness_ = 0.0;
    // With +Z the plane's X axis is world X, so parameter 0 lies one radius along X from the
    // centre and pi/2 one radius along Y.
    Vector3d normal_ = Vector3d::kZAxis;
};

} // namespace cad
