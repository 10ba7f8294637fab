#pragma once

#include "host/base/Status.h"
#include "host/geometry/CircArc2d.h"
#include "host/geometry/EllipArc3d.h"
#include "host/geometry/LineSeg2d.h"
#include "host/geometry/NurbCurve3d.h"

#include <variant>

namespace cad {

class DwgFiler;
class DxfFiler;
class DxfGroupCursor;
class Matrix2d;

// One edge of a hatch or region boundary in the coordinates of the
// boundary's plane: a line segment, a circular arc, an elliptical arc or a
// spline. Elliptical arcs and splines are plane curves kept as their 3D
// forms at z = 0; an elliptical arc whose normal is -Z runs clockwise.
class CAD_API BoundaryEdge {
public:
    // Numbered as drawing files number hatch edges.
    enum class Type { line = 1, circularArc = 2, ellipticalArc = 3, spline = 4 };

    BoundaryEdge(const LineSeg2d& line) : shape_(line) {}
    BoundaryEdge(const CircArc2d& arc) : shape_(arc) {}
    BoundaryEdge(const EllipArc3d& ellipse) : shape_(ellipse) {}
    // A spline edge keeps the fit data the curve carries, for files.
    BoundaryEdge(const NurbCurve3d& spline);

    Type type() const { return static_cast<Type>(shape_.index() + 1); }
    // The curve of the edge's type; null for the others.
    const LineSeg2d* line() const { return std::get_if<LineSeg2d>(&shape_); }
    const CircArc2d* arc() const { return std::get_if<CircArc2d>(&shape_); }
    const EllipArc3d* ellipse() const { return std::get_if<EllipArc3d>(&shape_); }
    const NurbCurve3d* spline() const { return std::get_if<NurbCurve3d>(&shape_); }

    Point2d startPoint() const;
    Point2d endPoint() const;
    bool isClosed() const;
    double length() const;
    // Points from start to end whose chords stay within the deviation of
    // the edge (its two ends for a line).
    Point2dArray samplePoints(double deviation) const;
    // The edge as polyline vertices from its start up to (not including) its
    // end, each with the bulge of the segment it starts: a line or arc
    // exactly, elliptical arcs and splines by chords within the deviation.
    void appendBulgeVertices(Point2dArray& points, DoubleArray& bulges, double deviation) const;
    Extents2d boundBlock() const;
    BoundaryEdge& reverse();
    // Any affine transform of the plane; arcs refuse a non-uniform scaling
    // (cannotScaleNonUniformly) and are left unchanged.
    Status transformBy(const Matrix2d& m);
    bool isEqualTo(const BoundaryEdge& other, const Tol& tol = Tol::global()) const;

    // Fit data of a spline edge as files carry it (empty when none).
    const Point2dArray& fitPoints() const { return fitPoints_; }
    const Vector2d& startTangent() const { return startTangent_; }
    const Vector2d& endTangent() const { return endTangent_; }
    void setFitData(const Point2dArray& points, const Vector2d& startTangent, const Vector2d& endTangent);

    // Binary and drawing-file (hatch edge) forms; the readers append the
    // edge they read.
    void dwgOut(DwgFiler* filer) const;
    static Status dwgIn(DwgFiler* filer, std::vector<BoundaryEdge>& edges);
    void dxfOut(DxfFiler* filer) const;
    static Status dxfIn(DxfGroupCursor& groups, std::vector<BoundaryEdge>& edges);

    // A circular arc given as drawing files give it: angles in radians from
    // +X, counterclockwise, or measured clockwise for a clockwise arc.
    static CircArc2d arcFromFile(const Point2d& center, double radius, double startAngle, double endAngle,
                                 bool counterclockwise);
    // The same angles of an arc.
    static void arcToFile(const CircArc2d& arc, double& startAngle, double& endAngle, bool& counterclockwise);

private:
    std::variant<LineSeg2d, CircArc2d, EllipArc3d, NurbCurve3d> shape_;
    Point2dArray fitPoints_;
    Vector2d startTangent_, endTangent_;
};

using BoundaryEdges = std::vector<BoundaryEdge>;

} // namespace cad
