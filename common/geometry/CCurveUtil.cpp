/*
 * Measures, samples, compares and splits curves by moving between three ways of naming a place on
 * a curve: its parameter, its distance from the start and its point. Methods taking a curve
 * pointer work on an object the caller has opened, while those taking ids open it themselves.
 * GetParams turns loose points into ordered parameters, which the point form of GetSplitCurves and
 * BreakAtIntPoints hand to the host's split. FindCoveredCurves narrows the pairs with a spatial
 * index and then leaves the decision to the full IsSubCurve test.
 */
#include "common/geometry/CCurveUtil.h"

#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CExtentUtil.h"
#include "common/geometry/CDoubleSortedArray.h"
#include "common/geometry/CEntitySpatialIndex.h"
#include "common/geometry/CGePointUtil.h"
#include "host/database/Curve.h"
#include "host/database/entities/PlanarPolyline.h"
#include "host/database/ObjectGuard.h"
#include "host/geometry/Plane.h"

#include <algorithm>
#include <map>
#include <set>
#include <cmath>

using cad::Curve;
using cad::Point3d;
using cad::Point3dArray;
using cad::Status;
using cad::Vector3d;

namespace {

// Cells of the grid FindCoveredCurves compares within hold about this many.
constexpr int kCoveredCurvesPerCell = 10;

} // namespace

CCurveUtil::~CCurveUtil() = default;

double CCurveUtil::StartParam(const Curve* curve)
{
    double param = 0.0;
    curve->getStartParam(param);
    return param;
}

double CCurveUtil::EndParam(const Curve* curve)
{
    double param = 0.0;
    curve->getEndParam(param);
    return param;
}

double CCurveUtil::GetLength(const Curve* curve)
{
    double start = 0.0;
    double end = 0.0;
    curve->getDistAtParam(StartParam(curve), start);
    curve->getDistAtParam(EndParam(curve), end);
    return end - start;
}

Point3d CCurveUtil::GetPointAtRatio(const Curve* curve, double ratio)
{
    Point3d point;
    // The ratio is of length, not of parameter: 0.25 on a curve 80 long asks for the point at
    // distance 20. It is not limited to 0..1 here.
    curve->getPointAtDist(ratio * GetLength(curve), point);
    return point;
}

Point3d CCurveUtil::GetMiddlePoint(const Curve* curve)
{
    return GetPointAtRatio(curve, 0.5);
}

void CCurveUtil::GetStartAndEndPoint(const Curve* curve, Point3d& start, Point3d& end)
{
    curve->getStartPoint(start);
    curve->getEndPoint(end);
}

void CCurveUtil::GetStartAndEndPoint(const cad::ObjectId& id, Point3d& start, Point3d& end)
{
    cad::ObjectGuard<Curve> curve(id, cad::OpenMode::forRead);
    if (curve)
        GetStartAndEndPoint(curve.object(), start, end);
}

void CCurveUtil::GetTangentVector(const Curve* curve, Vector3d& atStart, Vector3d& atEnd)
{
    curve->getFirstDeriv(StartParam(curve), atStart);
    curve->getFirstDeriv(EndParam(curve), atEnd);
}

double CCurveUtil::GetTangentAngleAtPoint(const Curve* curve, const Point3d& pt)
{
    Vector3d deriv;
    // pt goes to the host as it is, without first being projected on the curve as
    // PointIsCloseToStartPoint does, so callers should pass a point on the curve.
    curve->getFirstDeriv(pt, deriv);
    return deriv.convert2d().angle();
}

// The curve point is taken at the mean parameter, which need not be where the curve is farthest
// from the chord. For a quarter circle of radius 10 with the angle as its parameter the result is
// 10 - 7.07 = 2.93.
double CCurveUtil::CalculateChordHeight(const Curve* curve, double param1, double param2)
{
    Point3d a, b, middle;
    curve->getPointAtParam(param1, a);
    curve->getPointAtParam(param2, b);
    curve->getPointAtParam((param1 + param2) / 2, middle);
    return CGePointUtil::GetMiddlePoint(a, b).distanceTo(middle);
}

bool CCurveUtil::PointIsCloseToStartPoint(const Curve* curve, const Point3d& pt)
{
    double param = 0.0;
    // A point off the curve has no parameter of its own, so its closest point on the curve is used
    // instead.
    if (curve->getParamAtPoint(pt, param) != Status::ok) {
        Point3d closest;
        curve->getClosestPointTo(pt, closest);
        curve->getParamAtPoint(closest, param);
    }
    // Nearness is judged by parameter, not by length, so the two can disagree where parameters are
    // unevenly spread. On a range 0 to 4, parameter 1 gives 3 > 1 and true; the exact middle, 2,
    // gives false.
    return (EndParam(curve) - param) > (param - StartParam(curve));
}

int CCurveUtil::IsStartEndPoint(const Curve* curve, const cad::Point2d& pt, double tol)
{
    Point3d start, end;
    GetStartAndEndPoint(curve, start, end);
    // The start is tested first, so on a closed curve the shared point gives 0 and not 1.
    if (CGePointUtil::IsEqual(start.convert2d(), pt, tol))
        return 0;
    return CGePointUtil::IsEqual(end.convert2d(), pt, tol) ? 1 : -1;
}

bool CCurveUtil::IsOn(const Curve* curve, const Point3d& pt, double tol, bool in3d)
{
    Point3d closest;
    if (curve->getClosestPointTo(pt, closest) != Status::ok)
        return false;
    return CGePointUtil::IsEqual(pt, closest, in3d, tol);
}

bool CCurveUtil::IsOn(const Curve* curve, const Point3d& pt, bool in3d)
{
    return IsOn(curve, pt, 1e-5, in3d);
}

bool CCurveUtil::IsSubCurve(const Curve* curve, const Curve* other, double tol, bool in3d)
{
    Point3d start, end;
    GetStartAndEndPoint(curve, start, end);
    // The point at 0.333 catches a curve that touches other only at its ends and middle. A curve
    // that leaves other just between these four points still passes; the overload without a
    // tolerance looks closer.
    const Point3d probes[] = {start, end, GetPointAtRatio(curve, 0.5), GetPointAtRatio(curve, 0.333)};
    return std::all_of(std::begin(probes), std::end(probes),
                       [&](const Point3d& p) { return IsOn(other, p, tol, in3d); });
}

namespace {

bool EndsLieOn(const Curve* curve, const Curve* other, bool in3d)
{
    Point3d ends[2];
    CCurveUtil::GetStartAndEndPoint(curve, ends[0], ends[1]);
    for (const Point3d& end : ends) {
        Point3d closest;
        if (other->getClosestPointTo(end, closest) != Status::ok || !CGePointUtil::IsEqual(end, closest, in3d, 1e-5))
            return false;
    }
    return true;
}

// Distances along curve of its meetings with other, merged within 1e-4,
// between 0 and the curve's length.
std::vector<double> MeetingDistances(const Curve* curve, const Point3dArray& meetings)
{
    std::vector<double> distances{0.0};
    for (const Point3d& meeting : meetings) {
        // A meeting computed in the XY plane need not lie on the curve itself, so it is projected
        // first. One that cannot be projected or measured is skipped.
        Point3d onCurve;
        double dist = 0.0;
        if (curve->getClosestPointTo(meeting, onCurve) != Status::ok ||
            curve->getDistAtPoint(onCurve, dist) != Status::ok)
            continue;
        if (std::abs(dist - distances.back()) > 1e-4)
            distances.push_back(dist);
    }
    distances.push_back(CCurveUtil::GetLength(curve));
    return distances;
}

} // namespace

bool CCurveUtil::IsSubCurve(const Curve* curve, const Curve* other, bool in3d)
{
    // The cheap tests come first, so intersections are computed only for a curve that passes the
    // box, length and end tests. A curve without extents counts as not lying on the other.
    cad::Extents3d curveBox, otherBox;
    if (curve->getGeomExtents(curveBox) != Status::ok || other->getGeomExtents(otherBox) != Status::ok ||
        !CExtentUtil::Contain(curveBox, otherBox))
        return false;
    // Equal lengths pass, so two identical curves can each count as lying on the other;
    // FindCoveredCurves has to allow for that.
    if (GetLength(curve) > GetLength(other) || !EndsLieOn(curve, other, in3d))
        return false;

    Point3dArray meetings;
    if (in3d)
        curve->intersectWith(other, cad::Intersect::onBothOperands, meetings);
    else
        curve->intersectWith(other, cad::Intersect::onBothOperands, cad::Plane::kXYPlane, meetings);
    // Both ends are already known to lie on other, so with fewer than two reported meetings the
    // curve is accepted without further probing.
    if (meetings.size() < 2)
        return true;

    // Ends and meetings on other do not prove that the curve follows it. The chord of a quarter
    // circle of radius 10 passes the earlier tests, but its point halfway, at distance 7.07, is
    // 2.93 from the arc, so it is refused.
    const std::vector<double> distances = MeetingDistances(curve, meetings);
    for (std::size_t i = 1; i < distances.size(); ++i) {
        Point3d halfway;
        curve->getPointAtDist((distances[i - 1] + distances[i]) / 2, halfway);
        if (!IsOn(other, halfway, 1e-5, in3d))
            return false;
    }
    return true;
}

Curve* CCurveUtil::GetSubCurve(const Curve* curve, double param1, double param2)
{
    const double start = StartParam(curve);
    const double end = EndParam(curve);
    // The test covers only the lower limit of param1 and the upper limit of param2, so param1 is
    // expected to be the smaller.
    if (param1 < start || param2 > end)
        return nullptr;
    cad::EntityArray pieces;
    if (curve->getSplitCurves(cad::DoubleArray{param1, param2}, pieces) != Status::ok)
        return nullptr;
    // The number of pieces tells which cuts took effect. Three mean both did, and the middle one
    // is wanted. Two mean one parameter fell at an end: on a curve from 0 to 10, (4, 10) gives 4 >
    // 0 and keeps the second piece, while (0, 6) gives 0 > 4, false, and keeps the first. For any
    // other count above one, keep stays past the last index and no piece is kept.
    std::size_t keep = pieces.size();
    if (pieces.size() == 3)
        keep = 1;
    else if (pieces.size() == 2)
        keep = (param1 - start) > (end - param2) ? 1 : 0;
    else if (pieces.size() == 1)
        keep = 0;
    Curve* result = nullptr;
    // The split hands over new objects, so the pieces not returned have to be deleted here.
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i == keep)
            result = Curve::cast(pieces[i]);
        else
            delete pieces[i];
    }
    return result;
}

void CCurveUtil::GetPointsFromParams(const Curve* curve, const cad::DoubleArray& params, Point3dArray& out)
{
    const double start = StartParam(curve);
    const double end = EndParam(curve);
    for (const double param : params) {
        Point3d point;
        // A parameter that rounding has put just outside the curve is replaced by the end it is
        // nearest to. One farther out adds nothing, so out can grow by fewer points than there are
        // params and the indices need not correspond.
        if (curve->getPointAtParam(param, point) == Status::ok) {
            out.push_back(point);
        } else if (std::abs(param - start) < 1e-7) {
            curve->getStartPoint(point);
            out.push_back(point);
        } else if (std::abs(param - end) < 1e-7) {
            curve->getEndPoint(point);
            out.push_back(point);
        }
    }
}

cad::DoubleArray CCurveUtil::GetParams(const Curve* curve, const Point3dArray& points, bool innerOnly)
{
    const double start = StartParam(curve);
    const double end = EndParam(curve);
    // The sorted array puts the parameters in order along the curve, whatever the order of the
    // points, and drops repeats. The result therefore cannot be matched to the points by index.
    CDoubleSortedArray sorted;
    for (const Point3d& point : points) {
        double param = 0.0;
        if (curve->getParamAtPoint(point, param) == Status::ok) {
            // Rounding in the host may give a parameter slightly beyond an end; clamping keeps it
            // valid for a later split.
            sorted.Insert(std::clamp(param, start, end));
            continue;
        }
        Point3d closest;
        if (curve->getClosestPointTo(point, closest) == Status::ok && CGePointUtil::IsEqual(point, closest, 0.01) &&
            curve->getParamAtPoint(closest, param) == Status::ok)
            sorted.Insert(param);
    }
    cad::DoubleArray params;
    sorted.GetArray(params);
    // A cut at an end would divide nothing. On a curve from 0 to 10, points at parameters 0, 4 and
    // 10 leave only 4.
    if (innerOnly)
        std::erase_if(params, [&](double p) { return !(start + 1e-7 <= p && p <= end - 1e-7); });
    return params;
}

cad::DoubleArray CCurveUtil::GetParams(const cad::ObjectId& id, const Point3dArray& points, bool innerOnly)
{
    cad::ObjectGuard<Curve> curve(id, cad::OpenMode::forRead);
    return curve ? GetParams(curve.object(), points, innerOnly) : cad::DoubleArray();
}

Status CCurveUtil::GetSplitCurves(const cad::ObjectId& id, const cad::DoubleArray& params, cad::EntityArray& pieces)
{
    cad::ObjectGuard<Curve> curve(id, cad::OpenMode::forRead);
    if (!curve || params.empty())
        return Status::failure;
    // The parameters go to the host as given, neither sorted nor limited to the curve, unlike
    // those the overload for points obtains from GetParams.
    return curve->getSplitCurves(params, pieces);
}

Status CCurveUtil::GetSplitCurves(const cad::ObjectId& id, const Point3dArray& points, cad::EntityArray& pieces)
{
    cad::ObjectGuard<Curve> curve(id, cad::OpenMode::forRead);
    if (!curve)
        return Status::failure;
    const cad::DoubleArray params = GetParams(curve.object(), points, true);
    // Points that are too far off the curve or at its ends yield no parameter, so they end in
    // failure with pieces untouched.
    if (params.empty())
        return Status::failure;
    return curve->getSplitCurves(params, pieces);
}

namespace {

// The first n samples step apart along a polyline, taken from its pieces
// in order: asking the whole polyline for each distance would cost its
// vertex count per sample. False for other curves.
bool SamplePolylinePieces(const Curve* curve, double step, int n, Point3dArray& samples)
{
    cad::EntityArray pieces;
    if (!cad::PlanarPolyline::cast(curve) || curve->explode(pieces) != Status::ok || pieces.empty())
        return false;
    bool sampled = true;
    double start = 0.0;
    int i = 0;
    for (const cad::Entity* entity : pieces) {
        const auto* piece = Curve::cast(entity);
        if (!piece) {
            sampled = false;
            break;
        }
        const double length = CCurveUtil::GetLength(piece);
        // The index i runs on across the pieces, so each sample is taken once. With step 3 and
        // pieces 5 and 4 long, the first gives distances 0 and 3, and the second gives 6 as its
        // own distance 6 - 5 = 1.
        for (; i < n && i * step <= start + length; ++i) {
            Point3d point;
            // Rounding in the subtraction may carry the distance just past the end of the piece,
            // hence the clamp.
            piece->getPointAtDist(std::clamp(i * step - start, 0.0, length), point);
            samples.push_back(point);
        }
        start += length;
    }
    // The exploded pieces belong to this function; the loop above leaves by break rather than
    // return so that they are still deleted.
    for (cad::Entity* entity : pieces)
        delete entity;
    // The summed lengths may fall a rounding error short of the last sample; the count then
    // differs from n and the caller samples the whole curve instead.
    return sampled && static_cast<int>(samples.size()) == n;
}

} // namespace

Point3dArray CCurveUtil::GetSamplePoints(const Curve* curve, double step)
{
    Point3dArray samples;
    const double length = GetLength(curve);
    // Past this test length / step is above 1, so n is at least 2 and samples.back() below has an
    // element. The step must be greater than zero.
    if (step >= length)
        return samples;
    const int n = static_cast<int>(std::ceil(length / step));
    if (!SamplePolylinePieces(curve, step, n, samples)) {
        // The attempt by pieces may have left some samples before it gave up.
        samples.clear();
        for (int i = 0; i < n; ++i) {
            Point3d point;
            curve->getPointAtDist(i * step, point);
            samples.push_back(point);
        }
    }
    Point3d end;
    curve->getEndPoint(end);
    // With step 3, a length of 10 gives samples at 0, 3, 6 and 9; on a straight line the end is 1
    // away, within 1.5, and is left out. At length 11 it is 2 away and is added. The gap is
    // measured straight, not along the curve.
    if (end.distanceTo(samples.back()) > step / 2)
        samples.push_back(end);
    return samples;
}

namespace {

void PointAndDerivAtDist(const Curve* curve, double dist, Point3d& point, Vector3d& deriv)
{
    double param = 0.0;
    // Point and derivative are both read at this one parameter, so they belong to the same place.
    curve->getParamAtDist(dist, param);
    curve->getPointAtParam(param, point);
    curve->getFirstDeriv(param, deriv);
}

} // namespace

Point3dArray CCurveUtil::GetSamplePointsByAngle(const Curve* curve, double minAngle, double step)
{
    Point3dArray samples;
    const double length = GetLength(curve);
    if (length <= 0.0)
        return samples;
    const int n = static_cast<int>(std::ceil(length / step));
    Point3d point;
    Vector3d remembered;
    PointAndDerivAtDist(curve, 0.0, point, remembered);
    samples.push_back(point);
    for (int i = 1; i < n; ++i) {
        Vector3d deriv;
        PointAndDerivAtDist(curve, i * step, point, deriv);
        // The comparison is with the last kept direction, so gentle turns add up. With a minAngle
        // of 0.1 and a turn of 0.04 per step, the third sample reaches 0.12 and is kept, and
        // counting restarts from there.
        if (deriv.angleTo(remembered) >= minAngle) {
            samples.push_back(point);
            remembered = deriv;
        }
    }
    Point3d end;
    curve->getEndPoint(end);
    // On a straight line no inner sample is kept and the end closes the list. If the last kept
    // sample is within one step of the end, the end is left out, so the result need not finish on
    // it.
    if (end.distanceTo(samples.back()) > step)
        samples.push_back(end);
    return samples;
}

cad::ObjectIdArray CCurveUtil::FindCoveredCurves(const cad::ObjectIdArray& ids, bool in3d)
{
    // Only curves whose boxes meet can cover one another: a grid over the
    // boxes keeps the comparisons near each curve.
    CEntitySpatialIndex index;
    index.CreateByBlockCount(ids, kCoveredCurvesPerCell);
    std::map<cad::ObjectId, Curve*> curves;
    for (const cad::ObjectId& id : ids) {
        Curve* curve = nullptr;
        // An id that occurs twice is opened once, which matches the single close per map entry at
        // the end.
        if (!curves.contains(id) && cad::openObject(curve, id, cad::OpenMode::forRead) == Status::ok)
            curves.emplace(id, curve);
    }
    cad::ObjectIdArray covered;
    // A curve found covered may no longer cover others. Of two identical curves the first is
    // reported and the second then finds no partner, so one of them remains.
    std::set<cad::ObjectId> takenOut;
    for (const cad::ObjectId& id : ids) {
        const auto it = curves.find(id);
        cad::Extents3d extents;
        if (it == curves.end() || takenOut.contains(id) || it->second->getGeomExtents(extents) != Status::ok)
            continue;
        cad::ObjectIdArray near;
        index.GetEntitiesInRectangle(cad::Point2d(extents.minPoint().x, extents.minPoint().y),
                                     cad::Point2d(extents.maxPoint().x, extents.maxPoint().y), near);
        // The search over the curve's own box can return the curve itself, which must not count as
        // its own cover.
        const bool isCovered = std::any_of(near.begin(), near.end(), [&](const cad::ObjectId& otherId) {
            const auto other = curves.find(otherId);
            return otherId != id && other != curves.end() && !takenOut.contains(otherId) &&
                   IsSubCurve(it->second, other->second, in3d);
        });
        if (isCovered) {
            covered.push_back(id);
            takenOut.insert(id);
        }
    }
    // The curves stay open for reading through all comparisons, so any new exit from this function
    // has to close them too.
    for (const auto& [id, curve] : curves)
        curve->close();
    return covered;
}

void CCurveUtil::BreakAtIntPoints(const cad::ObjectIdArray& ids)
{
    // Break points for all curves are gathered before the first is changed, because splitting
    // erases a curve that later ones still have to be intersected with.
    std::vector<Point3dArray> breaks(ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i) {
        cad::ObjectGuard<cad::Entity> first(ids[i], cad::OpenMode::forRead);
        // Each pair is met once, with j above i, and its meetings are entered for both curves.
        for (std::size_t j = i + 1; first && j < ids.size(); ++j) {
            cad::ObjectGuard<cad::Entity> second(ids[j], cad::OpenMode::forRead);
            if (!second)
                continue;
            Point3dArray meetings;
            first->intersectWith(second.object(), cad::Intersect::onBothOperands, cad::Plane::kXYPlane, meetings);
            for (const Point3d& p : meetings) {
                for (Point3dArray* list : {&breaks[i], &breaks[j]})
                    if (CGePointUtil::FindPoint(*list, p, 1e-7) < 0)
                        list->push_back(p);
            }
        }
    }
    // The read guards of the first pass have ended by now, so they do not stand in the way of
    // opening for writing.
    for (std::size_t i = 0; i < ids.size(); ++i) {
        cad::ObjectGuard<Curve> curve(ids[i], cad::OpenMode::forWrite);
        if (!curve)
            continue;
        const cad::DoubleArray params = GetParams(curve.object(), breaks[i], true);
        cad::EntityArray pieces;
        // Without a break point the curve stays as it is.
        if (params.empty() || curve->getSplitCurves(params, pieces) != Status::ok)
            continue;
        for (cad::Entity* piece : pieces)
            CDwgDatabaseUtil::PostToModelSpace(piece, nullptr, nullptr);
        // Only a curve whose split succeeded is erased. Two lines crossing midway become four
        // pieces, and the ids passed in then name erased curves.
        curve->erase();
    }
}
