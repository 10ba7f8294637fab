/*
 * Turns curve entities into plane edges and loops, and turns edges back into world geometry. On
 * the way in, each entity is broken into geometry pieces, the pieces are checked against the plane
 * and flattened to z = 0, and the edges are chained into one closed loop. On the way out, the same
 * z = 0 coordinates are lifted through planeToWorld, either as pieces or as new entities. Both
 * directions copy circle radii unchanged, so the matrices must not scale.
 */
#include "host/database/entities/BoundaryConversion.h"

#include "host/database/Curve.h"
#include "host/database/entities/Arc.h"
#include "host/database/entities/Circle.h"
#include "host/database/entities/EdgeSnaps.h"
#include "host/database/entities/Ellipse.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/Spline.h"
#include "host/database/entities/Polyline.h"
#include "host/geometry/LineSeg3d.h"
#include "host/geometry/Matrix3d.h"

#include <cmath>

namespace cad {

namespace {

// A world point in plane coordinates; false when it leaves the plane.
bool toPlane(const Matrix3d& worldToPlane, double elevation, const Point3d& world, Point2d& plane)
{
    // The tolerance grows with the distance from the plane's origin, because rounding in the
    // transform does too: a point 5000 away at elevation 0 may be 0.005 off. The plane point is
    // written even when the test fails.
    const Point3d p = worldToPlane * world;
    plane = Point2d(p.x, p.y);
    return std::fabs(p.z - elevation) <= 1e-6 * std::max(1.0, std::fabs(elevation) + p.asVector().length());
}

Point3d dropZ(const Point3d& p) { return Point3d(p.x, p.y, 0.0); }

Status edgeOf(const GeomPiece& piece, const Matrix3d& worldToPlane, double elevation, BoundaryEdges& edges)
{
    const GeomPiece::Shape& shape = piece.shape();
    if (const auto* line = std::get_if<LinearEnt3d>(&shape)) {
        const Interval& range = line->paramInterval();
        if (!range.isBounded())
            return Status::invalidInput;
        Point2d a, b;
        if (!toPlane(worldToPlane, elevation, line->evalPoint(range.lowerBound()), a) ||
            !toPlane(worldToPlane, elevation, line->evalPoint(range.upperBound()), b))
            return Status::invalidInput;
        // A line whose ends coincide in the plane gives no edge but still counts as success.
        if (!a.isEqualTo(b))
            edges.emplace_back(LineSeg2d(a, b));
        return Status::ok;
    }
    if (const auto* arc = std::get_if<CircArc3d>(&shape)) {
        Point2d center;
        const Vector3d normal = worldToPlane * arc->normal();
        if (!toPlane(worldToPlane, elevation, arc->center(), center) || !normal.isParallelTo(Vector3d::kZAxis))
            return Status::invalidInput;
        if (arc->isDegenerate())
            return Status::ok;
        const Vector3d ref = worldToPlane * arc->refVec();
        // The angles are kept as they are, measured from the reference direction. A normal that
        // points down in plane coordinates becomes the clockwise flag, so the edge passes through
        // the same points in the same order.
        edges.emplace_back(CircArc2d(center, arc->radius(), arc->startAng(), arc->endAng(), Vector2d(ref.x, ref.y),
                                     normal.z < 0.0));
        return Status::ok;
    }
    if (const auto* ellipse = std::get_if<EllipArc3d>(&shape)) {
        EllipArc3d e = *ellipse;
        e.transformBy(worldToPlane);
        Point2d center;
        if (!toPlane(Matrix3d(), elevation, e.center(), center) || !e.normal().isParallelTo(Vector3d::kZAxis))
            return Status::invalidInput;
        edges.emplace_back(EllipArc3d(dropZ(e.center()), e.majorAxis(), e.minorAxis(), e.majorRadius(), e.minorRadius(),
                                      e.startAng(), e.endAng()));
        return Status::ok;
    }
    NurbCurve3d spline = std::get<NurbCurve3d>(shape);
    spline.transformBy(worldToPlane);
    Point3dArray cps;
    // Testing the control points is enough: with positive weights the curve stays within their
    // hull, so it cannot leave a plane that holds them all.
    for (const Point3d& p : spline.controlPoints()) {
        Point2d q;
        if (!toPlane(Matrix3d(), elevation, p, q))
            return Status::invalidInput;
        cps.emplace_back(q);
    }
    edges.emplace_back(NurbCurve3d(spline.degree(), spline.knots(), cps, spline.weights()));
    return Status::ok;
}

// A chain of lines and arcs as polyline vertices and bulges.
BoundaryLoop asPolylineLoop(const BoundaryEdges& edges)
{
    Point2dArray vertices;
    DoubleArray bulges;
    for (const BoundaryEdge& e : edges) {
        if (e.type() != BoundaryEdge::Type::line && e.type() != BoundaryEdge::Type::circularArc)
            return BoundaryLoop(edges);
        // Each edge adds its start and any inner vertices but not its end, which the next edge
        // supplies; four lines of a square give four vertices and four zero bulges. The deviation
        // of 0 is unused for lines and arcs.
        e.appendBulgeVertices(vertices, bulges, 0.0);
    }
    return BoundaryLoop(vertices, bulges);
}

} // namespace

Status boundaryEdgesOf(const Entity& entity, const Matrix3d& worldToPlane, double elevation, BoundaryEdges& edges)
{
    if (!Curve::cast(&entity))
        return Status::notThatKindOfClass;
    GeomPieceArray geometry;
    if (const Status s = entity.getGeomPieces(geometry); s != Status::ok)
        return s;
    for (const GeomPiece& piece : geometry)
        if (const Status s = edgeOf(piece, worldToPlane, elevation, edges); s != Status::ok)
            return s;
    return Status::ok;
}

Status boundaryFromEntities(const std::vector<const Entity*>& entities, const Matrix3d& worldToPlane, double elevation,
                            BoundaryLoop& loop)
{
    std::vector<BoundaryEdges> pieces;
    for (const Entity* entity : entities) {
        BoundaryEdges edges;
        if (const Status s = boundaryEdgesOf(*entity, worldToPlane, elevation, edges); s != Status::ok)
            return s;
        pieces.push_back(std::move(edges));
    }
    BoundaryEdges chained;
    if (const Status s = BoundaryLoop::chain(std::move(pieces), kBoundaryJoinTol, chained); s != Status::ok)
        return s;
    // The size test comes first, so front() is not called on an empty list. The output loop is
    // assigned only after every failure has returned, so a failed call leaves it as it was.
    const bool singlePolyline = entities.size() == 1 && Polyline::cast(entities.front());
    loop = singlePolyline ? asPolylineLoop(chained) : BoundaryLoop(std::move(chained));
    return Status::ok;
}

GeomPiece worldPiece(const BoundaryEdge& edge, const Matrix3d& planeToWorld)
{
    const auto lift = [&](const Point2d& p) { return planeToWorld * Point3d(p.x, p.y, 0.0); };
    if (const LineSeg2d* l = edge.line())
        return GeomPiece(LineSeg3d(lift(l->startPoint()), lift(l->endPoint())));
    if (const CircArc2d* a = edge.arc()) {
        // A clockwise arc becomes one about the downward normal with its angles unchanged: from 0
        // to a quarter turn with the reference along x, it runs from (r, 0) to (0, -r) in both
        // forms.
        const Vector3d normal = planeToWorld * Vector3d(0, 0, a->isClockWise() ? -1.0 : 1.0);
        const Vector3d ref = planeToWorld * Vector3d(a->refVec().x, a->refVec().y, 0.0);
        return GeomPiece(CircArc3d(lift(a->center()), normal, ref, a->radius(), a->startAng(), a->endAng()));
    }
    if (const EllipArc3d* e = edge.ellipse())
        return GeomPiece(EllipArc3d(*e).transformBy(planeToWorld));
    return GeomPiece(NurbCurve3d(*edge.spline()).transformBy(planeToWorld));
}

// The caller owns the new entity, which is not added to a database here.
Entity* worldCurve(const BoundaryEdge& edge, const Matrix3d& planeToWorld, const Vector3d& planeNormal)
{
    const auto lift = [&](const Point2d& p) { return planeToWorld * Point3d(p.x, p.y, 0.0); };
    if (const LineSeg2d* l = edge.line())
        return new Line(lift(l->startPoint()), lift(l->endPoint()));
    if (const CircArc2d* a = edge.arc()) {
        if (a->isClosed())
            return new Circle(lift(a->center()), planeNormal, a->radius());
        // An arc entity runs counterclockwise about its normal, so a clockwise edge is expressed
        // by the matching counterclockwise angles and its direction is not kept.
        double start = 0.0, end = 0.0;
        a->getCcwAngles(start, end);
        return new Arc(lift(a->center()), planeNormal, a->radius(), start, end);
    }
    if (const EllipArc3d* e = edge.ellipse()) {
        const EllipArc3d world = EllipArc3d(*e).transformBy(planeToWorld);
        // The axis vector carries its length: a major radius of 5 gives a vector 5 long, and the
        // minor radius follows from the ratio. The sweep is set afterwards.
        auto* ellipse = new Ellipse(world.center(), world.normal(), world.majorAxis() * world.majorRadius(),
                                    world.radiusRatio());
        ellipse->setStartParam(world.startAng());
        ellipse->setEndParam(world.endAng());
        return ellipse;
    }
    const NurbCurve3d world = NurbCurve3d(*edge.spline()).transformBy(planeToWorld);
    return new Spline(world.degree(), world.isRational(), world.isClosed(), false, world.controlPoints(),
                      world.knots(), world.weights());
}

void addBoundarySnaps(const std::vector<BoundaryLoop>& loops, const Matrix3d& planeToWorld, OsnapMode mode,
                      const Point3d& pickPoint, const Point3d& lastPoint, Point3dArray& snapPoints)
{
    const auto lift = [&](const Point2d& p) { return planeToWorld * Point3d(p.x, p.y, 0.0); };
    std::vector<LineSeg3d> chords;
    for (const BoundaryLoop& loop : loops) {
        for (const BoundaryEdge& e : loop.toEdges()) {
            const Extents2d box = e.boundBlock();
            // The sampling follows the edge's own size: a box diagonal of 100 gives a deviation of
            // 0.01. There are at least two points, so front() and back() below are valid.
            const Point2dArray pts = e.samplePoints(box.minPoint().distanceTo(box.maxPoint()) * 1e-4);
            switch (mode) {
            case OsnapMode::center:
                if (const CircArc2d* arc = e.arc())
                    snapPoints.push_back(lift(arc->center()));
                break;
            case OsnapMode::end:
                snapPoints.push_back(lift(pts.front()));
                if (!e.isClosed())
                    snapPoints.push_back(lift(pts.back()));
                break;
            case OsnapMode::mid:
                if (const LineSeg2d* line = e.line())
                    snapPoints.push_back(lift(line->midPoint()));
                else if (const CircArc2d* arc = e.arc(); arc && !arc->isClosed())
                    snapPoints.push_back(lift(arc->midPoint()));
                break;
            default:
                for (std::size_t i = 0; i + 1 < pts.size(); ++i)
                    chords.emplace_back(lift(pts[i]), lift(pts[i + 1]));
                break;
            }
        }
    }
    // Chords are gathered only in the default case, so for center, end and mid the list is empty
    // here.
    surfaces::addEdgeSnaps(mode, chords, pickPoint, lastPoint, snapPoints);
}

} // namespace cad
