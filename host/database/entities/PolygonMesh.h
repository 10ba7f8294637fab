#pragma once

#include "host/database/Entity.h"
#include "host/database/entities/PolygonMeshVertex.h"
#include "host/database/entities/VertexIterator.h"

#include <memory>

namespace cad {

template <class V> class OwnedVertices;

// How a polygon mesh is smoothed: not at all, or by a quadratic or cubic
// B-spline or a Bezier surface through its control vertices.
enum class PolyMeshType { simpleMesh = 0, quadSurfaceMesh = 5, cubicSurfaceMesh = 6, bezierSurfaceMesh = 8 };

// A polygon mesh: M rows of N vertices (vertex m * N + n), each direction
// open or closed. The vertices are entities the mesh owns: appended to a
// mesh outside a database they are held by it and join the database with
// it. Smoothing (surfaceFit) turns the vertices into control vertices and
// adds a grid of mSurfaceDensity by nSurfaceDensity generated vertices,
// which the mesh then shows.
class CAD_API PolygonMesh : public Entity {
    CAD_RX_DECLARE_MEMBERS(PolygonMesh)
public:
    PolygonMesh();
    // A mesh of the points, row by row; a point count other than
    // mSize * nSize leaves the mesh empty.
    PolygonMesh(PolyMeshType type, std::int16_t mSize, std::int16_t nSize, const Point3dArray& vertices,
                bool mClosed = true, bool nClosed = true);
    ~PolygonMesh() override;

    PolyMeshType polyMeshType() const { return type_; }
    Status setPolyMeshType(PolyMeshType type);
    // Sets the type and smooths (or straightens) the mesh accordingly.
    Status convertToPolyMeshType(PolyMeshType type);
    std::int16_t mSize() const { return mSize_; }
    std::int16_t nSize() const { return nSize_; }
    Status setMSize(std::int16_t size);
    Status setNSize(std::int16_t size);
    bool isMClosed() const { return mClosed_; }
    bool isNClosed() const { return nClosed_; }
    Status makeMClosed();
    Status makeMOpen();
    Status makeNClosed();
    Status makeNOpen();
    std::int16_t mSurfaceDensity() const { return mDensity_; }
    std::int16_t nSurfaceDensity() const { return nDensity_; }
    // Densities from 2 to 200; invalidInput otherwise.
    Status setMSurfaceDensity(std::int16_t density);
    Status setNSurfaceDensity(std::int16_t density);
    bool isSurfaceFit() const;
    // Smooths by the mesh type (a simple mesh is smoothed as a cubic one).
    Status surfaceFit();
    Status surfaceFit(PolyMeshType type, std::int16_t mDensity, std::int16_t nDensity);
    // Drops the generated vertices.
    Status straighten();

    // Takes the vertex over. In a database the vertex joins it at once,
    // closed; otherwise the mesh holds it until it joins a database, and the
    // id is null.
    Status appendVertex(PolygonMeshVertex* vertex);
    Status appendVertex(ObjectId& id, PolygonMeshVertex* vertex);
    Status openVertex(PolygonMeshVertex*& vertex, ObjectId id, OpenMode mode, bool openErased = false) const;
    std::unique_ptr<VertexIterator> vertexIterator() const;
    // The vertices in order (ids of a mesh in a database; empty otherwise).
    ObjectIdArray vertexIds() const;
    int numVertices() const;
    // Positions of the control (or simple) vertices, and of the generated ones.
    Point3dArray controlPoints() const;
    Point3dArray fitPoints() const;

    ObjectIdArray subentityIds() const override { return vertexIds(); }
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
    Status subExplode(EntityArray& pieces) const override;
    Status subGetGripPoints(Point3dArray& grips, IntArray& osnapModes, IntArray& geomIds) const override;
    Status subMoveGripPointsAt(const IntArray& indices, const Vector3d& offset) override;
    Status subGetOsnapPoints(OsnapMode mode, GsMarker gsSelectionMark, const Point3d& pickPoint,
                             const Point3d& lastPoint, const Matrix3d& viewXform, Point3dArray& snapPoints,
                             IntArray& geomIds) const override;
    void subList() const override;
    Status subErase(bool erasing) override;

private:
    Point3dArray pointsOf(bool generated) const;
    // The grid shown: rows of points, with closed directions repeating their first row or column.
    void shownGrid(Point3dArray& points, int& rows, int& columns) const;
    // The edges of the grid shown, as segments.
    std::vector<std::pair<Point3d, Point3d>> gridEdges() const;
    Status removeGeneratedVertices();
    Status setVertexTypes(PolygonMeshVertex::VertexType type);
    Status setFlag(bool& flag, bool value);
    // The polyline flags of drawing files (group 70) for the mesh's state.
    std::int32_t dxfFlags() const;
    // Visits each drawing-file field once, in file order (DxfField); the
    // flags and the surface type are filed from their own variables.
    template <class Self, class Visit>
    static void forEachDxfField(Self& self, std::int32_t& flags, std::int16_t& type, const Visit& visit);

    PolyMeshType type_ = PolyMeshType::simpleMesh;
    std::int16_t mSize_ = 0, nSize_ = 0;
    bool mClosed_ = false, nClosed_ = false;
    std::int16_t mDensity_ = 6, nDensity_ = 6;
    std::unique_ptr<OwnedVertices<PolygonMeshVertex>> vertices_;
};

} // namespace cad
