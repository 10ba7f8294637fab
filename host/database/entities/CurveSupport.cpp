/*
 * Supplies the shared arithmetic of the curve entities: angles and normals, split parameters, snap
 * points, offset and spline sampling, checked field changes and filing. The functions keep no
 * state; an entity passes its own fields by reference and has them changed in place. The field
 * setters go through setChecked, which tests the value, then write access, and assigns last, so a
 * refused call leaves the field as it was. The binary read and write functions form pairs that
 * must keep the same order, and they leave checking the filer's status to the caller.
 */
#include "host/database/entities/CurveSupport.h"

#include "host/database/entities/DxfFieldWriter.h"
#include "host/filer/DwgFiler.h"
#include "host/geometry/CircArc2d.h"
#include "host/geometry/CircArc3d.h"
#include "host/geometry/Matrix2d.h"
#include "host/geometry/Matrix3d.h"
#include "host/geometry/NurbCurve3d.h"
#include "host/geometry/Plane.h"
#include "host/platform/Format.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace cad::curvesupport {

namespace {

// Relative: splitBounds and inRange scale it by 1 plus the range length, so a range of 0 to 2 pi
// is compared to about 7.3e-10.
constexpr double kParamEps = 1e-10;

} // namespace

DoubleArray splitBounds(DoubleArray params, double start, double end)
{
    // Sorting lets one comparison with the last bound drop repeats. For 3, 1, 1, 0 in the range 0
    // to 4 the result is 0, 1, 3, 4: the 0 falls on the start and the second 1 is too close to the
    // first.
    std::sort(params.begin(), params.end());
    DoubleArray bounds{start};
    const double eps = kParamEps * (1.0 + std::fabs(end - start));
    for (double p : params)
        if (p > start + eps && p < end - eps && p - bounds.back() > eps)
            bounds.push_back(p);
    bounds.push_back(end);
    return bounds;
}

bool inRange(double param, double start, double end)
{
    const double eps = kParamEps * (1.0 + std::fabs(end - start));
    return param >= start - eps && param <= end + eps;
}

std::wstring numberText(double value)
{
    return format(L"%.4f", value);
}

std::wstring pointText(const Point3d& p)
{
    return L"X=" + numberText(p.x) + L"  Y=" + numberText(p.y) + L"  Z=" + numberText(p.z);
}

double toDegrees(double radians) { return radians * 180.0 / kPi; }

double toRadians(double degrees) { return degrees * kPi / 180.0; }

double normalizedAngle(double angle)
{
    if (!std::isfinite(angle))
        return 0.0;
    // fmod keeps the sign of its argument, so -pi/2 stays -pi/2 here and the next line lifts it to
    // 3 pi/2.
    const double a = std::fmod(angle, kTwoPi);
    return a < 0.0 ? a + kTwoPi : a;
}

Vector3d unitNormal(const Vector3d& v)
{
    const double len = v.length();
    if (std::fabs(len - 1.0) <= 4.0 * std::numeric_limits<double>::epsilon())
        return v; // already unit: kept bit for bit, so that filing round-trips
    // A NaN length fails the first comparison and an infinite one the second, so both end as +Z.
    return len > kNoDirection && std::isfinite(len) ? v / len : Vector3d::kZAxis;
}

Point3d toOcs(const Point3d& world, const Vector3d& normal) { return Matrix3d::worldToPlane(normal) * world; }

Point3d toWcs(const Point3d& ocs, const Vector3d& normal) { return Matrix3d::planeToWorld(normal) * ocs; }

Status transformCircular(DbObject& owner, const Matrix3d& xform, Point3d& center, double& radius, double& thickness,
                         Vector3d& normal, double* startAngle, double* endAngle)
{
    const Point3d c = toOcs(center, normal);
    double elevation = c.z;
    Vector3d n = normal;
    // n and elevation go in as the old plane's values and come back as the new plane's; working on
    // copies keeps the caller's fields untouched until both checks below have passed.
    const Matrix2d local = xform.convertToLocal(n, elevation);
    if (!local.isUniScaledOrtho())
        return Status::cannotScaleNonUniformly;
    if (const Status s = owner.assertWriteEnabled(); s != Status::ok)
        return s;
    CircArc2d arc(Point2d(c.x, c.y), radius, startAngle ? *startAngle : 0.0, endAngle ? *endAngle : kTwoPi);
    arc.transformBy(local);
    // Must run while normal still holds the old direction. Thickness 2 under a uniform scale of 3
    // becomes 6, and it turns negative when the moved extrusion points against the new normal.
    const Vector3d up = xform * (normal * thickness);
    thickness = std::copysign(up.length(), up.dotProduct(n));
    center = toWcs(Point3d(arc.center().x, arc.center().y, elevation), n);
    radius = arc.radius();
    normal = n;
    // The angles are read back from the transformed arc, since a rotation or mirror changes them;
    // a circle passes none.
    if (startAngle && endAngle)
        arc.getCcwAngles(*startAngle, *endAngle);
    return Status::ok;
}

void circularOsnaps(const CircArc3d& arc, OsnapMode mode, const Point3d& pickPoint, const Point3d& lastPoint,
                    Point3dArray& snapPoints)
{
    const Point3d& c = arc.center();
    const double r = arc.radius();
    // For an arc the computed candidates may lie on the missing part of the circle, so they pass
    // through this test. The distance tolerance grows with the radius.
    const auto keep = [&](const Point3d& p) {
        if (arc.isOn(p, Tol(1e-9 * (1.0 + r), 1e-9)))
            snapPoints.push_back(p);
    };
    // The last point is dropped onto the arc's plane first, so that d and the directions below are
    // measured within the plane.
    const Plane plane(c, arc.normal());
    const Vector3d toLast = plane.closestPointTo(lastPoint) - c;
    const double d = toLast.length();
    switch (mode) {
    case OsnapMode::center: snapPoints.push_back(c); break;
    case OsnapMode::quad: {
        const Vector3d x = arc.normal().perpVector(), y = arc.normal().crossProduct(x);
        for (const Vector3d& v : {x, y, -x, -y})
            keep(c + v * r);
        break;
    }
    case OsnapMode::near: snapPoints.push_back(arc.closestPointTo(pickPoint)); break;
    case OsnapMode::perpendicular:
        // From the centre no single direction is perpendicular, so nothing is offered there.
        // Otherwise both the near and the far side of the circle are candidates.
        if (d > kNoDirection) {
            keep(c + toLast * (r / d));
            keep(c - toLast * (r / d));
        }
        break;
    case OsnapMode::tangent:
        // No tangent is offered from inside or on the circle. Outside, the tangent points lie at
        // the angle a from the line to the last point, where cos a = r / d: with r 3 and d 5, a is
        // about 53.13 degrees to either side.
        if (d > r) {
            const double a = std::acos(r / d);
            for (double turn : {a, -a}) {
                Vector3d v = toLast * (r / d);
                keep(c + v.rotateBy(turn, arc.normal()));
            }
        }
        break;
    default: break;
    }
}

Point3dArray offsetSamples(const std::function<Point3d(double)>& point, const std::function<Vector3d(double)>& deriv,
                           double t0, double t1, const Vector3d& normal, double distance, int count)
{
    Point3dArray pts;
    // Both ends are sampled, giving count + 1 points; count is a divisor and must be at least 1.
    for (int i = 0; i <= count; ++i) {
        const double t = t0 + (t1 - t0) * i / count;
        // Travelling along +X with normal +Z, the cross product is -Y, the right-hand side. Where
        // the derivative vanishes there is no sideways direction and the sample stays on the
        // curve.
        const Vector3d right = deriv(t).crossProduct(normal);
        pts.push_back(point(t) + (right.length() > kNoDirection ? right.normal() * distance : Vector3d()));
    }
    return pts;
}

double polishClosestParam(const std::function<Point3d(double)>& point, const std::function<Vector3d(double)>& deriv,
                          double guess, double t0, double t1, const Point3d& p)
{
    // Newton on g(t) = (P(t) - p) . P'(t), the second derivative by differences.
    double t = guess;
    double best = point(t).distanceTo(p);
    const double h = 1e-6 * (t1 - t0);
    // An empty range makes h zero, so the guess comes back unchanged.
    for (int i = 0; i < 20 && h > 0.0; ++i) {
        const Vector3d d1 = deriv(t);
        const Vector3d off = point(t) - p;
        // Clamping turns the central difference into a one-sided one at the ends of the range, so
        // deriv is not asked for values outside it.
        const double a = std::max(t0, t - h), b = std::min(t1, t + h);
        const Vector3d d2 = (deriv(b) - deriv(a)) / (b - a);
        const double slope = d1.dotProduct(d1) + off.dotProduct(d2);
        // Without a positive slope a Newton step could head for a farthest point; the negated test
        // also stops on NaN.
        if (!(slope > 0.0))
            break;
        const double next = std::clamp(t - off.dotProduct(d1) / slope, t0, t1);
        const double dist = point(next).distanceTo(p);
        // A step that lands farther away is dropped, and the last accepted parameter stands.
        if (dist > best)
            break;
        const bool settled = std::fabs(next - t) <= 1e-15 * (1.0 + std::fabs(t));
        t = next;
        best = dist;
        if (settled)
            break;
    }
    return t;
}

Point3dArray bsplinePoints(const Point3dArray& frame, int degree, bool closed, int segments)
{
    const int n = static_cast<int>(frame.size());
    Point3dArray cps = frame;
    DoubleArray knots;
    int spans = 0;
    // Closed: the first degree points are repeated at the end over uniform knots. Four points of
    // degree 3 give 7 control points, 11 knots and 4 spans.
    if (closed) {
        for (int i = 0; i < degree; ++i)
            cps.push_back(cps[i]);
        for (int i = 0; i < n + 2 * degree + 1; ++i)
            knots.push_back(i);
        spans = n;
    } else {
        // Open: the end knots are repeated degree + 1 times. Five points of degree 3 give 2 spans
        // and the knots 0, 0, 0, 0, 1, 2, 2, 2, 2.
        spans = n - degree;
        knots.assign(degree + 1, 0.0);
        for (int i = 1; i < spans; ++i)
            knots.push_back(i);
        knots.insert(knots.end(), degree + 1, static_cast<double>(spans));
    }
    const NurbCurve3d curve(degree, knots, cps);
    // An open frame with no more points than the degree has no span, so it is returned as it came.
    if (!curve.isValid() || spans < 1 || segments < 1)
        return frame;
    const double t0 = curve.startParam(), t1 = curve.endParam();
    const int steps = spans * segments;
    Point3dArray pts;
    // With 2 spans of 8 segments an open curve yields 17 points, a closed one 16.
    for (int i = 0; i < steps + (closed ? 0 : 1); ++i)
        pts.push_back(curve.evalPoint(t0 + (t1 - t0) * i / steps));
    return pts;
}

Extents3d extruded(Extents3d extents, const Vector3d& normal, double thickness)
{
    if (thickness != 0.0 && !extents.isEmpty())
        extents.expandBy(normal * thickness);
    return extents;
}

Status setFlagBits(DbObject& owner, int& flags, int bits, bool on)
{
    return setChecked(owner, true, flags, on ? flags | bits : flags & ~bits);
}

Status setFinite(DbObject& owner, double& field, double value)
{
    return setChecked(owner, std::isfinite(value), field, value);
}

Status setNormalChecked(DbObject& owner, Vector3d& field, const Vector3d& normal)
{
    // A zero vector is refused here, although unitNormal by itself would turn it into +Z.
    return setChecked(owner, !(normal.length() <= kNoDirection), field, unitNormal(normal));
}

Status setDirection(DbObject& owner, Vector3d& field, const Vector3d& direction, Status refusal)
{
    // Tested before write access, so an unusable direction yields the caller's refusal status even
    // on an entity not open for write.
    if (direction.length() <= kNoDirection)
        return refusal;
    return setChecked(owner, true, field, direction.normal());
}

void writeThickness(DxfFiler* filer, double thickness) { DxfFieldWriter{filer}(dxfThickness(thickness)); }

void writeNormal(DxfFiler* filer, const Vector3d& normal) { DxfFieldWriter{filer}(dxfNormal(normal)); }

bool readUnitNormal(Vector3d& normal)
{
    normal = unitNormal(normal);
    return true;
}

bool readNormalizedAngle(double& angle)
{
    angle = normalizedAngle(angle);
    return true;
}

bool readSize(double& length)
{
    // A radius filed as -5 is read as 5 rather than refused.
    length = std::fabs(length);
    return true;
}

void writeExtrusion(DwgFiler* filer, double thickness, const Vector3d& normal)
{
    filer->writeDouble(thickness);
    filer->writeVector3d(normal);
}

void readExtrusion(DwgFiler* filer, double& thickness, Vector3d& normal)
{
    filer->readDouble(&thickness);
    filer->readVector3d(&normal);
}

void writeCircular(DwgFiler* filer, const Point3d& center, double radius, std::initializer_list<double> angles,
                   double thickness, const Vector3d& normal)
{
    filer->writePoint3d(center);
    filer->writeDouble(radius);
    // The number of angles is not filed, so readCircular must be given as many pointers as there
    // were angles here.
    for (double angle : angles)
        filer->writeDouble(angle);
    writeExtrusion(filer, thickness, normal);
}

void readCircular(DwgFiler* filer, Point3d& center, double& radius, std::initializer_list<double*> angles,
                  double& thickness, Vector3d& normal)
{
    filer->readPoint3d(&center);
    filer->readDouble(&radius);
    for (double* angle : angles)
        filer->readDouble(angle);
    readExtrusion(filer, thickness, normal);
}

} // namespace cad::curvesupport
