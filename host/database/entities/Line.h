/*
 * Declares the straight segment entity as two world points, a thickness and a normal. Its curve
 * queries work in a parameter that equals the distance from the start, so parameters and distances
 * along the curve share one scale that reaches length() at the end point. Edits, filing, drawing,
 * grips and snaps plug into Curve as overrides, most of them reporting through a Status.
 */
#pragma once

#include "host/database/Curve.h"

namespace cad {

// A straight line segment in world coordinates. The parameter is the
// distance from the start point.
class CAD_API Line : public Curve {
    CAD_RX_DECLARE_MEMBERS(Line)
public:
    Line() = default;
    // The points are taken as given, so coincident ones are accepted and length() is then 0.
    // Thickness 0 and the +Z normal come from the member initialisers, whatever the direction of
    // the segment.
    Line(const Point3d& start, const Point3d& end) : start_(start), end_(end) {}

    Point3d startPoint() const { return start_; }
    Status setStartPoint(const Point3d& p);
    Point3d endPoint() const { return end_; }
    Status setEndPoint(const Point3d& p);
    double thickness() const { return thickness_; }
    Status setThickness(double thickness);
    Vector3d normal() const { return normal_; }
    Status setNormal(const Vector3d& normal);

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
    // Declaring this overload hides the others of the same name in Curve; the using declaration
    // below brings them back for callers that hold a Line.
    Status getFirstDeriv(double param, Vector3d& deriv) const override;
    Status getSecondDeriv(double param, Vector3d& deriv) const override;
    using Curve::getFirstDeriv;
    // To the right of the direction of travel (seen against the normal) for a positive distance.
    Status getOffsetCurves(double offsetDist, EntityArray& offsetCurves) const override;
    Status getOffsetCurvesGivenPlaneNormal(const Vector3d& normal, double offsetDist,
                                           EntityArray& offsetCurves) const override;
    Status getSplitCurves(const DoubleArray& params, EntityArray& curveSegments) const override;
    using Curve::getSplitCurves;
    // Since the parameter is a distance from the start, a value above length() lies past the end
    // and a negative one before the start.
    Status extend(double newParam) override;
    Status extend(bool extendStart, const Point3d& toPoint) override;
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
    Status subGetStretchPoints(Point3dArray& points) const override;
    Status subMoveStretchPointsAt(const IntArray& indices, const Vector3d& offset) override;
    Status subGetOsnapPoints(OsnapMode mode, GsMarker gsSelectionMark, const Point3d& pickPoint,
                             const Point3d& lastPoint, const Matrix3d& viewXform, Point3dArray& snapPoints,
                             IntArray& geomIds) const override;
    Status subGetGeomPieces(GeomPieceArray& pieces, bool extended) const override;
    void subList() const override;

private:
    // Computed from the points on each call, so it follows a change to either one. From (0,0,0) to
    // (3,4,0) it gives 5, which is also the parameter of the end point.
    double length() const { return start_.distanceTo(end_); }
    Vector3d direction() const;
    Line* copyWith(const Point3d& start, const Point3d& end) const;
    // Visits each drawing-file field once, in file order (DxfField).
    template <class Self, class Visit> static void forEachDxfField(Self& self, const Visit& visit);

    Point3d start_;
    Point3d end_;
    double thickness_ = 0.0;
    // Kept separately from the points: two points alone do not settle which plane the segment
    // belongs to.
    Vector3d normal_ = Vector3d::kZAxis;
};

} // namespace cad
