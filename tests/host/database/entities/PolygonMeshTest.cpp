/*
 * Checks polygon meshes: ownership of their vertices, drawing and exploding, smooth surfaces,
 * cloning and DXF. A mesh holds its vertices in memory until it is posted; from then on they are
 * database objects with ids, owned by the mesh and erased with it. Fitting a surface adds
 * generated vertices beside the control vertices, and straightening takes them away again. Test
 * grids are built so that counts and coordinates can be worked out from the M and N sizes.
 */
#include "host/database/DatabaseFixture.h"
#include "host/database/entities/DrawRecorder.h"
#include "host/database/entities/CurveTestSupport.h"
#include "host/database/entities/DxfGroups.h"

#include "host/database/IdMapping.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/Face.h"
#include "host/database/entities/PolygonMesh.h"

#include <memory>

using namespace cad;

namespace {

// An M x N grid of points z = f(x, y) on unit spacing.
Point3dArray grid(int m, int n, double (*z)(double, double) = [](double, double) { return 0.0; })
{
    // Points are stored row by row, with M along y and N along x, so point (i, j) has index i * n
    // + j and position (j, i).
    Point3dArray pts;
    for (int i = 0; i < m; ++i)
        for (int j = 0; j < n; ++j)
            pts.emplace_back(j, i, z(j, i));
    return pts;
}

} // namespace

class PolygonMeshTest : public DatabaseFixture {};

TEST_F(PolygonMeshTest, VerticesJoinTheDatabaseWithTheMesh)
{
    // Open in M and closed in N: the two flags follow the points in that order.
    auto* mesh = new PolygonMesh(PolyMeshType::simpleMesh, 3, 4, grid(3, 4), false, true);
    EXPECT_EQ(mesh->numVertices(), 12);
    EXPECT_TRUE(mesh->vertexIds().empty()) << "held until the mesh is in a database";
    mesh->setColorIndex(2);
    const ObjectId id = post(mesh);

    ObjectGuard<PolygonMesh> m(id, OpenMode::forWrite);
    ASSERT_EQ(m->vertexIds().size(), 12u);
    EXPECT_EQ(m->subentityIds(), m->vertexIds());
    // Index 5 in rows of four is i = 1, j = 1, which is the point (1,1,0).
    ObjectGuard<PolygonMeshVertex> v(m->vertexIds()[5], OpenMode::forRead);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->ownerId(), id);
    EXPECT_EQ(v->position(), Point3d(1, 1, 0));
    EXPECT_EQ(v->layerId(), m->layerId());
    // The vertex is closed here because erasing the mesh further down has to reach its vertices.
    v.close();

    ObjectId added;
    auto* extra = new PolygonMeshVertex({9, 9, 9});
    ASSERT_EQ(m->appendVertex(added, extra), Status::ok);
    EXPECT_FALSE(added.isNull());
    // The vertex already belongs to the database after the first append, so a second one is
    // refused and does not add it twice.
    EXPECT_EQ(m->appendVertex(extra), Status::alreadyInDb);
    auto it = m->vertexIterator();
    int count = 0;
    for (it->start(); !it->done(); it->step())
        ++count;
    EXPECT_EQ(count, 13);
    // The loop has run the iterator past its end; seek puts it back on a vertex given by id.
    ASSERT_TRUE(it->seek(added));
    EXPECT_EQ(PolygonMeshVertex::cast(it->entity())->position(), Point3d(9, 9, 9));

    ASSERT_EQ(m->erase(), Status::ok);
    EXPECT_TRUE(added.isErased()) << "erasing the mesh erases its vertices";
    EXPECT_TRUE(m->vertexIds()[0].isErased());

    // A 3 x 3 mesh needs nine points and gets four. The constructor cannot return a status, so the
    // mesh stays empty with both sizes 0.
    PolygonMesh bad(PolyMeshType::simpleMesh, 3, 3, grid(2, 2));
    EXPECT_EQ(bad.numVertices(), 0);
    EXPECT_EQ(bad.mSize(), 0);
}

TEST_F(PolygonMeshTest, DrawsTheGridWithClosedDirectionsWrapped)
{
    // Closed in M only: the last row connects back to the first, while the rows themselves stay
    // open.
    PolygonMesh mesh(PolyMeshType::simpleMesh, 3, 4, grid(3, 4), true, false);
    DrawRecorder rec;
    mesh.worldDraw(&rec);
    ASSERT_EQ(rec.polylines.size(), 4u + 4u) << "four rows (the first repeated) and four columns";
    EXPECT_EQ(rec.polylines[3], rec.polylines[0]);
    // The columns follow the rows. Each has three points plus the first repeated to close it.
    EXPECT_EQ(rec.polylines[4].size(), 4u);
    EXPECT_EQ(rec.polylines[4].back(), rec.polylines[4].front());

    EntityArray faces;
    ASSERT_EQ(mesh.explode(faces), Status::ok);
    // Three cells along M, counting the closing one, times 4 - 1 = 3 along N.
    EXPECT_EQ(faces.size(), 3u * 3u) << "closed in M: three rows of cells";
    for (Entity* f : faces) {
        EXPECT_NE(Face::cast(f), nullptr);
        delete f;
    }
    Extents3d ext;
    ASSERT_EQ(mesh.getGeomExtents(ext), Status::ok);
    EXPECT_EQ(ext.maxPoint(), Point3d(3, 2, 0));

    Point3dArray mids;
    IntArray ids;
    mesh.getOsnapPoints(OsnapMode::mid, 0, {}, {}, Matrix3d(), mids, ids);
    // Three rows of three edges and four columns of three edges make 9 + 12 = 21 midpoints. The
    // first row, though drawn twice, counts once.
    EXPECT_EQ(mids.size(), 3u * 3u + 3u * 4u) << "row edges, and column edges with the closing ones";
}

TEST_F(PolygonMeshTest, SurfaceFitGeneratesAndStraightenRemovesVertices)
{
    // Heights lie on the plane z = 2x - y + 1. Smoothing forms weighted means with weights that
    // add up to 1, so the generated points must satisfy the same equation.
    auto* mesh = new PolygonMesh(PolyMeshType::cubicSurfaceMesh, 4, 4, grid(4, 4, [](double x, double y) {
                                     return 2.0 * x - y + 1.0;
                                 }), false, false);
    const ObjectId id = post(mesh);
    ObjectGuard<PolygonMesh> m(id, OpenMode::forWrite);
    ASSERT_EQ(m->setMSurfaceDensity(1), Status::invalidInput);
    ASSERT_EQ(m->surfaceFit(PolyMeshType::cubicSurfaceMesh, 5, 7), Status::ok);
    EXPECT_TRUE(m->isSurfaceFit());
    const Point3dArray fit = m->fitPoints();
    // Densities 5 and 7 count points, not intervals: 5 * 7 = 35.
    ASSERT_EQ(fit.size(), 35u);
    for (const Point3d& p : fit)
        EXPECT_NEAR(p.z, 2.0 * p.x - p.y + 1.0, 1e-9) << "a plane stays a plane";
    EXPECT_TRUE(fit.front().isEqualTo({0, 0, 1})) << "open directions end on the corner vertices";
    // At the corner (3,3) the plane gives 6 - 3 + 1 = 4.
    EXPECT_TRUE(fit.back().isEqualTo({3, 3, 4}));
    EXPECT_EQ(m->controlPoints().size(), 16u);
    // Control vertices come first in the id list and generated ones after them, which is why the
    // last id is taken as a generated vertex below.
    ObjectGuard<PolygonMeshVertex> first(m->vertexIds()[0], OpenMode::forRead);
    EXPECT_EQ(first->vertexType(), PolygonMeshVertex::VertexType::control);
    // Closed so that the grip move can change this same vertex.
    first.close();

    // Moving a control grip regenerates the smooth surface.
    ASSERT_EQ(m->moveGripPointsAt({0}, {0, 0, 1}), Status::ok);
    // The corner rises from z = 1 to 2, and the first generated point, which coincides with it,
    // must follow.
    EXPECT_TRUE(m->fitPoints().front().isEqualTo({0, 0, 2}));

    // Noted beforehand, as the mesh no longer lists this id once it is straightened.
    const ObjectId generated = m->vertexIds().back();
    ASSERT_EQ(m->straighten(), Status::ok);
    EXPECT_FALSE(m->isSurfaceFit());
    EXPECT_TRUE(generated.isErased());
    EXPECT_EQ(m->numVertices(), 16);

    // A closed direction wraps: every generated point stays within the hull.
    PolygonMesh ring(PolyMeshType::quadSurfaceMesh, 3, 4, grid(3, 4), false, true);
    // Without arguments the fit uses the type and densities the mesh already has.
    ASSERT_EQ(ring.surfaceFit(), Status::ok);
    for (const Point3d& p : ring.fitPoints()) {
        EXPECT_GE(p.x, 0.0);
        EXPECT_LE(p.x, 3.0);
    }
    PolygonMesh bezier(PolyMeshType::bezierSurfaceMesh, 2, 2, grid(2, 2), false, false);
    ASSERT_EQ(bezier.surfaceFit(PolyMeshType::bezierSurfaceMesh, 3, 3), Status::ok);
    // Index 4 is the middle of 3 x 3 points, where the four corners of the unit square weigh
    // equally: (0.5, 0.5).
    EXPECT_TRUE(bezier.fitPoints()[4].isEqualTo({0.5, 0.5, 0})) << "the centre of a bilinear patch";
}

TEST_F(PolygonMeshTest, TransformMovesEveryVertex)
{
    const ObjectId id = post(new PolygonMesh(PolyMeshType::simpleMesh, 2, 2, grid(2, 2), false, false));
    ObjectGuard<PolygonMesh> m(id, OpenMode::forWrite);
    ASSERT_EQ(m->transformBy(Matrix3d::translation({0, 0, 5})), Status::ok);
    for (const Point3d& p : m->controlPoints())
        EXPECT_EQ(p.z, 5.0);
}

TEST_F(PolygonMeshTest, CloneCopiesVerticesAndDeepCloneClonesThem)
{
    auto* mesh = new PolygonMesh(PolyMeshType::quadSurfaceMesh, 2, 3, grid(2, 3), true, false);
    // Different densities for M and N would reveal a swap of the two.
    mesh->setMSurfaceDensity(8);
    mesh->setNSurfaceDensity(9);
    const ObjectId id = post(mesh);
    ObjectGuard<PolygonMesh> m(id, OpenMode::forRead);

    auto copy = cloned(*m.object());
    EXPECT_EQ(copy->polyMeshType(), PolyMeshType::quadSurfaceMesh);
    EXPECT_EQ(copy->mSize(), 2);
    EXPECT_EQ(copy->nSize(), 3);
    EXPECT_TRUE(copy->isMClosed());
    EXPECT_FALSE(copy->isNClosed());
    EXPECT_EQ(copy->mSurfaceDensity(), 8);
    EXPECT_EQ(copy->nSurfaceDensity(), 9);
    EXPECT_TRUE(copy->vertexIds().empty()) << "a copy holds copies of the vertices";
    EXPECT_EQ(copy->controlPoints(), m->controlPoints());
    // The source is closed before the database clones it.
    m.close();

    IdMapping map;
    ASSERT_EQ(db->deepCloneObjects({id}, db->modelSpaceId(), map), Status::ok);
    // The mapping is asked by setting the key to the source id; compute fills in the id of the
    // clone.
    IdPair pair;
    pair.key = id;
    ASSERT_TRUE(map.compute(pair));
    ObjectGuard<PolygonMesh> clone(pair.value, OpenMode::forRead);
    ObjectGuard<PolygonMesh> original(id, OpenMode::forRead);
    // 2 * 3 = 6 vertices, now separate objects owned by the clone rather than shared with the
    // source.
    ASSERT_EQ(clone->vertexIds().size(), 6u);
    EXPECT_NE(clone->vertexIds()[0], original->vertexIds()[0]);
    ObjectGuard<PolygonMeshVertex> v(clone->vertexIds()[0], OpenMode::forRead);
    EXPECT_EQ(v->ownerId(), pair.value);
    EXPECT_EQ(clone->controlPoints(), original->controlPoints());
}

TEST_F(PolygonMeshTest, DrawingFileFormsOfMeshAndVertex)
{
    PolygonMesh mesh(PolyMeshType::cubicSurfaceMesh, 4, 5, grid(4, 5), false, true);
    mesh.setMSurfaceDensity(10);
    mesh.surfaceFit();
    const ResBuf groups = dxfGroups(mesh);
    // Polygon mesh (16), closed in N (32) and surface-fitted (4) add up to 52. The bit 1 for
    // closed in M is absent.
    EXPECT_EQ(groups.find(70)->asInt(), 16 | 32 | 4);
    auto back = throughDxf(mesh, db.get());
    EXPECT_EQ(back->polyMeshType(), PolyMeshType::cubicSurfaceMesh);
    EXPECT_EQ(back->mSize(), 4);
    EXPECT_EQ(back->nSize(), 5);
    EXPECT_FALSE(back->isMClosed());
    EXPECT_TRUE(back->isNClosed());
    EXPECT_EQ(back->mSurfaceDensity(), 10);
    // The N density was never set, so the default of 6 has to come back, next to the 10 set for M.
    EXPECT_EQ(back->nSurfaceDensity(), 6);

    // The file reader hands the vertices over one by one.
    EXPECT_EQ(back->appendSubentity(new PolygonMeshVertex()) , Status::ok);
    // Lives on the stack, so the refused call must leave ownership with the test.
    Face notAVertex;
    EXPECT_EQ(back->appendSubentity(&notAVertex), Status::wrongObjectType);

    PolygonMeshVertex v({1.25, -2, 3});
    v.setVertexType(PolygonMeshVertex::VertexType::fit);
    auto vBack = throughDxf(v, db.get());
    EXPECT_EQ(vBack->position(), v.position());
    EXPECT_EQ(vBack->vertexType(), PolygonMeshVertex::VertexType::fit);
    // 64 marks a vertex of a polygon mesh and 8 one generated by fitting, together 72.
    EXPECT_EQ(dxfGroups(v).find(70)->asInt(), 64 | 8);
    auto vCopy = cloned(v);
    EXPECT_EQ(vCopy->position(), v.position());
    EXPECT_EQ(vCopy->vertexType(), PolygonMeshVertex::VertexType::fit);
}
