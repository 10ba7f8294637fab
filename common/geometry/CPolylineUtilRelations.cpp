// Where points and curves lie with respect to a polyline.
#include "common/geometry/CCurveUtil.h"
#include "common/geometry/CDoubleSortedArray.h"
#include "common/geometry/CGePointUtil.h"
#include "common/geometry/CLineUtil.h"
#include "common/geometry/CPolylineUtil.h"
#include "common/geometry/PolylineShape.h"
#include "host/database/entities/Polyline.h"

#include <algorithm>
#include <cmath>

using cad::Point2d;
using cad::Point3d;
using cad::Polyline;
using cad::Vector2d;

namespace {

// The ray is turned in these steps while it runs through a vertex or grazes
// an arc; after a whole turn the winding number decides.
constexpr double kRayTurn = 0.035;
// 180 turns of 0.035 radians add up to 6.3, just over a full circle (6.283).
constexpr int kMaxRayTurns = 180;

// Puts a plane point at the polyline's height, so that a difference in z does not spoil a distance
// to the polyline or a lookup on it.
Point3d Lifted(const Polyline* pl, const Point2d& p)
{
    return Point3d(p, pl->elevation());
}

} // namespace

// Returns 1 inside, 0 on the outline, -1 outside, and also -1 for a polyline without vertices. A
// ray is sent from the point and its crossings are counted: an odd count means inside. "On" is a
// square test, with both coordinates strictly within tol of the closest point.
int CPolylineUtil::PtRelationToPoly(const Polyline* pl, const Point2d& pt, double tol)
{
    const PolylineShape shape(*pl);
    Point2d closest;
    if (!shape.closestPoint(pt, closest))
        return -1;
    if (std::abs(closest.x - pt.x) < tol && std::abs(closest.y - pt.y) < tol)
        return 0;

    // Away from the closest point, so the ray leaves the nearest boundary behind.
    Vector2d direction = pt - closest;
    // With a tol of 0 the strict test above cannot pass, so a point lying on the outline gets here
    // with no direction to follow. Any axis will do as a start.
    if (direction.isZeroLength())
        direction = Vector2d::kXAxis;
    for (int turn = 0; turn < kMaxRayTurns; ++turn) {
        cad::Point2dArray crossings;
        cad::Point2dArray nearVertices;
        bool grazing = false;
        // Crossings are already free of points within 1e-4 of one another.
        shape.rayCrossings(pt, direction, crossings, grazing, nearVertices);
        if (crossings.empty())
            return -1;
        // Crossings are found with a tolerance, so the closest point just behind the origin may be
        // among them. It and everything else not ahead of the point must go, or the count would
        // change parity.
        std::erase_if(crossings, [&](const Point2d& s) {
            return !(s.distanceTo(closest) > 1e-7) || (s - pt).dotProduct(direction) <= 0;
        });
        const bool throughVertex = std::any_of(crossings.begin(), crossings.end(), [&](const Point2d& s) {
            return CGePointUtil::FindPoint(nearVertices, s, 1e-4) >= 0;
        });
        // A ray through a vertex may meet two segments there but yields one merged crossing, and a
        // touched arc is met without a change of side. Parity counts only when neither happened.
        // From the middle of a square one crossing remains, so the result is 1.
        if (!throughVertex && !grazing)
            return crossings.size() % 2 == 1 ? 1 : -1;
        // This close to a vertex, turning the ray would not get it clear of that vertex, so the
        // point counts as on the outline even if tol is smaller than 1e-4.
        if (shape.isVertex(pt, 1e-4))
            return 0;
        direction.rotateBy(kRayTurn);
    }
    // An odd winding number is taken as inside, which keeps to the same odd-even rule as the ray
    // count.
    return shape.windingNumber(pt) % 2 != 0 ? 1 : -1;
}

// A point on the outline counts as in.
bool CPolylineUtil::IsIn(const Polyline* pl, const Point2d& pt, double tol)
{
    return PtRelationToPoly(pl, pt, tol) >= 0;
}

// Returns 1 when the curve runs inside, -1 outside, 0 when it has parts on both sides, and 2 when
// the tested parts lie on the outline. Note that 0 means something else here than in
// PtRelationToPoly.
int CPolylineUtil::IsIn(const Polyline* pl, const cad::Curve* curve, double tol)
{
    cad::Point3dArray meetings;
    curve->intersectWith(pl, cad::Intersect::extendArg, meetings);
    // Without a meeting the curve cannot change sides, so its start point speaks for the whole of
    // it. An "on" result of 0 becomes 2, because 0 is taken for a curve on both sides.
    if (meetings.empty()) {
        Point3d start;
        curve->getStartPoint(start);
        const int relation = PtRelationToPoly(pl, start.convert2d(), tol);
        return relation != 0 ? relation : 2;
    }
    CDoubleSortedArray params;
    // The meetings and both ends cut the curve into pieces that each stay on one side, so one
    // middle point decides a piece. An extra cut does no harm: both halves give the same answer.
    params.Insert(CCurveUtil::GetParams(curve, meetings, false));
    double start = 0.0;
    double end = 0.0;
    curve->getStartParam(start);
    curve->getEndParam(end);
    params.Insert(start);
    params.Insert(end);

    // Pieces along the outline count for neither side. A line from x = -5 to 15 through a square
    // from 0 to 10 has middles at -2.5, 5 and 12.5: one inside, two outside, so the result is 0.
    int inside = 0;
    int outside = 0;
    for (int i = 1; i < params.Size(); ++i) {
        Point3d middle;
        curve->getPointAtParam((params.GetAt(i - 1) + params.GetAt(i)) / 2, middle);
        const int relation = PtRelationToPoly(pl, middle.convert2d(), tol);
        inside += relation == 1 ? 1 : 0;
        outside += relation == -1 ? 1 : 0;
    }
    if (inside > 0 && outside > 0)
        return 0;
    if (inside > 0)
        return 1;
    return outside > 0 ? -1 : 2;
}

// Measures true distance, unlike the square test in PtRelationToPoly: with tol 1, a point off a
// corner by 0.8 in both x and y is "on" there but not here (distance 1.13).
bool CPolylineUtil::IsOn(const Polyline* pl, const Point2d& pt, double tol)
{
    Point2d closest;
    return PolylineShape(*pl).closestPoint(pt, closest) && closest.distanceTo(pt) < tol;
}

bool CPolylineUtil::PointIsPolyVert(const Polyline* pl, const Point2d& pt, double tol)
{
    return PolylineShape(*pl).isVertex(pt, tol);
}

// An open polyline is judged as if closed by its chord. Zero area, as with a straight line, gives
// false.
bool CPolylineUtil::IsClockwise(const Polyline* pl)
{
    return PolylineShape(*pl).signedArea() < 0;
}

// The polyline is replaced by its tangent at the point closest to pt, and the side is taken from
// that line. A point within tol gives 0 before any tangent is needed.
int CPolylineUtil::PtInLeftOfPolyline(const Polyline* pl, const Point2d& pt, double tol)
{
    const Point3d p = Lifted(pl, pt);
    Point3d closest;
    pl->getClosestPointTo(p, closest);
    if (p.distanceTo(closest) < tol)
        return 0;
    cad::Vector3d tangent;
    pl->getFirstDeriv(closest, tangent);
    // Just the tangent's direction is used. The fixed length of 100 keeps the line's second point
    // well apart from the first, however short the derivative is.
    const Point3d ahead = CGePointUtil::PolarPoint(closest, tangent.convert2d().angle(), 100);
    return CLineUtil::PtInLeftOfLine(closest.convert2d(), ahead.convert2d(), pt, tol);
}

// The whole part of the curve parameter is the segment index: 2.7 lies on segment 2. A vertex
// belongs to the segment that starts there, so the end of an open polyline with 4 vertices gives
// 3, one past its last segment. A point off the curve is first moved to the closest point on it;
// -1 means that failed too.
int CPolylineUtil::GetSegmentIndexOfPoint(const Polyline* pl, const Point3d& pt)
{
    double param = -1.0;
    if (pl->getParamAtPoint(pt, param) != cad::Status::ok) {
        Point3d closest;
        if (pl->getClosestPointTo(pt, closest) != cad::Status::ok ||
            pl->getParamAtPoint(closest, param) != cad::Status::ok)
            return -1;
    }
    return param >= 0 ? static_cast<int>(param) : -1;
}

// Measures along the polyline, not straight across. If the first segment is 10 long and the point
// lies 3 into the second, the result is 13 - 10 = 3. A failed lookup gives -1.
double CPolylineUtil::GetDistPointToSegStartPoint(const Polyline* pl, const Point3d& pt)
{
    const int segment = GetSegmentIndexOfPoint(pl, pt);
    if (segment < 0)
        return -1;
    double segmentStart = 0.0;
    pl->getDistAtParam(segment, segmentStart);
    const Point3d lifted = Lifted(pl, pt.convert2d());
    double dist = 0.0;
    if (pl->getDistAtPoint(lifted, dist) != cad::Status::ok) {
        Point3d closest;
        if (pl->getClosestPointTo(lifted, closest) != cad::Status::ok ||
            pl->getDistAtPoint(closest, dist) != cad::Status::ok)
            return -1;
    }
    return dist - segmentStart;
}

// Finds the first vertex that the polyline's end comes back to, so that the part from there on
// forms a loop. The last vertex is left out, as it would match itself. An outline whose end meets
// its first vertex gives 0, so test for a negative result, not for zero.
int CPolylineUtil::IsSubClosed(const Polyline* pl)
{
    const Point3d end = PolylineShape::endPoint(*pl);
    for (int i = 0; i + 2 <= static_cast<int>(pl->numVerts()); ++i) {
        Point2d p;
        pl->getPointAt(static_cast<unsigned>(i), p);
        if (CGePointUtil::IsEqual(p, end.convert2d(), 1e-7))
            return i;
    }
    return -1;
}

// Each relation is 1 when the same ends meet (start to start, end to end), 2 when opposite ends
// meet, and 0 for neither. The return value is how many ends of pl1 are matched. With pl1 from A
// to B and pl2 from B to A, both relations are 2 and the result is 2. If both would fit, as with a
// closed pl2, 1 wins.
int CPolylineUtil::PolyStartEndPointRelation(const Polyline* pl1, const Polyline* pl2, unsigned char& startRel,
                                             unsigned char& endRel, double tol)
{
    const Point3d s1 = PolylineShape::startPoint(*pl1), e1 = PolylineShape::endPoint(*pl1);
    const Point3d s2 = PolylineShape::startPoint(*pl2), e2 = PolylineShape::endPoint(*pl2);
    startRel = CGePointUtil::IsEqual(s1, s2, tol) ? 1 : CGePointUtil::IsEqual(s1, e2, tol) ? 2 : 0;
    endRel = CGePointUtil::IsEqual(e1, e2, tol) ? 1 : CGePointUtil::IsEqual(e1, s2, tol) ? 2 : 0;
    return (startRel != 0 ? 1 : 0) + (endRel != 0 ? 1 : 0);
}
