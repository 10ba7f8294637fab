/*
 * Checks the older 2D and 3D polylines, whose vertices are objects of their own, against the curve
 * functions, curve and spline fitting, cloning, DXF and conversion to and from the lightweight
 * Polyline. Vertices stay in memory until the polyline is posted, then become database objects
 * owned by it. In the DXF form they are written apart from the polyline, so a reader has to append
 * them afterwards. Much of the 2D work uses one open hook shape with a half circle, whose lengths
 * and areas are easy to derive.
 */
#include "CurveTestSupport.h"

#include "host/base/RxClass.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/Arc.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/Polyline.h"
#include "host/database/entities/Polyline2d.h"
#include "host/database/entities/Polyline3d.h"
#include "host/geometry/Matrix3d.h"

#include <cmath>

using namespace cad;

namespace {

// Three sides of a 10 x 10 square at elevation 2, open on the left. The arc between the right-hand
// vertices has centre (10,5) and radius 5.
std::unique_ptr<Polyline2d> hook2d()
{
    // A bulge is the tangent of a quarter of the arc's angle, so 1 means 180 degrees: tan 45 = 1.
    // It belongs to the segment that starts at its vertex, here the second.
    const DoubleArray bulges{0.0, 1.0, 0.0, 0.0};
    return std::make_unique<Polyline2d>(Polyline2d::Type::simplePoly,
                                        Point3dArray{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, 2.0, false, 0.0,
                                        0.0, &bulges);
}

// Collects the vertices in order, control and fit vertices included. The pointers stay the
// polyline's property and must not be deleted or outlive it.
std::vector<Vertex2d*> vertexObjects(const Polyline2d& pl)
{
    std::vector<Vertex2d*> out;
    for (auto it = pl.vertexIterator(); !it->done(); it->step())
        out.push_back(Vertex2d::cast(it->entity()));
    return out;
}

} // namespace

class Polyline2d3dTest : public DatabaseFixture {};

TEST_F(Polyline2d3dTest, TwoDimensionalPolylineFollowsTheLightweightProtocol)
{
    const auto pl = hook2d();
    EXPECT_EQ(pl->numVertices(), 4);
    Point3d p;
    // The whole part of a parameter picks the segment and the fraction the place along it. 1.5 is
    // the middle of the arc, 5 to the right of its centre: (15,5).
    ASSERT_EQ(pl->getPointAtParam(1.5, p), Status::ok);
    expectPoint(p, {15, 5, 2}); // at the elevation
    double dist = 0.0, area = 0.0;
    ASSERT_EQ(pl->getDistAtParam(3.0, dist), Status::ok);
    // Two straight sides of 10 and a half circle of length 5 * pi.
    EXPECT_NEAR(dist, 20 + 5 * kPi, 1e-9);
    pl->getArea(area);
    // The open end counts as closed by a straight line: the 100 of the square plus half a disc of
    // radius 5, 12.5 * pi.
    EXPECT_NEAR(area, 100 + 12.5 * kPi, 1e-9);
    // The last argument lets the end segments run on. The first side is then met at x = -5, only 1
    // away; without it the nearest point would be the start, (0,0).
    ASSERT_EQ(pl->getClosestPointTo({-5, 1, 2}, p, true), Status::ok);
    expectPoint(p, {-5, 0, 2});
    OwnedEntities pieces;
    ASSERT_EQ(pl->explode(pieces.items), Status::ok);
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_NE(pieces.at<Arc>(1), nullptr);
    OwnedEntities split;
    // One parameter cuts the curve into two pieces, and the first ends in the middle of the arc.
    ASSERT_EQ(pl->getSplitCurves(DoubleArray{1.5}, split.items), Status::ok);
    ASSERT_EQ(split.size(), 2u);
    auto* first = split.at<Polyline2d>(0);
    ASSERT_NE(first, nullptr) << "pieces of a 2D polyline are 2D polylines";
    first->getEndPoint(p);
    expectPoint(p, {15, 5, 2});
    ASSERT_EQ(pl->reverseCurve(), Status::ok);
    pl->getStartPoint(p);
    expectPoint(p, {0, 10, 2});
}

TEST_F(Polyline2d3dTest, VerticesBecomeObjectsOfTheDatabase)
{
    auto* pl = hook2d().release();
    EXPECT_TRUE(pl->subentityIds().empty()) << "held in memory before the polyline is posted";
    const ObjectId id = post(pl);
    ObjectGuard<Polyline2d> open(id, OpenMode::forWrite);
    ASSERT_TRUE(open);
    // A copy of the list, so it keeps naming the original four vertices after the insertion below.
    const ObjectIdArray ids = open->subentityIds();
    ASSERT_EQ(ids.size(), 4u);
    for (ObjectId vid : ids) {
        ObjectGuard<Vertex2d> v(vid, OpenMode::forRead);
        ASSERT_TRUE(v);
        EXPECT_EQ(v->ownerId(), id);
    }
    ObjectId added;
    // Inserts behind the vertex whose id is given, so the new one gets index 1 and becomes the
    // point at parameter 1. The polyline takes over the heap object.
    ASSERT_EQ(open->insertVertexAt(added, ids[0], new Vertex2d(Point3d(5, -1, 2))), Status::ok);
    ASSERT_FALSE(added.isNull());
    EXPECT_EQ(open->subentityIds()[1], added);
    Point3d p;
    open->getPointAtParam(1.0, p);
    expectPoint(p, {5, -1, 2});
    ASSERT_EQ(open->erase(), Status::ok);
    EXPECT_TRUE(ids[2].isErased()) << "vertices go with their polyline";
    // Undoing the erasure has to bring the vertices back along with the polyline.
    ASSERT_EQ(open->erase(false), Status::ok);
    EXPECT_FALSE(ids[2].isErased());
}

TEST_F(Polyline2d3dTest, CopiesAndDeepClonesOwnTheirVertices)
{
    const ObjectId id = post(hook2d().release());
    ObjectGuard<Polyline2d> open(id, OpenMode::forRead);
    const auto copy = cloned(*open.object());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->numVertices(), 4);
    EXPECT_TRUE(copy->subentityIds().empty()) << "a copy holds its own vertices in memory";
    EXPECT_EQ(copy->planePath().vertices, open->planePath().vertices);
    // Everything needed from the source has been read, and it is closed before deep cloning.
    open.close();

    IdMapping map;
    ASSERT_EQ(db->deepCloneObjects({id}, db->modelSpaceId(), map), Status::ok);
    ObjectGuard<Polyline2d> clone(map.lookup(id), OpenMode::forRead);
    ASSERT_TRUE(clone);
    const ObjectIdArray ids = clone->subentityIds();
    ASSERT_EQ(ids.size(), 4u);
    ObjectGuard<Polyline2d> original(id, OpenMode::forRead);
    // New ids and the clone as owner show that the vertices were cloned too, not just referred to.
    // The bulge shows their data came along.
    EXPECT_NE(ids[0], original->subentityIds()[0]);
    ObjectGuard<Vertex2d> v(ids[1], OpenMode::forRead);
    EXPECT_EQ(v->ownerId(), clone->objectId());
    EXPECT_EQ(v->bulge(), 1.0);
    EXPECT_EQ(clone->planePath().vertices, original->planePath().vertices);
}

TEST_F(Polyline2d3dTest, CurveFitPassesThroughTheVerticesSmoothly)
{
    Polyline2d pl(Polyline2d::Type::simplePoly, {{0, 0, 0}, {10, 5, 0}, {20, 0, 0}, {30, 8, 0}});
    ASSERT_EQ(pl.curveFit(), Status::ok);
    EXPECT_EQ(pl.polyType(), Polyline2d::Type::fitCurvePoly);
    // Each of the three segments becomes two arcs with an extra vertex where they meet: 4 + 3 = 7.
    ASSERT_EQ(pl.numVertices(), 7);
    double param = 0.0;
    for (const Point3d& p : {Point3d(10, 5, 0), Point3d(20, 0, 0), Point3d(30, 8, 0)})
        EXPECT_EQ(pl.getParamAtPoint(p, param), Status::ok);
    double end = 0.0;
    pl.getEndParam(end);
    // Seven vertices make six segments, so joints 1 to 5 are looked at. The direction just before
    // a joint is compared with the one at it. Both are normalized because the derivative's length
    // may jump between arcs, and the step of 1e-9 is far below the tolerance of 1e-6.
    for (int i = 1; i < end; ++i) {
        Vector3d before, after;
        pl.getFirstDeriv(i - 1e-9, before);
        pl.getFirstDeriv(static_cast<double>(i), after);
        EXPECT_TRUE(before.normal().isEqualTo(after.normal(), Tol(1e-6, 1e-6))) << "smooth at vertex " << i;
    }
    ASSERT_EQ(pl.straighten(), Status::ok);
    EXPECT_EQ(pl.numVertices(), 4);
    // Straightening has to drop the arcs along with the extra vertices.
    EXPECT_TRUE(pl.planePath().effectiveBulges() == DoubleArray(4, 0.0));
}

TEST_F(Polyline2d3dTest, SplineFitKeepsTheFrame)
{
    Polyline2d pl(Polyline2d::Type::simplePoly, {{0, 0, 0}, {10, 10, 0}, {20, -10, 0}, {30, 0, 0}});
    ASSERT_EQ(pl.splineFit(Polyline2d::Type::cubicSplinePoly, 8), Status::ok);
    // Eight segments need nine fit vertices, and the four control vertices stay beside them.
    EXPECT_EQ(pl.numVertices(), 4 + 9);
    EXPECT_EQ(pl.planePath().vertices.size(), 9u) << "the curve runs through the fit vertices";
    Point3d p;
    pl.getStartPoint(p);
    // An open spline starts and ends on its outer control vertices, though it need not pass
    // through the inner ones.
    expectPoint(p, {0, 0, 0});
    pl.getEndPoint(p);
    expectPoint(p, {30, 0, 0});
    int frame = 0;
    for (Vertex2d* v : vertexObjects(pl))
        frame += v->vertexType() == Vertex2d::Type::splineCtlVertex;
    EXPECT_EQ(frame, 4);
    ASSERT_EQ(pl.convertToPolyType(Polyline2d::Type::simplePoly), Status::ok);
    EXPECT_EQ(pl.numVertices(), 4);
    // Back in simple form the parameters count the original vertices again, so 1 is the second of
    // them, which the spline had only been drawn towards.
    pl.getPointAtParam(1.0, p);
    expectPoint(p, {10, 10, 0});
    // Here the constructor does the fitting, as the type is already a spline: 4 * 8 = 32 points,
    // with no extra end point because the curve is closed.
    Polyline2d closed(Polyline2d::Type::quadSplinePoly, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, 0.0, true);
    EXPECT_EQ(closed.planePath().vertices.size(), 32u) << "four spans of eight segments round the frame";
}

TEST_F(Polyline2d3dTest, MirrorAndConversionsWithTheLightweightPolyline)
{
    auto pl = hook2d();
    // Negates x. The arc now turns the other way, so its bulge becomes -1 while the normal stays
    // +Z, and its middle moves from x = 15 to -15.
    ASSERT_EQ(pl->transformBy(Matrix3d::mirroring(Plane({0, 0, 0}, Vector3d::kXAxis))), Status::ok);
    EXPECT_EQ(vertexObjects(*pl)[1]->bulge(), -1.0);
    EXPECT_TRUE(pl->normal().isEqualTo(Vector3d::kZAxis));
    Point3d p;
    pl->getPointAtParam(1.5, p);
    expectPoint(p, {-15, 5, 2});

    // A posted lightweight polyline handed over to a 2D one keeps its id.
    auto* lw = new Polyline();
    // Bulge 0.5 and widths 1 and 2 are the values looked for again after both conversions.
    lw->addVertexAt(0, {0, 0}, 0.5, 1.0, 2.0);
    lw->addVertexAt(1, {4, 0});
    lw->setElevation(3.0);
    lw->setColorIndex(4);
    const ObjectId id = post(lw);
    // Opened through a plain pointer, since the conversion takes the object out of the database
    // and leaves it for the test to delete.
    Polyline* open = nullptr;
    ASSERT_EQ(openObject(open, id, OpenMode::forWrite), Status::ok);
    Polyline2d* converted = nullptr;
    ASSERT_EQ(open->convertTo(converted, true), Status::ok);
    EXPECT_FALSE(open->isDatabaseResident());
    delete open;
    // The new polyline takes the place of the old one under the same id, so references to that id
    // stay valid but now find another class.
    EXPECT_EQ(converted->objectId(), id);
    EXPECT_EQ(converted->colorIndex(), 4);
    EXPECT_EQ(converted->subentityIds().size(), 2u);
    converted->close();
    EXPECT_EQ(id.objectClass(), Polyline2d::desc());

    Polyline2d* source = nullptr;
    ASSERT_EQ(openObject(source, id, OpenMode::forWrite), Status::ok);
    // Saved now, because the vertex objects are erased once the lightweight polyline has taken
    // over their data.
    const ObjectId vertexId = source->subentityIds()[0];
    auto* back = new Polyline();
    // convertFrom resets the caller's pointer when it uses up the source, so it needs an Entity
    // pointer variable it can change.
    Entity* ent = source;
    ASSERT_EQ(back->convertFrom(ent, true), Status::ok);
    EXPECT_EQ(ent, nullptr);
    EXPECT_EQ(back->objectId(), id);
    double bulge = 0.0, sw = 0.0, ew = 0.0;
    back->getBulgeAt(0, bulge);
    back->getWidthsAt(0, sw, ew);
    EXPECT_EQ(bulge, 0.5);
    EXPECT_EQ(ew, 2.0);
    EXPECT_EQ(back->elevation(), 3.0);
    back->close();
    EXPECT_TRUE(vertexId.isErased());
    EXPECT_EQ(id.objectClass(), Polyline::desc());

    Polyline2d splined(Polyline2d::Type::cubicSplinePoly, {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}});
    Entity* s = &splined;
    Polyline refused;
    // A spline has control vertices that a lightweight polyline cannot hold. With false no id is
    // handed over, and the source stays on the test's stack.
    EXPECT_EQ(refused.convertFrom(s, false), Status::notApplicable);
}

TEST_F(Polyline2d3dTest, ThreeDimensionalPolyline)
{
    Polyline3d pl(Polyline3d::Type::simplePoly, {{0, 0, 0}, {3, 4, 0}, {3, 4, 12}});
    double len = 0.0, end = 0.0;
    pl.getEndParam(end);
    pl.getDistAtParam(end, len);
    // Segments of length 5 (a 3-4-5 triangle) and 12.
    EXPECT_DOUBLE_EQ(len, 17.0);
    Point3d p;
    ASSERT_EQ(pl.getPointAtParam(1.5, p), Status::ok);
    expectPoint(p, {3, 4, 6});
    ASSERT_EQ(pl.getClosestPointTo({-3, -4, 0}, p, true), Status::ok);
    // The target lies on the first segment's line behind its start, so extending reaches it
    // exactly.
    expectPoint(p, {-3, -4, 0});
    OwnedEntities split;
    ASSERT_EQ(pl.getSplitCurves(DoubleArray{0.5, 1.5}, split.items), Status::ok);
    ASSERT_EQ(split.size(), 3u);
    // The middle piece runs from half of the first segment to half of the second and keeps the
    // vertex between them.
    EXPECT_EQ(split.at<Polyline3d>(1)->curvePoints(), (Point3dArray{{1.5, 2, 0}, {3, 4, 0}, {3, 4, 6}}));
    // The end parameter is 2, so 2.5 lengthens the last segment by half its 12 units, from z = 12
    // to 18.
    ASSERT_EQ(pl.extend(2.5), Status::ok);
    pl.getEndPoint(p);
    expectPoint(p, {3, 4, 18});
    // true extends the start. The given point is dropped onto the first segment's line, which
    // loses its z of 5.
    ASSERT_EQ(pl.extend(true, Point3d(-3, -4, 5)), Status::ok);
    pl.getStartPoint(p);
    expectPoint(p, {-3, -4, 0});
    ASSERT_EQ(pl.reverseCurve(), Status::ok);
    pl.getStartPoint(p);
    expectPoint(p, {3, 4, 18});
    OwnedEntities lines;
    ASSERT_EQ(pl.explode(lines.items), Status::ok);
    // Both extensions moved an end vertex and added none, so there are still two segments.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines.at<Line>(0), nullptr);
    // Uneven scaling is accepted here, since nothing but points has to be transformed: z goes from
    // 18 to 36.
    ASSERT_EQ(pl.transformBy(Matrix3d::scaling(1.0, 1.0, 2.0)), Status::ok);
    pl.getStartPoint(p);
    expectPoint(p, {3, 4, 36});

    // Stands upright in the plane x = 0, with sides of 4 along y and z. An area taken from x and y
    // alone would be 0.
    Polyline3d square(Polyline3d::Type::simplePoly, {{0, 0, 5}, {0, 4, 5}, {0, 4, 9}, {0, 0, 9}}, true);
    double area = 0.0;
    square.getArea(area);
    EXPECT_DOUBLE_EQ(area, 16.0);
    EXPECT_TRUE(square.isPlanar());
    ASSERT_EQ(square.splineFit(Polyline3d::Type::cubicSplinePoly, 4), Status::ok);
    // Four spans of four segments, closed, hence 16 points. They are mixtures of the control
    // points and so cannot leave the plane.
    EXPECT_EQ(square.curvePoints().size(), 16u);
    for (const Point3d& q : square.curvePoints())
        EXPECT_NEAR(q.x, 0.0, 1e-12);
    ASSERT_EQ(square.straighten(), Status::ok);
    EXPECT_EQ(square.numVertices(), 4);
}

TEST_F(Polyline2d3dTest, DrawingFileFormsOfPolylinesAndVertices)
{
    auto pl = hook2d();
    pl->setDefaultStartWidth(0.5);
    pl->setLinetypeGenerationOn(true);
    // Closed before the curve is fitted, so the closing segment is fitted as well.
    pl->setClosed(true);
    pl->setThickness(1.5);
    // A normal along y instead of z shows whether the plane is restored too.
    pl->setNormal({0, 1, 0});
    pl->setDefaultEndWidth(0.25);
    ASSERT_EQ(pl->curveFit(), Status::ok);
    const auto copy = cloned(*pl);
    EXPECT_EQ(copy->polyType(), Polyline2d::Type::fitCurvePoly);
    EXPECT_TRUE(copy->isClosed());
    EXPECT_TRUE(copy->isLinetypeGenerationOn());
    EXPECT_EQ(copy->defaultStartWidth(), 0.5);
    EXPECT_EQ(copy->defaultEndWidth(), 0.25);
    EXPECT_EQ(copy->elevation(), 2.0);
    EXPECT_EQ(copy->thickness(), 1.5);
    EXPECT_TRUE(copy->normal().isEqualTo({0, 1, 0}));
    EXPECT_EQ(copy->numVertices(), pl->numVertices());
    EXPECT_EQ(copy->planePath().vertices, pl->planePath().vertices);
    const auto read = throughDxf(*pl, db.get());
    EXPECT_EQ(read->polyType(), Polyline2d::Type::fitCurvePoly);
    EXPECT_TRUE(read->normal().isEqualTo({0, 1, 0}));
    EXPECT_EQ(read->defaultEndWidth(), 0.25);
    EXPECT_EQ(read->elevation(), 2.0);
    EXPECT_EQ(read->defaultStartWidth(), 0.5);
    EXPECT_TRUE(read->isLinetypeGenerationOn());
    EXPECT_TRUE(read->isClosed());
    EXPECT_EQ(read->thickness(), 1.5);
    EXPECT_EQ(read->numVertices(), 0) << "vertices are objects of their own in files";
    // Does what reading a file does: the vertices arrive singly after the polyline and are
    // appended in order. release() gives each to the polyline, and only then does the path match.
    for (Vertex2d* v : vertexObjects(*pl))
        ASSERT_EQ(read->appendSubentity(throughDxf(*v, db.get()).release()), Status::ok);
    EXPECT_EQ(read->planePath().vertices, pl->planePath().vertices);

    Vertex2d v({1, 2, 3}, -0.5, 1.0, 2.0);
    // Setting a tangent also marks it as used, and that mark has to survive on its own.
    v.setTangent(0.25);
    v.setVertexType(Vertex2d::Type::curveFitVertex);
    const auto rv = throughDxf(v, db.get());
    expectPoint(rv->position(), {1, 2, 3});
    EXPECT_EQ(rv->bulge(), -0.5);
    EXPECT_EQ(rv->endWidth(), 2.0);
    EXPECT_TRUE(rv->isTangentUsed());
    EXPECT_NEAR(rv->tangent(), 0.25, 1e-15);
    EXPECT_EQ(rv->vertexType(), Vertex2d::Type::curveFitVertex);
    const auto cv = cloned(v);
    // Cloning must keep the tangent exactly, while the DXF trip above is allowed a rounding error
    // of 1e-15.
    EXPECT_EQ(cv->tangent(), 0.25);

    Polyline3d p3(Polyline3d::Type::quadSplinePoly, {{0, 0, 0}, {1, 2, 3}, {4, 0, 1}}, true);
    const auto r3 = throughDxf(p3, db.get());
    EXPECT_EQ(r3->polyType(), Polyline3d::Type::quadSplinePoly);
    EXPECT_TRUE(r3->isClosed());
    Vertex3d control({1, 2, 3});
    control.setVertexType(Vertex3d::Type::controlVertex);
    EXPECT_EQ(throughDxf(control, db.get())->vertexType(), Vertex3d::Type::controlVertex);
    expectPoint(throughDxf(control, db.get())->position(), {1, 2, 3});
    EXPECT_EQ(cloned(control)->vertexType(), Vertex3d::Type::controlVertex);
    expectPoint(cloned(control)->position(), {1, 2, 3});
    const auto c3 = cloned(p3);
    // The number of vertices is compared as well as the curve, because the curve points do not
    // show the control vertices.
    EXPECT_EQ(c3->curvePoints(), p3.curvePoints());
    EXPECT_EQ(c3->numVertices(), p3.numVertices());
    // The DXF name of the lightweight polyline must lead to its own class, not to one of the older
    // two.
    EXPECT_EQ(RxClass::findByDxfName(L"LWPOLYLINE"), Polyline::desc());
}
