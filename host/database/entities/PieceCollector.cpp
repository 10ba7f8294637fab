/*
 * Turns drawing calls into segments, arcs, circles, lines and rays, each of which goes through
 * add(), where the current transform is applied before the piece is stored. A nested entity is
 * asked for its pieces, while another drawable draws back into this same collector, so draw() can
 * re-enter itself and counts its depth. The transform on top of the stack applies to whatever is
 * added next, so callers have to pair pushes with pops.
 */
#include "host/database/entities/PieceCollector.h"

#include "host/database/Entity.h"
#include "host/database/entities/Polyline.h"
#include "host/geometry/Line3d.h"
#include "host/geometry/LineSeg3d.h"
#include "host/geometry/Ray3d.h"

#include <cmath>
#include <cstdlib>

namespace cad {

namespace {

// Nested drawing deeper than this is taken as a drawable drawing itself.
constexpr int kMaxPieceNesting = 64;

} // namespace

void PieceCollector::add(GeomPiece piece)
{
    if (!transforms_.empty())
        piece.transformBy(transforms_.back());
    pieces_.push_back(std::move(piece));
}

void PieceCollector::addSegment(const Point3d& a, const Point3d& b) { add(LineSeg3d(a, b)); }

bool PieceCollector::circle(const Point3d& center, double radius, const Vector3d& normal)
{
    add(CircArc3d(center, normal, radius));
    return false;
}

bool PieceCollector::circularArc(const Point3d& center, double radius, const Vector3d& normal,
                                 const Vector3d& startVector, double sweepAngle, GiArcType arcType)
{
    // A clockwise sweep is the counterclockwise one about the opposite normal.
    const Vector3d n = sweepAngle < 0.0 ? -normal : normal;
    // The arc starts at startVector and runs from 0 to the size of the sweep: a sweep of -1.5
    // becomes 0 to 1.5 about the flipped normal.
    const CircArc3d arc(center, n, startVector, radius, 0.0, std::fabs(sweepAngle));
    add(arc);
    if (arcType == GiArcType::sector) {
        addSegment(center, arc.startPoint());
        addSegment(arc.endPoint(), center);
    } else if (arcType == GiArcType::chord) {
        addSegment(arc.endPoint(), arc.startPoint());
    }
    return false;
}

bool PieceCollector::polyline(std::uint32_t nbPoints, const Point3d* vertices, const Vector3d*, std::int64_t)
{
    for (std::uint32_t i = 0; i + 1 < nbPoints; ++i)
        addSegment(vertices[i], vertices[i + 1]);
    return false;
}

bool PieceCollector::pline(const Polyline& polyline, std::uint32_t fromIndex, std::uint32_t numSegs)
{
    GeomPieceArray segments;
    polyline.getGeomPieces(segments);
    // A numSegs of 0 means through the last segment. Otherwise the end is cut to what exists: with
    // 5 segments, fromIndex 3 and numSegs 4 add segments 3 and 4.
    const std::size_t end = numSegs == 0 ? segments.size() : std::min<std::size_t>(segments.size(), fromIndex + numSegs);
    for (std::size_t i = fromIndex; i < end; ++i)
        add(segments[i]);
    return false;
}

bool PieceCollector::polygon(std::uint32_t nbPoints, const Point3d* vertices)
{
    polyline(nbPoints, vertices);
    // With two points the closing edge would only repeat the single segment backwards.
    if (nbPoints > 2)
        addSegment(vertices[nbPoints - 1], vertices[0]);
    return false;
}

bool PieceCollector::shell(std::uint32_t nbVertex, const Point3d* vertices, std::uint32_t faceListSize,
                           const std::int32_t* faceList, const GiEdgeData*, const GiFaceData*, const GiVertexData*)
{
    // Each face (or hole) list is a count followed by vertex indices; its
    // edges close the loop.
    for (std::uint32_t i = 0; i < faceListSize;) {
        const std::uint32_t count = static_cast<std::uint32_t>(std::abs(faceList[i]));
        // The indices must fit behind their count. A zero count or a list that runs past the end
        // stops the walk, and the edges added so far stay.
        if (count == 0 || i + count >= faceListSize)
            break;
        for (std::uint32_t k = 0; k < count; ++k) {
            // The modulo joins the last vertex to the first: with count 4, k = 3 pairs the fourth
            // index with the first.
            const std::int32_t a = faceList[i + 1 + k], b = faceList[i + 1 + (k + 1) % count];
            // An index outside the vertex array drops only the edges that use it.
            if (a >= 0 && b >= 0 && static_cast<std::uint32_t>(a) < nbVertex && static_cast<std::uint32_t>(b) < nbVertex)
                addSegment(vertices[a], vertices[b]);
        }
        i += count + 1;
    }
    return false;
}

bool PieceCollector::xline(const Point3d& p1, const Point3d& p2)
{
    add(Line3d(p1, p2));
    return false;
}

bool PieceCollector::ray(const Point3d& base, const Point3d& through)
{
    add(Ray3d(base, through));
    return false;
}

bool PieceCollector::draw(GiDrawable* drawable)
{
    if (!drawable || nesting_ >= kMaxPieceNesting)
        return false;
    if (const Entity* entity = Entity::cast(drawable)) {
        GeomPieceArray nested;
        ++nesting_;
        entity->getGeomPieces(nested);
        --nesting_;
        // These pieces bypassed this collector's transforms while they were gathered, so add()
        // applies the current one now.
        for (GeomPiece& piece : nested)
            add(std::move(piece));
        return false;
    }
    ++nesting_;
    drawable->worldDraw(this);
    --nesting_;
    return false;
}

bool PieceCollector::pushModelTransform(const Matrix3d& xform)
{
    // Each entry is the whole product, with the newest matrix on the right so that it acts first.
    // That lets add() use the top entry alone.
    transforms_.push_back(transforms_.empty() ? xform : transforms_.back() * xform);
    return false;
}

bool PieceCollector::popModelTransform()
{
    if (!transforms_.empty())
        transforms_.pop_back();
    return false;
}

} // namespace cad
