#include "host/database/entities/CurveSupport.h"


#include "host/geometry/CircArc2d.h"
#include "host/geometry/CircArc3d.h"
#include "host/geometry/Matrix2d.h"
#include "host/geometry/Matrix3d.h"
#include "host/geometry/Plane.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace cad::curvesupport {

namespace {

constexpr double kParamEps = 1e-10;

} // namespace

DoubleArray splitBounds(DoubleArray params, double start, double end)
{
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
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.4f", value);
    return std::wstring(buf, buf + std::char_traits<char>::length(buf));
}

std::wstring pointText(const Point3d& p)
{
    return L"X=" + numberText(p.x) + L"  Y=" + numberText(p.y) + L"  Z=" + numberText(p.z);
}

double toDegrees(double radians) { return radians * 180.0 / kPi; }

double toRadians(double degrees) { return degrees * kPi / 180.0; }

Vector3d unitNormal(const Vector3d& v)
{
    const double len = v.length();
    if (std::fabs(len - 1.0) <= 4.0 * std::numeric_limits<double>::epsilon())
        return v; // already unit: kept bit for bit, so that filing round-trips
    return len > kNoDirection && std::isfinite(len) ? v / len : Vector3d::kZAxis;
}

Point3d toOcs(const Point3d& world, const Vector3d& normal) { return Matrix3d::worldToPlane(normal) * world; }

Point3d toWcs(const Point3d& ocs, const Vector3d& normal) { return Matrix3d::planeToWorld(normal) * ocs; }

Status transformCircular(const Matrix3d& xform, Point3d& center, double& radius, Vector3d& normal,
                         double* startAngle, double* endAngle)
{
    const Point3d c = toOcs(center, normal);
    double elevation = c.z;
    Vector3d n = normal;
    const Matrix2d local = xform.convertToLocal(n, elevation);
    if (!local.isUniScaledOrtho())
        return Status::cannotScaleNonUniformly;
    CircArc2d arc(Point2d(c.x, c.y), radius, startAngle ? *startAngle : 0.0, endAngle ? *endAngle : kTwoPi);
    arc.transformBy(local);
    center = toWcs(Point3d(arc.center().x, arc.center().y, elevation), n);
    radius = arc.radius();
    normal = n;
    if (startAngle && endAngle)
        arc.getCcwAngles(*startAngle, *endAngle);
    return Status::ok;
}

void circularOsnaps(const CircArc3d& arc, OsnapMode mode, const Point3d& pickPoint, const Point3d& lastPoint,
                    Point3dArray& snapPoints)
{
    const Point3d& c = arc.center();
    const double r = arc.radius();
    const auto keep = [&](const Point3d& p) {
        if (arc.isOn(p, Tol(1e-9 * (1.0 + r), 1e-9)))
            snapPoints.push_back(p);
    };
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
        if (d > kNoDirection) {
            keep(c + toLast * (r / d));
            keep(c - toLast * (r / d));
        }
        break;
    case OsnapMode::tangent:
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

Extents3d extruded(Extents3d extents, const Vector3d& normal, double thickness)
{
    if (thickness != 0.0 && !extents.isEmpty())
        extents.expandBy(normal * thickness);
    return extents;
}

void writeThickness(DxfFiler* filer, double thickness)
{
    if (thickness != 0.0 || filer->includesDefaultValues())
        filer->writeDouble(39, thickness);
}

void writeNormal(DxfFiler* filer, const Vector3d& normal)
{
    if (normal != Vector3d::kZAxis || filer->includesDefaultValues())
        filer->writeVector3d(210, normal);
}

} // namespace cad::curvesupport
