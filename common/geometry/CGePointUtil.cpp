/*
 * Collects point helpers: tolerant comparison, distances, searches, removal of duplicates and
 * several orderings. Most work in plan and ignore z, while some comparisons and distances include
 * it, so the overload chosen matters. The angular sorts share the static m_startPt, which must
 * hold the centre before points are compared, so only one such sort may run at a time. The polygon
 * routine has its own ordering and does not use that centre.
 */
#include "common/geometry/CGePointUtil.h"

#include "common/geometry/CLineUtil.h"
#include "common/geometry/CMathUtil.h"

#include <algorithm>
#include <cmath>
#include <map>

using cad::Point2d;
using cad::Point2dArray;
using cad::Point3d;
using cad::Point3dArray;
using cad::Vector2d;

cad::Point3d CGePointUtil::m_startPt;

CGePointUtil::~CGePointUtil() = default;

bool CGePointUtil::IsEqual(const Point3d& a, const Point3d& b, double tol)
{
    return IsEqual(a, b, true, tol);
}

bool CGePointUtil::IsEqual(const Point3d& a, const Point3d& b, bool compareZ, double tol)
{
    // The tolerance applies to each axis by itself and is exclusive. With tol 0.1, (0, 0) and
    // (0.09, 0.09) are equal though about 0.127 apart; with tol 0 a point does not even equal
    // itself.
    return std::abs(a.x - b.x) < tol && std::abs(a.y - b.y) < tol && (!compareZ || std::abs(a.z - b.z) < tol);
}

bool CGePointUtil::IsEqual(const Point2d& a, const Point2d& b, double tol)
{
    return std::abs(a.x - b.x) < tol && std::abs(a.y - b.y) < tol;
}

bool CGePointUtil::IsEqual(const std::vector<Point3d>& a, const std::vector<Point3d>& b, bool compareZ, double tol)
{
    // Compares place by place; lists of different length are unequal, and two empty ones are
    // equal.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [&](const Point3d& p, const Point3d& q) { return IsEqual(p, q, compareZ, tol); });
}

Point3d CGePointUtil::PolarPoint(const Point3d& base, double angle, double distance)
{
    return {base.x + distance * std::cos(angle), base.y + distance * std::sin(angle), base.z};
}

Point2d CGePointUtil::PolarPoint(const Point2d& base, double angle, double distance)
{
    return {base.x + distance * std::cos(angle), base.y + distance * std::sin(angle)};
}

Point3d CGePointUtil::GetPointByElevation(const Point3d& p1, const Point3d& p2, double z)
{
    // Linear interpolation along the line: from z 10 to z 20, asking for 15 gives t = 0.5, the
    // middle. A z outside the two ends extends the line, and p1 and p2 must differ in z.
    const double t = (z - p1.z) / (p2.z - p1.z);
    return {p1.x + t * (p2.x - p1.x), p1.y + t * (p2.y - p1.y), z};
}

double CGePointUtil::Get2dDistance(const Point3d& a, const Point3d& b)
{
    return std::sqrt(GetDistanceSquare(a, b));
}

double CGePointUtil::GetDistanceSquare(double x1, double y1, double x2, double y2)
{
    return (y1 - y2) * (y1 - y2) + (x1 - x2) * (x1 - x2);
}

double CGePointUtil::GetDistanceSquare(const Point2d& a, const Point2d& b)
{
    return GetDistanceSquare(a.x, a.y, b.x, b.y);
}

double CGePointUtil::GetDistanceSquare(const Point3d& a, const Point3d& b)
{
    return GetDistanceSquare(a.x, a.y, b.x, b.y);
}

double CGePointUtil::GetAngleOnXOY(const Point3d& from, const Point3d& to)
{
    return Vector2d(to.x - from.x, to.y - from.y).angle();
}

void CGePointUtil::Swap(Point3d& a, Point3d& b)
{
    std::swap(a, b);
}

Point3d CGePointUtil::GetMiddlePoint(const Point3d& a, const Point3d& b)
{
    return {(a.x + b.x) * 0.5, (a.y + b.y) * 0.5, (a.z + b.z) * 0.5};
}

Point2d CGePointUtil::GetMiddlePoint(const Point2d& a, const Point2d& b)
{
    return {(a.x + b.x) * 0.5, (a.y + b.y) * 0.5};
}

int CGePointUtil::FindPoint(const Point3dArray& points, const Point3d& p, double tol)
{
    for (std::size_t i = 0; i < points.size(); ++i)
        if (IsEqual(points[i], p, tol))
            return static_cast<int>(i);
    return -1;
}

int CGePointUtil::FindPoint(const Point2dArray& points, const Point2d& p, double tol)
{
    for (std::size_t i = 0; i < points.size(); ++i)
        if (IsEqual(points[i], p, tol))
            return static_cast<int>(i);
    return -1;
}

int CGePointUtil::GetEqualPointCount(const Point3dArray& points, bool compareZ, double tol)
{
    int count = 0;
    // Counts pairs, not points: three coinciding points give 3, four give 6.
    for (std::size_t i = 0; i < points.size(); ++i)
        for (std::size_t j = i + 1; j < points.size(); ++j)
            if (IsEqual(points[i], points[j], compareZ, tol))
                ++count;
    return count;
}

bool CGePointUtil::HasEqualPoint(const Point3dArray& a, const Point3dArray& b, double tol)
{
    return std::any_of(a.begin(), a.end(), [&](const Point3d& p) { return FindPoint(b, p, tol) >= 0; });
}

bool CGePointUtil::GetExtent(const Point3dArray& points, double& minX, double& minY, double& maxX, double& maxY)
{
    // With no points the four outputs are left untouched.
    if (points.empty())
        return false;
    minX = maxX = points.front().x;
    minY = maxY = points.front().y;
    for (const Point3d& p : points) {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    return true;
}

Point3d CGePointUtil::FindClosestPoint(const Point3dArray& points, const Point3d& p)
{
    Point3d best;
    // Larger than any distance expected, so the first point replaces it. On a tie the earlier
    // point stays, and an empty list gives a default point.
    double bestDistance = 1e40;
    for (const Point3d& q : points) {
        const double d = q.distanceTo(p);
        if (d < bestDistance) {
            bestDistance = d;
            best = q;
        }
    }
    return best;
}

void CGePointUtil::FilterEqualPoints(Point3dArray& points, double tol)
{
    // From the back, so that a point goes when it equals any point before it
    // in the input order, even one that is removed afterwards.
    for (std::size_t i = points.size(); i-- > 1;) {
        // Points chain through their neighbours. With tol 1 and x values 0, 0.8, 1.6 on one y, 1.6
        // goes because of 0.8, then 0.8 goes because of 0, and only 0 stays.
        for (std::size_t k = 0; k < i; ++k) {
            if (CMathUtil::IsEqual(points[i].x, points[k].x, tol) && CMathUtil::IsEqual(points[i].y, points[k].y, tol)) {
                points.erase(points.begin() + static_cast<std::ptrdiff_t>(i));
                // The point at i is gone, so comparing further would use the wrong element.
                break;
            }
        }
    }
}

void CGePointUtil::FilterEqualPoints(Point3dArray& points, const Point2d& p, double tol)
{
    // Here the tolerance is a radius in plan, and a point exactly tol away goes too. The negated
    // comparison also removes points whose distance is not a number.
    std::erase_if(points, [&](const Point3d& q) { return !(std::sqrt(GetDistanceSquare(q.convert2d(), p)) > tol); });
}

// Angular order ---------------------------------------------------------

int CGePointUtil::VectorCompare(const Vector2d& a, const Vector2d& b)
{
    // Returns 1 when a comes after b counterclockwise, taking the shorter way round. Plain angles
    // fail where they jump at the X axis: 10 degrees must follow 350. Those two lie on opposite
    // sides of pi and their angles to the axis sum to 20, below 180, so the comparison is turned
    // round. For 100 and 200 degrees the sum is 260 and the plain order holds. The result is a
    // consistent order only while the directions span less than half a turn.
    const double alpha = a.angle();
    const double beta = b.angle();
    const double alphaToX = a.angleTo(Vector2d::kXAxis);
    const double betaToX = b.angleTo(Vector2d::kXAxis);
    const double pi = CMathUtil::PI();
    if ((alpha - pi) * (beta - pi) < 0 && alphaToX + betaToX < pi)
        return alpha < beta ? 1 : 0;
    return alpha > beta ? 1 : 0;
}

int CGePointUtil::PointVectorCmp(const Point2d& a, const Point2d& b)
{
    // Compares the directions from m_startPt, so the result depends on the centre set last.
    return VectorCompare(Vector2d(a.x - m_startPt.x, a.y - m_startPt.y), Vector2d(b.x - m_startPt.x, b.y - m_startPt.y));
}

int CGePointUtil::PointVectorCmp(const Point3d& a, const Point3d& b)
{
    return PointVectorCmp(a.convert2d(), b.convert2d());
}

template <class Point> void CGePointUtil::AngularQuickSort(std::vector<Point>& points, int low, int high)
{
    const auto after = [](const Point& x, const Point& y) { return PointVectorCmp(x, y) != 0; };
    // Covers the empty list as well, for which the caller passes high = -1.
    if (low >= high)
        return;
    for (;;) {
        if (high - low == 1) {
            if (after(points[low], points[high]))
                std::swap(points[low], points[high]);
            return;
        }
        // Taking the middle element as pivot avoids the worst case on points already in order.
        std::swap(points[low], points[(low + high) / 2]);
        const Point pivot = points[low];
        int i = low + 1;
        int j = high;
        for (;;) {
            while (i <= j && !after(points[i], pivot))
                ++i;
            // Needs no bound: the pivot sits at low and does not come after itself, so j stops
            // there at the latest.
            while (after(points[j], pivot))
                --j;
            if (i >= j)
                break;
            std::swap(points[i], points[j]);
        }
        // j is now the last place not after the pivot, so the swap puts the pivot in its final
        // position between the two parts.
        std::swap(points[low], points[j]);
        if (low < j - 1)
            AngularQuickSort(points, low, j - 1);
        // The left part is sorted by recursion and the right part by going round the loop, which
        // spares stack depth.
        low = j + 1;
        if (low >= high)
            return;
    }
}

void CGePointUtil::QuickSort(Point2dArray& points, int low, int high)
{
    AngularQuickSort(points, low, high);
}

void CGePointUtil::QuickSort(Point3dArray& points, int low, int high)
{
    AngularQuickSort(points, low, high);
}

template <class Point> void CGePointUtil::SortAboutStart(std::vector<Point>& points, bool clockwise)
{
    QuickSort(points, 0, static_cast<int>(points.size()) - 1);
    // The sort leaves counterclockwise order, so reversing gives the clockwise one.
    if (clockwise)
        std::reverse(points.begin(), points.end());
}

bool CGePointUtil::SortPointsClockwise(Point2dArray& points, bool clockwise)
{
    if (points.size() < 2)
        return true;
    // The centre is copied and taken out before sorting, since its vector to itself has no
    // direction; afterwards it returns to the front.
    const Point2d start = points.front();
    m_startPt = Point3d(start, 0.0);
    points.erase(points.begin());
    SortAboutStart(points, clockwise);
    points.insert(points.begin(), start);
    return true;
}

bool CGePointUtil::SortPointsClockwise(Point3dArray& points, const Point3d& start, bool clockwise)
{
    // Found within 1e-7 on each axis, z included. When start is not among the points, they stay as
    // they are.
    const int index = FindPoint(points, start, 1e-7);
    if (index < 0)
        return false;
    m_startPt = start;
    // start must not refer to an element of points, because erasing shifts the elements and start
    // is inserted again below.
    points.erase(points.begin() + index);
    SortAboutStart(points, clockwise);
    points.insert(points.begin(), start);
    return true;
}

// Polygon corners --------------------------------------------------------

namespace {

void MoveLowestFirst(Point3dArray& points)
{
    // Puts the lowest point first, and of those at the same height the leftmost: (5, 0), (2, 0),
    // (3, 4) begins with (2, 0).
    for (std::size_t j = 1; j < points.size(); ++j) {
        const bool lower = points[0].y > points[j].y;
        const bool leftOnSameHeight = std::abs(points[j].y - points[0].y) < 1e-10 && points[0].x > points[j].x;
        if (lower || leftOnSameHeight)
            std::swap(points[0], points[j]);
    }
}

// Increasing counterclockwise angle about points[0], nearer first on a
// common ray.
void OrderByAngleAboutFirst(Point3dArray& points)
{
    const std::size_t n = points.size();
    // Pass j brings the next point in angular order to place j. The other points lie at or above
    // points[0], so their directions stay within half a turn and the side of a line is enough to
    // compare two of them.
    for (std::size_t j = 1; j + 1 < n; ++j) {
        for (std::size_t l = j + 1; l < n; ++l) {
            const int side = CLineUtil::PtInLeftOfLine(points[0], points[j], points[l], 1e-7);
            const bool nearerOnRay = side == 0 && points[l].distanceTo(points[0]) < points[j].distanceTo(points[0]);
            if (side < 0 || nearerOnRay)
                std::swap(points[j], points[l]);
        }
    }
}

Vector2d PlaneDirection(const Point3d& from, const Point3d& to)
{
    return {to.x - from.x, to.y - from.y};
}

} // namespace

void CGePointUtil::SortPolygonVerts(Point3dArray& points, Point3dArray& verts)
{
    // With fewer than three points neither list is changed.
    if (points.size() < 3)
        return;
    MoveLowestFirst(points);
    OrderByAngleAboutFirst(points);
    // The walk starts from the first three points in angular order. They are appended, and
    // verts.front() is later taken as the start, so verts should come in empty.
    verts.insert(verts.end(), points.begin(), points.begin() + 3);
    // The repeated first point lets the walk close the ring. It stays in the caller's list, which
    // is also left reordered.
    points.push_back(points.front());

    const std::size_t closing = points.size() - 1;
    std::size_t last = 2;
    // Each round goes on from the last vertex to the later point needing the smallest turn. For
    // the square (0, 0), (4, 0), (4, 4), (0, 4) the walk stands at (4, 4) heading up: (0, 4) turns
    // 90 degrees and (0, 0) turns 135, so (0, 4) is taken. The next round reaches the repeated
    // start and ends the loop.
    while (last < closing) {
        // A reference into verts, not to be used after the push_back below, which may move the
        // elements.
        const Point3d& from = verts.back();
        const Vector2d direction = PlaneDirection(verts[verts.size() - 2], from);
        // 0 stands for nothing chosen, which is unambiguous because k is at least 3.
        std::size_t chosen = 0;
        double smallest = 0.0;
        for (std::size_t k = last + 1; k < points.size(); ++k) {
            // A point coinciding with the current vertex in plan gives no direction to measure.
            if (!(Get2dDistance(points[k], from) > 1e-7))
                continue;
            const double turn = PlaneDirection(from, points[k]).angleTo(direction);
            if (chosen == 0 || turn < smallest) {
                chosen = k;
                smallest = turn;
            }
        }
        if (chosen == 0)
            break;
        verts.push_back(points[chosen]);
        // The search resumes behind the chosen point, so last grows each round and the walk must
        // end.
        last = chosen;
    }
    // Drops the repeated start, so the ring is returned open.
    if (IsEqual(verts.back(), verts.front(), 1e-7))
        verts.pop_back();
}

void CGePointUtil::SortPolygonVerts(Point2dArray& points, Point2dArray& verts)
{
    verts.clear();
    // Working on a copy keeps the caller's points in their order and without the closing point.
    Point3dArray copy;
    copy.reserve(points.size());
    for (const Point2d& p : points)
        copy.emplace_back(p, 0.0);
    Point3dArray ring;
    SortPolygonVerts(copy, ring);
    for (const Point3d& p : ring)
        verts.push_back(p.convert2d());
}

// Orderings and sets -----------------------------------------------------

bool CGePointUtil::ComparePoint2d(const Point2d& a, const Point2d& b)
{
    // x values within 1e-7 count as one column, where y decides: (1.00000001, 5) comes before (1,
    // 7), although its x is slightly larger.
    if (std::abs(a.x - b.x) > 1e-7)
        return a.x < b.x;
    return a.y < b.y;
}

bool CGePointUtil::ComparePoint3d(const Point3d& a, const Point3d& b)
{
    // z plays no part, so points above one another rank as equal.
    return ComparePoint2d(a.convert2d(), b.convert2d());
}

void CGePointUtil::SortPointsXAscYAsc(std::vector<Point2d>& points)
{
    std::sort(points.begin(), points.end(), ComparePoint2d);
}

void CGePointUtil::SortPointsXAscYAsc(std::vector<Point3d>& points)
{
    std::sort(points.begin(), points.end(), ComparePoint3d);
}

void CGePointUtil::GetSamePointSet(const Point3dArray& points, double tol, bool firstOnly, cad::IntArray& indexes)
{
    indexes.clear();
    // Marks points equal to an earlier one, so that with firstOnly they are not listed as the
    // first of a group of their own.
    std::vector<bool> duplicate(points.size(), false);
    const auto listed = [&](int i) { return std::find(indexes.begin(), indexes.end(), i) != indexes.end(); };
    for (int i = 0; i < static_cast<int>(points.size()); ++i) {
        for (int j = i + 1; j < static_cast<int>(points.size()); ++j) {
            // Compared in plan only. For points A, B, A, B, A the result is 0, 1 with firstOnly
            // and 0, 2, 4, 1, 3 without; a point with no equal is not listed.
            if (!IsEqual(points[i], points[j], false, tol))
                continue;
            if (firstOnly) {
                if (!listed(i) && !duplicate[i])
                    indexes.push_back(i);
                duplicate[j] = true;
            } else {
                if (!listed(i))
                    indexes.push_back(i);
                if (!listed(j))
                    indexes.push_back(j);
            }
        }
    }
}

std::vector<Point3d*> CGePointUtil::FindExtremePair(const std::vector<Point3d*>& a, const std::vector<Point3d*>& b,
                                                   bool closest)
{
    // The map sorts the pairs by distance, so its two ends are the extremes. emplace keeps an
    // existing entry, so among equal distances the first pair met wins, for closest and farthest
    // alike.
    std::map<double, std::vector<Point3d*>> byDistance;
    for (Point3d* p : a)
        for (Point3d* q : b)
            byDistance.emplace(p->distanceTo(*q), std::vector<Point3d*>{p, q});
    // Reached when either list is empty. Otherwise the result is two of the caller's own pointers,
    // the one from a first; none of the pointers passed in may be null.
    if (byDistance.empty())
        return {};
    return closest ? byDistance.begin()->second : byDistance.rbegin()->second;
}

std::vector<Point3d*> CGePointUtil::FindClosestPoints(std::vector<Point3d*> a, std::vector<Point3d*> b)
{
    return FindExtremePair(a, b, true);
}

std::vector<Point3d*> CGePointUtil::FindFarthestPoints(std::vector<Point3d*> a, std::vector<Point3d*> b)
{
    return FindExtremePair(a, b, false);
}
