#pragma once

#include "host/database/Curve.h"
#include "host/database/entities/PlanePath.h"

namespace cad {

class Matrix2d;
class SegmentPath;

// What the lightweight and the 2D polyline share: vertices with bulges and
// widths in the coordinates of a plane (normal and elevation), a thickness,
// and the curve protocol over those vertices. Vertex i of the curve lies at
// parameter i; the parameter runs with the length along straight segments
// and with the angle along arcs. Not created itself.
class CAD_API PlanarPolyline : public Curve {
    CAD_RX_DECLARE_MEMBERS(PlanarPolyline)
public:
    double elevation() const { return elevation_; }
    Status setElevation(double elevation);
    Vector3d normal() const { return normal_; }
    Status setNormal(const Vector3d& normal);
    double thickness() const { return thickness_; }
    Status setThickness(double thickness);
    double length() const;
    // The curve's vertices in plane coordinates, with the closed flag.
    virtual PlanePath planePath() const = 0;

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
    // One polyline moved to the right of the direction of travel for a
    // positive distance (outwards for a counterclockwise closed polyline);
    // corners are trimmed or extended, or rounded where segments cannot meet.
    Status getOffsetCurves(double offsetDist, EntityArray& offsetCurves) const override;
    Status getOffsetCurvesGivenPlaneNormal(const Vector3d& normal, double offsetDist,
                                           EntityArray& offsetCurves) const override;
    // Pieces between the parameters; a closed polyline cut once gives the
    // parts before and after the cut.
    Status getSplitCurves(const DoubleArray& params, EntityArray& curveSegments) const override;
    using Curve::getSplitCurves;
    // Prolongs the first (newParam < 0) or last segment of an open polyline.
    Status extend(double newParam) override;
    Status extend(bool extendStart, const Point3d& toPoint) override;
    // Bulges included; an open polyline is closed by its chord. Positive.
    Status getArea(double& area) const override;
    Status reverseCurve() override;

    Status dwgOutFields(DwgFiler* filer) const override;
    Status dwgInFields(DwgFiler* filer) override;

protected:
    PlanarPolyline() = default;

    // A new polyline of the same kind and properties with these vertices.
    virtual Curve* copyWith(const PlanePath& path) const = 0;
    // Writes the vertices back; the path has the curve's vertex count.
    virtual Status setPlanePath(const PlanePath& path) = 0;

    Point3d toWorld(const Point2d& p) const;
    Point2d toPlane(const Point3d& p) const;
    SegmentPath segments() const;
    // The plane transform a world transform induces, with the new normal
    // and elevation; checks that the path can take it.
    Status localTransform(const Matrix3d& xform, const PlanePath& path, Matrix2d& local, Vector3d& normal,
                          double& elevation) const;
    // Takes the new plane after a transform; the thickness follows the normal.
    void takePlane(const Matrix3d& xform, const Vector3d& normal, double elevation);

    Status subGetGeomExtents(Extents3d& extents) const override;
    // Lines and arcs in world coordinates.
    Status subExplode(EntityArray& pieces) const override;
    Status subGetOsnapPoints(OsnapMode mode, GsMarker gsSelectionMark, const Point3d& pickPoint,
                             const Point3d& lastPoint, const Matrix3d& viewXform, Point3dArray& snapPoints,
                             IntArray& geomIds) const override;
    Status subGetGeomPieces(GeomPieceArray& pieces, bool extended) const override;
    void subList() const override;

    double elevation_ = 0.0;
    double thickness_ = 0.0;
    Vector3d normal_ = Vector3d::kZAxis;
};

} // namespace cad
