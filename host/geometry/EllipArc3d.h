#pragma once

#include "host/geometry/Extents3d.h"

namespace cad {

// An elliptical arc (or full ellipse): centre + majorRadius * cos(t) *
// majorAxis + minorRadius * sin(t) * minorAxis, the parameter t running from
// startAngle to endAngle (0 < sweep <= 2*pi). majorAxis and minorAxis are
// perpendicular unit vectors; the normal is majorAxis x minorAxis. The
// parameter is the eccentric angle, as drawing ellipses store it.
class CAD_API EllipArc3d {
public:
    EllipArc3d() = default; // the unit circle about the origin in the XY plane
    EllipArc3d(const Point3d& center, const Vector3d& majorAxis, const Vector3d& minorAxis, double majorRadius,
               double minorRadius, double startAngle = 0.0, double endAngle = kTwoPi);
    // The drawing form: the major axis as a vector (its length the major
    // radius), the normal and minor/major ratio. The minor axis is normal x major.
    static EllipArc3d fromMajorAxisVector(const Point3d& center, const Vector3d& normal,
                                          const Vector3d& majorAxisVector, double radiusRatio,
                                          double startAngle = 0.0, double endAngle = kTwoPi);

    // The axes are made perpendicular (minorAxis is taken in the plane of both)
    // and the radii positive; a shorter "major" radius swaps the roles.
    EllipArc3d& set(const Point3d& center, const Vector3d& majorAxis, const Vector3d& minorAxis, double majorRadius,
                    double minorRadius, double startAngle = 0.0, double endAngle = kTwoPi);
    EllipArc3d& setAngles(double startAngle, double endAngle);

    const Point3d& center() const { return center_; }
    const Vector3d& majorAxis() const { return majorAxis_; }
    const Vector3d& minorAxis() const { return minorAxis_; }
    double majorRadius() const { return majorRadius_; }
    double minorRadius() const { return minorRadius_; }
    double radiusRatio() const { return majorRadius_ > 0.0 ? minorRadius_ / majorRadius_ : 0.0; }
    Vector3d normal() const { return majorAxis_.crossProduct(minorAxis_); }
    double startAng() const { return startAngle_; }
    double endAng() const { return endAngle_; }
    bool isClosed() const;
    bool isCircular(const Tol& tol = Tol::global()) const;
    bool isDegenerate() const { return majorRadius_ <= kNoDirection; }

    Point3d evalPoint(double param) const;
    // d/dt of evalPoint.
    Vector3d firstDeriv(double param) const;
    Point3d startPoint() const { return evalPoint(startAngle_); }
    Point3d endPoint() const { return evalPoint(endAngle_); }
    double length() const { return length(startAngle_, endAngle_); }
    double length(double fromParam, double toParam) const;
    // The parameter a length (>= 0) further along from fromParam, clamped to the arc.
    double paramAtLength(double fromParam, double length) const;
    // The parameter of the arc point nearest to p.
    double paramOf(const Point3d& p) const;
    Point3d closestPointTo(const Point3d& p) const { return evalPoint(paramOf(p)); }
    bool isOn(const Point3d& p, const Tol& tol = Tol::global()) const;
    Extents3d boundBlock() const;
    // count >= 2 points equally spaced in parameter from start to end.
    Point3dArray samplePoints(int count) const;

    // Any affine transform keeps an ellipse; the axes are recomputed.
    EllipArc3d& transformBy(const Matrix3d& m);

private:
    Point3d center_;
    Vector3d majorAxis_ = Vector3d::kXAxis;
    Vector3d minorAxis_ = Vector3d::kYAxis;
    double majorRadius_ = 1.0;
    double minorRadius_ = 1.0;
    double startAngle_ = 0.0;
    double endAngle_ = kTwoPi;

    // c + u cos t + v sin t with conjugate (not necessarily perpendicular) u, v.
    EllipArc3d& setConjugate(const Point3d& c, const Vector3d& u, const Vector3d& v, double startAngle,
                             double endAngle);
};

} // namespace cad
