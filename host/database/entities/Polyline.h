#pragma once

#include "host/database/Curve.h"
#include "host/database/entities/PlanePath.h"

namespace cad {

class CircArc2d;
class CircArc3d;
class LineSeg2d;
class LineSeg3d;
class Polyline2d;
class SegmentPath;

// A lightweight polyline: vertices in the coordinates of its plane (normal
// and elevation), each with the bulge and the start and end widths of the
// segment it starts; closed or open; a default (constant) width for new
// vertices and a thickness. Vertex i lies at parameter i; the parameter runs
// with the length along straight segments and with the angle along arcs.
class CAD_API Polyline : public Curve {
    CAD_RX_DECLARE_MEMBERS(Polyline)
public:
    enum class SegType { line, arc, coincident, point, empty };

    Polyline() = default;

    unsigned numVerts() const { return static_cast<unsigned>(path_.vertices.size()); }
    // Inserts before index (numVerts() appends). A width of -1 takes the
    // polyline's constant width.
    Status addVertexAt(unsigned index, const Point2d& point, double bulge = 0.0, double startWidth = -1.0,
                       double endWidth = -1.0);
    Status removeVertexAt(unsigned index);
    // The vertex in plane coordinates, and in world coordinates.
    Status getPointAt(unsigned index, Point2d& point) const;
    Status getPointAt(unsigned index, Point3d& point) const;
    Status setPointAt(unsigned index, const Point2d& point);
    Status getBulgeAt(unsigned index, double& bulge) const;
    Status setBulgeAt(unsigned index, double bulge);
    Status getWidthsAt(unsigned index, double& startWidth, double& endWidth) const;
    Status setWidthsAt(unsigned index, double startWidth, double endWidth);
    // The width every segment has; notApplicable when the segments differ.
    Status getConstantWidth(double& width) const;
    // Every vertex's widths, and the default of new vertices.
    Status setConstantWidth(double width);

    Status setClosed(bool closed);
    double elevation() const { return elevation_; }
    Status setElevation(double elevation);
    Vector3d normal() const { return normal_; }
    Status setNormal(const Vector3d& normal);
    double thickness() const { return thickness_; }
    Status setThickness(double thickness);
    // Linetype generation along the whole polyline rather than per segment.
    bool hasPlinegen() const { return plinegen_; }
    Status setPlinegen(bool on);
    bool isOnlyLines() const;
    double length() const;

    // Segment index starts at its vertex; the last index of an open polyline
    // starts none (empty).
    SegType segType(unsigned index) const;
    Status getLineSegAt(unsigned index, LineSeg2d& seg) const;
    Status getLineSegAt(unsigned index, LineSeg3d& seg) const;
    // Arcs of segments with a bulge; a negative bulge gives the 3D arc about
    // the opposite normal.
    Status getArcSegAt(unsigned index, CircArc2d& arc) const;
    Status getArcSegAt(unsigned index, CircArc3d& arc) const;
    // Whether the plane point lies on the segment; param is its polyline parameter.
    bool onSegAt(unsigned index, const Point2d& point, double& param) const;
    // Keeps the first newSize vertices when reuse, else none.
    Status reset(bool reuse, unsigned newSize);
    void minimizeMemory() {}
    void maximizeMemory() {}
    // Takes over the vertices and properties of a simple or curve-fit 2D
    // polyline; with transferId the 2D polyline is removed from its database
    // (and deleted, leaving the pointer null) and this polyline takes its id,
    // open for write.
    Status convertFrom(Entity*& polyline2d, bool transferId = true);
    // A new 2D polyline with these vertices and properties; with transferId
    // it takes this polyline's place and id in the database (open for write)
    // and this polyline is left outside it for the caller to delete.
    Status convertTo(Polyline2d*& polyline2d, bool transferId = true);

    bool isClosed() const override { return path_.closed; }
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
    // positive distance (outwards for a counterclockwise closed polyline).
    Status getOffsetCurves(double offsetDist, EntityArray& offsetCurves) const override;
    Status getOffsetCurvesGivenPlaneNormal(const Vector3d& normal, double offsetDist,
                                           EntityArray& offsetCurves) const override;
    Status getSplitCurves(const DoubleArray& params, EntityArray& curveSegments) const override;
    using Curve::getSplitCurves;
    Status extend(double newParam) override;
    Status extend(bool extendStart, const Point3d& toPoint) override;
    // Bulges included; an open polyline is closed by its chord.
    Status getArea(double& area) const override;
    Status reverseCurve() override;

    Status dwgOutFields(DwgFiler* filer) const override;
    Status dwgInFields(DwgFiler* filer) override;
    Status dxfOutFields(DxfFiler* filer) const override;
    Status dxfInFields(DxfFiler* filer) override;

    // The vertices and closed flag in plane coordinates.
    const PlanePath& planePath() const { return path_; }

protected:
    bool subWorldDraw(GiWorldDraw* wd) override;
    Status subGetGeomExtents(Extents3d& extents) const override;
    Status subTransformBy(const Matrix3d& xform) override;
    // Lines and arcs in world coordinates.
    Status subExplode(EntityArray& pieces) const override;
    Status subGetGripPoints(Point3dArray& grips, IntArray& osnapModes, IntArray& geomIds) const override;
    Status subMoveGripPointsAt(const IntArray& indices, const Vector3d& offset) override;
    Status subGetOsnapPoints(OsnapMode mode, GsMarker gsSelectionMark, const Point3d& pickPoint,
                             const Point3d& lastPoint, const Matrix3d& viewXform, Point3dArray& snapPoints,
                             IntArray& geomIds) const override;
    Status subGetGeomPieces(GeomPieceArray& pieces, bool extended) const override;
    void subList() const override;

private:
    SegmentPath segments() const;
    bool validSegment(unsigned index) const { return static_cast<int>(index) < path_.numSegments(); }
    Polyline* copyWith(PlanePath path) const;
    Point3d toWorld(const Point2d& p) const;
    Point2d toPlane(const Point3d& p) const;

    PlanePath path_;
    double constantWidth_ = 0.0;
    double elevation_ = 0.0;
    double thickness_ = 0.0;
    Vector3d normal_ = Vector3d::kZAxis;
    bool plinegen_ = false;
};

} // namespace cad
