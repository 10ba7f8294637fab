#pragma once

#include "host/geometry/Extents3d.h"
#include "host/geometry/Point3d.h"

namespace cad {

class Matrix3d;

// A circular or elliptical arc as drawing consumers receive it: the points
// center + cos(t)·axisA + sin(t)·axisB for t from 0 to sweep (> 0). A circle
// seen through any affine transform (non-uniform scale, skew, parallel
// projection) stays exactly such an arc, so consumers never approximate
// before they must.
struct CAD_API GiArcPrimitive {
    Point3d center;
    Vector3d axisA;
    Vector3d axisB;
    double sweep = 0.0;

    // From the circular-arc arguments of world drawing; a negative sweep runs
    // clockwise about the normal. False for a zero radius, normal or sweep.
    static bool fromCircular(const Point3d& center, double radius, const Vector3d& normal,
                             const Vector3d& startVector, double sweep, GiArcPrimitive& arc);

    bool isClosed() const;
    // Both axes of equal length and perpendicular: a circular arc.
    bool isCircular(double tol = 1e-9) const;
    Point3d pointAt(double t) const;
    Point3d startPoint() const { return pointAt(0.0); }
    Point3d endPoint() const { return pointAt(sweep); }
    // Exact axis-aligned bounds.
    Extents3d bounds() const;
    // Points along the arc, ends included, no more than maxStep radians apart.
    Point3dArray samples(double maxStep) const;
    GiArcPrimitive transformedBy(const Matrix3d& xform) const;
};

} // namespace cad
