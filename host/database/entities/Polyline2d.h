#pragma once

#include "host/database/entities/PlanarPolyline.h"
#include "host/database/entities/Vertex2d.h"
#include "host/database/entities/VertexIterator.h"

#include <memory>
#include <optional>

namespace cad {

template <class V> class OwnedVertices;

// A 2D polyline: owned vertex objects (Vertex2d) in the coordinates of its
// plane (normal and elevation), default widths for new vertices, a closed
// flag and the kind of fitting: none, arcs through the vertices (curve
// fit) or a quadratic or cubic B-spline framed by them. The curve runs
// through the vertices that are not spline frame vertices; the i-th of
// those lies at parameter i.
class CAD_API Polyline2d : public PlanarPolyline {
    CAD_RX_DECLARE_MEMBERS(Polyline2d)
public:
    enum class Type { simplePoly, fitCurvePoly, quadSplinePoly, cubicSplinePoly };

    Polyline2d();
    // Simple vertices at the plane points (their z is ignored) with the
    // default widths and the bulges when given; then fitted to the type.
    Polyline2d(Type type, const Point3dArray& vertices, double elevation = 0.0, bool closed = false,
               double defaultStartWidth = 0.0, double defaultEndWidth = 0.0, const DoubleArray* bulges = nullptr);
    ~Polyline2d() override;

    Type polyType() const { return type_; }
    Status setPolyType(Type type) { return convertToPolyType(type); }
    // Straightens, curve-fits or spline-fits the vertices to the kind.
    Status convertToPolyType(Type type);
    // Removes the vertices fitting added, makes frame vertices plain again
    // and straightens every segment.
    Status straighten();
    // Pairs of arcs between the vertices, tangent where they meet.
    Status curveFit();
    // The vertices become the frame of a B-spline (of the polyline's spline
    // kind, cubic when it has none) drawn with this many segments per span.
    Status splineFit(int segments = 8);
    Status splineFit(Type type, int segments = 8);

    Status setClosed(bool closed);
    Status makeClosed() { return setClosed(true); }
    Status makeOpen() { return setClosed(false); }
    double defaultStartWidth() const { return defaultStartWidth_; }
    Status setDefaultStartWidth(double width);
    double defaultEndWidth() const { return defaultEndWidth_; }
    Status setDefaultEndWidth(double width);
    // Every vertex's widths and the defaults.
    Status setConstantWidth(double width);
    // The width of every segment; notApplicable when they differ.
    Status getConstantWidth(double& width) const;
    bool isLinetypeGenerationOn() const { return plinegen_; }
    Status setLinetypeGenerationOn(bool on);

    // Adds a vertex the polyline then owns: to its database when it is in
    // one (the vertex is closed there), else held with the polyline.
    Status appendVertex(Vertex2d* vertex);
    Status appendVertex(ObjectId& newId, Vertex2d* vertex);
    // Inserts after the vertex with that id (a null id: at the front).
    Status insertVertexAt(ObjectId& newId, ObjectId indexVertexId, Vertex2d* vertex);
    // Inserts after that vertex (null: at the front).
    Status insertVertexAt(const Vertex2d* indexVertex, Vertex2d* vertex);
    std::unique_ptr<VertexIterator> vertexIterator() const;
    int numVertices() const;
    Point3d vertexPosition(const Vertex2d& vertex) const;

    bool isClosed() const override { return closed_; }
    PlanePath planePath() const override;
    Status reverseCurve() override;

    ObjectIdArray subentityIds() const override;
    Status appendSubentity(Entity* subentity) override;
    Status subObjectToDatabase(Database* db) override;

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
    Status subErase(bool erasing) override;
    void subList() const override;

private:
    friend class Polyline;

    // Fits again after a vertex moved.
    Status refit();
    // Visits each drawing-file field once, in file order (DxfField); the
    // elevation (as a point), the flags and the curve type are filed from
    // their own variables.
    template <class Self, class Visit>
    static void forEachDxfField(Self& self, Point3d& elevation, std::int32_t& flags, std::int32_t& curveType,
                                const Visit& visit);

    std::unique_ptr<OwnedVertices<Vertex2d>> vertices_;
    Type type_ = Type::simplePoly;
    bool closed_ = false;
    bool plinegen_ = false;
    double defaultStartWidth_ = 0.0;
    double defaultEndWidth_ = 0.0;
    int splineSegments_ = 8;
};

} // namespace cad
