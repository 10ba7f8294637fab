// The toolbox's plane geometry: points and angles, curves, wide polylines
// and marks, sorting of point lists and the joining of single segments.

#include "appcommon/CCommonUtil.h"

#include "appcommon/CEntityUtility.h"

#include "common/geometry/CGePointUtil.h"
#include "common/geometry/CGeRectangleUtil.h"
#include "common/geometry/CLineUtil.h"
#include "common/geometry/CMathUtil.h"
#include "common/geometry/CPolylineUtil.h"

#include "host/database/Curve.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/Polyline.h"
#include "host/geometry/Tol.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace common_util_geometry {

// The cosine of a quarter of the angle falls to zero as the angle nears a full turn, where the
// tangent has no usable value. This limit keeps the bulge below about 10000 in size.
constexpr double kBulgeCosineLimit = 1e-4;
constexpr double kExtentsTolerance = 1e-7;
constexpr double kChainTolerance = 1e-4;
constexpr double kColumnTolerance = 1e-4;
constexpr double kCrossMarkWidth = 2.0;

// One turn at most brings the angle back: only above 2 pi or below 0.
double IntoFullTurn(double angle)
{
    const double turn = 2.0 * CMathUtil::PI();
    // Exactly 2 pi passes both tests and stays as it is, so 0 and 2 pi can both come out for the
    // same direction. Compare results with that in mind.
    if (angle > turn)
        return angle - turn;
    // A single turn is added, so the input must not lie below -2 pi: -3 pi would come out as -pi.
    // The callers here shift by at most pi, which suits angles already between 0 and 2 pi.
    if (angle < 0.0)
        return angle + turn;
    return angle;
}

template <class Point> bool ContainsWithin(const Point& point, const std::vector<Point>& points, double tolerance)
{
    // A linear scan that stops at the first hit; an empty list gives false.
    return std::any_of(points.begin(), points.end(),
                       [&](const Point& p) { return CCommonUtil::IsEqualPoint(p, point, tolerance); });
}

// The first segment of a piece, as it is or read backwards.
struct Segment {
    cad::Point2d start;
    cad::Point2d end;
    double bulge = 0.0;

    // The bulge is signed relative to the direction of travel, so swapping the ends must also flip
    // the sign or the arc would swing to the other side. From (0,0) to (2,0) with bulge 1 becomes
    // (2,0) to (0,0) with bulge -1, the same half circle.
    Segment reversed() const { return {end, start, -bulge}; }
};

bool ReadSegment(const cad::Polyline* piece, Segment& segment)
{
    // A piece counts as one segment, its vertices 0 and 1. PieceEnds takes the last vertex
    // instead, so the two agree on the far end for pieces of exactly two vertices. On false the
    // segment is left untouched.
    if (!piece || piece->numVerts() < 2)
        return false;
    piece->getPointAt(0, segment.start);
    piece->getPointAt(1, segment.end);
    piece->getBulgeAt(0, segment.bulge);
    return true;
}

// Strictly below the tolerance, and not transitive: two points may both be near a third without
// being near each other.
bool Near(const cad::Point2d& a, const cad::Point2d& b) { return a.distanceTo(b) < kChainTolerance; }

// The two ends of every piece, in order: the first and the last vertex.
std::vector<cad::Point2d> PieceEnds(const std::vector<cad::Polyline*>& pieces)
{
    // Piece k owns entries 2k and 2k + 1. FindChainStart relies on this layout when it halves an
    // index to get back to the piece.
    std::vector<cad::Point2d> ends;
    for (const cad::Polyline* piece : pieces) {
        cad::Point2d first, last;
        // The pointers are used unchecked. JoinPolylines has passed them through ReadSegment by
        // then; a direct caller of FindChainStart must pass non-null pieces that have vertices.
        piece->getPointAt(0, first);
        piece->getPointAt(piece->numVerts() - 1, last);
        ends.push_back(first);
        ends.push_back(last);
    }
    return ends;
}

// Chains the unused segments onto the polyline's end, pass after pass,
// while any attaches; false when some are left over.
bool ChainSegments(cad::Polyline* chain, const std::vector<Segment>& segments, std::vector<bool>& used)
{
    // Another pass is needed because a segment skipped early may fit once later ones have moved
    // the end. A repeat requires that the last pass used up a segment, so the loop ends after at
    // most one pass more than there are segments.
    for (bool attached = true; attached;) {
        attached = false;
        for (std::size_t i = 0; i < segments.size(); ++i) {
            if (used[i])
                continue;
            cad::Point2d end;
            // Read again for each candidate, since an attachment earlier in the same pass has
            // already moved the end.
            chain->getPointAt(chain->numVerts() - 1, end);
            Segment next = segments[i];
            if (Near(end, next.end))
                next = next.reversed();
            else if (!Near(end, next.start))
                continue;
            // A bulge is stored on the vertex where its segment starts, here the current last
            // vertex. It must be set before the new vertex is appended, because afterwards the
            // same index expression would name the new one. The start of the attached segment is
            // dropped, so a gap below the tolerance closes onto the chain's own vertex.
            chain->setBulgeAt(chain->numVerts() - 1, next.bulge);
            chain->addVertexAt(chain->numVerts(), next.end);
            used[i] = attached = true;
        }
    }
    return std::all_of(used.begin(), used.end(), [](bool u) { return u; });
}

} // namespace common_util_geometry

// Points, vectors and angles ------------------------------------------------------------

cad::Vector2d CCommonUtil::ToVector2d(const cad::Vector3d& vector) { return {vector.x, vector.y}; }

cad::Point2dArray CCommonUtil::ToPoint2dArray(const cad::Point3dArray& points)
{
    return CEntityUtility::ToPoint2dArray(points);
}

cad::Vector2d CCommonUtil::GetVector2d(const cad::Point2d& from, const cad::Point2d& to) { return to - from; }

cad::Vector2d CCommonUtil::GetVector2d(const cad::Point3d& from, const cad::Point3d& to)
{
    return CEntityUtility::GetVector2d(from, to);
}

// Heights are ignored: from (0,0,5) to (3,4,0) the distance is 5.
double CCommonUtil::Distance2d(const cad::Point3d& a, const cad::Point3d& b)
{
    return a.convert2d().distanceTo(b.convert2d());
}

double CCommonUtil::GetAngle2d(const cad::Point3d& from, const cad::Point3d& to)
{
    return CEntityUtility::GetAngle2d(from, to);
}

// The points from and to count through their difference alone, which sets the direction; base is
// the point that gets offset and need not lie between them.
cad::Point3d CCommonUtil::OffsetPointLeft(const cad::Point3d& base, const cad::Point3d& from, const cad::Point3d& to,
                                          double distance)
{
    return CEntityUtility::GetLeftOffsetPoint(base, GetVector2d(from, to), distance);
}

cad::Point3d CCommonUtil::OffsetPointRight(const cad::Point3d& base, const cad::Point3d& from, const cad::Point3d& to,
                                           double distance)
{
    return CEntityUtility::GetRightOffsetPoint(base, GetVector2d(from, to), distance);
}

// An angle of 7/4 pi becomes 9/4 pi and is brought back to pi/4.
double CCommonUtil::TurnLeft(double angle) { return common_util_geometry::IntoFullTurn(angle + CMathUtil::PI() / 2.0); }

// An angle of pi/4 becomes -pi/4 and is brought back to 7/4 pi.
double CCommonUtil::TurnRight(double angle)
{
    return common_util_geometry::IntoFullTurn(angle - CMathUtil::PI() / 2.0);
}

// An angle of 3/2 pi gives pi/2, while pi gives 2 pi and not 0, because a full turn is left
// standing.
double CCommonUtil::TurnBack(double angle) { return common_util_geometry::IntoFullTurn(angle + CMathUtil::PI()); }

// The bulge is the tangent of a quarter of the arc's angle: pi gives 1, a half circle, and pi/2
// gives about 0.414. Close to 2 pi the result is 0, which is a straight segment.
double CCommonUtil::GetBulgeFromAngle(double angle)
{
    const double quarter = angle / 4.0;
    return std::fabs(std::cos(quarter)) > common_util_geometry::kBulgeCosineLimit ? std::tan(quarter) : 0.0;
}

bool CCommonUtil::IsEqualPoint(const cad::Point2d& a, const cad::Point2d& b, double tolerance)
{
    return a.isEqualTo(b, cad::Tol(tolerance, tolerance));
}

bool CCommonUtil::IsEqualPoint(const cad::Point3d& a, const cad::Point3d& b, double tolerance)
{
    return a.isEqualTo(b, cad::Tol(tolerance, tolerance));
}

bool CCommonUtil::ContainsPoint(const cad::Point2d& point, const cad::Point2dArray& points, double tolerance)
{
    return common_util_geometry::ContainsWithin(point, points, tolerance);
}

bool CCommonUtil::ContainsPoint(const cad::Point3d& point, const cad::Point3dArray& points, double tolerance)
{
    return common_util_geometry::ContainsWithin(point, points, tolerance);
}

// Adds up flat distances between neighbours and does not close the path. Starting at 1 makes an
// empty list or a single point give 0 without an index below zero.
double CCommonUtil::GetPathLength(const cad::Point3dArray& points)
{
    double length = 0.0;
    for (std::size_t i = 1; i < points.size(); ++i)
        length += Distance2d(points[i - 1], points[i]);
    return length;
}

// Compares the boxes in plan, so two boxes that lie at different heights but overlap seen from
// above count as intersecting.
bool CCommonUtil::ExtentsIntersect(const cad::Extents3d& a, const cad::Extents3d& b)
{
    return CGeRectangleUtil::IntersectWithRectangle(a.minPoint().convert2d(), a.maxPoint().convert2d(),
                                                    b.minPoint().convert2d(), b.maxPoint().convert2d(),
                                                    common_util_geometry::kExtentsTolerance);
}

// Curves -----------------------------------------------------------------------------------

double CCommonUtil::GetCurveLength(const cad::Curve* pCurve) { return CEntityUtility::GetCurveLength(pCurve); }

// The angle is that of the derivative with its height dropped. A null curve or a failed derivative
// also gives 0, which callers cannot tell from a tangent along the x axis.
double CCommonUtil::GetTangentAngle(const cad::Point3d& point, const cad::Curve* pCurve)
{
    cad::Vector3d derivative;
    if (!pCurve || pCurve->getFirstDeriv(point, derivative) != cad::Status::ok)
        return 0.0;
    return ToVector2d(derivative).angle();
}

bool CCommonUtil::IsClockwise(const cad::Curve* pCurve)
{
    cad::Point3d start, middle, end;
    if (!pCurve || pCurve->getStartPoint(start) != cad::Status::ok || pCurve->getEndPoint(end) != cad::Status::ok ||
        pCurve->getPointAtDist(GetCurveLength(pCurve) / 2.0, middle) != cad::Status::ok)
        return false;
    // The arc through three points turns as they do.
    const cad::Vector2d toMiddle = GetVector2d(start, middle);
    const cad::Vector2d toEnd = GetVector2d(middle, end);
    // The sign of the cross product tells the turn. From (-1,0) over (0,1) to (1,0) the vectors
    // are (1,1) and (1,-1), giving -1 - 1 = -2, so clockwise. When the end coincides with the
    // start the product is 0 and the answer is false, as it is for a null curve or a failed query.
    return toMiddle.x * toEnd.y - toMiddle.y * toEnd.x < 0.0;
}

// Use the points when the result is true: the start may already be written when reading the end
// fails.
bool CCommonUtil::GetCurveEnds(cad::ObjectId curveId, cad::Point3d& start, cad::Point3d& end)
{
    cad::ObjectGuard<cad::Curve> curve(curveId, cad::OpenMode::forRead);
    return curve && curve->getStartPoint(start) == cad::Status::ok && curve->getEndPoint(end) == cad::Status::ok;
}

// The point is first moved to the closest one on the curve, so it need not lie on it. The
// parameter is then cut to its whole part: 2.7 gives segment 2. A null curve or a failed query
// gives -1.
int CCommonUtil::GetSegmentIndexAt(const cad::Point3d& point, const cad::Curve* pCurve)
{
    cad::Point3d closest;
    double param = 0.0;
    if (!pCurve || pCurve->getClosestPointTo(point, closest) != cad::Status::ok ||
        pCurve->getParamAtPoint(closest, param) != cad::Status::ok)
        return -1;
    return static_cast<int>(param);
}

void CCommonUtil::SortPointsAlongCurve(cad::Point3dArray& points, const cad::Curve* pCurve)
{
    // The map sorts by distance and holds one point per distance, the first that came. Points at
    // 5, 2 and 5 come back as two, so the list can get shorter.
    std::map<double, cad::Point3d> byDistance;
    for (const cad::Point3d& point : points) {
        double distance = 0.0;
        if (!pCurve || pCurve->getDistAtPoint(point, distance) != cad::Status::ok)
            distance = 0.0;
        byDistance.emplace(distance, point);
    }
    points.clear();
    for (const auto& [distance, point] : byDistance)
        points.push_back(point);
}

// The order of ids decides, not the position along the entity: the first candidate with a crossing
// wins, with the first point the host lists for it. When nothing crosses, point keeps its value.
bool CCommonUtil::GetFirstIntersection(const cad::Entity* pEnt, const cad::ObjectIdArray& ids, cad::Point3d& point)
{
    if (!pEnt)
        return false;
    for (const cad::ObjectId& id : ids) {
        cad::ObjectGuard<cad::Entity> other(id, cad::OpenMode::forRead);
        cad::Point3dArray points;
        if (other && pEnt->intersectWith(other.object(), cad::Intersect::onBothOperands, points) == cad::Status::ok &&
            !points.empty()) {
            point = points.front();
            return true;
        }
    }
    return false;
}

bool CCommonUtil::FindEntitiesTouching(const cad::Entity* pEnt, const cad::ObjectIdArray& candidates,
                                       cad::ObjectIdArray& found)
{
    return FindEntitiesTouchingExcept(pEnt, candidates, {}, found);
}

// This is a test of bounding boxes, not of the geometry. A line from (0,0) to (10,10) finds a
// circle of radius 0.5 around (9,1), though the two do not meet. The entity's own id is skipped
// only if excluded names it.
bool CCommonUtil::FindEntitiesTouchingExcept(const cad::Entity* pEnt, const cad::ObjectIdArray& candidates,
                                             const cad::ObjectIdArray& excluded, cad::ObjectIdArray& found)
{
    // Cleared before the other lists are read, so found must not be the same array as candidates
    // or excluded.
    found.clear();
    cad::Extents3d extents;
    if (!pEnt || pEnt->getGeomExtents(extents) != cad::Status::ok)
        return false;
    for (const cad::ObjectId& id : candidates) {
        if (ContainsId(id, excluded))
            continue;
        cad::ObjectGuard<cad::Entity> candidate(id, cad::OpenMode::forRead);
        cad::Extents3d candidateExtents;
        if (candidate && candidate->getGeomExtents(candidateExtents) == cad::Status::ok &&
            ExtentsIntersect(extents, candidateExtents))
            found.push_back(id);
    }
    return !found.empty();
}

// Polylines and marks ----------------------------------------------------------------------

cad::ObjectId CCommonUtil::AddWidePolyline(const cad::Point2dArray& points, double width, cad::Database* pDb)
{
    return CPolylineUtil::Add(points, width, nullptr, pDb);
}

cad::ObjectId CCommonUtil::AddWideSegment(const cad::Point2d& start, const cad::Point2d& end, double width,
                                          cad::Database* pDb)
{
    return AddWidePolyline({start, end}, width, pDb);
}

cad::ObjectId CCommonUtil::AddWideSegment(const cad::Point3d& start, const cad::Point3d& end, double width,
                                          cad::Database* pDb)
{
    return AddWideSegment(start.convert2d(), end.convert2d(), width, pDb);
}

cad::Polyline* CCommonUtil::NewBulgedSegment(const cad::Point2d& start, const cad::Point2d& end, double bulge)
{
    return CPolylineUtil::NewPolyline(start, end, bulge);
}

cad::Polyline* CCommonUtil::NewBulgedSegment(const cad::Point3d& start, const cad::Point3d& end, double bulge)
{
    return NewBulgedSegment(start.convert2d(), end.convert2d(), bulge);
}

// Draws two strokes through the centre, at 45 and 135 degrees. The size is the length of one
// stroke: 10 puts the ends of the first at about (3.54, 3.54) and (-3.54, -3.54) from the centre.
// Both ids are returned without a check that the strokes were added.
cad::ObjectIdArray CCommonUtil::AddCrossMark(const cad::Point3d& centre, double size, int colorIndex)
{
    const double pi = CMathUtil::PI();
    const double half = size / 2.0;
    cad::ObjectIdArray ids;
    for (const double angle : {pi / 4.0, 3.0 * pi / 4.0}) {
        const cad::ObjectId id = AddWideSegment(CGePointUtil::PolarPoint(centre, angle, half),
                                                CGePointUtil::PolarPoint(centre, angle + pi, half),
                                                common_util_geometry::kCrossMarkWidth, nullptr);
        SetColorById(id, colorIndex);
        ids.push_back(id);
    }
    return ids;
}

cad::ObjectIdArray CCommonUtil::AddArrow(const cad::Point3d& centre, double length, double angle,
                                         const std::wstring& layerName)
{
    return CLineUtil::AddArrow(centre, length, angle, layerName.c_str());
}

cad::ObjectIdArray CCommonUtil::AddArrowFrom(const cad::Point3d& tail, double length, double angle,
                                             const std::wstring& layerName)
{
    // AddArrow works from the middle, so the tail is moved half the length along the angle: tail
    // (0,0), length 10 and angle 0 give the centre (5,0).
    return AddArrow(CGePointUtil::PolarPoint(tail, angle, length / 2.0), length, angle, layerName);
}

void CCommonUtil::ReversePolyline(cad::Polyline* pPolyline)
{
    if (pPolyline)
        pPolyline->reverseCurve();
}

// Pairs up ends that meet; what stays unpaired is where the path can begin or stop. For
// (0,0)-(1,0), (1,0)-(2,0), (2,0)-(3,0), entries 1 and 2 pair, as do 3 and 4, leaving 0 and 5: the
// start is piece 0 at (0,0).
bool CCommonUtil::FindChainStart(const std::vector<cad::Polyline*>& pieces, int& startPiece, cad::Point2d& startPoint)
{
    if (pieces.empty())
        return false;
    const std::vector<cad::Point2d> ends = common_util_geometry::PieceEnds(pieces);
    std::vector<bool> paired(ends.size(), false);
    for (std::size_t i = 0; i < ends.size(); ++i) {
        if (paired[i])
            continue;
        for (std::size_t j = i + 1; j < ends.size(); ++j) {
            // One partner is enough. Where three ends meet, the first two pair and the third stays
            // open, which the branch test below picks up.
            if (common_util_geometry::Near(ends[i], ends[j])) {
                paired[i] = paired[j] = true;
                break;
            }
        }
    }
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < ends.size(); ++i)
        if (!paired[i])
            open.push_back(i);
    // With no open end the pieces form closed loops, and any start will do. Two separate loops
    // also pass here; ChainSegments then leaves one unused and JoinPolylines returns null.
    if (open.empty()) {
        startPiece = 0;
        startPoint = ends.front();
        return true;
    }
    if (open.size() != 2)
        return false;
    // The outputs are written before the branch test, so they may have changed even when the
    // result is false.
    startPiece = static_cast<int>(open.front() / 2);
    startPoint = ends[open.front()];
    // An open end that also meets a joined end is a branch.
    const auto branches = [&](std::size_t end) {
        for (std::size_t i = 0; i < ends.size(); ++i)
            if (paired[i] && common_util_geometry::Near(ends[end], ends[i]))
                return true;
        return false;
    };
    // One branching end is accepted, as with a tail running into a loop, which can still be drawn
    // in one go. Two are refused.
    return !(branches(open[0]) && branches(open[1]));
}

// Returns a new polyline that the caller owns, or null when a piece is unreadable, the list is
// empty or the pieces do not form one path. Vertices and bulges are carried over, nothing else,
// and the pieces themselves are not changed.
cad::Polyline* CCommonUtil::JoinPolylines(const std::vector<cad::Polyline*>& pieces)
{
    std::vector<common_util_geometry::Segment> segments(pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i)
        if (!common_util_geometry::ReadSegment(pieces[i], segments[i]))
            return nullptr;
    int startPiece = 0;
    cad::Point2d startPoint;
    if (!FindChainStart(pieces, startPiece, startPoint))
        return nullptr;
    common_util_geometry::Segment first = segments[startPiece];
    // The chain grows from its far end, so the first segment must point away from the start point.
    if (!common_util_geometry::Near(first.start, startPoint))
        first = first.reversed();
    auto chain = std::make_unique<cad::Polyline>();
    chain->addVertexAt(0, first.start, first.bulge);
    chain->addVertexAt(1, first.end);
    std::vector<bool> used(pieces.size(), false);
    used[startPiece] = true;
    if (!common_util_geometry::ChainSegments(chain.get(), segments, used))
        return nullptr;
    return chain.release();
}

cad::Polyline* CCommonUtil::JoinPolylinesById(const cad::ObjectIdArray& ids)
{
    // The guards must outlive the call to JoinPolylines, because pieces holds bare pointers to the
    // objects they keep open.
    std::vector<std::unique_ptr<cad::ObjectGuard<cad::Polyline>>> opened;
    std::vector<cad::Polyline*> pieces;
    for (const cad::ObjectId& id : ids) {
        auto piece = std::make_unique<cad::ObjectGuard<cad::Polyline>>(id, cad::OpenMode::forRead);
        // An id that cannot be opened is skipped, and the join is tried with the rest.
        if (!*piece)
            continue;
        pieces.push_back(piece->object());
        opened.push_back(std::move(piece));
    }
    return JoinPolylines(pieces);
}

// Sorting point lists --------------------------------------------------------------------------

void CCommonUtil::SortPoints2dByRows(std::vector<cad::Point2d>& points) { CEntityUtility::SortPoints2dTopDown(points); }

void CCommonUtil::SortPointsByRows(std::vector<cad::Point3d>& points) { CEntityUtility::SortPoints3dTopDown(points); }

void CCommonUtil::SortPointsByColumns(std::vector<cad::Point3d>& points)
{
    // Columns that chain within the tolerance make this no strict weak
    // order; a merge sort still ends within the list.
    std::stable_sort(points.begin(), points.end(), [](const cad::Point3d& a, const cad::Point3d& b) {
        // Within a column the higher point comes first, and columns run from left to right: (5,1),
        // (0,0), (0.00005,9) become (0.00005,9), (0,0), (5,1).
        if (std::fabs(a.x - b.x) < common_util_geometry::kColumnTolerance)
            return a.y > b.y;
        return a.x < b.x;
    });
}
