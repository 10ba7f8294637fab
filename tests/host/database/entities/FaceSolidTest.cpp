/*
 * Pins down the behaviour of the flat entities Face and Solid: corner storage, drawing,
 * transforms, snaps, copies, their drawing-file form and intersections. Entities are either built
 * on the stack and asked directly, or posted to the database and read back through a guard before
 * they are copied. The two expectSamePoints overloads decide whether a copy is faithful. Much of
 * the file turns on corner order: a Face runs round its corners as given, while a Solid's outline
 * runs 0, 1, 3, 2.
 */
#include "host/database/DatabaseFixture.h"
#include "host/database/entities/DrawRecorder.h"
#include "host/database/entities/CurveTestSupport.h"
#include "host/database/entities/DxfGroups.h"

#include "host/database/ObjectGuard.h"
#include "host/database/entities/Face.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/Solid.h"

using namespace cad;

namespace {

// Compares coordinates with exact equality, so a copy that rounds even the last digit fails. Edge
// i starts at vertex i, and the fourth edge leads back to the first vertex.
void expectSamePoints(const Face& a, const Face& b)
{
    for (std::uint16_t i = 0; i < 4; ++i) {
        Point3d p, q;
        bool va = false, vb = false;
        a.getVertexAt(i, p);
        b.getVertexAt(i, q);
        a.isEdgeVisibleAt(i, va);
        b.isEdgeVisibleAt(i, vb);
        EXPECT_EQ(p.x, q.x);
        EXPECT_EQ(p.y, q.y);
        EXPECT_EQ(p.z, q.z);
        EXPECT_EQ(va, vb) << "edge " << i;
    }
}

// With the default tolerance of 0 the points and the thickness must match exactly. A tolerance is
// passed when the points went through plane coordinates and back, which rounds them.
void expectSamePoints(const Solid& a, const Solid& b, double tol = 0.0)
{
    for (std::uint16_t i = 0; i < 4; ++i) {
        Point3d p, q;
        a.getPointAt(i, p);
        b.getPointAt(i, q);
        EXPECT_LE(p.distanceTo(q), tol) << "point " << i;
    }
    EXPECT_NEAR(a.thickness(), b.thickness(), tol);
    EXPECT_TRUE(a.normal().isEqualTo(b.normal()));
}

} // namespace

class FaceSolidTest : public DatabaseFixture {};

TEST_F(FaceSolidTest, FaceKeepsVerticesAndEdgeVisibility)
{
    Face quad({0, 0, 0}, {1, 0, 0}, {1, 1, 1}, {0, 1, 1}, true, false, true, false);
    // Starts as true so that the false expected below must have been written by the call.
    bool visible = true;
    EXPECT_EQ(quad.isEdgeVisibleAt(1, visible), Status::ok);
    EXPECT_FALSE(visible);
    EXPECT_EQ(quad.makeEdgeVisibleAt(1), Status::ok);
    EXPECT_EQ(quad.makeEdgeInvisibleAt(0), Status::ok);
    quad.isEdgeVisibleAt(0, visible);
    EXPECT_FALSE(visible);
    Point3d p;
    // Indexes run from 0 to 3: 4 is the first one refused, for vertices and edges alike.
    EXPECT_EQ(quad.getVertexAt(4, p), Status::invalidIndex);
    EXPECT_EQ(quad.setVertexAt(7, p), Status::invalidIndex);
    EXPECT_EQ(quad.makeEdgeVisibleAt(4), Status::invalidIndex);
    EXPECT_FALSE(quad.isTriangle());

    Face tri({0, 0, 0}, {2, 0, 0}, {0, 2, 0});
    EXPECT_TRUE(tri.isTriangle());
    tri.getVertexAt(3, p);
    EXPECT_EQ(p, Point3d(0, 2, 0)) << "a triangle repeats its third vertex";
}

TEST_F(FaceSolidTest, FaceDrawsOneShellWithItsEdgeVisibility)
{
    Face f({0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, true, true, false, true);
    DrawRecorder rec;
    EXPECT_TRUE(f.worldDraw(&rec));
    ASSERT_EQ(rec.shells.size(), 1u);
    // The face list is a corner count followed by that many vertex indexes, so 4, 0, 1, 2, 3 is
    // one four-sided face. The visibility list has one entry per edge in the same order, with 0
    // for the hidden third edge.
    EXPECT_EQ(rec.shells[0].faces, (std::vector<std::int32_t>{4, 0, 1, 2, 3}));
    EXPECT_EQ(rec.shells[0].edgeVisibility, (std::vector<std::uint8_t>{1, 1, 0, 1}));
}

TEST_F(FaceSolidTest, FaceGeometryOperations)
{
    Face f({0, 0, 0}, {4, 0, 0}, {4, 2, 3}, {0, 2, 3}, true, true, true, false);
    Extents3d ext;
    ASSERT_EQ(f.getGeomExtents(ext), Status::ok);
    EXPECT_EQ(ext.minPoint(), Point3d(0, 0, 0));
    EXPECT_EQ(ext.maxPoint(), Point3d(4, 2, 3));

    ASSERT_EQ(f.transformBy(Matrix3d::translation({1, 1, 1})), Status::ok);
    Point3d p;
    f.getVertexAt(2, p);
    EXPECT_EQ(p, Point3d(5, 3, 4));

    Point3dArray grips;
    f.getGripPoints(grips);
    EXPECT_EQ(grips.size(), 4u);
    // The grip index is the vertex index here. The translation put vertex 0 at (1, 1, 1), so the
    // offset takes it back to the origin.
    ASSERT_EQ(f.moveGripPointsAt({0}, {-1, -1, -1}), Status::ok);
    f.getVertexAt(0, p);
    EXPECT_EQ(p, Point3d(0, 0, 0));

    // Mid snaps only on visible edges; the hidden fourth edge gives none.
    Point3dArray mids;
    IntArray ids;
    f.getOsnapPoints(OsnapMode::mid, 0, {}, {}, Matrix3d(), mids, ids);
    EXPECT_EQ(mids.size(), 3u);
    Point3dArray ends;
    // Corners stay end snaps even where they touch the hidden edge, so four points come back
    // against three midpoints.
    f.getOsnapPoints(OsnapMode::end, 0, {}, {}, Matrix3d(), ends, ids);
    EXPECT_EQ(ends.size(), 4u);

    Face tri({0, 0, 0}, {2, 0, 0}, {0, 2, 0});
    grips.clear();
    tri.getGripPoints(grips);
    ASSERT_EQ(grips.size(), 3u);
    // Grip 2 stands for vertices 2 and 3, which coincide in a triangle. If just one of them moved,
    // the face would turn into a quadrilateral and isTriangle would fail.
    tri.moveGripPointsAt({2}, {0, 1, 0});
    EXPECT_TRUE(tri.isTriangle()) << "the shared corner moves as one";
    EntityArray pieces;
    EXPECT_EQ(tri.explode(pieces), Status::notApplicable);
}

TEST_F(FaceSolidTest, FaceSurvivesCloneAndDrawingFile)
{
    // The 1e-9 and the mixed edge flags are there to be lost by a copy that rounds or drops
    // fields. The colour checks that the data common to entities travels along with the corners.
    auto* f = new Face({0.1, 0.2, 0.3}, {1.5, 0, 0}, {1.5, 1.25, 2}, {0, 1, 1e-9}, false, true, false, true);
    f->setColorIndex(4);
    const ObjectId id = post(f);
    ObjectGuard<Face> face(id, OpenMode::forRead);
    auto copy = cloned(*face.object());
    expectSamePoints(*face.object(), *copy);
    EXPECT_EQ(copy->colorIndex(), 4);

    const ResBuf groups = dxfGroups(*face.object(), db.get());
    ASSERT_NE(groups.find(100), nullptr);
    // Group 70 carries the hidden edges as bits, and two edges are hidden here, so the group has
    // to be written.
    EXPECT_NE(groups.find(70), nullptr);
    auto back = throughDxf(*face.object(), db.get());
    expectSamePoints(*face.object(), *back);
    EXPECT_EQ(back->colorIndex(), 4);

    // A triangle written with three points reads back as a triangle.
    ResBuf three{{100, L"AcDbEntity"}, {8, L"0"}, {100, L"AcDbFace"},
                 {10, Point3d(0, 0, 0)}, {11, Point3d(1, 0, 0)}, {12, Point3d(0, 1, 0)}};
    // The groups stop at 12: without a 13 for the fourth corner the reader must repeat the third,
    // and without a 70 it must manage with no edge flags.
    MemoryDxfFiler in(three, db.get());
    Face tri;
    ASSERT_EQ(tri.dxfInFields(&in), Status::ok);
    EXPECT_TRUE(tri.isTriangle());
}

TEST_F(FaceSolidTest, SolidDrawsFilledOutlineInFileOrder)
{
    Solid s({0, 0, 0}, {2, 0, 0}, {0, 1, 0}, {2, 1, 0});
    DrawRecorder rec;
    s.worldDraw(&rec);
    ASSERT_EQ(rec.shells.size(), 1u);
    EXPECT_EQ(rec.shells[0].fill, GiFillType::fillAlways);
    const Point3dArray& v = rec.shells[0].vertices;
    ASSERT_EQ(v.size(), 4u);
    // The corners are given as two rows, (0,0) (2,0) and (0,1) (2,1). Drawn in the order 0, 1, 2,
    // 3 they would cross over like a bow tie, so the third shell vertex has to be point 3.
    EXPECT_EQ(v[2], Point3d(2, 1, 0)) << "points 0, 1, 3, 2 make the outline";
    EXPECT_EQ(v[3], Point3d(0, 1, 0));

    Solid prism({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    prism.setThickness(2.0);
    DrawRecorder rec3;
    prism.worldDraw(&rec3);
    ASSERT_EQ(rec3.shells.size(), 1u);
    // Three corners at the base and three raised by the thickness make six; a repeated fourth
    // corner must not add two more. The extents have to include the top, hence z = 2.
    EXPECT_EQ(rec3.shells[0].vertices.size(), 6u) << "a triangle and its top";
    Extents3d ext;
    prism.getGeomExtents(ext);
    EXPECT_EQ(ext.maxPoint(), Point3d(1, 1, 2));
}

TEST_F(FaceSolidTest, SolidTransformCarriesNormalAndThickness)
{
    Solid s({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0});
    s.setThickness(2.0);
    // A zero normal is refused and the old one stays, which the rotation below relies on: +Z
    // turned by 90 degrees about X gives (0, -1, 0).
    EXPECT_EQ(s.setNormal({0, 0, 0}), Status::degenerateGeometry);
    ASSERT_EQ(s.transformBy(Matrix3d::scaling(3.0)), Status::ok);
    EXPECT_NEAR(s.thickness(), 6.0, 1e-12);
    ASSERT_EQ(s.transformBy(Matrix3d::rotation(kPi / 2, Vector3d::kXAxis)), Status::ok);
    EXPECT_TRUE(s.normal().isEqualTo({0, -1, 0}));
    EXPECT_NEAR(s.thickness(), 6.0, 1e-12);
    Point3d p;
    s.getPointAt(3, p);
    // Point 3 goes from (1, 1, 0) to (3, 3, 0) by the scaling, then to (3, 0, 3) by the rotation.
    EXPECT_TRUE(p.isEqualTo({3, 0, 3}));
    // The mirror reverses the normal, and the thickness keeps its sign. Were both to flip, the
    // body would extend to the wrong side.
    ASSERT_EQ(s.transformBy(Matrix3d::mirroring(Plane(Point3d(), Vector3d::kYAxis))), Status::ok);
    EXPECT_TRUE(s.normal().isEqualTo({0, 1, 0}));
    EXPECT_NEAR(s.thickness(), 6.0, 1e-12);

    Point3dArray ends;
    IntArray ids;
    s.getOsnapPoints(OsnapMode::end, 0, {}, {}, Matrix3d(), ends, ids);
    EXPECT_EQ(ends.size(), 4u);
}

TEST_F(FaceSolidTest, SolidSurvivesCloneAndDrawingFile)
{
    auto* s = new Solid({1, 2, 0}, {5, 2, 0}, {1, 4, 0}, {5, 4.5, 0});
    s->setThickness(0.75);
    s->setLinetypeScale(2.5);
    const ObjectId id = post(s);
    ObjectGuard<Solid> solid(id, OpenMode::forRead);
    auto copy = cloned(*solid.object());
    expectSamePoints(*solid.object(), *copy);
    EXPECT_EQ(copy->linetypeScale(), 2.5);
    // The normal is still +Z here, so plane and world coordinates are the same numbers and the
    // exact comparison holds.
    auto back = throughDxf(*solid.object(), db.get());
    expectSamePoints(*solid.object(), *back);

    // In a tilted plane the file holds plane coordinates; the world points come back.
    Solid tilted({0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1});
    tilted.setNormal({0, -1, 0});
    // The negative sign has to survive the file as well, since it says to which side of the plane
    // the body extends.
    tilted.setThickness(-1.5);
    const ResBuf groups = dxfGroups(tilted);
    // The third point is (0, 0, 1) in the world. A z of 0 in its group shows that it was converted
    // to the plane, whose elevation is 0.
    const Point3d third = groups.find(12)->asPoint();
    EXPECT_NEAR(third.z, 0.0, 1e-12) << "plane coordinates have the elevation as z";
    expectSamePoints(tilted, *throughDxf(tilted, db.get()), 1e-12);
}

TEST_F(FaceSolidTest, IntersectionsGoThroughVisibleEdgesAndOutlines)
{
    // The face's second edge (x = 10) is hidden; a line across y = 5 meets
    // the first edge of the outline only at x = 0.
    Face face({0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, true, false, true, true);
    // The line sticks out by 5 on both sides, so with a visible second edge it would also hit x =
    // 10 without being extended.
    Line across({-5, 5, 0}, {15, 5, 0});
    Point3dArray hits;
    ASSERT_EQ(face.intersectWith(&across, Intersect::onBothOperands, hits), Status::ok);
    ASSERT_EQ(hits.size(), 1u);
    expectPoint(hits[0], {0, 5, 0});

    Solid solid({0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {10, 10, 0});
    hits.clear();
    ASSERT_EQ(solid.intersectWith(&across, Intersect::onBothOperands, hits), Status::ok);
    // Taken in the order 0, 1, 2, 3 the sides would be diagonals that meet the line at (5, 5). The
    // true outline is met at x = 0 and x = 10.
    EXPECT_EQ(hits.size(), 2u) << "the outline runs 0, 1, 3, 2";
}
