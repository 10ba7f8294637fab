#pragma once

#include "host/database/Curve.h"
#include "host/database/entities/Vertex3d.h"
#include "host/database/entities/VertexIterator.h"

#include <memory>
#include <optional>

namespace cad {

class SegmentPath;
template <class V> class OwnedVertices;

// A 3D polyline: owned vertex objects (Vertex3d) at world positions joined
// by straight segments, open or closed, plain or spline-fit (a quadratic
// or cubic B-spline framed by its control vertices). The curve runs
// through the vertices that are not control vertices; the i-th of those
// lies at parameter i.
class CAD_API Polyline3d : public Curve {
    CAD_RX_DECLARE_MEMBERS(Polyline3d)
public:
    enum class Type { simplePoly, quadSplinePoly, cubicSplinePoly };

    Polyline3d();
    Polyline3d(Type type, const Point3dArray& vertices, bool closed = false);
    ~Polyline3d() override;

    Type polyType() const { return type_; }
    Status setPolyType(Type type) { return convertToPolyType(type); }
    Status convertToPolyType(Type type);
    // Removes the vertices spline fitting added; control vertices become plain.
    Status straighten();
    Status splineFit(int segments = 8);
    Status splineFit(Type type, int segments = 8);
    Status setClosed(bool closed);
    Status makeClosed() { return setClosed(true); }
    Status makeOpen() { return setClosed(false); }
    double length() const;

    Status appendVertex(Vertex3d* vertex);
    Status appendVertex(ObjectId& newId, Vertex3d* vertex);
    // Inserts after the vertex with that id (a null id: at the front).
    Status insertVertexAt(ObjectId& newId, ObjectId indexVertexId, Vertex3d* vertex);
    // Inserts after that vertex (null: at the front).
    Status insertVertexAt(const Vertex3d* indexVertex, Vertex3d* vertex);
    std::unique_ptr<VertexIterator> vertexIterator() const;
    int numVertices() const;
    // The positions of the curve's vertices (control vertices left out).
    Point3dArray curvePoints() const;

    bool isClosed() const override { return closed_; }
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
    Status getSplitCurves(const DoubleArray& params, EntityArray& curveSegments) const override;
    using Curve::getSplitCurves;
    Status extend(double newParam) override;
    Status extend(bool extendStart, const Point3d& toPoint) override;
    // Of the polygon closed by the chord (its vector area's length).
    Status getArea(double& area) const override;
    Status reverseCurve() override;

    ObjectIdArray subentityIds() const override;
    Status appendSubentity(Entity* subentity) override;
    Status subObjectToDatabase(Database* db) override;

    Status dwgOutFields(DwgFiler* filer) const override;
    Status dwgInFields(DwgFiler* filer) override;
    Status dxfOutFields(DxfFiler* filer) const override;
    Status dxfInFields(DxfFiler* filer) override;

protected:
    bool subWorldDraw(GiWorldDraw* wd) override;
    Status subGetGeomExtents(Extents3d& extents) const override;
    Status subTransformBy(const Matrix3d& xform) override;
    // Lines.
    Status subExplode(EntityArray& pieces) const override;
    Status subGetGripPoints(Point3dArray& grips, IntArray& osnapModes, IntArray& geomIds) const override;
    Status subMoveGripPointsAt(const IntArray& indices, const Vector3d& offset) override;
    Status subGetOsnapPoints(OsnapMode mode, GsMarker gsSelectionMark, const Point3d& pickPoint,
                             const Point3d& lastPoint, const Matrix3d& viewXform, Point3dArray& snapPoints,
                             IntArray& geomIds) const override;
    Status subGetGeomPieces(GeomPieceArray& pieces, bool extended) const override;
    Status subErase(bool erasing) override;
    void subList() const override;

private:
    SegmentPath segments() const;
    // Moves the first or last curve vertex.
    Status moveEnd(bool atStart, const Point3d& to);

    std::unique_ptr<OwnedVertices<Vertex3d>> vertices_;
    Type type_ = Type::simplePoly;
    bool closed_ = false;
    int splineSegments_ = 8;
};

} // namespace cad
