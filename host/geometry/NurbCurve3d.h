#pragma once

#include "host/geometry/Extents3d.h"

namespace cad {

// A non-uniform rational B-spline curve: degree, knots (control point count
// + degree + 1 of them, non-decreasing), control points and optional weights
// (empty: all 1). The parameter runs from knot[degree] to knot[count]. A
// curve may also carry the fit data it was interpolated from. An invalid
// definition gives an invalid curve (isValid false) that evaluates to the
// origin and has no length.
class CAD_API NurbCurve3d {
public:
    NurbCurve3d() = default;
    NurbCurve3d(int degree, const DoubleArray& knots, const Point3dArray& controlPoints,
                const DoubleArray& weights = {});
    // The curve through the fit points: global interpolation with chord-length
    // parameters in [0, 1] and averaged knots, with the end tangents when given
    // (zero vectors: free ends). Consecutive equal points count once; the
    // degree drops where there are too few points. The fit tolerance is kept
    // as data; the curve always passes through the points.
    static NurbCurve3d fromFitPoints(const Point3dArray& fitPoints, const Vector3d& startTangent = Vector3d(),
                                     const Vector3d& endTangent = Vector3d(), int degree = 3,
                                     double fitTolerance = 0.0);

    bool isValid() const { return valid_; }
    int degree() const { return degree_; }
    const DoubleArray& knots() const { return knots_; }
    const Point3dArray& controlPoints() const { return controlPoints_; }
    const DoubleArray& weights() const { return weights_; }
    bool isRational() const;
    bool hasFitData() const { return !fitPoints_.empty(); }
    const Point3dArray& fitPoints() const { return fitPoints_; }
    const Vector3d& startTangent() const { return startTangent_; }
    const Vector3d& endTangent() const { return endTangent_; }
    double fitTolerance() const { return fitTolerance_; }

    double startParam() const;
    double endParam() const;
    Point3d evalPoint(double param) const;
    Vector3d firstDeriv(double param) const;
    Point3d startPoint() const { return evalPoint(startParam()); }
    Point3d endPoint() const { return evalPoint(endParam()); }
    bool isClosed(const Tol& tol = Tol::global()) const { return startPoint().isEqualTo(endPoint(), tol); }

    double length() const { return length(startParam(), endParam()); }
    double length(double fromParam, double toParam) const;
    // The parameter a length (>= 0) further along from fromParam, clamped to the curve.
    double paramAtLength(double fromParam, double length) const;
    // The parameter of the curve point nearest to p.
    double paramOf(const Point3d& p) const;
    Point3d closestPointTo(const Point3d& p) const { return evalPoint(paramOf(p)); }
    bool isOn(const Point3d& p, const Tol& tol = Tol::global()) const;
    Extents3d boundBlock() const;
    // count >= 2 points equally spaced in parameter from start to end.
    Point3dArray samplePoints(int count) const;

    NurbCurve3d& transformBy(const Matrix3d& m);

private:
    int degree_ = 0;
    DoubleArray knots_;
    Point3dArray controlPoints_;
    DoubleArray weights_;
    Point3dArray fitPoints_;
    Vector3d startTangent_;
    Vector3d endTangent_;
    double fitTolerance_ = 0.0;
    bool valid_ = false;

    bool checkDefinition() const;
    int spanOf(double t) const;
    // Point and first derivative at t.
    void evaluate(double t, Point3d& point, Vector3d* deriv) const;
    // The knot spans (distinct knots), for integration and sampling per span.
    DoubleArray breaks() const;
};

} // namespace cad
