#pragma once

#include "common/VrelCommonLibExport.h"
#include "host/base/ObjectId.h"
#include "host/base/Status.h"
#include "host/database/Entity.h"
#include "host/geometry/Point3d.h"

namespace cad {
class Curve;
} // namespace cad

// Operations on any curve through its own parameters, distances and
// projections: length, points along it, tangents, sampling, parameters of
// points, splitting, sub-curves, whether one curve lies on another, curves
// covered by others and breaking curves at their mutual intersections.
// Values the host does not deliver stay at zero.
class VRELCOMMONLIB_API CCurveUtil {
public:
    CCurveUtil() = default;
    virtual ~CCurveUtil();

    static double GetLength(const cad::Curve* curve);
    static cad::Point3d GetPointAtRatio(const cad::Curve* curve, double ratio);
    static cad::Point3d GetMiddlePoint(const cad::Curve* curve);
    static void GetStartAndEndPoint(const cad::Curve* curve, cad::Point3d& start, cad::Point3d& end);
    // Both outputs are left alone when the curve cannot be opened.
    static void GetStartAndEndPoint(const cad::ObjectId& id, cad::Point3d& start, cad::Point3d& end);
    static void GetTangentVector(const cad::Curve* curve, cad::Vector3d& atStart, cad::Vector3d& atEnd);
    // In [0, 2*pi), of the tangent projected on the XY plane.
    static double GetTangentAngleAtPoint(const cad::Curve* curve, const cad::Point3d& pt);
    // From the middle of the chord between two parameters to the curve
    // point at their mean.
    static double CalculateChordHeight(const cad::Curve* curve, double param1, double param2);
    static bool PointIsCloseToStartPoint(const cad::Curve* curve, const cad::Point3d& pt);
    // 0 at the start point, 1 at the end point, -1 elsewhere (x and y).
    static int IsStartEndPoint(const cad::Curve* curve, const cad::Point2d& pt, double tol);
    // The curve's closest point equals pt within tol per coordinate (z
    // only when in3d); the second form uses 1e-5.
    static bool IsOn(const cad::Curve* curve, const cad::Point3d& pt, double tol, bool in3d);
    static bool IsOn(const cad::Curve* curve, const cad::Point3d& pt, bool in3d);
    // Quick test: the start, end, middle and third point of curve lie on other.
    static bool IsSubCurve(const cad::Curve* curve, const cad::Curve* other, double tol, bool in3d);
    // Full test: curve lies on other between all their meetings.
    static bool IsSubCurve(const cad::Curve* curve, const cad::Curve* other, bool in3d);
    // A new curve between the parameters, owned by the caller; null when
    // they lie outside the curve or the split fails.
    static cad::Curve* GetSubCurve(const cad::Curve* curve, double param1, double param2);
    static void GetPointsFromParams(const cad::Curve* curve, const cad::DoubleArray& params, cad::Point3dArray& out);
    // Sorted distinct parameters of the points on (or within 0.01 of) the
    // curve; with innerOnly the curve's ends are left out.
    static cad::DoubleArray GetParams(const cad::Curve* curve, const cad::Point3dArray& points, bool innerOnly);
    static cad::DoubleArray GetParams(const cad::ObjectId& id, const cad::Point3dArray& points, bool innerOnly);
    // New pieces owned by the caller; failure (20050) when the curve cannot
    // be opened or there is no parameter to split at.
    static cad::Status GetSplitCurves(const cad::ObjectId& id, const cad::DoubleArray& params,
                                      cad::EntityArray& pieces);
    static cad::Status GetSplitCurves(const cad::ObjectId& id, const cad::Point3dArray& points,
                                      cad::EntityArray& pieces);
    // Points every step from the start; the end point too when it lies
    // more than half a step beyond the last. Empty when step >= length.
    static cad::Point3dArray GetSamplePoints(const cad::Curve* curve, double step);
    // Samples every step, kept only where the direction has turned by
    // minAngle since the last kept one.
    static cad::Point3dArray GetSamplePointsByAngle(const cad::Curve* curve, double minAngle, double step);
    // Ids of the curves that lie on another curve of the set, in the order found.
    static cad::ObjectIdArray FindCoveredCurves(const cad::ObjectIdArray& ids, bool in3d);
    // Replaces each curve by its pieces between its intersections with the others.
    static void BreakAtIntPoints(const cad::ObjectIdArray& ids);

private:
    static double StartParam(const cad::Curve* curve);
    static double EndParam(const cad::Curve* curve);
};
