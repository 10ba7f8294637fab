// Point and vector arithmetic and conversions between point containers.

#include "appcommon/CEntityUtility.h"

#include "common/geometry/CGePointUtil.h"

#include "host/editor/SystemVariables.h"
#include "host/geometry/CircArc2d.h"
#include "host/geometry/Tol.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

namespace entity_points {

// Shared by the same-point tests and the list searches, so that they agree on when two points are
// one.
const cad::Tol kSamePointTol(1e-4, 1e-4);
constexpr double kSameRowTol = 1e-4;

// Linear search that stops at the first match within the tolerance; an empty list contains
// nothing.
template <class Point> bool ContainsPoint(const std::vector<Point>& points, const Point& pt)
{
    return std::any_of(points.begin(), points.end(), [&](const Point& p) { return p.isEqualTo(pt, kSamePointTol); });
}

// Pairs by distance, the first pair met kept on a tie; empty when a list
// is empty.
std::map<double, std::vector<cad::Point3d>> PairsByDistance(const std::vector<cad::Point3d>& points1,
                                                            const std::vector<cad::Point3d>& points2)
{
    // The map keeps its keys in ascending order, so the nearest pair is at the front and the
    // farthest at the back. An entry is stored for every distinct distance: lists of 100 and 200
    // points can give 20,000 entries.
    std::map<double, std::vector<cad::Point3d>> pairs;
    for (const cad::Point3d& a : points1)
        for (const cad::Point3d& b : points2)
            pairs.emplace(a.distanceTo(b), std::vector<cad::Point3d>{a, b});
    return pairs;
}

// Rows from the top, each row from the left. Rows that chain within the
// tolerance make this no strict weak order, which std::sort may answer by
// running past the ends; merging never does.
template <class Point> bool ComesBeforeTopDown(const Point& a, const Point& b)
{
    // Heights 10 and 10.00005 count as one row, so x decides. Chaining looks like this: with y at
    // 0, 0.00006 and 0.00012 the neighbours share a row, but the first and last do not.
    if (std::fabs(a.y - b.y) < kSameRowTol)
        return a.x < b.x;
    return a.y > b.y;
}

} // namespace entity_points

// The angle is in radians, as the offset methods below add and subtract pi / 2 for a right angle.
cad::Point3d CEntityUtility::GetPolarPoint(const cad::Point3d& ptBase, double dAngle, double dDistance)
{
    return CGePointUtil::PolarPoint(ptBase, dAngle, dDistance);
}

// Left is as seen when looking along the direction: from the origin with direction (1, 0) and
// distance 2 the result is (0, 2), and GetRightOffsetPoint gives (0, -2). Only the direction's
// angle counts, not its length.
cad::Point3d CEntityUtility::GetLeftOffsetPoint(const cad::Point3d& ptBase, cad::Vector2d direction, double dDistance)
{
    return GetPolarPoint(ptBase, direction.angle() + std::numbers::pi / 2.0, dDistance);
}

cad::Point3d CEntityUtility::GetRightOffsetPoint(const cad::Point3d& ptBase, cad::Vector2d direction, double dDistance)
{
    return GetPolarPoint(ptBase, direction.angle() - std::numbers::pi / 2.0, dDistance);
}

cad::Point2d CEntityUtility::ToPoint2d(const cad::Point3d& pt) { return pt.convert2d(); }

cad::Point2dArray CEntityUtility::ToPoint2dArray(const cad::Point3dArray& points)
{
    cad::Point2dArray result;
    result.reserve(points.size());
    for (const cad::Point3d& pt : points)
        result.push_back(ToPoint2d(pt));
    return result;
}

// Works in plan: a difference in z is ignored, here and in GetAngle2d, so two points above each
// other give a zero vector.
cad::Vector2d CEntityUtility::GetVector2d(const cad::Point3d& ptFrom, const cad::Point3d& ptTo)
{
    return cad::Vector2d(ptTo.x - ptFrom.x, ptTo.y - ptFrom.y);
}

double CEntityUtility::GetAngle2d(const cad::Point3d& ptFrom, const cad::Point3d& ptTo)
{
    return GetVector2d(ptFrom, ptTo).angle();
}

cad::Point3d CEntityUtility::GetMidPoint(const cad::Point3d& ptA, const cad::Point3d& ptB)
{
    // Halving before adding keeps the sum of two very large coordinates from overflowing.
    return {ptA.x / 2.0 + ptB.x / 2.0, ptA.y / 2.0 + ptB.y / 2.0, ptA.z / 2.0 + ptB.z / 2.0};
}

cad::Point2d CEntityUtility::GetMidPoint2d(const cad::Point2d& ptA, const cad::Point2d& ptB)
{
    return {(ptA.x + ptB.x) / 2.0, (ptA.y + ptB.y) / 2.0};
}

cad::Point3d CEntityUtility::AddVector(const cad::Point3d& pt, const cad::Vector3d& vec) { return pt + vec; }

bool CEntityUtility::IsSamePoint(const cad::Point3d& ptA, const cad::Point3d& ptB)
{
    return ptA.isEqualTo(ptB, entity_points::kSamePointTol);
}

bool CEntityUtility::IsSamePoint2d(const cad::Point2d& ptA, const cad::Point2d& ptB)
{
    return ptA.isEqualTo(ptB, entity_points::kSamePointTol);
}

bool CEntityUtility::IsPointInList(const cad::Point3d& pt, const std::vector<cad::Point3d>& points)
{
    return entity_points::ContainsPoint(points, pt);
}

bool CEntityUtility::IsPointInArray(const cad::Point3d& pt, const cad::Point3dArray& points)
{
    return entity_points::ContainsPoint(points, pt);
}

bool CEntityUtility::IsPoint2dInArray(const cad::Point2d& pt, const cad::Point2dArray& points)
{
    return entity_points::ContainsPoint(points, pt);
}

// The box is measured in x and y only; both corners keep the z of the first point. Points (3, 1,
// 7) and (0, 5, 9) give (0, 1, 7) and (3, 5, 7). For an empty list the outputs are left untouched.
bool CEntityUtility::GetPointsExtents(const cad::Point3dArray& points, cad::Point3d& ptMin, cad::Point3d& ptMax)
{
    if (points.empty())
        return false;
    ptMin = ptMax = points.front();
    for (const cad::Point3d& pt : points) {
        ptMin.x = std::min(ptMin.x, pt.x);
        ptMin.y = std::min(ptMin.y, pt.y);
        ptMax.x = std::max(ptMax.x, pt.x);
        ptMax.y = std::max(ptMax.y, pt.y);
    }
    return true;
}

bool CEntityUtility::GetPointAtElevation(const cad::Point3d& ptA, const cad::Point3d& ptB, double dZ, cad::Point2d& pt)
{
    // On a level segment no single point belongs to a given height, and interpolating would divide
    // by a z difference of about zero. In that case pt is not written.
    if (std::fabs(ptB.z - ptA.z) <= cad::Tol::global().equalPoint())
        return false;
    pt = CGePointUtil::GetPointByElevation(ptA, ptB, dZ).convert2d();
    return true;
}

bool CEntityUtility::GetCircleThrough3Points(const cad::Point3d& pt1, const cad::Point3d& pt2, const cad::Point3d& pt3,
                                             cad::Point2d& ptCenter, double& dRadius)
{
    cad::CircArc2d arc;
    // Fails when the points define no circle in plan, such as three in a line; centre and radius
    // then keep their old values.
    if (!arc.set(pt1.convert2d(), pt2.convert2d(), pt3.convert2d()))
        return false;
    ptCenter = arc.center();
    dRadius = arc.radius();
    return true;
}

std::vector<cad::Point3d> CEntityUtility::GetNearestPointPair(const std::vector<cad::Point3d>& points1,
                                                              const std::vector<cad::Point3d>& points2)
{
    const auto pairs = entity_points::PairsByDistance(points1, points2);
    // The pair holds the point from points1 first and the one from points2 second. If either list
    // is empty there is no pair, and the result is empty too.
    return pairs.empty() ? std::vector<cad::Point3d>() : pairs.begin()->second;
}

std::vector<cad::Point3d> CEntityUtility::GetFarthestPointPair(const std::vector<cad::Point3d>& points1,
                                                               const std::vector<cad::Point3d>& points2)
{
    const auto pairs = entity_points::PairsByDistance(points1, points2);
    return pairs.empty() ? std::vector<cad::Point3d>() : pairs.rbegin()->second;
}

void CEntityUtility::SortPoints2dTopDown(std::vector<cad::Point2d>& points)
{
    std::stable_sort(points.begin(), points.end(), entity_points::ComesBeforeTopDown<cad::Point2d>);
}

void CEntityUtility::SortPoints3dTopDown(std::vector<cad::Point3d>& points)
{
    std::stable_sort(points.begin(), points.end(), entity_points::ComesBeforeTopDown<cad::Point3d>);
}

// Keeps the order of the points, one item per point; no points give an empty chain.
cad::ResBuf CEntityUtility::PointsToResbufChain(const cad::Point3dArray& points)
{
    cad::ResBuf chain;
    for (const cad::Point3d& pt : points)
        chain.append(cad::TypedValue(cad::rtype::point3d, pt));
    return chain;
}
