#pragma once

#include "host/database/entities/PlanarPolyline.h"

namespace cad {

class CircArc2d;
class CircArc3d;
class LineSeg2d;
class LineSeg3d;
class Polyline2d;

// A lightweight polyline: vertices in the coordinates of its plane (normal
// and elevation), each with the bulge and the start and end widths of the
// segment it starts; closed or open; a constant width given to new
// vertices; a thickness. Vertex i lies at parameter i.
class CAD_API Polyline : public PlanarPolyline {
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
    // Every vertex's widths, and the width of new vertices.
    Status setConstantWidth(double width);

    Status setClosed(bool closed);
    // Linetype generation along the whole polyline rather than per segment.
    bool hasPlinegen() const { return plinegen_; }
    Status setPlinegen(bool on);
    bool isOnlyLines() const;

    // Segment index is its start vertex; the last index of an open polyline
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
    // polyline (spline frames are refused). With transferId and a 2D
    // polyline in a database, this polyline takes its id, open for write,
    // and the 2D polyline and its vertices are removed (the pointer is
    // deleted and set to null).
    Status convertFrom(Entity*& polyline2d, bool transferId = true);
    // A new 2D polyline with these vertices and properties. With transferId
    // and this polyline in a database, the new one takes its id, open for
    // write, and this polyline is left outside the database for the caller
    // to delete.
    Status convertTo(Polyline2d*& polyline2d, bool transferId = true);

    bool isClosed() const override { return path_.closed; }
    PlanePath planePath() const override { return path_; }

    Status dwgOutFields(DwgFiler* filer) const override;
    Status dwgInFields(DwgFiler* filer) override;
    Status dxfOutFields(DxfFiler* filer) const override;
    Status dxfInFields(DxfFiler* filer) override;

protected:
    Curve* copyWith(const PlanePath& path) const override;
    Status setPlanePath(const PlanePath& path) override;

    bool subWorldDraw(GiWorldDraw* wd) override;
    Status subTransformBy(const Matrix3d& xform) override;
    Status subGetGripPoints(Point3dArray& grips, IntArray& osnapModes, IntArray& geomIds) const override;
    Status subMoveGripPointsAt(const IntArray& indices, const Vector3d& offset) override;
    void subList() const override;

private:
    bool validSegment(unsigned index) const { return static_cast<int>(index) < path_.numSegments(); }

    PlanePath path_;
    double constantWidth_ = 0.0;
    bool plinegen_ = false;
};

} // namespace cad
